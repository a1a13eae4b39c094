#pragma once
// The file service's weekly notifications where its file lives in a folder
// that is only a copy in memory (the browser's): every change the service
// makes to its file (a schedule, a firing put on record, an acknowledgement)
// is followed by a flush, so that the schedule is kept with the account. A
// notification that falls due while the app runs is also handed to the
// system's own notifications, where the platform shows them.

#include <functional>

#include "platform/core/NotificationService.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/sqlite/StoreSync.h"

namespace vs {

class KeptNotifications : public NotificationService {
public:
    using ShowSystem = std::function<void(const LocalNotification&)>;
    // kept and sync must outlive this; showSystem may be empty.
    KeptNotifications(FileNotificationService& kept, StoreSync& sync, ShowSystem showSystem)
        : kept_(kept), sync_(sync), showSystem_(std::move(showSystem)) {}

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
    ShowSystem showSystem_;
};

}  // namespace vs
