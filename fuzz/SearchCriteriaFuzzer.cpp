// Any typed criteria, narrow or wide, are safe to read and to match against any text with every flag.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/media/SearchCriteria.h"
#include "ruv/misc/media/TextSearch.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const [typedText, searched] = fuzz::splitAtNul(data, size);
    WispenString<char> const typed(std::string(typedText).c_str());
    WispenString<char> const text(std::string(searched).c_str());
    TextSearch::Criteria const criteria(typed);
    TextSearch::Criteria const wide(fromUTF8(typed));
    (void)criteria.asCriterion();
    (void)TextSearch::Criterion::fromMarkupString(typed);
    for (unsigned flags = 0; flags < 4; ++flags) {
        (void)TextSearch::match(text, criteria, flags);
        (void)TextSearch::match(fromUTF8(text), wide, flags);
        (void)TextSearch::find(text, typed, flags);
    }
    return 0;
}
