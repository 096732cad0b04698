#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Zentho::Utilities {

/// A combined Tausworthe generator. Its sequences are fixed, so that a peer with the same seed draws the same numbers.
class RandGen {
public:
    static constexpr std::uint32_t RandomMax = 0xFFFFFFFF;

    explicit RandGen(std::uint32_t seed) { Reset(seed); }
    void Reset(std::uint32_t seed);

    /// Ranges take in their start and leave out their end, whichever is the greater.
    int GetRand(int nStart, int nEnd);
    double GetDoubleRand(double fStart, double fEnd) { return (fEnd - fStart) * NextUnit() + fStart; }
    /// From 1 to 100.
    int Rand100() { return GetRand(1, 101); }
    /// Writes up to `n` distinct values, in the order of the range, and answers how many. Throws if they do not fit.
    int random_sample_n(int start, int end, std::span<int> sample, int n);

private:
    std::uint32_t Next();
    double NextUnit() { return Next() / (RandomMax + 1.0); }

    std::array<std::uint32_t, 3> mSeed;
};

}  // namespace Zentho::Utilities
