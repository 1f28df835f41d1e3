/*
 * Pins down the number generator and the byte scrambler built on it. The generator is compared
 * with std::minstd_rand, and the scrambler's raw output with bits of that same reference. Text
 * scrambling and AutoDecrypt, which tells scrambled tables from plain ones, are checked by round
 * trips, by texts it must refuse and by one fixed sample. What a byte turns into depends on the
 * method and on the generator's position, so the round trips set the same seed again before they
 * decrypt.
 */
#include "KxEncryption.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "KxLanguage/KxStringTableSupport.h"
#include "KxObject.h"
#include "KxTestSupport.h"

namespace {

using kxtest::ErrorCodeOf;

using kxtest::BytesOf;
using kxtest::ScrambledTable;
using kxtest::TextOf;

// Control bytes, the rest of the 7-bit range and the high bytes. 0x7F counts with the printable
// characters, not with the control bytes.
int ByteClass(unsigned char byte)
{
    return byte < 0x20 ? 0 : byte < 0x80 ? 1 : 2;
}

}  // namespace

// --------------------------------------------------------------- generator

TEST(KxRandomTest, FollowsTheMinimalStandardSequence)
{
    // Valid seeds run from 1 to 2147483646, one below the modulus; both ends are in the list.
    for (const int32_t seed : {1, 2, 48271, 44488, 123456789, 2147483646}) {
        KxRandom random(seed);
        std::minstd_rand reference(static_cast<std::minstd_rand::result_type>(seed));
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(static_cast<uint32_t>(random.NextSeed()), reference())
                << seed << " step " << i;
    }
}

TEST(KxRandomTest, SetSeedTakesTheMagnitudeModuloTheModulus)
{
    // The magnitude of INT32_MIN is 2147483648, which does not fit an int32_t; less the modulus
    // 2147483647 it leaves 1. INT32_MAX is the modulus itself and leaves 0.
    struct Case {
        int32_t value;
        int32_t seed;
    } const cases[] = {
        {-5, 5}, {0, 0}, {7, 7}, {INT32_MAX, 0}, {INT32_MIN, 1}, {-INT32_MAX, 0},
    };
    for (const Case& c : cases) {
        KxRandom random(99);
        random.SetSeed(c.value);
        EXPECT_EQ(random.GetSeed(), c.seed) << c.value;
    }

    // std::minstd_rand replaces a seed of 0 by 1, so it cannot serve as the reference for this
    // case.
    KxRandom zero(0);  // 0 steps to the modulus, which is a fixed point
    for (int i = 0; i < 3; ++i) EXPECT_EQ(zero.NextSeed(), 2147483647);
}

// --------------------------------------------------------------- scrambler

TEST(KxEncryptionTest, HashCode)
{
    // Each step multiplies by 37 and adds the byte: 97 * 37 + 98 = 3687, then 3687 * 37 + 99 =
    // 136518.
    EXPECT_EQ(KxEncryption::CalcHashCode(KxString("abc")), 136518);
    EXPECT_EQ(KxEncryption::CalcHashCode(KxString()), 0);
    EXPECT_EQ(KxEncryption::CalcHashCode(KxString("\xff")), 255);  // bytes unsigned
    // Wraps in 32 bits, the top bit cleared.
    const std::string longText(40, 'z');
    // Unsigned, so that the overflow wraps; in a signed type it would be undefined.
    uint32_t h = 0;
    for (unsigned char c : longText) h = h * 37u + c;
    EXPECT_EQ(KxEncryption::CalcHashCode(TextOf(longText)), static_cast<int32_t>(h & 0x7FFFFFFF));
}

TEST(KxEncryptionTest, RawModifiersAreBitsOfTheGeneratorOutput)
{
    for (const int32_t method : {1, 2}) {
        // Method 1 takes bits 10 to 17 of each generator output, method 2 bits 8 to 15.
        const int shift = method == 1 ? 10 : 8;
        KxEncryption scrambler;
        scrambler.SetMethod(method);
        scrambler.SetSeed(4711);
        // Scrambling zero bytes leaves the bare modifiers in the buffer, one generator step for
        // each byte.
        std::vector<unsigned char> data(64, 0);
        scrambler.Encrypt(data.data(), static_cast<int32_t>(data.size()));

        std::minstd_rand reference(4711);
        for (size_t i = 0; i < data.size(); ++i)
            EXPECT_EQ(data[i], static_cast<unsigned char>(reference() >> shift)) << method;
    }
}

TEST(KxEncryptionTest, RawBytesRoundTripOverAllValues)
{
    // Each byte value occurs twice, 256 places apart, so it meets two positions of the generator.
    std::vector<unsigned char> plain(512);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i);
    std::vector<unsigned char> data = plain;

    // No method is set: a new scrambler has to start with one that works.
    KxEncryption scrambler;
    scrambler.SetSeed(99);
    scrambler.Encrypt(data.data(), static_cast<int32_t>(data.size()));
    EXPECT_NE(data, plain);
    scrambler.SetSeed(99);
    scrambler.Decrypt(data.data(), static_cast<int32_t>(data.size()));
    EXPECT_EQ(data, plain);

    scrambler.Encrypt(nullptr, 5);  // nothing, no generator step
    scrambler.Encrypt(data.data(), 0);
    EXPECT_EQ(data, plain);
}

TEST(KxEncryptionTest, StringScramblingKeepsEveryByteInItsClass)
{
    std::string all;
    for (int pass = 0; pass < 3; ++pass)
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const int32_t method : {1, 2}) {
        KxString text = TextOf(all);
        KxEncryption scrambler;
        scrambler.SetMethod(method);
        scrambler.SetSeed(12345);
        scrambler.Encrypt(text);
        const std::string scrambled = BytesOf(text);
        // Stops the test on a mismatch, because the loop below indexes both strings by the same
        // position.
        ASSERT_EQ(scrambled.size(), all.size());  // a zero byte stays inside
        size_t changed = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const auto before = static_cast<unsigned char>(all[i]);
            const auto after = static_cast<unsigned char>(scrambled[i]);
            EXPECT_EQ(ByteClass(before), ByteClass(after)) << i;
            if (before < 0x20) {
                EXPECT_EQ(before, after) << i;
            }
            changed += before != after;
        }
        // A byte may happen to map to itself, so not every one has to change. Of the 768 bytes, 96
        // are control bytes that stay; more than 384 of the other 672 must differ.
        EXPECT_GT(changed, all.size() / 2);

        scrambler.SetSeed(12345);
        scrambler.Decrypt(text);
        EXPECT_EQ(BytesOf(text), all) << method;
    }
}

TEST(KxEncryptionTest, OnlyMethodsOneAndTwoScramble)
{
    KxEncryption scrambler;
    scrambler.SetMethod(3);
    // Empty text leaves nothing to scramble, so even an unknown method is no error; a single byte
    // is enough to raise UndefProc.
    KxString empty;
    EXPECT_EQ(ErrorCodeOf([&] { scrambler.Encrypt(empty); }), KxErr::NoErr);
    KxString text("abc");
    EXPECT_EQ(ErrorCodeOf([&] { scrambler.Encrypt(text); }), KxErr::UndefProc);
    char byte = 'a';
    EXPECT_EQ(ErrorCodeOf([&] { scrambler.Decrypt(&byte, 1); }), KxErr::UndefProc);
}

TEST(KxEncryptionTest, ScrambledTableReadsBackAsPlainText)
{
    // The text with high bytes is written in two pieces because a hex escape takes in all hex
    // digits after it: joined, the "e" would become part of \x9f.
    const std::string plains[] = {
        "",
        "a",
        "Menu\n{\n\tFile\t\"Datei\"\n\tQuit\t\"Beenden\"\r\n}\n",
        "Gr\xc3\xb6\xc3\x9f"
        "e \xe2\x80\x93 \x01\x7f\x80\xff",
        std::string(5000, 'x') + "\n",
    };
    for (const std::string& plain : plains) {
        const std::string file = ScrambledTable(plain);
        // Stops at the end of the plain text, since the scrambled file is longer: its seed follows
        // the text.
        for (size_t i = 0; i < plain.size(); ++i)
            if (static_cast<unsigned char>(plain[i]) < 0x20) {
                ASSERT_EQ(file[i], plain[i]) << "line structure kept at " << i;
            }

        KxString text = TextOf(file);
        EXPECT_TRUE(KxEncryption::AutoDecrypt(text)) << plain.size();
        EXPECT_EQ(BytesOf(text), plain);
    }

    KxString emptyScrambled(" @@ ");  // the seed of the empty text
    EXPECT_TRUE(KxEncryption::AutoDecrypt(emptyScrambled));
    EXPECT_EQ(emptyScrambled.length(), 0);
}

TEST(KxEncryptionTest, PlainTextIsNeverTakenForScrambled)
{
    // Among these are a text shorter than the four bytes of a seed, one of exactly four, and
    // endings in control and in high bytes.
    const std::string cases[] = {
        "",
        "abc",
        "Menu\n{\n}\n",
        "Text ends in a line break\r\n",
        "tab\t",
        "ends in high bytes \xff\xfe\xfd\xfc",
    };
    for (const std::string& plain : cases) {
        KxString text = TextOf(plain);
        EXPECT_FALSE(KxEncryption::AutoDecrypt(text)) << plain;
        EXPECT_EQ(BytesOf(text), plain);
    }

    // Plain tables whose last four bytes even look like a seed.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    // The ending is the one accepted above as the seed of the empty text, so its form alone must
    // not be enough for AutoDecrypt: it also has to fit the text before it.
    for (int n = 0; n < 2000; ++n) {
        std::string plain = "Key" + std::to_string(n) + "\t\"";
        for (int i = 0; i < 20; ++i) plain += static_cast<char>(printable(random));
        plain += " @@ ";
        KxString text = TextOf(plain);
        ASSERT_FALSE(KxEncryption::AutoDecrypt(text)) << plain;
        ASSERT_EQ(BytesOf(text), plain);
    }
}

TEST(KxEncryptionTest, DamagedScrambledTextStaysAsItIs)
{
    std::string file = ScrambledTable("Title\t\"Proof\"\n");
    // Picks a letter that differs from the one there, so the byte is sure to change while staying
    // in its class.
    file[3] = static_cast<char>(file[3] == 'a' ? 'b' : 'a');
    KxString text = TextOf(file);
    EXPECT_FALSE(KxEncryption::AutoDecrypt(text));
    EXPECT_EQ(BytesOf(text), file);
}

TEST(KxEncryptionTest, ReadsAKnownScrambledFile)
{
    // Made by a separate implementation of the format.
    const std::string file =
        "NbnK\n'\n\tt ?\x7f"
        "\tXTmv4\x7f"
        "z\n\tlc#G\t`Au+A=_GE\nu\n\x7f"
        "Zd*";
    // Round trips would still pass if scrambling and unscrambling changed together; a fixed sample
    // fails as soon as the format itself does.
    KxString text = TextOf(file);
    ASSERT_TRUE(KxEncryption::AutoDecrypt(text));
    EXPECT_EQ(BytesOf(text), "Menu\n{\n\tFile\t\"Datei\"\n\tQuit\t\"Beenden\"\n}\n");
}
