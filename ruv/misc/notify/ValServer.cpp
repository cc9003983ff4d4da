#include "ruv/misc/notify/ValServer.h"

#include <utility>

namespace {

constinit thread_local LastValServer* lastValServer = nullptr;

}  // namespace

LastValServer::LastValServer() noexcept
{
    lastValServer = this;
}

LastValServer::~LastValServer()
{
    // Still there when the value's constructor has thrown.
    if (lastValServer == this)
        lastValServer = nullptr;
}

LastValServer* LastValServer::getLastValServer() noexcept
{
    return std::exchange(lastValServer, nullptr);
}

template class ValServer<int>;
template class ValServer<unsigned>;
template class ValServer<WispenString<wchar_t>>;
