#include "ruv/misc/persist/BufferPStream.h"

#include <algorithm>

BufferPStream::BufferPStream(Qv::Ptr<ByteBufferImpl> const& block) : PStream(nullptr)
{
    streamFile = &file_;
    if (!block)
        return;
    unsigned const size = block->reach();
    file_.write(block->getBuffer(), size);
    file_.position(0);
    file_.setSize(size);
}

Qv::Ptr<ByteBufferImpl> BufferPStream::getData() const
{
    auto const bytes = file_.contents();
    auto const size = static_cast<unsigned>(std::min<std::size_t>(file_.getSize(), bytes.size()));
    return Qv::makePtr<ByteBufferImpl>(bytes.data(), size, ByteBufferImpl::kUnaligned);
}
