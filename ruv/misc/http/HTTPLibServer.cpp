#include "ruv/misc/http/HTTPLibServer.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t kWorkerCount = 1;
constexpr std::size_t kDumpLineBytes = 8192;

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

    if (port_ != kAnyPort) {
        bind_to_port(host_.c_str(), static_cast<int>(port_));
        return;
    }
    int const chosen = bind_to_any_port(host_.c_str());
    port_ = chosen < 0 ? kNoPort : static_cast<unsigned>(chosen);
}

HTTPLibServer::~HTTPLibServer()
{
    endServing();
}

// Not `stop()`, which does nothing until the loop has reported that it runs. The socket is closed last, so that the
// loop can't accept on a number that has meanwhile been given to someone else.
void HTTPLibServer::endServing()
{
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
    // A loop that fails closes the socket, but leaves its number behind.
    loopClosedSocket_ = !listen_after_bind();
    if (loopClosedSocket_)
        svr_sock_ = INVALID_SOCKET;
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
