#include "ruv/misc/files/FileSequenceItemParser.h"

#include "ruv/misc/files/PathFunctions.h"

#include <cwchar>

FileSequenceItemParser::FileSequenceItemParser(WispenString<wchar_t> const& path)
{
    WispenString<wchar_t> const name = stripPathAndExt(path);
    stem_ = stripNumericSuffix(name);
    digits_ = name.substr(stem_.size());
    number_ = std::wcstoll(digits_.c_str(), nullptr, 10);
}

WispenString<wchar_t> FileSequenceItemParser::stripNumericSuffix(WispenString<wchar_t> const& text)
{
    return ::stripNumericSuffix(text);
}

bool FileSequenceItemParser::follows(FileSequenceItemParser const& previous) const
{
    return number_ - previous.number_ == 1 && stem_ == previous.stem_;
}
