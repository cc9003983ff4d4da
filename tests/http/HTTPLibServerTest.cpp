/*
 * Runs HTTPLibServer on loopback ports and drives it with curl and with raw sockets. The
 * constructor binds the port, start launches the one thread that accepts and serves, and the
 * destructor has to end that thread whatever the clients are doing. The first tests cover routes,
 * compression, ranges and keep-alive, the next ones binding and its failures. The later ones time
 * the destruction under awkward clients and count the process's descriptors before and after. The
 * last two check the text dump of an exchange.
 */
#include "ruv/misc/http/HTTPLibServer.h"

#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kNotLocal[] = "192.0.2.1";  // Reserved for documentation.
// Starts with the digits so that a byte range is easy to tell, and repeats itself so that
// compression pays.
constexpr char kText[] = "0123456789 and enough more text to be worth compressing, compressing, compressing";
constexpr std::uint32_t kPatienceMs = 60'000;

// Destruction is a hang when it takes longer than this: one read of the library's and far more.
constexpr auto kDestructionBound = std::chrono::seconds(CPPHTTPLIB_READ_TIMEOUT_SECOND) + std::chrono::seconds(15);

/// Serves `kText` at "/text".
class TextServer : public HTTPLibServer {
public:
    explicit TextServer(char const* host = kLoopback, unsigned port = kAnyPort) : HTTPLibServer(host, port)
    {
        Get("/text", [](auto const&, auto& response) { response.set_content(kText, "text/plain"); });
    }

    // Serving ends while this object is still whole, before the base class's destructor runs.
    ~TextServer() override { endServing(); }

    int listener() const { return svr_sock_; }
    bool threadEnds() const { return thread()->wait(kPatienceMs) == eWaitResult::signalled; }
    iThread::ePriority threadPriority() const { return thread()->priority(); }
};

/// What curl prints: the response's headers, then its decoded body.
std::string curl(unsigned port, std::string const& path, std::string const& options = "")
{
    // -q has to come first for curl to ignore the user's settings, and --noproxy keeps a proxy
    // from the environment out of the way. -i puts the headers before the body.
    std::string const command = "curl -q -sSi --noproxy '*' --max-time 60 -H 'Connection: close' " + options +
                                " 'http://" + kLoopback + ":" + std::to_string(port) + path + "'";
    std::string output;
    // The "e" keeps the pipe from being inherited by programs that other threads start meanwhile;
    // HandlersNeverOverlap runs three of these at once.
    if (FILE* const pipe = popen(command.c_str(), "re")) {
        // An int, so that the byte 0xFF can't be mistaken for EOF.
        for (int byte; (byte = std::fgetc(pipe)) != EOF;)
            output += static_cast<char>(byte);
        // Without -f, curl exits with 0 for a 404 too, so only a failed transfer is reported here.
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return output;
}

/// The names of the process's threads, as the kernel knows them.
std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    for (auto const& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        // Added before reading, so a thread that ends in between leaves an empty name in the list.
        std::string& name = names.emplace_back();
        std::getline(comm, name);
    }
    return names;
}

/// A TCP socket of the test's own, closed with it.
class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) { EXPECT_GE(fd_, 0); }
    ~Socket() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Socket(Socket const&) = delete;
    Socket& operator=(Socket const&) = delete;

    int fd() const { return fd_; }

    /// Starts to connect to the loopback address. A blocking socket returns once it has connected.
    bool connectTo(unsigned port, bool blocking = true) const
    {
        if (!blocking)
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        sockaddr_in const address = loopback(port);
        int const result = ::connect(fd_, reinterpret_cast<sockaddr const*>(&address), sizeof address);
        // EINPROGRESS means that a non-blocking connection is under way; waiting for POLLOUT tells
        // when it is settled.
        return result == 0 || (!blocking && errno == EINPROGRESS);
    }

    bool waitFor(short events) const
    {
        pollfd watched{fd_, events, 0};
        // Errors and hang-ups count as events too, so true means only that a call on the socket
        // won't block.
        return ::poll(&watched, 1, kPatienceMs) == 1;
    }

    bool send(std::string_view text) const
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the test program.
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

    /// What comes until `end` has come, or the connection ends.
    std::string receiveThrough(std::string_view end) const
    {
        std::string received;
        char byte;
        // Reading single bytes takes nothing beyond `end`, so the next response of a pipelined
        // series stays in the socket for the next call.
        while (!received.ends_with(end) && waitFor(POLLIN) && ::recv(fd_, &byte, 1, 0) == 1)
            received += byte;
        return received;
    }

    /// True once the other side has ended the connection; what it sent first is dropped.
    bool endsFromTheOtherSide() const
    {
        char buffer[4096];
        // The limit stops a peer that never ceases sending after at most 1000 * 4096 bytes.
        for (int reads = 0; reads < 1000 && waitFor(POLLIN); ++reads) {
            // A reset counts as an end just like an orderly close, hence <= and not ==.
            if (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) <= 0)
                return true;
        }
        return false;
    }

    /// A listener on a free loopback port that other sockets may share, as the library's defaults allow.
    unsigned listenSharing() const
    {
        int const yes = 1;
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        // The option must be set before the bind. Port 0 lets the kernel choose, and getsockname
        // then tells which port it chose.
        bool const listening = ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes) == 0 &&
                               ::bind(fd_, reinterpret_cast<sockaddr const*>(&address), length) == 0 &&
                               ::listen(fd_, 5) == 0 &&
                               ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(listening);
        return ntohs(address.sin_port);
    }

private:
    static sockaddr_in loopback(unsigned port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int const fd_;
};

/// A port that nothing listens on, just now.
unsigned freePort()
{
    // The temporary server binds a port and gives it up again at the end of this statement.
    return HTTPLibServer(kLoopback, HTTPLibServer::kAnyPort).port();
}

template <class Action>
std::chrono::steady_clock::duration timed(Action&& action)
{
    auto const start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
}

std::ptrdiff_t openDescriptorCount()
{
    // The iterator's own descriptor is counted as well, so only the difference between two counts
    // means anything.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

}  // namespace

TEST(HTTPLibServer, ServesTheApplicationsRoutes)
{
    auto const server = Qv::makePtr<HTTPLibServer>(kLoopback, HTTPLibServer::kAnyPort);
    // -d makes curl send a POST. The answer joins the captured "42", the parameter "b" and the
    // body "cut".
    server->Post(R"(/clips/(\d+))", [](httplib::Request const& request, httplib::Response& response) {
        response.set_content(request.matches.str(1) + request.get_param_value("take") + request.body, "text/plain");
    });
    server->start();

    EXPECT_THAT(curl(server->port(), "/clips/42?take=b", "-d cut"), EndsWith("\r\n\r\n42bcut"));
    EXPECT_THAT(curl(server->port(), "/other"), StartsWith("HTTP/1.1 404"));
}

TEST(HTTPLibServer, CompressesAndServesRanges)
{
    TextServer server;
    server.start();

    for (std::string const coding : {"gzip", "br"}) {
        auto const response = curl(server.port(), "/text", "--compressed -H 'Accept-Encoding: " + coding + "'");
        EXPECT_THAT(response, HasSubstr("Content-Encoding: " + coding + "\r\n"));
        EXPECT_THAT(response, EndsWith(kText));
    }
    auto const range = curl(server.port(), "/text", "--range 2-5");
    EXPECT_THAT(range, StartsWith("HTTP/1.1 206"));
    EXPECT_THAT(range, EndsWith("\r\n\r\n2345"));
}

TEST(HTTPLibServer, HandlersNeverOverlap)
{
    // Declared before the server, so that they outlive the handler that uses them.
    support::Signal entered, mayLeave;
    TextServer server;
    server.Get("/slow", [&](auto const&, auto&) {
        entered.post();
        mayLeave.await();
    });
    server.start();
    server.start();  // Adds no second worker.

    std::future<std::string> clients[3];
    for (auto& client : clients)
        client = std::async(std::launch::async, [&] { return curl(server.port(), "/slow"); });

    for (std::size_t i = 0; i < std::size(clients); ++i) {
        EXPECT_TRUE(entered.await());
        // The handler that has entered is still held, so a second post within 100 ms would mean
        // that two run at once.
        EXPECT_FALSE(entered.comesWithin(100));
        mayLeave.post();
    }
    for (auto& client : clients)
        EXPECT_THAT(client.get(), StartsWith("HTTP/1.1 200"));
}

TEST(HTTPLibServer, ServesRequestsSentBackToBackUntilTheKeepAliveCountEnds)
{
    TextServer server;
    server.set_keep_alive_max_count(3);
    server.start();

    Socket client;
    ASSERT_TRUE(client.connectTo(server.port()));
    std::string requests;
    for (int i = 0; i < 4; ++i)
        requests += "GET /text HTTP/1.1\r\nHost: here\r\n\r\n";
    // Four requests go out together, but the count allows three. The third answer announces the
    // close, and the fourth request gets none.
    ASSERT_TRUE(client.send(requests));

    for (bool const last : {false, false, true}) {
        auto const response = client.receiveThrough(kText);
        EXPECT_EQ(response.find("Connection: close\r\n") != std::string::npos, last);
        EXPECT_THAT(response, EndsWith(kText));
    }
    EXPECT_TRUE(client.endsFromTheOtherSide());
}

TEST(HTTPLibServer, BindsThePortThatIsAskedFor)
{
    // The temporary is destroyed here, which frees its port for the server below.
    unsigned const freePort = TextServer().port();
    TextServer server(kLoopback, freePort);
    server.start();

    EXPECT_EQ(server.port(), freePort);
    EXPECT_THAT(curl(freePort, "/text"), EndsWith(kText));
}

TEST(HTTPLibServer, AcceptsOnANamedThreadOfNormalPriority)
{
    TextServer server;
    EXPECT_THAT(threadNames(), Not(Contains("HTTPLibServer")));
    server.start();

    EXPECT_THAT(curl(server.port(), "/text"), EndsWith(kText));
    // The kernel keeps 15 characters of a thread's name, so these 13 appear in full.
    EXPECT_THAT(threadNames(), Contains("HTTPLibServer"));
    EXPECT_EQ(server.threadPriority(), iThread::ePriority::normal);
}

TEST(HTTPLibServer, ItsThreadEndsAtOnceAfterAFailedBind)
{
    for (unsigned const port : {HTTPLibServer::kAnyPort, 8080u}) {
        SCOPED_TRACE(port);
        TextServer server(kNotLocal, port);
        EXPECT_EQ(server.port(), 0xFFFF'FFFFu);
        server.start();
        // Even without a listener start launches the thread, which must then finish by itself.
        EXPECT_TRUE(server.threadEnds());
    }
}

TEST(HTTPLibServer, FailsToBindAPortThatAnotherSocketHolds)
{
    TextServer first;
    Socket sharing;
    // The first server is bound but not yet started, so its constructor alone must hold the port.
    // The other holder allows sharing, and the bind has to fail all the same.
    for (unsigned const held : {first.port(), sharing.listenSharing()}) {
        SCOPED_TRACE(held);
        TextServer second(kLoopback, held);
        EXPECT_EQ(second.port(), HTTPLibServer::kNoPort);
        second.start();
        EXPECT_TRUE(second.threadEnds());
    }
    first.start();
    EXPECT_THAT(curl(first.port(), "/text"), EndsWith(kText));
}

TEST(HTTPLibServer, FailsToBindAPortAbove65535)
{
    unsigned const free = freePort();
    // Cut to 16 bits, 65536 + free would be the free port itself; the failed connection below
    // shows that nothing was bound there.
    for (unsigned const port : {65536u, 65536u + free, 0xFFFF'FFFEu, HTTPLibServer::kNoPort}) {
        SCOPED_TRACE(port);
        TextServer server(kLoopback, port);
        EXPECT_EQ(server.port(), HTTPLibServer::kNoPort);
        server.start();
        EXPECT_TRUE(server.threadEnds());
        EXPECT_FALSE(Socket().connectTo(free));
    }
}

TEST(HTTPLibServer, BindsItsPortAgainRightAfterServingOnIt)
{
    unsigned const port = freePort();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TextServer server(kLoopback, port);
        ASSERT_EQ(server.port(), port);
        server.start();
        EXPECT_THAT(curl(port, "/text"), EndsWith(kText));  // The server closes first, and keeps the port waiting.
    }
}

TEST(HTTPLibServer, IsDestroyedPromptlyWhileAClientSendsABodyByteAfterByte)
{
    support::Signal headersRead, stopSending;
    auto server = Qv::makePtr<TextServer>();
    server->set_pre_routing_handler([&](auto const&, auto&) {
        headersRead.post();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server->Post("/upload", [](auto const&, auto& response) { response.set_content("late", "text/plain"); });
    server->start();

    Socket client;
    ASSERT_TRUE(client.connectTo(server->port()));
    ASSERT_TRUE(client.send("POST /upload HTTP/1.1\r\nHost: here\r\nContent-Length: 100000\r\n\r\n"));
    // One byte every 50 ms, for at most 1200 * 50 ms = 60 s, means that no single read waits long
    // and the body of 100,000 never completes. The destructor can't rely on a read timing out.
    std::thread sender([&] {
        for (int sent = 0; sent < 1200 && !stopSending.comesWithin(50) && client.send("x"); ++sent) {
        }
    });
    // Only now is the server known to be past the headers and waiting for the body.
    EXPECT_TRUE(headersRead.await());

    EXPECT_LT(timed([&] { server = nullptr; }), kDestructionBound);
    stopSending.post();
    sender.join();
    EXPECT_TRUE(client.endsFromTheOtherSide());
}

TEST(HTTPLibServer, IsDestroyedPromptlyWhileAClientHoldsAnIdleConnection)
{
    auto server = Qv::makePtr<TextServer>();
    // 100 seconds, which the destructor must not sit out while the connection is idle.
    server->set_keep_alive_timeout(100);
    server->start();

    Socket client;
    ASSERT_TRUE(client.connectTo(server->port()));
    ASSERT_TRUE(client.send("GET /text HTTP/1.1\r\nHost: here\r\n\r\n"));
    ASSERT_THAT(client.receiveThrough(kText), EndsWith(kText));

    EXPECT_LT(timed([&] { server = nullptr; }), kDestructionBound);
    EXPECT_TRUE(client.endsFromTheOtherSide());
}

TEST(HTTPLibServer, IsDestroyedPromptlyWithHundredsOfClientsConnected)
{
    auto const before = openDescriptorCount();
    {
        auto server = Qv::makePtr<TextServer>();
        server->start();

        // Built in place at full size, as a Socket can be neither copied nor moved.
        std::vector<Socket> clients(500);
        // Not blocking, because the server takes clients one at a time and a full queue could hold
        // up a blocking connect.
        for (auto const& client : clients)
            ASSERT_TRUE(client.connectTo(server->port(), false));
        for (auto const& client : clients) {
            ASSERT_TRUE(client.waitFor(POLLOUT));
            // The headers are left unfinished, so a server that takes this client has to wait for
            // more.
            client.send("GET /text HTTP/1.1\r\n");
        }

        EXPECT_LT(timed([&] { server = nullptr; }), kDestructionBound);
        for (auto const& client : clients)
            ASSERT_TRUE(client.endsFromTheOtherSide());
    }
    // The inner scope has closed the clients by now, so a surplus would be the server's.
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(HTTPLibServer, NeitherHangsNorLeaksHoweverSoonItIsDestroyed)
{
    auto const before = openDescriptorCount();
    for (int cycle = 0; cycle < 400; ++cycle) {
        HTTPLibServer server(kLoopback, HTTPLibServer::kAnyPort);
        ASSERT_NE(server.port(), HTTPLibServer::kNoPort);
        // Every fourth server is destroyed without having started, and the other three may be
        // destroyed before their thread has reached its loop.
        if (cycle % 4 != 0)
            server.start();
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(HTTPLibServer, LeavesAloneTheNumberOfASocketThatItsLoopHasClosed)
{
    auto server = Qv::makePtr<TextServer>();
    int const number = server->listener();
    ASSERT_EQ(shutdown(number, SHUT_RDWR), 0);  // Makes accepting fail.
    server->start();
    ASSERT_TRUE(server->threadEnds());
    EXPECT_EQ(server->listener(), INVALID_SOCKET);

    // F_DUPFD gives the lowest free number from `number` on, so getting that very number proves
    // that the loop closed it. It now belongs to the test, and a server that closed it again would
    // make the last close fail.
    ASSERT_EQ(fcntl(STDERR_FILENO, F_DUPFD, number), number);
    server = nullptr;
    EXPECT_EQ(close(number), 0);
}

TEST(HTTPLibServer, DumpsAnExchangeWithoutTheRequestsBody)
{
    httplib::Request request;
    request.method = "GET";
    request.version = "HTTP/1.1";
    request.path = "/a%s";
    // The dump lists the parameters in order of name, a before b.
    request.params = {{"b", "2"}, {"a", "1"}};
    request.headers = {{"Host", "here"}};
    request.body = "unseen";
    httplib::Response response;
    response.status = 200;
    response.version = "HTTP/1.0";
    response.headers = {{"Age", "3"}};

    // An empty response body still gets its line, hence three line ends.
    EXPECT_THAT(HTTPLibServer::log(request, response), EndsWith("Age: 3\n\n\n"));
    response.body = "seen";
    // The "%s" in the path has to come out unchanged, so the path can't serve as a format, and
    // "unseen" appears nowhere.
    EXPECT_EQ(HTTPLibServer::log(request, response), std::string(32, '=') +
                                                         "\nGET HTTP/1.1 /a%s?a=1&b=2\nHost: here\n" +
                                                         std::string(32, '-') + "\n200 HTTP/1.0\nAge: 3\n\nseen\n");

    request.params.clear();
    EXPECT_THAT(HTTPLibServer::log(request, response), StartsWith(std::string(32, '=') + "\nGET HTTP/1.1 /a%s\nHost:"));
}

TEST(HTTPLibServer, CutsAnOverlongLineOfADump)
{
    // The line is cut to 3 + 8188 = 8191 characters, and its line end is lost with the rest.
    EXPECT_EQ(HTTPLibServer::dump_headers({{"A", std::string(9000, 'x')}}), "A: " + std::string(8188, 'x'));
}
