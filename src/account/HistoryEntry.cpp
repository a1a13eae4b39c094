/*
 * Converts history entries to table rows and back, and to a single JSON object for output. Scalars
 * go straight into columns, while the screen, wins, gambles, free games and detail become JSON
 * texts that small helpers write and read. Reading throws on a wrong type, a missing key or a
 * number out of range; fromHistoryRow catches that and turns it into a refusal naming the column.
 * historyJson builds on toHistoryRow, so its values match the stored ones. A key changed on the
 * writing side must change on the reading side too.
 */
#include "account/HistoryEntry.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace vs {

using Json = nlohmann::json;

namespace {

// Indexed by HistoryKind's value, so the order must follow the enum; a new kind also needs the
// loop bound in historyKindOf raised.
constexpr const char* kKindNames[] = {"round", "cards", "gamble", "bonus"};

// A whole number of T's range, or a refusal: a fraction, a text or a number
// beyond the range does not read.
template <class T>
T whole(const Json& j) {
    if (!j.is_number_integer()) throw std::invalid_argument("not a whole number: " + j.dump());
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // The library holds a parsed non-negative integer as unsigned. Comparing it as 64-bit unsigned
    // before the cast keeps a huge value from wrapping: for int, 2147483648 exceeds 2147483647 and
    // throws.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > hi) throw std::out_of_range("too large: " + j.dump());
        return static_cast<T>(j.get<std::uint64_t>());
    }
    const std::int64_t v = j.get<std::int64_t>();
    // The v > 0 test guards the unsigned cast, which would turn -1 into 18446744073709551615 and
    // refuse it.
    if (v < static_cast<std::int64_t>(lo) || (v > 0 && static_cast<std::uint64_t>(v) > hi))
        throw std::out_of_range("out of range: " + j.dump());
    return static_cast<T>(v);
}

// get_ref throws when the value is not an array; plain iteration would take a lone number as a
// list of one.
std::vector<int> wholes(const Json& a) {
    std::vector<int> v;
    for (const Json& j : a.get_ref<const Json::array_t&>()) v.push_back(whole<int>(j));
    return v;
}

Json winsJson(const std::vector<HistoryWin>& wins) {
    // Set to an array at once, because a default Json is null and an empty list would be stored as
    // "null".
    Json a = Json::array();
    for (const HistoryWin& w : wins)
        a.push_back({{"type", w.type}, {"line", w.line}, {"win", w.win}, {"slot", w.slot}, {"slots", w.slots}});
    return a;
}

std::vector<HistoryWin> winsOf(const Json& a) {
    std::vector<HistoryWin> wins;
    for (const Json& w : a.get_ref<const Json::array_t&>())
        wins.push_back(HistoryWin{w.at("type").get<std::string>(), whole<int>(w.at("line")),
                                  whole<std::int64_t>(w.at("win")), whole<int>(w.at("slot")), whole<int>(w.at("slots"))});
    return wins;
}

// The symbols and the marked positions; the wins go in a column of their own.
Json screenJson(const HistorySpin& s) { return {{"symbols", s.screen}, {"marked", s.marked}, {"win", s.win}}; }

// The wins come separately because a paid spin has them in another column, a free spin inside its
// own object.
HistorySpin spinOf(const Json& screen, const Json& wins) {
    HistorySpin s;
    s.screen = wholes(screen.at("symbols"));
    s.marked = wholes(screen.at("marked"));
    s.win = whole<std::int64_t>(screen.at("win"));
    s.wins = winsOf(wins);
    return s;
}

Json freeGamesJson(const HistoryEntry& e) {
    Json spins = Json::array();
    for (const HistorySpin& s : e.freeSpins) {
        Json j = screenJson(s);
        j["wins"] = winsJson(s.wins);
        spins.push_back(std::move(j));
    }
    return {{"awarded", e.freeGamesAwarded}, {"played", e.freeGamesPlayed}, {"spins", spins}};
}

Json gamblesJson(const std::vector<HistoryGamble>& steps) {
    Json a = Json::array();
    for (const HistoryGamble& g : steps)
        a.push_back({{"choice", g.choice}, {"card", g.card}, {"won", g.won}, {"paid", g.paid}});
    return a;
}

Json detailJson(const HistoryDetail& detail) {
    Json o = Json::object();
    // Each value keeps its own JSON type, so detailOf can pick the same variant alternative. The
    // library sorts an object's names, and of two equal names the later value stays.
    for (const auto& item : detail) std::visit([&o, &item](const auto& v) { o[item.first] = v; }, item.second);
    return o;
}

HistoryDetail detailOf(const Json& o) {
    HistoryDetail d;
    for (const auto& [name, v] : o.get_ref<const Json::object_t&>()) {
        // A value that is neither boolean, whole number nor text, such as 1.5 or null, reaches the
        // string read and throws.
        if (v.is_boolean())
            d.emplace_back(name, v.get<bool>());
        else if (v.is_number_integer())
            d.emplace_back(name, whole<std::int64_t>(v));
        else
            d.emplace_back(name, v.get<std::string>());
    }
    return d;
}

}  // namespace

const char* historyKindName(HistoryKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<HistoryKind> historyKindOf(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kKindNames[i]) return static_cast<HistoryKind>(i);
    return std::nullopt;
}

HistoryRow toHistoryRow(const HistoryEntry& e) {
    HistoryRow r;
    r.seq = e.seq;
    r.kind = historyKindName(e.kind);
    r.game = e.game;
    r.time = e.time;
    r.timeSource = e.serverTime ? "server" : "local";
    r.betPerLine = e.betPerLine;
    r.lines = e.lines;
    r.denomination = e.denomination;
    r.screen = screenJson(e.spin).dump();
    r.wins = winsJson(e.spin.wins).dump();
    r.gambles = gamblesJson(e.gambles).dump();
    r.freeGames = freeGamesJson(e).dump();
    r.detail = detailJson(e.detail).dump();
    r.win = e.win;
    r.balanceBefore = e.balanceBefore;
    r.balanceAfter = e.balanceAfter;
    r.finished = e.finished;
    return r;
}

std::optional<HistoryEntry> fromHistoryRow(const HistoryRow& r, std::string* why) {
    // A caller that passes no why still gets the refusal, without the reason.
    auto refuse = [why](std::string reason) -> std::optional<HistoryEntry> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    HistoryEntry e;
    const auto kind = historyKindOf(r.kind);
    if (!kind) return refuse("kind \"" + r.kind + "\"");
    if (r.timeSource != "server" && r.timeSource != "local") return refuse("time source \"" + r.timeSource + "\"");
    e.seq = r.seq;
    e.kind = *kind;
    e.game = r.game;
    e.time = r.time;
    e.serverTime = r.timeSource == "server";
    e.betPerLine = static_cast<int>(r.betPerLine);
    e.lines = static_cast<int>(r.lines);
    e.denomination = static_cast<int>(r.denomination);
    e.win = r.win;
    e.balanceBefore = r.balanceBefore;
    e.balanceAfter = r.balanceAfter;
    e.finished = r.finished;
    // Updated before each parse, so that the catch below can name the column that failed.
    const char* column = "screen";
    try {
        // The empty list stands in until the wins column is read next.
        e.spin = spinOf(Json::parse(r.screen), Json::array());
        column = "wins";
        e.spin.wins = winsOf(Json::parse(r.wins));
        column = "gambles";
        const Json gambles = Json::parse(r.gambles);
        for (const Json& g : gambles.get_ref<const Json::array_t&>())
            e.gambles.push_back(HistoryGamble{g.at("choice").get<std::string>(), g.at("card").get<std::string>(),
                                              g.at("won").get<bool>(), whole<std::int64_t>(g.at("paid"))});
        column = "free_games";
        const Json free = Json::parse(r.freeGames);
        e.freeGamesAwarded = whole<int>(free.at("awarded"));
        e.freeGamesPlayed = whole<int>(free.at("played"));
        for (const Json& s : free.at("spins").get_ref<const Json::array_t&>()) e.freeSpins.push_back(spinOf(s, s.at("wins")));
        column = "detail";
        e.detail = detailOf(Json::parse(r.detail));
    } catch (const std::exception& ex) {
        return refuse(std::string("column ") + column + ": " + ex.what());
    }
    return e;
}

std::string historyJson(const HistoryEntry& e) {
    const HistoryRow r = toHistoryRow(e);
    // The JSON columns are parsed again so that they nest as lists and objects instead of
    // appearing as quoted texts.
    Json o = {{"seq", r.seq},
              {"kind", r.kind},
              {"game", r.game},
              {"time", r.time},
              {"time_source", r.timeSource},
              {"bet_per_line", r.betPerLine},
              {"lines", r.lines},
              {"denomination", r.denomination},
              {"screen", Json::parse(r.screen)},
              {"wins", Json::parse(r.wins)},
              {"gambles", Json::parse(r.gambles)},
              {"free_games", Json::parse(r.freeGames)},
              {"detail", Json::parse(r.detail)},
              {"win", r.win},
              {"balance_before", r.balanceBefore},
              {"balance_after", r.balanceAfter},
              {"finished", r.finished}};
    return o.dump();
}

}  // namespace vs
