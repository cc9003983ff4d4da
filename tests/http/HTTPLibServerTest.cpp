#include "ruv/misc/http/HTTPLibServer.h"

#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include <fcntl.h>

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kNotLocal[] = "192.0.2.1";  // Reserved for documentation.
constexpr char kText[] = "0123456789 and enough more text to be worth compressing, compressing, compressing";
constexpr std::uint32_t kPatienceMs = 60'000;

/// Serves `kText` at "/text".
class TextServer : public HTTPLibServer {
public:
    explicit TextServer(char const* host = kLoopback, unsigned port = kAnyPort) : HTTPLibServer(host, port)
    {
        Get("/text", [](auto const&, auto& response) { response.set_content(kText, "text/plain"); });
    }

    ~TextServer() override { endServing(); }

    int listener() const { return svr_sock_; }
    bool threadEnds() const { return thread()->wait(kPatienceMs) == eWaitResult::signalled; }
    iThread::ePriority threadPriority() const { return thread()->priority(); }
};

/// What curl prints: the response's headers, then its decoded body.
std::string curl(unsigned port, std::string const& path, std::string const& options = "")
{
    std::string const command = "curl -q -sSi --noproxy '*' --max-time 60 -H 'Connection: close' " + options +
                                " 'http://" + kLoopback + ":" + std::to_string(port) + path + "'";
    std::string output;
    if (FILE* const pipe = popen(command.c_str(), "re")) {
        for (int byte; (byte = std::fgetc(pipe)) != EOF;)
            output += static_cast<char>(byte);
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
        std::string& name = names.emplace_back();
        std::getline(comm, name);
    }
    return names;
}

std::ptrdiff_t openDescriptorCount()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

}  // namespace

TEST(HTTPLibServer, ServesTheApplicationsRoutes)
{
    auto const server = Qv::makePtr<HTTPLibServer>(kLoopback, HTTPLibServer::kAnyPort);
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
        EXPECT_FALSE(entered.comesWithin(100));
        mayLeave.post();
    }
    for (auto& client : clients)
        EXPECT_THAT(client.get(), StartsWith("HTTP/1.1 200"));
}

TEST(HTTPLibServer, BindsThePortThatIsAskedFor)
{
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
    EXPECT_THAT(threadNames(), Contains("HTTPLibServer"));
    EXPECT_EQ(server.threadPriority(), iThread::ePriority::normal);
}

TEST(HTTPLibServer, ItsThreadEndsAtOnceAfterAFailedBind)
{
    EXPECT_EQ(TextServer(kNotLocal, 8080).port(), 8080u);

    TextServer server(kNotLocal);
    EXPECT_EQ(server.port(), 0xFFFF'FFFFu);
    server.start();
    EXPECT_TRUE(server.threadEnds());
}

TEST(HTTPLibServer, NeitherHangsNorLeaksHoweverSoonItIsDestroyed)
{
    auto const before = openDescriptorCount();
    for (int cycle = 0; cycle < 400; ++cycle) {
        HTTPLibServer server(kLoopback, HTTPLibServer::kAnyPort);
        ASSERT_NE(server.port(), HTTPLibServer::kNoPort);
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
    request.params = {{"b", "2"}, {"a", "1"}};
    request.headers = {{"Host", "here"}};
    request.body = "unseen";
    httplib::Response response;
    response.status = 200;
    response.version = "HTTP/1.0";
    response.headers = {{"Age", "3"}};

    EXPECT_THAT(HTTPLibServer::log(request, response), EndsWith("Age: 3\n\n\n"));
    response.body = "seen";
    EXPECT_EQ(HTTPLibServer::log(request, response), std::string(32, '=') +
                                                         "\nGET HTTP/1.1 /a%s?a=1&b=2\nHost: here\n" +
                                                         std::string(32, '-') + "\n200 HTTP/1.0\nAge: 3\n\nseen\n");

    request.params.clear();
    EXPECT_THAT(HTTPLibServer::log(request, response), StartsWith(std::string(32, '=') + "\nGET HTTP/1.1 /a%s\nHost:"));
}

TEST(HTTPLibServer, CutsAnOverlongLineOfADump)
{
    EXPECT_EQ(HTTPLibServer::dump_headers({{"A", std::string(9000, 'x')}}), "A: " + std::string(8188, 'x'));
}
