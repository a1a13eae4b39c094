// The faces' names, on every platform; where their files come from is the
// platform's (fontconfig on the desktop, the carried files in the browser).
#include "platform/os/FontFiles.h"

namespace vs {

FontFace faceOf(bool mono, bool bold) {
    return static_cast<FontFace>((mono ? 2 : 0) + (bold ? 1 : 0));
}

const char* familyOf(FontFace face) {
    return face == FontFace::Mono || face == FontFace::MonoBold ? "DejaVu Sans Mono" : "DejaVu Sans";
}

bool isBold(FontFace face) { return face == FontFace::Bold || face == FontFace::MonoBold; }

std::string faceName(FontFace face) { return std::string(familyOf(face)) + (isBold(face) ? " Bold" : ""); }

}  // namespace vs
