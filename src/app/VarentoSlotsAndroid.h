#pragma once
// The application entry: fixes the landscape size, shows the splash while the
// two stored values are read one after the other, then builds the client frame
// around the stored account and puts it in the splash's place. It also carries
// the weekly bonus notifications and holds back one that comes too early.

#include <memory>
#include <optional>
#include <string>

#include "client/GameClient.h"
#include "platform/core/NotificationService.h"
#include "platform/core/Services.h"
#include "platform/display/Clip.h"
#include "properties/PropertiesHolder.h"

namespace vs {

class VarentoSlotsAndroid {
public:
    static constexpr const char* NOTIFICATIONS_DATA_PROPERTY = "notifications_data";
    static constexpr const char* TERMINAL_DATA_PROPERTY = "terminal_data";
    static constexpr const char* NOTIFICATIONS_MARKER = "1101";
    static constexpr int CARD_BONUS_DELAY = 14400;

    // displayRoot: the stage's root, on which the splash and then the frame are shown.
    explicit VarentoSlotsAndroid(Clip& displayRoot);
    ~VarentoSlotsAndroid();
    VarentoSlotsAndroid(const VarentoSlotsAndroid&) = delete;
    VarentoSlotsAndroid& operator=(const VarentoSlotsAndroid&) = delete;

    // The larger of the screen's sides as width, the smaller as height.
    static ScreenSize landscapeSize();
    // The splash drawn W x H fills the display height and is centred across.
    static void sizeClientPreloader(Clip& splash, int w, int h);

    void onNotification(const NotificationEvent& event);
    void registerNotifications();
    void saveTerminalData(const std::string& data);

    // Shell hooks: the window changed size, the app became active again, keys.
    void onDisplayResized(int w, int h);
    void onAppActivated();
    void keyDown(char key, bool repeat);
    void keyUp(char key);

    bool isStarted() const { return isStarted_; }
    GameClient* gameClient() { return gameClient_.get(); }
    Clip* clientPreloader() { return clientPreloader_.get(); }
    bool startedByNotification() const { return startedByNotification_; }
    const std::optional<std::string>& terminalData() const { return terminalData_; }

private:
    void notificationsDataRead(const PropertiesEvent& e);
    void onNotificationsDataWritten(const PropertiesEvent& e);
    void initTerminalData();
    void terminalDataRead(const PropertiesEvent& e);
    void continueInitialization();
    // Registers a listener for the next completion that removes itself first.
    void listenOnce(const char* kind, void (VarentoSlotsAndroid::*handler)(const PropertiesEvent&));

    Clip& displayRoot_;
    Clip::Ptr clientPreloader_;
    std::unique_ptr<GameClient> gameClient_;
    std::optional<std::string> terminalData_;
    bool isStarted_ = false;
    bool startedByNotification_ = false;
    std::optional<NotificationEvent> startedWithNotificationEvent_;
    PropertiesHolder::ListenerId storeListener_ = 0;
    std::string storeListenerKind_;
    // Service events and store completions can outlive the entry in tests.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vs
