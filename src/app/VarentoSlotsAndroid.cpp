#include "app/VarentoSlotsAndroid.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/WeeklyNotifications.h"
#include "client/Common.h"
#include "client/GameCatalog.h"
#include "platform/core/RandomStreams.h"
#include "platform/display/ClipRegistry.h"
#include "properties/StoreFaultHint.h"

namespace vs {

VarentoSlotsAndroid::VarentoSlotsAndroid(Clip& displayRoot) : displayRoot_(displayRoot) {
    if (NotificationService* service = Services::get().notifications) {
        const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
        try {
            service->start([this, alive](const NotificationEvent& e) {
                if (alive) onNotification(e);
            });
        } catch (const std::exception& e) {
            // The app runs on without notification events.
            devLog().warning("VarentoSlotsAndroid", std::string("Notifications are unavailable: ") + e.what());
        } catch (...) {
            devLog().warning("VarentoSlotsAndroid", "Notifications are unavailable");
        }
    }

    // The display is anchored top-left and drawn 1:1: the app sizes everything itself.
    const ScreenSize size = landscapeSize();
    clientPreloader_ = ClipRegistry::make("ClientPreloader");
    storeErrorPanel_ = &clientPreloader_->require("store_error_mc");
    storeErrorPanel_->require("reason_txt");
    storeErrorPanel_->require("hint_txt");
    storeErrorPanel_->require("retry_btn");
    storeErrorPanel_->require("quit_btn");
    loadingText_ = &clientPreloader_->require("loading_txt");
    sizeClientPreloader(*clientPreloader_, size.width, size.height);
    displayRoot_.addChild(clientPreloader_);

    retryWindowStart_ = loop().nowMs();
    beginReading();
}

void VarentoSlotsAndroid::beginReading() {
    // Listening comes first, so that the answer cannot arrive unheard; the later steps keep the
    // same order.
    listenOnce(PropertiesEvent::READ_RESULT, &VarentoSlotsAndroid::notificationsDataRead);
    PropertiesHolder::instance().getValue(NOTIFICATIONS_DATA_PROPERTY);
}

VarentoSlotsAndroid::~VarentoSlotsAndroid() {
    if (Services::installed() && Services::get().loop) {
        if (retryTimer_ != kNoTimer) loop().cancel(retryTimer_);
        if (missedTimer_ != kNoTimer) loop().cancel(missedTimer_);
    }
    if (storeListener_ != 0) PropertiesHolder::instance().removeEventListener(storeListenerKind_, storeListener_);
    if (gameClient_) displayRoot_.removeChild(&gameClient_->view());
    if (clientPreloader_) displayRoot_.removeChild(clientPreloader_.get());
}

ScreenSize VarentoSlotsAndroid::landscapeSize() const {
    const auto [w, h] = displaySize_;
    // A portrait size such as 720 by 1280 comes out as 1280 by 720.
    return ScreenSize{std::max(w, h), std::min(w, h)};
}

void VarentoSlotsAndroid::sizeClientPreloader(Clip& splash, int w, int h) {
    splash.setScaleX(1);
    splash.setScaleY(1);
    const double W = splash.width();
    const double H = splash.height();
    if (W <= 0 || H <= 0) return;
    const double newWidth = std::floor(h * W / H);
    splash.setWidth(newWidth);
    splash.setHeight(h);
    // Centred on its bounds, which may reach left of its origin.
    splash.setX(-Common::roundHalfUp((newWidth - w) / 2) - splash.localBounds().x * splash.scaleX());
    splash.setY(0);
}

void VarentoSlotsAndroid::listenOnce(const char* kind,
                                     void (VarentoSlotsAndroid::*handler)(const PropertiesEvent&)) {
    const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
    storeListenerKind_ = kind;
    storeListener_ = PropertiesHolder::instance().addEventListener(kind, [this, alive, handler](const PropertiesEvent& e) {
        if (!alive) return;
        PropertiesHolder::instance().removeEventListener(storeListenerKind_, storeListener_);
        storeListener_ = 0;
        (this->*handler)(e);
    });
}

void VarentoSlotsAndroid::notificationsDataRead(const PropertiesEvent& e) {
    if (e.data && e.data->error) return readFailed(*e.data->error, &VarentoSlotsAndroid::beginReading);
    const bool scheduled = e.data && e.data->value && *e.data->value == NOTIFICATIONS_MARKER;
    if (!scheduled) {
        // Registering comes before the marker: a run that ends between the two registers again at
        // the next start, while the reverse order could leave a marker with nothing registered.
        registerNotifications();
        listenOnce(PropertiesEvent::WRITE_RESULT, &VarentoSlotsAndroid::onNotificationsDataWritten);
        PropertiesHolder::instance().setValue(NOTIFICATIONS_DATA_PROPERTY, NOTIFICATIONS_MARKER);
    } else {
        initTerminalData();
    }
}

void VarentoSlotsAndroid::onNotificationsDataWritten(const PropertiesEvent& e) {
    // A marker that was not stored only schedules the notifications again at the next start.
    if (e.data && e.data->error) devLog().warning("VarentoSlotsAndroid", "The notification marker was not stored: " + *e.data->error);
    initTerminalData();
}

void VarentoSlotsAndroid::initTerminalData() {
    listenOnce(PropertiesEvent::READ_RESULT, &VarentoSlotsAndroid::terminalDataRead);
    PropertiesHolder::instance().getValue(TERMINAL_DATA_PROPERTY);
}

void VarentoSlotsAndroid::terminalDataRead(const PropertiesEvent& e) {
    // A failed read is no first run: the defaults would replace the stored balance at the next save.
    if (e.data && e.data->error) return readFailed(*e.data->error, &VarentoSlotsAndroid::initTerminalData);
    stored_.record = e.data ? e.data->value : std::nullopt;
    initMetersData();
}

void VarentoSlotsAndroid::initMetersData() {
    listenOnce(PropertiesEvent::READ_RESULT, &VarentoSlotsAndroid::metersDataRead);
    PropertiesHolder::instance().getValue(TERMINAL_METERS_PROPERTY);
}

void VarentoSlotsAndroid::metersDataRead(const PropertiesEvent& e) {
    if (e.data && e.data->error) return readFailed(*e.data->error, &VarentoSlotsAndroid::initMetersData);
    stored_.meters = e.data ? e.data->value : std::nullopt;
    initGrantsData();
}

void VarentoSlotsAndroid::initGrantsData() {
    listenOnce(PropertiesEvent::READ_RESULT, &VarentoSlotsAndroid::grantsDataRead);
    PropertiesHolder::instance().getValue(NotificationGrants::PROPERTY);
}

void VarentoSlotsAndroid::grantsDataRead(const PropertiesEvent& e) {
    if (e.data && e.data->error) return readFailed(*e.data->error, &VarentoSlotsAndroid::initGrantsData);
    if (e.data && e.data->value) {
        // No firing is later than now; a grant far ahead of the clock reads as
        // damaged, since it would refuse every weekly bonus up to it.
        const auto g = NotificationGrants::parse(*e.data->value);
        if (g && !g->reachesBeyond(loop().nowMs() + GRANT_CLOCK_SLACK_MS)) {
            grants_ = *g;
        } else {
            // Without it a firing raised again could be granted twice; kept for a look.
            damagedGrants_ = *e.data->value;
        }
    }
    initHistoryData();
}

void VarentoSlotsAndroid::initHistoryData() {
    const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
    PropertiesHolder::instance().getHistory(
        AccountHistory::kShownPerGame,
        [this, alive](const std::string& error, std::vector<HistoryRow> rows, std::int64_t lastSeq) {
            if (!alive) return;
            // The history never keeps the account from play: without it this
            // run keeps its rounds at hand and stores none.
            if (!error.empty())
                devLog().error("VarentoSlotsAndroid",
                               "The round history could not be read (" + error + "); none is stored this run");
            stored_.historyRead = error.empty();
            stored_.historyRows = std::move(rows);
            stored_.historyLastSeq = lastSeq;
            continueInitialization();
        });
}

void VarentoSlotsAndroid::readFailed(const std::string& reason, Step retry) {
    devLog().error("VarentoSlotsAndroid", "The account could not be read: " + reason);
    if (loop().nowMs() - retryWindowStart_ >= STORE_RETRY_WINDOW_MS) return showStoreError(reason, retry);
    const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
    retryTimer_ = loop().setTimeout(STORE_RETRY_DELAY_MS, [this, alive, retry] {
        if (!alive) return;
        retryTimer_ = kNoTimer;
        (this->*retry)();
    });
}

void VarentoSlotsAndroid::showStoreError(const std::string& reason, Step retry) {
    storeError_ = reason;
    Clip& panel = *storeErrorPanel_;
    panel.require("reason_txt").setText(reason);
    panel.require("hint_txt").setText(storeFaultHint(reason));
    panel.setVisible(true);
    loadingText_->setVisible(false);
    const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
    panel.require("retry_btn").onClick = [this, alive, retry] {
        if (!alive || !storeError_) return;
        storeError_.reset();
        storeErrorPanel_->setVisible(false);
        loadingText_->setVisible(true);
        retryWindowStart_ = loop().nowMs();
        (this->*retry)();
    };
    panel.require("quit_btn").onClick = [this, alive] {
        if (alive && onQuitRequested) onQuitRequested();
    };
}

void VarentoSlotsAndroid::continueInitialization() {
    // Every start-up draw of the account comes from one draw of the direct
    // source, whatever the games listed.
    account_ = std::make_unique<Account>(stored_, GameCatalog::recordTypes(), RandomStreams::drawnFrom(directRandom()));
    stored_.historyRows.clear();
    if (onAccountBuilt) onAccountBuilt(*account_);
    if (damagedGrants_) account_->saver().keepAside(NotificationGrants::PROPERTY, *damagedGrants_);
    damagedGrants_.reset();
    const ScreenSize size = landscapeSize();
    gameClient_ = std::make_unique<GameClient>(size.width, size.height, *account_, CARD_BONUS_DELAY);
    gameClient_->onQuitRequested = [this] {
        if (onQuitRequested) onQuitRequested();
    };
    gameClient_->showSoundOff(desktop_.mutedByPlayer());
    displayRoot_.removeChild(clientPreloader_.get());
    clientPreloader_.reset();
    storeErrorPanel_ = loadingText_ = nullptr;
    displayRoot_.addChild(gameClient_->viewPtr());
    gameClient_->onAddedToDisplay();
    isStarted_ = true;
    if (startedByNotification_ && startedWithNotificationEvent_) {
        const NotificationEvent held = *startedWithNotificationEvent_;
        startedByNotification_ = false;
        startedWithNotificationEvent_.reset();
        onNotification(held);
    }
    // Then what fell due while the app was closed, one bonus at a time.
    scheduleNextMissed(0);
}

void VarentoSlotsAndroid::scheduleNextMissed(std::int64_t delayMs) {
    NotificationService* service = Services::get().notifications;
    if (!service) return;
    const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
    missedTimer_ = loop().setTimeout(delayMs, [this, alive, service] {
        if (!alive) return;
        missedTimer_ = kNoTimer;
        // Each bonus has its message shown before the next one comes.
        if (service->deliverNextMissed()) scheduleNextMissed(MISSED_NOTIFICATION_SPACING_MS);
    });
}

void VarentoSlotsAndroid::onNotification(const NotificationEvent& event) {
    if (!isStarted_) {
        // Only the latest one before start-up is granted; the one it replaces is settled.
        if (startedWithNotificationEvent_) acknowledge(*startedWithNotificationEvent_);
        // Of events A and B before start-up, A is acknowledged without a bonus and B waits for
        // continueInitialization.
        startedWithNotificationEvent_ = event;
        startedByNotification_ = true;
    } else {
        grant(event);
    }
    registerNotifications();
}

void VarentoSlotsAndroid::grant(const NotificationEvent& event) {
    const auto chips = notificationChips(event);
    if (!chips || grants_.granted(event)) return acknowledge(event);
    // Granted at once, inside a round too (a win waiting for its take): its
    // history entry names the round, so the ledger stays whole.
    // The record of the grant goes into the store with the balance it raises.
    grants_.markGranted(event);
    AccountSaver& saver = account_->saver();
    saver.setRow(NotificationGrants::PROPERTY, grants_.toString());
    const std::uint64_t before = saver.issued();
    gameClient_->showNotificationResult(*chips);
    if (saver.issued() == before) account_->terminal().onSave();  // a balance at its ceiling did not move
    const WeakLink<VarentoSlotsAndroid> alive = weak_.link();
    saver.whenStored([this, alive, event] {
        if (alive) acknowledge(event);
    });
}

void VarentoSlotsAndroid::acknowledge(const NotificationEvent& event) {
    if (NotificationService* service = Services::get().notifications) service->acknowledge(event.id, event.firedAtMs);
}

void VarentoSlotsAndroid::registerNotifications() {
    if (NotificationService* service = Services::get().notifications)
        vs::registerNotifications(*service, loop().nowMs());
}

void VarentoSlotsAndroid::onDisplayResized(int w, int h) {
    // A desktop window manager may resize the window (maximise it, say) while
    // the splash shows: the frame made after start-up takes the size it has now.
    displaySize_ = ScreenSize{w, h};
    if (gameClient_) {
        gameClient_->recalculateSizes(w, h);
    } else if (clientPreloader_) {
        sizeClientPreloader(*clientPreloader_, w, h);
    }
}

void VarentoSlotsAndroid::onCloseRequested() {
    if (gameClient_) return gameClient_->requestQuit();
    if (onQuitRequested) onQuitRequested();
}

void VarentoSlotsAndroid::onAppActivated() {
    desktop_.focusGained();
    if (gameClient_) gameClient_->onAppActivated();
}

void VarentoSlotsAndroid::onAppDeactivated() {
    desktop_.focusLost();
    if (gameClient_) gameClient_->onAppDeactivated();
}

void VarentoSlotsAndroid::onKey(const KeyEvent& e) {
    if (desktop_.onKey(e)) {
        if (gameClient_) gameClient_->showSoundOff(desktop_.mutedByPlayer());
        return;
    }
    if (gameClient_) gameClient_->onKey(e);
}

}  // namespace vs
