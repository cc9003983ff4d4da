#pragma once

#include "ruv/misc/notify/ParamBase.h"
#include "ruv/misc/notify/ValServer.h"
#include "ruv/platform/base/Export.h"

namespace GenericParam {

/// A parameter that keeps its value in a value server, which it manages. `T` is `unsigned`.
///
/// Whatever is assigned, as text or to the server, passes through the constraints, and every event of the server
/// reaches the handlers. They run within the server's delivery, and may change the value again. Values and texts are
/// converted by `DataConvert`, so a text that is no number stands for 0.
template <class T>
class RUV_EXPORT Param : public ValManagerBase<T>, public ParamBase {
public:
    /// For the code that presents the value. The parameter only carries these, and doesn't enforce the limits.
    struct Scale {
        T minimum = {};
        T maximum = {};
        bool logarithmic = false;
        double step = 0;
    };

    Param(Description description, T const& defaultValue, T const& value, Scale const& scale = {});

    /// Holds the other's present value in a server of its own, which has none of the other's listeners.
    Param(Param const& other);

    bool requestValChange(ValServer<T>* server, T& value) override;
    void releaseServer(ValServer<T>*) override {}

    WispenString<wchar_t> getValueAsString() const override;
    void setValueFromString(WispenString<wchar_t> const& text) override;
    bool isAcceptableValueString(WispenString<wchar_t> const& text) const override;
    WispenString<wchar_t> getDefaultValueAsString() const override;
    bool reset() override;

    /// Stores what the constraints make of the present value, and tells the handlers once.
    void enforceConstraints() override;

    /// True for every value, unless a subclass narrows it.
    [[nodiscard]] virtual bool isAcceptableValue(T const&) const { return true; }

    ValServer<T>& getValServer() noexcept { return server_; }
    ValServer<T> const& getValServer() const noexcept { return server_; }
    T const& getDefaultValue() const noexcept { return defaultValue_; }
    Scale const& getScale() const noexcept { return scale_; }

    /// Becomes the server's manager and its latest listener. The constructors do so; again, it takes the server back
    /// from another manager.
    void init();

    /// Tells the handlers of the present value, whatever the event holds.
    int handleValueChange(ValServerEvent<T> const& event);

private:
    ValServer<T> server_;
    T defaultValue_;
    Scale scale_;
    Qv::Ptr<Qv::Guard> registration_;  // Dies before the server, whose final event is not for the handlers.
};

extern template class Param<unsigned>;

}  // namespace GenericParam
