#pragma once

#include "ruv/misc/core/PlaneGeometry.h"
#include "ruv/misc/core/XY.h"

#include <algorithm>
#include <cstdint>
#include <vector>

/// The kind of handle that a control point is. The application defines the values; the default is 0.
enum eControlPointHandle : int;

/// Control points in the order in which they were added. Ids needn't be unique: a look-up finds the first.
template <class T, class Id>
class PointList {
public:
    struct PointInfo {
        PointInfo() = default;
        PointInfo(XY<T> const& position, Id const& pointId = {}, eControlPointHandle handleType = {})
            : point(position), id(pointId), type(handleType)
        {
        }

        XY<T> point;
        Id id{};
        eControlPointHandle type{};
    };

    static constexpr unsigned kNoIndex = ~0u;

    struct ClosestPoint {
        unsigned index = kNoIndex;
        Id id{};
        double distance = 0;
        eControlPointHandle type{};
    };

    virtual ~PointList() = default;

    /// Without an id, a point gets the number of points before it.
    void add(XY<T> const& point) { add(point, static_cast<Id>(points_.size())); }
    void add(T const& x, T const& y) { add(XY<T>(x, y)); }
    void add(XY<T> const& point, Id const& id, eControlPointHandle type = {}) { points_.emplace_back(point, id, type); }
    void add(T const& x, T const& y, Id const& id, eControlPointHandle type = {}) { add(XY<T>(x, y), id, type); }

    /// Takes an index, not an id, and ignores one that is out of range.
    void remove(int index)
    {
        if (index >= 0 && index < std::ssize(points_))
            points_.erase(points_.begin() + index);
    }

    void clear() { points_.clear(); }

    /// Wraps at 65,536 points.
    std::uint16_t size() const { return static_cast<std::uint16_t>(points_.size()); }

    /// Takes an id, not an index. A default `PointInfo` when no point has it.
    PointInfo operator[](Id const& id) const
    {
        return firstOrDefault([&](PointInfo const& info) { return info.id == id; });
    }

    /// A default `PointInfo` when there is none.
    PointInfo findPointOfIdAndType(Id const& id, eControlPointHandle type) const
    {
        return firstOrDefault([&](PointInfo const& info) { return info.id == id && info.type == type; });
    }

    /// The first of the nearest points. The index is `kNoIndex` when the list is empty.
    ClosestPoint findClosestTo(XY<T> const& target) const
    {
        ClosestPoint closest;
        for (unsigned i = 0; i < points_.size(); ++i) {
            PointInfo const& info = points_[i];
            double const distance = straightLineLength(asDoubles(info.point), asDoubles(target));
            if (i == 0 || distance < closest.distance)
                closest = {i, info.id, distance, info.type};
        }
        return closest;
    }

private:
    static XY<double> asDoubles(XY<T> const& point) { return XY<double>(point.x, point.y); }

    template <class Predicate>
    PointInfo firstOrDefault(Predicate matches) const
    {
        auto const found = std::find_if(points_.begin(), points_.end(), matches);
        return found != points_.end() ? *found : PointInfo();
    }

    std::vector<PointInfo> points_;
};
