#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/Export.h"

#include <utility>

/// A text as a block of bytes, without a copy. Only for reading: the characters are shared with other strings.
class RUV_EXPORT StringHolder : public iMemHolder {
public:
    explicit StringHolder(WispenString<char> text) : text_(std::move(text)) {}

    /// Terminated, and never null.
    unsigned char* getBuffer() const override
    {
        return reinterpret_cast<unsigned char*>(const_cast<char*>(text_.c_str()));
    }
    unsigned getSize() const override { return text_.size(); }
    unsigned getUsed() const override { return text_.size(); }

    /// Always refused.
    bool setUsed(unsigned) override { return false; }

private:
    WispenString<char> text_;
};
