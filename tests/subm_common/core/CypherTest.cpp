#include "core/Cypher.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> CypherBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> SampleData(size_t size)
{
    std::vector<uint8_t> data(size);
    uint32_t x = 12345;
    for (uint8_t& b : data)
    {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return data;
}

// Feeds `data` through `cypher` in pieces of `piece` bytes.
void ProcessInPieces(CYPHER& cypher, std::vector<uint8_t>& data, size_t piece, bool unscramble)
{
    for (size_t offset = 0; offset < data.size(); offset += piece)
    {
        const size_t length = std::min(piece, data.size() - offset);
        cypher.Process(data.data() + offset, static_cast<int32_t>(length), unscramble);
    }
}

std::vector<uint8_t> FromHex(const std::string& hex)
{
    auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        EXPECT_GE(digit(hex[i]), 0) << hex[i];
        EXPECT_GE(digit(hex[i + 1]), 0) << hex[i + 1];
        bytes.push_back(static_cast<uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    }
    return bytes;
}

// What the server does with the text: unscramble, then take every salted
// byte back out. Returns the prefix and plain text and checks the layout.
struct Unsalted
{
    std::string prefix;
    std::string plain;
};

Unsalted Unsalt(const std::string& key, size_t prefixLength, const std::string& hex)
{
    std::vector<uint8_t> data = FromHex(hex);
    CYPHER cypher(key.c_str());
    cypher.Process(data.data(), static_cast<int32_t>(data.size()), true);
    Unsalted out;
    EXPECT_GE(data.size(), 3 * prefixLength);
    EXPECT_EQ((data.size() - 3 * prefixLength) % 2, 0u);
    size_t pos = prefixLength;
    for (size_t i = 0; i < prefixLength; ++i, pos += 2)
        out.prefix.push_back(static_cast<char>(data[pos] ^ static_cast<uint8_t>(i + kCypherSaltOffset)));
    for (size_t j = 0; pos < data.size(); ++j, pos += 2)
        out.plain.push_back(static_cast<char>(data[pos] ^ static_cast<uint8_t>(j + kCypherSaltOffset)));
    return out;
}
} // namespace

TEST(CypherKeyWords, BytesFillWordsInMemoryOrderAndEvenWordsAreComplemented)
{
    struct Case
    {
        std::string key;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {"", {}},
        {"A", {0x00000041u}},
        {"ABCDE", {0x44434241u, 0x00000045u}},
        {"ABCDF", {0x44434241u, ~0x00000046u}}, // fifth byte even: its word complemented
        {"BBCD", {~0x44434242u}},
        {"\x01\x02\x03\x04\x05\x06\x07\x09", {0x04030201u, 0x09070605u}},
    };
    for (const Case& c : cases)
    {
        CYPHER cypher(c.key.c_str());
        EXPECT_EQ(cypher.KeyWords(), c.words) << c.key;
        for (uint32_t word : cypher.KeyWords())
            EXPECT_EQ(word & 1u, 1u);
    }
}

TEST(CypherProcess, SmallKeysGiveTheBitwiseResultsByHand)
{
    struct Case
    {
        std::string key;
        std::vector<uint8_t> plain;
        std::vector<uint8_t> scrambled;
    };
    const Case cases[] = {
        // Key word 1: each output bit is its own input bit.
        {"\x01", {0x00, 0x5A, 0xFF}, {0x00, 0x5A, 0xFF}},
        // Key word 3: each output bit is the input bit xor the plain bit
        // before it (the register carries across bytes).
        {"\x03", {0x01}, {0x03}},
        {"\x03", {0xFF}, {0x01}},
        {"\x03", {0x80, 0x00}, {0x80, 0x01}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> data = c.plain;
        CYPHER scrambler(c.key.c_str());
        scrambler.Process(data.data(), static_cast<int32_t>(data.size()), false);
        EXPECT_EQ(data, c.scrambled);
        CYPHER unscrambler(c.key.c_str());
        unscrambler.Process(data.data(), static_cast<int32_t>(data.size()), true);
        EXPECT_EQ(data, c.plain);
    }
}

TEST(CypherProcess, UnscramblingInvertsScramblingInAnyPieceSizes)
{
    struct Case
    {
        std::string key;
        size_t size;
        size_t scramblePiece;
        size_t unscramblePiece;
    };
    const Case cases[] = {
        {"k", 1, 1, 1},
        {"secret key", 100, 100, 1},
        {"secret key", 100, 3, 7},
        {"a key of several words, odd length", 1000, 13, 1000},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x94\x91", 517, 5, 4},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> plain = SampleData(c.size);
        std::vector<uint8_t> data = plain;
        CYPHER scrambler(c.key.c_str());
        ProcessInPieces(scrambler, data, c.scramblePiece, false);
        if (c.size > 8)
        {
            EXPECT_NE(data, plain) << c.key;
        }

        std::vector<uint8_t> whole = plain;
        CYPHER wholeScrambler(c.key.c_str());
        wholeScrambler.Process(whole.data(), static_cast<int32_t>(whole.size()), false);
        EXPECT_EQ(data, whole) << "pieces must not change the stream: " << c.key;

        CYPHER unscrambler(c.key.c_str());
        ProcessInPieces(unscrambler, data, c.unscramblePiece, true);
        EXPECT_EQ(data, plain) << c.key;
    }
}

TEST(CypherProcess, NothingChangesWithoutKeyOrLength)
{
    const std::vector<uint8_t> plain = CypherBytes("unchanged");
    std::vector<uint8_t> data = plain;
    CYPHER noKey("");
    noKey.Process(data.data(), static_cast<int32_t>(data.size()), false);
    EXPECT_EQ(data, plain);
    CYPHER keyed("key");
    keyed.Process(data.data(), 0, false);
    keyed.Process(data.data(), -5, false);
    EXPECT_EQ(data, plain);
}

TEST(CypherProcess, SetKeyRestartsTheStream)
{
    std::vector<uint8_t> first = SampleData(40);
    std::vector<uint8_t> second = first;
    CYPHER cypher("key one");
    cypher.Process(first.data(), 20, false);
    const std::string key = "key two";
    cypher.SetKey(reinterpret_cast<const uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    cypher.Process(first.data() + 20, 20, false);
    CYPHER fresh("key two");
    fresh.Process(second.data() + 20, 20, false);
    EXPECT_TRUE(std::equal(first.begin() + 20, first.end(), second.begin() + 20));
}

TEST(CypherEncryptToHex, SaltedTextUnscramblesToPrefixAndPassword)
{
    const std::string key = "mail server key";
    const std::string prefix = "PREFIX12";
    struct Case
    {
        const char* label;
        std::string password;
    };
    const Case cases[] = {
        {"four bytes", "abcd"},
        {"empty", ""},
        {"non-ASCII UTF-8", "p\xC3\xA4ssw\xC3\xB6rd \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC"},
        {"embedded NUL", std::string("a\0b", 3)},
        {"long", std::string(5000, 'x') + "end"},
    };
    const CypherKey cypherKey(key, prefix);
    EXPECT_EQ(cypherKey.prefixLength, prefix.size());
    for (const Case& c : cases)
    {
        std::string hex = "old";
        ASSERT_TRUE(cypherKey.EncryptToHex(c.password, hex)) << c.label;
        EXPECT_EQ(hex.size(), 2 * (3 * prefix.size() + 2 * c.password.size())) << c.label;
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << c.label;
        const Unsalted back = Unsalt(key, prefix.size(), hex);
        EXPECT_EQ(back.prefix, prefix) << c.label;
        EXPECT_EQ(back.plain, c.password) << c.label;
    }
}

TEST(CypherEncryptToHex, FourBytesWithEightBytePrefixGiveSixtyFourDigits)
{
    std::string hex;
    ASSERT_TRUE(CypherKey("k", "12345678").EncryptToHex("pass", hex));
    EXPECT_EQ(hex.size(), 64u);
}

TEST(CypherEncryptToHex, SameInputGivesDifferentTextsWithTheSameContent)
{
    const CypherKey cypherKey("key", "prefix");
    std::string first;
    std::string second;
    ASSERT_TRUE(cypherKey.EncryptToHex("password", first));
    ASSERT_TRUE(cypherKey.EncryptToHex("password", second));
    EXPECT_NE(first, second);
    EXPECT_EQ(Unsalt("key", 6, first).plain, "password");
    EXPECT_EQ(Unsalt("key", 6, second).plain, "password");
}

TEST(CypherEncryptToHex, EmptyPrefixFailsAndLeavesTheOutput)
{
    std::string hex = "untouched";
    EXPECT_FALSE(CypherKey("key", "").EncryptToHex("password", hex));
    EXPECT_EQ(hex, "untouched");
}

TEST(CypherEncryptToHex, WritesNothingToTheDebugLog)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    std::string hex;
    ASSERT_TRUE(CypherKey("key", "prefix").EncryptToHex("secret password", hex));
    EXPECT_FALSE(CypherKey("key", "").EncryptToHex("secret password", hex));
    EXPECT_TRUE(log->Records().empty());
}

TEST(CypherHex, LowerCaseDigitsHighFirst)
{
    const uint8_t bytes[] = {0x00, 0x0F, 0xA0, 0xFF, 0x5C};
    EXPECT_EQ(BytesToLowerHex(bytes, sizeof(bytes)), "000fa0ff5c");
    EXPECT_EQ(BytesToLowerHex(bytes, 0), "");
}
