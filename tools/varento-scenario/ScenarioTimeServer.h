#pragma once
// The scripted time server: answers with a set time that runs on with the
// virtual clock, or fails every request.

#include <cstdint>
#include <optional>

#include "platform/core/HttpClient.h"
#include "platform/core/VirtualEventLoop.h"

namespace vs::scenario {

class ScenarioTimeServer : public HttpClient {
public:
    explicit ScenarioTimeServer(VirtualEventLoop& loop) : loop_(loop) {}
    // The server answers seconds now and counts on from here.
    void answer(std::int64_t seconds) { base_ = seconds; setAt_ = loop_.now(); }
    void fail() { base_.reset(); }

    void get(const std::string&, std::function<void(const HttpResult&)> done) override {
        HttpResult r;
        if (base_) {
            r.ok = true;
            r.status = 200;
            r.body = std::to_string(*base_ + (loop_.now() - setAt_) / 1000) + "\n";
        } else {
            r.error = "Connection refused";
        }
        loop_.post([done = std::move(done), r] { done(r); });
    }

private:
    VirtualEventLoop& loop_;
    std::optional<std::int64_t> base_ = 1700000000;
    std::int64_t setAt_ = 0;
};

}  // namespace vs::scenario
