/*
 * Compares the big-number routines with OpenSSL, then pins down their limits, their text forms and
 * the key agreement built on them. Numbers are arrays of 32-bit words with the lowest word first,
 * and the caller supplies the output in a chosen width. The random test converts each operand to
 * OpenSSL's type and repeats the operation there, while the others use small values that can be
 * followed by hand. Failures come in two forms: a return value of −1 for a zero divisor, an
 * exception for widths that do not fit.
 */
#include <functional>
#include <random>

#include <gmock/gmock.h>
#include <openssl/bn.h>

#include "engine/core/exception.h"
#include "foundation/byte_text.h"
#include "network/key_agreement.h"

namespace DiffieHellman {
namespace {

using Engine::Bytes;
using C = CryptLib;

/// The same number in OpenSSL.
struct Reference {
    // With the lowest word first on a little-endian machine, the words in memory already are the
    // little-endian byte string that OpenSSL reads. Without an argument the value is zero, ready
    // to receive a result.
    explicit Reference(In number = {})
        : value(BN_lebin2bn(reinterpret_cast<const unsigned char*>(number.data()),
                            static_cast<int>(number.size_bytes()), nullptr)) {}
    // The destructor frees the number, so a copy would free it twice.
    Reference(const Reference&) = delete;
    ~Reference() { BN_free(value); }

    operator BIGNUM*() const { return value; }
    // Compares values, not widths: zero words at the top make no difference.
    bool Is(In number) const { return BN_cmp(value, Reference(number)) == 0; }

    BIGNUM* value;
};

TEST(CryptLib, AgreesWithOpenSslOnRandomOperands) {
    const std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> context(BN_CTX_new(), BN_CTX_free);
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(1);
    // Words at the edges are what drives long division into its rare corrections.
    const auto draw = [&](size_t words) {
        const Word edges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
        Number number(words);
        for (Word& word : number) word = random() % 3 == 0 ? static_cast<Word>(random()) : edges[random() % 6];
        return number;
    };

    for (int round = 0; round < 5000; ++round) {
        const size_t n = 1 + random() % 5;
        const Number a = draw(n), b = draw(n), u = draw(2 * n);
        SCOPED_TRACE(C::BNPrint(a) + " " + C::BNPrint(b) + " " + C::BNPrint(u));
        const Reference A(a), B(b), U(u), expected, rest;
        Number narrow(n), wider(n + 1), wide(2 * n);

        // The carry goes into the extra top word, so that wider holds the complete sum.
        wider.back() = C::BNAdd(Out(wider).first(n), a, b);
        ASSERT_TRUE(BN_add(expected, A, B) && expected.Is(wider));
        // Taking b away again must borrow exactly when the sum carried. With one word, 0xFFFFFFFF
        // + 1 gives 0 and carry 1, and 0 − 1 gives 0xFFFFFFFF and borrow 1.
        ASSERT_EQ(C::BNSubtract(narrow, In(wider).first(n), b), wider.back());
        ASSERT_EQ(narrow, a);
        ASSERT_EQ(C::BNCompare(a, b), BN_cmp(A, B));
        ASSERT_EQ(C::BNBitLength(a), BN_num_bits(A));
        C::BNMultiply(wide, a, b);
        ASSERT_TRUE(BN_mul(expected, A, B, context.get()) && expected.Is(wide));
        // From 0 to 31, so that the bits shifted out fit into the one word returned.
        const int shift = round % 32;
        wider.back() = C::BNShiftLeft(Out(wider).first(n), a, shift);
        ASSERT_TRUE(BN_lshift(expected, A, shift) && expected.Is(wider));
        C::BNFromDecimal(narrow, C::BNToString(a, 10));
        ASSERT_EQ(narrow, a);

        ASSERT_EQ(C::BNDivide(wide, narrow, u, b), BN_is_zero(B) ? -1 : 0);
        // OpenSSL's division and the modular power below need a divisor other than zero.
        if (BN_is_zero(B)) continue;
        ASSERT_TRUE(BN_div(expected, rest, U, B, context.get()) && expected.Is(wide) && rest.Is(narrow));
        // The modular power is much slower than the rest, and one round in 25 tries it.
        if (round % 25 != 0) continue;
        const Number e = draw(n);
        C::BNModExp(narrow, a, e, b);
        ASSERT_TRUE(BN_mod_exp(expected, A, Reference(e), B, context.get()) && expected.Is(narrow));
    }

    Number prime(3);
    // Three words of 32 bits make a prime of 96 bits.
    ASSERT_EQ(C::BNMakePrime(prime), 96);
    EXPECT_EQ(BN_check_prime(Reference(prime), context.get(), nullptr), 1);
}

TEST(CryptLib, RefusesWidthsThatWouldReachBeyondANumber) {
    const Number one{1}, two{1, 2}, three{1, 2, 3};
    Number out1(1), out2(2), out3(3), out4(4);
    // The lambdas hold references, so each runs on the outputs as they are refilled below. A
    // product needs the widths of both factors, 2 + 3 = 5 words where out4 has 4, and a quotient
    // needs as many words as its dividend.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"product without room", [&] { C::BNMultiply(out4, two, three); }},
        {"square without room", [&] { C::BNSquare(out3, two); }},
        {"base wider than the modulus", [&] { C::BNModExp(out2, three, one, two); }},
        {"exponent wider than the modulus", [&] { C::BNModExp(out2, one, three, two); }},
        {"quotient too narrow", [&] { C::BNDivide(out1, out2, three, one); }},
        {"remainder too narrow", [&] { C::BNDivide(out3, out1, three, two); }},
        {"one-word quotient too narrow", [&] { C::BNDividedw(out2, three, 7); }},
        {"sum wider than its operand", [&] { C::BNAdd(out3, two, three); }},
        {"difference wider than its operand", [&] { C::BNSubtract(out3, two, one); }},
        {"one-word product wider than its operand", [&] { C::BNMultiplydw(out3, two, 5); }},
    };
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        // The filling of 9s shows whether an operation wrote anything before it refused.
        out1.assign(1, 9), out2.assign(2, 9), out3.assign(3, 9), out4.assign(4, 9);
        EXPECT_THROW(operation(), Engine::Exception);
        EXPECT_EQ(out1, Number(1, 9));
        EXPECT_EQ(out2, Number(2, 9));
        EXPECT_EQ(out3, Number(3, 9));
        EXPECT_EQ(out4, Number(4, 9));
    }

    // Exactly 1 + 2 words are enough, and the fourth, still 9 from the loop, must stay untouched.
    C::BNMultiply(Out(out4).first(3), one, two);
    EXPECT_EQ(out4, (Number{1, 2, 0, 9}));
    // The output may be narrower than the three-word modulus as long as the result, here 1, fits.
    EXPECT_EQ(C::BNModExp(out2, one, one, three), 0);
    EXPECT_EQ(out2, (Number{1, 0}));
    // A narrower operand reads as zeros above its top.
    C::BNShiftRight(out3, Number{4}, 1);
    EXPECT_EQ(out3, (Number{2, 0, 0}));
}

TEST(CryptLib, KnowsPrimesFromWhatOnlyLooksLikeOne) {
    // The last is 2³² − 5, the largest prime that fits into one word.
    for (const Word prime : {2u, 3u, 997u, 1009u, 4294967291u})
        EXPECT_TRUE(C::BNIsPrime(Number{prime, 0}, 20)) << prime;
    // 1009 · 1013 has no small factor, and 25326001 = 2251 · 11251 passes the strong
    // probable-prime test for the bases 2, 3 and 5.
    for (const Word other : {0u, 1u, 4u, 999u, 1009u * 1013u, 25326001u})
        EXPECT_FALSE(C::BNIsPrime(Number{other, 0}, 20)) << other;
}

TEST(CryptLib, ReadsAndWritesText) {
    EXPECT_EQ(C::BNToString(Number{256}, 10), "00256");
    EXPECT_EQ(C::BNToString(Number{0xABC, 0}, 16), "0abc");
    // An unsupported base comes back as a message in the result, not as an exception.
    EXPECT_EQ(C::BNToString(Number{1}, 8), "nBase must be 10 or 16");
    EXPECT_EQ(C::BNPrintC(Number{1, 0xAB}), "[2] = {\r\n0x00000001, 0x000000ab, };");
    Number number(1);
    // Octets run from the highest to the lowest; one word keeps the last four, and the leading 1
    // is dropped.
    C::BNFromOctets(number, Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(number.front(), 0x02030405);
    // The length of 7 carries the text past its zero character. Dash and space are skipped and
    // reading stops at the zero; with the d it would be 0xABCD.
    C::BNFromHex(number, std::string_view("A-b c\0d", 7));
    EXPECT_EQ(number.front(), 0xABC);
}

TEST(KeyAgreement, FollowsTheWorkedExampleAndDrawsAgainForAShortKey) {
    // With the exponent 6, our public value is 5⁶ mod 23 = 8, and the peer's 8 gives the key 8⁶
    // mod 23 = 13, or 0D.
    const Agreement small = Agree(Bytes{8}, Bytes{23}, Bytes{5}, 128, [](Out x) { C::BNSetEqualdw(x, 6); });
    EXPECT_EQ(small.publicText, "08");
    EXPECT_EQ(small.key, Bytes{0x0D});

    const Bytes modulus = Zentho::FromHex("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61");
    Word exponent = 117;
    // The exponent is raised before use, so the draws are 118, 119 and 120. 2¹¹⁸ and 2¹¹⁹ fit into
    // 15 bytes and are drawn again; 2¹²⁰ is the first to need 16, and in hex it is 01 followed by
    // 30 zeros.
    const Agreement full = Agree(Bytes{2}, modulus, Bytes{2}, 128, [&](Out x) { C::BNSetEqualdw(x, ++exponent); });
    EXPECT_EQ(exponent, 120);
    EXPECT_EQ(full.publicText, "01" + std::string(30, '0'));
    EXPECT_EQ(full.key.size(), 16);

    EXPECT_THROW(Agree(Bytes{8}, Bytes{0}, Bytes{5}, 128), Engine::Exception);
}

}  // namespace
}  // namespace DiffieHellman
