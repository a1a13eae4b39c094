/*
 * Asks fontconfig for the file of each face and remembers the answer. fontFile looks a face up on
 * its first use through one shared FontLocator, logs a missing or substituted font, and returns
 * the stored result from then on. A locator whose configuration did not load holds null, and its
 * find returns an empty path.
 */
#include "platform/os/FontFiles.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <array>
#include <mutex>
#include <optional>

#include "platform/core/Services.h"

namespace vs {

FontLocator::FontLocator() : config_(FcInitLoadConfigAndFonts()) {}

FontLocator::FontLocator(const std::string& configFile) : config_(FcConfigCreate()) {
    if (config_ && (!FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) ||
                    !FcConfigBuildFonts(config_))) {
        FcConfigDestroy(config_);
        config_ = nullptr;
    }
}

FontLocator::~FontLocator() {
    if (config_) FcConfigDestroy(config_);
}

FontFile FontLocator::find(FontFace face) const {
    FontFile found;
    if (!config_) return found;
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyOf(face)));
    FcPatternAddInteger(want, FC_WEIGHT, isBold(face) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    // Only outline fonts: SDL_ttf draws them at every size.
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    // These two fill in the configuration's substitutions and defaults, which the match needs. The
    // match is the nearest font, not necessarily the one asked for, hence the comparison below.
    FcConfigSubstitute(config_, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, want, &result);
    FcPatternDestroy(want);
    if (!match) return found;
    // Both strings belong to the matched pattern, so they are copied into found before it is
    // destroyed.
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int weight = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        found.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
            found.foundFamily = reinterpret_cast<const char*>(family);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // Demibold and heavier count as bold: a regular file found for a bold face has the right
        // family but is not exact.
        const bool boldFound = weight >= FC_WEIGHT_DEMIBOLD;
        found.exact = strcasecmp(found.foundFamily.c_str(), familyOf(face)) == 0 && boldFound == isBold(face);
    }
    FcPatternDestroy(match);
    return found;
}

const FontFile& fontFile(FontFace face) {
    // Indexed by the face's value, 0 to 3 as faceOf builds it: 2 for mono plus 1 for bold.
    static std::array<std::optional<FontFile>, 4> files;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::optional<FontFile>& slot = files[static_cast<std::size_t>(face)];
    // A filled slot is never changed again, so the returned reference stays valid after the lock
    // is released, and each face is logged at most once.
    if (slot) return *slot;
    static const FontLocator system;
    slot = system.find(face);
    std::string name = faceName(face);
    name = '"' + name + '"';
    if (slot->path.empty()) {
        devLog().error("Fonts", "no font was found for " + name +
                                    " (fontconfig knows none): its texts show as placeholder boxes");
    } else if (!slot->exact) {
        devLog().warning("Fonts", name + " is not installed (Debian package fonts-dejavu-core); its texts are drawn with " +
                                      slot->foundFamily + " from " + slot->path);
    }
    return *slot;
}

}  // namespace vs
