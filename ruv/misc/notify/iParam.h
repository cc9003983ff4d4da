#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/media/SearchCriterion.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// Settings that describe themselves, so that one interface can show and change them whatever their types.
namespace GenericParam {

/// A test of another parameter's value. It is only stored: how its parts make a verdict is for the presenting code.
struct RUV_EXPORT Condition {
    WispenString<char> subjectID;
    std::vector<TextSearch::Criterion> criteria;  ///< For the subject's value as text.
    std::vector<unsigned> values;

    bool operator==(Condition const&) const = default;
};

/// Vets the values proposed to a parameter. It can't refuse one, only put another in its place.
class RUV_EXPORT iValueConstraint : public virtual iObject {
public:
    virtual WispenString<wchar_t> constrain(WispenString<wchar_t> proposed) = 0;
};

/// Hears of each value that a parameter is given, even an equal one, on the thread that gave it.
class RUV_EXPORT iValueChangeHandler : public virtual iObject {
public:
    virtual void handleChange(WispenString<char> const& id, WispenString<wchar_t> const& value) = 0;
};

/// One named setting, whose value goes in and out as text. One thread at a time.
class RUV_EXPORT iParam : public virtual iObject {
public:
    [[nodiscard]] virtual WispenString<wchar_t> getValueAsString() const = 0;

    /// The value passes through the constraints, but isn't held against `isAcceptableValueString`.
    virtual void setValueFromString(WispenString<wchar_t> const& text) = 0;

    [[nodiscard]] virtual bool isAcceptableValueString(WispenString<wchar_t> const& text) const = 0;
    [[nodiscard]] virtual WispenString<wchar_t> getDefaultValueAsString() const = 0;

    /// The type tag of the saved value.
    [[nodiscard]] virtual WispenString<char> getValueType() const = 0;

    /// The key of the saved value, and the name by which conditions and links know the parameter.
    [[nodiscard]] virtual WispenString<char> getID() const = 0;

    virtual UIString const& getLegend() const = 0;

    /// Proposes the default. False, and nobody is told, when the value already is the default.
    virtual bool reset() = 0;

    virtual UIString const& getTooltip() const = 0;

    /// For the presenting code: an inactive parameter takes values like any other.
    [[nodiscard]] virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;

    // Neither may be null. They run in the order added, and one that is added twice runs twice.
    virtual void addChangeHandler(Qv::Ptr<iValueChangeHandler> const& handler) = 0;
    virtual void addValueConstraint(Qv::Ptr<iValueConstraint> const& constraint) = 0;

    /// Bits whose meaning is the presenting code's.
    [[nodiscard]] virtual unsigned getPresentationHints() const = 0;
    virtual void setPresentationHints(unsigned hints) = 0;

    /// A copy with a value of its own. It shares the handlers and constraints, and has no links.
    [[nodiscard]] virtual Qv::Ptr<iParam> clone() const = 0;

    /// Adds to the earlier conditions.
    virtual void setActiveIf(Condition const& condition) = 0;

    // These link the parameter to one whose value it is to stay below or above, in place of the earlier link. Keeping
    // it so is for the presenting code.
    virtual void isLessThan(WispenString<char> const& id) = 0;
    virtual void isGreaterThan(WispenString<char> const& id) = 0;

    /// Replaces the earlier condition.
    virtual void setVisibleIf(Condition const& condition) = 0;
};

}  // namespace GenericParam
