// The Platform playback device end to end over ALSA's null and file
// devices: what the source gives is what the device plays, a short block
// drains once, and the state rules.

#include "audiodevs/winmm/AudioPlaybackDeviceWinmm.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

#include "FakeWaveAudio.h"
#include "TestTempDir.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace
{
using media::AudioDeviceState;
using media::CodecType;

constexpr uint32_t kPlaybackPeriod = 256;
constexpr uint32_t kPlaybackBlockBytes = kPlaybackPeriod * 4; // 16-bit stereo

media::AudioDeviceInitSettings PlaybackSettings(const wchar_t* name)
{
    media::AudioDeviceInitSettings settings;
    settings.Name = name;
    settings.Format = media::AudioFormat(CodecType::PCM16Fixed, 48000, 2);
    settings.BufferSizeSamples = 3 * kPlaybackPeriod;
    settings.PeriodReqSizeSamples = kPlaybackPeriod;
    settings.RealtimePriority = false;
    return settings;
}

// A source of `total` bytes of a counting pattern, handed out block by
// block; every call is counted.
class Source
{
public:
    explicit Source(size_t total) : m_total(total) {}

    uint64_t Fill(uint8_t* data, uint64_t size)
    {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(size, m_total - m_given));
        for (size_t i = 0; i < n; ++i)
            data[i] = Byte(m_given + i);
        m_given += n;
        ++calls;
        return n;
    }
    std::vector<uint8_t> Expected() const { return Pattern(m_total); }
    // What the source has handed out so far.
    std::vector<uint8_t> Given() const { return Pattern(m_given); }
    std::atomic<int> calls{0};

private:
    static uint8_t Byte(size_t i) { return static_cast<uint8_t>(i * 13 + i / 509); }
    static std::vector<uint8_t> Pattern(size_t n)
    {
        std::vector<uint8_t> bytes(n);
        for (size_t i = 0; i < n; ++i)
            bytes[i] = Byte(i);
        return bytes;
    }
    const size_t m_total;
    std::atomic<size_t> m_given{0};
};

class WinmmPlaybackTest : public ::testing::Test
{
protected:
    // The stream reports room for at most `room` frames (negative: no
    // limit); the write counters start again.
    wavetest::Faults& LimitRoom(int64_t room)
    {
        wavetest::Faults& faults = m_layer.F();
        faults.availLimit = room;
        faults.writes = 0;
        faults.framesWritten = 0;
        faults.largestWrite = 0;
        return faults;
    }

    void ExpectPlayedExactly(const Source& source)
    {
        m_device.Deinit();
        EXPECT_EQ(wavetest::ReadFile(m_dir / "played.raw"), source.Expected());
    }

    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "played.raw", m_dir / "in.raw")};
    std::atomic<int> m_drained{0};
    media::AudioPlaybackDeviceWinmm m_device;
};

TEST_F(WinmmPlaybackTest, PlaysExactlyWhatTheSourceGaveAndDrainsOnce)
{
    // Six whole periods and half of one; the frame after the short block is
    // never asked for.
    Source source(6 * kPlaybackBlockBytes + kPlaybackBlockBytes / 2);
    m_device.SetDataCallback([&](uint8_t* data, uint64_t size) { return source.Fill(data, size); });
    m_device.SetDrainedCallback([&] { ++m_drained; });
    ASSERT_TRUE(m_device.Init(PlaybackSettings(L"Default")).IsOk());
    ASSERT_TRUE(m_device.Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_drained == 1; }));
    EXPECT_TRUE(testsupport::WaitFor([&] { return m_device.GetState() == AudioDeviceState::Initialized; }));
    EXPECT_EQ(source.calls, 7);
    EXPECT_EQ(m_device.GetSamplePosition(), 7u * kPlaybackPeriod);
    ExpectPlayedExactly(source);
    EXPECT_EQ(m_drained, 1);
}

TEST_F(WinmmPlaybackTest, WritesAsManyPeriodsAtOnceAsTheStreamHasRoomFor)
{
    // The buffer holds 3 periods. With all of it free, periods leave in
    // writes of up to 3; with room for one period only, one by one. Either
    // way the source is never asked further ahead than the room allows.
    for (const int64_t room : {int64_t{-1}, int64_t{kPlaybackPeriod}})
    {
        SCOPED_TRACE(room);
        wavetest::Faults& faults = LimitRoom(room);
        media::AudioPlaybackDeviceWinmm device;
        Source source(60 * kPlaybackBlockBytes);
        std::atomic<int64_t> mostAhead{0};
        device.SetDataCallback([&](uint8_t* data, uint64_t size) {
            const int64_t ahead = static_cast<int64_t>(source.calls) * kPlaybackPeriod - faults.framesWritten;
            if (ahead > mostAhead)
                mostAhead = ahead;
            return source.Fill(data, size);
        });
        std::atomic<int> drained{0};
        device.SetDrainedCallback([&] { ++drained; });
        ASSERT_TRUE(device.Init(PlaybackSettings(L"Default")).IsOk());
        ASSERT_TRUE(device.Start().IsOk());
        ASSERT_TRUE(testsupport::WaitFor([&] { return drained == 1; }));
        device.Deinit();
        EXPECT_EQ(faults.framesWritten, 60 * kPlaybackPeriod);
        if (room < 0)
        {
            EXPECT_LT(faults.writes, 60);
            EXPECT_LE(faults.largestWrite, 3 * kPlaybackPeriod);
            EXPECT_GT(faults.largestWrite, kPlaybackPeriod);
            EXPECT_LE(mostAhead, 3 * kPlaybackPeriod);
        }
        else
        {
            EXPECT_EQ(faults.largestWrite, kPlaybackPeriod);
            EXPECT_LE(mostAhead, kPlaybackPeriod);
        }
        EXPECT_EQ(wavetest::ReadFile(m_dir / "played.raw"), source.Expected());
    }
}

TEST_F(WinmmPlaybackTest, BufferSourceWinsOverTheDataSource)
{
    Source source(2 * kPlaybackBlockBytes + 8);
    std::atomic<int> dataCalls{0};
    m_device.SetDataCallback([&](uint8_t*, uint64_t size) {
        ++dataCalls;
        return size;
    });
    m_device.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        const uint64_t n = source.Fill(buffer->GetData(), buffer->GetSizeBytes());
        buffer->GetMemory()->SetSize(n);
    });
    m_device.SetDrainedCallback([&] { ++m_drained; });
    ASSERT_TRUE(m_device.Init(PlaybackSettings(L"Default")).IsOk());
    ASSERT_TRUE(m_device.Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_drained == 1; }));
    EXPECT_EQ(dataCalls, 0);
    ExpectPlayedExactly(source);
}

TEST_F(WinmmPlaybackTest, EmptySourceDrainsAtOnceAndMayStartAgain)
{
    Source source(0);
    m_device.SetDataCallback([&](uint8_t* data, uint64_t size) { return source.Fill(data, size); });
    m_device.SetDrainedCallback([&] { ++m_drained; });
    ASSERT_TRUE(m_device.Init(PlaybackSettings(L"Default")).IsOk());
    for (int round = 1; round <= 2; ++round)
    {
        ASSERT_TRUE(m_device.Start().IsOk());
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_drained == round; }));
        EXPECT_TRUE(testsupport::WaitFor([&] { return m_device.GetState() == AudioDeviceState::Initialized; }));
    }
    EXPECT_EQ(source.calls, 2);
    ExpectPlayedExactly(source);
}

TEST_F(WinmmPlaybackTest, AnUnderrunIsMendedWithoutLosingAudio)
{
    Source source(5 * kPlaybackBlockBytes);
    m_device.SetDataCallback([&](uint8_t* data, uint64_t size) { return source.Fill(data, size); });
    m_device.SetDrainedCallback([&] { ++m_drained; });
    ASSERT_TRUE(m_device.Init(PlaybackSettings(L"Default")).IsOk());
    m_layer.F().writeFailures = 1;
    const int prepares = m_layer.F().prepares;
    ASSERT_TRUE(m_device.Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_drained == 1; }));
    EXPECT_EQ(m_layer.F().prepares, prepares + 2); // Start's and the underrun's
    ExpectPlayedExactly(source);
}

// Stop returns to Initialized, without the drained callback, and the device
// starts again; a stream that never finishes playing out (its clock stands
// still) is stopped all the same, what it holds dropped.
TEST_F(WinmmPlaybackTest, StopReturnsToInitializedWithoutTheDrainedCallback)
{
    for (const bool stalls : {false, true})
    {
        SCOPED_TRACE(stalls ? "drain stalls" : "drain completes");
        std::atomic<int> calls{0};
        std::atomic<int> drained{0};
        media::AudioPlaybackDeviceWinmm device;
        device.SetDataCallback([&](uint8_t* data, uint64_t size) {
            std::memset(data, 1, size);
            ++calls;
            return size;
        });
        device.SetDrainedCallback([&] { ++drained; });
        ASSERT_TRUE(device.Init(PlaybackSettings(L"nul")).IsOk());
        m_layer.F().drainStalls = stalls;
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            const int before = calls;
            const int resets = m_layer.F().resets;
            ASSERT_TRUE(device.Start().IsOk());
            ASSERT_TRUE(testsupport::WaitFor([&] { return calls >= before + 4; }));
            EXPECT_EQ(device.GetState(), AudioDeviceState::Started);
            device.Stop();
            EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
            EXPECT_EQ(m_layer.F().resets, resets + (stalls ? 1 : 0));
        }
        device.Deinit();
        EXPECT_EQ(drained, 0);
        EXPECT_EQ(m_layer.F().openStreams, 0);
    }
}

// Stop plays out what the source has already handed over (the periods in the
// stream and one not yet written) before the stream stops: over ALSA's file
// device every frame given arrives in the file, in order, also when the
// stream has room for one period at a time.
TEST_F(WinmmPlaybackTest, StopPlaysOutThePeriodsAlreadyAccepted)
{
    for (const int64_t room : {int64_t{-1}, int64_t{kPlaybackPeriod}})
    {
        SCOPED_TRACE(room);
        wavetest::Faults& faults = LimitRoom(room);
        const int resets = faults.resets;
        std::filesystem::remove(m_dir / "played.raw");
        media::AudioPlaybackDeviceWinmm device;
        Source source(SIZE_MAX / 2); // never runs out
        device.SetDataCallback([&](uint8_t* data, uint64_t size) { return source.Fill(data, size); });
        std::atomic<int> drained{0};
        device.SetDrainedCallback([&] { ++drained; });
        ASSERT_TRUE(device.Init(PlaybackSettings(L"Default")).IsOk());
        ASSERT_TRUE(device.Start().IsOk());
        ASSERT_TRUE(testsupport::WaitFor([&] { return faults.framesWritten >= 10 * kPlaybackPeriod; }));
        device.Stop();
        EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
        EXPECT_EQ(faults.resets, resets); // played out, nothing dropped
        const std::vector<uint8_t> given = source.Given();
        EXPECT_EQ(static_cast<int64_t>(given.size()), faults.framesWritten * 4);
        EXPECT_EQ(device.GetSamplePosition(), given.size() / kPlaybackBlockBytes * kPlaybackPeriod);
        device.Deinit();
        EXPECT_EQ(wavetest::ReadFile(m_dir / "played.raw"), given);
        EXPECT_EQ(drained, 0);
    }
}

TEST_F(WinmmPlaybackTest, Refusals)
{
    EXPECT_EQ(m_device.Start().GetText(), L"Cannot start: not initialized");
    ASSERT_TRUE(m_device.Init(PlaybackSettings(L"nul")).IsOk());
    EXPECT_EQ(m_device.Init(PlaybackSettings(L"nul")).GetText(), L"Cannot init: state is not Created");
    EXPECT_EQ(m_device.Start().GetText(), L"Cannot start: source callback not set");
    m_device.Deinit();
    m_layer.F().openCode = -ENOENT;
    EXPECT_EQ(m_device.Init(PlaybackSettings(L"nul")).GetText(),
              L"Init(). waveOutOpen Error: Device: 'nul'; Error: No such file or directory");
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Created);
}
} // namespace
