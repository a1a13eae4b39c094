/*
 * Passes display list faults to the developer log as warnings.
 */
#include "platform/display/DisplayLog.h"

#include "platform/core/Services.h"

namespace vs {

void displayLog(const std::string& text) { devLog().warning("Display", text); }

}  // namespace vs
