// The kept notification schedule as it is read back from its file: any text
// reads without harm, and what the service would write of it reads back
// whole and unchanged.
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
    const auto entries = FileNotificationService::parse(text, &damaged);
    if (!damaged) check(!entries.empty() || text.find('\t') == std::string::npos);
    std::set<int> ids;
    for (const auto& e : entries) check(ids.insert(e.notification.id).second);

    const std::string written = FileNotificationService::serialize(entries);
    bool writtenDamaged = true;
    const auto back = FileNotificationService::parse(written, &writtenDamaged);
    check(!writtenDamaged);
    check(back.size() == entries.size());
    check(FileNotificationService::serialize(back) == written);
    return 0;
}
