#pragma once
// An HTTP client for tests that answers from a script instead of the network:
// each request takes the next scripted answer (a body with its status, a
// failure text, an error thrown while sending, or no answer at all until the
// test releases it), delivered on the loop after an optional delay. Requests
// are recorded.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/HttpClient.h"
#include "platform/core/WeakLink.h"

namespace vs {

struct ScriptedAnswer {
    enum class Kind { Body, Failure, ThrowOnSend, Hold };
    Kind kind = Kind::Body;
    std::string text;        // the body, the failure's text or the thrown error's text
    long status = 200;
    std::int64_t delayMs = 0;  // 0: posted to the loop; else a loop timer

    static ScriptedAnswer body(std::string b, std::int64_t delayMs = 0);
    // A complete answer with another status than 200.
    static ScriptedAnswer withStatus(long status, std::string b);
    static ScriptedAnswer failure(std::string error, std::int64_t delayMs = 0);
    static ScriptedAnswer throwOnSend(std::string error);
    static ScriptedAnswer hold();
};

class ScriptedHttpClient : public HttpClient {
public:
    explicit ScriptedHttpClient(EventLoop& loop);
    ~ScriptedHttpClient() override;

    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;

    // Queued answers are used in order; with none left, fallback answers.
    void push(ScriptedAnswer a) { script_.push_back(std::move(a)); }
    void setFallback(ScriptedAnswer a) { fallback_ = std::move(a); }
    std::size_t scriptLeft() const { return script_.size(); }

    const std::vector<std::string>& requests() const { return requests_; }
    // Requests given a Hold answer so far, oldest first, by index; completing
    // one posts its result (once).
    std::size_t heldCount() const { return held_.size(); }
    void completeHeld(std::size_t index, const HttpResult& result);

private:
    EventLoop& loop_;
    std::deque<ScriptedAnswer> script_;
    ScriptedAnswer fallback_ = ScriptedAnswer::failure("No scripted answer");
    std::vector<std::string> requests_;
    std::vector<std::function<void(const HttpResult&)>> held_;
    std::vector<TimerId> timers_;
    Weakable<ScriptedHttpClient> weak_{this};
};

}  // namespace vs
