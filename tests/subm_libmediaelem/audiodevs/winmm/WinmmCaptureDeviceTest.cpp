// The Platform capture device end to end over ALSA's null and file devices:
// delivery in order, the state rules, and recovery after injected failures.

#include "audiodevs/winmm/AudioCaptureDeviceWinmm.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

#include "FakeWaveAudio.h"
#include "TestTempDir.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

namespace
{
using media::AudioDeviceState;
using media::CodecType;

// Frames in each read the tests ask for. One period is 256 frames of two 16-bit samples, so a
// block comes to 256 * 4 = 1024 bytes.
constexpr uint32_t kCapturePeriod = 256;
constexpr uint32_t kCaptureBlockBytes = kCapturePeriod * 4; // 16-bit stereo

// Settings that Init accepts for a device that can be opened; the refusal test spoils one aspect
// at a time. The buffer holds four periods, 1024 frames.
media::AudioDeviceInitSettings CaptureSettings(const wchar_t* name, CodecType codec = CodecType::PCM16Fixed)
{
    media::AudioDeviceInitSettings settings;
    settings.Name = name;
    settings.Format = media::AudioFormat(codec, 48000, 2);
    settings.BufferSizeSamples = 4 * kCapturePeriod;
    settings.PeriodReqSizeSamples = kCapturePeriod;
    settings.RealtimePriority = false;
    return settings;
}

// Gathers delivered bytes across threads: the device calls Add while the test polls Size, so each
// access takes the mutex. Bytes returns a copy, which stays stable if delivery goes on.
class CaptureCollector
{
public:
    void Add(const uint8_t* data, uint64_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bytes.insert(m_bytes.end(), data, data + size);
        ++m_calls;
    }
    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes.size();
    }
    std::vector<uint8_t> Bytes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_bytes;
    size_t m_calls = 0;
};

// Member order matters. The directory must exist before the layer's configuration names files in
// it, and the fake layer is installed before the device is built. Destruction runs in reverse, so
// the device goes first, while the collector its callback writes to and the fake layer are still
// there.
class WinmmCaptureTest : public ::testing::Test
{
protected:
    void UseDataCallback()
    {
        m_device.SetDataCallback([this](uint8_t* data, uint64_t size) { m_collected.Add(data, size); });
    }

    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "captured.raw", m_dir / "in.raw")};
    CaptureCollector m_collected;
    media::AudioCaptureDeviceWinmm m_device;
};

TEST_F(WinmmCaptureTest, DeliversTheInputFileInOrder)
{
    // The i / 251 term makes blocks differ. With i * 7 alone the bytes would repeat every 256, and
    // a swapped or repeated block would go unnoticed; with it, block 0 starts with 0 and block 1
    // with (7168 + 4) mod 256 = 4.
    std::vector<uint8_t> input(5 * kCaptureBlockBytes);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<uint8_t>(i * 7 + i / 251);
    // Written before Init, since Init opens the stream that reads this file.
    wavetest::WriteFile(m_dir / "in.raw", input);

    UseDataCallback();
    ASSERT_TRUE(m_device.Init(CaptureSettings(L"Default")).IsOk());
    EXPECT_EQ(m_device.GetSamplePosition(), 0u);
    ASSERT_TRUE(m_device.Start().IsOk());
    EXPECT_TRUE(m_device.IsStarted());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_collected.Size() >= input.size(); }));
    m_device.Stop();
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Initialized);
    std::vector<uint8_t> got = m_collected.Bytes();
    EXPECT_EQ(got.size() % kCaptureBlockBytes, 0u);
    // Capture runs on until Stop, so blocks may follow the five of the input; only the first 5120
    // bytes are compared.
    got.resize(input.size());
    EXPECT_EQ(got, input);
    // The position counts frames, not bytes or single samples: 5120 bytes are 5 * 256 = 1280
    // frames.
    EXPECT_GE(m_device.GetSamplePosition(), 5u * kCapturePeriod);
    EXPECT_EQ(m_device.GetSamplePosition() % kCapturePeriod, 0u);
    m_device.Deinit();
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Created);
    EXPECT_EQ(m_layer.F().openStreams, 0);
}

// With both callbacks set, the buffer callback gets every period and the data callback none.
TEST_F(WinmmCaptureTest, BufferCallbackWinsAndSeesOnePeriod)
{
    UseDataCallback();
    std::atomic<int> buffers{0};
    std::atomic<uint64_t> badSize{0};
    m_device.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        if (buffer->GetSizeBytes() != kCaptureBlockBytes || buffer->GetNumSamples() != kCapturePeriod)
            ++badSize;
        ++buffers;
    });
    ASSERT_TRUE(m_device.Init(CaptureSettings(L"nul")).IsOk());
    ASSERT_TRUE(m_device.Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return buffers >= 3; }));
    // The callback refers to locals of this test, while the device is a fixture member that
    // outlives them, so it is closed before the counters are read and go away.
    m_device.Deinit();
    EXPECT_EQ(badSize, 0u);
    EXPECT_EQ(m_collected.Size(), 0u);
}

TEST_F(WinmmCaptureTest, StopStartDeinitCycles)
{
    UseDataCallback();
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(m_device.Init(CaptureSettings(L"nul")).IsOk());
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            // The collector is never emptied, so progress is measured from here; otherwise bytes
            // of an earlier cycle would satisfy the wait.
            const size_t before = m_collected.Size();
            ASSERT_TRUE(m_device.Start().IsOk());
            ASSERT_TRUE(testsupport::WaitFor([&] { return m_collected.Size() >= before + 2 * kCaptureBlockBytes; }));
            m_device.Stop();
            EXPECT_EQ(m_device.GetState(), AudioDeviceState::Initialized);
            EXPECT_FALSE(m_device.IsStarted());
        }
        m_device.Deinit();
        EXPECT_EQ(m_device.GetState(), AudioDeviceState::Created);
        EXPECT_EQ(m_layer.F().openStreams, 0);
    }
}

TEST_F(WinmmCaptureTest, RefusalsLeaveTheStateAsItWas)
{
    // Before Init: nothing to stop or close, nothing to start.
    m_device.Stop();
    m_device.Deinit();
    EXPECT_EQ(m_device.Start().GetText(), L"Cannot start: not initialized");

    auto zeroPeriod = CaptureSettings(L"nul");
    zeroPeriod.PeriodReqSizeSamples = 0;
    EXPECT_EQ(m_device.Init(zeroPeriod).GetText(), L"Cannot init: period size is 0");
    auto hugePeriod = CaptureSettings(L"nul");
    // At 8 bytes a sample, 64 channels make a 512-byte frame; times 0x01000000 frames that is 2^33
    // bytes a period, more than 32 bits can hold.
    hugePeriod.Format = media::AudioFormat(CodecType::PCM64Float, 48000, 64);
    hugePeriod.PeriodReqSizeSamples = 0x01000000;
    EXPECT_EQ(m_device.Init(hugePeriod).GetText(), L"Cannot init: period size out of range");
    EXPECT_EQ(m_device.Init(CaptureSettings(L"nul", CodecType::OPUS)).GetText(), L"Cannot init: wrong audio format");
    // Unlike the failure counters, this code is not used up: every Open fails until it is set back
    // to 0.
    m_layer.F().openCode = -EBUSY;
    EXPECT_EQ(m_device.Init(CaptureSettings(L"nul")).GetText(),
              L"Init(). waveInOpen Error: Device: 'nul'; Error: Device or resource busy");
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Created);
    m_layer.F().openCode = 0;

    // Init takes this format; it is Start that refuses it, and only after the check for a sink. A
    // state callback does not count as a sink, so the first refusal below names the missing
    // callback and the second the format.
    ASSERT_TRUE(m_device.Init(CaptureSettings(L"nul", CodecType::PCM16FixedP)).IsOk());
    EXPECT_EQ(m_device.Init(CaptureSettings(L"nul")).GetText(), L"Cannot init: state is not Created");
    m_device.SetStateCallback([](AudioDeviceState, const ErrInfo&) {});
    EXPECT_EQ(m_device.Start().GetText(), L"Cannot start: sink callback not set");
    UseDataCallback();
    EXPECT_EQ(m_device.Start().GetText(), L"Cannot start: wrong audio format");
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Initialized);
    EXPECT_EQ(m_device.GetSamplePosition(), 0u);
}

TEST_F(WinmmCaptureTest, FailedStartLeavesItInitialized)
{
    UseDataCallback();
    ASSERT_TRUE(m_device.Init(CaptureSettings(L"nul")).IsOk());
    // One failure only: the first Start uses it up, and the second succeeds without another Init.
    m_layer.F().startFailures = 1;
    const ErrInfo err = m_device.Start();
    EXPECT_EQ(err.GetText(), L"Start(). waveInStart Error: Device: 'nul'; Error: Input/output error");
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Initialized);
    ASSERT_TRUE(m_device.Start().IsOk());
    EXPECT_TRUE(testsupport::WaitFor([&] { return m_collected.Size() >= kCaptureBlockBytes; }));
}

// Both reports carry the state Started; the flag beside it, whether the error is OK, tells the
// failure from the recovery. The failed first retry adds no report of its own.
TEST_F(WinmmCaptureTest, RecoveryReportsEachTransitionOnceAndResumes)
{
    std::mutex mutex;
    std::vector<std::pair<AudioDeviceState, bool>> reports;
    m_device.SetStateCallback([&](AudioDeviceState state, const ErrInfo& error) {
        std::lock_guard<std::mutex> lock(mutex);
        reports.emplace_back(state, error.IsOk());
    });
    UseDataCallback();
    ASSERT_TRUE(m_device.Init(CaptureSettings(L"nul")).IsOk());
    ASSERT_TRUE(m_device.Start().IsOk());
    // A read overruns while running, and the first try to recover fails
    // too; the second brings it back.
    const int preparesBefore = m_layer.F().prepares;
    // Armed before the read failure, because the capture is already running: in the other order,
    // recovery could call Prepare before this fault was in place and succeed at once.
    m_layer.F().prepareFailures = 1;
    m_layer.F().readFailures = 1;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reports.size() >= 2;
    }));
    const size_t before = m_collected.Size();
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_collected.Size() >= before + 3 * kCaptureBlockBytes; }));
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Started);
    // One failed Prepare and one that worked.
    EXPECT_EQ(m_layer.F().prepares, preparesBefore + 2);
    // Called before the mutex is taken, since a state callback running meanwhile needs the same
    // mutex.
    m_device.Deinit();
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_pair(AudioDeviceState::Started, false));
    EXPECT_EQ(reports[1], std::make_pair(AudioDeviceState::Started, true));
}

TEST_F(WinmmCaptureTest, StopWithAFailedResetClosesTheStreamAndStartReopensIt)
{
    UseDataCallback();
    ASSERT_TRUE(m_device.Init(CaptureSettings(L"nul")).IsOk());
    ASSERT_TRUE(m_device.Start().IsOk());
    m_layer.F().resetFailures = 1;
    m_device.Stop();
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Initialized);
    // Polled rather than checked once, so the stream may close shortly after Stop has returned.
    EXPECT_TRUE(testsupport::WaitFor([&] { return m_layer.F().openStreams == 0; }));
    const size_t before = m_collected.Size();
    ASSERT_TRUE(m_device.Start().IsOk());
    // Start opened a new stream without another Init; a count of 1 also shows that the old one is
    // gone.
    EXPECT_EQ(m_layer.F().openStreams, 1);
    EXPECT_TRUE(testsupport::WaitFor([&] { return m_collected.Size() >= before + kCaptureBlockBytes; }));
    m_device.Deinit();
    EXPECT_EQ(m_layer.F().openStreams, 0);
}
} // namespace
