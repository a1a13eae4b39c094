/*
 * Keeps the game listings in one vector in the order they were added and answers every lookup by a
 * linear search through it. The lookups return pointers into that vector, so add or remove can
 * leave earlier results dangling. The fallback is stored as a key and looked up at each call, so
 * it may be set before its game is listed.
 */
#include "client/GameCatalog.h"

#include <algorithm>
#include <cassert>

namespace vs {

namespace {
// Built on first use, so a listing can be added whatever the order in which static objects are
// initialised.
std::vector<GameListing>& listings() {
    static std::vector<GameListing> games;
    return games;
}

std::string& fallbackKey() {
    static std::string key;
    return key;
}
}  // namespace

void GameCatalog::add(GameListing game) {
    assert(!game.key.empty() && game.id > 0 && "a game has a key and an id");
    auto& games = listings();
    auto same = std::find_if(games.begin(), games.end(), [&](const GameListing& g) { return g.key == game.key; });
    assert(std::none_of(games.begin(), games.end(),
                        [&](const GameListing& g) { return g.id == game.id && g.key != game.key; }) &&
           "two games share an id");
    // Replacing in place keeps the game's position, which decides ties in rating and the order of
    // the round records.
    if (same != games.end()) {
        *same = std::move(game);
    } else {
        games.push_back(std::move(game));
    }
}

void GameCatalog::remove(std::string_view key) {
    std::erase_if(listings(), [key](const GameListing& g) { return g.key == key; });
}

const std::vector<GameListing>& GameCatalog::games() { return listings(); }

const GameListing* GameCatalog::byId(int id) {
    for (const auto& g : listings())
        if (g.id == id) return &g;
    return nullptr;
}

const GameListing* GameCatalog::byKey(std::string_view key) {
    for (const auto& g : listings())
        if (g.key == key) return &g;
    return nullptr;
}

void GameCatalog::setFallback(std::string key) { fallbackKey() = std::move(key); }

const GameListing* GameCatalog::fallback() { return byKey(fallbackKey()); }

const GameListing* GameCatalog::opening(int id) {
    const GameListing* game = byId(id);
    return game ? game : fallback();
}

std::vector<int> GameCatalog::ids() {
    std::vector<const GameListing*> byRating;
    for (const auto& g : listings()) byRating.push_back(&g);
    // The stable sort keeps catalog order among equals: ids 7, 8, 9 with ratings 2, 1, 2 come out
    // as 8, 7, 9.
    std::stable_sort(byRating.begin(), byRating.end(),
                     [](const GameListing* a, const GameListing* b) { return a->rating < b->rating; });
    std::vector<int> ids;
    for (const GameListing* g : byRating) ids.push_back(g->id);
    return ids;
}

std::vector<RoundRecordType> GameCatalog::recordTypes() {
    std::vector<RoundRecordType> types;
    for (const auto& g : listings()) types.push_back({g.key, g.makeRecord});
    return types;
}

}  // namespace vs
