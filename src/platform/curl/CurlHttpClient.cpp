/*
 * Fetches URLs on one worker thread and hands the results to the event loop. get() queues a
 * request under mutex_ and wakes work(), which takes requests in order, runs perform() without the
 * lock and posts the completion. At shutdown the destructor sets stop_, which the worker checks
 * around each request and onProgress reads to break off a running transfer.
 */
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace vs {

namespace {

// curl_global_init serves the whole process, so all clients share this flag and the first one made
// runs it.
std::once_flag g_curlInit;

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

// libcurl calls this once per chunk, so the limit applies to the running total: 4000 bytes held
// plus a chunk of 97 makes 4097, over 4096, and the transfer fails.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > CurlHttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // a count other than n aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero return makes libcurl abort the transfer.
    return t->stop->load() ? 1 : 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient(EventLoop& loop, Limits limits) : loop_(loop), limits_(limits) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started in the body, when the members that work() uses are already built.
    worker_ = std::thread([this] { work(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot test the condition, miss the notify and
        // then sleep for good.
        stop_.store(true);
        queue_.clear();
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::get(const std::string& url, std::function<void(const HttpResult&)> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Request{url, std::move(done)});
    }
    cv_.notify_one();
}

void CurlHttpClient::work() {
    for (;;) {
        Request req;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return stop_.load() || !queue_.empty(); });
            if (stop_.load()) return;
            req = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResult result = perform(req.url);
        if (stop_.load()) return;
        loop_.post([result = std::move(result), done = std::move(req.done)] { done(result); });
    }
}

HttpResult CurlHttpClient::perform(const std::string& url) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "Cannot start an HTTP request";
        return result;
    }
    Transfer transfer;
    transfer.stop = &stop_;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only with this option off; otherwise the destructor
    // could have to wait out the whole request.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        result.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer.body);
    } else if (transfer.tooLarge) {
        // The refusal in onData comes back as a plain write error, so the flag supplies the real
        // reason.
        result.error = "Answer body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
        result.error = curl_easy_strerror(rc);
        if (errbuf[0]) result.error += std::string(": ") + errbuf;
        result.error += " (" + std::to_string(static_cast<int>(rc)) + ")";
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace vs
