/*
 * Turns a boolean into its word and back by exact comparison, so "True" gives false and counts as
 * unrecognised.
 */
#include "ruv/misc/core/BoolText.h"

WispenString<char> BoolAsString(bool value)
{
    return value ? "true" : "false";
}

WispenString<wchar_t> BoolAsWString(bool value)
{
    return value ? L"true" : L"false";
}

bool BoolFromString(WispenString<char> const& text, bool& recognised)
{
    bool const value = text == "true";
    recognised = value || text == "false";
    return value;
}
