#include "ruv/misc/core/AssocList.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/detail/AssocListFormat.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <ostream>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

bool holdsLineFeed(AssocListRep::Record const& record)
{
    return record->key.contains('\n') || record->value.contains('\n');
}

}  // namespace

void AssocListRec::printOn(GrowString& out, char const* format) const
{
    out.appendFormatted(format, key.c_str(), value.c_str());
}

std::ostream& operator<<(std::ostream& out, AssocListRec const& record)
{
    return out << record.key.c_str() << ' ' << record.value.c_str();
}

AssocListRep::AssocListRep(char const* path, bool)
{
    static_cast<void>(readFromFile(path));
}

AssocListRep::Record AssocListRep::find(Record const& record) const
{
    return record ? find(record->key) : Record();
}

AssocListRep::Record AssocListRep::find(WispenString<char> const& key) const
{
    auto const found = std::ranges::find(records_, key, &AssocListRec::key);
    return found != records_.end() ? *found : Record();
}

AssocListRep::Record AssocListRep::intern(Record const& record)
{
    if (Record known = find(record))
        return known;
    if (record)
        records_.add(record);
    return record;
}

AssocListRep::Record AssocListRep::intern(WispenString<char> const& key)
{
    Record record = find(key);
    if (!record) {
        record = Record(new AssocListRec(key));
        records_.add(record);
    }
    return record;
}

void AssocListRep::add(Record const& record)
{
    intern(record);
}

void AssocListRep::add(AssocListRep const& other)
{
    for (Record const& record : other.records_)
        add(record);
}

WispenString<char> AssocListRep::get(WispenString<char> const& key) const
{
    Record const record = find(key);
    return record ? record->value : WispenString<char>();
}

void AssocListRep::set(WispenString<char> const& key, WispenString<char> const& value)
{
    intern(key)->value = value;
}

void AssocListRep::printOn(GrowString& out, char const* format, char const* separator) const
{
    for (unsigned i = 0; i < records_.size(); ++i) {
        if (i > 0)
            out.append(separator);
        records_[i]->printOn(out, format);
    }
}

bool AssocListRep::readFromFile(WispenString<char> const& path)
{
    File const file(std::fopen(path.c_str(), "r"));
    if (!file) {
        error_ = errno;
        return false;
    }
    for (WispenString<char> key, value; readTokenPair(file.get(), key, value);) {
        if (!key.empty())
            set(key, value);
    }
    return !std::ferror(file.get());
}

bool AssocListRep::writeToFile(WispenString<char> const& path) const
{
    if (std::ranges::any_of(records_, holdsLineFeed))
        return false;
    WispenString<char> text;
    for (Record const& record : records_)
        text += AssocListFormat::lineFor({record->key, record->value});

    return replaceFile(fromNativePath(path.view()), text.view());
}

bool AssocListRep::readTokenPair(std::FILE* file, WispenString<char>& key, WispenString<char>& value)
{
    auto const pair = AssocListFormat::readLine(file);
    key = pair ? pair->key : WispenString<char>();
    value = pair ? pair->value : WispenString<char>();
    return pair.has_value();
}

AssocListRep& AssocList::demand()
{
    if (!rep_)
        rep_ = SmartPtr(new AssocListRep(flag_));
    return *rep_;
}

AssocListRec* AssocList::at(unsigned index) const
{
    return index < size() ? rep_->records()[index].get() : nullptr;
}

AssocListRec* AssocList::operator[](WispenString<char> const& key)
{
    return demand().intern(key).get();
}

AssocList& AssocList::operator+=(AssocList const& other)
{
    if (other.rep_)
        demand().add(*other.rep_);
    return *this;
}

AssocList& AssocList::operator+=(SmartPtr<AssocListRec> const& record)
{
    demand().add(record);
    return *this;
}
