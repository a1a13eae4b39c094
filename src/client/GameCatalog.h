#pragma once
// The catalog of games: all that the frame, the lobby, the account and the
// sounds know of a game, one listing per game. The games list themselves here
// when the app is wired; nothing at this level knows a game by name. The
// account builds the round records in catalog order; the lobby shows the
// tiles by rating.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/RoundRecord.h"
#include "client/Page.h"
#include "client/SoundCues.h"

namespace vs {

// What a game's lobby tile shows beside its name.
struct GameTile {
    std::string picture;  // asset path of the drawing
    std::string tagline;
};

struct GameListing {
    int id = 0;              // what initGame opens it by; the frame of its tile picture
    int rating = 0;          // its place in the lobby: lowest first, a tie in catalog order
    std::string key;         // "lumarel": the account keeps its round record under it
    std::string title;       // "Lumarel": its page class is the title followed by "Game"
    GameTile tile;
    std::vector<CueInfo> cues;  // the sound cues only this game plays
    RoundRecordType::Make makeRecord;
    PageRegistry::Factory makePage;
    std::function<void()> defineArt;  // defines the game's clip classes

    std::string pageClass() const { return title + "Game"; }
};

class GameCatalog {
public:
    // Lists a game after the others; a listing with the same key is replaced
    // where it stands. Ids and keys are unique (asserted).
    static void add(GameListing game);
    static void remove(std::string_view key);
    static const std::vector<GameListing>& games();
    // nullptr when no game has it.
    static const GameListing* byId(int id);
    static const GameListing* byKey(std::string_view key);
    // The game that an id the catalog lacks opens; nullptr before one is set.
    static void setFallback(std::string key);
    static const GameListing* fallback();
    // The game that initGame(id) opens: the one listed under id, else the fallback.
    static const GameListing* opening(int id);

    // The ids by rating: the lobby's tile order.
    static std::vector<int> ids();
    // The round records the account builds, in catalog order.
    static std::vector<RoundRecordType> recordTypes();
};

}  // namespace vs
