// The measured figures as served: the server statistics of A and B and a
// device's metrics are the generator's answers for the server's seed, in
// the forms the client reads, and only an active server gives its
// statistics.

#include "ServerFixture.h"

#include "gen_base/PathIds.h"
#include "gen_model/Generator.h"
#include "gen_model/MetricsAnswers.h"

#include <set>
#include <string>
#include <vector>

namespace testserver::tests
{
namespace
{
// Checks the statistics answers in two ways: for equality with the generator's functions, and for
// the form a client can read, which equality alone would not prove. The helpers work bottom up,
// from a single number over one statistic to a whole device side, and the first ones return
// assertion results so that a failure says which value was wrong. The fixture starts the server
// with this seed, and the tests pass the same seed to the generator. Server B's figures need it to
// be active, so redundancy is changed by control command before they are read. The last test calls
// the generator alone, without a server.
constexpr std::uint64_t kMetricsSeed = 4711;

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const std::vector<std::string>& MixerStatisticNames()
{
    static const std::vector<std::string> kNames = {"ThreadsCount",   "ChannelsCount",   "TotalTime",
                                                    "UpdateConnTime", "RtpXchgTime",     "MixingTime",
                                                    "InBufsClearTime", "OutBufsClearTime", "WaitTime"};
    return kNames;
}

// {"val": n} with a 32-bit signed integer, as the client reads it.
::testing::AssertionResult IsIntegerVal(const json& value)
{
    // The tests run left to right, so "val" is looked up only in an object that has it.
    if (!value.is_object() || !value.contains("val") || !value["val"].is_number_integer())
        return ::testing::AssertionFailure() << value.dump() << " is no {\"val\": integer}";
    // Read as 64 bits so that an oversized number is seen and not cut: 2147483648 is one above
    // INT32_MAX and fails here, while a 32-bit read would make it negative.
    const auto number = value["val"].get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX)
        return ::testing::AssertionFailure() << value.dump() << " leaves the 32-bit range";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsServerStatistic(const json& statistic)
{
    for (const char* key : {"steps", "min", "max", "avg", "ratio"})
    {
        if (!statistic.contains(key))
            return ::testing::AssertionFailure() << statistic.dump() << " lacks " << key;
        // The inner result already tells what is wrong with the number; the key is appended to say
        // where.
        if (auto result = IsIntegerVal(statistic[key]); !result)
            return result << " (" << key << ")";
    }
    // Reads without checks, which is allowed because the loop above has returned for any key that
    // is missing or no integer.
    const auto val = [&](const char* key) { return statistic[key]["val"].get<std::int64_t>(); };
    // Equal values pass. For example 2, 5, 9 as min, avg, max is fine, while an avg of 10 with a
    // max of 9 fails.
    if (!(val("min") <= val("avg") && val("avg") <= val("max")))
        return ::testing::AssertionFailure() << statistic.dump() << " is not ordered min <= avg <= max";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsDurationStatistic(const json& statistic, bool fractional)
{
    if (!statistic.is_object() || !statistic.contains("Value") || !statistic["Value"].is_object())
        return ::testing::AssertionFailure() << statistic.dump() << " has no \"Value\" object";
    const json& value = statistic["Value"];
    for (const char* key : {"Steps", "Ratio", "MaxTimePoint"})
        if (!value.contains(key) || !value[key].is_number_integer())
            return ::testing::AssertionFailure() << value.dump() << ": " << key;
    // With fractional set, 2.5 is accepted as well as 2; without it, only integers pass. "Steps",
    // "Ratio" and "MaxTimePoint" have to be integers in both cases.
    for (const char* key : {"Min", "Max", "Avg"})
        if (!value.contains(key) || (fractional ? !value[key].is_number() : !value[key].is_number_integer()))
            return ::testing::AssertionFailure() << value.dump() << ": " << key;
    // Compared as double, so one check serves the integer and the fractional form.
    if (!(value["Min"].get<double>() <= value["Avg"].get<double>() &&
          value["Avg"].get<double>() <= value["Max"].get<double>()))
        return ::testing::AssertionFailure() << value.dump() << " is not ordered";
    return ::testing::AssertionSuccess();
}

// Checks one side of a device, and is used for the server side and the client side alike. A failed
// ASSERT leaves just this function, so the calling test goes on with its other checks.
void ExpectDeviceSide(const json& side, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(side.is_object());
    const json& receiver = side["Receiver"];
    const json& sender = side["Sender"];
    ASSERT_TRUE(receiver.is_object() && sender.is_object()) << side.dump();
    // These receiver figures are arrays with one entry for each of the two networks; the sender's
    // figures of similar names are single values.
    for (const char* key : {"PacketsProcessed", "TotalDataAmountProcessed", "TotalDataAmountProcessedBitrate",
                            "ProcessingTime", "ProcessingIdleTime"})
        EXPECT_TRUE(receiver[key].is_array() && receiver[key].size() == 2u) << key << " holds one entry per network";
    for (const json& statistic : receiver["ProcessingTime"])
        EXPECT_TRUE(IsDurationStatistic(statistic, false));
    for (const json& statistic : receiver["ProcessingIdleTime"])
        EXPECT_TRUE(IsDurationStatistic(statistic, false));
    // The one statistic here whose Min, Max and Avg may have a fraction.
    EXPECT_TRUE(IsDurationStatistic(receiver["BufferSize"], true));
    for (const char* key : {"PacketsDropped", "StreamErrors", "BufferSizeAvailable", "TotalAudioLengthProcessedMs"})
        EXPECT_TRUE(receiver[key].is_number_integer()) << key;
    for (const char* key : {"EncodingTime", "ProcessingTime", "ProcessingIdleTime"})
        EXPECT_TRUE(IsDurationStatistic(sender[key], false)) << key;
    for (const char* key : {"PacketsProcessed", "StatisticsProcessingTimeAvg", "TotalDataAmountProcessed",
                            "TotalAudioLengthProcessed"})
        EXPECT_TRUE(sender[key].is_number_integer()) << key;
    EXPECT_TRUE(sender["TotalDataAmountProcessedBitrate"].is_number());
    const std::set<std::string> verdicts = {"Ok", "Warning", "Error"};
    // Pointers are used to loop over values in different objects without copying them. The string
    // test comes first, because get<std::string>() throws on another type.
    for (const json* verdict : {&receiver["BufferSizeValidation"], &receiver["TotalAudioLengthProcessedValidation"],
                                &sender["TotalAudioLengthProcessedValidation"]})
        EXPECT_TRUE(verdict->is_string() && verdicts.count(verdict->get<std::string>()) == 1) << verdict->dump();
}

class MetricsAnswersTest : public ServerTest
{
protected:
    // These sizes are repeated in the device test, which generates the same configuration locally.
    // Change both together, or the ids asked for will not be those the server has.
    MetricsAnswersTest()
    {
        m_options.seed = kMetricsSeed;
        m_options.devices = 30;
        m_options.abonents = 40;
        m_options.slotCount = 40;
        m_options.connections = 4;
    }

    void SetUp() override
    {
        ServerTest::SetUp();
        m_session = Login();
        ASSERT_FALSE(m_session.empty());
    }

    std::string m_session;
};

TEST_F(MetricsAnswersTest, EachActiveServerAnswersItsOwnStatisticsInTheClientsForm)
{
    // Server B is on standby at the start; made active beside A, each
    // answers for itself.
    EXPECT_EQ(Get("/api/server_statistics", m_session, "127.0.0.21").status, 421);
    // Server A is not touched, so both servers are active from here on.
    ASSERT_EQ(Control({{"cmd", "set_redundancy"}, {"server", "B"}, {"ServerState", "Active"}})["ok"], true);

    std::vector<json> answers;
    // The order fixes the indexes below: answers[0] is A and answers[1] is B. B is asked on its
    // second network, after its first one was used for the refusal above.
    for (const char* address : {"127.0.0.11", "127.0.0.22"})
    {
        SCOPED_TRACE(address);
        const client::Reply reply = Get("/api/server_statistics", m_session, address);
        ASSERT_EQ(reply.status, 200) << reply.body;
        // Parsing without exceptions gives a discarded value for bad JSON, which then fails the
        // comparisons instead of aborting the test.
        answers.push_back(json::parse(reply.body, nullptr, false));
    }
    // The second argument picks the server: 0 for A, 1 for B.
    EXPECT_EQ(answers[0], gen::ServerStatisticsAnswer(kMetricsSeed, 0));
    EXPECT_EQ(answers[1], gen::ServerStatisticsAnswer(kMetricsSeed, 1));
    EXPECT_NE(answers[0]["Core"], answers[1]["Core"]);
    EXPECT_NE(answers[0]["RtpMixer"], answers[1]["RtpMixer"]);
    EXPECT_EQ(json::parse(Get("/api/server_statistics", m_session, "127.0.0.12").body), answers[0])
        << "the same server answers the same on its other network and on every request";

    const std::set<std::string> verdicts = {"Ok", "Warning", "Error"};
    std::set<std::string> seenVerdicts;
    for (const json& answer : answers)
    {
        const json& core = answer["Core"];
        EXPECT_TRUE(IsServerStatistic(core["CPU"]));
        EXPECT_TRUE(IsServerStatistic(core["EventProcessingTime"]));
        for (const char* part : {"private", "shared", "total"})
            EXPECT_TRUE(IsIntegerVal(core["Memory"][part])) << part;
        const json& mixer = answer["RtpMixer"];
        for (const std::string& name : MixerStatisticNames())
        {
            SCOPED_TRACE(name);
            EXPECT_TRUE(IsServerStatistic(mixer[name]));
            const json& verdict = mixer[name]["validation"]["val"];
            // Fatal, because the lines after it read the verdict as a string.
            ASSERT_TRUE(verdict.is_string());
            EXPECT_EQ(verdicts.count(verdict.get<std::string>()), 1u) << verdict;
            seenVerdicts.insert(verdict.get<std::string>());
        }
        EXPECT_TRUE(IsIntegerVal(mixer["ThreadsCount"]["available"]));
        EXPECT_TRUE(IsIntegerVal(mixer["ConnectionsCount"]));
        EXPECT_TRUE(IsIntegerVal(mixer["SyncErrorsCount"]));
    }
    // Collected over both servers and all mixer statistics; a generator that gave one verdict
    // throughout would pass the checks above but not this one.
    EXPECT_GE(seenVerdicts.size(), 2u) << "the verdicts vary";

    // Back on standby, B refuses again.
    ASSERT_EQ(Control({{"cmd", "set_redundancy"}, {"server", "B"}, {"ServerState", "Standby"}})["ok"], true);
    // Asked on the address that answered with 200 before, so the refusal follows the current state
    // and not the address.
    EXPECT_EQ(Get("/api/server_statistics", m_session, "127.0.0.22").status, 421);
}

TEST_F(MetricsAnswersTest, EveryDeviceAnswersItsMetricsUnderItsIdWithOrWithoutAClientSide)
{
    // The lambda lets the options be filled in and the configuration still be const.
    const gen::Configuration config = gen::Generate([] {
        gen::GeneratorOptions options;
        options.seed = kMetricsSeed;
        options.devices = 30;
        options.abonents = 40;
        options.slotCount = 40;
        options.connections = 4;
        return options;
    }());
    const gen::Collection& devices = *config.Find(gen::names::kDevices);
    // Enough devices for the checks after the loop, which need both kinds of device to occur.
    ASSERT_GE(devices.records.size(), 10u);
    std::size_t withClientSide = 0;
    std::size_t desynchronized = 0;
    // A set keeps equal values once, so its size tells how many devices have distinct figures.
    std::set<json> serverSides;
    for (const json& device : devices.records)
    {
        const std::string id = devices.IdOf(device);
        SCOPED_TRACE(id);
        const client::Reply reply = Get("/api/device/" + gen::EncodePathId(id) + "/metrics", m_session);
        ASSERT_EQ(reply.status, 200) << reply.body;
        const json answer = json::parse(reply.body, nullptr, false);
        // The answer depends on the seed and the device id alone, so the rest of the configuration
        // does not enter into it.
        EXPECT_EQ(answer, gen::DeviceMetricsAnswer(kMetricsSeed, id));
        EXPECT_EQ(answer["DeviceId"], id);
        EXPECT_TRUE(answer["Timestamp"].is_number_integer());
        ASSERT_TRUE(answer["TimeDesynchronization"].is_boolean());
        desynchronized += answer["TimeDesynchronization"].get<bool>() ? 1 : 0;
        ExpectDeviceSide(answer["ServerSideState"], "server side");
        serverSides.insert(answer["ServerSideState"]);
        // The client side is optional. Where it is present it must have the full form and must not
        // be a copy of the server side.
        if (answer.contains("ClientSideState"))
        {
            ++withClientSide;
            ExpectDeviceSide(answer["ClientSideState"], "client side");
            EXPECT_NE(answer["ClientSideState"], answer["ServerSideState"]);
        }
    }
    EXPECT_GT(withClientSide, 0u);
    // Together with the line before, this asks for a real mix: of 30 devices, between 1 and 29 may
    // have a client side. The next two lines ask the same of the desynchronized flag.
    EXPECT_LT(withClientSide, devices.records.size()) << "some devices report only the server side";
    EXPECT_GT(desynchronized, 0u);
    EXPECT_LT(desynchronized, devices.records.size());
    // One pair of devices with equal server sides would make the set smaller than the list.
    EXPECT_EQ(serverSides.size(), devices.records.size()) << "every device has figures of its own";
    EXPECT_EQ(Get("/api/device/no-such-device/metrics", m_session).status, 404);
}

// The comparisons with served answers rely on this: equal arguments must give equal figures on
// repeated calls, and a change of the seed, the server index or the device id must show in the
// result.
TEST(MetricsAnswersSeedTest, TheSameSeedGivesTheSameFiguresAndAnotherSeedOthers)
{
    EXPECT_EQ(gen::ServerStatisticsAnswer(5, 0), gen::ServerStatisticsAnswer(5, 0));
    EXPECT_NE(gen::ServerStatisticsAnswer(5, 0), gen::ServerStatisticsAnswer(6, 0));
    EXPECT_NE(gen::ServerStatisticsAnswer(5, 0), gen::ServerStatisticsAnswer(5, 1));
    EXPECT_EQ(gen::DeviceMetricsAnswer(5, "dev-1"), gen::DeviceMetricsAnswer(5, "dev-1"));
    EXPECT_NE(gen::DeviceMetricsAnswer(5, "dev-1"), gen::DeviceMetricsAnswer(6, "dev-1"));
    EXPECT_NE(gen::DeviceMetricsAnswer(5, "dev-1"), gen::DeviceMetricsAnswer(5, "dev-2"));
}
} // namespace
} // namespace testserver::tests
