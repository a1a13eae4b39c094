#pragma once
// The two random sources a slot draw needs, behind one object so that a
// simulation can run many independent games side by side while the app keeps
// the process-wide sources of Common.

#include <cmath>
#include <cstdint>

#include "platform/core/Xoshiro.h"

namespace vs {

class ScreenTables;

class RandomContext {
public:
    virtual ~RandomContext() = default;
    // A fresh uniform float in [0, 1).
    virtual double direct() = 0;
    // The source that outcome decisions draw from.
    virtual double pooled() = 0;

    // A context whose two sources are one private generator draws inline: the
    // screen search calls this a few dozen times per screen.
    double rand(bool directSource) {
        if (fast_) return fast_->nextDouble();
        return directSource ? direct() : pooled();
    }
    // floor(u * (max - min + 1)) + min: both bounds included.
    int randRange(int min, int max, bool directSource) {
        return static_cast<int>(rand(directSource) * (max - min + 1)) + min;
    }
    // The private generator behind both sources, or nullptr (the app's sources).
    // A hot loop that holds it draws the same numbers as rand() without asking again.
    Xoshiro256StarStar* fastGenerator() const { return fast_; }
    // The column tables a pooled screen is drawn from, one generator value a
    // reel, or nullptr: the draw symbol by symbol. Only a simulation's
    // counted rounds set them (their stream 2); a shown game never does.
    const ScreenTables* screenTables() const { return screens_; }

protected:
    Xoshiro256StarStar* fast_ = nullptr;
    const ScreenTables* screens_ = nullptr;
};

// The app's sources: Common::rand(true) and Common::rand(false).
class CommonRandomContext final : public RandomContext {
public:
    double direct() override;
    double pooled() override;
};

// The shared instance the app's records and pages use. Stateless: Common holds the state.
RandomContext& appRandom();

// xoshiro256** behind both sources: a private, reproducible generator for one
// simulated terminal or one test.
class SimRandomContext final : public RandomContext {
public:
    explicit SimRandomContext(std::uint64_t seed);
    // Continues from a given generator state (a simulation's jumped stream).
    explicit SimRandomContext(const Xoshiro256StarStar& state) : gen_(state) { fast_ = &gen_; }
    SimRandomContext(const SimRandomContext&) = delete;
    SimRandomContext& operator=(const SimRandomContext&) = delete;
    double direct() override { return gen_.nextDouble(); }
    double pooled() override { return gen_.nextDouble(); }
    // The simulation's own draws: the same uniform stream both sources read.
    Xoshiro256StarStar& generator() { return gen_; }
    // Pooled screens come from `tables` (of the game drawn; nullptr: symbol by symbol).
    void drawScreensFrom(const ScreenTables* tables) { screens_ = tables; }

private:
    Xoshiro256StarStar gen_;
};

}  // namespace vs
