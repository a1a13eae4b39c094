// Every word printed by the art fits its box: the renderer wraps text at its
// box's width, so words wider than a one-line box break into lines that run
// into what is drawn above and below it, and a paragraph needs the height of
// all its lines.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ArtCatalog.h"
#include "platform/display/ClipRegistry.h"

namespace vs {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

class LabelFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

// The height in pixels of text at its style wrapped at the box's width, drawn
// at `scale` pixels a unit, as the renderer draws it.
int wrappedHeight(const TextDesc& t, double scale) {
    const TextStyle& st = t.style;
    const char* file = st.mono ? (st.bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf")
                               : (st.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont((std::string(kFontDir) + file).c_str(), static_cast<int>(std::lround(st.size * scale)));
    EXPECT_NE(font, nullptr) << file;
    if (!font) return 0;
    const auto wrap = static_cast<Uint32>(std::lround(t.w * scale));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    const int h = s ? s->h : 0;
    if (s) SDL_FreeSurface(s);
    int oneLine = 0;
    TTF_SizeUTF8(font, "X", nullptr, &oneLine);
    TTF_CloseFont(font);
    // A box lower than one line still shows one line: only what wraps counts.
    return h <= oneLine ? 0 : h;
}

TEST_F(LabelFit, EveryPrintedWordFitsOnOneLineOfItsBox) {
    registerAllArt();
    // 800 x 600 and 2560 x 1080 draw the 480-high game screen 1.25 and 2.25 pixels a unit.
    for (const double scale : {1.25, 2.25}) {
        int checked = 0;
        for (const std::string& name : ClipRegistry::allClassNames()) {
            const auto cls = ClipRegistry::classOf(name);
            if (!cls) continue;
            for (std::size_t frame = 0; frame < cls->frames.size(); ++frame)
                for (const TextDesc& t : cls->frames[frame].texts) {
                    if (t.text.empty()) continue;
                    ++checked;
                    const int h = wrappedHeight(t, scale);
                    EXPECT_LE(h, std::lround(t.h * scale))
                        << name << " frame " << frame + 1 << " \"" << t.text << "\" wraps to " << h / scale
                        << " high in a box " << t.w << " by " << t.h << ", at " << scale << " pixels a unit";
                }
        }
        EXPECT_GT(checked, 300);
    }
}

}  // namespace
}  // namespace vs
