#include "account/Terminal.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "account/AccountRecord.h"
#include "account/RecordFields.h"
#include "platform/core/Random.h"
#include "platform/core/Xoshiro.h"

namespace vs {

// ---- CardsBonusProperties ----

CardsBonusProperties::CardsBonusProperties(std::function<void()> handler, const std::string& text)
    : saveHandler(std::move(handler)), _lastFreeTicketTime(readFreeTicketTime(text)) {}

void CardsBonusProperties::setLastFreeTicketTime(std::int64_t v) {
    _lastFreeTicketTime = accountRecord::clampToInt32(v);
    if (saveHandler) saveHandler();
}

std::string CardsBonusProperties::toString() const { return std::to_string(_lastFreeTicketTime); }

// ---- GambleBonusProperties ----

GambleBonusProperties::GambleBonusProperties(const RandomStreams& startupDraws) {
    Xoshiro256StarStar draws = startupDraws.stream(kStartupStream);
    gambleIcons.reserve(4);
    for (int i = 0; i < 4; ++i) gambleIcons.push_back(scaleToRange(draws.nextDouble(), 0, 3));
}

// ---- Terminal ----

Terminal::Terminal(const std::optional<std::string>& recordText, SaveSink& saves, const RandomStreams& startupDraws,
                   const std::optional<std::string>& metersText, const std::vector<RoundRecordType>& games)
    : Terminal(AccountFields::read(recordText), saves, startupDraws, metersText, games) {}

Terminal::Terminal(const AccountFields& fields, SaveSink& saves, const RandomStreams& startupDraws,
                   const std::optional<std::string>& metersText, const std::vector<RoundRecordType>& games)
    : maxWin(fields.pool),
      allinCounter(fields.streak),
      _credits(fields.credits),
      saves_(saves),
      rounds_(makeRounds(games, startupDraws)),
      gambleBonusProperties(startupDraws),
      cardsBonusProperties([this] { onSave(); }, fields.freeTicketField) {
    std::optional<AccountMeters> stored = metersText ? AccountMeters::parse(*metersText) : std::nullopt;
    metersDamaged_ = metersText && !stored;
    if (stored) {
        meters = *stored;
        saved_.wonMeter = meters.won;
        metersMismatch_ = meters.mismatch(_credits, maxWin, percentage);
    } else {
        meters = AccountMeters::startingAt(_credits, maxWin);
    }
}

Terminal::Rounds Terminal::makeRounds(const std::vector<RoundRecordType>& games, const RandomStreams& startupDraws) {
    Rounds rounds;
    for (const RoundRecordType& g : games) {
        assert(!g.key.empty() && g.make && "a round record type has a key and a maker");
        rounds.emplace_back(g.key, g.make([this] { onSave(); }, startupDraws.stream(roundRecordStream(g.key))));
    }
    return rounds;
}

RoundRecord& Terminal::roundRecord(std::string_view key) {
    auto it = std::find_if(rounds_.begin(), rounds_.end(), [key](const auto& r) { return r.first == key; });
    // Every listed game has one: a key without one is a broken wiring.
    if (it == rounds_.end()) throw std::out_of_range("the account has no round record of \"" + std::string(key) + "\"");
    return *it->second;
}

bool Terminal::hasRoundRecord(std::string_view key) const {
    return std::any_of(rounds_.begin(), rounds_.end(), [key](const auto& r) { return r.first == key; });
}

void Terminal::setCredits(std::int64_t v) {
    const int c = accountRecord::clampToInt32(v);
    if (c == _credits) return;
    _credits = c;
    onSave();
}

std::int64_t Terminal::wholeCredits() const {
    // Division cuts toward zero, so a negative remainder needs one step down: -15 units at
    // denomination 10 give -1 with remainder -5, and the result is -2.
    std::int64_t q = _credits / denomination;
    if (_credits % denomination != 0 && (_credits < 0) != (denomination < 0)) --q;
    return q;
}

std::int64_t Terminal::foldedWins() const {
    // A win on screen but not yet collected is saved as collected, so that a run
    // ending at any moment leaves it in the balance exactly once.
    std::int64_t folded = 0;
    for (const auto& [key, r] : rounds_)
        if (r->hasUncollectedWin()) folded += unitsOf(r->paid());
    // With a balance of 2147483600 units and 100 uncollected, there is room for 47, so 47 are
    // folded.
    return std::clamp<std::int64_t>(folded, 0, std::max<std::int64_t>(0, kMaxCredits - _credits));
}

std::string Terminal::record() const {
    // _credits and maxWin themselves stay as they are: 5000 units with 300 uncollected are written
    // as 5300, and a pool of 20000 as 19700.
    const std::int64_t folded = foldedWins();
    return formatAccountRecord(_credits + folded, maxWin - static_cast<double>(folded),
                               cardsBonusProperties.lastFreeTicketTime(), allinCounter);
}

Terminal::SavedWins Terminal::savedWins() const {
    // A win on screen is saved as won; if the balance never takes it (a lost
    // double-up), the saved "won" stays and the loss goes on its own meter,
    // so no stored meter ever goes back. What was saved as won beyond the
    // meters, less what has been collected since, and no longer on screen,
    // is such a loss.
    const std::int64_t folded = foldedWins();
    const std::int64_t collected = meters.won - saved_.wonMeter;
    SavedWins next;
    next.lost = std::max(saved_.lost, saved_.won - collected - folded);
    next.won = folded + next.lost;
    next.wonMeter = meters.won;
    return next;
}

std::string Terminal::metersRecord() const {
    const SavedWins wins = savedWins();
    AccountMeters saved = meters;
    saved.won += wins.won;
    saved.winsLost += wins.lost;
    return saved.toString();
}

void Terminal::onSave() {
    if (holds_ > 0) {
        heldSave_ = true;
        return;
    }
    AccountSave save{record(), metersRecord(), history.takeRows(_credits + foldedWins())};
    saved_ = savedWins();
    saves_.save(save);
}

SaveHold::~SaveHold() {
    // Passed to the account rather than saved here, so that a forced save of an inner hold waits
    // for the outermost one.
    if (force_) account_.heldSave_ = true;
    if (--account_.holds_ > 0) return;
    // The flag is cleared before saving and holds_ is already 0, so onSave runs through instead of
    // postponing itself again.
    if (!std::exchange(account_.heldSave_, false)) return;
    account_.onSave();
}

}  // namespace vs
