#include "client/GameClient.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "client/BalanceHistory.h"
#include "client/Common.h"
#include "client/GameCatalog.h"
#include "client/SyncTimer.h"
#include "platform/core/Services.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

namespace {
constexpr std::int64_t kStickTime = 2000;
constexpr int kButtonCount = 10;
constexpr double kButtonPitch = 96;
// Bank and slot of each control button, by number.
constexpr bool kOnLeftBank[kButtonCount] = {false, false, true, true, true, true, true, false, false, false};
// Slots count downward from the top of a bank: the left one reads 2, 3, 4, 5, 6 and the right one
// 0, 1, 9, 8, 7. Button 8, in slot 3, sits at y = 288.
constexpr int kSlot[kButtonCount] = {0, 1, 0, 1, 2, 3, 4, 4, 3, 2};
// Every page is drawn 640 x 480; the screen's scale maps that onto its place.
constexpr double kScreenContentW = 640;
constexpr double kScreenContentH = 480;

// An id that is not listed opens the fallback game; the placeholder is left for a catalog with no
// usable fallback.
std::string gamePageClass(int id) {
    const GameListing* game = GameCatalog::opening(id);
    return game ? game->pageClass() : std::string("PlaceholderGame");
}

std::string chipsText(double chips) {
    // Whole amounts are printed as integers because the stream's default six digits would turn
    // 1234567 into 1.23457e+06. The bound keeps the cast within range.
    if (chips == std::floor(chips) && chips < 1e15) return std::to_string(static_cast<long long>(chips));
    std::ostringstream s;
    s << chips;
    return s.str();
}
}  // namespace

GameClient::GameClient(int displayWidth, int displayHeight, Account& account, int bonusInterval)
    : account_(account), _gamesIds(GameCatalog::ids()), _gamesNum(static_cast<int>(_gamesIds.size())) {
    Common::bonusInterval = bonusInterval;

    view_ = ClipRegistry::make("GameClient");
    screen_ = &view_->require("screen_mc");
    pageFrame_ = &screen_->require("page_frame_mc");
    messageBox_ = &screen_->require("message_box_mc");
    messageText_ = &messageBox_->require("message_txt");
    saveWarning_ = &screen_->require("save_warning_mc");
    soundOff_ = &view_->require("buttons_right_mc").require("sound_off_mc");
    view_->require("bgleft_mc");
    view_->require("bgright_mc");
    Clip& leftFrame = view_->require("buttons_left_mc").require("buttons_frame_mc");
    Clip& rightFrame = view_->require("buttons_right_mc").require("buttons_frame_mc");
    designHeight_ = view_->height();
    screenDesignW_ = kScreenContentW;
    screenDesignH_ = kScreenContentH;
    // Pages draw things waiting outside their 4:3 screen (symbols above the
    // reels, panels sliding in); nothing of them may show beside or above it.
    screen_->setClipRect(Rect{0, 0, screenDesignW_, screenDesignH_});

    // The activation hook is armed by onAddedToDisplay, once the shell shows the frame.
    recalculateSizes(displayWidth, displayHeight);

    showMessage("");
    messageBox_->onClick = [this] { showMessage(""); };

    _intervalsHolder = std::make_unique<IntervalsHolder>();

    std::vector<Clip::Ptr> buttons;
    for (int i = 0; i < kButtonCount; ++i) {
        Clip::Ptr btn = ClipRegistry::make("MainCtrlBtn");
        btn->setName("ctrl_btn_" + std::to_string(i));
        btn->setPosition(0, kButtonPitch * kSlot[i]);
        (kOnLeftBank[i] ? leftFrame : rightFrame).addChild(btn);
        buttons.push_back(btn);
    }
    _inputInterface = std::make_unique<InputInterface>(std::move(buttons), kStickTime);
    unsavedQuit_ = std::make_unique<UnsavedQuit>(screen_->require("unsaved_quit_mc"), *_inputInterface, [this] {
        if (onQuitRequested) onQuitRequested();
    });
    keyboard_ = std::make_unique<KeyboardControls>(*_inputInterface);

    // While saves fail the frame says so over every page (and the account
    // takes no new stake).
    saveWarning_->setVisible(account_.saver().failing());
    account_.saver().onFailingChanged = [this](bool failing) {
        saveWarning_->setVisible(failing);
        // Stored again: nothing is lost by quitting, the question is void.
        if (!failing) unsavedQuit_->dismiss();
    };
    playSession_ = std::make_unique<PlaySession>(terminal().credits());
    _pageLoader = std::make_unique<PageLoader>(*this);
    initGameSelector();
}

GameClient::~GameClient() {
    account_.saver().onFailingChanged = nullptr;
    if (hideMessageTimeoutID != kNoTimer && Services::installed() && Services::get().loop)
        loop().cancel(hideMessageTimeoutID);
}

void GameClient::onAddedToDisplay() { onDisplay_ = true; }

void GameClient::onAppActivated() {
    // Asking for the shared clock also creates it, so nothing is synchronised before the frame is
    // on the display.
    if (onDisplay_) SyncTimer::sharedInstance().onActivate();
}

void GameClient::onAppDeactivated() {
    if (Page* page = _pageLoader->current()) page->onFocusLost();
}

bool GameClient::onKey(const KeyEvent& e) {
    if (unsavedQuit_->onKey(e)) return true;
    if (Page* page = _pageLoader->current(); page && page->onKey(e)) return true;
    return keyboard_->onKey(e);
}

void GameClient::recalculateSizes(int w, int h) {
    if (w <= 0 || h <= 0) return;
    Clip& left = view_->require("buttons_left_mc");
    Clip& right = view_->require("buttons_right_mc");
    Clip& bgLeft = view_->require("bgleft_mc");
    Clip& bgRight = view_->require("bgright_mc");
    const double H = designHeight_;
    // The banks' own size, whatever scale the last layout gave them.
    for (Clip* bank : {&left, &right}) {
        bank->setScaleX(1);
        bank->setScaleY(1);
    }
    const double L = left.width();
    const double R = right.width();

    const double D = Common::roundHalfUp(H * w / h);
    const double A = std::max(1.0, D - R - L);
    double sw, sh, sx, sy, k;
    if (H / A >= screenAspectRatio) {
        // Narrower than the frame at full height: the banks shrink with the
        // screen, each as tall as it, so the screen takes all the width the
        // banks leave and stands in the middle of the height.
        sw = Common::roundHalfUp(D / (1 + (L + R) * screenAspectRatio / H));
        sh = Common::roundHalfUp(sw * screenAspectRatio);
        k = sh / H;
        sx = Common::roundHalfUp(L * k);
        sy = Common::roundHalfUp((H - sh) / 2);
    } else {
        sw = Common::roundHalfUp(H / screenAspectRatio);
        sh = H;
        k = 1;
        sx = L + Common::roundHalfUp((A - sw) / 2);
        sy = 0;
    }
    screen_->setScaleX(sw / screenDesignW_);
    screen_->setScaleY(sh / screenDesignH_);
    screen_->setPosition(sx, sy);
    for (Clip* bank : {&left, &right}) {
        bank->setScaleX(k);
        bank->setScaleY(k);
    }
    left.setPosition(sx - L * k, sy);
    right.setPosition(sx + sw, sy);
    bgLeft.setX(left.x() - bgLeft.width());
    bgRight.setX(right.x() + R * k);

    // One scale for the whole frame so that its height fills the display.
    view_->setScaleX(1);
    view_->setScaleY(1);
    const double W = view_->width();
    const double ownH = view_->height() > 0 ? view_->height() : H;
    view_->setScaleY(h / ownH);
    view_->setScaleX(W > 0 ? std::floor(h * W / ownH) / W : h / ownH);
    view_->setPosition(0, 0);
}

void GameClient::showMessage(const std::string& text) {
    // Without this the timer of an earlier message would hide a newer one too soon: a text shown
    // 2000 ms after another still gets its full 3000 ms.
    if (hideMessageTimeoutID != kNoTimer) {
        loop().cancel(hideMessageTimeoutID);
        hideMessageTimeoutID = kNoTimer;
    }
    messageBox_->setVisible(!text.empty());
    messageText_->setText(text);
    if (!text.empty()) {
        hideMessageTimeoutID = loop().setTimeout(hideMessageTimeoutDelay, [this] {
            // This timer has already fired, so its id is cleared before showMessage could try to
            // cancel it.
            hideMessageTimeoutID = kNoTimer;
            showMessage("");
        });
    }
}

void GameClient::showSoundOff(bool off) { soundOff_->setVisible(off); }

void GameClient::showNotificationResult(double chips) {
    if (!std::isfinite(chips) || !(chips > 0)) return;
    Terminal& account = terminal();
    {
        // The bonus, its meter and its history entry are stored by one save,
        // also when a balance at its ceiling takes nothing of it.
        SaveHold hold(account);
        hold.saveAtEnd();
        const std::int64_t before = account.credits();
        const double units = chips * account.denomination;
        const double grown = std::min(static_cast<double>(before) + units, 9.0e18);
        const std::int64_t target = std::min<std::int64_t>(std::llround(grown), Terminal::kMaxCredits);
        account.meters.bonuses += std::max<std::int64_t>(0, target - before);
        account.setCredits(target);
        recordBalanceMove(account, HistoryKind::bonus, before, {{"chips", chipsText(chips)}});
    }
    showCredits();
    showMessage(chipsText(chips) + " BONUS CREDITS ADDED");
}

void GameClient::requestQuit() {
    if (terminal().takesStakes()) {
        if (onQuitRequested) onQuitRequested();
        return;
    }
    unsavedQuit_->ask();
}

bool GameClient::unsavedQuitShown() const { return unsavedQuit_->shown(); }

void GameClient::switchPage(bool gameBank, const std::string& className, const PageArgs& args) {
    if (gameBank) {
        _inputInterface->enableButtons();
    } else {
        _inputInterface->disableButtons();
    }
    _pageLoader->unloadPage();
    openGameId_ = 0;
    playSession_->pageOpened(gameBank, loop().nowMs());
    _pageLoader->loadPage(PageRegistry::make(className, *this, args));
}

void GameClient::initGame(int id) {
    PageArgs args;
    args.gameId = id;
    switchPage(true, gamePageClass(id), args);
    openGameId_ = id;
}

void GameClient::initGameSelector() {
    // Back from a game, the lobby stands on the game just left.
    PageArgs args;
    args.fromGame = openGameId_;
    switchPage(false, "GameSelectorMc", args);
}

void GameClient::initCardsBonus() { switchPage(false, "CardsBonus", PageArgs{}); }

void GameClient::initGambleBonus(int win, int fromPage, int fromGame) {
    PageArgs args;
    args.win = win;
    args.fromPage = fromPage;
    args.fromGame = fromGame;
    switchPage(false, "GambleBonus", args);
}

}  // namespace vs
