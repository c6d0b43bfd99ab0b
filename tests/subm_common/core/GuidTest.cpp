/*
 * Checks how 16-byte GUIDs are generated, printed, parsed and summed into an eight-digit short id.
 * The printed form has four groups, the first three with their bytes reversed and the last in
 * order, and parsing must bring back the same bytes. Generated GUIDs are taken apart into time,
 * sequence number and random tail, first for two consecutive calls and then for many threads at
 * once. The parser tests also check the stop pointer, which tells how far reading got on success
 * and on failure.
 */
#include "core/Guid.h"

#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using GuidBytes = std::array<uint8_t, kGuidSize>;

// Each byte holds its own index, so the printed digits show directly which byte landed where.
GuidBytes CountingBytes()
{
    GuidBytes bytes{};
    for (size_t i = 0; i < kGuidSize; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

GuidBytes Generate()
{
    GuidBytes bytes{};
    GenerateGuid(bytes.data());
    return bytes;
}

// The buffer has room for 35 characters and the NUL. It is filled with '#' first so that no
// leftover zero can pass for a terminator the formatter did not write.
std::wstring ToText(const GuidBytes& bytes)
{
    wchar_t text[kGuidTextLength + 1];
    std::wmemset(text, L'#', kGuidTextLength + 1);
    return GuidToText(bytes.data(), text);
}

// The 14-bit sequence number has its upper six bits in byte 8, below the two variant bits, and its
// lower eight in byte 9. Bytes 0x81 0x05 give (1 << 8) | 5 = 261.
uint32_t SequenceOf(const GuidBytes& g)
{
    return (static_cast<uint32_t>(g[8] & 0x3F) << 8) | g[9];
}

// Rebuilds the 60-bit time in 100-nanosecond units. Bytes 0 to 3 are the low 32 bits, bytes 4 and
// 5 the next 16, and bytes 6 and 7 the top 12, each part with its high byte first. The upper half
// of byte 6 is the version and is masked off.
uint64_t TimeOf(const GuidBytes& g)
{
    return (static_cast<uint64_t>(g[0]) << 24) | (static_cast<uint64_t>(g[1]) << 16) |
           (static_cast<uint64_t>(g[2]) << 8) | g[3] | (static_cast<uint64_t>(g[5]) << 32) |
           (static_cast<uint64_t>(g[4]) << 40) | (static_cast<uint64_t>(g[7]) << 48) |
           (static_cast<uint64_t>(g[6] & 0x0F) << 56);
}
} // namespace

TEST(GuidText, KnownBytesGiveTheReversedGroupsAndTheLastGroupInOrder)
{
    EXPECT_EQ(ToText(CountingBytes()), L"03020100-0504-0706-08090A0B0C0D0E0F");
    // 8 + 4 + 4 + 16 digits and three hyphens make 35.
    EXPECT_EQ(GuidTextLength(), 35u);
    EXPECT_EQ(ToText(CountingBytes()).size(), GuidTextLength());
}

TEST(GuidText, NewTextHasTheShapeAndReadsBackToItsBytes)
{
    GuidBytes bytes{};
    const std::wstring text = NewGuidText(bytes.data());
    ASSERT_EQ(text.size(), kGuidTextLength);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i == 8 || i == 13 || i == 18)
            EXPECT_EQ(text[i], L'-') << i;
        else
            EXPECT_TRUE(std::wstring(L"0123456789ABCDEF").find(text[i]) != std::wstring::npos) << i;
    }
    GuidBytes read{};
    const wchar_t* stop = nullptr;
    ASSERT_TRUE(GuidFromText(read.data(), text.c_str(), &stop));
    EXPECT_EQ(read, bytes);
    // Success leaves the stop pointer just behind the last digit, here on the NUL.
    EXPECT_EQ(stop, text.c_str() + text.size());
    EXPECT_EQ(ToText(bytes), text);
}

TEST(GuidGenerate, CarriesVersionVariantSequenceAndTime)
{
    uint64_t before = 0;
    // The clock is read before and after both calls, so the time in each GUID must lie between the
    // two readings.
    GetSystemFileTime(before);
    const GuidBytes first = Generate();
    const GuidBytes second = Generate();
    uint64_t after = 0;
    GetSystemFileTime(after);

    for (const GuidBytes& g : {first, second})
    {
        EXPECT_EQ(g[6] & 0xF0, 0x40);
        EXPECT_EQ(g[8] & 0xC0, 0x80);
        // The sub-second part comes from the performance counter, so only the
        // whole seconds must match the wall clock.
        const uint64_t seconds = TimeOf(g) / 10000000;
        EXPECT_GE(seconds, before / 10000000);
        EXPECT_LE(seconds, after / 10000000);
    }
    // The sequence number goes up by one per GUID and wraps from 0x3FFF to 0. This holds only
    // while nothing else in the process generates a GUID between the two calls.
    EXPECT_EQ(SequenceOf(second), (SequenceOf(first) + 1) & 0x3FFF);
    EXPECT_NE(std::memcmp(first.data() + 10, second.data() + 10, 6), 0);
}

TEST(GuidGenerate, ManyThreadsNeverRepeatAGuid)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    // The outer vector gets its full size before any thread starts, and each thread appends only
    // to its own list, so no lock is needed. The lists are read after all threads are joined.
    std::vector<std::vector<GuidBytes>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&made, t]
            {
                for (int i = 0; i < kPerThread; ++i)
                    made[static_cast<size_t>(t)].push_back(Generate());
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<GuidBytes> all;
    // The last six bytes are also collected alone, since the sequence number or time could keep
    // whole GUIDs distinct even if the random part repeated.
    std::set<std::array<uint8_t, 6>> randomParts;
    for (const auto& list : made)
    {
        for (const GuidBytes& g : list)
        {
            all.insert(g);
            std::array<uint8_t, 6> random{};
            std::memcpy(random.data(), g.data() + 10, 6);
            randomParts.insert(random);
        }
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
    // 48 random bits: a repeat among 16000 draws would mean a broken source.
    EXPECT_EQ(randomParts.size(), static_cast<size_t>(kThreads * kPerThread));
}

TEST(GuidShortId, SumsTheFourBigEndianWords)
{
    struct Case
    {
        GuidBytes bytes;
        const wchar_t* text;
        uint32_t sum;
    };
    GuidBytes allOnes{};
    allOnes.fill(0xFF);
    GuidBytes small{};
    small[15] = 0x2A;
    // The counting bytes give 0x00010203 + 0x04050607 + 0x08090A0B + 0x0C0D0E0F = 0x181C2024. Four
    // words of 0xFFFFFFFF add up to -4 modulo 2^32, which is 0xFFFFFFFC.
    const Case cases[] = {
        {CountingBytes(), L"181C2024", 0x181C2024u},
        {GuidBytes{}, L"00000000", 0u},
        {small, L"0000002A", 0x2Au},         // leading zeros kept
        {allOnes, L"FFFFFFFC", 0xFFFFFFFCu}, // modulo 2^32
    };
    for (const Case& c : cases)
    {
        // Starting at 1 shows that the sum is stored and not added to what was there; the all-zero
        // GUID would otherwise report 1.
        uint32_t sum = 1;
        EXPECT_EQ(GuidShortId(c.bytes.data(), &sum), c.text);
        EXPECT_EQ(sum, c.sum);
    }
}

TEST(GuidShortId, NewShortIdMatchesItsGuid)
{
    GuidBytes bytes{};
    uint32_t sum = 0;
    const std::wstring id = NewShortId(bytes.data(), &sum);
    ASSERT_EQ(id.size(), 8u);
    uint32_t expectedSum = 0;
    // The short id and sum returned with a new GUID must be the ones computed from its bytes.
    EXPECT_EQ(GuidShortId(bytes.data(), &expectedSum), id);
    EXPECT_EQ(sum, expectedSum);
}

TEST(GuidFromText, ReadsTheSupportedShapes)
{
    struct Case
    {
        const wchar_t* text;
        GuidBytes expected;
        size_t stop;
    };
    GuidBytes fourGroupsInOrder{0x03, 0x02, 0x01, 0x00, 0x05, 0x04, 0x07, 0x06,
                                0x08, 0x09, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A};
    // A single group is reversed as a whole, so the last pair of digits, 0F, becomes byte 0.
    GuidBytes oneGroup{};
    for (size_t i = 0; i < kGuidSize; ++i)
        oneGroup[i] = static_cast<uint8_t>(15 - i);
    const Case cases[] = {
        {L"03020100-0504-0706-08090A0B0C0D0E0F", CountingBytes(), 35},
        {L"03020100-0504-0706-08090a0b0c0d0e0f", CountingBytes(), 35},
        // 8-4-4-4-12: the fourth group in order, the fifth byte-reversed.
        {L"00010203-0405-0607-0809-0A0B0C0D0E0F", fourGroupsInOrder, 36},
        // Reading stops once 16 bytes are in, whatever follows.
        {L"03020100-0504-0706-08090A0B0C0D0E0F}", CountingBytes(), 35},
        {L"03020100-0504-0706-08090A0B0C0D0E0F0102", CountingBytes(), 35},
        // One group of 32 digits fills the whole GUID, byte-reversed.
        {L"000102030405060708090A0B0C0D0E0F", oneGroup, 32},
    };
    for (const Case& c : cases)
    {
        GuidBytes read{};
        // 0xEE occurs in no expected result, so a byte the parser left unwritten shows up.
        read.fill(0xEE);
        const wchar_t* stop = nullptr;
        EXPECT_TRUE(GuidFromText(read.data(), c.text, &stop)) << c.text;
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(stop, c.text + c.stop) << c.text;
    }
}

TEST(GuidFromText, RejectsMalformedTextWithoutReadingPastIt)
{
    struct Case
    {
        const wchar_t* text;
        size_t stop;
    };
    // The stop value is the index of the character that ended reading. In "0302010-0..." three
    // pairs are complete and the seventh digit lacks its partner, so reading stops on the hyphen
    // at index 7.
    const Case cases[] = {
        {L"", 0},                                     // empty first group
        {L"0123456", 7},                              // odd number of digits
        {L"-03020100-0504-0706-08090A0B0C0D0E0F", 0}, // empty first group
        {L"03020100--0504-0706-08090A0B0C0D0E0F", 9}, // empty group
        {L"0302010-00504-0706-08090A0B0C0D0E0F", 7},  // pair cut by a hyphen
        {L"0302010G-0504-0706-08090A0B0C0D0E0F", 7},  // not a digit
        {L"03020100 0504-0706-08090A0B0C0D0E0F", 8},  // blank where '-' or a digit is due
        {L"03020100-0504-0706-08090A0B0C0D0E", 33},   // ends too early
        {L"03020100-0504-0706-", 19},                 // ends after a hyphen
        {L"\u0663\u0664"
         L"020100-0504-0706-08090A0B0C0D0E0F",
         0},                                           // non-ASCII digits
        {L"\x01\x02\x7F\xFFFD", 0},                    // binary
        {L"{03020100-0504-0706-08090A0B0C0D0E0F}", 0}, // braces are not read
    };
    for (const Case& c : cases)
    {
        GuidBytes read{};
        read.fill(0xEE);
        const wchar_t* stop = nullptr;
        EXPECT_FALSE(GuidFromText(read.data(), c.text, &stop)) << c.stop;
        EXPECT_EQ(stop, c.text + c.stop) << static_cast<const void*>(c.text);
    }
    GuidBytes read{};
    // A null text is a plain failure, and the caller may pass null for the stop pointer.
    EXPECT_FALSE(GuidFromText(read.data(), nullptr, nullptr));
}

TEST(GuidFromText, TextEndingEarlyZeroesTheBytesNotRead)
{
    GuidBytes read{};
    read.fill(0xEE);
    const wchar_t text[] = L"03020100-0504";
    const wchar_t* stop = nullptr;
    EXPECT_FALSE(GuidFromText(read.data(), text, &stop));
    EXPECT_EQ(stop, text + 13);
    // Eight digits, a hyphen and four digits are 13 characters and give six bytes. The other ten
    // must be zero, not the 0xEE filled in before.
    const GuidBytes expected{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(read, expected);
}
