#include "ruv/misc/config/Product.h"

#include "ruv/platform/base/NoDestructor.h"

namespace {

struct Registry {
    Product::Link storeLink;
    Product::Link helpLink;
    Product::Link creditsLink;
    std::vector<Qv::Ptr<iNamedAction>> helpActions;
    std::vector<Product::Feature> features;
    std::vector<Product::Configuration> configurations;
    Product::Notifier notifier;
};

Registry& registry()
{
    static NoDestructor<Registry> instance;
    return *instance;
}

}  // namespace

Product::FeatureProvision Product::Configuration::getFeatureProvision(WispenString<char> const& feature) const
{
    for (FeatureProvision const& provision : provisions) {
        if (provision.featureName == feature)
            return provision;
    }
    return {};
}

bool Product::Configuration::implementsFeature(WispenString<char> const& feature) const
{
    return !getFeatureProvision(feature).featureName.empty();
}

Product::Link const& Product::getStoreLink()
{
    return registry().storeLink;
}

Product::Link const& Product::getHelpLink()
{
    return registry().helpLink;
}

Product::Link const& Product::getCreditsLink()
{
    return registry().creditsLink;
}

std::vector<Qv::Ptr<iNamedAction>> const& Product::getHelpActions()
{
    return registry().helpActions;
}

std::vector<Product::Feature> const& Product::getFeatures()
{
    return registry().features;
}

std::vector<Product::Configuration> const& Product::getConfigurations()
{
    return registry().configurations;
}

void Product::setStoreLink(Link const& link)
{
    registry().storeLink = link;
}

void Product::setHelpLink(Link const& link)
{
    registry().helpLink = link;
}

void Product::setCreditsLink(Link const& link)
{
    registry().creditsLink = link;
}

void Product::setHelpActions(std::vector<Qv::Ptr<iNamedAction>> const& actions)
{
    registry().helpActions = actions;
}

void Product::setFeatures(std::vector<Feature> const& features)
{
    registry().features = features;
}

void Product::setConfigurations(std::vector<Configuration> const& configurations)
{
    registry().configurations = configurations;
}

void Product::issueChangeNotification()
{
    registry().notifier.issueNotification({Event::eKind::changed}, NotifyMsgTypeDictionary::wildcardId);
}

Qv::Ptr<Qv::Guard> Product::addListener(Qv::Ptr<iCallbackBase<int, Event>> const& callback)
{
    return registry().notifier.addListener(callback, NotifyMsgTypeDictionary::wildcardId);
}
