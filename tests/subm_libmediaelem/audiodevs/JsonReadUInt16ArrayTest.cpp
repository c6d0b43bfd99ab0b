/*
 * Feeds short JSON texts through ParsedJson to the two uint16_t array readers and checks the
 * returned flag together with the output vector. Elements are taken from front to back, and the
 * first one that is not a whole number from 0 to 65535 ends the read with false while the good
 * ones before it stay in the vector. The keyed reader follows the same contract once it has found
 * its array in an object.
 */
#include "audiodevs/JsonReadUInt16Array.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using testsupport::ParsedJson;

TEST(JsonReadUInt16Array, ReadsUpToTheFirstBadElement)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        std::vector<uint16_t> read;
    };
    // With [1,65536,3] the read ends at 65536, one past the uint16_t range, so the result is {1}
    // and the valid 3 is never reached.
    const Case cases[] = {
        {L"[]", true, {}},
        {L"[0,1,65535]", true, {0, 1, 65535}},
        {L"[1,2,70000]", false, {1, 2}},
        {L"[1,65536,3]", false, {1}},
        {L"[-1,2]", false, {}},
        {L"[4,2.5,6]", false, {4}},
        {L"[4,\"5\",6]", false, {4}},
        {L"[4,null]", false, {4}},
        {L"[[1],2]", false, {}},
        {L"[9,9223372036854775807]", false, {9}},
        {L"{\"a\":1}", false, {}},
        {L"12", false, {}},
        {L"\"[1,2]\"", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        // Old values go in first, so a reader that appended or left the vector alone on failure
        // would be caught.
        std::vector<uint16_t> out = {77, 78};
        EXPECT_EQ(media::JsonReadUInt16Array(ParsedJson(c.text), out), c.ok);
        EXPECT_EQ(out, c.read);
    }
    std::vector<uint16_t> out = {77};
    EXPECT_FALSE(media::JsonReadUInt16Array(JSON::Value(), out));
    EXPECT_TRUE(out.empty());
}

TEST(JsonReadUInt16Array, ItemNeedsAnObjectWithTheKey)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        std::vector<uint16_t> read;
    };
    // Key lookup is case-sensitive, and a key holding a plain number fails just as an absent key
    // does.
    const Case cases[] = {
        {L"{\"ChannelMapping\":[0,1,255]}", true, {0, 1, 255}},
        {L"{\"ChannelMapping\":[]}", true, {}},
        {L"{\"ChannelMapping\":[3,70000]}", false, {3}},
        {L"{\"ChannelMapping\":5}", false, {}},
        {L"{\"channelmapping\":[1]}", false, {}},
        {L"{}", false, {}},
        {L"[[0,1]]", false, {}},
        {L"\"ChannelMapping\"", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        std::vector<uint16_t> out = {77, 78};
        EXPECT_EQ(media::JsonReadUInt16ArrayItem(ParsedJson(c.text), L"ChannelMapping", out), c.ok);
        EXPECT_EQ(out, c.read);
    }
}
} // namespace
