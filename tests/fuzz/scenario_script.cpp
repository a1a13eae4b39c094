// A scenario script as the runner reads it: any text is either a script or a
// message that names the line at fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using namespace vs::scenario;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (!parseScript(text, script, error)) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    check(error.empty());
    for (const auto* part : {&script.setup, &script.steps}) {
        int last = 0;
        for (const Step& s : *part) {
            check(s.line > last);
            last = s.line;
            check(!s.verb.empty());
            check(s.source.find('\n') == std::string::npos);
        }
    }
    return 0;
}
