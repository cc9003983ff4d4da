#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/config/iNamedAction.h"
#include "ruv/misc/notify/GenericNotifier.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <utility>
#include <vector>

/// What the application tells its own user interface about itself. The library stores it, and interprets none of it.
///
///     Product::setFeatures(features);
///     Product::setConfigurations(editions);
///     Product::issueChangeNotification();
///
/// All starts empty, and is never destroyed. The data has no lock: fill it before other threads read it.
class RUV_EXPORT Product {
public:
    struct Link {
        Link() = default;
        Link(WispenString<wchar_t> linkAddress, UIString linkTitle, UIString linkDescription)
            : address(std::move(linkAddress)), title(std::move(linkTitle)), description(std::move(linkDescription))
        {
        }

        WispenString<wchar_t> address;
        UIString title;
        UIString description;
    };

    struct Feature {
        WispenString<char> name;
        UIString title = {};
        UIString summary = {};
        UIString description = {};
    };

    /// How far one configuration provides one feature.
    struct FeatureProvision {
        WispenString<char> featureName;
        UIString summary = {};
        UIString description = {};
    };

    /// An edition of the product.
    struct Configuration {
        /// The first provision of exactly that name, or else an empty one.
        [[nodiscard]] FeatureProvision getFeatureProvision(WispenString<char> const& feature) const;

        /// Never true for the empty name.
        [[nodiscard]] bool implementsFeature(WispenString<char> const& feature) const;

        WispenString<char> name;
        UIString title = {};
        std::vector<FeatureProvision> provisions = {};
    };

    struct Event {
        enum class eKind : std::int32_t { changed = 0 };

        eKind kind;
    };

    class Notifier : public GenericNotifier<Event> {};

    Product() = delete;

    static Link const& getStoreLink();
    static Link const& getHelpLink();
    static Link const& getCreditsLink();
    static std::vector<Qv::Ptr<iNamedAction>> const& getHelpActions();
    static std::vector<Feature> const& getFeatures();
    static std::vector<Configuration> const& getConfigurations();

    // These tell nobody.
    static void setStoreLink(Link const& link);
    static void setHelpLink(Link const& link);
    static void setCreditsLink(Link const& link);
    static void setHelpActions(std::vector<Qv::Ptr<iNamedAction>> const& actions);
    static void setFeatures(std::vector<Feature> const& features);
    static void setConfigurations(std::vector<Configuration> const& configurations);

    /// Calls every listener, on this thread.
    static void issueChangeNotification();

    [[nodiscard]] static Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& callback);
};
