// Arithmetic that gives the same bits on every device. A fixed-point number is the integer 65536 times its value.

#include <random>

#include <libfixmath/fix16.h>

#include "lua/modules/modules.h"

using namespace Engine;

namespace Scripting::Modules {
namespace {

fix16_t Divide(fix16_t dividend, fix16_t divisor) {
    if (divisor == 0) throw Exception("division by zero");
    return fix16_sdiv(dividend, divisor);
}

fix16_t Remainder(fix16_t dividend, fix16_t divisor) {
    if (divisor == 0) throw Exception("division by zero");
    return static_cast<fix16_t>(std::int64_t{dividend} % divisor);
}

/// The library's own rounding up and negation overflow at the ends of the range.
fix16_t Ceiling(fix16_t number) {
    return fix16_floor(fix16_sadd(number, fix16_one - 1));
}

fix16_t Absolute(fix16_t number) {
    return ToInt(std::abs(static_cast<double>(number)));
}

/// The standard fixes what the Mersenne twister gives, but not what its distributions make of that.
class Rander {
public:
    static void Describe(TypeBuilder<Rander>& type) {
        type.Name("fix_rander.Generator")
            .Method("seed", &Rander::Seed)
            .Method("next", &Rander::Next)
            .Method("range", &Rander::Range)
            .Method("fraction", [](Rander& self) { return self.Next() >> 16; });
    }

    explicit Rander(std::int64_t seed) { Seed(seed); }

    void Seed(std::int64_t seed) { mGenerator.seed(static_cast<std::uint32_t>(seed)); }
    std::uint32_t Next() { return static_cast<std::uint32_t>(mGenerator()); }

    /// Both ends are included.
    std::int64_t Range(int min, int max) {
        if (max < min) throw Exception("the range is empty");
        const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min + 1);
        return min + static_cast<std::int64_t>(Next() * count >> 32);
    }

private:
    std::mt19937 mGenerator;
};

}  // namespace

void FixMath::Describe(TypeBuilder<FixMath>& type) {
    type.Name("fixmath")
        .StaticField("one", &fix16_one)
        .StaticField("pi", &fix16_pi)
        .Static("tofix", [](double number) { return ToInt(std::round(number * fix16_one)); })
        .Static("tonumber", fix16_to_dbl)
        .Static("add", fix16_sadd)
        .Static("sub", fix16_ssub)
        .Static("mul", fix16_smul)
        .Static("div", Divide)
        .Static("mod", Remainder)
        .Static("abs", Absolute)
        .Static("floor", fix16_floor)
        .Static("ceil", Ceiling)
        .Static("sqrt", fix16_sqrt)
        .Static("exp", fix16_exp)
        .Static("log", fix16_log)
        .Static("sin", fix16_sin)
        .Static("cos", fix16_cos)
        .Static("tan", fix16_tan)
        .Static("asin", fix16_asin)
        .Static("acos", fix16_acos)
        .Static("atan2", fix16_atan2);
}

void FixRander::Describe(TypeBuilder<FixRander>& type) {
    type.Name("fix_rander").Static("new", [](std::int64_t seed) { return std::make_shared<Rander>(seed); });
}

}  // namespace Scripting::Modules
