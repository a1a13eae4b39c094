// The game catalog is the one source of a game: every listed game has its
// page, art, tile, record and cues, and a game listed there and nowhere else
// opens from the lobby, spins and is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/pilot/PilotGame.h"
#include "client/GameCatalog.h"
#include "lobby/GameSelectorMc.h"
#include "platform/os/AssetDir.h"
#include "platform/display/ClipRegistry.h"
#include "slots/games/ShippedGames.h"
#include "support/AppHarness.h"

namespace vs::test {
namespace {

// A game listed for one test only.
class Listed {
public:
    explicit Listed(const GameEntry& game) : key_(game.key) {
        listShippedGames();
        listGame(game);
    }
    ~Listed() { GameCatalog::remove(key_); }
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

private:
    std::string key_;
};

// Every cue the game's tables and rules can start.
std::set<std::string> cuesNamedBy(const GameRules& rules) {
    const GameTables& t = rules.tables();
    std::set<std::string> cues;
    for (const std::string& s : t.combsSounds) cues.insert("Sound" + s);
    if (rules.hasFreeGames()) cues.insert({t.bonusStartCue, t.bonusEndCue});
    if (t.bonusSlotIndex >= 0) {
        // The bonus symbol on every reel that can show it.
        Screen bonusReels{};
        for (int c = 0; c < t.reels; ++c)
            if (!rules.options().bonusOnEvenReelsOnly || c % 2 == 0)
                bonusReels[static_cast<std::size_t>(c * 3 + 1)] = t.bonusSlotIndex;
        for (const std::string& c : rules.stopScrollingSounds(bonusReels))
            if (!c.empty()) cues.insert("Sound" + c);
    }
    return cues;
}

void expectComplete(AppHarness& app, const GameListing& listed) {
    SCOPED_TRACE(listed.key);
    const GameEntry* entry = findShippedGame(listed.key);
    const GameRules& rules = entry ? entry->rules() : pilotRules();
    const GameTables& t = rules.tables();

    // Its record, under its key and of the engine's kind.
    ASSERT_TRUE(app.terminal().hasRoundRecord(listed.key));
    EXPECT_NO_THROW(app.terminal().roundRecord<GameProperties>(listed.key));

    // Its art: the page and every class the page makes by name.
    for (const std::string& cls : {t.gameClass(), t.slotClass(), t.gambleClass()})
        EXPECT_TRUE(ClipRegistry::has(cls)) << cls;
    for (const std::string& cls : t.infoPagesClass) EXPECT_TRUE(ClipRegistry::has(cls)) << cls;

    // Its tile: a picture that is carried, on the frame of its id.
    const auto image = ClipRegistry::classOf("GameImage");
    ASSERT_GE(static_cast<int>(image->frames.size()), listed.id);
    const FrameDesc& tile = image->frames[static_cast<std::size_t>(listed.id - 1)];
    ASSERT_FALSE(tile.art.empty());
    EXPECT_EQ(tile.art[0].svg, listed.tile.picture);
    EXPECT_TRUE(std::filesystem::exists(artPath(listed.tile.picture))) << listed.tile.picture;

    // Its cues: each one its tables can start is carried, and none of its own
    // shadows another cue.
    for (const std::string& cue : cuesNamedBy(rules)) EXPECT_NE(findSoundCue(cue), nullptr) << cue;
    for (const CueInfo& own : listed.cues) EXPECT_EQ(findSoundCue(own.name), &own) << own.name;

    // Its page: the game's own, opened by its id.
    app.client().initGame(listed.id);
    ASSERT_NE(app.page(), nullptr);
    EXPECT_EQ(app.page()->view->className(), t.gameClass());
    auto* page = app.pageAs<SlotGamePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(&page->game(), &app.terminal().roundRecord(listed.key));
    app.press(0);
}

TEST(GameCatalog, EveryListedGameHasItsPageArtTileRecordAndCues) {
    AppHarness app(inMemory());
    ASSERT_EQ(GameCatalog::games().size(), shippedGames().size());
    std::set<int> ids;
    for (const GameListing& g : GameCatalog::games()) {
        EXPECT_TRUE(ids.insert(g.id).second) << "one id, one game: " << g.id;
        expectComplete(app, g);
    }
}

TEST(GameCatalog, ListsTheSixShippedGamesUnderTheirIdsInTheLobbysOrder) {
    listShippedGames();
    const std::vector<std::pair<int, std::string>> shipped = {{10, "fervelo"}, {1, "lumarel"},  {13, "varento"},
                                                              {14, "tessaril"}, {3, "dukarim"}, {68, "brasko"}};
    std::vector<int> inOrder;
    for (int id : GameCatalog::ids()) {
        const GameListing* game = GameCatalog::byId(id);
        ASSERT_NE(game, nullptr) << id;
        for (const auto& [shippedId, key] : shipped)
            if (shippedId == id) {
                EXPECT_EQ(game->key, key);
                inOrder.push_back(id);
            }
    }
    EXPECT_EQ(inOrder, (std::vector<int>{10, 1, 13, 14, 3, 68})) << "others may stand between them";
}

TEST(GameCatalog, AGameListedThereAloneOpensFromTheLobbySpinsAndIsSaved) {
    Listed pilot(pilotEntry());
    AppHarness app(inMemory());
    EXPECT_EQ(app.client().gamesIds().back(), kPilotId) << "its rating puts it last";
    expectComplete(app, *GameCatalog::byKey("pilot"));

    // Seven games or more fill more than one page of tiles: the left arrow
    // turns from the first to the last, where the last game is highlighted
    // (from a lobby that starts on the first page, not on a game just left).
    app.client().initGameSelector();
    const std::string tile =
        "game_btn_" + std::to_string((GameCatalog::games().size() - 1) % GameSelectorMc::gamesPerPage);
    app.click("button_left_mc");
    EXPECT_EQ(app.frame(tile + ".game_image_mc"), kPilotId);
    ASSERT_TRUE(app.click(tile));
    auto* page = app.pageAs<PilotGame>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(app.text("lines_bet_txt"), "3");

    const int before = app.terminal().credits();
    app.press(7);
    app.advance(3000);
    const int stake = page->game().betPerLine * 3 * app.terminal().denomination;
    const int after = app.terminal().credits();
    EXPECT_EQ(after, before - stake);
    EXPECT_FALSE(page->game().isTaken) << "a paid spin was bought";
    EXPECT_EQ(page->reelWindow(), page->game().slots) << "the reels landed on the recorded result";

    // Its record reaches the saved account like any other game's.
    GameProperties& record = app.terminal().roundRecord<GameProperties>("pilot");
    record.isTaken = false;
    record.setPaid(7);
    EXPECT_EQ(app.stored("terminal_data").value_or("").substr(0, std::to_string(after + 70).size() + 1),
              std::to_string(after + 70) + "#");
}

// What a run starts with outside the lobby: each catalog game's first screen
// and double-up cards, the gamble page's history, and the next draw a page
// makes from the direct source.
struct FirstScreens {
    std::map<std::string, std::pair<std::vector<int>, std::vector<int>>> games;
    std::vector<int> gambleIcons;
    double nextDirectDraw = 0;
    bool operator==(const FirstScreens&) const = default;
};

FirstScreens firstScreens() {
    AppHarness app(inMemory());
    FirstScreens f;
    for (const GameEntry& g : shippedGames()) {
        const auto& r = app.terminal().roundRecord<GameProperties>(g.key);
        f.games[g.key] = {r.slots, r.gambleIcons};
    }
    f.gambleIcons = app.terminal().gambleBonusProperties.gambleIcons;
    f.nextDirectDraw = app.random->nextDouble();
    return f;
}

// The catalog listed in the reverse order for one test.
class ListedInReverse {
public:
    ListedInReverse() {
        listShippedGames();
        saved_ = GameCatalog::games();
        relist({saved_.rbegin(), saved_.rend()});
    }
    ~ListedInReverse() { relist(saved_); }
    ListedInReverse(const ListedInReverse&) = delete;
    ListedInReverse& operator=(const ListedInReverse&) = delete;

private:
    static void relist(const std::vector<GameListing>& games) {
        for (const GameListing& g : std::vector<GameListing>(GameCatalog::games())) GameCatalog::remove(g.key);
        for (const GameListing& g : games) GameCatalog::add(g);
    }
    std::vector<GameListing> saved_;
};

TEST(GameCatalog, OneMoreGameOrAnotherOrderChangesNoOtherFirstScreen) {
    const FirstScreens listed = firstScreens();
    {
        Listed pilot(pilotEntry());
        EXPECT_EQ(firstScreens(), listed) << "one more game";
    }
    {
        ListedInReverse reversed;
        ASSERT_EQ(GameCatalog::games().front().key, shippedGames().back().key);
        EXPECT_EQ(firstScreens(), listed) << "the games in the reverse order";
    }
}

}  // namespace
}  // namespace vs::test
