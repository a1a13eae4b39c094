/*
 * Turns a slot game's entry into a catalog listing, wrapping its factories in the signatures the
 * catalog calls.
 */
#include "slots/engine/GameEntry.h"

#include <cassert>

#include "client/GameClient.h"

namespace vs {

GameListing listingOf(const GameEntry& game) {
    assert(game.rules && game.makeProperties && game.makePage && "a slot game has rules, a record and a page");
    GameListing l;
    l.id = game.id;
    l.rating = game.rating;
    l.key = game.key;
    l.title = game.rules().tables().name;
    l.tile = game.tile;
    l.cues = game.cues;
    // The stream comes by value and its wrapper lives only for this call, so a record must not
    // keep a reference to rng.
    l.makeRecord = [make = game.makeProperties](RoundRecord::SaveHandler h,
                                                Xoshiro256StarStar startupDraws) -> std::unique_ptr<RoundRecord> {
        SimRandomContext rng(startupDraws);
        return make(std::move(h), rng);
    };
    // The key is captured by value, and the record is looked up only when a page is made.
    l.makePage = [make = game.makePage, key = game.key](GameClient& holder, const PageArgs&) {
        return make(holder, holder.terminal().roundRecord<GameProperties>(key));
    };
    l.defineArt = game.defineArt;
    return l;
}

void listGame(const GameEntry& game) { GameCatalog::add(listingOf(game)); }

}  // namespace vs
