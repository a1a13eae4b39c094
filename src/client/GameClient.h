#pragma once
// The client frame: lays the display out as a 4:3 game screen between two banks
// of control buttons, owns the control bank, the named timers and the page
// holder, shows timed messages and switches pages. The account is the app's;
// the frame is handed it and hands it on to the pages.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Account.h"
#include "client/InputInterface.h"
#include "client/IntervalsHolder.h"
#include "client/KeyboardControls.h"
#include "client/Page.h"
#include "client/PlaySession.h"
#include "client/UnsavedQuit.h"
#include "platform/core/EventLoop.h"
#include "platform/display/Clip.h"

namespace vs {

class GameClient;

class PageLoader {
public:
    explicit PageLoader(GameClient& holder) : holder(holder) {}
    void unloadPage();
    void loadPage(std::unique_ptr<Page> page);
    Page* current() const { return current_mc.get(); }
    GameClient& holder;

private:
    std::unique_ptr<Page> current_mc;
    // A page is often torn down from inside one of its own callbacks (a tile's
    // click, its control listener), so the object outlives its teardown until
    // the next switch.
    std::unique_ptr<Page> retired_;
};

class GameClient {
public:
    // account outlives the frame.
    GameClient(int displayWidth, int displayHeight, Account& account, int bonusInterval);
    ~GameClient();

    // The frame's display clip (what start-up puts on the stage).
    Clip& view() { return *view_; }
    Clip::Ptr viewPtr() { return view_; }

    void initGame(int id);
    void initGameSelector();
    void initCardsBonus();
    void initGambleBonus(int win, int fromPage = 0, int fromGame = 0);
    void showMessage(const std::string& text);
    // The mark beside the game screen that says the player switched the sound off.
    void showSoundOff(bool off);
    void showNotificationResult(double chips);
    void recalculateSizes(int w, int h);

    // The shell tells the frame once it is on the display, and every time the
    // app becomes the active app again (the clock then synchronises anew).
    void onAddedToDisplay();
    void onAppActivated();
    // The app lost the focus or was minimised: the page hears of it.
    void onAppDeactivated();
    // A key: the current page reads it first; what the page leaves presses
    // the control buttons (digits and Space, through the same gate as the
    // pointer). False when nothing took it.
    bool onKey(const KeyEvent& e);
    KeyboardControls& keyboard() { return *keyboard_; }
    // Whether the player moves pages' highlights with the keyboard: once one
    // did, every page shows its highlight from the start.
    bool& keyFocusInUse() { return keyFocusInUse_; }
    // The player asked to quit (the lobby's confirm panel).
    std::function<void()> onQuitRequested;
    // Quits, unless the latest balance is not stored: then asks once more first.
    void requestQuit();
    bool unsavedQuitShown() const;

    std::function<void()> showCredits = [] {};
    std::function<void()> showCurrency = [] {};
    std::function<void()> showDenomination = [] {};

    // The listed games, in tile order, as the frame was built.
    int gamesNum() const { return _gamesNum; }
    const std::vector<int>& gamesIds() const { return _gamesIds; }
    Account& account() { return account_; }
    Terminal& terminal() { return account_.terminal(); }
    InputInterface& inputInterface() { return *_inputInterface; }
    IntervalsHolder& intervalsHolder() { return *_intervalsHolder; }
    PageLoader& pageLoader() { return *_pageLoader; }
    // The time played and the balance the run began with (the reality check).
    PlaySession& playSession() { return *playSession_; }

    static constexpr double screenAspectRatio = 0.75;
    static constexpr std::int64_t hideMessageTimeoutDelay = 3000;

private:
    Clip::Ptr view_;
    std::unique_ptr<IntervalsHolder> _intervalsHolder;
    std::unique_ptr<InputInterface> _inputInterface;
    Account& account_;
    std::unique_ptr<PlaySession> playSession_;
    std::unique_ptr<PageLoader> _pageLoader;
    std::unique_ptr<KeyboardControls> keyboard_;
    bool onDisplay_ = false;
    bool keyFocusInUse_ = false;
    int openGameId_ = 0;  // the game whose page is open; 0 on any other page
    double designHeight_ = 0;      // the frame's own height as drawn
    double screenDesignW_ = 0;     // the game screen's content size
    double screenDesignH_ = 0;
    Clip* screen_ = nullptr;
    Clip* pageFrame_ = nullptr;
    Clip* messageBox_ = nullptr;
    Clip* messageText_ = nullptr;
    Clip* soundOff_ = nullptr;
    Clip* saveWarning_ = nullptr;
    std::unique_ptr<UnsavedQuit> unsavedQuit_;
    void switchPage(bool gameBank, const std::string& className, const PageArgs& args);
    friend class PageLoader;
    std::vector<int> _gamesIds;
    int _gamesNum = 0;
    TimerId hideMessageTimeoutID = kNoTimer;
};

}  // namespace vs
