// The reality check: after every hour of play, at the first idle moment of a
// game page, a panel over the page shows the time played and the session's
// result, with CONTINUE (control 7) and LOBBY (control 0). Auto play stops for
// it; nothing else of a round changes.

#include <algorithm>

#include "account/RecordFields.h"
#include "account/Terminal.h"
#include "client/GameClient.h"
#include "client/IntervalsHolder.h"
#include "platform/core/Services.h"
#include "platform/display/ClipRegistry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

bool SlotGamePage::realityCheckDue() const { return holder.playSession().checkDue(loop().nowMs()); }

void SlotGamePage::scheduleRealityCheck() {
    const PlaySession& session = holder.playSession();
    const std::int64_t left = session.nextCheckMs() - session.playedMs(loop().nowMs());
    // Reached while the page sits idle, the check shows at once; otherwise at
    // the end of what is under way.
    intervals().addTimeout(named("RealityCheck"), std::max<std::int64_t>(0, left), [this] {
        intervals().removeTimeout(named("RealityCheck"));
        if (gameStatus_ == GameStatus::idle && !autoPlay_) setGameStatus(GameStatus::idle);
    });
}

void SlotGamePage::showRealityCheck() {
    PlaySession& session = holder.playSession();
    const std::int64_t now = loop().nowMs();
    const Terminal& t = terminal();
    realityPanel_ = ClipRegistry::make("RealityCheckPanel");
    Clip& panel = *realityPanel_;
    panel.require("played_txt").setText(PlaySession::playedText(session.playedMs(now)));
    // The session's result: the balance now against the balance at start-up.
    const double net = static_cast<double>(t.credits() - session.startCredits()) / t.denomination;
    // Appended piece by piece: GCC 12 at -O2 takes `"+" + std::string` for an
    // overlapping copy (-Wrestrict).
    std::string result = net > 0 ? "+" : "";
    result += accountRecord::formatNumber(net);
    result += " CREDITS";
    panel.require("result_txt").setText(result);
    sendsControl(panel.require("continue_btn"), control::spin);
    sendsControl(panel.require("lobby_btn"), control::lobby);
    view->addChild(realityPanel_);
    session.checked(now);
    setGameStatus(GameStatus::realityCheck);
}

void SlotGamePage::continuePlay() {
    if (realityPanel_) view->removeChild(realityPanel_.get());
    realityPanel_.reset();
    scheduleRealityCheck();
    setGameStatus(GameStatus::idle);
}

}  // namespace vs
