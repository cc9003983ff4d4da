/*
 * Keeps sorted, unique cookies in a representation that several sets can hold at once, and copies
 * it only when one of them is about to change. Copying a set raises `shareCount_`, `purge` lowers
 * it or deletes the representation, and `add` calls `unshare` before it inserts. `+=` and `unpack`
 * bring in their cookies through `add`. A purged set has a null `rep_`, which has to be checked
 * before use.
 */
#include "ruv/misc/persist/CookieSet.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/persist/detail/StoredCookies.h"

#include <algorithm>
#include <utility>

namespace {

Cookie const& cookieOf(ArrayRec const* record)
{
    return static_cast<CookieSetRec const*>(record)->cookie();
}

void insertCookie(CookieSetRep& rep, Cookie const& cookie, unsigned index)
{
    rep.sizeFor(rep.size() + 1);  // First, so that nothing can throw while the record has no owner.
    rep.insertDatum(new CookieSetRec(cookie), index);
}

}  // namespace

int CookieSetRec::compare(ArrayRec const& other) const
{
    return cookie_.compare(cookieOf(&other));
}

void CookieSetRec::printOn(GrowString& out) const
{
    out << cookie_.asString(/*showSubType=*/false).c_str();
}

void CookieSetRep::init()
{
    shareCount_ = 0;
    ownsRecords(true);
}

Cookie CookieSetRep::operator[](int index) const
{
    ArrayRec const* const record = Array::operator[](static_cast<unsigned>(index));
    return record ? cookieOf(record) : Cookie();
}

std::unique_ptr<CookieSetRep> CookieSetRep::copy() const
{
    auto result = std::make_unique<CookieSetRep>();
    result->sorted(sorted());
    // Inserting at `size()` appends, which keeps the order because the source is already in it.
    for (ArrayRec const* record : *this)
        insertCookie(*result, cookieOf(record), result->size());
    return result;
}

void CookieSetRep::printOn(GrowString& out) const
{
    char const* separator = "";
    for (ArrayRec const* record : *this) {
        out << std::exchange(separator, " ");
        record->printOn(out);
    }
}

CookieSet::CookieSet() : rep_(new CookieSetRep) {}

CookieSet::CookieSet(CookieSet const& other) noexcept : rep_(other.rep_)
{
    // A new representation counts 0, which stands for one holder: the first copy makes it 2, the
    // next one 3.
    if (rep_)
        rep_->shareCount_ = std::max(rep_->shareCount_, 1u) + 1;
}

CookieSet& CookieSet::operator=(CookieSet const& other) noexcept
{
    CookieSet share(other);
    std::swap(rep_, share.rep_);
    return *this;
}

CookieSet::~CookieSet()
{
    purge();
}

void CookieSet::purge() noexcept
{
    CookieSetRep* const rep = std::exchange(rep_, nullptr);
    if (rep && rep->shareCount_ > 1)
        --rep->shareCount_;
    else
        delete rep;
}

void CookieSet::unshare()
{
    if (!rep_ || rep_->shareCount_ <= 1)
        return;
    // Copied before the old contents are let go, so that this set still holds them if the copy
    // throws.
    auto own = rep_->copy();
    own->shareCount_ = 1;
    purge();
    rep_ = own.release();
}

void CookieSet::add(Cookie const& cookie)
{
    CookieSetRec const wanted(cookie);
    unsigned index = 0;
    // The search needs no copy, so a cookie that is already here leaves the contents shared.
    // `index` still holds after `unshare`, because the copy has the same order.
    if (!rep_ || rep_->locate(&wanted, index))
        return;
    unshare();
    insertCookie(*rep_, cookie, index);
}

CookieSet& CookieSet::operator+=(CookieSet const& other)
{
    for (unsigned i = 0; i < other.size(); ++i)
        add(other[i]);
    return *this;
}

bool CookieSet::contains(Cookie const& cookie) const
{
    CookieSetRec const wanted(cookie);
    return rep_ && rep_->find(&wanted) != Array::npos;
}

Cookie CookieSet::operator[](unsigned index) const
{
    return rep_ ? (*rep_)[static_cast<int>(index)] : Cookie();
}

void CookieSet::printOn(GrowString& out) const
{
    if (rep_)
        rep_->printOn(out);
}

void CookieSet::pack(PStream& stream) const
{
    std::vector<Cookie> cookies(size());
    if (rep_)
        std::ranges::transform(*rep_, cookies.begin(), cookieOf);
    Qv::detail::packCookies(stream, cookies);
}

void CookieSet::unpack(PStream& stream, unsigned char)
{
    // Equal cookies can differ in version, which the order ignores. The sort is stable, so `add`
    // meets them as stored and keeps the first.
    auto cookies = Qv::detail::unpackCookies(stream);
    std::ranges::stable_sort(cookies);  // Whatever order a file holds, an empty set then only ever appends.
    for (Cookie const& cookie : cookies)
        add(cookie);
}
