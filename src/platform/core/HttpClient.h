#pragma once
// One HTTP GET whose answer body is read as text. The request runs off the app
// thread; its completion is posted to the event loop.

#include <functional>
#include <string>

namespace vs {

// A complete answer is ok whatever its status: what a status means is the
// caller's to decide (a 502 page is an answer, not the time).
struct HttpResult {
    bool ok = false;      // a complete answer arrived
    long status = 0;      // HTTP status when ok
    std::string body;     // the answer body when ok
    std::string error;    // the failure's text when !ok

    bool succeeded() const { return ok && status >= 200 && status <= 299; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, std::function<void(const HttpResult&)> done) = 0;
};

}  // namespace vs
