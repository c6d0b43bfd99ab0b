/*
 * Pins how a device's metrics are read from JSON and compared. The input texts are built in
 * layers: a timing value goes into a side, and a side goes into a full answer to which a test
 * appends optional members. Plain members of the wrong type fall back to defaults, whereas sides
 * of the wrong shape throw. Reading into a used record must leave nothing of the old answer
 * behind, and two records that differ just in their timestamp count as equal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "metrics/RtpSideStatistics.h"
#include "rest_api/DeviceMetrics.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using RestApi::DeviceMetrics;
using RestApi::RtpSideStatistics;
using resttest::Parsed;
using resttest::ReadFrom;

// One step of 5, so minimum, maximum and average agree. It is a dynamically initialised global,
// used here just from functions that run inside tests, when it is already built.
const std::wstring kDuration = L"{\"Value\":{\"Steps\":1,\"Min\":5,\"Max\":5,\"Avg\":5,\"Ratio\":0.5}}";

// The dropped packet count is the one part that varies, so it tells sides apart: 4 marks the
// server side and 9 the client side in the full answer. BufferSize has to stay, because a receiver
// without it is refused.
std::wstring SideText(std::int64_t dropped)
{
    return L"{\"Receiver\":{\"PacketsDropped\":" + std::to_wstring(dropped) +
           L",\"BufferSize\":{\"Value\":{\"Steps\":2,\"Min\":1,\"Max\":3,\"Avg\":2}},"
           // The receiver compares its bit rates only when it has both.
           L"\"TotalDataAmountProcessedBitrate\":[64,32]},"
           L"\"Sender\":{\"PacketsProcessed\":900,\"EncodingTime\":" +
           kDuration + L",\"ProcessingTime\":" + kDuration + L",\"ProcessingIdleTime\":" + kDuration + L"}}";
}

// The extra members are pasted straight after the server side's closing brace, so the argument
// must be empty or begin with a comma; otherwise the text is not valid JSON.
std::wstring Answer(const std::wstring& members)
{
    return L"{\"DeviceId\":\"dev-1\",\"Timestamp\":17,\"ServerSideState\":" + SideText(4) + members + L"}";
}

TEST(DeviceMetrics, ReadsAFullAnswer)
{
    const DeviceMetrics m =
        ReadFrom<DeviceMetrics>(Answer(L",\"ClientSideState\":" + SideText(9) + L",\"TimeDesynchronization\":true"));
    EXPECT_EQ(m.deviceId, L"dev-1");
    EXPECT_EQ(m.timestamp, 17);
    EXPECT_TRUE(m.timeDesynchronization);
    EXPECT_EQ(m.serverSideState.receiver.packetsDropped, 4);
    EXPECT_EQ(m.serverSideState.sender.packetsProcessed, 900);
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(m.clientSideState.has_value());
    EXPECT_EQ(m.clientSideState->receiver.packetsDropped, 9);
}

TEST(DeviceMetrics, MissingAndMistypedMembers)
{
    struct Case
    {
        std::wstring text;
        std::wstring deviceId;
        std::int32_t timestamp;
        bool desync;
        bool hasClient;
    };
    // 2147483648 is one past the 32-bit maximum and reads as 0 instead of wrapping to a negative
    // number, while -2147483648 still fits. The number 1 counts as true, but "yes" and null do
    // not. The minimum is spelled as a subtraction because 2147483648 does not fit a 32-bit int,
    // so negating it would start from a wider type.
    const std::vector<Case> cases = {
        {L"{}", L"", 0, false, false},
        {L"{\"DeviceId\":1,\"Timestamp\":2147483648,\"TimeDesynchronization\":\"yes\"}", L"", 0, false, false},
        {L"{\"Timestamp\":-2147483648,\"TimeDesynchronization\":1}", L"", -2147483647 - 1, true, false},
        {L"{\"Timestamp\":1.5,\"TimeDesynchronization\":null}", L"", 0, false, false},
        // A present client side starts from its defaults.
        {L"{\"ClientSideState\":{}}", L"", 0, false, true},
    };
    for (const Case& c : cases)
    {
        // Read into a record that held a full answer: everything is replaced.
        DeviceMetrics m = ReadFrom<DeviceMetrics>(
            Answer(L",\"ClientSideState\":" + SideText(9) + L",\"TimeDesynchronization\":true"));
        // The result is true even for an empty object, so it does not tell the caller that members
        // fell back to defaults.
        EXPECT_TRUE(m.FromJson(Parsed(c.text)));
        EXPECT_EQ(m.deviceId, c.deviceId) << testing::PrintToString(c.text);
        EXPECT_EQ(m.timestamp, c.timestamp) << testing::PrintToString(c.text);
        EXPECT_EQ(m.timeDesynchronization, c.desync) << testing::PrintToString(c.text);
        EXPECT_EQ(m.clientSideState.has_value(), c.hasClient) << testing::PrintToString(c.text);
        if (c.hasClient)
        {
            // The 9 dropped packets of the earlier client side must not survive an empty object.
            EXPECT_TRUE(*m.clientSideState == RtpSideStatistics{});
        }
        // A missing server side resets both halves.
        EXPECT_TRUE(m.serverSideState == RtpSideStatistics{}) << testing::PrintToString(c.text);
    }
}

TEST(DeviceMetrics, StructuralDamageThrows)
{
    // A side that is present with the wrong type throws instead of reading as absent. The last
    // text differs from an empty side, which is accepted: once a Receiver is given, its BufferSize
    // must be there too.
    for (const std::wstring text : {L"[]", L"\"x\"", L"5", L"{\"ClientSideState\":\"x\"}", L"{\"ServerSideState\":[1]}",
                                    // The receiver's buffer statistics are required.
                                    L"{\"ServerSideState\":{\"Receiver\":{}}}"})
    {
        DeviceMetrics m;
        EXPECT_THROW(m.FromJson(Parsed(text)), JSON::Exception) << testing::PrintToString(text);
    }
}

TEST(DeviceMetrics, EqualityIgnoresOnlyTheTimestamp)
{
    // Time desynchronization is left out and so reads as false, which lets a case below differ
    // from the reference in that flag alone.
    const std::wstring base = Answer(L",\"ClientSideState\":" + SideText(9));
    const DeviceMetrics reference = ReadFrom<DeviceMetrics>(base);
    struct Case
    {
        std::wstring text;
        bool equal;
    };
    // After the two equal cases, each text changes one thing: the device id, the client side's
    // presence, its dropped count (8 for 9), the flag, or the server's dropped count (5 for 4). A
    // field left out of the comparison thus fails a case of its own.
    const std::vector<Case> cases = {
        {base, true},
        {L"{\"DeviceId\":\"dev-1\",\"Timestamp\":99,\"ServerSideState\":" + SideText(4) + L",\"ClientSideState\":" +
             SideText(9) + L"}",
         true},
        {L"{\"DeviceId\":\"dev-2\",\"Timestamp\":17,\"ServerSideState\":" + SideText(4) + L",\"ClientSideState\":" +
             SideText(9) + L"}",
         false},
        {Answer(L""), false},
        {Answer(L",\"ClientSideState\":" + SideText(8)), false},
        {Answer(L",\"ClientSideState\":" + SideText(9) + L",\"TimeDesynchronization\":true"), false},
        {L"{\"DeviceId\":\"dev-1\",\"Timestamp\":17,\"ServerSideState\":" + SideText(5) + L",\"ClientSideState\":" +
             SideText(9) + L"}",
         false},
    };
    for (const Case& c : cases)
    {
        const DeviceMetrics other = ReadFrom<DeviceMetrics>(c.text);
        // Both orders are checked because one record may hold a client side while the other has
        // none, and the answer must not depend on which stands on the left.
        EXPECT_EQ(other == reference, c.equal) << testing::PrintToString(c.text);
        EXPECT_EQ(reference == other, c.equal) << testing::PrintToString(c.text);
    }
}
} // namespace
