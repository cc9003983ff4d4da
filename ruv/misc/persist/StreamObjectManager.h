#pragma once

#include "ruv/misc/persist/Streamable.h"
#include "ruv/platform/base/Export.h"

#include <map>

/// Describes an object for a listing.
struct RUV_EXPORT StreamObjectInfo {
    StreamObjectInfo() = default;

    /// Reads the name, as terminated text, and the two revisions, of 32 bits each.
    explicit StreamObjectInfo(PStream& stream);

    /// Appends "class name:major.minor", or nothing when there is no name.
    void printOn(GrowString& text) const;

    WispenString<char> className;
    WispenString<char> name;
    unsigned majorRevision = 0;
    unsigned minorRevision = 0;
};

/// The process's registry of streamable classes, which reads the next object of a stream whatever its class.
///
///     while (!file.eof() && !stream.failed()) {
///         if (auto object = StreamObjectManager::theSOManager()->readObject(stream))
///             objects.push_back(object);
///     }
///
/// It has no lock. Classes register while the program is loaded; after that any number of threads may read.
class RUV_EXPORT StreamObjectManager {
public:
    /// Makes an object and reads it from the stream.
    using Builder = Qv::Ptr<Streamable> (*)(PStream&);

    /// Made on first use and never destroyed.
    static StreamObjectManager* theSOManager();

    StreamObjectManager(StreamObjectManager const&) = delete;
    StreamObjectManager& operator=(StreamObjectManager const&) = delete;

    /// Records this manager as the process's. Its constructor has done so.
    void init() { theSOManager_ = this; }

    /// The names are the class's long and short hierarchy names, in either order. One that is taken stops the process.
    bool registerClass(WispenString<char> const& firstName, WispenString<char> const& secondName, Builder builder);

    /// Registrations are for good: this does nothing, and is false.
    bool unregisterClass(WispenString<char> const& name);

    /// Null for an empty or unknown name.
    Builder lookup(WispenString<char> const& name) const;

    /// Reads one object, and leaves the stream after it provided that its base layer could be read. An object of an
    /// unregistered class is logged and skipped: that gives null, and is no failure of the stream. A stream that has
    /// failed isn't read. A damaged object may be returned half read, so ask `stream.failed()` before you use one.
    Qv::Ptr<Streamable> readObject(PStream& stream);

    /// A clone of `prototype`, into which only a hierarchy name, without a header, has been read.
    Qv::Ptr<Streamable> readObjectAs(PStream& stream, Streamable& prototype);

    StreamObjectInfo objectInfo(PStream& stream) const { return StreamObjectInfo(stream); }

private:
    friend PStream& operator>>(PStream& stream, Streamable*& object);

    struct SORegisterRec {
        WispenString<char> firstName;
        Builder builder;
    };

    StreamObjectManager() { init(); }

    static StreamObjectManager* theSOManager_;

    std::map<WispenString<char>, SORegisterRec> classes_;
};

/// Registers a class for the rest of the process. `REGISTER_STREAMABLE` defines one.
class RUV_EXPORT StreamClassRegistrar {
public:
    StreamClassRegistrar(WispenString<char> const& firstName, WispenString<char> const& secondName,
                         StreamObjectManager::Builder builder)
    {
        StreamObjectManager::theSOManager()->registerClass(firstName, secondName, builder);
    }
};

/// `readObject` for a plain pointer. The caller gets one reference with it: take that over with `adoptStreamable`.
RUV_EXPORT PStream& operator>>(PStream& stream, Streamable*& object);

/// Turns the reference that came with `object`, which may be null, into a `Qv::Ptr`. Once for each object read.
RUV_EXPORT Qv::Ptr<Streamable> adoptStreamable(Streamable* object);
