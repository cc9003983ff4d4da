#include "ruv/misc/persist/detail/SwapSession.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/persist/TagMarkerTable.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/ThreadEnding.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace Qv::detail {
namespace {

Ptr<Streamable> readCandidate(PStream& stream, char const* caller)
{
    try {
        return StreamObjectManager::theSOManager()->readObject(stream);
    } catch (Exception::Base const& exception) {
        char message[256];
        std::snprintf(message, sizeof message, "%s, invalid taggable candidate (%s) at line %d, file %s", caller,
                      exception.message(), exception.line(), exception.file());
        stream.errorText.append(message);
        return nullptr;
    }
}

}  // namespace

/// Goes to a marker's stored object, and comes back at the end of the scope.
class SwapSession::Detour {
public:
    Detour(SwapSession& session, TagMarker const& marker) : session_(session), origin_(session.file_.position())
    {
        session_.beingReadBack_.push_back(&marker);
        session_.file_.position(marker.offset());
    }

    ~Detour()
    {
        session_.file_.position(origin_);
        session_.beingReadBack_.pop_back();
    }

    Detour(Detour const&) = delete;
    Detour& operator=(Detour const&) = delete;

private:
    SwapSession& session_;
    unsigned const origin_;
};

SwapSession::SwapSession(TagMarkerTable& table) : table_(table), turn_(table.swapLock_) {}

SwapSession::~SwapSession()
{
    abandon();
    undoWrites();
}

SwapSession* SwapSession::runningOn(TagMarkerTable const* table)
{
    return table && table->swapLock_.owner() == currentThreadId() ? table->session_ : nullptr;
}

bool SwapSession::open(WispenString<wchar_t> const& path, iFile::eOpenBehaviour behaviour)
{
    if (table_.session_ || !file_.create(path, behaviour))
        return false;
    writing_ = behaviour != StreamFile::kRead;
    table_.session_ = this;
    return true;
}

void SwapSession::abandon()
{
    if (table_.session_ == this)
        table_.session_ = nullptr;
    try {
        WispenString<wchar_t> const unfinishedFile = writing_ ? file_.getFileName() : WispenString<wchar_t>();
        file_.close();
        // At worst an unfinished file stays beside the target.
        if (!unfinishedFile.empty())
            std::ignore = OS().files().deleteFile(unfinishedFile);
    } catch (...) {
        // The save may have failed for lack of memory. A file left behind is no reason to end the process.
        rethrowIfThreadIsEnding();
        file_.close();
    }
}

PStream SwapSession::makeStream()
{
    PStream stream(&file_);
    stream.context = &table_;
    return stream;
}

GrowString SwapSession::readAll(char const* caller, std::function<bool(Ptr<Streamable> const&)> const& accept)
{
    PStream stream = makeStream();
    while (!file_.eof() && !stream.failed()) {
        Ptr<Streamable> const object = readCandidate(stream, caller);
        if (object && !stream.failed() && !accept(object))
            break;
    }

    // A file that stops delivering looks as if it had ended, and inside a format-1 header that is no error.
    if (!stream.failed() && (!file_.valid() || file_.position() > file_.contents().size()))
        stream.unexpectEOF();
    return stream.errorText;
}

Ptr<Taggable> SwapSession::readBack(TagMarker const& marker, GrowString& errorText)
{
    // Objects whose `unpack`s demand each other would be read for ever.
    if (std::find(beingReadBack_.begin(), beingReadBack_.end(), &marker) != beingReadBack_.end())
        return nullptr;

    Detour const detour(*this, marker);
    PStream stream = makeStream();
    auto const object = dynamicCast<Taggable>(StreamObjectManager::theSOManager()->readObject(stream));
    errorText = stream.errorText;
    return object && !stream.failed() && object->gid() == marker.gid() ? object : nullptr;
}

void SwapSession::write(TagMarker& marker, Ptr<Taggable> const& object)
{
    if (!writing_)
        return;

    ++unfinishedWrites_;  // Still counted if the write fails or throws: that is what spoils the session.
    undoRecords_.push_back({&marker, object, marker.location()});
    PStream stream = makeStream();
    unsigned const offset = file_.position();
    if (object->STRM_hierarchyPack(stream) != LayerResult::packed || stream.failed())
        return;
    marker.setLocation({offset, file_.position() - offset});
    --unfinishedWrites_;
}

bool SwapSession::commit()
{
    if (spoilt() || !file_.flush())
        return false;
    abandon();  // Deletes no file: `flush` has let go of the temporary one, which is now in place.
    undoRecords_.clear();
    return true;
}

void SwapSession::undoWrites()
{
    for (auto record = undoRecords_.rbegin(); record != undoRecords_.rend(); ++record) {
        TagMarker& marker = *record->marker;
        marker.setLocation(record->location);

        // It was displaced into a file that has come to nothing.
        if (!marker.instance() && table_.find(marker.gid()).marker() == &marker)
            marker.instance(record->object);
    }
}

}  // namespace Qv::detail
