#pragma once

#include "ruv/misc/media/Emoji.h"

#include <span>

namespace Qv::detail {

/// Both texts are UTF-8.
struct EmojiRow {
    char const* text;
    char const* name;
    Emoji::eCategory category;
};

/// In Unicode's order. The less qualified forms of an emoji follow the fully qualified one, under the same name.
std::span<EmojiRow const> emojiTable();

}  // namespace Qv::detail
