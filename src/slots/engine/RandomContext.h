#pragma once
// The two random sources a slot draw needs, behind one object so that a
// simulation can run many independent games side by side while the app keeps
// the process-wide sources of Common.

#include <cmath>
#include <cstdint>

namespace vs {

class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed, std::uint64_t stream = 0);
    double next() {
        const std::uint64_t r = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return static_cast<double>(r >> 11) * 0x1.0p-53;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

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
        if (fast_) return fast_->next();
        return directSource ? direct() : pooled();
    }
    // floor(u * (max - min + 1)) + min: both bounds included.
    int randRange(int min, int max, bool directSource) {
        return static_cast<int>(rand(directSource) * (max - min + 1)) + min;
    }

protected:
    Xoshiro256* fast_ = nullptr;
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
// simulation thread or one test.
class SimRandomContext final : public RandomContext {
public:
    explicit SimRandomContext(std::uint64_t seed, std::uint64_t stream = 0) : gen_(seed, stream) {
        fast_ = &gen_;
    }
    SimRandomContext(const SimRandomContext&) = delete;
    SimRandomContext& operator=(const SimRandomContext&) = delete;
    double direct() override { return gen_.next(); }
    double pooled() override { return gen_.next(); }

private:
    Xoshiro256 gen_;
};

}  // namespace vs
