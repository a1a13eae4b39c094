#pragma once
// A slot game as the game catalog lists it: its id and key, its rules over its
// table set, its round record, page, art, lobby tile and own sound cues. A
// game's folder fills one; slots/games/ShippedGames.cpp lists them.

#include <memory>
#include <string>
#include <vector>

#include "client/GameCatalog.h"
#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/RandomContext.h"

namespace vs {

class GameClient;

struct GameEntry {
    int id = 0;
    int rating = 0;   // its place among the lobby's tiles, lowest first
    std::string key;  // lower-case game name
    const GameRules& (*rules)() = nullptr;
    // Its round record with the cards and the first screen drawn from rng.
    std::unique_ptr<GameProperties> (*makeProperties)(GameProperties::SaveHandler, RandomContext&) = nullptr;
    // Its page over its record, built and ready.
    std::unique_ptr<Page> (*makePage)(GameClient&, GameProperties&) = nullptr;
    void (*defineArt)() = nullptr;
    GameTile tile;
    std::vector<CueInfo> cues;  // the sound cues only this game plays
};

template <class Record>
std::unique_ptr<GameProperties> makeRecordOf(GameProperties::SaveHandler saveHandler, RandomContext& rng) {
    return std::make_unique<Record>(std::move(saveHandler), rng);
}

// The entry of a game whose round record is Record and whose page is GamePage,
// a slot game page built over its record.
template <class GamePage, class Record>
GameEntry slotGameEntry(GameEntry game) {
    game.makeProperties = &makeRecordOf<Record>;
    game.makePage = [](GameClient& holder, GameProperties& record) -> std::unique_ptr<Page> {
        return GamePage::template create<GamePage>(holder, record);
    };
    return game;
}

// The catalog's listing of the game: named after its tables, its record drawn
// from the start-up stream the account gives it, its page over the account's
// record of it.
GameListing listingOf(const GameEntry& game);
// Lists the game in the catalog (again: its listing is replaced).
void listGame(const GameEntry& game);

}  // namespace vs
