/*
 * Drives the RTP receiver, sender and soxr sender metrics through their event methods and checks
 * the result on two sides: the values exported by a registry and the text from WriteStats. Each
 * test owns a fresh registry, declared before the metrics objects that refer to it. Order matters
 * within a test, because writing the text takes the counts or snapshots it reports. The last two
 * tests make the registry or its families refuse registration and check that the objects stay
 * usable and record nothing.
 */
#include "rtp/RtpAudioReceiverMetrics.h"
#include "rtp/RtpAudioSenderMetrics.h"
#include "rtp/RtpSoxrAudioSenderMetrics.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "json/JsonValue.h"
#include "metrics/Gauge.h"
#include "metrics/MetricFamily.h"
#include "metrics/Registry.h"

#include "MetricsSnapshot.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using mediatest::CounterValue;
using mediatest::DurationSteps;
using mediatest::SnapshotValue;

// The comp_id pair is what the receiver hands back as its component label name and value.
const metrics::Labels kOwnerLabels{{"comp_id", "receiver"}, {"device_id", "dev-1"}};

// The sender texts separate their parts with the line break of the process log, so expected
// strings have to be built from the same value at run time. Without a log the break is CR LF.
std::wstring ContinuationBreak()
{
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    return log ? log->m_lineBreak : std::wstring(L"\r\n");
}

// Calling this changes the object: the reported values are taken, so a second call with no event
// in between gives the empty form. The optional result receives the return value of WriteStats,
// which the senders leave false even when they write text.
std::wstring Text(Network::IRtpAudioStatsData& stats, bool* result = nullptr)
{
    std::wostringstream stream;
    const bool wrote = stats.WriteStats(stream);
    if (result)
        *result = wrote;
    return stream.str();
}

// The receiver keeps separate packet metrics for inputs 0 and 1, while drops, stream errors and
// decoding are counted for the object as a whole.
TEST(RtpReceiverMetrics, CountsPerInputAndReportsDropsOnce)
{
    metrics::Registry registry;
    Network::RtpAudioReceiverMetrics stats(registry, kOwnerLabels);
    EXPECT_TRUE(stats.GetCreateError().IsOk());
    EXPECT_EQ(stats.GetComponentLabelName(), "comp_id");
    EXPECT_EQ(stats.GetComponentLabelValue(), "receiver");

    stats.OnPacketArrived(0, 100);
    stats.OnPacketHandled(0);
    stats.OnPacketArrived(0, 50);
    stats.OnPacketHandled(0);
    stats.OnPacketArrived(1, 0);
    stats.OnPacketArrived(2, 1000); // no such input
    // An index below the range is ignored like the one above it; neither adds a step to the counts
    // checked below.
    stats.OnPacketHandled(-1);
    stats.OnDecodingStart();
    stats.OnDecodingEnd(10'000);
    // A negative duration adds nothing to the audio total, which stays at 10'000, but the call
    // still records a decoding time step.
    stats.OnDecodingEnd(-5);

    EXPECT_EQ(CounterValue(registry, "Counters", {{L"net", L"0"}, {L"param_id", L"packets_count"}}), 2);
    EXPECT_EQ(CounterValue(registry, "Counters", {{L"net", L"1"}, {L"param_id", L"packets_count"}}), 1);
    EXPECT_EQ(CounterValue(registry, "Counters",
                           {{L"net", L"0"}, {L"param_id", L"total_data_processed"}, {L"observation_period", L"lifecycle"}}),
              150);
    // The empty packet on input 1 raised its packet count to 1 and left its byte total at 0.
    EXPECT_EQ(CounterValue(registry, "Counters",
                           {{L"net", L"1"}, {L"param_id", L"total_data_processed"}, {L"observation_period", L"lifecycle"}}),
              0);
    EXPECT_EQ(CounterValue(registry, "Counters",
                           {{L"param_id", L"total_audio_processed_mks"}, {L"observation_period", L"lifecycle"}}),
              10'000);
    EXPECT_EQ(DurationSteps(registry, "Benchmarks", {{L"net", L"0"}, {L"param_id", L"processing_total_time"}}), 2);
    // Two handled packets give two processing times but one idle time, since idle time needs an
    // earlier handled packet to measure from.
    EXPECT_EQ(DurationSteps(registry, "Benchmarks", {{L"net", L"0"}, {L"param_id", L"processing_idle_time"}}), 1);
    // Each end measures from the previous mark, also the one without audio.
    EXPECT_EQ(DurationSteps(registry, "Benchmarks", {{L"param_id", L"decoding_time"}}), 2);

    // Nothing to report yet.
    bool wrote = true;
    EXPECT_EQ(Text(stats, &wrote), L"");
    EXPECT_FALSE(wrote);

    stats.OnPacketMissing();
    EXPECT_EQ(CounterValue(registry, "Counters", {{L"param_id", L"dropped_packets"}}), 1);
    EXPECT_EQ(Text(stats, &wrote), L"\r\nRtpAudioReceiver: rtp_drops=1, rtp_stream_errors=0");
    EXPECT_TRUE(wrote);
    // The text took the count: the exported counter restarts too.
    EXPECT_EQ(CounterValue(registry, "Counters", {{L"param_id", L"dropped_packets"}}), 0);
    EXPECT_EQ(Text(stats, &wrote), L"");

    // A stream reset counts as an error and also clears the audio total, which stood at 10'000
    // before these two calls.
    stats.OnStreamReset();
    stats.OnStreamReset();
    EXPECT_EQ(CounterValue(registry, "Counters",
                           {{L"param_id", L"total_audio_processed_mks"}, {L"observation_period", L"lifecycle"}}),
              0);
    EXPECT_EQ(Text(stats, &wrote), L"\r\nRtpAudioReceiver: rtp_drops=0, rtp_stream_errors=2");

    // The drop is still unreported when ResetStats runs, so the empty text below shows that the
    // reset discards pending counts too.
    stats.OnPacketMissing();
    stats.ResetStats();
    EXPECT_EQ(CounterValue(registry, "Counters", {{L"net", L"0"}, {L"param_id", L"packets_count"}}), 0);
    EXPECT_EQ(DurationSteps(registry, "Benchmarks", {{L"param_id", L"decoding_time"}}), 0);
    EXPECT_EQ(Text(stats, &wrote), L"");
    stats.LogStats(); // an empty record, whatever WriteStats said
}

// Metrics stay in the registry after their object is gone, and a new object with the same labels
// starts them again from zero.
TEST(RtpReceiverMetrics, ReplacedObjectsRestartTheirMetrics)
{
    metrics::Registry registry;
    {
        Network::RtpAudioReceiverMetrics first(registry, kOwnerLabels);
        first.OnPacketArrived(0, 10);
    }
    // The value 1 must still be readable here; otherwise the zero after the replacement would
    // prove nothing.
    EXPECT_EQ(CounterValue(registry, "Counters", {{L"net", L"0"}, {L"param_id", L"packets_count"}}), 1);
    Network::RtpAudioReceiverMetrics second(registry, kOwnerLabels);
    EXPECT_EQ(CounterValue(registry, "Counters", {{L"net", L"0"}, {L"param_id", L"packets_count"}}), 0);
    // The two families are Counters and Benchmarks; the second object reused them instead of
    // adding its own.
    EXPECT_EQ(registry.Collect().size(), 2u);
}

// One cycle is start, encode, send, end. The text covers cycle, idle and encode times, while the
// packet, byte and send figures are read from the registry.
TEST(RtpSenderMetrics, CountsAndStatisticsText)
{
    metrics::Registry registry;
    Network::RtpAudioSenderMetrics stats(registry, {{"comp_id", "sender"}});
    EXPECT_EQ(stats.GetComponentLabelValue(), "sender");
    const std::wstring c = ContinuationBreak();
    const std::wstring p = L"STATISTICS: RtpAudioSender.State: ";
    // Empty statistics are spelled with a small "steps = 0"; once values exist the text has "Steps
    // = " followed by the count and the maximum.
    const std::wstring empty = c + p + L"[AudioSender]:" + c + p + L"CycleTime (mks):steps = 0" + c + p +
                               L"IdleTime (mks):steps = 0" + c + p + L"EncodeTime (mks):steps = 0";
    bool wrote = true;
    EXPECT_EQ(Text(stats, &wrote), empty);
    EXPECT_FALSE(wrote);

    for (int cycle = 0; cycle < 3; ++cycle)
    {
        stats.OnCycleStart();
        stats.OnEncodingStart();
        stats.OnEncodingEnd();
        stats.OnSendStart();
        stats.OnSendEnd(172);
        stats.OnCycleEnd(10'000);
    }
    // A fourth send without its own start and with zero bytes still counts as a packet and a send
    // time step, so those figures are 4 while the byte total stays 3 * 172 = 516.
    stats.OnSendEnd(0);
    EXPECT_EQ(CounterValue(registry, "sender_counters", {{L"param_id", L"packets_count"}}), 4);
    EXPECT_EQ(CounterValue(registry, "sender_counters",
                           {{L"param_id", L"total_data_processed"}, {L"observation_period", L"lifecycle"}}),
              3 * 172);
    EXPECT_EQ(CounterValue(registry, "sender_counters",
                           {{L"param_id", L"total_audio_processed_mks"}, {L"observation_period", L"lifecycle"}}),
              30'000);
    EXPECT_EQ(DurationSteps(registry, "sender_timing", {{L"param_id", L"encoding_time_statistics"}}), 3);
    EXPECT_EQ(DurationSteps(registry, "sender_timing", {{L"param_id", L"send_packets_time_statistics"}}), 4);

    const std::wstring text = Text(stats, &wrote);
    EXPECT_FALSE(wrote);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The measured times after it vary from run to run and are not compared.
    EXPECT_EQ(text.rfind(c + p + L"[AudioSender]:" + c + p + L"CycleTime (mks):Steps = ", 0), 0u) << text;
    EXPECT_NE(text.find(L"EncodeTime (mks):Steps = 3 max="), std::wstring::npos) << text;
    // The text took the snapshots.
    EXPECT_EQ(Text(stats), empty);

    stats.ResetStats();
    EXPECT_EQ(CounterValue(registry, "sender_counters", {{L"param_id", L"packets_count"}}), 0);
    // The send timing is not part of the reset.
    EXPECT_EQ(DurationSteps(registry, "sender_timing", {{L"param_id", L"send_packets_time_statistics"}}), 4);
}

// Ratios are exported as parts per million, so 1.0 becomes 1'000'000. Given no labels, the object
// reports "soxr" as its component value.
TEST(RtpSoxrSenderMetrics, RatioInPartsPerMillion)
{
    metrics::Registry registry;
    Network::RtpSoxrAudioSenderMetrics stats(registry, {});
    EXPECT_EQ(stats.GetComponentLabelValue(), "soxr");
    const std::wstring c = ContinuationBreak();
    const std::wstring head = c + L"STATISTICS: RtpSoxrAudioSender.State: [SoxrStretchSender]: " + c +
                              L"STATISTICS: IoRateRatio: ";
    EXPECT_EQ(Text(stats), head + L": steps=0");

    // These become 1'000'002 and 999'998, whose average is 1'000'000. Reading the exported value
    // leaves both steps in place for the text below.
    stats.OnRatioApplied(1.000002);
    stats.OnRatioApplied(0.999998);
    std::optional<JSON::Value> value = SnapshotValue(registry, "soxr", {{L"param_id", L"tx_stream_rate_ratio_ppm"}});
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetItem(L"Steps").GetInt64(), 2);
    EXPECT_NEAR(value->GetItem(L"Avg").GetDouble(), 1'000'000.0, 1e-3);
    bool wrote = true;
    const std::wstring text = Text(stats, &wrote);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(text.rfind(head + L" steps=2 max=1000002", 0), 0u) << text;
    EXPECT_EQ(Text(stats), head + L": steps=0");

    // Unlike the two ratios above, this one is removed by the reset and not by writing the text.
    stats.OnRatioApplied(1.0);
    stats.ResetStats();
    EXPECT_EQ(Text(stats), head + L": steps=0");
}

// A refused registration does not throw out of the constructor. The object keeps the error for
// GetCreateError, and its event methods can still be called.
TEST(RtpMetricsRefused, RegistryRefusalsBecomeErrorValues)
{
    metrics::Registry registry;
    // Names already taken by families of another kind.
    registry.Add<metrics::Gauge<long long>>("Counters", "taken", {});
    registry.Add<metrics::Gauge<long long>>("sender_timing", "taken", {});
    registry.Add<metrics::Gauge<long long>>("soxr", "taken", {});

    // The gauge blocks just the Counters name for the receiver, and sender_timing for the sender;
    // one refused family is enough to set the error.
    Network::RtpAudioReceiverMetrics receiver(registry, {});
    EXPECT_FALSE(receiver.GetCreateError().IsOk());
    EXPECT_NE(receiver.GetCreateError().GetText().find(L"Family name already exists with different type"),
              std::wstring::npos);
    receiver.OnPacketArrived(0, 10);
    receiver.OnPacketMissing();
    receiver.OnStreamReset();
    receiver.OnDecodingStart();
    receiver.OnDecodingEnd(5);
    receiver.ResetStats();
    EXPECT_EQ(Text(receiver), L"");

    Network::RtpAudioSenderMetrics sender(registry, {});
    EXPECT_FALSE(sender.GetCreateError().IsOk());
    sender.OnCycleStart();
    sender.OnSendEnd(10);
    sender.ResetStats();
    EXPECT_NE(Text(sender).find(L"CycleTime (mks):steps = 0"), std::wstring::npos);

    Network::RtpSoxrAudioSenderMetrics soxr(registry, {});
    EXPECT_FALSE(soxr.GetCreateError().IsOk());
    soxr.OnRatioApplied(1.0);
    // No reset comes between the ratio and this text, so the zero steps mean that the ratio was
    // never recorded.
    EXPECT_NE(Text(soxr).find(L"IoRateRatio: : steps=0"), std::wstring::npos);
}

TEST(RtpMetricsRefused, MetricsTheFamilyRefusesAreSkipped)
{
    metrics::Registry registry;
    // A constant label named like the metrics' own label: every metric of
    // the family is refused while the families themselves are made.
    Network::RtpAudioReceiverMetrics receiver(registry, {{"param_id", "x"}});
    EXPECT_FALSE(receiver.GetCreateError().IsOk());
    EXPECT_NE(receiver.GetCreateError().GetText().find(L"Label name already present in constant labels"),
              std::wstring::npos);
    receiver.OnPacketArrived(0, 10);
    receiver.OnPacketMissing();
    // The missing packet above had no counter to land in, so there is no drop to report.
    EXPECT_EQ(Text(receiver), L"");
    for (const metrics::MetricFamily& family : registry.Collect())
        EXPECT_TRUE(family.metrics.empty()) << family.name;
}
} // namespace
