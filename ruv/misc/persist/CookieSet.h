#pragma once

#include "ruv/misc/core/Array.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/platform/base/Export.h"

#include <memory>

class GrowString;
class PStream;

/// One cookie of a `CookieSetRep`.
class RUV_EXPORT CookieSetRec : public SetRec {
public:
    explicit CookieSetRec(Cookie const& cookie) : cookie_(cookie) {}

    Cookie const& cookie() const noexcept { return cookie_; }

    /// `other` is a `CookieSetRec` too.
    int compare(ArrayRec const& other) const override;

    /// The cookie's text without its sub-type.
    void printOn(GrowString& out) const override;

private:
    Cookie cookie_;
};

/// The contents that `CookieSet`s share: `CookieSetRec`s, and no other kind of record.
class RUV_EXPORT CookieSetRep : public Set {
public:
    CookieSetRep() { init(); }
    CookieSetRep(CookieSetRep const&) = delete;
    CookieSetRep& operator=(CookieSetRep const&) = delete;

    /// Makes it unshared, and the owner of its records.
    void init();

    /// The invalid cookie when there is no such record.
    Cookie operator[](int index) const;

    /// Unshared, and with records of its own.
    [[nodiscard]] std::unique_ptr<CookieSetRep> copy() const;

    /// The records, joined by blanks.
    void printOn(GrowString& out) const override;

    /// The number of sets that hold this. 0 counts as 1.
    unsigned shareCount() const noexcept { return shareCount_; }

private:
    friend class CookieSet;

    unsigned shareCount_ = 0;
};

/// Cookies without repeats, in the order of `Cookie::compare`.
///
/// Copies share their contents until one of them is changed. One thread at a time, and that goes for all the sets that
/// share. The stream form doesn't read sub-types back: see `Cookie::initFromString` for what they become.
class RUV_EXPORT CookieSet {
public:
    CookieSet();
    CookieSet(CookieSet const& other) noexcept;
    CookieSet& operator=(CookieSet const& other) noexcept;
    ~CookieSet();

    /// Lets go of the contents. The set is then empty, and takes no cookie until another set is assigned to it.
    void purge() noexcept;

    /// Makes this set the sole holder of its contents.
    void unshare();

    /// These two add only what isn't here yet.
    void add(Cookie const& cookie);
    CookieSet& operator+=(CookieSet const& other);

    unsigned size() const noexcept { return rep_ ? rep_->size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    [[nodiscard]] bool contains(Cookie const& cookie) const;

    /// The invalid cookie at or past the end.
    Cookie operator[](unsigned index) const;

    /// The texts, without their sub-types, joined by blanks.
    void printOn(GrowString& out) const;

    void pack(PStream& stream) const;

    /// Adds the stored cookies, the invalid one for a text that doesn't parse. A stream that is cut short fails after
    /// the last whole one. There is only one revision.
    void unpack(PStream& stream, unsigned char revision);

private:
    CookieSetRep* rep_;  // Null when purged.
};
