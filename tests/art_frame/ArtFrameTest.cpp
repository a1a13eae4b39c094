// The frame and lobby art against the contract the layout and page code rely
// on: class names, frame counts, named children and text fields, geometry,
// and SVG files that exist and use only what the rasteriser draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/GameCatalog.h"
#include "client/art/ArtBuild.h"
#include "client/art/ClientArt.h"
#include "lobby/art/LobbyArt.h"
#include "platform/display/ClipRegistry.h"
#include "slots/games/ShippedGames.h"
#include "support/SvgLint.h"

namespace vs {
namespace {

// Holds the registered frame and lobby clips to the names, sizes and order that other code looks
// up. Most tests read the class descriptions straight from the ClipRegistry, whose art is
// registered once for the whole suite. They find named children and texts in a frame and measure
// what it draws with the fixture's helpers. One test makes live clips and moves them between
// frames to see which state survives. The last two turn to the SVG sources, first trying the lint
// on small samples and then applying the drawing check to each file the clips use.
class ArtFrameTest : public ::testing::Test {
protected:
    // The order matters: the lobby tiles are made from the listed games, so the games must be
    // listed before the lobby art is registered.
    static void SetUpTestSuite() {
        registerClientArt();
        listShippedGames();  // the tiles show the listed games
        registerLobbyArt();
    }

    static const ClipClass& cls(const std::string& name) {
        auto c = ClipRegistry::classOf(name);
        // Throwing fails the test with the missing name, where using an empty result would end the
        // whole run. The reference returned relies on the registry keeping its classes after c is
        // gone.
        if (!c) throw std::runtime_error("class not defined: " + name);
        return *c;
    }
    // The result points into f.children, which lets callers subtract the start of the list to get
    // the child's place in the drawing order. It is null when no child has the name.
    static const ChildDesc* childOf(const FrameDesc& f, const std::string& name) {
        for (const auto& c : f.children)
            if (c.name == name) return &c;
        return nullptr;
    }
    static const TextDesc* textOf(const FrameDesc& f, const std::string& name) {
        for (const auto& t : f.texts)
            if (t.name == name) return &t;
        return nullptr;
    }
    static std::vector<std::string> textsOf(const FrameDesc& f) {
        std::vector<std::string> out;
        // Fields without text are left out, so a caption can be compared as a plain list even when
        // its frame has blank fields.
        for (const auto& t : f.texts)
            if (!t.text.empty()) out.push_back(t.text);
        return out;
    }
    static bool isEmpty(const FrameDesc& f) {
        return f.rects.empty() && f.art.empty() && f.children.empty() && f.texts.empty();
    }
    // Union of what a frame draws itself (art, rects, texts), children left out.
    static Rect drawnBounds(const FrameDesc& f) {
        // The limits start the wrong way round, far outside any stage size, so the first shape
        // added sets all four.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        auto add = [&](double x, double y, double w, double h) {
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + w);
            y1 = std::max(y1, y + h);
        };
        for (const auto& a : f.art) add(a.x, a.y, a.w, a.h);
        for (const auto& r : f.rects) add(r.x, r.y, r.w, r.h);
        for (const auto& t : f.texts) add(t.x, t.y, t.w, t.h);
        // Nothing was added, so the limits are still reversed; an empty rectangle is returned in
        // place of a huge negative one.
        if (x1 < x0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool overlaps(const Rect& a, const Rect& b) {
        // The comparisons are strict, so shapes that only share an edge do not overlap.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(ArtFrameTest, EveryContractClassHasItsFrameCount) {
    const std::vector<std::pair<std::string, int>> expected = {
        {"GameClient", 1},      {"FrameBgLeft", 1},      {"FrameBgRight", 1},     {"ButtonsBankLeft", 1},
        {"ButtonsBankRight", 1}, {"ButtonsFrame", 1},     {"GameScreen", 1},       {"PageFrame", 1},
        {"MessageBox", 1},      {"MainCtrlBtn", 1},      {"MainCtrlBtnStatus", 3}, {"MainCtrlBtnText", 20},
        {"ClientPreloader", 1}, {"PlaceholderPage", 1},  {"GameSelectorMc", 1},   {"LobbyBonusBtn", 4},
        {"LobbyBonusHit", 1},   {"LobbyAllIn", 1},       {"LobbyArrowLeft", 1},   {"LobbyArrowRight", 1},
        {"LobbyTilesFrame", 1}, {"GameSelectorBtn", 2},  {"ComingSoon", 1},
    };
    for (const auto& [name, frames] : expected) {
        ASSERT_TRUE(ClipRegistry::has(name)) << name;
        EXPECT_EQ(static_cast<int>(cls(name).frames.size()), frames) << name;
    }
    // A tile's picture stands on the frame of its game's id: up to the highest.
    int highestId = 0;
    // Game ids may have gaps, so the frame count follows the highest id and not the number of
    // games.
    for (const GameListing& g : GameCatalog::games()) highestId = std::max(highestId, g.id);
    EXPECT_EQ(static_cast<int>(cls("GameImage").frames.size()), highestId);
}

TEST_F(ArtFrameTest, FrameHoldsItsNamedPartsWithTheAgreedGeometry) {
    const FrameDesc& frame = cls("GameClient").frames[0];
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"bgleft_mc", "FrameBgLeft"},           {"bgright_mc", "FrameBgRight"}, {"buttons_left_mc", "ButtonsBankLeft"},
        {"buttons_right_mc", "ButtonsBankRight"}, {"screen_mc", "GameScreen"},
    };
    for (const auto& [name, className] : parts) {
        const ChildDesc* c = childOf(frame, name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->className, className) << name;
    }

    // The side strips are measured from x 0 and both are 400 wide; the splash screen repeats the
    // same width on each side of its picture.
    for (const char* strip : {"FrameBgLeft", "FrameBgRight"}) {
        const Rect b = drawnBounds(cls(strip).frames[0]);
        EXPECT_DOUBLE_EQ(b.x, 0) << strip;
        EXPECT_DOUBLE_EQ(b.w, 400) << strip;
        EXPECT_DOUBLE_EQ(b.h, 600) << strip;
    }
    for (const char* bank : {"ButtonsBankLeft", "ButtonsBankRight"}) {
        const FrameDesc& f = cls(bank).frames[0];
        const Rect b = drawnBounds(f);
        EXPECT_DOUBLE_EQ(b.w, 100) << bank;
        EXPECT_DOUBLE_EQ(b.h, 600) << bank;
        const ChildDesc* inner = childOf(f, "buttons_frame_mc");
        ASSERT_NE(inner, nullptr) << bank;
        EXPECT_EQ(inner->className, "ButtonsFrame");
        EXPECT_DOUBLE_EQ(inner->x, 0);
        // The button frame starts 60 units below the top of its bank, in the left bank and the
        // right one alike.
        EXPECT_DOUBLE_EQ(inner->y, 60);
    }

    const FrameDesc& screen = cls("GameScreen").frames[0];
    const Rect sb = drawnBounds(screen);
    EXPECT_DOUBLE_EQ(sb.x, 0);
    EXPECT_DOUBLE_EQ(sb.y, 0);
    EXPECT_DOUBLE_EQ(sb.w, 640);
    EXPECT_DOUBLE_EQ(sb.h, 480);
    const ChildDesc* pageFrame = childOf(screen, "page_frame_mc");
    const ChildDesc* box = childOf(screen, "message_box_mc");
    ASSERT_NE(pageFrame, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(pageFrame->className, "PageFrame");
    EXPECT_EQ(box->className, "MessageBox");
    // Both pointers go into the same list, so their offsets are places in the drawing order, and a
    // later child is drawn over an earlier one.
    EXPECT_LT(pageFrame - screen.children.data(), box - screen.children.data()) << "the message box stands above the page";

    const FrameDesc& message = cls("MessageBox").frames[0];
    const TextDesc* notice = textOf(message, "message_txt");
    ASSERT_NE(notice, nullptr);
    // The box's drawing has an ornament 22 to 38 units in from each end; the
    // longest notice (a notification bonus) is 16.6 em of DejaVu Sans Bold.
    EXPECT_GE(notice->x, 38 + 4);
    EXPECT_LE(notice->x + notice->w, 440 - 38 - 4);
    // With 42 units kept free at each end of the 440, at most 356 remain, so a notice of 16.6 em
    // allows a letter size of about 21.4. A larger font or a longer notice has to be checked
    // against this sum.
    EXPECT_LE(16.6 * notice->style.size, notice->w) << "a notice fits between the ornaments";
    const Rect mb = drawnBounds(message);
    // The drawing may start away from the box's own origin, so the child's position and the drawn
    // offset are both added before comparing with the 640 by 480 screen.
    EXPECT_LE(box->x + mb.x + mb.w, 640);
    EXPECT_LE(box->y + mb.y + mb.h, 480);
}

TEST_F(ArtFrameTest, ControlButtonHasStatusUnderCaptionAndTenCaptions) {
    const FrameDesc& btn = cls("MainCtrlBtn").frames[0];
    // Exactly two children, in this order: the status face is drawn first and the caption over it.
    // Swapped, the face would hide the words.
    ASSERT_EQ(btn.children.size(), 2u);
    EXPECT_EQ(btn.children[0].name, "status_mc");
    EXPECT_EQ(btn.children[0].className, "MainCtrlBtnStatus");
    EXPECT_EQ(btn.children[1].name, "text_mc");
    EXPECT_EQ(btn.children[1].className, "MainCtrlBtnText");

    const Rect face = drawnBounds(cls("MainCtrlBtnStatus").frames[0]);
    EXPECT_DOUBLE_EQ(face.w, 100);
    EXPECT_DOUBLE_EQ(face.h, 96);
    std::set<std::string> looks;
    for (const auto& f : cls("MainCtrlBtnStatus").frames) {
        ASSERT_FALSE(f.art.empty());
        // Collecting the picture names in a set counts the different ones, so two states sharing a
        // drawing would leave fewer than three.
        looks.insert(f.art[0].svg);
    }
    EXPECT_EQ(looks.size(), 3u) << "dark, lit and pressed must look different";

    // The place in this list is the button's number. Two entries mean the button has a second
    // function, whose word stands after the first.
    const std::vector<std::vector<std::string>> captions = {
        {"EXIT"},          {"INFO"},    {"1 LINE", "RED"},     {"3 LINES"},         {"5 LINES"},
        {"7 LINES"},       {"9 LINES", "BLACK"}, {"START", "TAKE"}, {"BET", "GAMBLE"}, {"MAX BET"},
    };
    const auto& frames = cls("MainCtrlBtnText").frames;
    for (size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(textsOf(frames[i]), captions[i]) << "caption of button " << i;
        for (const auto& t : frames[i].texts) {
            // The caption must stay within the 100 by 96 face measured above, or it would run over
            // the edge of the button.
            EXPECT_GE(t.x, 0);
            EXPECT_LE(t.x + t.w, 100);
            EXPECT_LE(t.y + t.h, 96);
        }
    }
}

TEST_F(ArtFrameTest, SplashAndPlaceholderCarryTheirTexts) {
    const FrameDesc& splash = cls("ClientPreloader").frames[0];
    // A 4:3 picture with the frame's side strips beside it for wider displays.
    const Rect b = drawnBounds(splash);
    // From -400 to 1200: an 800 by 600 picture with a strip of 400 on each side of it.
    EXPECT_DOUBLE_EQ(b.x, -400);
    EXPECT_DOUBLE_EQ(b.w, 1600);
    EXPECT_DOUBLE_EQ(b.h, 600);
    const auto texts = textsOf(splash);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "VARENTO"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SLOTS"), texts.end());

    const FrameDesc& page = cls("PlaceholderPage").frames[0];
    EXPECT_DOUBLE_EQ(drawnBounds(page).w, 640);
    EXPECT_DOUBLE_EQ(drawnBounds(page).h, 480);
    const TextDesc* title = textOf(page, "title_txt");
    const TextDesc* hint = textOf(page, "hint_txt");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(title->style.size, hint->style.size);
}

TEST_F(ArtFrameTest, LobbyPageHasItsControlsAboveTheTileGrid) {
    const FrameDesc& page = cls("GameSelectorMc").frames[0];
    const Rect b = drawnBounds(page);
    EXPECT_DOUBLE_EQ(b.w, 640);
    EXPECT_DOUBLE_EQ(b.h, 480);
    ASSERT_NE(textOf(page, "balance_txt"), nullptr);
    ASSERT_NE(textOf(page, "currency_txt"), nullptr);
    // The lower edges of both fields must end above 215, ten units clear of the first tile row at
    // 225.
    EXPECT_LT(textOf(page, "balance_txt")->y + textOf(page, "balance_txt")->h, 215);
    EXPECT_LT(textOf(page, "currency_txt")->y + textOf(page, "currency_txt")->h, 215);

    const std::vector<std::pair<std::string, std::string>> parts = {
        {"bonus_btn_mc", "LobbyBonusBtn"},      {"button_bonus_mc", "LobbyBonusHit"},
        {"allin_mc", "LobbyAllIn"},             {"button_left_mc", "LobbyArrowLeft"},
        {"button_right_mc", "LobbyArrowRight"}, {"buttons_frame_mc", "LobbyTilesFrame"},
    };
    for (const auto& [name, className] : parts) {
        const ChildDesc* c = childOf(page, name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->className, className) << name;
    }
    const ChildDesc* tiles = childOf(page, "buttons_frame_mc");
    EXPECT_DOUBLE_EQ(tiles->x, 0);
    EXPECT_DOUBLE_EQ(tiles->y, 0);

    // Where the page code puts the six tiles.
    const Rect tile = drawnBounds(cls("GameSelectorBtn").frames[1]);
    // The tile columns stand 210 apart and the rows 95, so a tile of at most 200 by 95 cannot run
    // into its neighbours. A bigger tile needs new positions in the page code.
    EXPECT_LE(tile.w, 200);
    EXPECT_LE(tile.h, 95);
    std::vector<Rect> grid;
    for (double y : {225.0, 320.0})
        for (double x : {7.0, 217.0, 427.0}) grid.push_back({x + tile.x, y + tile.y, tile.w, tile.h});

    // Gives a child's drawn area in page coordinates, from its position and the bounds of its
    // first frame. What its own children draw is not counted.
    auto placed = [&](const std::string& name) {
        const ChildDesc* c = childOf(page, name);
        Rect r = drawnBounds(cls(c->className).frames[0]);
        return Rect{c->x + r.x, c->y + r.y, r.w, r.h};
    };
    for (const char* name : {"bonus_btn_mc", "allin_mc"}) {
        const Rect r = placed(name);
        EXPECT_LT(r.y + r.h, 215) << name << " belongs to the top area";
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, 640);
    }
    for (const char* name : {"bonus_btn_mc", "button_bonus_mc", "allin_mc", "button_left_mc", "button_right_mc"}) {
        const Rect r = placed(name);
        EXPECT_LE(r.y + r.h, 480) << name;
        // Each control is tested against all six tiles, since an overlap would put two things to
        // press in the same place.
        for (const Rect& t : grid) EXPECT_FALSE(overlaps(r, t)) << name << " covers a tile";
    }
    // The hit area covers the bonus button it stands for.
    const Rect hit = placed("button_bonus_mc"), bonus = placed("bonus_btn_mc");
    EXPECT_LE(hit.x, bonus.x);
    EXPECT_LE(hit.y, bonus.y);
    EXPECT_GE(hit.x + hit.w, bonus.x + bonus.w);
    EXPECT_GE(hit.y + hit.h, bonus.y + bonus.h);
    const size_t hitIndex = childOf(page, "button_bonus_mc") - page.children.data();
    const size_t bonusIndex = childOf(page, "bonus_btn_mc") - page.children.data();
    EXPECT_GT(hitIndex, bonusIndex) << "the hit area lies on top of the button";
}

TEST_F(ArtFrameTest, BonusButtonShowsFourStatesInThreeLooksWithATimeFieldOnEach) {
    const auto& frames = cls("LobbyBonusBtn").frames;
    std::set<std::string> looks;
    for (size_t i = 0; i < frames.size(); ++i) {
        const TextDesc* t = textOf(frames[i], "time_txt");
        ASSERT_NE(t, nullptr) << "frame " << i + 1;
        EXPECT_TRUE(t->text.empty()) << "the page fills the time in";
        ASSERT_FALSE(frames[i].art.empty());
        looks.insert(frames[i].art[0].svg);
    }
    // Four frames but three pictures, so two of the states share one drawing.
    EXPECT_EQ(looks.size(), 3u);
}

TEST_F(ArtFrameTest, TileShowsEachGamesOwnPictureByGameId) {
    for (const auto& f : cls("GameSelectorBtn").frames) {
        const ChildDesc* image = childOf(f, "game_image_mc");
        const ChildDesc* soon = childOf(f, "coming_soon_mc");
        ASSERT_NE(image, nullptr);
        ASSERT_NE(soon, nullptr);
        EXPECT_EQ(image->className, "GameImage");
        EXPECT_EQ(soon->className, "ComingSoon");
        EXPECT_GT(soon - f.children.data(), image - f.children.data()) << "the overlay covers the picture";
    }
    // The two frames differ in their background picture, which is what shows that a tile is
    // highlighted.
    EXPECT_NE(cls("GameSelectorBtn").frames[0].art[0].svg, cls("GameSelectorBtn").frames[1].art[0].svg);
    EXPECT_FALSE(textsOf(cls("ComingSoon").frames[0]).empty());

    // The frame of each listed game's id holds its own picture and its name;
    // every other frame is empty.
    const auto& frames = cls("GameImage").frames;
    std::set<std::string> pictures;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameDesc& f = frames[i];
        // Frames are counted from 1 and the list from 0, so the frame at place i belongs to the
        // game with id i + 1.
        const int id = static_cast<int>(i) + 1;
        const GameListing* game = GameCatalog::byId(id);
        // Ids without a listed game must leave their frame blank; anything drawn there would be a
        // picture for a game that cannot be found.
        if (!game) {
            EXPECT_TRUE(isEmpty(f)) << "frame " << id << " holds no game";
            continue;
        }
        ASSERT_FALSE(f.art.empty()) << game->title;
        pictures.insert(f.art[0].svg);
        // The tile writes the title in capitals, so the title is put through the same function
        // before the texts are searched.
        const std::string name = artbuild::capitals(game->title);
        const auto texts = textsOf(f);
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << "frame " << id;
    }
    // Equal counts prove two things at once: each listed game has a frame, and no two games use
    // the same picture.
    EXPECT_EQ(pictures.size(), GameCatalog::games().size());
}

TEST_F(ArtFrameTest, MadeClipsKeepTheirStateAcrossFrameChanges) {
    // The highlight moves between tile frames; the picture must stay on its game.
    Clip::Ptr tile = ClipRegistry::make("GameSelectorBtn");
    // Frame 13 is set on the child and only the parent is moved afterwards. If a frame change made
    // its children anew, the picture would go back to its first frame.
    tile->require("game_image_mc").gotoAndStop(13);
    tile->gotoAndStop(2);
    EXPECT_EQ(tile->require("game_image_mc").currentFrame(), 13);
    tile->gotoAndStop(1);
    EXPECT_EQ(tile->require("game_image_mc").currentFrame(), 13);
    // The frame count equals the highest listed id, so listing a game with a higher one means
    // changing this number as well.
    EXPECT_EQ(tile->require("game_image_mc").totalFrames(), 68);

    // A countdown written on frame 3 never shows once the button is ready or waiting.
    Clip::Ptr bonus = ClipRegistry::make("LobbyBonusBtn");
    for (int shown : {1, 2}) {
        bonus->gotoAndStop(3);
        bonus->require("time_txt").setText("1:00:00");
        bonus->gotoAndStop(shown);
        const Clip& t = bonus->require("time_txt");
        // Either way of hiding passes: the text may be gone, or still be there in a colour with no
        // opacity.
        EXPECT_TRUE(t.text().empty() || t.textDesc().style.color.a == 0) << "frame " << shown;
    }
    bonus->gotoAndStop(3);
    EXPECT_GT(bonus->require("time_txt").textDesc().style.color.a, 0);

    Clip::Ptr btn = ClipRegistry::make("MainCtrlBtn");
    EXPECT_EQ(btn->require("status_mc").totalFrames(), 3);
    // Frame i + 1 the whole caption of button i, frame 11 + i its second function alone.
    Clip& caption = btn->require("text_mc");
    EXPECT_EQ(caption.totalFrames(), 20);
    // Frame 3 is button 2, the one with both "1 LINE" and "RED". Its second function alone stands
    // ten frames on, at 13, where the first caption is no longer a child at all.
    caption.gotoAndStop(3);
    EXPECT_EQ(caption.require("caption_txt").text(), "1 LINE");
    EXPECT_EQ(caption.require("subcaption_txt").text(), "RED");
    caption.gotoAndStop(13);
    EXPECT_EQ(caption.child("caption_txt"), nullptr);
    EXPECT_EQ(caption.require("subcaption_txt").text(), "RED");
    caption.gotoAndStop(14);
    EXPECT_EQ(caption.numChildren(), 0) << "3 LINES has no second function";
    Clip::Ptr client = ClipRegistry::make("GameClient");
    // The dotted path goes down through nested clips, so this fails if any step of it is renamed
    // and not just the last.
    EXPECT_NE(client->find("screen_mc.message_box_mc.message_txt"), nullptr);
    EXPECT_NE(client->find("buttons_left_mc.buttons_frame_mc"), nullptr);
    EXPECT_NE(client->find("buttons_right_mc.buttons_frame_mc"), nullptr);
    EXPECT_NEAR(client->localBounds().h, 600, 1e-9);
}

using test::svgFaults;

TEST_F(ArtFrameTest, SvgLintFlagsWhatTheRasteriserDrops) {
    // The raw strings need the "~" in their delimiter: "url(#g)" followed by a quote contains the
    // very characters that would end a plain raw string.
    EXPECT_TRUE(svgFaults(R"~(<svg><linearGradient id="g" x1="0%" x2="100%"/><rect fill="url(#g)"/></svg>)~").empty());
    EXPECT_TRUE(svgFaults(R"~(<radialGradient gradientUnits="userSpaceOnUse" cx="40" r="9">)~").empty());
    // Gradient coordinates pass as percentages or with userSpaceOnUse, as in the two samples
    // above; a bare number with neither is flagged.
    EXPECT_FALSE(svgFaults(R"~(<linearGradient id="g" x2="1">)~").empty());
    EXPECT_FALSE(svgFaults(R"~(<text x="1">A</text>)~").empty());
    // Both parts pass alone; it is the gradient fill together with a fill opacity that counts as a
    // fault.
    EXPECT_FALSE(svgFaults(R"~(<rect fill="url(#g)" fill-opacity="0.5"/>)~").empty());
    EXPECT_FALSE(svgFaults(R"~(<rect fill="gold"/>)~").empty());
}

TEST_F(ArtFrameTest, EveryDrawnSvgExistsAndRendersFully) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VS_SOURCE_ASSET_DIR) / "art";
    std::set<std::string> ours;
    for (const char* dir : {"frame/", "lobby/"}) {
        // The registry lists the art of all registered clips, so the paths are narrowed to the two
        // folders checked here.
        for (const auto& p : ClipRegistry::allArtPaths())
            if (p.rfind(dir, 0) == 0) ours.insert(p);
    }
    // Every drawing in our folders is used, and every used one is there.
    std::set<std::string> onDisk;
    for (const char* dir : {"frame", "lobby"})
        for (const auto& e : fs::directory_iterator(root / dir))
            if (e.path().extension() == ".svg") onDisk.insert(std::string(dir) + "/" + e.path().filename().string());
    // Comparing whole sets catches both directions: a file no clip uses, and a path in a clip with
    // no file behind it.
    EXPECT_EQ(ours, onDisk);
    for (const std::string& p : ours) {
        ASSERT_TRUE(fs::is_regular_file(root / p)) << p;
        test::expectDrawable(p);
    }
}

}  // namespace
}  // namespace vs
