#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's shared random generator. Tests seed it with InitState.
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();

private:
    static std::mt19937& Generator();
};

// A fresh generator of its own, as code asks for with "a new clock-seeded generator". Each one is
// seeded from a seed sequence that is itself seeded once (from the clock, or by SeedSequence), so
// two generators made within one clock tick never repeat each other.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(uint64_t seed) : gen_(seed) {}
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // Uniform integer in [0, maxExclusive).
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    // Uniform double in [0, 1).
    double NextDouble();

    // Seeds the sequence from which every later SystemRandom takes its seed.
    static void SeedSequence(uint64_t seed);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
