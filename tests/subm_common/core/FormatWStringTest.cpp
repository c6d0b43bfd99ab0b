#include "core/FormatWString.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <string>

namespace
{
std::string CallFormatStringV(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}

TEST(FormatWide, NamedInstances)
{
    const std::wstring name = L"sock\u00E9\U0001F600";
    const char* narrow = "narrow";
    const uint64_t handle = 0x1122334455667788ull;

    EXPECT_EQ(FormatWString2(L"%ls.%02u", L"x", 7u), L"x.07");
    EXPECT_EQ(FormatWStringUInt(L"count=%u", 4000000000u), L"count=4000000000");
    EXPECT_EQ(FormatWString1(L"[%ls]", name.c_str()), L"[" + name + L"]");
    EXPECT_EQ(FormatWString1(L"%s", narrow), L"narrow");
    EXPECT_EQ(FormatWideString2(L"%ls:stereo(%02u:%02u)", L"route", 1u, 2u), L"route:stereo(01:02)");
    EXPECT_EQ(FormatWString3(L"%ls %llx %ls", L"a", handle, L"b"), L"a 1122334455667788 b");
    EXPECT_EQ(FormatWideString(L"%ls %lld %d %u", L"m", -5ll, -3, 9u), L"m -5 -3 9");
    EXPECT_EQ(FormatWString(L"%ls %ls %llu %ls", L"a", L"b", 18446744073709551615ull, L"c"),
              L"a b 18446744073709551615 c");
    EXPECT_EQ(FormatWString(L"%ls %ls %d %d %d %d", L"m", L"n", 1, 2, 3, 4), L"m n 1 2 3 4");
    EXPECT_EQ(FormatWString(L"DURATION: %d ms : %ls", 12, L"x"), L"DURATION: 12 ms : x");
}

TEST(FormatWide, ResultHasExactLength)
{
    // Lengths around and well beyond the first internal buffer.
    for (size_t length : {size_t(0), size_t(1), size_t(511), size_t(512), size_t(513), size_t(100000)})
    {
        const std::wstring text(length, L'\u0416');
        const std::wstring result = FormatWString(L"<%ls>", text.c_str());
        EXPECT_EQ(result.size(), length + 2) << length;
        EXPECT_EQ(result, L"<" + text + L">") << length;
    }
    EXPECT_EQ(FormatWString(L"%5d|%-3u|", 42, 1u), L"   42|1  |");
}

TEST(FormatWide, FormatErrorGivesEmptyText)
{
    // A narrow argument the C locale cannot convert, and a lone '%'.
    EXPECT_EQ(FormatWString(L"x %s y", "\xFF\xFE"), L"");
    EXPECT_EQ(FormatWString(L"%"), L"");
    // A format producing nothing is empty too.
    EXPECT_EQ(FormatWString(L""), L"");
}

TEST(FormatNarrow, FormatsLikeTheWideFamily)
{
    EXPECT_EQ(FormatString("%s=%u", "count", 5u), "count=5");
    EXPECT_EQ(FormatString("%s:%lld:%d", "k", -9223372036854775807ll - 1, 7),
              "k:-9223372036854775808:7");
    EXPECT_EQ(FormatString("%llu", 18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(FormatString("%s", "d\xC3\xA9j\xC3\xA0"), "d\xC3\xA9j\xC3\xA0");  // bytes pass unchanged
    const std::string big(5000, 'z');
    EXPECT_EQ(FormatString("[%s]", big.c_str()), "[" + big + "]");
    EXPECT_EQ(FormatString(""), "");
    // Wide text no locale can encode (beyond the last code point).
    const wchar_t unencodable[] = {L'a', static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(FormatString("%ls", unencodable), "");
}

TEST(FormatNarrow, VarArgsFormatter)
{
    EXPECT_EQ(CallFormatStringV("%s-%d", "a", 42), "a-42");
    // Exactly filling, and exceeding, the first 1024-byte buffer.
    for (size_t length : {size_t(1022), size_t(1023), size_t(1024), size_t(70000)})
    {
        const std::string text(length, 'q');
        EXPECT_EQ(CallFormatStringV("%s!", text.c_str()), text + "!") << length;
    }
    // The text ends at its first NUL.
    EXPECT_EQ(CallFormatStringV("ab%cde", 0), "ab");
    // A persistent error ends with an empty text instead of growing forever.
    const wchar_t unencodable[] = {L'a', static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(CallFormatStringV("%ls", unencodable), "");
}
} // namespace
