#pragma once
// The outcomes a scenario chooses (next-screen, next-chance, next-card,
// next-cards). Their values go into the app's own two random sources, so the
// pages' real draws take them; a step that cannot come out fails with the
// reason (a std::runtime_error).

#include <deque>
#include <functional>

#include "ScenarioScript.h"

namespace vs {
class GameClient;
class InputInterface;
class ScriptedRandom;
namespace chosen {
struct Draws;
}
}  // namespace vs

namespace vs::scenario {

class ScenarioOutcomes {
public:
    // direct: the source installed behind Common::rand(true).
    explicit ScenarioOutcomes(ScriptedRandom& direct) : direct_(direct) {}

    // next-screen: needs a slot game open.
    void chooseScreen(const Step& step, GameClient& client);
    void chooseChance(const Step& step);
    // next-card: waits for the next gamble, whose draws depend on the choice.
    void chooseCard(const Step& step) { cards_.push_back(&step); }
    void chooseDeal(const Step& step);

    // Runs an input; while a chosen card waits, the choice is caught between
    // the control bank's gate and the page, and the draws for the card queued.
    void choosing(GameClient& client, const std::function<void()>& input);

    // Every chosen draw was made; else throws, with `current` set to the step
    // that chose it.
    void checkAllDrawn(const Step*& current) const;

private:
    struct CardChoiceTap;
    void queue(const chosen::Draws& draws, const Step& step);
    void cardFor(GameClient& client, int index);

    ScriptedRandom& direct_;
    std::deque<const Step*> cards_;
    const Step* lastQueued_ = nullptr;
};

}  // namespace vs::scenario
