#pragma once
// HTTP GET on libcurl. Requests run one after another on a worker thread; each
// completion or failure is posted to the event loop. Answers are small (a time
// stamp), so a body over 4 KiB is a failure, and slow servers time out. A
// complete answer comes back with its status whatever it is; a redirect is
// such an answer and is never followed.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/EventLoop.h"
#include "platform/core/HttpClient.h"

namespace vs {

class CurlHttpClient : public HttpClient {
public:
    static constexpr long kConnectTimeoutSeconds = 3;
    static constexpr long kTimeoutSeconds = 5;
    static constexpr std::size_t kMaxBodyBytes = 4096;

    struct Limits {
        long connectTimeoutMs = kConnectTimeoutSeconds * 1000;
        long timeoutMs = kTimeoutSeconds * 1000;  // the whole request, connect included
    };

    // The loop must outlive the client: completions are posted to it.
    explicit CurlHttpClient(EventLoop& loop) : CurlHttpClient(loop, Limits{}) {}
    CurlHttpClient(EventLoop& loop, Limits limits);
    // Aborts a request in progress and joins the worker; queued requests are
    // dropped without completion.
    ~CurlHttpClient() override;

    // Only http:// and https:// addresses are fetched.
    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;

private:
    struct Request {
        std::string url;
        std::function<void(const HttpResult&)> done;
    };
    void work();
    HttpResult perform(const std::string& url);

    EventLoop& loop_;
    const Limits limits_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Request> queue_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace vs
