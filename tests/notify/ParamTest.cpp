#include "ruv/misc/config/ParamState.h"
#include "ruv/misc/config/configb.h"
#include "ruv/misc/notify/MultiParam.h"
#include "ruv/misc/notify/ParamTree.h"
#include "tests/support/Test.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace GenericParam;
using Text = WispenString<wchar_t>;
using Texts = std::vector<Text>;
using Params = WispenVector<Qv::Ptr<iParam>>;

constexpr unsigned kDefault = 5;

Qv::Ptr<MultiParam> makeParam(char const* id, unsigned value = kDefault, Params const& subParams = {})
{
    return Qv::makePtr<MultiParam>(ParamBase::Description{id, "int"}, kDefault, value, subParams);
}

Params listOf(std::vector<Qv::Ptr<iParam>> params)
{
    Params list;
    list.stdVec() = std::move(params);
    return list;
}

struct Replacer : iValueConstraint {
    Replacer(Text unwanted, Text substitute) : from(unwanted), to(substitute) {}

    Text constrain(Text proposed) override
    {
        seen.push_back(proposed);
        return proposed == from ? to : proposed;
    }

    Text from;
    Text to;
    Texts seen;
};

struct Recorder : iValueChangeHandler {
    void handleChange(WispenString<char> const& id, Text const& value) override
    {
        lastID = id;
        values.push_back(value);
        if (then)
            then(value);
    }

    WispenString<char> lastID;
    Texts values;
    std::function<void(Text const&)> then;
};

Qv::Ptr<Recorder> record(iParam& param)
{
    auto const recorder = Qv::makePtr<Recorder>();
    param.addChangeHandler(recorder);
    return recorder;
}

Qv::Ptr<Replacer> replace(iParam& param, Text const& from, Text const& to)
{
    auto const replacer = Qv::makePtr<Replacer>(from, to);
    param.addValueConstraint(replacer);
    return replacer;
}

struct EvenParam : MultiParam {
    explicit EvenParam(char const* id) : MultiParam({id, "int"}, 2, 4) {}
    bool isAcceptableValue(unsigned const& value) const override { return value % 2 == 0; }
};

/// Such as "A(pB(q))", for names and ids of one letter.
std::string outline(std::vector<Qv::Ptr<Tree::Group>> const& groups)
{
    std::string text;
    for (auto const& group : groups) {
        text += static_cast<char>(group->name.resolve()[0]);
        text += '(';
        for (auto const& param : group->params)
            text += param->getID().view();
        text += outline(group->subGroups) + ')';
    }
    return text;
}

TEST(Param, ChainsItsConstraintsInTheOrderAdded)
{
    auto const forwards = makeParam("a"), backwards = makeParam("b");
    EXPECT_EQ(forwards->requestValueChange(L"15"), L"15");
    replace(*forwards, L"15", L"10");
    replace(*forwards, L"10", L"8");
    replace(*backwards, L"10", L"8");
    replace(*backwards, L"15", L"10");
    EXPECT_EQ(forwards->requestValueChange(L"15"), L"8");
    EXPECT_EQ(backwards->requestValueChange(L"15"), L"10");
}

TEST(Param, TellsEachHandlerInTheOrderAddedAndOnceForEachTimeItWasAdded)
{
    auto const param = makeParam("speed");
    std::vector<std::string> calls;
    auto const handler = [&](char const* name) {
        auto const recorder = record(*param);
        recorder->then = [&calls, name](Text const&) { calls.push_back(name); };
        return recorder;
    };
    auto const first = handler("first"), second = handler("second");
    param->addChangeHandler(first);

    param->handleDataChange(L"12");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(first->values, (Texts{L"12", L"12"}));
    EXPECT_EQ(second->values, Texts{L"12"});
    EXPECT_EQ(second->lastID, "speed");
}

TEST(Param, ConstrainsAndReportsEveryAssignmentButNotItsOwnEnd)
{
    auto param = makeParam("level");
    auto const replacer = replace(*param, L"250", L"100");
    auto const heard = record(*param);

    param->setValueFromString(L"250");
    param->getValServer() = 250;
    param->setValueFromString(L"junk");
    param->getValServer() = 0xFFFF'FFFF;
    EXPECT_EQ(param->getValServer().getValue(), 0xFFFF'FFFF);
    param = nullptr;

    EXPECT_EQ(replacer->seen, (Texts{L"250", L"250", L"0", L"-1"}));
    EXPECT_EQ(heard->values, (Texts{L"100", L"100", L"0", L"-1"}));
    EXPECT_EQ(heard->lastID, "level");
}

TEST(Param, ResetsOnlyAwayFromItsDefaultAndThroughTheConstraints)
{
    auto const param = makeParam("a");
    auto const heard = record(*param);
    replace(*param, L"5", L"6");
    EXPECT_FALSE(param->reset());
    param->setValueFromString(L"9");
    EXPECT_TRUE(param->reset());
    EXPECT_EQ(heard->values, (Texts{L"9", L"6"}));
    EXPECT_EQ(param->getDefaultValueAsString(), L"5");
}

TEST(Param, EnforcesItsConstraintsOnceAndStoresTheResult)
{
    auto const param = makeParam("a", 250);
    auto const replacer = replace(*param, L"250", L"100");
    auto const heard = record(*param);
    param->init();  // Replaces the first registration.
    param->enforceConstraints();
    EXPECT_EQ(param->getValueAsString(), L"100");
    EXPECT_EQ(replacer->seen, Texts{L"250"});
    EXPECT_EQ(heard->values, Texts{L"100"});
}

TEST(Param, LetsAHandlerChangeTheValueAndAddAHandler)
{
    auto const param = makeParam("a");
    Qv::Ptr<Recorder> late;
    record(*param)->then = [&](Text const& value) {
        if (value == L"1") {
            late = record(*param);
            param->setValueFromString(L"2");
        }
    };
    param->setValueFromString(L"1");
    EXPECT_EQ(param->getValueAsString(), L"2");
    EXPECT_EQ(late->values, (Texts{L"2", L"1"}));
}

TEST(Param, ACloneKeepsTheDescriptionAndConditionsButNotTheLinks)
{
    MultiParam source({"id", "int", L"Legend", L"Tip", false, 3}, 1, 7, {}, {2, 9, true, 0.5});
    Condition const first{"x", {{"on", TextSearch::eMatchMethod::equals}}, {1}}, second{"y", {}, {2, 3}};
    for (Condition const& condition : {first, second}) {
        source.setActiveIf(condition);
        source.setVisibleIf(condition);
    }
    source.isLessThan("high");
    source.isGreaterThan("low");
    EXPECT_EQ(source.getLessThanID(), "high");
    EXPECT_EQ(source.getGreaterThanID(), "low");

    auto const copy = Qv::dynamicCast<MultiParam>(source.clone());
    EXPECT_EQ(copy->getLegend().text + copy->getTooltip().text, L"LegendTip");
    EXPECT_FALSE(copy->isActive());
    EXPECT_EQ(copy->getPresentationHints(), 3u);
    EXPECT_EQ(copy->getDefaultValue(), 1u);
    EXPECT_EQ(copy->getValueAsString(), L"7");
    EXPECT_EQ(copy->getScale().maximum, 9u);
    EXPECT_EQ(copy->getActiveIf(), (std::vector{first, second}));
    EXPECT_EQ(copy->getVisibleIf(), second);
    EXPECT_EQ(copy->getLessThanID() + copy->getGreaterThanID(), "");
}

TEST(Param, ACloneSharesHandlersAndConstraintsButNoValueOrListener)
{
    auto const inner = makeParam("inner", 1);
    auto const source = makeParam("outer", 2, listOf({inner}));
    auto const heard = record(*source);
    replace(*source, L"8", L"9");
    int serverEvents = 0;
    auto const guard = source->getValServer().addListener([&](auto const&) { return ++serverEvents; },
                                                          NotifyMsgTypeDictionary::wildcardId);

    auto const copy = Qv::dynamicCast<MultiParam>(source->clone());
    copy->setValueFromString(L"8");
    ASSERT_EQ(copy->getSubParams().size(), 1u);
    copy->getSubParams()[0]->setValueFromString(L"3");

    EXPECT_EQ(heard->values, Texts{L"9"});
    EXPECT_EQ(serverEvents, 0);
    EXPECT_EQ(source->getValueAsString(), L"2");
    EXPECT_EQ(inner->getValueAsString(), L"1");
}

TEST(ParamTree, ReusesAGroupWhereverItStands)
{
    Tree tree;
    auto const twice = makeParam("r");
    tree.addParam(makeParam("p"), {L"A", L"B"});
    tree.addParam(makeParam("q"), {L"B", L"C"});
    tree.addParam(twice, {L"D", L"A"});
    tree.addParam(twice, {L"A"});
    tree.addParam(makeParam("s"), {L"a"});
    tree.addParam(makeParam("t"), {});
    EXPECT_EQ(outline(tree.getRoot()), "A(rrB(pC(q)))D()a(s)");

    auto const a = tree.findGroup(L"A"), c = tree.findGroup(L"C");
    EXPECT_NE(a->id(), c->id());
    EXPECT_EQ(tree.findGroupInternal(a, L"C"), c);
    EXPECT_FALSE(tree.findGroupInternal(a, L"A"));

    tree.clear();
    EXPECT_FALSE(tree.findGroup(L"A"));
    EXPECT_FALSE(tree.findParam("r"));
}

TEST(ParamTree, MatchesNamesByTheirResolvedTexts)
{
    constexpr ResId kSomeText{11414};
    Tree tree;
    tree.addParam(makeParam("p"), {kSomeText, UIString()});
    EXPECT_EQ(tree.findGroup(UIString(kSomeText).resolve()), tree.getRoot().at(0));
    EXPECT_EQ(tree.findGroup(L""), tree.getRoot().at(0)->subGroups.at(0));
    EXPECT_FALSE(tree.findGroup({kSomeText, ResStrFmt::unchanged, UIString::kEllipsis}));
}

TEST(ParamTree, FindsParametersInTwoLevelsRootByRoot)
{
    Tree tree;
    auto const inSubGroup = makeParam("x"), inRoot = makeParam("y");
    tree.addParam(inSubGroup, {L"A", L"B"});
    tree.addParam(makeParam("y"), {L"B"});
    tree.addParam(inRoot, {L"A"});
    tree.addParam(makeParam("x"), {L"D"});
    tree.addParam(makeParam("deep"), {L"B", L"C"});
    EXPECT_EQ(tree.findParam("x"), inSubGroup);
    EXPECT_EQ(tree.findParam("y"), inRoot);
    EXPECT_FALSE(tree.findParam("X"));
    EXPECT_FALSE(tree.findParam("deep"));
}

TEST(ParamState, SavesUnderTheValueTypeAndRestoresWhateverTheTag)
{
    configb state;
    state.set("OTHERTAG", "7");
    state.set("stranger", 1);
    saveState(listOf({makeParam("fresh", 11), makeParam("otherTag", 12)}), state);
    EXPECT_EQ(state.at("fresh"), (ConfigEntryT{"int", "11"}));
    EXPECT_EQ(state.at("otherTag"), (ConfigEntryT{"", "7"}));

    Params params = listOf({makeParam("fresh"), makeParam("otherTag"), makeParam("absent", 3)});
    auto const heard = record(*params[0]);
    restoreState(params, state);
    EXPECT_EQ(heard->values, Texts{L"11"});
    EXPECT_EQ(params[1]->getValueAsString(), L"7");
    EXPECT_EQ(params[2]->getValueAsString(), L"3");
}

TEST(ParamState, ValidationReplacesOnlyUnacceptableEntries)
{
    configb state;
    state.set("odd", ConfigEntryT{"long", "7"});
    state.set("even", 8);
    Params const params = listOf({new EvenParam("odd"), new EvenParam("even"), new EvenParam("absent")});
    validateState(params, state);
    EXPECT_EQ(state.at("odd"), (ConfigEntryT{"long", "2"}));
    EXPECT_EQ(state.at("even").value, "8");
    EXPECT_EQ(state.size(), 2u);
    EXPECT_EQ(params[0]->getValueAsString(), L"4");
}

}  // namespace
