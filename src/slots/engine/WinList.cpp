/*
 * Gives each win type its fixed text; a value outside the enumerators yields "line".
 */
#include "slots/engine/WinList.h"

namespace vs {

const char* winTypeName(WinType t) {
    switch (t) {
        case WinType::line: return "line";
        case WinType::scatter: return "scatter";
        case WinType::field: return "field";
    }
    return "line";
}

}  // namespace vs
