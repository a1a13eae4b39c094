/*
 * Rebuilds two parallel tables, where one index gives a cue's name and its wait in milliseconds,
 * and notes where the ring cues landed.
 */
#include "slots/engine/PresentationCues.h"

#include <string_view>

namespace vs {

namespace {
constexpr std::string_view kSoundPrefix = "Sound";
}  // namespace

void setPresentationCues(GameTables& tables, const std::vector<CueInfo>& ownCues) {
    std::vector<const CueInfo*> cues;
    for (const CueInfo& c : winCues()) cues.push_back(&c);
    for (const CueInfo& c : ownCues)
        if (c.tableLength) cues.push_back(&c);
    for (const CueInfo& c : ringCues()) cues.push_back(&c);
    tables.combsSounds.clear();
    tables.combsTimeouts.clear();
    for (const CueInfo* c : cues) {
        // The tables name a cue without its "Sound" prefix.
        tables.combsSounds.push_back(c->name.substr(kSoundPrefix.size()));
        tables.combsTimeouts.push_back(static_cast<int>(c->lengthMs));
    }
    // With 20 cues in all this gives 17, 18 and 19, which is right only while ringCues() holds
    // exactly three.
    const int n = static_cast<int>(cues.size());
    tables.ringCueIndexes = {n - 3, n - 2, n - 1};
}

}  // namespace vs
