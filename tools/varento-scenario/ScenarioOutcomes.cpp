#include "ScenarioOutcomes.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "account/Terminal.h"
#include "client/Common.h"
#include "client/GameClient.h"
#include "lobby/GambleBonus.h"
#include "platform/core/ScriptedRandom.h"
#include "slots/engine/SlotGamePage.h"
#include "support/ChosenDraws.h"

namespace vs::scenario {

namespace {
Page* currentPage(GameClient& client) { return client.pageLoader().current(); }
}  // namespace

// Between the control bank and the page while a card waits: the choice has
// passed the bank's gate and the page is about to draw.
struct ScenarioOutcomes::CardChoiceTap {
    ScenarioOutcomes* outcomes;
    GameClient* client;
    // The listener that the tap replaced; it may be empty.
    std::function<void(int)> page;
    void operator()(int index) const {
        // Has to come before the page's listener, which makes the draws while it handles the
        // choice.
        outcomes->cardFor(*client, index);
        if (page) page(index);
    }
};

void ScenarioOutcomes::queue(const chosen::Draws& draws, const Step& step) {
    chosen::queue(draws, direct_);
    // Keeps a pointer, so the step must outlive the check in checkAllDrawn.
    lastQueued_ = &step;
}

void ScenarioOutcomes::chooseScreen(const Step& step, GameClient& client) {
    auto* page = dynamic_cast<SlotGamePage*>(currentPage(client));
    if (!page) throw std::runtime_error(step.verb + " needs a slot game open");
    ChosenScreen screen;
    std::string error;
    readChosenScreen(step, screen, error);
    // Worked out with the free games the round holds now: the screens of free
    // games are chosen once the games are awarded.
    const chosen::Result r = chosen::spinDraws(page->rules(), screen.symbols, page->game().freeGames);
    if (!r.ok()) throw std::runtime_error(r.error);
    // Each spin's direct draws are handed out as that spin begins (its first
    // draw is a pooled one): the reels still turning from the spin before
    // draw their fillers from the direct source and would take them.
    for (int i = 0; i < screen.times; ++i)
        Common::queuePooled(r.draws.pooled, [this, direct = r.draws.direct] { direct_.push(direct); });
    lastQueued_ = &step;
}

void ScenarioOutcomes::chooseChance(const Step& step) {
    double chance = 0;
    std::string error;
    readChance(step, chance, error);
    queue(chosen::Draws{{chance}, {}}, step);
}

void ScenarioOutcomes::chooseDeal(const Step& step) {
    std::vector<int> order;
    std::string error;
    readCardOrder(step, order, error);
    const chosen::Result r = chosen::shuffleDraws(order);
    if (!r.ok()) throw std::runtime_error(r.error);
    queue(r.draws, step);
}

// Returns without using up the card when no gamble is waiting or the input is not a choice, so the
// card stays for a later input.
void ScenarioOutcomes::cardFor(GameClient& client, int index) {
    if (cards_.empty()) return;
    const Step& step = *cards_.front();
    const CardName& card = *findCard(step.args[0]);
    const Terminal& t = client.terminal();
    chosen::Result r;
    if (auto* slot = dynamic_cast<SlotGamePage*>(currentPage(client))) {
        if (slot->gameStatus() != GameStatus::gamble) return;
        if (index != control::red && index != control::black) return;
        const int choice = index == control::red ? doubleUp::Red : doubleUp::Black;
        // The win and the terminal's limits are read at the moment of the choice, as they enter
        // into the draws.
        r = chosen::doubleUpDraws(slot->game().paid(), t.denomination, t.maxWin, t.percentage, choice,
                                  card.inGame);
    } else if (auto* page = dynamic_cast<GambleBonus*>(currentPage(client))) {
        const auto choice = GambleBonus::choiceOf(index);
        if (page->gameStatus() != GambleBonus::kWaiting || !choice) return;
        r = chosen::gambleDraws(page->win, t.denomination, t.maxWin, t.percentage, *choice, card.onPage);
    } else {
        return;
    }
    if (!r.ok())
        throw std::runtime_error("this gamble cannot show " + std::string(card.name) +
                                 " for the choice made (chosen on line " + std::to_string(step.line) + ")");
    queue(r.draws, step);
    // Removed only once its draws are queued; step refers to the scenario's own object, not to the
    // queue entry, and stays valid.
    cards_.pop_front();
}

void ScenarioOutcomes::choosing(GameClient& client, const std::function<void()>& input) {
    // With no card waiting, the input runs without a tap.
    if (cards_.empty()) return input();
    InputInterface& bank = client.inputInterface();
    bank.ctrlInputListener = CardChoiceTap{this, &client, bank.ctrlInputListener};
    input();
    // A page switch installed the new page's own listener; otherwise the tap comes off.
    if (const auto* tap = bank.ctrlInputListener.target<CardChoiceTap>()) {
        // Moved out through a copy first, because assigning to the listener destroys the tap that
        // holds it.
        auto page = tap->page;
        bank.ctrlInputListener = std::move(page);
    }
}

// Points current at the step to blame before throwing. Leftover draws are not traced to their own
// step, so the last one that queued any is named.
void ScenarioOutcomes::checkAllDrawn(const Step*& current) const {
    if (!cards_.empty()) {
        current = cards_.front();
        throw std::runtime_error("no gamble was played for this card");
    }
    const std::size_t left = Common::queuedPooled() + direct_.left();
    if (left > 0) {
        current = lastQueued_;
        throw std::runtime_error(std::to_string(left) + " chosen draws were never made");
    }
}

}  // namespace vs::scenario
