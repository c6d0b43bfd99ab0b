/*
 * Checks conversion between UTF-8 and wide text in both directions, along with the validity test
 * that goes with it. Valid text has to survive the round trip, while bad input is replaced with
 * question marks or, going to UTF-8, gives empty text. The expected values assume a wchar_t that
 * holds a whole code point.
 */
#include "core/StringConvert.h"

#include <gtest/gtest.h>

namespace
{
struct Utf8Case
{
    const char* name;
    std::string utf8;
    std::wstring wide;
};

TEST(StringConvert, ValidTextRoundTrips)
{
    // A lone surrogate is accepted as valid: ED A0 80 carries the bits of 0xD800 and comes back as
    // the same three bytes.
    const Utf8Case cases[] = {
        {"empty", "", L""},
        {"ascii", "abc", L"abc"},
        {"two-byte", "\xC3\xA9", L"\u00E9"},
        {"three-byte", "\xE2\x82\xAC", L"\u20AC"},
        {"four-byte", "\xF0\x9F\x98\x80", L"\U0001F600"},
        {"max code point", "\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
        {"lone surrogate", "\xED\xA0\x80", std::wstring(1, static_cast<wchar_t>(0xD800))},
        {"embedded NUL", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.name;
        EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << c.name;
        EXPECT_TRUE(IsValidUtf8(c.utf8)) << c.name;
    }
}

TEST(StringConvert, InvalidUtf8FallsBackByteWise)
{
    // Each non-ASCII byte gives one '?', while ASCII bytes stay. F4 90 80 80 decodes to 0x110000,
    // one above the maximum, so it gives four marks.
    const Utf8Case cases[] = {
        {"stray byte", "A\xFF", L"A?"},
        {"truncated", "abc\xE2\x82", L"abc??"},
        {"overlong NUL", "\xC0\x80", L"??"},
        {"overlong three-byte", "\xE0\x80\x80", L"???"},
        {"above max", "\xF4\x90\x80\x80", L"????"},
        {"continuation first", "\x80x", L"?x"},
        // One bad byte anywhere turns every non-ASCII byte into '?'.
        {"valid then invalid", "\xC3\xA9\xFF", L"???"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.name;
        EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.name;
    }
}

TEST(StringConvert, WideAboveMaxCodePointGivesEmptyText)
{
    std::wstring bad = L"ok";
    // One unencodable character discards the whole result, including the "ok" before it.
    bad.push_back(static_cast<wchar_t>(0x110000));
    EXPECT_EQ(WideToUtf8(bad), "");
}

TEST(StringConvert, AppendKeepsExistingText)
{
    std::wstring out = L"x";
    EXPECT_TRUE(AppendUtf8ToWide("\xC3\xA9", out));
    EXPECT_EQ(out, L"x\u00E9");
    // False reports bad input, but the replacement text has still been appended.
    EXPECT_FALSE(AppendUtf8ToWide("\xC3", out));
    EXPECT_EQ(out, L"x\u00E9?");
}
} // namespace
