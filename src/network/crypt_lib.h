#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"

namespace DiffieHellman {

using Word = std::uint32_t;
/// A number is its words, the least significant first.
using Number = std::vector<Word>;
using In = std::span<const Word>;
using Out = std::span<Word>;

/// Fixed-width unsigned arithmetic. The operands of one operation are of one width, and a product twice that, unless
/// it says otherwise. A result may be one of the operands, except in products and divisions. A carry is 0 or 1. Widths
/// that would make an operation read or write beyond a number raise an error before anything is written.
/// The names that end in "dw" take a single word as their second operand.
class CryptLib {
public:
    static constexpr Word _HIBITMASK_ = 0x80000000;
    static constexpr Word _MAXINUMNR_ = 0xFFFFFFFF;
    static constexpr Word _MAXHALFNR_ = 0xFFFF;
    static constexpr size_t _NUMBEROFPRIMES_ = 167;
    /// The odd primes up to 997.
    static const std::array<Word, _NUMBEROFPRIMES_> SMALL_PRIMES;

    /// These answer the carry or the borrow, or the word that does not fit.
    static Word BNAdd(Out C, In A, In B);
    static Word BNAdddw(Out w, In u, Word v);
    static Word BNSubtract(Out C, In A, In B);
    static Word BNSubtractdw(Out w, In u, Word v);
    static Word BNMultiplydw(Out w, In u, Word v);
    static void BNMultiply(Out C, In A, In B);
    static void BNSquare(Out w, In x) { BNMultiply(w, x, x); }

    /// `q` is as wide as `u`, and `r` at least as wide as `v`. -1, with both zero, when `v` is zero; else 0.
    static int BNDivide(Out q, Out r, In u, In v);
    /// The remainder. 0, and no quotient, when `v` is zero.
    static Word BNDividedw(Out q, In u, Word v);
    static Word BNModdw(In a, Word d);
    static void BNMod(Out r, In u, In v);
    static void BNModMult(Out a, In x, In y, In m);
    /// -1 for numbers without words; else 0.
    static int BNModExp(Out yout, In x, In e, In m);
    /// The same in place, with the caller's work space: `temp` and `quotient` of double width, `remainder` of single.
    static void BNModSquareTmp(Out y, In m, Out temp, Out quotient, Out remainder) {
        BNMultTmp(y, y, m, temp, quotient, remainder);
    }
    static void BNMultTmp(Out y, In x, In m, Out temp, Out quotient, Out remainder);
    static void BNModuloTmp(Out r, In u, In v, Out quotient, Out remainder);

    /// -1, 0 or 1.
    static int BNCompare(In a, In b);
    static int BNComparedw(In a, Word b);
    /// Both are false for numbers without words.
    static bool BNIsEqual(In a, In b) { return !a.empty() && BNCompare(a, b) == 0; }
    static bool BNIsZero(In a) { return !a.empty() && BNSizeof(a) == 0; }
    static void BNSetZero(Out a) { BNSetEqual(a, {}); }
    /// Cuts or extends `b` to the width of `a`.
    static void BNSetEqual(Out a, In b);
    static void BNSetEqualdw(Out a, Word d) { BNSetEqual(a, {&d, 1}); }
    /// The significant words and bits.
    static size_t BNSizeof(In A);
    static size_t BNBitLength(In d);
    /// These answer the bits that fall out, at the other end of a word. From 32 bits on they do nothing.
    static Word BNShiftLeft(Out a, In b, unsigned x);
    static Word BNShiftRight(Out a, In b, unsigned x);

    /// Octets are big-endian; what does not fit is lost at the front. These answer how many words were filled, and how
    /// many octets are significant.
    static size_t BNFromOctets(Out a, Engine::ByteView c);
    static size_t BNToOctets(In a, std::span<std::uint8_t> c);
    /// These pass over what is no digit, stop at a NUL, and answer the significant words.
    static size_t BNFromHex(Out a, std::string_view s) { return FromDigits(a, s, 16); }
    static size_t BNFromDecimal(Out a, std::string_view s) { return FromDigits(a, s, 10); }
    /// In base 10 or 16, with as many digits as its significant octets could need: 256 is "00256" and "0100".
    static std::string BNToString(In p, int nBase);
    /// Eight hexadecimal digits for each significant word; and as the initialiser of a C array.
    static std::string BNPrint(In p);
    static std::string BNPrintC(In p);

    /// From a cryptographically secure source.
    static Word BNRandom();
    static void BNRandomArray(Out Array);
    /// Both ends included.
    static Word RandBetween(Word dwLower, Word dwUpper);

    static bool BNRabinMiller(In w, int t);
    static bool BNIsPrime(In W, int nRounds);
    /// A random prime with the top bit set. Answers its bit length, or -1 when the search ran off the top.
    static int BNMakePrime(Out p);

    static Word BNCeil(double x);
    static Word BNUiceil(double x) { return BNCeil(x); }
    static constexpr Word LOHALF(Word x) { return x & _MAXHALFNR_; }
    static constexpr Word HIHALF(Word x) { return x >> 16; }
    static constexpr Word TOHIGH(Word x) { return x << 16; }

    // The steps of long multiplication and division. A pair is a number of two words.

    static void BNMultiplyHelper(std::span<Word, 2> p, Word x, Word y);
    /// Divides a pair by a word. Answers the high word of the quotient, and gives the low one in `q`.
    static Word BNDivideHelper(Word& q, Word& r, std::span<const Word, 2> u, Word v);
    /// Whether a quotient digit, estimated from the divisor's first word, is shown too big by its second.
    static bool BNQhatTooBigHelper(Word qhat, Word rhat, Word vn2, Word ujn2);
    /// Takes `q` times `v`, and `borrow`, from one word; answers the borrow from the next.
    static Word BNMultSubHelper(Word& w, Word q, Word v, Word borrow);
    /// Takes `q` times `v` from `w`, which is a word wider. Answers whether that went below zero.
    static bool BNMultSub(Out w, In v, Word q);

private:
    static size_t FromDigits(Out a, std::string_view s, Word base);
};

}  // namespace DiffieHellman
