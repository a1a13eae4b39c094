#include <algorithm>
#include <string>

#include "client/GameCatalog.h"
#include "client/art/ArtBuild.h"
#include "lobby/art/LobbyParts.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

constexpr double kTileW = 200, kTileH = 90;
constexpr double kImageInset = 6;
constexpr double kImageW = kTileW - 2 * kImageInset, kImageH = kTileH - 2 * kImageInset;
// The picture of each listed game stands on the frame numbered by its id.
ClipClass gameImage() {
    ClipClass cls;
    cls.name = "GameImage";
    int frames = 1;
    for (const GameListing& g : GameCatalog::games()) frames = std::max(frames, g.id);
    cls.frames.resize(static_cast<std::size_t>(frames));
    for (const GameListing& g : GameCatalog::games()) {
        FrameDesc& f = cls.frames[static_cast<std::size_t>(g.id - 1)];
        f.art.push_back(piece(g.tile.picture, 0, 0, kImageW, kImageH));
        // The picture's motif takes the left part; the name stands on the right.
        f.texts.push_back(text("name_txt", 80, 20, 106, style(18, kGold), capitals(g.title)));
        f.texts.push_back(text("tagline_txt", 80, 46, 106, style(10, kWhite), g.tile.tagline));
    }
    return cls;
}

ClipClass comingSoon() {
    FrameDesc f;
    f.art.push_back(piece("lobby/coming_soon.svg", 0, 0, kTileW, kTileH));
    f.texts.push_back(text("label_txt", 20, 35, 160, style(15, kGold), "COMING SOON"));
    return single("ComingSoon", f);
}

// Frame 1 plain, frame 2 highlighted; both frames carry the same children so
// the picture keeps its frame when the highlight moves.
ClipClass tile() {
    ClipClass cls;
    cls.name = "GameSelectorBtn";
    for (const char* svg : {"lobby/tile_plain.svg", "lobby/tile_hi.svg"}) {
        FrameDesc f;
        f.art.push_back(piece(svg, 0, 0, kTileW, kTileH));
        f.children.push_back(child("GameImage", "game_image_mc", kImageInset, kImageInset));
        f.children.push_back(child("ComingSoon", "coming_soon_mc", 0, 0));
        cls.frames.push_back(f);
    }
    return cls;
}

}  // namespace

void registerLobbyTileArt() {
    ClipRegistry::define(gameImage());
    ClipRegistry::define(comingSoon());
    ClipRegistry::define(tile());
    // Rounded as the tile is, and close enough round it to stay inside the
    // tile panel's border.
    FrameDesc ring;
    constexpr double kRingOutset = 4;
    ring.art.push_back(piece("lobby/tile_ring.svg", -kRingOutset, -kRingOutset, kTileW + 2 * kRingOutset,
                             kTileH + 2 * kRingOutset));
    ClipRegistry::define(single("LobbyTileRing", ring));
}

}  // namespace vs
