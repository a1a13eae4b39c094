// The account: reading its record field by field, when it saves, and what it saves.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "account/RecordFields.h"
#include "account/Terminal.h"
#include "client/Common.h"
#include "slots/engine/GameProperties.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/Xoshiro.h"
#include "platform/core/Services.h"
#include "support/CatalogRecords.h"
#include "support/RecordedSaves.h"

namespace vs {
namespace {

using test::RecordedSaves;
using test::testStartupDraws;

// Pins down how a Terminal reads its stored text, which changes make it save, and what the saved
// text holds. A table of records drives the reading tests, while the others change a Terminal and
// read the texts RecordedSaves collected. A record is four fields joined by "#": credits, pool,
// free ticket time and streak. Wins not yet collected are added to the credits and taken from the
// pool in the text only, so the live values and the saved ones can differ. The last tests compare
// start-up draws made from one fixed seed.
struct RecordCase {
    const char* name;
    std::optional<std::string> text;
    int credits;
    double pool;
    int freeTicket;
    int streak;
};

class TerminalRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(TerminalRecordTest, ReadsEachFieldOrItsDefault) {
    const RecordCase& c = GetParam();
    RecordedSaves saves;
    Terminal t(c.text, saves, testStartupDraws());
    EXPECT_EQ(t.credits(), c.credits);
    EXPECT_EQ(t.maxWin, c.pool);
    // Minus zero equals zero under ==, so the sign is compared apart to catch a pool of "-0" that
    // loses it.
    EXPECT_EQ(std::signbit(t.maxWin), std::signbit(c.pool));
    EXPECT_EQ(t.cardsBonusProperties.lastFreeTicketTime(), c.freeTicket);
    EXPECT_EQ(t.allinCounter, c.streak);
    // These three have no field in the record, so they must come out the same whatever the text
    // holds.
    EXPECT_EQ(t.percentage, 95);
    EXPECT_EQ(t.denomination, 10);
    EXPECT_EQ(t.currencyId, 0);
    EXPECT_TRUE(saves.records().empty()) << "construction does not save";
}

// Each field is read on its own: leading spaces and a sign are accepted, reading stops at the
// first character that does not fit, and a field with no number takes its default. So " 12abc"
// gives 12 and "\t-3.5e2x" gives -350. Whole numbers beyond int clamp to its ends, while a pool
// that is not finite falls back to 20000. A negative ticket time or streak becomes -1, but
// negative credits stay. The case names become test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Records, TerminalRecordTest,
    ::testing::Values(
        RecordCase{"NoRecord", std::nullopt, 10000, 20000, -1, -1},
        RecordCase{"Empty", "", 10000, 20000, -1, -1},
        RecordCase{"NoNumbers", "abc#xyz", 10000, 20000, -1, -1},
        RecordCase{"CreditsAlone", "500", 500, 20000, -1, -1},
        RecordCase{"FourFields", "12345#20085.5#1700000000#2", 12345, 20085.5, 1700000000, 2},
        RecordCase{"NegativeTicketAndStreak", "100#200#-5#-3", 100, 200, -1, -1},
        RecordCase{"MinusOnes", "1#2#-1#-1", 1, 2, -1, -1},
        RecordCase{"FieldsBeyondTheFourth", "1#2#3#0#99#junk", 1, 2, 3, 0},
        RecordCase{"SpacesSignsAndTrailingText", " 12abc#\t-3.5e2x# +7z# 4 5", 12, -350, 7, 4},
        RecordCase{"SeparatorAlone", "#", 10000, 20000, -1, -1},
        RecordCase{"SignsAlone", "-#+#-#+", 10000, 20000, -1, -1},  // a sign alone is no number
        RecordCase{"PoolWithoutLeadingDigit", "7#.5", 7, 0.5, -1, -1},
        RecordCase{"PoolWithoutTrailingDigit", "7#5.", 7, 5, -1, -1},
        RecordCase{"PoolWithExponent", "7#1e3", 7, 1000, -1, -1},
        RecordCase{"ExponentWithoutDigits", "7#2e", 7, 2, -1, -1},  // the "e" is ignored
        RecordCase{"CapitalExponent", "7#1.5E-1", 7, 0.15, -1, -1},
        RecordCase{"NegativeZeroPool", "7#-0", 7, -0.0, -1, -1},
        RecordCase{"InfinitePool", "7#inf", 7, 20000, -1, -1},
        RecordCase{"NanPool", "7#nan", 7, 20000, -1, -1},
        RecordCase{"InfinityPool", "7#infinity", 7, 20000, -1, -1},
        RecordCase{"HexFloatPool", "7#0x1p4", 7, 0, -1, -1},  // read as 0 followed by text
        RecordCase{"PoolBeyondDouble", "7#1e999", 7, 20000, -1, -1},
        RecordCase{"FieldsBeyondInt", "99999999999#1#99999999999#99999999999", INT_MAX, 1, INT_MAX, INT_MAX},
        RecordCase{"CreditsBelowInt", "-99999999999", INT_MIN, 20000, -1, -1},
        RecordCase{"CreditsFarBeyondInt", "99999999999999999999999999", INT_MAX, 20000, -1, -1}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(TerminalTest, WritesTheRecordAsFourFields) {
    RecordedSaves saves;
    Terminal t(std::string("12345#20085.5#1700000000#2"), saves, testStartupDraws());
    // Nothing has changed since the record was read, so the save has to be asked for directly.
    t.onSave();
    ASSERT_EQ(saves.records().size(), 1u);
    EXPECT_EQ(saves.records()[0], "12345#20085.5#1700000000#2");
    EXPECT_EQ(t.record(), saves.records()[0]);

    Terminal fresh(std::nullopt, saves, testStartupDraws());
    EXPECT_EQ(fresh.record(), "10000#20000#-1#-1");
}

TEST(TerminalTest, ThePoolIsWrittenAsTheShortestTextThatReadsBackTheSameValue) {
    // The list holds the awkward values: 0.1 and a third have no exact binary form, 5e-324 is the
    // smallest double above zero, and 19999.999999999996 is the double just below 20000, which a
    // text of fewer digits would round up.
    for (double v : {20000.0, -5.0, 0.1, 1.0 / 3.0, 20085.5, 123456789.125, 1e300, -2.5e-300, 5e-324, 0.0,
                     19999.999999999996}) {
        const std::string text = accountRecord::formatNumber(v);
        const auto back = accountRecord::parseNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, v) << text;
        // Whole numbers must have no decimal point, but only below 1e15, which leaves 1e300 free
        // to be written in another form.
        if (v == std::floor(v) && std::fabs(v) < 1e15) {
            EXPECT_EQ(text.find('.'), std::string::npos) << text;
        }
    }
    EXPECT_EQ(accountRecord::formatNumber(20000), "20000");
    EXPECT_EQ(accountRecord::formatNumber(20085.5), "20085.5");
    EXPECT_EQ(accountRecord::formatNumber(-5), "-5");
    EXPECT_EQ(accountRecord::formatNumber(0.1), "0.1");
}

TEST(TerminalTest, CreditsSaveOnlyWhenTheyChange) {
    RecordedSaves saves;
    Terminal t(std::string("1000#20000#-1#-1"), saves, testStartupDraws());
    t.setCredits(1000);
    EXPECT_TRUE(saves.records().empty());
    t.setCredits(900);
    ASSERT_EQ(saves.records().size(), 1u);
    EXPECT_EQ(saves.records()[0], "900#20000#-1#-1");
}

TEST(TerminalTest, CreditsBeyondThe32BitRangeClampInsteadOfWrapping) {
    RecordedSaves saves;
    Terminal t(std::nullopt, saves, testStartupDraws());
    // The sum is made in 64 bits; adding to a plain INT_MAX would overflow before the Terminal
    // ever saw the value.
    t.setCredits(std::int64_t{INT_MAX} + 5);
    EXPECT_EQ(t.credits(), INT_MAX);
    t.setCredits(std::int64_t{INT_MAX} + 6);  // the same clamped value: no save
    EXPECT_EQ(saves.records().size(), 1u);
    t.setCredits(std::int64_t{INT_MIN} - 1);
    EXPECT_EQ(t.credits(), INT_MIN);
    // INT_MIN has eleven characters with its sign, so twelve take in the "#" and prove that no
    // digit follows.
    EXPECT_EQ(saves.records().back().substr(0, 12), std::to_string(INT_MIN) + "#");
}

TEST(TerminalTest, TheFreeTicketTimeSavesEveryTimeItIsSet) {
    RecordedSaves saves;
    Terminal t(std::string("1#2#1700000000#3"), saves, testStartupDraws());
    // The time is the one already stored, and still it saves; credits set to their old value do
    // not.
    t.cardsBonusProperties.setLastFreeTicketTime(1700000000);
    ASSERT_EQ(saves.records().size(), 1u);
    EXPECT_EQ(saves.records()[0], "1#2#1700000000#3");
    // 2 to the power 40 is far beyond int, so both the value and its text must show INT_MAX.
    t.cardsBonusProperties.setLastFreeTicketTime(std::int64_t{1} << 40);
    EXPECT_EQ(t.cardsBonusProperties.lastFreeTicketTime(), INT_MAX);
    EXPECT_EQ(t.cardsBonusProperties.toString(), std::to_string(INT_MAX));
    EXPECT_EQ(saves.records().size(), 2u);
}

TEST(TerminalTest, PoolAndStreakAloneSaveNothingButRideWithTheNextSave) {
    RecordedSaves saves;
    Terminal t(std::nullopt, saves, testStartupDraws());
    // The pool and the streak are plain fields that set off no save, so a caller that changes them
    // alone must not expect them to be stored until something else saves.
    t.maxWin = 19000.5;
    t.allinCounter = 4;
    EXPECT_TRUE(saves.records().empty());
    t.setCredits(9990);
    ASSERT_EQ(saves.records().size(), 1u);
    EXPECT_EQ(saves.records()[0], "9990#19000.5#-1#4");
}

TEST(TerminalTest, AnUncollectedWinIsSavedAsCollected) {
    RecordedSaves saves;
    Terminal t(std::string("1000#20000#-1#-1"), saves, testStartupDraws(), std::nullopt, test::catalogRecordTypes());
    RoundRecord& lumarel = t.roundRecord("lumarel");
    lumarel.isTaken = false;
    lumarel.setPaid(25);  // the round record's own save
    ASSERT_EQ(saves.records().size(), 1u);
    // 25 credits at 10 units each are 250, which the record moves from the pool to the balance:
    // 1250 and 19750. The live credits and pool checked below have not moved.
    EXPECT_EQ(saves.records()[0].rfind("1250#19750#", 0), 0u) << saves.records()[0];
    EXPECT_EQ(t.credits(), 1000);
    EXPECT_EQ(t.maxWin, 20000);
}

TEST(TerminalTest, EveryGamesUncollectedWinFoldsInAndCollectedOrZeroWinsDoNot) {
    RecordedSaves saves;
    const std::vector<RoundRecordType> games = test::catalogRecordTypes();
    ASSERT_GE(games.size(), 2u);
    Terminal t(std::string("1000#20000#-1#-1"), saves, testStartupDraws(), std::nullopt, games);
    // The units a record owes the balance: ten to a credit at this denomination.
    const auto record = [](int owed) {
        // What is owed goes up in the credits and down in the pool by the same amount, so the two
        // always add up to 21000.
        return std::to_string(1000 + owed) + "#" + std::to_string(20000 - owed) + "#-1#-1";
    };
    int owed = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        RoundRecord& round = t.roundRecord(games[i].key);
        round.isTaken = false;
        const int credits = static_cast<int>(i) + 1;
        round.setPaid(credits);  // 1, 2, ... credits
        owed += 10 * credits;
    }
    EXPECT_EQ(t.record(), record(owed));

    t.roundRecord(games[1].key).isTaken = true;  // collected: already in credits
    t.roundRecord(games.back().key).setPaid(0);
    // Game i was paid i + 1 credits, so the second game's 2 and the last game's count of games
    // drop out, at 10 units each. With three games, 60 less 20 and 30 leaves 10.
    owed -= 10 * 2 + 10 * static_cast<int>(games.size());
    EXPECT_EQ(t.record(), record(owed));
    // One save for each win set in the loop and one for the win set to zero; marking a win as
    // collected saves nothing.
    EXPECT_EQ(saves.records().size(), games.size() + 1) << "each change of a win saves";
}

TEST(TerminalTest, RoundRecordsAreBuiltInTheOrderGivenAndFoundByKey) {
    std::vector<std::string> built;
    auto kind = [&built](const std::string& key) {
        // The key is captured by value because the returned function runs after kind has returned,
        // while built must be a reference so the test sees what was added.
        return RoundRecordType{key, [&built, key](RoundRecord::SaveHandler save, Xoshiro256StarStar) {
                                   built.push_back(key);
                                   return std::make_unique<RoundRecord>(std::move(save));
                               }};
    };
    RecordedSaves saves;
    Terminal t(std::string("1000#20000#-1#-1"), saves, testStartupDraws(), std::nullopt, {kind("b"), kind("a")});
    EXPECT_EQ(built, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(t.hasRoundRecord("a"));
    EXPECT_FALSE(t.hasRoundRecord("c"));
    // An unknown key throws and does not create a record, so callers that are unsure ask
    // hasRoundRecord first.
    EXPECT_THROW(t.roundRecord("c"), std::out_of_range);
    t.roundRecord("a").isTaken = false;
    t.roundRecord("a").setPaid(3);
    ASSERT_EQ(saves.records().size(), 1u) << "a record saves the account it was built by";
    EXPECT_EQ(saves.records()[0], "1030#19970#-1#-1");
}

TEST(TerminalTest, TheGambleHistoryIsFourSuitsFromItsOwnStream) {
    ScriptedRandom random({}, 0.5);
    Services s;
    s.random = &random;
    Services::install(s);
    Common::reset();
    const RandomStreams draws(42);
    GambleBonusProperties history(draws);
    // Asking for the same stream again starts the same sequence from its beginning, so the test
    // can repeat the four draws without looking inside the class.
    Xoshiro256StarStar own = draws.stream(GambleBonusProperties::kStartupStream);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(scaleToRange(own.nextDouble(), 0, 3));
    EXPECT_EQ(history.gambleIcons, expected);
    EXPECT_EQ(random.draws(), 0u) << "the direct source is not touched";
    EXPECT_TRUE(Common::randArr.empty()) << "nor the pooled one";
    // The services hold a pointer to the local random source, so they are taken down before it
    // goes out of scope.
    Services::uninstall();
    Common::reset();
}

// What each consumer drew at start-up: every catalog game's first screen and
// cards, and the gamble history.
struct Starts {
    // Keyed by game, so two sets of starts compare equal whatever order the games were built in.
    std::map<std::string, std::pair<std::vector<int>, std::vector<int>>> games;
    std::vector<int> gambleIcons;
    bool operator==(const Starts&) const = default;
};

Starts startsOf(const std::vector<RoundRecordType>& games) {
    RecordedSaves saves;
    // The seed is the same in each call, so any difference between two results comes from the list
    // of games.
    Terminal t(std::nullopt, saves, RandomStreams(7), std::nullopt, games);
    Starts s;
    for (const RoundRecordType& g : games)
        if (auto* r = dynamic_cast<GameProperties*>(&t.roundRecord(g.key))) s.games[g.key] = {r->slots, r->gambleIcons};
    // The gamble history is compared too: it belongs to no game, and a longer or shorter list must
    // leave it alone.
    s.gambleIcons = t.gambleBonusProperties.gambleIcons;
    return s;
}

TEST(TerminalTest, TheGamesListedAndTheirOrderChangeNoOtherStart) {
    const std::vector<RoundRecordType> games = test::catalogRecordTypes();
    ASSERT_GE(games.size(), 3u);
    const Starts listed = startsOf(games);

    const std::vector<RoundRecordType> reversed(games.rbegin(), games.rend());
    EXPECT_EQ(startsOf(reversed), listed);

    // One more game, listed first, that draws a great deal at its start.
    std::vector<RoundRecordType> oneMore = games;
    // The thousand draws come from the generator this game was handed. If the games shared one,
    // each game after it would start differently. It is a plain RoundRecord, which startsOf leaves
    // out, so the results can be compared whole.
    oneMore.insert(oneMore.begin(), RoundRecordType{"greedy", [](RoundRecord::SaveHandler save, Xoshiro256StarStar d) {
                                                        for (int i = 0; i < 1000; ++i) d.next();
                                                        return std::make_unique<RoundRecord>(std::move(save));
                                                    }});
    EXPECT_EQ(startsOf(oneMore), listed);

    // One game fewer: the others start as they did.
    Starts oneLess = startsOf({games.begin() + 1, games.end()});
    Starts expected = listed;
    expected.games.erase(games.front().key);
    EXPECT_EQ(oneLess, expected);

    // The streams are the games' own: no two games start alike.
    std::set<std::vector<int>> cards;
    // A set keeps equal card lists once, so it is as large as the number of games only when no two
    // lists are the same.
    for (const auto& [key, start] : listed.games) cards.insert(start.second);
    EXPECT_EQ(cards.size(), listed.games.size());
}

}  // namespace
}  // namespace vs
