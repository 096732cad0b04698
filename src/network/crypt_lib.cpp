/*
 * Does unsigned arithmetic on numbers of many words, and builds modular powers and a prime search
 * on it. Carries and borrows pass from word to word through the upper half of a 64-bit
 * intermediate. `BNModMult` and `BNModExp` multiply into double width, then divide by the modulus
 * through `BNDivide` and keep the remainder. `BNMakePrime` draws random words and steps upwards
 * until `BNIsPrime` agrees, which sifts by small primes before it pays for the modular powers of
 * `BNRabinMiller`.
 */
#include "network/crypt_lib.h"

#include <algorithm>
#include <bit>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/maths.h"
#include "engine/core/text.h"

namespace DiffieHellman {
namespace {

using Wide = std::uint64_t;
constexpr unsigned kWordBits = 32;

constexpr Word Low(Wide pair) {
    return static_cast<Word>(pair);
}
constexpr Word High(Wide pair) {
    return static_cast<Word>(pair >> kWordBits);
}
constexpr Wide Join(Word high, Word low) {
    return Wide{high} << kWordBits | low;
}

/// The widths that an operation reads or writes, checked before it touches a word.
void Need(bool fits, std::string_view operation, std::string_view what) {
    if (!fits) throw Engine::Exception(Engine::Format("{0}: {1}", operation, what));
}

// Words beyond the end count as zero, which lets a narrower second operand be added, subtracted or
// compared without padding.
Word WordAt(In number, size_t index) {
    return index < number.size() ? number[index] : 0;
}

// Unlike `WordAt` this does not check the index; callers keep it within the number's width.
bool BitAt(In number, size_t index) {
    return number[index / kWordBits] >> index % kWordBits & 1;
}

/// The next digit of the quotient of `window` by `divisor`, whose top bit is set; the remainder is left in `window`.
Word DivideStep(Out window, In divisor) {
    // `window` has n + 1 words, and n is at least 2, since `divisor[n - 2]` is read; `BNDivide`
    // handles divisors of one word apart.
    const size_t n = divisor.size();
    Word digit = 0, rest = 0;
    bool restFits = true;
    if (CryptLib::BNDivideHelper(digit, rest, window.last<2>(), divisor.back()) != 0) {
        // The estimate does not fit in a word, so the largest digit is taken. The top words are
        // equal in this case, which makes the matching remainder the next word plus the divisor's
        // top word.
        digit = CryptLib::_MAXINUMNR_;
        rest = window[n - 1] + divisor.back();
        restFits = rest >= divisor.back();
    }
    // Once `rest` has outgrown a word, the second divisor word can no longer show the digit too
    // big, so the loop ends.
    while (restFits && CryptLib::BNQhatTooBigHelper(digit, rest, divisor[n - 2], window[n - 2])) {
        --digit;
        rest += divisor.back();
        restFits = rest >= divisor.back();
    }
    if (!CryptLib::BNMultSub(window, divisor, digit)) return digit;
    // The digit was still one too big. Adding the divisor back once repairs the window, and the
    // carry that falls out cancels the borrow.
    CryptLib::BNAdd(window, window, divisor);
    return digit - 1;
}

/// Whether `base` fails to show that `w` is composite. `w` less one is `odd` times 2 to the power `twos`.
bool PassesRound(In w, In lessOne, In odd, size_t twos, Word base) {
    Number x(w.size());
    CryptLib::BNSetEqualdw(x, base);
    CryptLib::BNModExp(x, x, odd, w);
    bool passes = CryptLib::BNComparedw(x, 1) == 0 || CryptLib::BNIsEqual(x, lessOne);
    // For 13, `odd` is 3 and `twos` is 2. Base 2 gives 8, which is neither 1 nor 12; one squaring
    // gives 64 mod 13 = 12, so the round passes.
    for (size_t squarings = 1; !passes && squarings < twos; ++squarings) {
        CryptLib::BNModMult(x, x, x, w);
        passes = CryptLib::BNIsEqual(x, lessOne);
    }
    OPENSSL_cleanse(x.data(), x.size() * sizeof(Word));
    return passes;
}

}  // namespace

constinit const std::array<Word, CryptLib::_NUMBEROFPRIMES_> CryptLib::SMALL_PRIMES = [] {
    std::array<Word, _NUMBEROFPRIMES_> primes{};
    auto next = primes.begin();
    for (Word candidate = 3; next != primes.end(); candidate += 2) {
        // Trying the primes found so far is enough, because an odd composite has a smaller odd
        // prime factor: 9 falls to 3.
        if (std::none_of(primes.begin(), next, [&](Word prime) { return candidate % prime == 0; })) *next++ = candidate;
    }
    return primes;
}();

Word CryptLib::BNAdd(Out C, In A, In B) {
    Need(A.size() >= C.size(), "BNAdd", "the first operand is narrower than the sum");
    Wide sum = 0;
    // The upper half of the old `sum` is the carry into the next word. Each word is read before it
    // is written, so `C` may be `A` or `B`.
    for (size_t index = 0; index < C.size(); ++index)
        C[index] = Low(sum = Wide{A[index]} + WordAt(B, index) + High(sum));
    return High(sum);
}

Word CryptLib::BNAdddw(Out w, In u, Word v) {
    return BNAdd(w, u, {&v, 1});
}

Word CryptLib::BNSubtract(Out C, In A, In B) {
    Need(A.size() >= C.size(), "BNSubtract", "the first operand is narrower than the difference");
    Word borrow = 0;
    for (size_t index = 0; index < C.size(); ++index) {
        // Going below zero wraps the 64-bit value and fills its upper half: 0 less 1 leaves
        // 0xFFFFFFFF and a borrow of 1.
        const Wide difference = Wide{A[index]} - WordAt(B, index) - borrow;
        C[index] = Low(difference);
        borrow = High(difference) != 0;
    }
    return borrow;
}

Word CryptLib::BNSubtractdw(Out w, In u, Word v) {
    return BNSubtract(w, u, {&v, 1});
}

Word CryptLib::BNMultiplydw(Out w, In u, Word v) {
    Need(u.size() >= w.size(), "BNMultiplydw", "the operand is narrower than the product");
    Wide product = 0;
    for (size_t index = 0; index < w.size(); ++index) w[index] = Low(product = Wide{u[index]} * v + High(product));
    return High(product);
}

void CryptLib::BNMultiply(Out C, In A, In B) {
    Need(C.size() >= A.size() + B.size(), "BNMultiply", "the product has no room for both operands");
    // Clearing `C` first is why it must not overlap an operand.
    BNSetZero(C);
    for (size_t row = 0; row < B.size(); ++row) {
        Wide sum = 0;
        for (size_t column = 0; column < A.size(); ++column) {
            // The largest product plus two further words is exactly the largest 64-bit value, so
            // this cannot overflow.
            C[row + column] = Low(sum = Wide{A[column]} * B[row] + C[row + column] + High(sum));
        }
        C[row + A.size()] = High(sum);
    }
}

// Knuth's Algorithm D.
int CryptLib::BNDivide(Out q, Out r, In u, In v) {
    Need(q.size() >= BNSizeof(u), "BNDivide", "the quotient is narrower than the dividend");
    Need(r.size() >= BNSizeof(v), "BNDivide", "the remainder is narrower than the divisor");
    // Both results are cleared before `u` and `v` are read, so they must not share words with
    // them.
    BNSetZero(q);
    BNSetZero(r);
    u = u.first(BNSizeof(u));
    v = v.first(BNSizeof(v));
    if (v.empty()) return -1;
    if (v.size() == 1) {
        r.front() = BNDividedw(q.first(u.size()), u, v.front());
    } else if (u.size() < v.size()) {
        BNSetEqual(r, u);
    } else {
        // Shifting both numbers until the divisor's top bit is set keeps the digit estimates
        // close. A top word of 0x10000000 shifts by 3. The quotient is unaffected, and the
        // remainder is shifted back at the end.
        const auto shift = static_cast<unsigned>(std::countl_zero(v.back()));
        Number divisor(v.size()), rest(u.size() + 1);
        BNShiftLeft(divisor, v, shift);
        // The extra word takes the bits shifted out of `u`, and gives the first step its full
        // window.
        rest.back() = BNShiftLeft(Out(rest).first(u.size()), u, shift);
        for (size_t place = u.size() - v.size() + 1; place-- > 0;)
            q[place] = DivideStep(Out(rest).subspan(place, v.size() + 1), divisor);
        BNShiftRight(rest, rest, shift);
        BNSetEqual(r, rest);
    }
    return 0;
}

Word CryptLib::BNDividedw(Out q, In u, Word v) {
    Need(q.size() >= u.size(), "BNDividedw", "the quotient is narrower than the dividend");
    Word rest = 0;
    // `rest` stays below `v`, so each quotient digit fits in a word. The pair is copied before `q`
    // is written, so `q` may be `u`; for {0, 1} by 10 the digits are 0, then 429496729, with 6
    // left.
    for (size_t index = u.size(); v != 0 && index-- > 0;) BNDivideHelper(q[index], rest, std::array{u[index], rest}, v);
    return rest;
}

Word CryptLib::BNModdw(In a, Word d) {
    Number quotient(a.size());
    return BNDividedw(quotient, a, d);
}

void CryptLib::BNMod(Out r, In u, In v) {
    Number quotient(u.size()), remainder(v.size());
    BNModuloTmp(r, u, v, quotient, remainder);
}

void CryptLib::BNModMult(Out a, In x, In y, In m) {
    Number product(2 * m.size());
    BNMultiply(product, x, y);
    BNMod(a, product, m);
}

int CryptLib::BNModExp(Out yout, In x, In e, In m) {
    if (m.empty()) return -1;
    Need(x.size() <= m.size(), "BNModExp", "the base is wider than the modulus");
    Need(e.size() <= m.size(), "BNModExp", "the exponent is wider than the modulus");
    Number y(m.size()), temp(2 * m.size()), quotient(2 * m.size()), remainder(m.size());
    // Reducing the 1 gives the right answer for a modulus of 1, which is 0.
    BNMod(y, Number{1}, m);
    // Walks the exponent from its top bit, squaring each time and multiplying on a set bit: for 5,
    // binary 101, `y` becomes x, x^2, x^4 and x^5. The result is built in `y`, so `yout` may be
    // any input.
    for (size_t bit = BNBitLength(e); bit-- > 0;) {
        BNModSquareTmp(y, m, temp, quotient, remainder);
        if (BitAt(e, bit)) BNMultTmp(y, x, m, temp, quotient, remainder);
    }
    BNSetEqual(yout, y);
    return 0;
}

void CryptLib::BNMultTmp(Out y, In x, In m, Out temp, Out quotient, Out remainder) {
    BNMultiply(temp, y, x);
    BNModuloTmp(y, temp, m, quotient, remainder);
}

void CryptLib::BNModuloTmp(Out r, In u, In v, Out quotient, Out remainder) {
    BNDivide(quotient, remainder, u, v);
    BNSetEqual(r, remainder);
}

int CryptLib::BNCompare(In a, In b) {
    for (size_t index = std::max(a.size(), b.size()); index-- > 0;) {
        if (WordAt(a, index) != WordAt(b, index)) return WordAt(a, index) < WordAt(b, index) ? -1 : 1;
    }
    return 0;
}

int CryptLib::BNComparedw(In a, Word b) {
    return BNCompare(a, {&b, 1});
}

void CryptLib::BNSetEqual(Out a, In b) {
    for (size_t index = 0; index < a.size(); ++index) a[index] = WordAt(b, index);
}

size_t CryptLib::BNSizeof(In A) {
    while (!A.empty() && A.back() == 0) A = A.first(A.size() - 1);
    return A.size();
}

size_t CryptLib::BNBitLength(In d) {
    const size_t words = BNSizeof(d);
    // {0, 1} gives 64 - 31 = 33. Zero is answered apart, as it has no top word.
    return words == 0 ? 0 : words * kWordBits - static_cast<size_t>(std::countl_zero(d[words - 1]));
}

Word CryptLib::BNShiftLeft(Out a, In b, unsigned x) {
    // A left shift is a multiplication by a power of two, and the word that does not fit holds the
    // fallen bits.
    return x < kWordBits ? BNMultiplydw(a, b, Word{1} << x) : 0;
}

Word CryptLib::BNShiftRight(Out a, In b, unsigned x) {
    Word fallen = 0;
    for (size_t index = a.size(); x < kWordBits && index-- > 0;) {
        // The upper half is the shifted word, and the lower half the bits that fall into the word
        // beneath. {0, 3} shifted by 1 becomes {0x80000000, 1}.
        const Wide shifted = Join(WordAt(b, index), 0) >> x;
        a[index] = High(shifted) | fallen;
        fallen = Low(shifted);
    }
    return fallen;
}

size_t CryptLib::BNFromOctets(Out a, Engine::ByteView c) {
    BNSetZero(a);
    c = c.last(std::min(c.size(), a.size_bytes()));
    // Places count from the last octet, so 01 02 03 04 05 fills {0x02030405, 0x01}.
    for (size_t place = 0; place < c.size(); ++place) a[place / 4] |= Word{c[c.size() - 1 - place]} << place % 4 * 8;
    return (c.size() + 3) / 4;
}

size_t CryptLib::BNToOctets(In a, std::span<std::uint8_t> c) {
    // A longer `c` gets zeros in front. The answer does not depend on its size, so an empty `c`
    // just measures the number, as `BNToString` does.
    for (size_t place = 0; place < c.size(); ++place)
        c[c.size() - 1 - place] = static_cast<std::uint8_t>(WordAt(a, place / 4) >> place % 4 * 8);
    return (BNBitLength(a) + 7) / 8;
}

size_t CryptLib::FromDigits(Out a, std::string_view s, Word base) {
    BNSetZero(a);
    for (const char& character : s.substr(0, s.find('\0'))) {
        if (const auto digit = Engine::ParseInteger<Word>({&character, 1}, static_cast<int>(base))) {
            // Whatever outgrows `a` is dropped at the top. In base 16, "1F" gives 1, then 16 + 15
            // = 31.
            BNMultiplydw(a, a, base);
            BNAdddw(a, a, *digit);
        }
    }
    return BNSizeof(a);
}

std::string CryptLib::BNToString(In p, int nBase) {
    if (BNSizeof(p) == 0) return "0";
    if (nBase != 10 && nBase != 16) return "nBase must be 10 or 16";
    // An octet needs about 2.40824 decimal digits; two octets give 4.81648, rounded up to 5.
    std::string text(BNCeil(static_cast<double>(BNToOctets(p, {})) * (nBase == 16 ? 2 : 2.40824)), '0');
    Number rest(p.begin(), p.end());
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit)
        *digit = "0123456789abcdef"[BNDividedw(rest, rest, static_cast<Word>(nBase))];
    return text;
}

std::string CryptLib::BNPrint(In p) {
    std::string text;
    for (size_t index = std::max<size_t>(BNSizeof(p), 1); index-- > 0;)
        text += Engine::Format("{0:x8}", WordAt(p, index));
    return text;
}

std::string CryptLib::BNPrintC(In p) {
    std::string text = Engine::Format("[{0}] = {{\r\n", p.size());
    for (size_t index = 0; index < p.size(); ++index)
        text += Engine::Format("0x{0:x8}, {1}", p[index], index % 6 == 5 ? "\r\n" : "");
    return text + "};";
}

Word CryptLib::BNRandom() {
    Word word = 0;
    BNRandomArray({&word, 1});
    return word;
}

void CryptLib::BNRandomArray(Out Array) {
    if (RAND_priv_bytes(reinterpret_cast<unsigned char*>(Array.data()), static_cast<int>(Array.size_bytes())) != 1) {
        throw Engine::Exception("There is no secure source of random numbers");
    }
}

Word CryptLib::RandBetween(Word dwLower, Word dwUpper) {
    if (dwLower >= dwUpper) return dwLower;
    const Word span = dwUpper - dwLower;
    for (;;) {
        // Masks the draw to the bit length of `span` and draws again when it is too large, as a
        // remainder would favour some values. From 2 to 12, `span` is 10 and the mask 15, so
        // offsets 11 to 15 are rejected. The early return also keeps `span` from being zero here.
        if (const Word offset = BNRandom() & _MAXINUMNR_ >> std::countl_zero(span); offset <= span)
            return dwLower + offset;
    }
}

bool CryptLib::BNRabinMiller(In w, int t) {
    if (BNComparedw(w, 3) <= 0) return BNComparedw(w, 1) > 0;
    Number lessOne(w.size());
    BNSubtractdw(lessOne, w, 1);
    Number odd = lessOne;
    size_t twos = 0;
    // Ends because `lessOne` is not zero: 12 becomes 3 after two shifts.
    for (; !BitAt(odd, 0); ++twos) BNShiftRight(odd, odd, 1);

    bool isPrime = true;
    // Bases stay below `w`; when it has more than one significant word, any single word does.
    const Word highestBase = BNSizeof(w) == 1 ? lessOne.front() : _MAXINUMNR_;
    for (int round = 0; isPrime && round < t; ++round)
        isPrime = PassesRound(w, lessOne, odd, twos, RandBetween(2, highestBase));
    for (Number* work : {&lessOne, &odd}) OPENSSL_cleanse(work->data(), work->size() * sizeof(Word));
    return isPrime;
}

bool CryptLib::BNIsPrime(In W, int nRounds) {
    if (WordAt(W, 0) % 2 == 0) return BNComparedw(W, 2) == 0;
    // The table must be searched before the trial division, which would reject its own primes. An
    // odd first word also shows that `W` is not empty.
    if (BNComparedw(W, SMALL_PRIMES.back()) <= 0) return std::ranges::binary_search(SMALL_PRIMES, W.front());
    return std::ranges::none_of(SMALL_PRIMES, [&](Word prime) { return BNModdw(W, prime) == 0; }) &&
           BNRabinMiller(W, nRounds);
}

int CryptLib::BNMakePrime(Out p) {
    if (p.empty()) return -1;
    BNRandomArray(p);
    p.back() |= _HIBITMASK_;
    p.front() |= 1;
    while (!BNIsPrime(p, 10)) {
        // Stepping by 2 keeps the number odd. After a carry `p` holds the wrapped sum, not a
        // prime.
        if (BNAdddw(p, p, 2) != 0) return -1;
    }
    return static_cast<int>(BNBitLength(p));
}

Word CryptLib::BNCeil(double x) {
    return Engine::ToInt<Word>(std::ceil(x));
}

void CryptLib::BNMultiplyHelper(std::span<Word, 2> p, Word x, Word y) {
    p[0] = Low(Wide{x} * y);
    p[1] = High(Wide{x} * y);
}

// `v` must not be zero. The high word is zero exactly when `u[1]` is below `v`.
Word CryptLib::BNDivideHelper(Word& q, Word& r, std::span<const Word, 2> u, Word v) {
    const Wide pair = Join(u[1], u[0]);
    q = Low(pair / v);
    r = Low(pair % v);
    return High(pair / v);
}

bool CryptLib::BNQhatTooBigHelper(Word qhat, Word rhat, Word vn2, Word ujn2) {
    std::array<Word, 2> product{};
    BNMultiplyHelper(product, qhat, vn2);
    // Compares `qhat` times `vn2` with the pair whose high word is `rhat` and low word `ujn2`.
    return BNCompare(product, std::array{ujn2, rhat}) > 0;
}

Word CryptLib::BNMultSubHelper(Word& w, Word q, Word v, Word borrow) {
    const Wide taken = Wide{q} * v + borrow;
    const bool wraps = w < Low(taken);
    w -= Low(taken);
    // This sum fits in a word: when the upper half is at its largest, the lower half is zero and
    // nothing wraps.
    return High(taken) + wraps;
}

bool CryptLib::BNMultSub(Out w, In v, Word q) {
    Word borrow = 0;
    for (size_t index = 0; index < w.size(); ++index) borrow = BNMultSubHelper(w[index], q, WordAt(v, index), borrow);
    return borrow != 0;
}

}  // namespace DiffieHellman
