// The kept notification schedule and its pending firings as they are read
// back from their file: any text reads without harm, and what the service
// would write of it reads back whole and unchanged.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "platform/notify/FileNotificationService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using vs::FileNotificationService;
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool damaged = false;
    // Schedules and the firings not yet granted: a file may hold either alone.
    const FileNotificationService::Contents contents = FileNotificationService::read(text, &damaged);
    const auto& entries = contents.entries;
    if (!damaged) check(!entries.empty() || !contents.firings.empty() || text.find('\t') == std::string::npos);
    std::set<int> ids;
    for (const auto& e : entries) check(ids.insert(e.notification.id).second);

    const std::string written = FileNotificationService::serialize(contents);
    bool writtenDamaged = true;
    const auto back = FileNotificationService::read(written, &writtenDamaged);
    check(!writtenDamaged);
    check(back.entries.size() == entries.size());
    check(back.firings.size() == contents.firings.size());
    check(FileNotificationService::serialize(back) == written);
    return 0;
}
