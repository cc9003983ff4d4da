/*
 * Maps hierarchy names to builder functions and uses them to recreate stored objects of any
 * registered class. readObject() reads an object's base layer twice: first into a probe, to learn
 * the name and the size, then through the builder found under that name. The stream operator hands
 * out a plain pointer with a reference added by hand, which adoptStreamable() turns back into a
 * managed one.
 */
#include "ruv/misc/persist/StreamObjectManager.h"

#include "ruv/misc/core/Splat.h"
#include "ruv/misc/diagnostics/Log.h"

#include <string>

StreamObjectInfo::StreamObjectInfo(PStream& stream)
{
    stream >> name >> majorRevision >> minorRevision;
}

void StreamObjectInfo::printOn(GrowString& text) const
{
    if (name.empty())
        return;
    text << className.c_str() << ' ' << name.c_str() << ':' << std::to_string(majorRevision).c_str() << '.'
         << std::to_string(minorRevision).c_str();
}

// Constant initialization sets this before any constructor of a static object runs, so a registrar
// in another source file can't have its manager overwritten with null.
constinit StreamObjectManager* StreamObjectManager::theSOManager_ = nullptr;

StreamObjectManager* StreamObjectManager::theSOManager()
{
    static StreamObjectManager* const manager = new StreamObjectManager;
    return manager;
}

bool StreamObjectManager::registerClass(WispenString<char> const& firstName, WispenString<char> const& secondName,
                                        Builder builder)
{
    SORegisterRec const record{firstName, builder};
    // Both names lead to the same builder, so a stream may hold either. Two equal names collide
    // with each other and count as taken.
    if (!classes_.emplace(firstName, record).second || !classes_.emplace(secondName, record).second)
        ruv_splat(("Non-unique short name or full name registering " + firstName + " / " + secondName).c_str());
    return true;
}

bool StreamObjectManager::unregisterClass(WispenString<char> const&)
{
    return false;
}

StreamObjectManager::Builder StreamObjectManager::lookup(WispenString<char> const& name) const
{
    auto const found = classes_.find(name);
    return name.empty() || found == classes_.end() ? nullptr : found->second.builder;
}

Qv::Ptr<Streamable> StreamObjectManager::readObject(PStream& stream)
{
    if (stream.failed()) {
        LogBoth("Warning: Stream with error flagged passed to readObject!\n");
        return nullptr;
    }

    StreamFile& file = *stream.streamFile;
    unsigned const start = file.position();
    // A plain Streamable reads just the base layer, which is enough for the name and the number of
    // bytes that remain.
    Streamable probe(Streamable::BuilderType::probe);
    probe.STRM_hierarchyUnpack(stream);
    if (stream.failed()) {
        LogBoth("StreamObjectManager::readObject(): Failed to read header!\n");
        return nullptr;
    }

    // Reading the base layer has shown that the stream reaches this far, and has loaded it.
    unsigned const end = file.position() + probe.STRM_unpackedHierarchyChunkSize();

    Qv::Ptr<Streamable> object;
    if (Builder const builder = lookup(probe.STRM_unpackedHierarchyName())) {
        // The builder reads the whole object, base layer included, so it must begin where the
        // probe did.
        file.position(start);
        object = builder(stream);
    } else {
        LogBoth("Unregistered builder for %s.\n", probe.STRM_unpackedHierarchyName().c_str());
    }
    // Set for every outcome, so a builder that read too little or too much doesn't shift the next
    // object. With the probe stopping at 40 and 60 bytes remaining, the next one starts at 100.
    file.position(end);
    return object;
}

Qv::Ptr<Streamable> StreamObjectManager::readObjectAs(PStream& stream, Streamable& prototype)
{
    // When the prototype gives no clone, nothing is read and the result is null.
    Qv::Ptr<Streamable> object = prototype.clone(Streamable::BuilderType::ordinary);
    if (object)
        object->unpack(stream);
    return object;
}

PStream& operator>>(PStream& stream, Streamable*& object)
{
    object = nullptr;
    // Uses the recorded pointer, not theSOManager(), so a read before there is a manager becomes a
    // stream error instead of creating one.
    StreamObjectManager* const manager = StreamObjectManager::theSOManager_;
    if (!manager) {
        stream.errorText.append("No Stream Object Manager.");
    } else if (Qv::Ptr<Streamable> const read = manager->readObject(stream)) {
        object = read.get();
        // Without this extra reference the object would die with the local holder at the end of
        // the branch.
        ++*Qv::InternalRefCountTraits::countFor(object);
    }
    return stream;
}

Qv::Ptr<Streamable> adoptStreamable(Streamable* object)
{
    // The holder adds its own reference before the carried one is dropped, so the count goes from
    // 1 to 2 and back and never touches 0.
    Qv::Ptr<Streamable> holder(object);
    if (holder)
        --*Qv::InternalRefCountTraits::countFor(object);
    return holder;
}
