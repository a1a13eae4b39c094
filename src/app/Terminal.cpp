/*
 * Holds the balance and pool together with the round records of six fixed games, and writes them
 * out as an account record and a meters text. The constructor gives each of those records a
 * callback to onSave, and setCredits calls it as well. Each save is made at once, and both of its
 * texts add the wins that foldedWins finds uncollected, without touching the live balance.
 */
#include "app/Terminal.h"

#include <algorithm>

#include "account/AccountRecord.h"
#include "client/Common.h"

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

GambleBonusProperties::GambleBonusProperties() {
    gambleIcons.reserve(4);
    for (int i = 0; i < 4; ++i) gambleIcons.push_back(Common::randRange(0, 3));
}

// ---- Terminal ----

Terminal::Terminal(const std::optional<std::string>& recordText, SaveData save,
                   const std::optional<std::string>& metersText)
    : Terminal(AccountFields::read(recordText), std::move(save), metersText) {}

Terminal::Terminal(const AccountFields& fields, SaveData save, const std::optional<std::string>& metersText)
    : maxWin(fields.pool),
      allinCounter(fields.streak),
      _credits(fields.credits),
      saveData(std::move(save)),
      lumarelProperties([this] { onSave(); }),
      ferveloProperties([this] { onSave(); }),
      varentoProperties([this] { onSave(); }),
      tessarilProperties([this] { onSave(); }),
      dukarimProperties([this] { onSave(); }),
      braskoProperties([this] { onSave(); }),
      gambleBonusProperties(),
      cardsBonusProperties([this] { onSave(); }, fields.freeTicketField) {
    std::optional<AccountMeters> stored = metersText ? AccountMeters::parse(*metersText) : std::nullopt;
    // Set just for text that was there and did not parse; without stored text the meters simply
    // start at the balance and pool read above.
    metersDamaged_ = metersText && !stored;
    if (stored) {
        meters = *stored;
        metersMismatch_ = meters.mismatch(_credits, maxWin, percentage);
    } else {
        meters = AccountMeters::startingAt(_credits, maxWin);
    }
}

void Terminal::setCredits(std::int64_t v) {
    const int c = accountRecord::clampToInt32(v);
    // The comparison uses the clamped value, so raising a balance that is already at 2147483647
    // saves nothing.
    if (c == _credits) return;
    _credits = c;
    onSave();
}

std::int64_t Terminal::foldedWins() const {
    // A win on screen but not yet collected is saved as collected, so that a run
    // ending at any moment leaves it in the balance exactly once.
    const GameProperties* rounds[] = {&lumarelProperties, &ferveloProperties, &varentoProperties,
                                      &tessarilProperties, &dukarimProperties, &braskoProperties};
    std::int64_t folded = 0;
    // A paid() of 25 at denomination 10 adds 250 units; a record with isTaken set adds nothing.
    for (const GameProperties* r : rounds)
        if (r->paid() > 0 && !r->isTaken) folded += r->paid() * denomination;
    // The upper bound is the room left below kMaxCredits, so balance plus wins cannot pass it.
    return std::clamp<std::int64_t>(folded, 0, std::max<std::int64_t>(0, kMaxCredits - _credits));
}

std::string Terminal::record() const {
    // The pool drops by exactly what the balance gains, so the sum of the two is the same as in
    // memory.
    const std::int64_t folded = foldedWins();
    return formatAccountRecord(_credits + folded, maxWin - static_cast<double>(folded),
                               cardsBonusProperties.lastFreeTicketTime(), allinCounter);
}

std::string Terminal::metersRecord() const {
    AccountMeters saved = meters;
    // Added to a copy, so that repeated saves do not count the same win twice.
    saved.won += foldedWins();
    return saved.toString();
}

void Terminal::onSave() {
    if (saveData) saveData(AccountSave{record(), metersRecord()});
}

}  // namespace vs
