/*
 * Cuts text into tokens in place, by writing a terminator over the delimiter that follows each.
 * The owning class runs this scanner over its private copy and keeps the pointers, so the caller's
 * text stays unchanged.
 */
#include "ruv/misc/core/tokeniser.h"

#include "ruv/misc/core/Exception.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kCapacityStep = 10;

std::unique_ptr<char[]> tryToCopy(char const* text)
{
    if (!text)
        return nullptr;
    try {
        std::size_t const size = std::strlen(text) + 1;
        auto copy = std::make_unique_for_overwrite<char[]>(size);
        std::memcpy(copy.get(), text, size);
        return copy;
    } catch (Qv::Exception::BadAlloc const&) {
        return nullptr;
    }
}

}  // namespace

tokeniser::tokeniser(char const* text, char const* delimiters) : text_(tryToCopy(text))
{
    std::vector<char const*> found;
    // An empty token can only be the last, after trailing delimiters or for an empty text, so
    // stopping there loses nothing.
    for (tokeniser2 scanner(text_.get(), delimiters); scanner.current() && *scanner.current(); scanner.next())
        found.push_back(scanner.current());

    // Ten tokens reserve (10 / 10 + 1) * 10 = 20 places.
    tokens_.reserve((found.size() / kCapacityStep + 1) * kCapacityStep);
    tokens_.assign(found.begin(), found.end());
}

tokeniser2::tokeniser2(char* text, char const* delimiters) noexcept
    : delimiters_(delimiters ? delimiters : ""), rest_(text)
{
    next();
}

char* tokeniser2::next() noexcept
{
    if (!rest_)
        return current_ = nullptr;
    current_ = rest_ + std::strspn(rest_, delimiters_);
    rest_ = std::strpbrk(current_, delimiters_);
    if (rest_)
        *rest_++ = '\0';
    return current_;
}
