#include "platform/web/FetchHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace vs {

namespace {
struct Pending {
    EventLoop* loop;
    std::shared_ptr<bool> alive;
    std::function<void(const HttpResult&)> done;
    double startedMs;
};

// The fetch reports a time-out as a failure without a status, as it does a
// refused connection: the time taken tells them apart.
void finish(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    const bool timedOut =
        fetch->status == 0 && emscripten_get_now() - p->startedMs >= FetchHttpClient::kTimeoutMs - 50;
    HttpResult r = FetchHttpClient::resultOf(fetch->status, fetch->statusText, fetch->data, fetch->numBytes, timedOut);
    emscripten_fetch_close(fetch);
    if (*p->alive) p->loop->post([r = std::move(r), done = std::move(p->done)] { done(r); });
    delete p;
}

bool fetchable(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || (!url.empty() && url[0] == '/');
}
}  // namespace

FetchHttpClient::~FetchHttpClient() { *alive_ = false; }

HttpResult FetchHttpClient::resultOf(unsigned short status, const char* statusText, const char* data,
                                     unsigned long long bytes, bool timedOut) {
    HttpResult r;
    if (timedOut) {
        r.error = "Timeout was reached after " + std::to_string(kTimeoutMs) + " ms";
    } else if (status == 0) {
        // The browser says no more than this for a refused connection, a
        // missing network or an answer of another origin it keeps from the page.
        r.error = std::string("Could not reach the server (network error, or an answer the browser withheld") +
                  (statusText && *statusText ? std::string(": ") + statusText : std::string()) + ")";
    } else if (bytes > kMaxBodyBytes) {
        r.error = "Answer body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
        r.ok = true;
        r.status = status;
        r.body.assign(data ? data : "", data ? static_cast<std::size_t>(bytes) : 0);
    }
    return r;
}

void FetchHttpClient::get(const std::string& url, std::function<void(const HttpResult&)> done) {
    if (!fetchable(url)) {
        HttpResult r;
        r.error = "Unsupported address: " + url;
        loop_.post([r = std::move(r), done = std::move(done)] { done(r); });
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = kTimeoutMs;
    attr.userData = new Pending{&loop_, alive_, std::move(done), emscripten_get_now()};
    // Every finished request, whatever its status, is an answer: both callbacks carry it.
    attr.onsuccess = finish;
    attr.onerror = finish;
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace vs
