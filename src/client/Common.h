#pragma once
// Tables and small operations that more than one page uses.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vs {

class Common {
public:
    static const std::vector<int> stavrelBets;            // 1 .. 300
    static int bonusInterval;                             // seconds between free tickets
    static const std::vector<int> cardsBonusMultiplier;   // 1, 25, 50, 150
    static const std::vector<int> denominations;          // 1, 2, 5, 10, 20
    static const std::vector<std::string> currenciesTitles;  // "CHP", "EUR", "RUR"
    static std::vector<double> randArr;                   // the pooled source's pool
    static constexpr int kRandPoolSize = 100000;

    static int initStavrelBet(double credits, int lines);
    // direct = true: a fresh uniform float; false: the pooled source.
    static double rand(bool direct = true);
    // The next pooled draws give these values, in order, ahead of the pool,
    // which stays as it is: a test chooses an outcome through the draws the
    // game makes anyway.
    static void queuePooled(const std::vector<double>& next);
    // The same, and onFirstDrawn runs as the first of them is drawn: a choice
    // that also needs direct draws hands them out only then, so that no draw
    // made before it (a reel's filler, say) takes them.
    static void queuePooled(const std::vector<double>& next, std::function<void()> onFirstDrawn);
    // Queued pooled values not drawn yet.
    static std::size_t queuedPooled() { return pooledQueue.size(); }
    static int randRange(int min, int max, bool direct = true);
    static int randCompare(int a, int b);
    static std::vector<int> shuffleIndexes(int n);
    // The integers 0 to n - 1 in the order a merge sort by compare leaves them
    // (negative: the first goes before the second). The comparison may answer
    // at random and contradict itself: the sort still ends inside the list.
    // shuffleIndexes sorts by randCompare.
    static std::vector<int> sortIndexes(int n, const std::function<int(int, int)>& compare);
    static std::string secToString(std::int64_t seconds);
    // The nearest whole number, a half going upward (-2.5 gives -2), as every
    // layout and slide step rounds.
    static double roundHalfUp(double v);
    // A copy that shares no list with value: standard containers copy their
    // elements, nested lists included. Meant for tables of plain values.
    template <class T>
    static T clone(const T& value) {
        return value;
    }
    // Forgets the pool and its queue and restores bonusInterval (test isolation).
    static void reset();

private:
    struct Queued {
        double value;
        std::function<void()> onDrawn;
    };
    static std::deque<Queued> pooledQueue;
};

}  // namespace vs
