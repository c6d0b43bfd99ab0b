/*
 * Checks EncodePathId and DecodePathId as a pair. Fixed texts are encoded and decoded back, cut or
 * malformed escapes must be refused, and the ids of the small generated configuration must come
 * back unchanged. Decoding answers with an optional, so a refusal differs from an id that decodes
 * to no characters.
 */
#include "GenTestSupport.h"

#include "gen_base/PathIds.h"

#include <gtest/gtest.h>

namespace testserver::gen::testing
{
namespace
{
TEST(PathIds, CharactersOutsideAFragmentAreEncoded)
{
    // The percent sign itself is escaped: the id dev%2F0007 becomes dev%252F0007 and decodes to
    // the text %2F again, not to a slash.
    const struct
    {
        const char* id;
        const char* encoded;
    } cases[] = {
        {"dev-0001", "dev-0001"},
        {"dev 0001", "dev%200001"},
        {"dev/0002", "dev/0002"},
        {"dev?0003", "dev?0003"},
        {"dev#0004", "dev%230004"},
        {"dev%0005", "dev%250005"},
        {"dev%2F0007", "dev%252F0007"},
        {"Küche", "K%C3%BCche"},
        {"東京", "%E6%9D%B1%E4%BA%AC"},
        {"a:b@c!$&'()*+,;=~_.", "a:b@c!$&'()*+,;=~_."},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EncodePathId(c.id), c.encoded) << c.id;
        EXPECT_EQ(DecodePathId(c.encoded), std::optional<std::string>(c.id)) << c.encoded;
    }
    EXPECT_EQ(DecodePathId("K%c3%bcche"), std::optional<std::string>("Küche")) << "lower-case digits";
}

TEST(PathIds, CutOrMalformedEscapesAreRefused)
{
    for (const char* encoded : {"%", "abc%", "abc%2", "%G0", "%0G", "%%", "a%2"})
        EXPECT_FALSE(DecodePathId(encoded).has_value()) << encoded;
}

TEST(PathIds, EveryGeneratedIdSurvivesTheRoundTrip)
{
    for (const Collection& collection : SmallConfig().collections)
    {
        // IdOf is asked only for records of collections that are not documents.
        if (collection.IsDocument())
            continue;
        for (const nlohmann::json& record : collection.records)
        {
            const std::string id = collection.IdOf(record);
            const std::string encoded = EncodePathId(id);
            EXPECT_EQ(encoded.find_first_of(" #\x7f"), std::string::npos) << encoded;
            EXPECT_EQ(DecodePathId(encoded), std::optional<std::string>(id)) << collection.name;
        }
    }
}
} // namespace
} // namespace testserver::gen::testing
