/*
 * Builds scripted answers and plays them back as HTTP results. A request is recorded, takes the
 * front answer or a copy of the fallback, then throws, parks its callback or schedules a result on
 * the loop. Parked callbacks wait until the test completes them by index.
 */
#include "platform/core/ScriptedHttpClient.h"

#include <stdexcept>

namespace vs {

ScriptedAnswer ScriptedAnswer::body(std::string b, std::int64_t delayMs) {
    ScriptedAnswer a;
    a.kind = Kind::Body;
    a.text = std::move(b);
    a.delayMs = delayMs;
    return a;
}

ScriptedAnswer ScriptedAnswer::withStatus(long status, std::string b) {
    // The kind stays Body, so a 404 still arrives with ok true and its text as the body.
    ScriptedAnswer a = body(std::move(b));
    a.status = status;
    return a;
}

ScriptedAnswer ScriptedAnswer::failure(std::string error, std::int64_t delayMs) {
    ScriptedAnswer a;
    a.kind = Kind::Failure;
    a.text = std::move(error);
    a.delayMs = delayMs;
    return a;
}

ScriptedAnswer ScriptedAnswer::throwOnSend(std::string error) {
    ScriptedAnswer a;
    a.kind = Kind::ThrowOnSend;
    a.text = std::move(error);
    return a;
}

ScriptedAnswer ScriptedAnswer::hold() {
    ScriptedAnswer a;
    a.kind = Kind::Hold;
    return a;
}

ScriptedHttpClient::ScriptedHttpClient(EventLoop& loop) : loop_(loop) {}

ScriptedHttpClient::~ScriptedHttpClient() {
    // Posted answers have no timer to cancel; the weak link checked at delivery drops those.
    for (TimerId t : timers_) loop_.cancel(t);
}

void ScriptedHttpClient::get(const std::string& url, std::function<void(const HttpResult&)> done) {
    requests_.push_back(url);
    ScriptedAnswer a = fallback_;
    if (!script_.empty()) {
        a = std::move(script_.front());
        script_.pop_front();
    }
    // The request is already recorded and its answer used up, so the next one moves on.
    if (a.kind == ScriptedAnswer::Kind::ThrowOnSend) throw std::runtime_error(a.text);
    if (a.kind == ScriptedAnswer::Kind::Hold) {
        held_.push_back(std::move(done));
        return;
    }
    HttpResult r;
    r.ok = a.kind == ScriptedAnswer::Kind::Body;
    if (r.ok) {
        r.status = a.status;
        r.body = a.text;
    } else {
        r.error = a.text;
    }
    auto deliver = [self = weak_.link(), r, done = std::move(done)] {
        if (self) done(r);
    };
    if (a.delayMs <= 0)
        loop_.post(std::move(deliver));
    else
        timers_.push_back(loop_.setTimeout(a.delayMs, std::move(deliver)));
}

void ScriptedHttpClient::completeHeld(std::size_t index, const HttpResult& result) {
    if (index >= held_.size() || !held_[index]) return;
    auto done = std::move(held_[index]);
    // Emptied rather than erased: after completing index 0, index 1 still names the same request,
    // and completing 0 again does nothing.
    held_[index] = nullptr;
    loop_.post([self = weak_.link(), result, done = std::move(done)] {
        if (self) done(result);
    });
}

}  // namespace vs
