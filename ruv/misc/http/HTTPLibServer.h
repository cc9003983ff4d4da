#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/tasks/BasicThread.h"

#include <httplib.h>

#include <string>

/// An HTTP server on a thread of its own. Routes, mount points and options are those of `httplib::Server`, and are
/// set before `start`.
///
///     auto const server = Qv::makePtr<HTTPLibServer>("127.0.0.1", HTTPLibServer::kAnyPort);
///     server->Get("/status", [](auto const&, auto& response) { response.set_content("idle", "text/plain"); });
///     server->start();
///
/// The owner's thread makes, starts and destroys it; `port` and `host` may be read on any. Handlers run on one worker
/// thread, so they never overlap. It serves one connection at a time: a client that keeps
/// its connection open holds up the others until the keep-alive time runs out.
///
/// cpp-httplib makes the whole process ignore SIGPIPE. Its classes' layouts depend on its pkg-config definitions, which
/// the target `ruv::misc` hands on: code that includes this header must be compiled with them.
class HTTPLibServer : public virtual iObject, public BasicThread, public httplib::Server {
public:
    static constexpr unsigned kAnyPort = 0;
    static constexpr unsigned kNoPort = 0xFFFF'FFFF;

    /// Binds at once. A failure isn't reported, except by `port()` after a request for `kAnyPort`.
    HTTPLibServer(WispenString<char> const& host, unsigned port);

    /// Stops serving and waits for the connection in hand, so a handler must never release the last reference.
    ~HTTPLibServer() override;

    /// Starts the thread, which ends at once when the bind has failed. A second call does nothing.
    void start();

    /// The port that was asked for. For `kAnyPort`, the one that was chosen, or `kNoPort` when none could be bound.
    unsigned port() const noexcept { return port_; }

    WispenString<char> const& host() const noexcept { return host_; }

    /// One line "name: value" for each header. A line is cut after 8,191 bytes, and then has no line end.
    [[nodiscard]] static std::string dump_headers(httplib::Headers const& headers);

    /// One exchange as text, without the request's body.
    ///
    /// Beware: it holds every header and parameter, passwords, tokens and cookies included. Take those out before the
    /// text goes where others can read it.
    [[nodiscard]] static std::string log(httplib::Request const& request, httplib::Response const& response);

protected:
    /// Accepts connections until the server is stopped.
    void threadFn() override;

    /// Closes the socket for good and waits for the threads, if that hasn't been done. A subclass calls it in its own
    /// destructor, so that they never see an object that is partly destroyed.
    void endServing();

private:
    unsigned port_;
    WispenString<char> const host_;
    bool loopClosedSocket_ = false;  // Written by the thread, and read once that has ended.
};
