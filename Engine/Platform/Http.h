#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    long connectTimeoutMs = 5000;
    long timeoutMs = 15000;            // whole transfer
    size_t maxBodyBytes = 1024 * 1024; // a longer reply is cut off and reported as an error
};

struct HttpResponse {
    bool completed = false; // the transfer finished (any status)
    long status = 0;
    std::string body;
    std::string error; // why it did not complete, or the status line for a non-2xx reply
    bool ok() const { return completed && status >= 200 && status < 300; }
};

// Minimal HTTP GET on libcurl. Only https is allowed, or plain http to a loopback host; redirects
// are not followed.
class Http {
public:
    using Param = std::pair<std::string, std::string>;
    using Callback = std::function<void(const HttpResponse&)>;

    // Percent-escapes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~
    static std::string Escape(std::string_view value);
    // "k1=v1&k2=v2" in the given order, keys and values escaped.
    static std::string Query(const std::vector<Param>& params);
    // localhost, 127.x.x.x or ::1.
    static bool IsLoopbackHost(std::string_view host);

    // Blocking GET on the calling thread.
    static HttpResponse Get(const HttpRequest& request);

    // GET on a background worker (one request at a time, in order). `done` always runs exactly once,
    // on the main thread: from the frame loop's Update phase, or from DispatchCompleted(). Call from
    // the main thread.
    static void GetAsync(HttpRequest request, Callback done);
    // Runs the callbacks of finished requests; returns how many ran.
    static int DispatchCompleted();
    // Requests queued, in flight or finished but not yet dispatched.
    static int Pending();
};

} // namespace engine
