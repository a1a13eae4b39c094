#pragma once
// The font files the texts are drawn with, found through fontconfig by family
// ("DejaVu Sans" and "DejaVu Sans Mono", regular and bold), never by a path of
// one distribution. A family that is not installed is drawn with the font
// fontconfig offers in its place; with no font at all a text shows as a
// placeholder box. Either is said once on the log.

#include <string>

typedef struct _FcConfig FcConfig;

namespace vs {

// The values are the renderer's font slots: mono * 2 + bold.
enum class FontFace { Regular = 0, Bold = 1, Mono = 2, MonoBold = 3 };

FontFace faceOf(bool mono, bool bold);
// "DejaVu Sans" or "DejaVu Sans Mono".
const char* familyOf(FontFace face);
bool isBold(FontFace face);
// "DejaVu Sans Bold" and so on, for messages.
std::string faceName(FontFace face);

struct FontFile {
    std::string path;         // empty: no font at all
    std::string foundFamily;  // the family of the file
    bool exact = false;       // the family and weight asked for
};

class FontLocator {
public:
    // This process's fontconfig set-up (the system's, or FONTCONFIG_FILE's).
    FontLocator();
    // The set-up of one configuration file alone (tests).
    explicit FontLocator(const std::string& configFile);
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    FontFile find(FontFace face) const;

private:
    FcConfig* config_ = nullptr;
};

// The file of a face for this process, found once; what is missing is logged
// the first time.
const FontFile& fontFile(FontFace face);

}  // namespace vs
