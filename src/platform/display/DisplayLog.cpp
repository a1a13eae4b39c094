#include "platform/display/DisplayLog.h"

#include <cstdio>

#include "platform/core/Services.h"

namespace vs {

void displayLog(const std::string& text) {
    if (Services::installed() && Services::get().log) {
        Services::get().log->line("Display: " + text);
        return;
    }
    std::fprintf(stderr, "Display: %s\n", text.c_str());
}

}  // namespace vs
