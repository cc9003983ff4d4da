#include "ruv/misc/http/HTTPLibServer.h"

#include "ruv/platform/base/ScopedLock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t kWorkerCount = 1;
constexpr std::size_t kDumpLineBytes = 8192;
constexpr std::size_t kReadBufferBytes = 4096;

/// The listening socket may take over a port whose earlier connections are still timing out, but it never shares a
/// port with a socket that is bound to it.
void refuseSharing(socket_t listener)
{
    int const yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

int milliseconds(time_t seconds, time_t microseconds)
{
    long long const total = static_cast<long long>(seconds) * 1000 + microseconds / 1000;
    return static_cast<int>(std::clamp<long long>(total, 0, INT_MAX));
}

/// True when the socket is ready for `events`, has failed or has been shut down; false after `timeoutMs`.
bool ready(socket_t socket, short events, int timeoutMs)
{
    pollfd watched{socket, events, 0};
    int result;
    do
        result = ::poll(&watched, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    return result > 0;
}

/// False once the peer has closed its side.
bool peerIsThere(socket_t socket)
{
    if (!ready(socket, POLLIN, 0))
        return true;
    char byte;
    return ::recv(socket, &byte, 1, MSG_PEEK) > 0;
}

void describe(sockaddr_storage const& address, socklen_t length, std::string& ip, int& port)
{
    if (address.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<sockaddr_in const&>(address).sin_port);
    else if (address.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<sockaddr_in6 const&>(address).sin6_port);
    else
        return;
    std::array<char, NI_MAXHOST> host{};
    if (::getnameinfo(reinterpret_cast<sockaddr const*>(&address), length, host.data(),
                      static_cast<socklen_t>(host.size()), nullptr, 0, NI_NUMERICHOST) == 0)
        ip = host.data();
}

/// One connection, read through a buffer that outlives each request, so that a request sent right behind another
/// isn't lost. Every wait is bounded by the server's time-outs; shutting the socket down ends it at once.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t socket, int readTimeoutMs, int writeTimeoutMs)
        : socket_(socket), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs)
    {
    }

    /// True when a request has begun to arrive, or the connection has ended, within the keep-alive time.
    bool awaitsRequest(int keepAliveMs) const { return buffered() > 0 || ready(socket_, POLLIN, keepAliveMs); }

    bool is_readable() const override { return buffered() > 0 || ready(socket_, POLLIN, readTimeoutMs_); }

    bool is_writable() const override { return ready(socket_, POLLOUT, writeTimeoutMs_) && peerIsThere(socket_); }

    ssize_t read(char* data, size_t size) override
    {
        size = std::min<size_t>(size, SSIZE_MAX);
        if (buffered() > 0)
            return static_cast<ssize_t>(takeBuffered(data, size));
        if (!ready(socket_, POLLIN, readTimeoutMs_))
            return -1;
        if (size >= buffer_.size())
            return ::recv(socket_, data, size, 0);
        ssize_t const received = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
        if (received <= 0)
            return received;
        start_ = 0;
        end_ = static_cast<std::size_t>(received);
        return static_cast<ssize_t>(takeBuffered(data, size));
    }

    ssize_t write(char const* data, size_t size) override
    {
        if (!is_writable())
            return -1;
        return ::send(socket_, data, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            describe(address, length, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            describe(address, length, ip, port);
    }

    socket_t socket() const override { return socket_; }

private:
    std::size_t buffered() const { return end_ - start_; }

    std::size_t takeBuffered(char* data, std::size_t size)
    {
        std::size_t const taken = std::min(size, buffered());
        std::memcpy(data, buffer_.data() + start_, taken);
        start_ += taken;
        return taken;
    }

    socket_t const socket_;
    int const readTimeoutMs_;
    int const writeTimeoutMs_;
    std::array<char, kReadBufferBytes> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

/// Cuts what doesn't fit into a line of a dump.
[[gnu::format(printf, 1, 2)]] std::string formatted(char const* format, ...)
{
    std::array<char, kDumpLineBytes> line;
    va_list arguments;
    va_start(arguments, format);
    int const length = std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    return length < 0 ? "" : line.data();
}

std::string dumpQuery(httplib::Params const& parameters)
{
    std::string query;
    for (auto const& [name, value] : parameters)
        query += formatted("%c%s=%s", query.empty() ? '?' : '&', name.c_str(), value.c_str());
    return formatted("%s\n", query.c_str());
}

}  // namespace

HTTPLibServer::HTTPLibServer(WispenString<char> const& host, unsigned port) : port_(port), host_(host)
{
    new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
    set_socket_options(refuseSharing);

    if (port_ > kHighestPort) {
        port_ = kNoPort;
    } else if (port_ != kAnyPort) {
        if (!bind_to_port(host_.c_str(), static_cast<int>(port_)))
            port_ = kNoPort;
    } else {
        int const chosen = bind_to_any_port(host_.c_str());
        port_ = chosen < 0 ? kNoPort : static_cast<unsigned>(chosen);
    }
}

HTTPLibServer::~HTTPLibServer()
{
    endServing();
}

// Not `stop()`, which does nothing until the loop has reported that it runs. The socket is closed last, so that the
// loop can't accept on a number that has meanwhile been given to someone else.
void HTTPLibServer::endServing()
{
    {
        ScopedLock const held(connectionsLock_);
        ending_ = true;
        for (socket_t const connection : connections_)
            ::shutdown(connection, SHUT_RDWR);  // Wakes the worker from any wait; it closes the socket itself.
    }
    socket_t const listener = svr_sock_.exchange(INVALID_SOCKET);
    if (listener != INVALID_SOCKET)
        ::shutdown(listener, SHUT_RDWR);
    endThread();
    if (listener != INVALID_SOCKET && !loopClosedSocket_)
        ::close(listener);
}

void HTTPLibServer::start()
{
    if (!BasicThread::isRunning())
        beginThread("HTTPLibServer", iThread::ePriority::normal);
}

void HTTPLibServer::threadFn()
{
    if (port_ == kNoPort)
        return;
    // A loop that fails closes the socket, but leaves its number behind.
    loopClosedSocket_ = !listen_after_bind();
    if (loopClosedSocket_)
        svr_sock_ = INVALID_SOCKET;
}

bool HTTPLibServer::process_and_close_socket(socket_t connection)
{
    if (!admit(connection)) {
        ::close(connection);
        return false;
    }
    ConnectionStream stream(connection, milliseconds(read_timeout_sec_, read_timeout_usec_),
                            milliseconds(write_timeout_sec_, write_timeout_usec_));
    int const keepAliveMs = milliseconds(keep_alive_timeout_sec_, 0);
    bool served = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && !ending_ && stream.awaitsRequest(keepAliveMs); --left) {
        bool closedByRequest = false;
        served = process_request(stream, left == 1, closedByRequest, nullptr);
        if (!served || closedByRequest)
            break;
    }
    closeConnection(connection);
    return served;
}

bool HTTPLibServer::admit(socket_t connection)
{
    ScopedLock const held(connectionsLock_);
    if (ending_)
        return false;
    connections_.push_back(connection);
    return true;
}

// Under the lock, so that destruction never shuts down a number that has meanwhile been given to someone else.
void HTTPLibServer::closeConnection(socket_t connection)
{
    ScopedLock const held(connectionsLock_);
    std::erase(connections_, connection);
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

std::string HTTPLibServer::dump_headers(httplib::Headers const& headers)
{
    std::string dump;
    for (auto const& [name, value] : headers)
        dump += formatted("%s: %s\n", name.c_str(), value.c_str());
    return dump;
}

std::string HTTPLibServer::log(httplib::Request const& request, httplib::Response const& response)
{
    std::string dump = "================================\n";
    dump += formatted("%s %s %s", request.method.c_str(), request.version.c_str(), request.path.c_str());
    dump += dumpQuery(request.params);
    dump += dump_headers(request.headers);

    dump += "--------------------------------\n";
    dump += formatted("%d %s\n", response.status, response.version.c_str());
    dump += dump_headers(response.headers);
    dump += '\n';
    dump += response.body;
    dump += '\n';
    return dump;
}
