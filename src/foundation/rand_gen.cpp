#include "foundation/rand_gen.h"

#include <utility>

#include "engine/core/exception.h"
#include "engine/core/maths.h"

namespace Zentho::Utilities {
namespace {

struct Component {
    std::uint32_t mask;
    std::uint32_t salt;
    int feedbackShift;
    int seedShift;
    int leftShift;
    int rightShift;

    std::uint32_t Feedback(std::uint32_t word) const { return word ^ (word << feedbackShift); }
};

constexpr Component kComponents[] = {
    {0xFFFFFFFE, 0xFEA09B9C, 7, 31, 24, 7},
    {0xFFFFFFF8, 0x9C129510, 2, 29, 7, 22},
    {0xFFFFFFF0, 0x2512CFB0, 9, 28, 11, 17},
};

}  // namespace

void RandGen::Reset(std::uint32_t seed) {
    for (auto word = mSeed.begin(); const Component& component : kComponents) {
        const std::uint32_t salted = (seed & component.mask) ^ component.salt;
        *word++ = salted ^ (component.Feedback(salted) >> component.seedShift);
    }
    Next();
}

std::uint32_t RandGen::Next() {
    std::uint32_t number = 0;
    for (auto word = mSeed.begin(); const Component& component : kComponents) {
        *word = ((*word & component.mask) << component.leftShift) ^ (component.Feedback(*word) >> component.rightShift);
        number ^= *word++;
    }
    return number;
}

int RandGen::GetRand(int nStart, int nEnd) {
    // A peer computes in 32 bits, so the width and the sum wrap as they do there.
    const auto width = static_cast<int>(std::int64_t{nEnd} - nStart);
    return static_cast<int>(std::int64_t{nStart} + Engine::ToInt(NextUnit() * width));
}

int RandGen::random_sample_n(int start, int end, std::span<int> sample, int n) {
    std::int64_t remaining = std::abs(std::int64_t{end} - start);
    const auto count = static_cast<int>(std::clamp<std::int64_t>(n, 0, remaining));
    if (std::cmp_greater(count, sample.size())) throw Engine::Exception("The sample has too little room");

    for (int value = start, wanted = count; wanted > 0; value += end < start ? -1 : 1) {
        if (wanted > Next() % remaining--) sample[count - wanted--] = value;
    }
    return count;
}

}  // namespace Zentho::Utilities
