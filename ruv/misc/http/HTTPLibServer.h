#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/tasks/BasicThread.h"

#include <httplib.h>

#include <atomic>
#include <string>
#include <vector>

/// An HTTP server on a thread of its own. Routes, mount points and options are those of `httplib::Server`, and are
/// set before `start`.
///
///     auto const server = Qv::makePtr<HTTPLibServer>("127.0.0.1", HTTPLibServer::kAnyPort);
///     server->Get("/status", [](auto const&, auto& response) { response.set_content("idle", "text/plain"); });
///     server->start();
///
/// The owner's thread makes, starts and destroys it; `port` and `host` may be read on any. Handlers run on one worker
/// thread, so they never overlap. It serves one connection at a time: a client that keeps its connection open holds up
/// the others until the keep-alive time runs out. Connections are served as the library serves them, with its
/// time-outs and keep-alive limits, except that destruction ends them all at once.
///
/// cpp-httplib makes the whole process ignore SIGPIPE. Its classes' layouts depend on its pkg-config definitions, which
/// the target `ruv::misc` hands on: code that includes this header must be compiled with them.
class HTTPLibServer : public virtual iObject, public BasicThread, public httplib::Server {
public:
    static constexpr unsigned kAnyPort = 0;
    static constexpr unsigned kNoPort = 0xFFFF'FFFF;

    static constexpr unsigned kHighestPort = 65535;

    /// Binds at once, and shares the port with no other socket: a port that another socket holds fails to bind, and so
    /// does one above `kHighestPort`. A failure is reported only by `port()`. A port that an earlier server has left
    /// waiting for its closed connections to time out binds again at once.
    HTTPLibServer(WispenString<char> const& host, unsigned port);

    /// Stops serving and ends every connection at once, whatever its client is doing. It waits only for a handler
    /// that is running, so a handler must never release the last reference.
    ~HTTPLibServer() override;

    /// Starts the thread, which ends at once when the bind has failed. A second call does nothing.
    void start();

    /// The port that was bound: the one that was asked for, or for `kAnyPort` the one that was chosen. `kNoPort` when
    /// the bind failed.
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

    /// Closes the socket for good, ends the connections and waits for the threads, if that hasn't been done. A
    /// subclass calls it in its own destructor, so that they never see an object that is partly destroyed.
    void endServing();

private:
    /// Serves one accepted connection on the worker thread, and closes it.
    bool process_and_close_socket(socket_t connection) override;

    /// Lets destruction end a connection that the worker is about to serve. False once serving has ended.
    bool admit(socket_t connection);
    void closeConnection(socket_t connection);

    unsigned port_;
    WispenString<char> const host_;
    bool loopClosedSocket_ = false;  // Written by the thread, and read once that has ended.

    CriticalSection connectionsLock_;
    std::vector<socket_t> connections_;  // Open, and not yet closed by the worker. Held under the lock.
    std::atomic<bool> ending_ = false;   // Set under the lock.
};
