// A control button's caption shows only where its control acts on the page:
// the lobby and the side pages switch the bank off and show none; a game with
// fixed lines shows no line counts, only the double-up's colours.

#include "GamesFiveFixture.h"
#include "client/InputInterface.h"

namespace vs::test {
namespace {

// What each button shows: 'f' the whole caption, 's' its second function, '-' nothing.
std::string captions(InputInterface& bank) {
    std::string out;
    for (int b = 0; b < 10; ++b) {
        const Clip& text = bank.ctrlBtns()[static_cast<std::size_t>(b)]->require("text_mc");
        if (!text.visible()) out += '-';
        else out += text.currentFrame() == b + 1 ? 'f' : (text.currentFrame() == b + 11 ? 's' : '?');
    }
    return out;
}

TEST_F(GamesFiveTest, CaptionsShowOnlyWhereTheirButtonActs) {
    EXPECT_EQ(captions(app.bank()), "----------") << "the lobby";
    struct Case {
        int gameId;
        const char* shown;
    };
    // Lumarel chooses lines; Fervelo and Brasko play five fixed lines.
    for (const Case& c : {Case{1, "ffffffffff"}, Case{10, "ffs---sfff"}, Case{68, "ffs---sfff"}}) {
        open(c.gameId, 100);
        EXPECT_EQ(captions(app.bank()), c.shown) << c.gameId;
        app.client().initCardsBonus();
        EXPECT_EQ(captions(app.bank()), "----------") << "the card page after " << c.gameId;
    }
    app.client().initGambleBonus(10, 2);
    EXPECT_EQ(captions(app.bank()), "----------");
}

}  // namespace
}  // namespace vs::test
