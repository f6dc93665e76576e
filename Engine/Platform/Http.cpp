/*
 * Performs HTTP GETs with libcurl, either on the calling thread or on a background worker. Both
 * ways go through Perform, which checks the URL, runs the transfer and turns the outcome into an
 * HttpResponse. For GetAsync the Worker thread takes jobs from queue_, puts replies in done_, and
 * a PlayerLoop system calls DispatchCompleted to run the callbacks on the thread that drives the
 * loop. The Worker sits in the engine context's state, so destroying that state ends the thread.
 */
#include "Engine/Platform/Http.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Platform/Application.h"
#include <atomic>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Get on a caller's thread and the worker can arrive here together; call_once makes one of them
// initialise libcurl while the other waits.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared by the two curl callbacks of one transfer. cancel is null for a blocking Get, which then
// can't be interrupted.
struct Transfer {
    std::string* body;
    size_t limit;
    bool overflow = false;
    const std::atomic<bool>* cancel;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so body never grows past the limit; a reply of exactly limit bytes
    // still passes.
    if (t->body->size() + n > t->limit) {
        t->overflow = true;
        return 0; // aborts the transfer
    }
    t->body->append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero return makes libcurl abort the transfer.
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// Changes ASCII letters only, so the result doesn't depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Scheme and host of a URL through libcurl's own parser; false when it is not a URL.
bool SplitUrl(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* u = curl_url();
    if (!u) return false;
    // Once one step fails, the && chain skips the rest; s and h then stay null, which curl_free
    // accepts.
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* s = nullptr;
    char* h = nullptr;
    ok = ok && curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK;
    ok = ok && curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK;
    if (ok) {
        scheme = Lower(s);
        host = Lower(h);
    }
    curl_free(s);
    curl_free(h);
    curl_url_cleanup(u);
    return ok;
}

HttpResponse Perform(const HttpRequest& req, const std::atomic<bool>* cancel) {
    HttpResponse res;
    std::string scheme, host;
    if (!SplitUrl(req.url, scheme, host)) {
        res.error = "not a valid URL";
        return res;
    }
    const bool loopback = Http::IsLoopbackHost(host);
    if (scheme != "https" && !(scheme == "http" && loopback)) {
        res.error = "refused: only https (or http to a loopback host) is allowed";
        return res;
    }

    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        res.error = "could not create a transfer";
        return res;
    }
    // libcurl writes into this buffer during the transfer, so it has to live until the handle is
    // cleaned up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer{&res.body, req.maxBodyBytes, false, cancel};
    const std::string agent = "pizzeria/" + Application::version();
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Gives libcurl the same scheme rule that was checked above.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, loopback ? "http,https" : "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, req.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, req.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress reporting is off by default; without this line OnProgress would not be called and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Requests to this machine go direct even when a proxy is configured in the environment.
    if (loopback) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &res.status);
    curl_easy_cleanup(curl);

    // Tested before the curl code, because the abort from OnWrite also comes back as a write error
    // and would hide the real reason.
    if (transfer.overflow) {
        res.body.clear();
        res.error = "reply longer than " + std::to_string(req.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // A partial body is dropped, so a caller doesn't mistake it for a whole reply.
        res.body.clear();
        res.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else {
        res.completed = true;
        if (!res.ok()) res.error = "HTTP status " + std::to_string(res.status);
    }
    return res;
}

// One background thread running queued requests in order; results wait for the main thread.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Lets OnProgress abort a running transfer; otherwise the join below could last until the
        // request's timeout.
        cancel_ = true;
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Enqueue(HttpRequest req, Http::Callback done) {
        std::lock_guard lock(mutex_);
        // The thread is created by the first request. It blocks on mutex_ until this call returns,
        // by which time the job is queued.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        queue_.push_back({std::move(req), std::move(done)});
        ++pending_;
        wake_.notify_one();
    }

    int Dispatch() {
        std::deque<std::pair<Http::Callback, HttpResponse>> ready;
        {
            std::lock_guard lock(mutex_);
            // Replies are taken out under the lock and the callbacks run without it, so a callback
            // may queue another request without deadlocking. Replies that arrive meanwhile wait
            // for the next call.
            ready.swap(done_);
        }
        int n = 0;
        for (auto& [callback, response] : ready) {
            // Lowered before the callback runs, so Pending() asked from inside it no longer counts
            // this request.
            --pending_;
            ++n;
            if (callback) callback(response);
        }
        return n;
    }

    int Pending() const { return pending_.load(); }

private:
    struct Job {
        HttpRequest request;
        Http::Callback done;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // Runs unlocked, so Enqueue and Dispatch don't block for the length of a transfer.
            HttpResponse res = Perform(job.request, &cancel_);
            lock.lock();
            done_.push_back({std::move(job.done), std::move(res)});
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::deque<std::pair<Http::Callback, HttpResponse>> done_;
    std::atomic<int> pending_{0};
    // Atomic because OnProgress reads it during a transfer, when the worker doesn't hold mutex_.
    std::atomic<bool> cancel_{false};
    bool stop_ = false;
    std::thread thread_;
};

struct State : EngineContext::Subsystem {
    Worker worker; // its destructor cancels the transfer in flight and joins the thread
    int system = 0;
    void Shutdown() override {
        // The frame loop must stop calling DispatchCompleted before this state goes away.
        if (system) PlayerLoop::RemoveSystem(system);
        system = 0;
    }
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Http);
}

Worker& TheWorker() {
    return S().worker;
}

} // namespace

std::string Http::Escape(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        // Made unsigned first: a negative char would give a negative index into hex. The byte 0x2F
        // ('/') becomes "%2F", and a two-byte UTF-8 character becomes two escapes.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::string Http::Query(const std::vector<Param>& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        if (!out.empty()) out.push_back('&');
        out += Escape(key);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

bool Http::IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "::1" || h == "[::1]") return true;
    // The prefix alone is not enough: "127.example.com" starts the same way but fails on its
    // letters, and "127.1" fails on the number of dots.
    if (h.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : h) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

HttpResponse Http::Get(const HttpRequest& request) {
    return Perform(request, nullptr);
}

void Http::GetAsync(HttpRequest request, Callback done) {
    int& system = S().system;
    // Registers the dispatcher on the first request, and again if PlayerLoop no longer knows the
    // id.
    if (!PlayerLoop::HasSystem(system))
        system = PlayerLoop::AddSystem(PlayerLoop::Phase::Update, PlayerLoop::Priority::HttpReplies,
                                       [] { DispatchCompleted(); });
    TheWorker().Enqueue(std::move(request), std::move(done));
}

int Http::DispatchCompleted() {
    return TheWorker().Dispatch();
}

int Http::Pending() {
    return TheWorker().Pending();
}

namespace detail {
SubsystemPtr MakeHttpState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
