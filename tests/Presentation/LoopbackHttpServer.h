/*
 * Plays the remote side of an HTTP exchange inside the test process. The constructor opens the
 * socket and starts a thread that accepts a client, reads the request head, records the target,
 * asks the handler for a reply and then sends it or leaves the client waiting. The handler runs on
 * that thread, so data it shares with the test needs its own synchronisation. The recorded targets
 * are guarded by a mutex and the counters are atomic, so a test can read them while the server
 * runs.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: one connection at a time, canned replies.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false; // read the request, never answer
    };
    // A hanging reply lasts until the client gives up, or this long at most (then the server closes).
    static constexpr int kHangCapMs = 20000;
    using Handler = std::function<Reply(const std::string& target)>;

    explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads the choice back for
        // port().
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is listening and port_ is known.
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        // The flag must be set before the join: the waiting loops look at it about every 20 ms,
        // and without it the thread would not end. The socket is closed only once the thread no
        // longer uses it.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    // Hanging replies the client ended by closing, and those the server had to end itself.
    int clientGaveUp() const { return clientGaveUp_; }
    // Waits until the server has seen a hanging reply end, one way or the other.
    void WaitForHangToEnd() const {
        // Has no timeout of its own, so call it only when a hanging request is sure to arrive. The
        // counters are never reset, so it returns at once if a hang has already ended.
        while (clientGaveUp_ + serverEndedHang_ == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    int serverEndedHang() const { return serverEndedHang_; }

private:
    // Waits in slices of 20 ms so that a stop is noticed. True can also mean a hang-up or an
    // error, which the following call then reports; false means the server is stopping.
    bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (::poll(&p, 1, 20) > 0) return true;
        return false;
    }

    void Serve(int client) {
        std::string request;
        char buf[4096];
        // The head may arrive in pieces, so reading goes on until the blank line that ends it. A
        // request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        const size_t sp1 = request.find(' ');
        const size_t sp2 = request.find(' ', sp1 + 1);
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from position 4
        // give "/a?x=1".
        const std::string target = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
        {
            // The lock ends before the handler runs, so a handler may call targets() without a
            // deadlock.
            std::lock_guard lock(mutex_);
            targets_.push_back(target);
        }
        const Reply reply = handler_(target);
        if (reply.hang) {
            pollfd p{client, POLLIN, 0};
            // Data that still arrives is read and dropped; a result of 0 or less means that the
            // client is gone. Each pass counts as 20 ms even when poll returns early, so there are
            // at most 1000 passes.
            for (int waited = 0; !stop_ && waited < kHangCapMs; waited += 20)
                if (::poll(&p, 1, 20) > 0 && ::recv(client, buf, sizeof buf, 0) <= 0) {
                    ++clientGaveUp_;
                    return;
                }
            ++serverEndedHang_;
            return;
        }
        const std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " Canned\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL keeps a client that has already closed from ending the test process with
        // SIGPIPE.
        const std::string all = head + reply.body;
        ::send(client, all.data(), all.size(), MSG_NOSIGNAL);
    }

    void Run() {
        while (WaitReadable(fd_)) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            Serve(client);
            ::close(client);
        }
    }

    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> clientGaveUp_{0};
    std::atomic<int> serverEndedHang_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::thread thread_;
};
