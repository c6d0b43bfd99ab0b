#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "intercom/NamePattern.h"

using OrvanelCommon::Ui::IsValidName;
using OrvanelCommon::Ui::kNamePattern;

namespace
{
TEST(NamePattern, PatternText)
{
    EXPECT_EQ(kNamePattern, L"^[A-Za-zА-Яа-я0-9_\\-#\\.]+$");
    EXPECT_EQ(kNamePattern.size(), 26u);
}

TEST(NamePattern, Cases)
{
    const struct
    {
        std::wstring name;
        bool valid;
    } cases[] = {
        {L"", false},
        {L"Studio 1", false},
        {L"Ёлка", false},
        {L"ёлка", false},
        {L"Ж-1", true},
        {L"Пульт-12", true},
        {L"Desk.#3", true},
        {L"_", true},
        {L"a_b-c#d.e9", true},
        {L"abc\n", false},
        {std::wstring(L"ab\0c", 4), false},
        {L"a/b", false},
        {L"a+b", false},
        {L"\u00e9", false},
    };
    const std::wregex pattern(kNamePattern.begin(), kNamePattern.end());
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsValidName(c.name), c.valid) << c.name;
        EXPECT_EQ(std::regex_match(c.name, pattern), c.valid) << c.name;
    }
}

// The character check and the pattern agree on every character of the Basic
// Multilingual Plane and a few beyond it.
TEST(NamePattern, CheckAgreesWithPatternForEveryCharacter)
{
    const std::wregex pattern(kNamePattern.begin(), kNamePattern.end());
    for (wchar_t c = 1; c < 0x10000; ++c)
    {
        const std::wstring name(1, c);
        ASSERT_EQ(IsValidName(name), std::regex_match(name, pattern)) << static_cast<unsigned>(c);
    }
    for (const wchar_t c : {wchar_t(0x10000), wchar_t(0x1F3A4), wchar_t(0x10FFFF)})
        EXPECT_FALSE(IsValidName(std::wstring(1, c)));
}

// An identifier from the server may be of any length; the check must not
// depend on the stack (the library's regex matcher recurses per character).
TEST(NamePattern, LongNames)
{
    std::wstring name(4'000'000, L'я');
    EXPECT_TRUE(IsValidName(name));
    name.back() = L' ';
    EXPECT_FALSE(IsValidName(name));
}
} // namespace
