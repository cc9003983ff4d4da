/*
 * Checks that the static product data returns what was set, that listeners hear nothing until a
 * notification is issued, and how a configuration looks up a feature. The first test expects the
 * store link to be unset at its start and leaves its own values behind; the second works on a
 * local configuration.
 */
#include "ruv/misc/config/Product.h"

#include "tests/support/Test.h"

namespace {

struct IdleAction : iNamedAction {
    UIString getName() const override { return L"Idle"; }
    void execute() override {}
};

TEST(Product, KeepsWhatItIsGivenAndTellsListenersOnlyWhenAsked)
{
    int events = 0;
    auto guard = Product::addListener(new FunctionCallback<Product::Event>([&](auto const&) { return ++events; }));
    EXPECT_EQ(Product::getStoreLink().title.id, ResId::none);

    Product::setStoreLink({L"store", L"Buy", L"Buy it"});
    Product::setHelpLink({L"help", {}, {}});
    Product::setCreditsLink({L"credits", {}, {}});
    Product::setHelpActions({new IdleAction});
    Product::setFeatures({{"export"}, {"sharing"}});
    // Hands the setter the result of its own getter; both features must survive, as the lookup at
    // index 1 shows.
    Product::setFeatures(Product::getFeatures());
    Product::setConfigurations({{"pro"}});

    EXPECT_EQ(Product::getStoreLink().address, L"store");
    EXPECT_EQ(Product::getStoreLink().description.text, L"Buy it");
    EXPECT_EQ(Product::getHelpLink().address, L"help");
    EXPECT_EQ(Product::getCreditsLink().address, L"credits");
    EXPECT_EQ(Product::getHelpActions().at(0)->getName().text, L"Idle");
    EXPECT_EQ(Product::getFeatures().at(1).name, "sharing");
    EXPECT_EQ(Product::getConfigurations().at(0).name, "pro");
    EXPECT_EQ(events, 0);

    Product::issueChangeNotification();
    // Dropping the guard ends the registration, so the second notification leaves the count at 1.
    guard = nullptr;
    Product::issueChangeNotification();
    EXPECT_EQ(events, 1);
}

TEST(Product, AConfigurationGivesItsFirstProvisionOfAFeature)
{
    // Of the two "export" entries the first wins. Names are case-sensitive, and a miss gives an
    // empty provision. The empty name can be looked up but never counts as implemented.
    Product::Configuration const edition{"free", {}, {{"", L"nameless"}, {"export", L"720p"}, {"export", L"4K"}}};
    EXPECT_EQ(edition.getFeatureProvision("export").summary.text, L"720p");
    EXPECT_EQ(edition.getFeatureProvision("").summary.text, L"nameless");
    EXPECT_EQ(edition.getFeatureProvision("Export").summary.text, L"");
    EXPECT_TRUE(edition.implementsFeature("export"));
    EXPECT_FALSE(edition.implementsFeature("Export"));
    EXPECT_FALSE(edition.implementsFeature(""));
}

}  // namespace
