/*
 * Drives a DeviceState through JSON reading and writing and pins what happens to each kind of
 * member when its key is missing, has another type or is out of range. Most tests share one path:
 * a text or generated JSON value is parsed, FromJson fills the record, the fields are compared,
 * and ToJson or Written turns the record back into text. The reading rules differ by member: link
 * states fall back to a fixed value, the RTP port keeps what the record held, and optional members
 * stay absent. A final run over generated states checks that reading and writing are inverse for
 * realistic data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/DeviceState.h"

namespace
{
using OrvanelCommon::DeviceConnectionState;
using RestApi::DeviceState;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

TEST(DeviceState, LinkStatesKnowOnlyConnected)
{
    struct Case
    {
        const wchar_t* json; // the value of every link state key
        DeviceConnectionState read;
        const wchar_t* written;
    };
    // Matching is exact and case-sensitive: "connected" reads as Disconnected just like a number
    // or null. "NotConfigured" is a name the writer can emit, yet it reads as Disconnected too.
    const Case cases[] = {
        {L"\"Connected\"", DeviceConnectionState::Connected, L"Connected"},
        {L"\"Disconnected\"", DeviceConnectionState::Disconnected, L"Disconnected"},
        {L"\"NotConfigured\"", DeviceConnectionState::Disconnected, L"Disconnected"},
        {L"\"connected\"", DeviceConnectionState::Disconnected, L"Disconnected"},
        {L"1", DeviceConnectionState::Disconnected, L"Disconnected"},
        {L"null", DeviceConnectionState::Disconnected, L"Disconnected"},
    };
    const wchar_t* keys[] = {L"State", L"ConnectionStateA1", L"ConnectionStateA2", L"ConnectionStateB1",
                             L"ConnectionStateB2"};
    for (const Case& c : cases)
    {
        std::wstring text = L"{";
        // The text starts as "{" with size 1, so the first key gets no comma and each later one
        // does.
        for (const wchar_t* key : keys)
            text += std::wstring(text.size() > 1 ? L"," : L"") + L"\"" + key + L"\":" + c.json;
        text += L"}";
        const DeviceState state = ReadFrom<DeviceState>(text);
        EXPECT_EQ(state.state, c.read) << text;
        EXPECT_EQ(state.connectionStateA1, c.read) << text;
        EXPECT_EQ(state.connectionStateA2, c.read) << text;
        EXPECT_EQ(state.connectionStateB1, c.read) << text;
        EXPECT_EQ(state.connectionStateB2, c.read) << text;
        JSON::Value written;
        state.ToJson(written);
        for (const wchar_t* key : keys)
            EXPECT_EQ(written.Item(key).GetString(), c.written) << key;
    }

    // A state the record holds but the server never sends is reported as not configured.
    DeviceState odd;
    // This state does not survive a round trip: it is written as "NotConfigured", which the cases
    // above read back as Disconnected.
    odd.connectionStateB2 = DeviceConnectionState::NotConfigured;
    JSON::Value written;
    odd.ToJson(written);
    EXPECT_EQ(written.Item(L"ConnectionStateB2").GetString(), L"NotConfigured");
}

TEST(DeviceState, ServerRtpPortKeepsItsValueWhenUnreadable)
{
    struct Case
    {
        const wchar_t* json;
        std::uint32_t port;
    };
    // The accepted range is that of an unsigned 32-bit number: 4294967296 is 2^32, one past the
    // largest value, so the port stays 7000 instead of wrapping to 0.
    const Case cases[] = {
        {L"{\"ServerRtpPort\":20004}", 20004},
        {L"{\"ServerRtpPort\":\"5004\"}", 7000},
        {L"{}", 7000},
        {L"{\"ServerRtpPort\":-1}", 7000},
        {L"{\"ServerRtpPort\":4294967296}", 7000},
    };
    for (const Case& c : cases)
    {
        DeviceState state;
        // A new record has port 0, so a preset of 7000 tells "kept" apart from "reset to the
        // default".
        state.serverRtpPort = 7000;
        EXPECT_TRUE(state.FromJson(Parsed(c.json)));
        EXPECT_EQ(state.serverRtpPort, c.port) << c.json;
    }
}

TEST(DeviceState, RtpStreamStateMissingKeepsPresentSetsBoth)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<std::int32_t> client;
        std::optional<std::int32_t> server;
        const wchar_t* written;
    };
    // The presence of the key decides whether the sides have values; its content decides which. An
    // array or an empty object still sets both to 0. 3000000000 is above the signed 32-bit limit
    // of 2147483647, so that side reads as 0 while its neighbour is read normally as 2.
    const Case cases[] = {
        {L"{}", std::nullopt, std::nullopt, L"{}"},
        {L"{\"RtpStreamState\":{}}", 0, 0, L"{\"ClientSide\":0,\"ServerSide\":0}"},
        {L"{\"RtpStreamState\":[1,2]}", 0, 0, L"{\"ClientSide\":0,\"ServerSide\":0}"},
        {L"{\"RtpStreamState\":{\"ClientSide\":-1,\"ServerSide\":\"3\"}}", -1, 0,
         L"{\"ClientSide\":-1,\"ServerSide\":0}"},
        {L"{\"RtpStreamState\":{\"ClientSide\":3000000000,\"ServerSide\":2}}", 0, 2,
         L"{\"ClientSide\":0,\"ServerSide\":2}"},
    };
    for (const Case& c : cases)
    {
        const DeviceState state = ReadFrom<DeviceState>(c.json);
        EXPECT_EQ(state.rtpStreamStateClientSide, c.client) << c.json;
        EXPECT_EQ(state.rtpStreamStateServerSide, c.server) << c.json;
        // The member is written in every case, never without content.
        JSON::Value written;
        state.ToJson(written);
        EXPECT_EQ(written.Item(L"RtpStreamState").ToString(), c.written) << c.json;
    }

    // Reading into a filled record without the key leaves both sides alone, so 2 and 1 remain. A
    // reader that cleared the optionals first would fail here.
    DeviceState known;
    known.rtpStreamStateClientSide = 2;
    known.rtpStreamStateServerSide = 1;
    EXPECT_TRUE(known.FromJson(Parsed(L"{\"DeviceId\":\"d\"}")));
    EXPECT_EQ(known.rtpStreamStateClientSide, 2);
    EXPECT_EQ(known.rtpStreamStateServerSide, 1);
}

TEST(DeviceState, OptionalMembersAndGpi)
{
    // An optional member with a value of the wrong type ends up absent, not empty or zero, and
    // does not fail the read.
    const DeviceState bare = ReadFrom<DeviceState>(L"{\"MacAddr\":5,\"DeviceConnectionTime\":\"3\",\"GPI\":7}");
    EXPECT_FALSE(bare.macAddr.has_value());
    EXPECT_FALSE(bare.macAddr2.has_value());
    EXPECT_FALSE(bare.deviceConnectionTime.has_value());
    EXPECT_FALSE(bare.deviceDisconnectTime.has_value());
    EXPECT_FALSE(bare.errorMsg.has_value());
    // A present "GPI" of another type still says the device has inputs: none known.
    ASSERT_TRUE(bare.gpi.has_value());
    EXPECT_TRUE(bare.gpi->empty());
    // The whole text is compared, so key order counts as well: the writer emits keys sorted by
    // name. Absent optionals leave no key, while plain strings, the port and the link states are
    // written even at their defaults.
    EXPECT_EQ(Written(bare),
              L"{\"ClientRtpAddr\":\"\",\"ClientRtpAddr2\":\"\",\"ConnectionStateA1\":\"Disconnected\","
              L"\"ConnectionStateA2\":\"Disconnected\",\"ConnectionStateB1\":\"Disconnected\","
              L"\"ConnectionStateB2\":\"Disconnected\",\"DeviceId\":\"\",\"GPI\":[],\"IpAddr\":\"\","
              L"\"IpAddr2\":\"\",\"RtpStreamState\":{},\"ServerRtpPort\":0,\"State\":\"Disconnected\"}");

    // No "GPI" key gives no list at all, which is distinct from the empty list above.
    const DeviceState none = ReadFrom<DeviceState>(L"{}");
    EXPECT_FALSE(none.gpi.has_value());

    // The list keeps the inputs before the first element that cannot be read.
    const DeviceState some = ReadFrom<DeviceState>(
        L"{\"GPI\":[{\"Index\":1,\"Value\":true},{\"Index\":2,\"UserValue\":\"True\"},5,{\"Index\":4}],"
        L"\"DeviceDisconnectTime\":1700000000000,\"ErrorMsg\":\"x\"}");
    ASSERT_TRUE(some.gpi.has_value());
    // Stops the test before elements 0 and 1 are accessed below.
    ASSERT_GE(some.gpi->size(), 2u);
    EXPECT_EQ((*some.gpi)[0].index, 1u);
    EXPECT_EQ((*some.gpi)[1].userValue, OrvanelCommon::UserValue::True);
    // The value needs more than 32 bits, so a narrower field would lose part of it.
    EXPECT_EQ(some.deviceDisconnectTime, 1700000000000u);
    EXPECT_EQ(some.errorMsg, L"x");
    // Read back, the always-written "RtpStreamState" {} sets both sides to
    // their reading default; everything else is the same record.
    const DeviceState again = ReadFrom<DeviceState>(Written(some));
    EXPECT_EQ(again.rtpStreamStateClientSide, 0);
    EXPECT_EQ(again.rtpStreamStateServerSide, 0);
    DeviceState expected = some;
    expected.rtpStreamStateClientSide = 0;
    expected.rtpStreamStateServerSide = 0;
    EXPECT_TRUE(again == expected) << Written(again);
}

TEST(DeviceState, ValueThatIsNotAnObjectThrows)
{
    // Null is refused like the other non-objects; it is not treated as an empty record.
    for (const wchar_t* text : {L"[]", L"3", L"\"State\"", L"null"})
    {
        DeviceState state;
        EXPECT_THROW(state.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

// Every device state of a generated configuration reads, and writes back the
// generator's own JSON, compared in an independent JSON library.
TEST(DeviceState, GeneratedStatesWriteBackUnchanged)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 23;
    options.devices = 120;
    options.abonents = 240;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const testserver::gen::Collection* states = configuration.Find(testserver::gen::names::kDeviceStates);
    ASSERT_NE(states, nullptr);
    ASSERT_EQ(states->records.size(), options.devices);
    size_t withGpi = 0;
    for (const nlohmann::json& generated : states->records)
    {
        DeviceState state;
        // WrittenBack also fills state, which the GPI count below relies on. Comparing parsed JSON
        // values leaves key order out of the result.
        EXPECT_EQ(resttest::WrittenBack(generated, state), generated) << generated.dump();
        withGpi += state.gpi.has_value() ? 1 : 0;
    }
    // Guards against a run in which no generated state has inputs, where the comparison would pass
    // without exercising "GPI".
    EXPECT_GT(withGpi, 0u);
}
} // namespace
