// In the browser there is no fontconfig: the faces are the DejaVu files
// carried in the game's data, under its fonts folder.
#include <array>
#include <optional>

#include "platform/core/Services.h"
#include "platform/os/AssetDir.h"
#include "platform/os/FontFiles.h"

namespace vs {

namespace {
const char* fileOf(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "DejaVuSans-Bold.ttf";
        case FontFace::Mono: return "DejaVuSansMono.ttf";
        case FontFace::MonoBold: return "DejaVuSansMono-Bold.ttf";
        default: return "DejaVuSans.ttf";
    }
}
}  // namespace

const FontFile& fontFile(FontFace face) {
    static std::array<std::optional<FontFile>, 4> files;
    std::optional<FontFile>& slot = files[static_cast<std::size_t>(face)];
    if (slot) return *slot;
    slot = FontFile{assetRoot() + "/fonts/" + fileOf(face), familyOf(face), true};
    return *slot;
}

}  // namespace vs
