#pragma once
// The whole app on the virtual clock with a scripted random source (every
// draw 0.0 unless a test pushes values), for the card-pick bonus and the
// gamble page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "client/SyncTimer.h"
#include "lobby/CardsBonus.h"
#include "lobby/CardsBonusTables.h"
#include "lobby/GambleBonus.h"
#include "lobby/GameSelectorMc.h"
#include "platform/core/ScriptedRandom.h"
#include "support/AppHarness.h"
#include "support/ChosenDraws.h"

namespace vs::test {

inline AppOptions sideGamesOptions() {
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    o.randomValues = {0.0};
    return o;
}

class SideGames : public ::testing::Test {
protected:
    AppHarness app{sideGamesOptions()};

    ScriptedRandom& random() { return dynamic_cast<ScriptedRandom&>(*app.random); }
    // A draw of randRange(lo, hi) that gives v.
    static double drawOf(int v, int lo, int hi) { return chosen::rangeValue(v, lo, hi); }

    template <class T>
    T& shown() {
        T* page = app.pageAs<T>();
        if (!page) {
            ADD_FAILURE() << "another page is shown";
            std::abort();
        }
        return *page;
    }
    CardsBonus& cards() { return shown<CardsBonus>(); }
    GambleBonus& gamble() { return shown<GambleBonus>(); }
    bool onLobby() { return app.pageAs<GameSelectorMc>() != nullptr; }

    std::int64_t serverTime() { return static_cast<std::int64_t>(SyncTimer::sharedInstance().time()); }
    int played(const std::string& cue) {
        return static_cast<int>(app.audio.entries(RecordingAudio::Action::Play, cue).size());
    }

    // From the lobby: the card page with a ticket dealt and ready for a pick.
    void dealTicket(const std::string& ticketButton) {
        ASSERT_TRUE(app.click("button_bonus_mc"));
        ASSERT_TRUE(app.click(ticketButton));
        app.advance(17 * CardsBonus::showCardInterval);
        ASSERT_EQ(cards().gameStatus(), cardsBonus::kCardsDealt);
    }
    // The grid position of the first card of value index v.
    int positionOfValue(int v) {
        const auto& wins = cards().currentCardsWins;
        for (int p = 0; p < static_cast<int>(wins.size()); ++p)
            if (wins[p] == v) return p;
        ADD_FAILURE() << "no card of value index " << v;
        return 0;
    }
    // Runs 40 ms ticks until cond holds; false after 2000 ticks.
    bool tickUntil(const std::function<bool()>& cond) {
        for (int i = 0; i < 2000; ++i) {
            if (cond()) return true;
            app.advance(40);
        }
        return cond();
    }
    bool blocked(const std::string& name) { return app.bank().ctrlBlocking().contains(name); }
};

}  // namespace vs::test
