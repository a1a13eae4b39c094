#include "account/AccountHistory.h"

#include <algorithm>
#include <cassert>

namespace vs {

void AccountHistory::restore(const std::vector<HistoryRow>& rows, std::int64_t lastSeq,
                             std::vector<std::string>* unreadable) {
    lastSeq_ = std::max(lastSeq_, lastSeq);
    for (const HistoryRow& row : rows) lastSeq_ = std::max(lastSeq_, row.seq);
    // The store makes such a history afresh; numbers that reach this far
    // anyway are not numbered on.
    if (lastSeq_ >= kHistorySeqLimit) {
        if (unreadable)
            unreadable->push_back("the numbers reach " + std::to_string(lastSeq_) + "; no round is stored this run");
        writes_ = false;
        lastSeq_ = kHistorySeqLimit - 1;
    }
    for (const HistoryRow& row : rows) {
        std::string why;
        if (auto e = fromHistoryRow(row, &why)) {
            if (e->kind == HistoryKind::round) keep(*e);
        } else if (unreadable) {
            unreadable->push_back("row " + std::to_string(row.seq) + ": " + why);
        }
    }
}

HistoryEntry& AccountHistory::beginRound(HistoryEntry entry) {
    // Rounds never overlap: a game page is left only between rounds.
    assert(!inFlight_ && "a round begins while another is under way");
    entry.seq = nextSeq();
    entry.kind = HistoryKind::round;
    entry.finished = false;
    inFlight_ = std::move(entry);
    inFlightEnded_ = false;
    return *inFlight_;
}

HistoryEntry* AccountHistory::roundInFlight() { return inFlight_ && !inFlightEnded_ ? &*inFlight_ : nullptr; }

void AccountHistory::endRound() {
    if (inFlight_) inFlightEnded_ = true;
}

void AccountHistory::record(HistoryEntry entry) {
    entry.seq = nextSeq();
    entry.finished = true;
    unsaved_.push_back(std::move(entry));
}

std::vector<HistoryRow> AccountHistory::takeRows(std::int64_t savedBalance) {
    std::vector<HistoryRow> rows;
    if (writes_)
        for (const HistoryEntry& e : unsaved_) rows.push_back(toHistoryRow(e));
    unsaved_.clear();
    if (!inFlight_) return rows;
    inFlight_->balanceAfter = savedBalance;
    inFlight_->finished = inFlightEnded_;
    noteWhatTheBalanceTook(*inFlight_);
    if (writes_) rows.push_back(toHistoryRow(*inFlight_));
    if (inFlightEnded_) {
        keep(*inFlight_);
        inFlight_.reset();
        inFlightEnded_ = false;
    }
    return rows;
}

// At the balance ceiling a round's win is more than the balance takes: the
// row keeps both, the win and, under "balance_took", what the balance took
// of it (account units). Nothing else moves the balance inside a round.
void AccountHistory::noteWhatTheBalanceTook(HistoryEntry& e) {
    const std::int64_t stake = std::int64_t{e.betPerLine} * e.lines * e.denomination;
    const std::int64_t took = e.balanceAfter - e.balanceBefore + stake;
    std::erase_if(e.detail, [](const auto& d) { return d.first == kBalanceTook; });
    if (took != e.win * e.denomination) e.detail.emplace_back(kBalanceTook, took);
}

std::int64_t AccountHistory::nextSeq() {
    if (lastSeq_ >= kHistorySeqLimit - 1) {
        writes_ = false;
        return lastSeq_;
    }
    return ++lastSeq_;
}

void AccountHistory::keep(const HistoryEntry& e) {
    auto& list = recent_[e.game];
    list.push_front(e);
    while (list.size() > static_cast<std::size_t>(kShownPerGame)) list.pop_back();
}

const std::deque<HistoryEntry>& AccountHistory::recent(std::string_view game) const {
    // Static, so the reference returned for an unknown game stays valid.
    static const std::deque<HistoryEntry> none;
    auto it = recent_.find(game);
    return it == recent_.end() ? none : it->second;
}

}  // namespace vs
