/*
 * Runs the tests in a sandbox that exists before GoogleTest starts.
 */
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    support::enterSandbox();
    // In this style a death test runs the program anew, so `main` runs in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
