#include "rest_client/PathSegment.h"

#include "core/StringConvert.h"
#include "gen_base/PathIds.h"
#include "gen_base/Texts.h"

#include <gtest/gtest.h>

namespace
{
struct EncodeCase
{
    std::wstring id;
    std::wstring encoded;
};

TEST(PathSegment, EncodesEveryByteOutsideTheUnreservedCharacters)
{
    const EncodeCase cases[] = {
        {L"dev-0001", L"dev-0001"},
        {L"a.b_c~d", L"a.b_c~d"},
        {L"", L""},
        {L"dev 1/a?b#c%d", L"dev%201%2Fa%3Fb%23c%25d"},
        {L"%2F", L"%252F"},
        {L"K\u00fcche", L"K%C3%BCche"},
        {L"\u6771\u4eac", L"%E6%9D%B1%E4%BA%AC"},
        {L"../x", L"..%2Fx"},
        {L"a+b=c&d;e", L"a%2Bb%3Dc%26d%3Be"},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(RestApi::EncodePathSegment(c.id), c.encoded) << WideToUtf8(c.id);
}

// The generator's ids that need care in a path (a blank, "/", "?", "#", "%",
// a non-ASCII letter, an id that looks encoded): each stays one segment and
// the server decodes it back to exactly the id.
TEST(PathSegment, GeneratorIdsStayOneSegmentAndDecodeBack)
{
    for (size_t index = 0; index <= 8; ++index)
    {
        const std::string id = testserver::gen::MakeId("dev", index);
        const std::wstring encoded = RestApi::EncodePathSegment(Utf8ToWide(id));
        for (const wchar_t c : encoded)
        {
            const bool allowed = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                                 c == L'-' || c == L'.' || c == L'_' || c == L'~' || c == L'%';
            EXPECT_TRUE(allowed) << id << " keeps " << static_cast<int>(c);
        }
        const std::optional<std::string> decoded = testserver::gen::DecodePathId(WideToUtf8(encoded));
        ASSERT_TRUE(decoded.has_value()) << id;
        EXPECT_EQ(*decoded, id);
    }
}
} // namespace
