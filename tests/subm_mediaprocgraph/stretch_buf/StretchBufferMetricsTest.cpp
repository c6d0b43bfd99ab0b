/*
 * Checks the counters, size measurements and statistics text that belong to a stretch buffer. The
 * base metrics are tested alone against FixedSizeBuffer, whose fill the test sets by hand, while
 * the other tests create a real buffer and reach its metrics through GetMetrics or
 * PrintStatistics. Numbers are read back from a registry snapshot, so the tests see what a reader
 * of the registry would see. Each case has its own registry, which keeps counts from adding up
 * across cases.
 */
#include "stretch_buf/CreateSoxrStretchBuffer.h"
#include "stretch_buf/RtpSoxrStretchBufferMetrics.h"
#include "stretch_buf/RtpStretchBufferMetrics.h"
#include "stretch_buf/SoxrStretchBuffer.h"

#include "EnvTestDebugLog.h"
#include "MetricsSnapshot.h"
#include "json/JsonValue.h"
#include "metrics/Counter.h"
#include "metrics/MetricFamily.h"
#include "metrics/Registry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace
{
using mediatest::SnapshotValue;

// Finds one value by its param_id label; lifetime counters carry an extra observation_period label
// and need lifecycle set. A missing value records a failure and returns -1, which no counter check
// here expects, so the caller's comparison fails too and no empty optional is read.
std::int64_t Count(const metrics::Registry& registry, const std::string& family, const std::wstring& param,
                   bool lifecycle = false)
{
    std::map<std::wstring, std::wstring> labels{{L"param_id", param}};
    if (lifecycle)
        labels[L"observation_period"] = L"lifecycle";
    const std::optional<JSON::Value> value = SnapshotValue(registry, family, labels);
    EXPECT_TRUE(value.has_value()) << family;
    return value ? static_cast<std::int64_t>(value->GetDouble()) : -1;
}

Network::RtpStretchBufferSettings Settings(bool pullMode, bool statistics)
{
    Network::RtpStretchBufferSettings s;
    s.AudioFormat = media::AudioFormat(media::CodecType::PCM32Float, 16000, 1);
    s.RecvDelay = 60;
    s.RecvDelayMax = 120;
    s.ResamplerType = -1;
    s.pullMode = pullMode;
    s.statisticsEnabled = statistics;
    return s;
}

// A buffer of fixed size for the base metrics.
class FixedSizeBuffer : public media::ISyncStretchBuffer
{
public:
    std::size_t size = 160;
    bool Push(const media::AudioBuffer&) override { return true; }
    bool PushWith(const media::StretchBufferWriter&, std::size_t*) override { return true; }
    bool PushSamples(const float*, std::size_t*) override { return true; }
    bool PullSamples(float*, std::size_t*) override { return true; }
    bool Pull(media::AudioBuffer&) override { return true; }
    std::size_t* GetSize(std::size_t* out) override
    {
        *out = size;
        return out;
    }
    void SetCallback(std::function<void()>) override {}
    void SetMessageCallback(std::function<void(const std::wstring&)>) override {}
    double GetRatio() override { return 1.0; }
    void SetRatio(const double&) override {}
    void OnSyncError() override {}
    void PrintStatistics(std::wostream&) override {}
};

TEST(StretchBufferMetricsTest, InfoTextNamesKindModeAndDelays)
{
    for (bool pullMode : {true, false})
    {
        metrics::Registry registry;
        auto buffer = media::CreateSoxrStretchBuffer(registry, {{"device_id", "d"}}, L"Rx", Settings(pullMode, false));
        ASSERT_TRUE(buffer->GetMetrics());
        // The brackets hold RecvDelay and RecvDelayMax as set in Settings, 60 and 120.
        EXPECT_EQ(buffer->GetMetrics()->GetInfoText(), pullMode ? L"Soxr.OnPull[60:120]" : L"Soxr.OnPush[60:120]");
    }
}

TEST(StretchBufferMetricsTest, ErrorsCountPerPeriodAndLifetime)
{
    for (bool statistics : {false, true})
    {
        metrics::Registry registry;
        // The metrics receive the address of this buffer, so it is declared before them and is
        // destroyed after them.
        FixedSizeBuffer buffer;
        Network::RtpStretchBufferSettings s = Settings(true, statistics);
        // Kind 2 is what the info text below shows as Bypass.
        s.stretchBufferKind = 2;
        Network::RtpStretchBufferMetrics m(registry, {{"device_id", "d"}}, "Rx.StretchBuffer", s, &buffer);
        EXPECT_EQ(m.GetInfoText(), L"Bypass.OnPull[60:120]");
        // One failed and one successful pull: the error count has to stay at 1, which shows that
        // successes are not counted.
        m.OnPull(1, false);
        m.OnPull(1, true);
        m.OnPush(1, false);
        m.OnMissingPacket();
        m.OnMissingPacket();
        // Failed pushes count only with statistics on; failed pulls always.
        EXPECT_EQ(Count(registry, "period_rtp_errors", L"pull_errors"), 1);
        EXPECT_EQ(Count(registry, "period_rtp_errors", L"push_errors"), statistics ? 1 : 0);
        EXPECT_EQ(Count(registry, "total_rtp_errors", L"push_errors", true), statistics ? 1 : 0);
        EXPECT_EQ(Count(registry, "period_rtp_errors", L"dropped_packets"), 2);
        EXPECT_GT(Count(registry, "rtp_stretch_last_err_time", L"last_pull_err_time"), 0);
        // The time of the last missing packet is kept like the others.
        EXPECT_GT(Count(registry, "rtp_stretch_last_err_time", L"last_drop_packet_time"), 0);

        std::wostringstream text;
        // The result is false even though text was written, so it must not be taken as a sign that
        // the stream is empty.
        EXPECT_FALSE(m.WriteStats(text));
        EXPECT_NE(text.str().find(L"STATISTICS: RtpStretchBuffer: BufferSize: "), std::wstring::npos);
        // The period and lifetime counts are still equal at the first text, hence 2/2 here and 1/1
        // for the pulls.
        EXPECT_NE(text.str().find(L"drops=2/2("), std::wstring::npos);
        EXPECT_NE(text.str().find(L"pull_errors=1/1("), std::wstring::npos);
        // Writing the text ends the period: its counter returns to 0 while the lifetime counter
        // keeps the 1. A second reader calling WriteStats would therefore take counts away from
        // the first.
        EXPECT_EQ(Count(registry, "period_rtp_errors", L"pull_errors"), 0);
        EXPECT_EQ(Count(registry, "total_rtp_errors", L"pull_errors", true), 1);

        // No size since the last text: nothing written.
        std::wostringstream empty;
        m.WriteStats(empty);
        EXPECT_TRUE(empty.str().empty());

        // Unlike WriteStats, this clears the lifetime counters and the stored error times as well.
        m.ResetStats();
        EXPECT_EQ(Count(registry, "total_rtp_errors", L"pull_errors", true), 0);
        EXPECT_EQ(Count(registry, "total_rtp_errors", L"dropped_packets", true), 0);
        EXPECT_EQ(Count(registry, "rtp_stretch_last_err_time", L"last_drop_packet_time"), 0);
    }
}

TEST(StretchBufferMetricsTest, SizeIsMeasuredInMillisecondsAtAnyFrequency)
{
    struct Case
    {
        std::uint32_t frequency;
        std::size_t frames;
        double ms;
    };
    // 500 Hz would divide by 0 with an integer kHz.
    for (const Case& c : {Case{16000, 160, 10.0}, Case{44100, 441, 10.0}, Case{500, 50, 100.0}})
    {
        metrics::Registry registry;
        FixedSizeBuffer buffer;
        buffer.size = c.frames;
        Network::RtpStretchBufferSettings s = Settings(true, false);
        s.AudioFormat.SetSampleFreq(c.frequency);
        Network::RtpStretchBufferMetrics m(registry, {}, "Rx.StretchBuffer", s, &buffer);
        // One successful pull takes one measurement, so the maximum equals that single size.
        m.OnPull(1, true);
        const std::optional<JSON::Value> value = SnapshotValue(registry, "buffer_size", {{L"param_id", L"buffer_size"}});
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(value->GetItem(L"Max").GetDouble(), c.ms) << c.frequency;
    }
}

TEST(StretchBufferMetricsTest, RegistryRefusalLeavesTheBufferWorking)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scope(log);
    metrics::Registry registry;
    const metrics::Labels labels{{"device_id", "d"}};
    // "buffer_size" taken by another kind: the registry refuses it.
    registry.Add<metrics::Counter<long long>>("buffer_size", "taken", labels);
    std::shared_ptr<media::SoxrStretchBuffer> buffer;
    ASSERT_NO_THROW(buffer = media::CreateSoxrStretchBuffer(registry, labels, L"Rx", Settings(false, true)));
    EXPECT_TRUE(buffer->IsInitialized());
    ASSERT_TRUE(buffer->GetMetrics());
    // The failure is kept as an error in the metrics object and does not leave the factory as an
    // exception, so a caller who cares has to ask for it.
    EXPECT_FALSE(buffer->GetMetrics()->GetCreateError().IsOk());
    bool logged = false;
    for (const auto& record : log->Records())
        logged = logged || record.text.find(L"RtpStretchBuffer exception: ") == 0;
    EXPECT_TRUE(logged);
    std::vector<float> block(160, 0.1f);
    std::size_t n = 160;
    // The first push falls in start-up and is dropped, but it still has to succeed with incomplete
    // metrics.
    EXPECT_TRUE(buffer->PushSamples(block.data(), &n));
    std::wostringstream text;
    buffer->PrintStatistics(text);
    EXPECT_NE(text.str().find(L"STATISTICS: SoxrStretchBuffer: Type: "), std::wstring::npos);
}

TEST(StretchBufferMetricsTest, SoxrTextAddsRatioAndTimingLinesWhenAskedFor)
{
    metrics::Registry registry;
    // Push mode with statistics on. The ratio trace and a resampler are added because the text is
    // expected to hold ratio and resampler timing lines.
    Network::RtpStretchBufferSettings s = Settings(false, true);
    s.ratioTraceEnabled = true;
    s.ResamplerType = 7;
    auto buffer = media::CreateSoxrStretchBuffer(registry, {{"device_id", "d"}}, L"Rx", s);
    std::vector<float> block(160, 0.1f);
    // 300 rounds of 10 ms are three seconds of audio, which takes the buffer through start-up and
    // filling so that conversions are timed. Each pull overwrites the block that the next round
    // pushes, which does no harm as the samples are not checked.
    for (int i = 0; i < 300; ++i)
    {
        std::size_t n = 160;
        buffer->PushSamples(block.data(), &n);
        n = 160;
        buffer->PullSamples(block.data(), &n);
    }
    std::wostringstream text;
    buffer->PrintStatistics(text);
    const std::wstring t = text.str();
    // Only the start of each line is looked for, since the measured times differ from run to run.
    for (const wchar_t* part :
         {L"STATISTICS: RtpStretchBuffer: BufferSize: ", L"STATISTICS: SoxrStretchBuffer: Type: Soxr",
          L"STATISTICS: SoxrStretchBuffer: IoRatio: ", L"STATISTICS: SoxrStretchBuffer: ConversionTime (mks)",
          L"STATISTICS: SoxrStretchBuffer: SoxrResamplerTime (mks)"})
        EXPECT_NE(t.find(part), std::wstring::npos) << part;
}
} // namespace
