#pragma once
// What the account knows of a game's round record: the win of the game's last
// result and whether it was collected. The record saves the account whenever
// that win changes; the slot engine's record holds the rest of a round.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Xoshiro.h"

namespace vs {

class RoundRecord {
public:
    using SaveHandler = std::function<void()>;
    explicit RoundRecord(SaveHandler saveHandler) : saveHandler(std::move(saveHandler)) {}
    virtual ~RoundRecord() = default;
    RoundRecord(const RoundRecord&) = delete;
    RoundRecord& operator=(const RoundRecord&) = delete;

    bool isTaken = true;
    // The current win in display credits; setting a different value saves the account.
    std::int64_t paid() const { return _paid; }
    void setPaid(std::int64_t v) {
        if (v == _paid) return;
        _paid = v;
        if (saveHandler) saveHandler();
    }
    // True while the record holds a win that the account has not been paid.
    bool hasUncollectedWin() const { return _paid > 0 && !isTaken; }
    SaveHandler saveHandler;

protected:
    std::int64_t _paid = 0;
};

// A game's round record as the account builds it: under the game's key, with
// the account's save as its save handler and its first screen and cards drawn
// from a start-up stream of its own.
struct RoundRecordType {
    using Make = std::function<std::unique_ptr<RoundRecord>(RoundRecord::SaveHandler, Xoshiro256StarStar startupDraws)>;
    std::string key;
    Make make;
};

// The name of the start-up stream a game's round record draws from.
inline std::string roundRecordStream(std::string_view key) { return "round record " + std::string(key); }

}  // namespace vs
