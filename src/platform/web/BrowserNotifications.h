#pragma once
// The weekly notifications in the browser: the schedule and its firings are
// the desktop's file service, on the account's folder, so that they are kept
// in IndexedDB with the account; every change the service makes is flushed
// there. A notification that falls due while the page is open is also shown
// by the system where the player has allowed the page's notifications;
// permission is asked only in answer to the player's first tap (the page's).

#include "platform/core/NotificationService.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/sqlite/StoreSync.h"

namespace vs {

class BrowserNotifications : public NotificationService {
public:
    BrowserNotifications(FileNotificationService& kept, StoreSync& sync) : kept_(kept), sync_(sync) {}

    void start(Handler handler) override;
    void cancelAll() override;
    void schedule(const LocalNotification& n) override;
    bool deliverNextMissed() override;
    void acknowledge(int id, std::int64_t firedAtMs) override;

private:
    void keep();
    void showSystem(int id) const;

    FileNotificationService& kept_;
    StoreSync& sync_;
};

}  // namespace vs
