// The art of the Dukarim and Varento games: the elements their pages add, the
// bonus pictures the Varento page asks for, and drawings the rasteriser can draw.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "client/Common.h"
#include "client/GameCatalog.h"
#include "platform/display/ClipRegistry.h"
#include "support/SvgLint.h"
#include "app/ArtCatalog.h"
#include "slots/games/ShippedGames.h"
#include "slots/games/varento/VarentoGame.h"

namespace vs {
namespace {

// Builds clips straight from the registry, without opening a game page, and checks their children,
// frames and labels. Two helpers supply the other side of a comparison: strokeColours reads the
// colours out of an SVG in the source assets, and largestPay works out from a game's rules the
// largest number a field must hold. Every test depends on SetUp having filled the registry. The
// loops over pay lines, pay-table fields and drawings also count what they visit, since a loop
// that matches nothing would otherwise pass.
class GamesArt : public ::testing::Test {
protected:
    // The app's whole catalogue, registered once for the binary: the page tests
    // beside these need it too.
    void SetUp() override { registerAllArt(); }
};

TEST_F(GamesArt, PagesCarryTheSharedElementsAndTheirOwn) {
    for (const char* game : {"Dukarim", "Varento"}) {
        auto page = ClipRegistry::make(std::string(game) + "Game");
        for (const char* n : {"slots_mc", "lines_win_mc", "lines_bet_mc", "credits_txt", "win_txt", "message_mc",
                              "main_bonus_message_mc", "red_bonus_message_mc", "gamble_layer_mc", "pay_table_layer_mc"})
            EXPECT_NE(page->child(n), nullptr) << game << " " << n;
        for (const char* c : {"Slot", "Gamble", "PayTable", "Info"})
            EXPECT_TRUE(ClipRegistry::has(std::string(game) + c)) << game << c;
    }
    auto dukarim = ClipRegistry::make("DukarimGame");
    Clip& panel = dukarim->require("win_bonus_message_mc");
    ASSERT_NE(panel.child("win_txt"), nullptr);
    EXPECT_TRUE(panel.child("win_txt")->isText());

    auto varento = ClipRegistry::make("VarentoGame");
    Clip& bg = varento->require("background_mc");
    EXPECT_EQ(bg.totalFrames(), 2);
    EXPECT_LT(varento->childIndex(&bg), varento->childIndex(&varento->require("slots_mc"))) << "under the reels";
}

TEST_F(GamesArt, VarentoBonusSymbolHasAStillAndAWinPicturePerReelAndMode) {
    auto slot = ClipRegistry::make("VarentoSlot");
    ASSERT_EQ(slot->totalFrames(), 10);
    // Symbol s stands on frame s + 1, so the bonus symbol 9 is on frame 10; that frame's first
    // child holds the labelled pictures.
    slot->gotoAndStop(10);
    Clip* pictures = slot->childAt(0);
    ASSERT_NE(pictures, nullptr);
    for (int reel : {0, 2, 4})
        for (bool free : {false, true}) {
            const std::string still = VarentoGame::bonusLabel(reel, false, free);
            const std::string win = VarentoGame::bonusLabel(reel, true, free);
            ASSERT_GT(pictures->frameOfLabel(still), 0) << still;
            ASSERT_GT(pictures->frameOfLabel(win), 0) << win;
            pictures->gotoAndPlay(win);
            Clip* pulse = pictures->child("pulse_mc");
            ASSERT_NE(pulse, nullptr) << win;
            // Three full lengths: an animation that plays once would have stopped on its last
            // frame by now, so one still playing must loop.
            for (int i = 0; i < 3 * pulse->totalFrames(); ++i) pulse->advanceFrame();
            EXPECT_TRUE(pulse->isPlaying()) << win << " loops";
            pictures->gotoAndStop(still);
            EXPECT_EQ(pictures->child("pulse_mc"), nullptr) << still;
        }
    // The two ends of the range: three reels, two modes and still or win make twelve labels, from
    // reel 1 at rest in the base game to reel 5 winning in free games.
    EXPECT_EQ(VarentoGame::bonusLabel(0, false, false), "f1");
    EXPECT_EQ(VarentoGame::bonusLabel(4, true, true), "f12");
}

// The stroke colours a drawing uses.
std::set<std::string> strokeColours(const std::string& svg) {
    std::ifstream in(std::filesystem::path(VS_SOURCE_ASSET_DIR) / "art" / svg);
    std::stringstream text;
    text << in.rdbuf();
    // Kept in a named string because the regex iterators point into it for the whole loop. A
    // drawing that can't be opened gives an empty text and so an empty set.
    const std::string body = text.str();
    std::set<std::string> colours;
    static const std::regex stroke("stroke=\"(#[0-9a-fA-F]{6})\"");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), stroke); it != std::sregex_iterator(); ++it)
        colours.insert((*it)[1]);
    return colours;
}

// A player finds a line of the rules page on the reels by its colour.
TEST_F(GamesArt, RulesPagesDrawEveryPayLineInTheColourOfTheReelsLine) {
    static const std::regex miniLine(".*mini_line_([0-9]+)\\.svg");
    int checked = 0;
    for (const GameListing& g : GameCatalog::games()) {
        if (!ClipRegistry::has(g.title + "Info")) continue;
        for (const ArtPiece& a : ClipRegistry::make(g.title + "Info")->frameDesc()->art) {
            std::smatch m;
            if (!std::regex_match(a.svg, m, miniLine)) continue;
            const std::set<std::string> onReels = strokeColours("slots/line_" + m[1].str() + ".svg");
            const std::set<std::string> shown = strokeColours(a.svg);
            ASSERT_FALSE(shown.empty()) << a.svg;
            // One direction only: the line on the reels may use further colours, but each colour
            // on the rules page must be among them.
            for (const std::string& c : shown)
                EXPECT_TRUE(onReels.contains(c)) << g.title << " line " << m[1] << " is drawn in " << c;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 9 + 9 + 9 + 9 + 5) << "every line of the five games with a rules page";
}

// The largest pay a pay-table field shows: the top bet step, the whole bet
// for the symbol paid anywhere, twice for a "_double_txt" field.
std::int64_t largestPay(const GameTables& t, const std::string& field) {
    int symbol = 0, count = 1;
    // sscanf returns how many numbers it read: 2 for slot_7_5_txt, 1 for slot_9_txt, which leaves
    // count at 1. Below 1 the name holds no symbol number and the pay is 0.
    if (std::sscanf(field.c_str(), "slot_%d_%d", &symbol, &count) < 1) return 0;
    if (symbol < 0 || symbol >= t.symbolCount()) return 0;
    // The search starts at 5, just past "slot_". In slot_9_txt the first and last underscore are
    // both at 6; in slot_7_5_txt they are at 6 and 8.
    const bool single = field.find('_', 5) == field.rfind('_');  // "slot_<s>_txt"
    if (single) count = 1;
    std::int64_t pay = t.payTable[static_cast<std::size_t>(symbol)][static_cast<std::size_t>(count - 1)];
    pay *= Common::stavrelBets.back();
    if (symbol == t.bonusSlotIndex || symbol == t.scatterSlotIndex) pay *= static_cast<std::int64_t>(t.payLines.size());
    if (field.find("_double_txt") != std::string::npos) pay *= 2;
    return pay;
}

// Every pay at the highest bet fits its field, and no field reaches into a
// symbol drawn beside it.
TEST_F(GamesArt, PayTableValuesFitTheirFieldsClearOfTheirSymbols) {
    // DejaVu Sans Bold's digits are 0.7 em wide.
    constexpr double kDigitEm = 0.7;
    for (const GameEntry& game : shippedGames()) {
        const GameTables& t = game.rules().tables();
        const auto page = ClipRegistry::make(t.name + "PayTable");
        const FrameDesc& f = *page->frameDesc();
        std::vector<Rect> symbols;
        for (const ChildDesc& c : f.children) {
            const Rect b = ClipRegistry::make(c.className)->localBounds();
            // The symbol's own offset is scaled before its position is added: bounds starting at
            // -10, scaled by 0.5 and placed at 100, start at 95.
            symbols.push_back({c.x + b.x * c.scaleX, c.y + b.y * c.scaleY, b.w * c.scaleX, b.h * c.scaleY});
        }
        int fields = 0;
        for (const TextDesc& field : f.texts) {
            if (field.name.rfind("slot_", 0) != 0) continue;
            ++fields;
            const std::string digits = std::to_string(largestPay(t, field.name));
            // Five digits at size 20 need 5 x 0.7 x 20 = 70 units of width.
            EXPECT_LE(digits.size() * kDigitEm * field.style.size, field.w) << t.name << " " << field.name;
            for (const Rect& sym : symbols) {
                // Two boxes are apart when one ends before the other begins on either axis; boxes
                // that only touch count as apart.
                const bool apart = field.x >= sym.x + sym.w || field.x + field.w <= sym.x ||
                                   field.y >= sym.y + sym.h || field.y + field.h <= sym.y;
                EXPECT_TRUE(apart) << t.name << " " << field.name << " reaches into a symbol at x " << sym.x;
            }
        }
        EXPECT_GE(fields, t.symbolCount() - 1) << t.name;
    }
}

TEST_F(GamesArt, EveryDrawingExistsAndUsesOnlyWhatTheRasteriserDraws) {
    int checked = 0;
    for (const auto& p : ClipRegistry::allArtPaths()) {
        // rfind with position 0 matches only at the start of the path, so this keeps the drawings
        // of three folders.
        if (p.rfind("dukarim/", 0) != 0 && p.rfind("varento/", 0) != 0 && p.rfind("tessaril/", 0) != 0) continue;
        ++checked;
        test::expectDrawable(p);
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace vs
