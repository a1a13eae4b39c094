#pragma once
// HTTP GET in the browser, on emscripten's fetch: asynchronous on the loop's
// own thread, with the desktop client's limits: the whole request within
// CurlHttpClient's time-out, a body over 4 KiB a failure, and any complete
// answer returned with its status. A network failure, a refused answer of
// another origin (the browser tells the page neither) and a time-out are
// failures with their reason. The browser follows redirects itself.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/core/HttpClient.h"

namespace vs {

class FetchHttpClient : public HttpClient {
public:
    static constexpr long kTimeoutMs = 5000;
    static constexpr std::size_t kMaxBodyBytes = 4096;

    explicit FetchHttpClient(EventLoop& loop) : loop_(loop) {}
    // Requests in flight complete into nothing.
    ~FetchHttpClient() override;

    // http:// and https:// addresses, and paths of the page's own origin ("/").
    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;

    // The answer of a finished request, from what the fetch reported.
    static HttpResult resultOf(unsigned short status, const char* statusText, const char* data,
                               unsigned long long bytes, bool timedOut);

private:
    EventLoop& loop_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vs
