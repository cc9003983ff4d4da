#pragma once

#include "ruv/misc/notify/iParam.h"
#include "ruv/platform/base/Export.h"

#include <list>
#include <utility>
#include <vector>

namespace GenericParam {

/// All of a parameter but its value: what describes it, its constraints and its handlers.
///
/// A handler or constraint may add further ones while it runs. They take part in that same run.
class RUV_EXPORT ParamBase : public virtual iParam {
public:
    struct Description {
        WispenString<char> id;
        WispenString<char> valueType = {};
        UIString legend = {};
        UIString tooltip = {};
        bool active = true;
        unsigned presentationHints = 0;
    };

    explicit ParamBase(Description description) : description_(std::move(description)) {}

    /// Shares the handlers and constraints. The links aren't copied.
    ParamBase(ParamBase const& other);
    ParamBase& operator=(ParamBase const&) = delete;

    WispenString<char> getValueType() const override { return description_.valueType; }
    WispenString<char> getID() const override { return description_.id; }
    UIString const& getLegend() const override { return description_.legend; }
    UIString const& getTooltip() const override { return description_.tooltip; }

    bool isActive() const override { return description_.active; }
    void setActive(bool active) override { description_.active = active; }

    void addChangeHandler(Qv::Ptr<iValueChangeHandler> const& handler) override { handlers_.push_back(handler); }
    void addValueConstraint(Qv::Ptr<iValueConstraint> const& constraint) override
    {
        constraints_.push_back(constraint);
    }

    unsigned getPresentationHints() const override { return description_.presentationHints; }
    void setPresentationHints(unsigned hints) override { description_.presentationHints = hints; }

    void setActiveIf(Condition const& condition) override { activeIf_.push_back(condition); }
    void isLessThan(WispenString<char> const& id) override { lessThanID_ = id; }
    void isGreaterThan(WispenString<char> const& id) override { greaterThanID_ = id; }
    void setVisibleIf(Condition const& condition) override { visibleIf_ = condition; }

    // For the presenting code. What was never set is empty.
    std::vector<Condition> const& getActiveIf() const noexcept { return activeIf_; }
    WispenString<char> const& getLessThanID() const noexcept { return lessThanID_; }
    WispenString<char> const& getGreaterThanID() const noexcept { return greaterThanID_; }
    Condition const& getVisibleIf() const noexcept { return visibleIf_; }

    /// Puts the present value through the constraints, for when they have changed. Here there is no value to put.
    virtual void enforceConstraints() {}

    /// The text as the constraints leave it. Each sees what the one before gave.
    [[nodiscard]] WispenString<wchar_t> requestValueChange(WispenString<wchar_t> const& proposed) const;

    /// Tells each handler of that value.
    void handleDataChange(WispenString<wchar_t> const& value);

private:
    Description description_;
    std::list<Qv::Ptr<iValueChangeHandler>> handlers_;  // Lists, so that they can grow while they are walked.
    std::list<Qv::Ptr<iValueConstraint>> constraints_;
    std::vector<Condition> activeIf_;
    WispenString<char> lessThanID_;
    WispenString<char> greaterThanID_;
    Condition visibleIf_;
};

}  // namespace GenericParam
