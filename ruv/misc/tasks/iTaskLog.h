#pragma once

#include "ruv/misc/core/Rational.h"
#include "ruv/misc/notify/Callback.h"
#include "ruv/misc/notify/Guard.h"
#include "ruv/misc/tasks/LoggerBase.h"
#include "ruv/platform/base/Export.h"

/// What a task has written and how far it has got, for the user interface to show. Any thread may use it.
class RUV_EXPORT iTaskLog : public virtual iObject, public LoggerBase {
public:
    struct Event {
        enum class eKind : std::int32_t {
            progress = 1,  ///< Also for a new thumbnail. The item is empty.
            item = 2,      ///< The snapshot is empty.
        };

        eKind kind = eKind::progress;
        ProgressSnapshot snapshot = {};
        Item item = {};
    };

    /// Any other value counts as `never`.
    enum class eContentSignificance : std::int32_t {
        byContent = 0,
        always = 1,
        never = 2,
    };

    static constexpr unsigned kDefaultSupportedContent = 3;
    static constexpr Qv::Rational kDefaultImageAspectRatio{16, 9};

    /// Bits for the log's readers. The log itself gives them no meaning.
    virtual unsigned getSupportedContent() const = 0;
    virtual void setSupportedContent(unsigned content) = 0;

    [[nodiscard]] virtual std::vector<Item> getContents() const = 0;

    /// The last lines, at most `count` and the oldest first, without the insignificant ones.
    [[nodiscard]] virtual std::vector<Item> getTail(unsigned short count) const = 0;

    /// The listener hears each line and each accepted report on the thread that made it, as `GenericNotifier` tells.
    [[nodiscard]] virtual Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener) = 0;

    virtual Qv::Rational getImageAspectRatio() const { return kDefaultImageAspectRatio; }
    virtual void setImageAspectRatio(Qv::Rational const&) {}

    virtual void setContentSignificance(eContentSignificance significance) = 0;
    virtual eContentSignificance getContentSignificance() const = 0;

    /// Whether the log is worth showing. By its content it is when it holds an error or a result.
    virtual bool hasSignificantContent() const = 0;

    /// The lines' text is escaped, and lines of unknown types are left out. False when the page couldn't be saved.
    virtual bool saveAsHTML(WispenString<wchar_t> const& path) const = 0;
};
