// The time server's answer as the clock reads it. The input is a status line
// ("200", or "fail" for a request that failed) and a newline, then the body;
// without a newline it is all body with status 200.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "client/SyncTimer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using namespace vs;
    const std::string input(reinterpret_cast<const char*>(data), size);
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = input;
    if (const auto nl = input.find('\n'); nl != std::string::npos && nl <= 8) {
        const std::string status = input.substr(0, nl);
        r.body = input.substr(nl + 1);
        if (status == "fail") {
            r.ok = false;
            r.error = r.body;
            r.body.clear();
        } else {
            r.status = std::strtol(status.c_str(), nullptr, 10);
        }
    }

    const SyncTimer::Answer a = SyncTimer::readAnswer(r);
    if (a.time) {
        check(r.ok && r.status >= 200 && r.status <= 299);
        check(*a.time >= 0 && *a.time <= std::numeric_limits<std::int32_t>::max());
        check(SyncTimer::parseTime(std::to_string(*a.time)) == a.time);
        check(a.failure.empty());
    } else if (r.ok) {
        check(!a.failure.empty());
    }
    return 0;
}
