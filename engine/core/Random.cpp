/*
 * Supplies random numbers from one shared generator (Random) and from separately seeded ones
 * (SystemRandom). Both start from a clock unless seeded by the caller, and a fixed seed makes
 * their later draws repeatable. Each default-made SystemRandom draws its seed from a common source
 * behind a mutex.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <mutex>

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2. The
    // check above keeps its bounds in order.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

namespace {
std::mutex& SeedMutex() {
    static std::mutex m;
    return m;
}
// Use only with SeedMutex held, as NextSeed and SeedSequence do, because drawing and seeding both
// change its state.
std::mt19937_64& SeedSource() {
    static std::mt19937_64 src(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return src;
}
uint64_t NextSeed() {
    std::lock_guard<std::mutex> lock(SeedMutex());
    return SeedSource()();
}
}  // namespace

SystemRandom::SystemRandom() : gen_(NextSeed()) {}

void SystemRandom::SeedSequence(uint64_t seed) {
    std::lock_guard<std::mutex> lock(SeedMutex());
    SeedSource().seed(seed);
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

double SystemRandom::NextDouble() {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(gen_);
}

}  // namespace engine
