/*
 * Tests the two metrics messages, the request and the answer carrying metric families, from
 * construction through text and packet form and back. Known messages are written, compared
 * character by character, recreated by name from the same text and written again. A fixture then
 * feeds damaged texts to Deserialize() and separates two outcomes: a returned error when "Metrics"
 * is present but unreadable, and a thrown JSON::Exception when a required key is missing. The
 * final test sends bad input through FromPacket(), where both outcomes must end as a null message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/Packet.h"
#include "metrics/ClientMetric.h"
#include "metrics/Metric.h"
#include "metrics/MetricFamily.h"
#include "json/JsonException.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonMsgGetMetrics.h"
#include "jsonmsg/JsonMsgMetrics.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace
{
using JSON::Value;
using metrics::ClientMetric;
using metrics::MetricFamily;
using Network::JsonMsg;
using Network::JsonMsgGetMetrics;
using Network::JsonMsgMetrics;

// Compared with GetText(), which holds the message alone; the name of the failing method shows up
// in ToString().
const std::wstring kMetricsError = L"JsonMsgMetrics::Deserialize - can't deserialize metrics";

using testsupport::ParsedJson;

// A failed Serialize() is recorded but does not stop the test, because the fatal assertions of the
// framework cannot be used in a function that returns a value.
std::wstring Written(const JsonMsg& msg)
{
    Value v;
    ErrInfo err = msg.Serialize(v);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    return v.ToString();
}

MetricFamily CounterFamily()
{
    MetricFamily family(0, "rx_packets", "Received packets");
    ClientMetric metric(ClientMetric::Counter(7), 1700000000000000);
    metric.labels = {{"comp_id", "rx"}, {"param_id", "net"}};
    family.metrics.push_back(metric);
    return family;
}

struct MsgTextCase
{
    const char* what;
    // A factory instead of a finished message: a unique_ptr cannot be copied out of the
    // initializer list that builds the table, while a function can.
    std::function<std::unique_ptr<JsonMsg>()> make;
    std::wstring json;
};

std::vector<MsgTextCase> MsgTextCases()
{
    // Expected keys stand in character order with capitals first, so "ClientTime" and "Metrics"
    // precede "msg". Message ids and client times are set by hand because a new message picks its
    // own, which would make the text differ from run to run.
    return {
        {"get_metrics carries the base keys alone",
         []
         {
             auto msg = std::make_unique<JsonMsgGetMetrics>();
             msg->SetMsgId(12);
             return msg;
         },
         L"{\"msg\":\"get_metrics\",\"msg_id\":12}"},
        {"get_metrics answering a message",
         []
         {
             auto msg = std::make_unique<JsonMsgGetMetrics>();
             msg->SetMsgId(3);
             msg->SetAckMsgId(2);
             return msg;
         },
         L"{\"ack_msg_id\":2,\"msg\":\"get_metrics\",\"msg_id\":3}"},
        {"metrics without families writes an empty array",
         []
         {
             auto msg = std::make_unique<JsonMsgMetrics>();
             msg->SetMsgId(5);
             msg->SetClientTime(-1);
             return msg;
         },
         L"{\"ClientTime\":-1,\"Metrics\":[],\"msg\":\"metrics\",\"msg_id\":5}"},
        {"metrics with two families in vector order",
         []
         {
             auto msg = std::make_unique<JsonMsgMetrics>();
             // The largest unsigned 32-bit value; it would come out as -1 if the id passed through
             // a signed type of that width.
             msg->SetMsgId(4294967295u);
             msg->SetClientTime(1700000000123456);
             // The second family has no metrics and an empty help text, and both must still be
             // written as "[]" and an empty string.
             msg->SetMetrics({CounterFamily(), MetricFamily(6, "build", "")});
             return msg;
         },
         L"{\"ClientTime\":1700000000123456,\"Metrics\":["
         L"{\"Help\":\"Received packets\",\"Metrics\":[{\"Labels\":[{\"Name\":\"comp_id\",\"Value\":\"rx\"},"
         L"{\"Name\":\"param_id\",\"Value\":\"net\"}],\"Timestamp\":1700000000000000,\"Type\":\"Counter\","
         L"\"Value\":7,\"VarType\":0}],\"Name\":\"rx_packets\",\"Type\":0},"
         L"{\"Help\":\"\",\"Metrics\":[],\"Name\":\"build\",\"Type\":6}],"
         L"\"msg\":\"metrics\",\"msg_id\":4294967295}"},
    };
}

TEST(MetricsMsgText, WritesAndReadsBackByteForByte)
{
    for (const MsgTextCase& c : MsgTextCases())
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<JsonMsg> original = c.make();
        EXPECT_EQ(Written(*original), c.json);

        // Created by name from its own text, the message writes the same text.
        std::unique_ptr<JsonMsg> read = JsonMsg::CreateFromJson(ParsedJson(c.json), nullptr, nullptr);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetName(), original->GetName());
        EXPECT_EQ(Written(*read), c.json);
    }
}

TEST(MetricsMsgText, CreatedByNameAsTheirOwnClasses)
{
    // The name alone would not show which class was created, so the test asks for the dynamic
    // type.
    auto metrics =
        JsonMsg::CreateFromJson(ParsedJson(L"{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[]}"), nullptr, nullptr);
    EXPECT_NE(dynamic_cast<JsonMsgMetrics*>(metrics.get()), nullptr);
    auto get = JsonMsg::CreateFromJson(ParsedJson(L"{\"msg\":\"get_metrics\",\"msg_id\":1}"), nullptr, nullptr);
    EXPECT_NE(dynamic_cast<JsonMsgGetMetrics*>(get.get()), nullptr);
}

TEST(MetricsMsgText, PacketRoundTripKeepsFamilies)
{
    JsonMsgMetrics msg;
    msg.SetMetrics({CounterFamily()});
    Network::Packet packet;
    ASSERT_TRUE(msg.ToPacket(packet, true).IsOk());

    std::unique_ptr<JsonMsg> read = JsonMsg::FromPacket(packet, nullptr, nullptr);
    auto* metrics = dynamic_cast<JsonMsgMetrics*>(read.get());
    ASSERT_NE(metrics, nullptr);
    // The id and client time were chosen at construction, so equality here shows that they
    // travelled in the packet and were not generated anew by the reader.
    EXPECT_EQ(metrics->GetMsgId(), msg.GetMsgId());
    EXPECT_EQ(metrics->GetClientTime(), msg.GetClientTime());
    EXPECT_EQ(metrics->GetMetrics(), msg.GetMetrics());
}

TEST(MetricsMsgConstruct, ClientTimeIsTheWallClockAtConstructionAndIdsAreFresh)
{
    // Two clock readings enclose the construction, so the message's own time can be checked
    // without knowing its exact value.
    const std::int64_t before = metrics::Metric::NowMicroseconds();
    JsonMsgMetrics first;
    const std::int64_t after = metrics::Metric::NowMicroseconds();
    EXPECT_GE(first.GetClientTime(), before);
    EXPECT_LE(first.GetClientTime(), after);
    EXPECT_TRUE(first.GetMetrics().empty());

    JsonMsgGetMetrics second;
    EXPECT_NE(first.GetMsgId(), second.GetMsgId());
    EXPECT_NE(second.GetMsgId(), 0u);
}

// ---------------------------------------------------------------- reading

class MetricsMsgRead : public ::testing::Test
{
protected:
    // The message starts with a time of 99 and a family named "stale", so anything a read leaves
    // untouched can be recognised. Seeding happens on each call because some tests read several
    // times into the same object.
    ErrInfo Read(const std::wstring& text)
    {
        msg.SetClientTime(99);
        msg.SetMetrics({MetricFamily(1, "stale", "")});
        return msg.Deserialize(ParsedJson(text));
    }
    JsonMsgMetrics msg;
};

TEST_F(MetricsMsgRead, EmptyArrayIsOkWithNoFamilies)
{
    ErrInfo err = Read(L"{\"msg_id\":1,\"ClientTime\":10,\"Metrics\":[]}");
    EXPECT_TRUE(err.IsOk());
    EXPECT_TRUE(msg.GetMetrics().empty());
    EXPECT_EQ(msg.GetClientTime(), 10);
}

TEST_F(MetricsMsgRead, ClientTimeMissingOrNotAnIntegerReadsAsZero)
{
    // The empty text leaves the key out altogether. The other variants bring their own trailing
    // comma, which keeps the assembled object valid in all four cases.
    for (const wchar_t* clientTime : {L"", L"\"ClientTime\":\"5\",", L"\"ClientTime\":2.5,", L"\"ClientTime\":null,"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(clientTime)));
        ErrInfo err = Read(std::wstring(L"{\"msg_id\":1,") + clientTime + L"\"Metrics\":[]}");
        EXPECT_TRUE(err.IsOk());
        EXPECT_EQ(msg.GetClientTime(), 0);
    }
}

TEST_F(MetricsMsgRead, MalformedSecondFamilyFailsAndKeepsWhatWasRead)
{
    // The second family has no "Type": its reader fails after its name.
    ErrInfo err = Read(L"{\"msg_id\":1,\"Metrics\":[{\"Name\":\"a\",\"Help\":\"\",\"Type\":0,\"Metrics\":[]},"
                       L"{\"Name\":\"b\",\"Metrics\":[]},{\"Name\":\"c\",\"Type\":0,\"Metrics\":[]}]}");
    ASSERT_FALSE(err.IsOk());
    err.SetHandled();
    EXPECT_EQ(err.GetText(), kMetricsError);
    EXPECT_NE(err.ToString().find(L"Network::JsonMsgMetrics::Deserialize"), std::wstring::npos) << err.ToString();
    // The "stale" family is gone, the failing family stays with the name it had already received,
    // and the third one is not reached.
    ASSERT_EQ(msg.GetMetrics().size(), 2u);
    EXPECT_EQ(msg.GetMetrics()[0].name, "a");
    EXPECT_EQ(msg.GetMetrics()[1].name, "b");
}

TEST_F(MetricsMsgRead, MetricsThatIsNotAnArrayFails)
{
    // The key exists in each of these texts, so the failure is reported through the returned error
    // and not by an exception.
    for (const wchar_t* metrics : {L"{}", L"5", L"\"x\"", L"null"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(metrics)));
        ErrInfo err = Read(std::wstring(L"{\"msg_id\":1,\"Metrics\":") + metrics + L"}");
        ASSERT_FALSE(err.IsOk());
        err.SetHandled();
        EXPECT_EQ(err.GetText(), kMetricsError);
    }
}

TEST_F(MetricsMsgRead, MissingMetricsRaisesTheAccessError)
{
    // Unlike a value of the wrong type, an absent key throws. Code that calls Deserialize()
    // directly has to expect both kinds of failure.
    EXPECT_THROW(Read(L"{\"msg_id\":1,\"ClientTime\":3}"), JSON::Exception);
}

TEST_F(MetricsMsgRead, BaseFailureComesFirst)
{
    // Without "msg_id" the base reader raises before any own key is read.
    EXPECT_THROW(Read(L"{\"ClientTime\":3,\"Metrics\":[]}"), JSON::Exception);
    // Still the seeded 99, which shows that the message's own members are read after those of the
    // base.
    EXPECT_EQ(msg.GetClientTime(), 99);
}

// Outside input that must give no message and never crash.
TEST(MetricsMsgBadInput, MalformedMessagesAreDropped)
{
    // The inputs cover missing required keys, wrong types at several depths, ids that are
    // negative, absent or textual, and texts that break off early or begin with invalid bytes.
    const std::vector<std::string> inputs = {
        "{\"msg\":\"metrics\",\"msg_id\":1}",
        "{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":7}",
        "{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[1,2]}",
        "{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[{\"Name\":\"x\",\"Type\":0}]}",
        "{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[{\"Type\":0,\"Metrics\":[{\"VarType\":9}]}]}",
        "{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[{\"Type\":0,\"Metrics\":[{\"Labels\":5}]}]}",
        "{\"msg\":\"metrics\",\"msg_id\":-1,\"Metrics\":[]}",
        "{\"msg\":\"get_metrics\"}",
        "{\"msg\":\"get_metrics\",\"msg_id\":\"1\"}",
        "{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[",
        "{\"msg\":\"metr",
        std::string("\xFF\xFE{\"msg\":\"metrics\"", 17),
    };
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        Network::Packet packet;
        packet.Append(input.data(), input.size());
        const char nul = 0;
        // size() does not count the terminator, so the zero byte that ends the text is added
        // separately.
        packet.Append(&nul, 1);
        // An exception escaping from here would fail the test, so errors thrown while reading must
        // be turned into a null result inside FromPacket().
        EXPECT_EQ(JsonMsg::FromPacket(packet, nullptr, nullptr), nullptr);
    }
}
} // namespace
