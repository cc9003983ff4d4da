#include "ruv/misc/notify/HandlerTable.h"

#include "tests/support/Test.h"

#include <stdexcept>
#include <thread>

namespace {

std::string called;

bool note(void* letter)
{
    called += *static_cast<char*>(letter);
    return false;
}

bool noteTwice(void* letter)
{
    note(letter);
    return !note(letter);
}

class Handlers : public testing::Test {
protected:
    std::string call(wchar_t const* name = L"", bool flag = true)
    {
        called.clear();
        table.callHandlers(name, flag);
        return called;
    }

    HandlerTable table;
    char a = 'a', b = 'b', c = 'c', d = 'd';
};

TEST_F(Handlers, RunByPriorityAndAreSelectedByNameAndFlag)
{
    table.registerHandler(note, L"save", 5, true, &a);
    table.registerHandler(note, L"", -1, true, &b);
    table.registerHandler(note, L"Save", 5, true, &c);
    table.registerHandler(note, L"save", 3, true, &d);
    table.registerHandler(noteTwice, L"save", 0, false, &a);

    EXPECT_EQ(call(), "bdac");
    EXPECT_EQ(call(L"save"), "da");
    EXPECT_EQ(call(L"", false), "aa");
}

TEST_F(Handlers, TheSixteenthIsWarnedOfButStillCalled)
{
    for (int count = 1; count <= 16; ++count)
        EXPECT_EQ(table.registerHandler(note, L"", 0, true, &a), count < 16);
    EXPECT_EQ(call().size(), 16u);
}

TEST_F(Handlers, AreRemovedByFunctionOrByContext)
{
    for (char* context : {&a, &b, &a, &c}) {
        table.registerHandler(note, L"", 0, true, context);
        table.registerHandler(noteTwice, L"", 1, true, context);
    }
    EXPECT_FALSE(table.deregisterHandler(note, &d));
    EXPECT_FALSE(table.deregisterHandler(&b, false));
    EXPECT_TRUE(table.deregisterHandler(note, &a));
    EXPECT_TRUE(table.deregisterHandler(&b, true));
    EXPECT_EQ(call(), "caaaacc");
    EXPECT_TRUE(table.deregisterHandler(noteTwice, nullptr));
    EXPECT_EQ(call(), "c");
}

TEST_F(Handlers, AnExceptionEndsTheRoundAndFreesTheTable)
{
    table.registerHandler([](void*) -> bool { throw std::runtime_error("handler"); }, L"", 0, true, &a);
    table.registerHandler(note, L"later", 1, true, &b);
    EXPECT_THROW(call(), std::runtime_error);
    EXPECT_EQ(called, "");
    std::thread([&] { EXPECT_EQ(call(L"later"), "b"); }).join();
}

}  // namespace
