// The routing capture and playback devices: opening a route (checks in
// order, reset after a refusal), start and stop, what the client sees in
// each period through the data and buffer callbacks, and the position.
// Periods come from a loopback driver on a clock the test ticks.

#include "audiodevs/routers/AudioCaptureRoutingDevice.h"
#include "audiodevs/routers/AudioPlaybackRoutingDevice.h"
#include "audiodevs/routers/AudioRoutingDriver.h"
#include "buffers/AudioBuffer.h"
#include "net/ISyncManager.h"

#include "RoutingTestSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using media::AudioCaptureRoutingDevice;
using media::AudioDeviceState;
using media::AudioPlaybackRoutingDevice;
using media::CodecType;
using routingtest::Route;

constexpr uint32_t kRate = 48000;
// 480 frames at 48000 Hz make a period of 10 ms.
constexpr uint32_t kPeriod = 480;

// Sets up two drivers, r and o, and keeps r at hand, so that the tests can tick its periods and
// watch its state next to that of the devices.
class RoutingDeviceTest : public ::testing::Test, protected routingtest::RoutingFixture
{
protected:
    void SetUp() override
    {
        media::AudioSystemSettings settings;
        settings.RoutingDrivers.push_back(routingtest::Driver(L"r", 2, kRate, kPeriod));
        // A second driver whose only route is a playback route.
        auto other = routingtest::Driver(L"o", 2, kRate, kPeriod);
        other.CaptureRoutes = {};
        other.PlaybackRoutes = {true, false, false, {}};
        settings.RoutingDrivers.push_back(other);
        ASSERT_TRUE(m_system.SetSettings(settings));
        // The driver is looked up through the name of one of its routes, after the settings have
        // been applied.
        m_driver = m_system.FindRoutingDriver(L"r:bypass");
        ASSERT_TRUE(m_driver);
    }
    // The tests that tick call this once, after the first Init calls and before the first Start.
    void DriveClock() { DriveLoopback(*m_driver); }
    // This one-argument Tick hides the base's version, so the call has to be qualified to compile.
    void Tick(int periods) { RoutingFixture::Tick(*m_driver, periods); }

    std::shared_ptr<media::AudioRoutingDriver> m_driver;
};

TEST_F(RoutingDeviceTest, InitChecksRouteAndFormatInOrderAndResetsAfterARefusal)
{
    struct Case
    {
        media::AudioDeviceInitSettings settings;
        const wchar_t* text;
    };
    // Where a row has several faults, its text names the check that comes first. The last row has
    // the wrong channel count, codec and rate, and must report the channels.
    const Case cases[] = {
        {Route(L"r:nothing", 1, kRate), L"Cannot init: Can not get audio router"},
        {Route(L"", 1, kRate), L"Cannot init: Can not get audio router"},
        // A route of the driver, but not of the capture router.
        {Route(L"o:bypass", 2, kRate), L"Device not found"},
        {Route(L"r:mono(01)", 1, kRate, CodecType::PCM32FloatP), L"Incorrect format"},
        {Route(L"r:mono(01)", 2, kRate), L"Incorrect number of channels"},
        {Route(L"r:mono(01)", 1, kRate, CodecType::PCM16Fixed), L"Incorrect AudioCodecType"},
        {Route(L"r:mono(01)", 1, 44100), L"Incorrect sample rate"},
        // The channel count is checked before the codec type.
        {Route(L"r:stereo(01:02)", 1, 44100, CodecType::PCM16Fixed), L"Incorrect number of channels"},
    };
    // One device goes through all refusals, so anything left from a failed Init would disturb the
    // next row or the successful Init at the end.
    AudioCaptureRoutingDevice device(&m_system);
    for (const Case& c : cases)
    {
        ErrInfo err = device.Init(c.settings);
        EXPECT_EQ(err.GetText(), c.text) << c.settings.Name;
        EXPECT_EQ(device.GetState(), AudioDeviceState::Created);
        EXPECT_EQ(device.GetRoutingDeviceInfo(), media::RoutingDeviceInfo());
        EXPECT_EQ(device.GetPeriodSizeSamples(), 0u);
        EXPECT_EQ(device.GetSampleRate(), 0u);
        // A refused device must not stay registered with the driver's router, or the driver would
        // leave Created.
        EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Created);
    }
    // The same device opens a fitting route afterwards.
    ASSERT_TRUE(device.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
    EXPECT_EQ(device.GetRoutingDeviceInfo().Name, L"r:mono(01)");
    EXPECT_EQ(device.GetPeriodSizeSamples(), kPeriod);
    EXPECT_EQ(device.GetSampleRate(), kRate);
    // This refusal differs from those above: the device is already open and keeps its route
    // instead of being reset.
    EXPECT_EQ(device.Init(Route(L"r:mono(01)", 1, kRate)).GetText(), L"Cannot init: state is not Created");
    EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
}

TEST_F(RoutingDeviceTest, StartNeedsInitButNoCallback)
{
    AudioPlaybackRoutingDevice playback(&m_system);
    EXPECT_EQ(playback.Start().GetText(), L"Cannot start: state is not Initialized");
    EXPECT_EQ(playback.GetState(), AudioDeviceState::Created);
    // Stop and Deinit on a device that was never opened must leave it in Created.
    playback.Stop();
    playback.Deinit();
    EXPECT_EQ(playback.GetState(), AudioDeviceState::Created);

    AudioCaptureRoutingDevice capture(&m_system);
    ASSERT_TRUE(capture.Init(Route(L"r:mono(02)", 1, kRate)).IsOk());
    DriveClock();
    ASSERT_TRUE(capture.Start().IsOk());
    EXPECT_TRUE(capture.IsStarted());
    // The same text as for an unopened device, because Start accepts Initialized only and this
    // device is already Started.
    EXPECT_EQ(capture.Start().GetText(), L"Cannot start: state is not Initialized");
    // Without a callback the position still counts every period.
    Tick(10);
    EXPECT_EQ(capture.GetSamplePosition(), 10u * kPeriod);
    // Deinit from Started passes through Initialized and releases the clock.
    capture.Deinit();
    EXPECT_EQ(capture.GetState(), AudioDeviceState::Created);
    // The capture device was the only one open, so removing it returns the driver to Created as
    // well.
    EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Created);
}

// Two playback devices and one capture device share a mono route, so what the capture client
// receives is the sum of both playback clients.
TEST_F(RoutingDeviceTest, BufferCallbackGoesFirstAndShortDeliveriesMixOnlyWhatWasGiven)
{
    AudioPlaybackRoutingDevice both(&m_system);
    AudioPlaybackRoutingDevice half(&m_system);
    AudioCaptureRoutingDevice capture(&m_system);
    int dataCalls = 0;
    std::vector<int64_t> positions;
    // Would claim a full delivery without writing anything; it is here only to prove that it is
    // not called while a buffer callback is set.
    both.SetDataCallback([&](uint8_t*, uint64_t size) {
        ++dataCalls;
        return size;
    });
    both.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        // Read while the client fills the buffer, so it is the position of the period's first
        // frame: 0, 480, 960.
        positions.push_back(buffer->GetPosition().Get());
        // A failing ASSERT_EQ returns without a value, so this callback has to return void.
        ASSERT_EQ(buffer->GetNumSamples(), kPeriod);
        auto* samples = reinterpret_cast<float*>(buffer->GetData());
        for (uint32_t f = 0; f < kPeriod; ++f)
            samples[f] = 0.25f;
    });
    // Half of what was asked for: only that half is mixed.
    half.SetDataCallback([](uint8_t* data, uint64_t size) {
        auto* samples = reinterpret_cast<float*>(data);
        // The size is in bytes. A mono period is 480 * 4 = 1920 bytes, so size / 8 is the first
        // 240 samples, size / 4 is all 480, and the returned size / 2 is 960 bytes, or 240
        // samples.
        for (uint64_t i = 0; i < size / 8; ++i)
            samples[i] = 0.5f;
        for (uint64_t i = size / 8; i < size / 4; ++i)
            samples[i] = 100.0f; // written but not delivered
        return size / 2;
    });
    std::vector<float> received;
    capture.SetDataCallback([&](uint8_t* data, uint64_t size) {
        const auto* samples = reinterpret_cast<const float*>(data);
        received.assign(samples, samples + size / 4);
    });
    ASSERT_TRUE(both.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    ASSERT_TRUE(half.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    ASSERT_TRUE(capture.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    DriveClock();
    ASSERT_TRUE(both.Start().IsOk());
    ASSERT_TRUE(half.Start().IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    Tick(3);
    EXPECT_EQ(dataCalls, 0);
    EXPECT_EQ(positions, (std::vector<int64_t>{0, kPeriod, 2 * kPeriod}));
    ASSERT_EQ(received.size(), kPeriod);
    // The first 240 frames are 0.25 + 0.5 = 0.75, the rest 0.25 alone. If the undelivered half
    // were mixed, it would read 100.25.
    for (uint32_t f = 0; f < kPeriod; ++f)
        ASSERT_EQ(received[f], f < kPeriod / 2 ? 0.75f : 0.25f) << f;
    EXPECT_EQ(both.GetSamplePosition(), 3u * kPeriod);
    // The playback position counts delivered frames, not requested ones: three periods of 240 make
    // 720, against 1440 for the device that fills its periods.
    EXPECT_EQ(half.GetSamplePosition(), 3u * kPeriod / 2);
}

// Being open is not enough to take part in a period: idle is never started, and stopped falls back
// to Initialized after two periods. Both share a route with listening, which must keep running
// regardless.
TEST_F(RoutingDeviceTest, AnInitialisedDeviceIsAskedNothing)
{
    AudioPlaybackRoutingDevice idle(&m_system);
    AudioPlaybackRoutingDevice running(&m_system);
    AudioCaptureRoutingDevice listening(&m_system);
    AudioCaptureRoutingDevice stopped(&m_system);
    int idleCalls = 0;
    int stoppedCalls = 0;
    idle.SetDataCallback([&](uint8_t*, uint64_t size) {
        ++idleCalls;
        return size;
    });
    running.SetDataCallback([](uint8_t*, uint64_t size) { return size; });
    stopped.SetDataCallback([&](uint8_t*, uint64_t) { ++stoppedCalls; });
    ASSERT_TRUE(idle.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    ASSERT_TRUE(running.Init(Route(L"r:mono(02)", 1, kRate)).IsOk());
    ASSERT_TRUE(listening.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    ASSERT_TRUE(stopped.Init(Route(L"r:mono(01)", 1, kRate)).IsOk());
    DriveClock();
    ASSERT_TRUE(running.Start().IsOk());
    ASSERT_TRUE(listening.Start().IsOk());
    ASSERT_TRUE(stopped.Start().IsOk());
    Tick(2);
    // Proves that the callback was being reached before the stop, so the unchanged count further
    // down means something.
    EXPECT_EQ(stoppedCalls, 2);
    stopped.Stop();
    EXPECT_EQ(stopped.GetState(), AudioDeviceState::Initialized);
    Tick(10);
    EXPECT_EQ(idleCalls, 0);
    EXPECT_EQ(idle.GetSamplePosition(), 0u);
    EXPECT_EQ(stoppedCalls, 2);
    // 2 + 10 periods of 480 frames are 5760. Stopping one device must not hold up the others, and
    // listening counts its periods without any callback.
    EXPECT_EQ(running.GetSamplePosition(), 12u * kPeriod);
    EXPECT_EQ(listening.GetSamplePosition(), 12u * kPeriod);
}

TEST_F(RoutingDeviceTest, CaptureClientBufferWrapsThePeriodAndFollowsANewFormat)
{
    AudioPlaybackRoutingDevice source(&m_system);
    AudioCaptureRoutingDevice capture(&m_system);
    source.SetDataCallback([](uint8_t* data, uint64_t size) {
        auto* samples = reinterpret_cast<float*>(data);
        // The route has two interleaved channels, so even indexes are the first channel at 0.5 and
        // odd ones the second at -0.5. The sign then tells which channel a capture route picked.
        for (uint64_t i = 0; i < size / 4; ++i)
            samples[i] = i % 2 == 0 ? 0.5f : -0.5f;
        return size;
    });
    std::vector<uint32_t> channels;
    std::vector<uint64_t> samplesSeen;
    std::vector<float> firstValues;
    capture.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        channels.push_back(buffer->GetNumChans());
        samplesSeen.push_back(buffer->GetNumSamples());
        firstValues.push_back(reinterpret_cast<const float*>(buffer->GetData())[0]);
        EXPECT_EQ(buffer->GetCodecType(), CodecType::PCM32Float);
        EXPECT_EQ(buffer->GetSampleFreq(), kRate);
    });
    ASSERT_TRUE(source.Init(Route(L"r:bypass", 2, kRate)).IsOk());
    ASSERT_TRUE(capture.Init(Route(L"r:stereo(01:02)", 2, kRate)).IsOk());
    DriveClock();
    ASSERT_TRUE(source.Start().IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    Tick(1);
    // Reopened on a mono route: the client sees one channel, not the old two.
    capture.Deinit();
    // The source keeps running, and the buffer callback set before the first Init is still in use
    // after Deinit.
    ASSERT_TRUE(capture.Init(Route(L"r:mono(02)", 1, kRate)).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    Tick(1);
    EXPECT_EQ(channels, (std::vector<uint32_t>{2, 1}));
    // The sample count is per channel: 480 for the stereo route too, not 960.
    EXPECT_EQ(samplesSeen, (std::vector<uint64_t>{kPeriod, kPeriod}));
    // Stereo starts with the first channel, 0.5; mono(02) carries the second one, -0.5.
    EXPECT_EQ(firstValues, (std::vector<float>{0.5f, -0.5f}));
}
} // namespace
