#pragma once

// Every test includes this in place of <gtest/gtest.h>, so that the library's strings print as text when a check fails.

#include "ruv/misc/core/WispenString.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

template <class T>
void PrintTo(WispenString<T> const& text, std::ostream* out)
{
    *out << testing::PrintToString(std::basic_string<T>(text.view()));
}
