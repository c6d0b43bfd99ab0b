/*
 * Checks that unsigned, signed and hexadecimal numbers are written as wide text into a buffer of
 * the caller. Each case uses a fresh pre-filled buffer, expects the call to return that buffer's
 * start, and then compares the text up to the NUL.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>

namespace
{
// The buffer is pre-filled so that a missing NUL or an overrun shows.
struct Buffer
{
    // The longest text here, -9223372036854775808, takes 20 characters and a NUL.
    wchar_t chars[32];
    Buffer() { std::wmemset(chars, L'#', 32); }
    std::wstring Text() const { return chars; }
};

TEST(TextNumber, Decimal)
{
    for (uint32_t value : {0u, 7u, 10u, 4294967295u})
    {
        Buffer b;
        EXPECT_EQ(UIntToWChars(value, b.chars), b.chars);
        EXPECT_EQ(b.Text(), std::to_wstring(value));
    }
    // 4294967296 is the first value that needs more than 32 bits.
    for (uint64_t value : {uint64_t(0), uint64_t(4294967296ull), std::numeric_limits<uint64_t>::max()})
    {
        Buffer b;
        EXPECT_EQ(UInt64ToWChars(value, b.chars), b.chars);
        EXPECT_EQ(b.Text(), std::to_wstring(value));
    }
}

TEST(TextNumber, SignedFullRange)
{
    // The minimum has no positive counterpart in int64_t, so a plain negation would overflow on
    // it.
    const std::pair<int64_t, std::wstring> cases[] = {
        {0, L"0"},
        {-1, L"-1"},
        {42, L"42"},
        {std::numeric_limits<int64_t>::max(), L"9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), L"-9223372036854775808"},
    };
    for (const auto& [value, text] : cases)
    {
        Buffer b;
        EXPECT_EQ(Int64ToWChars(value, b.chars), b.chars);
        EXPECT_EQ(b.Text(), text);
    }
}

TEST(TextNumber, HexEightDigits)
{
    const std::pair<uint32_t, std::wstring> cases[] = {
        {0, L"00000000"},
        {0xAB, L"000000AB"},
        {0xDEADBEEF, L"DEADBEEF"},
        {0xFFFFFFFF, L"FFFFFFFF"},
    };
    for (const auto& [value, text] : cases)
    {
        Buffer b;
        EXPECT_EQ(UIntToHexWChars(value, b.chars), b.chars);
        EXPECT_EQ(b.Text(), text);
        // Eight digits and the NUL fill indexes 0 to 8, so index 9 must still hold the filler.
        EXPECT_EQ(b.chars[9], L'#');
    }
}
} // namespace
