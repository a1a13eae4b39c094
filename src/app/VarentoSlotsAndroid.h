#pragma once
// The application entry: fixes the landscape size, shows the splash while the
// two stored values are read one after the other, then builds the client frame
// around the stored account and puts it in the splash's place. It also carries
// the weekly bonus notifications and holds back one that comes too early.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Account.h"
#include "app/DesktopSession.h"
#include "app/NotificationGrants.h"
#include "client/GameClient.h"
#include "platform/core/NotificationService.h"
#include "platform/core/Services.h"
#include "platform/core/WeakLink.h"
#include "platform/display/Clip.h"
#include "properties/PropertiesHolder.h"

namespace vs {

class VarentoSlotsAndroid {
public:
    static constexpr const char* NOTIFICATIONS_DATA_PROPERTY = "notifications_data";
    static constexpr const char* TERMINAL_DATA_PROPERTY = "terminal_data";
    static constexpr const char* TERMINAL_METERS_PROPERTY = "terminal_meters";
    static constexpr const char* NOTIFICATIONS_MARKER = "1101";
    static constexpr int CARD_BONUS_DELAY = 14400;
    // A store that fails at start-up is asked again for this long (a lock by
    // another process usually passes) before the splash says so.
    static constexpr std::int64_t STORE_RETRY_WINDOW_MS = 5000;
    static constexpr std::int64_t STORE_RETRY_DELAY_MS = 500;
    // Bonuses that fell due while the app was closed come this far apart, so
    // that each one's message is read.
    static constexpr std::int64_t MISSED_NOTIFICATION_SPACING_MS = 3500;
    // How far a stored grant may lie ahead of the clock (a clock set back a
    // little) before it reads as damaged.
    static constexpr std::int64_t GRANT_CLOCK_SLACK_MS = 24 * 3600 * 1000;

    // displayRoot: the stage's root, on which the splash and then the frame are shown.
    explicit VarentoSlotsAndroid(Clip& displayRoot);
    ~VarentoSlotsAndroid();
    VarentoSlotsAndroid(const VarentoSlotsAndroid&) = delete;
    VarentoSlotsAndroid& operator=(const VarentoSlotsAndroid&) = delete;

    // The larger of the screen's sides as width, the smaller as height.
    ScreenSize landscapeSize() const;
    // The splash drawn W x H fills the display height and is centred across.
    static void sizeClientPreloader(Clip& splash, int w, int h);

    void onNotification(const NotificationEvent& event);
    void registerNotifications();
    // The splash's QUIT, pressed when the account could not be read.
    std::function<void()> onQuitRequested;
    // Hears the account the moment it is built, before its first save (the
    // tools and pages that log every save attach here).
    std::function<void(Account&)> onAccountBuilt;
    // The window's close button: quits, asking first while the latest balance is not stored.
    void onCloseRequested();

    // Shell hooks: the window changed size, the app became active again or
    // lost the focus, keys.
    void onDisplayResized(int w, int h);
    void onAppActivated();
    void onAppDeactivated();
    // The desktop's keys first (full screen, sound), then the frame's.
    void onKey(const KeyEvent& e);
    DesktopSession& desktop() { return desktop_; }

    bool isStarted() const { return isStarted_; }
    GameClient* gameClient() { return gameClient_.get(); }
    Clip* clientPreloader() { return clientPreloader_.get(); }
    bool startedByNotification() const { return startedByNotification_; }
    const std::optional<std::string>& terminalData() const { return stored_.record; }
    // The reason shown on the splash while the account cannot be read; none otherwise.
    const std::optional<std::string>& storeError() const { return storeError_; }
    // The account, built once the store has been read; nullptr before.
    Account* account() { return account_.get(); }
    const std::optional<std::string>& metersData() const { return stored_.meters; }
    // Start-up waits to ask the store again.
    bool storeRetryPending() const { return retryTimer_ != kNoTimer; }

private:
    void notificationsDataRead(const PropertiesEvent& e);
    void onNotificationsDataWritten(const PropertiesEvent& e);
    void initTerminalData();
    void terminalDataRead(const PropertiesEvent& e);
    void initMetersData();
    void metersDataRead(const PropertiesEvent& e);
    void initGrantsData();
    void grantsDataRead(const PropertiesEvent& e);
    void initHistoryData();
    // Grants a notification's bonus once; the service hears when it is stored.
    void grant(const NotificationEvent& event);
    void acknowledge(const NotificationEvent& event);
    void scheduleNextMissed(std::int64_t delayMs);
    void continueInitialization();
    // A read of start-up failed: it is asked again, from the step that failed,
    // until the retry window is over; then the splash shows the reason.
    using Step = void (VarentoSlotsAndroid::*)();
    void readFailed(const std::string& reason, Step retry);
    void showStoreError(const std::string& reason, Step retry);
    void beginReading();
    // Registers a listener for the next completion that removes itself first.
    void listenOnce(const char* kind, void (VarentoSlotsAndroid::*handler)(const PropertiesEvent&));

    Clip& displayRoot_;
    DesktopSession desktop_;
    Clip::Ptr clientPreloader_;
    // The display's size as the device reports it, then as the window last did.
    ScreenSize displaySize_ = Services::get().screen;
    Clip* storeErrorPanel_ = nullptr;  // on the splash: shown when the account cannot be read
    Clip* loadingText_ = nullptr;
    // What start-up read of the account, which is built from it once all is read.
    StoredAccount stored_;
    std::optional<std::string> damagedGrants_;  // the grants' row, when it did not read
    // Declared before the frame, which holds it by reference and so goes first.
    std::unique_ptr<Account> account_;
    std::unique_ptr<GameClient> gameClient_;
    std::int64_t retryWindowStart_ = 0;
    TimerId retryTimer_ = kNoTimer;
    TimerId missedTimer_ = kNoTimer;
    NotificationGrants grants_;
    std::optional<std::string> storeError_;
    bool isStarted_ = false;
    bool startedByNotification_ = false;
    std::optional<NotificationEvent> startedWithNotificationEvent_;
    PropertiesHolder::ListenerId storeListener_ = 0;
    std::string storeListenerKind_;
    // Service events and store completions can outlive the entry in tests.
    Weakable<VarentoSlotsAndroid> weak_{this};
};

}  // namespace vs
