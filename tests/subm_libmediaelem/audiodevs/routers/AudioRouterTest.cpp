/*
 * Tests the router that sits between one audio driver and the routing devices on its channels,
 * with plain fakes as devices and a lambda as the driver's state callback. A test registers fakes
 * through InitDevice, then either walks them through start, stop and removal while recording what
 * the callback hears, or passes single periods through Mix or Distribute. Mix pulls from the
 * playback fakes and adds into the driver's buffer, while Distribute pushes to each capture fake
 * the channels of its route. Expected samples are worked out separately, from the route maps or
 * the channel numbers, and compared exactly. Two tests cover threads: a period run from inside the
 * callback, and periods running while devices are registered and removed.
 */
#include "audiodevs/routers/AudioRouter.h"

#include "core/StringConvert.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
using media::AudioDeviceState;
using media::AudioRoutesSettings;
using media::RouteChannelLink;
using media::RoutingDeviceInfo;

// Means "no override" in WriteFrames and Report. As the largest uint32_t it drops out of std::min
// without a branch, but Report has to be compared with it, so a fake cannot report this very
// number; the largest report used below is 0xFFFFFFF0.
constexpr uint32_t kAllAsked = 0xFFFFFFFFu;

// A playback routing device as the router sees it: it writes up to
// `writeFrames` frames of its source into the buffer and reports `report`
// frames (by default what it wrote).
struct FakePlaybackDevice
{
    RoutingDeviceInfo Info;
    // Must hold at least as many frames as the fake will write, because PullSamples copies from it
    // without checking its size.
    std::vector<float> Source; // interleaved, Info.NumChannels channels
    uint32_t WriteFrames = kAllAsked;
    uint32_t Report = kAllAsked;
    int Pulls = 0;

    const RoutingDeviceInfo& GetRoutingDeviceInfo() const { return Info; }
    uint32_t PullSamples(float* buffer, uint32_t frames)
    {
        ++Pulls;
        // The write is capped at the frames asked for, so a fake with an oversized Report
        // exaggerates only its return value and never writes past the router's buffer.
        const uint32_t written = std::min(WriteFrames, frames);
        std::copy_n(Source.begin(), static_cast<size_t>(written) * Info.NumChannels, buffer);
        return Report == kAllAsked ? written : Report;
    }
};

// A capture routing device: keeps a copy of what it was handed.
struct FakeCaptureDevice
{
    RoutingDeviceInfo Info;
    bool Accept = true;
    int Pushes = 0;
    // Holds the latest push only, since assign replaces what was there; a test has to compare it
    // before the next period.
    std::vector<float> Received;

    const RoutingDeviceInfo& GetRoutingDeviceInfo() const { return Info; }
    bool PushSamples(float* buffer, uint32_t frames)
    {
        ++Pushes;
        Received.assign(buffer, buffer + static_cast<size_t>(frames) * Info.NumChannels);
        return Accept;
    }
};

using PlaybackRouter = media::AudioRouter<FakePlaybackDevice>;
using CaptureRouter = media::AudioRouter<FakeCaptureDevice>;

// Samples k/64 and gains that are powers of two keep every product and sum
// exact in single precision, so the reference may add in any order.
std::vector<float> ExactSamples(size_t count, std::mt19937& rng)
{
    std::vector<float> v(count);
    // The remainder is 0 to 128, so the samples run from -1.0 to 1.0 in steps of 1/64: 0 gives
    // -1.0, 64 gives 0.0 and 128 gives 1.0. The cast to int comes before the subtraction because
    // the generator's result is unsigned and would wrap below zero.
    for (float& x : v)
        x = static_cast<float>(static_cast<int>(rng() % 129) - 64) / 64.0f;
    return v;
}

// Playback reference: each delivered frame of each device through each link.
void AddRoute(std::vector<double>& driver, uint32_t n, const FakePlaybackDevice& d, uint32_t frames)
{
    // The whole map is checked before anything is added, so one link out of range drops the
    // route's good links too. With two driver channels, the map {0 to 0, 1 to 2} adds nothing, not
    // even through its first link.
    for (const RouteChannelLink& l : d.Info.ChannelMap)
        if (l.RouteChannel >= d.Info.NumChannels || l.DriverChannel >= n)
            return;
    // Both sides are interleaved, each with its own channel count. With n = 4 and a stereo route
    // linking 0 to 2, frame 1 reads Source[1 * 2 + 0] and adds to driver[1 * 4 + 2], which is
    // element 6. Adding rather than assigning lets several links and devices meet on one driver
    // channel.
    for (uint32_t f = 0; f < frames; ++f)
        for (const RouteChannelLink& l : d.Info.ChannelMap)
            driver[f * n + l.DriverChannel] += double(d.Source[f * d.Info.NumChannels + l.RouteChannel]) * l.Gain;
}

// ---------------------------------------------------------------------------
// Registry and aggregate state

enum class Op
{
    Init,
    Start,
    Stop,
    Deinit
};

// One call on the router with everything the driver should hear during it and the aggregate state
// that should remain.
struct Step
{
    Op op;
    int device;  // 0 or 1
    bool refuse; // the driver refuses whatever this step reports
    // Not looked at for Stop and Deinit, which are judged by their reports and the state alone.
    bool ok;     // expected result of Init and Start
    // The exact sequence of callback calls, including a report that the driver then refuses. Empty
    // means that the callback must not run at all.
    std::vector<AudioDeviceState> reports;
    AudioDeviceState after;
};

// Each scenario gets a new router and new devices, so its steps build on one another but not on
// the scenario before.
struct Scenario
{
    const char* label;
    std::vector<Step> steps;
};

constexpr auto kCr = AudioDeviceState::Created;
constexpr auto kIn = AudioDeviceState::Initialized;
constexpr auto kSt = AudioDeviceState::Started;

// The aggregate is the highest state among the registered devices, and Created when there are
// none. A step reports only when that maximum moves: with both devices started, stopping the first
// is silent, and stopping the second reports Initialized.
TEST(AudioRouter, ReportsTheDriverExactlyTheAggregateStateChanges)
{
    // A refused Init or Start is rolled back without a second report: after the refused Init the
    // state is Created again and Start no longer finds the device. Stop and Deinit take effect
    // even when refused. A step marked as refused still succeeds if it causes no report, as when a
    // second device is initialised beside the first.
    const Scenario scenarios[] = {
        {"two devices through their whole life",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Init, 1, false, true, {}, kIn},
          {Op::Start, 0, false, true, {kSt}, kSt},
          {Op::Start, 1, false, true, {}, kSt},
          {Op::Stop, 0, false, true, {}, kSt},
          {Op::Stop, 1, false, true, {kIn}, kIn},
          {Op::Deinit, 0, false, true, {}, kIn},
          {Op::Deinit, 1, false, true, {kCr}, kCr}}},
        {"registering twice keeps one entry",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Init, 0, false, true, {}, kIn},
          {Op::Deinit, 0, false, true, {kCr}, kCr}}},
        {"unregistered devices",
         {{Op::Start, 0, false, false, {}, kCr},
          {Op::Stop, 0, false, true, {}, kCr},
          {Op::Deinit, 0, false, true, {}, kCr}}},
        {"starting a started device",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Start, 0, false, true, {kSt}, kSt},
          {Op::Start, 0, false, true, {}, kSt}}},
        {"stopping a device that is not started",
         {{Op::Init, 0, false, true, {kIn}, kIn}, {Op::Stop, 0, false, true, {}, kIn}}},
        {"removing the started device while another stays",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Init, 1, false, true, {}, kIn},
          {Op::Start, 0, false, true, {kSt}, kSt},
          {Op::Deinit, 0, false, true, {kIn}, kIn},
          {Op::Deinit, 1, false, true, {kCr}, kCr}}},
        {"removing the last, started device",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Start, 0, false, true, {kSt}, kSt},
          {Op::Deinit, 0, false, true, {kCr}, kCr}}},
        {"refused init is undone",
         {{Op::Init, 0, true, false, {kIn}, kCr},
          {Op::Start, 0, false, false, {}, kCr},
          {Op::Init, 0, false, true, {kIn}, kIn}}},
        {"refused start is undone",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Start, 0, true, false, {kSt}, kIn},
          {Op::Stop, 0, false, true, {}, kIn},
          {Op::Start, 0, false, true, {kSt}, kSt}}},
        {"refused start of a second device leaves the first one",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Init, 1, true, true, {}, kIn},
          {Op::Start, 1, true, false, {kSt}, kIn},
          {Op::Deinit, 0, false, true, {}, kIn},
          {Op::Deinit, 1, false, true, {kCr}, kCr}}},
        {"a refused stop or removal still happens",
         {{Op::Init, 0, false, true, {kIn}, kIn},
          {Op::Start, 0, false, true, {kSt}, kSt},
          {Op::Stop, 0, true, true, {kIn}, kIn},
          {Op::Deinit, 0, true, true, {kCr}, kCr}}},
    };

    for (const Scenario& sc : scenarios)
    {
        SCOPED_TRACE(sc.label);
        PlaybackRouter router(media::AudioDeviceType::Playback, L"drv", 2, 48000, 4, {});
        // Both fakes carry the same default info, so only their addresses tell them apart. No
        // period is run here, so they need no samples.
        FakePlaybackDevice devices[2];
        std::vector<AudioDeviceState> reports;
        bool refuse = false;
        router.SetStateCallback(
            [&](AudioDeviceState state)
            {
                // Recorded before the refusal is decided, so refused reports show up in the
                // comparison as well.
                reports.push_back(state);
                ErrInfo err(ERR_HERE);
                if (refuse)
                    err.SetError(std::wstring(L"driver refused")).SetHandled();
                return err;
            });

        for (size_t i = 0; i < sc.steps.size(); ++i)
        {
            const Step& step = sc.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i);
            // Cleared for each step, so that the comparison below sees only the calls this step
            // caused.
            reports.clear();
            refuse = step.refuse;
            FakePlaybackDevice* device = &devices[step.device];
            switch (step.op)
            {
            case Op::Init:
            case Op::Start:
            {
                const ErrInfo err = step.op == Op::Init ? router.InitDevice(device) : router.StartDevice(device);
                EXPECT_EQ(err.IsOk(), step.ok);
                if (!step.ok)
                {
                    // The text shows who refused. Without a report the router itself did, because
                    // the device is not registered; with one, the error comes from the callback
                    // and must reach the caller with its text unchanged.
                    EXPECT_EQ(err.GetText(), step.reports.empty() ? L"Device not found" : L"driver refused");
                }
                break;
            }
            case Op::Stop:
                router.StopDevice(device);
                break;
            case Op::Deinit:
                router.DeinitDevice(device);
                break;
            }
            // Compares whole sequences, so a missing, repeated or reordered report fails even when
            // the final state is right.
            EXPECT_EQ(reports, step.reports);
            EXPECT_EQ(router.GetState(), step.after);
        }
    }
}

// State changes must go through when there is no callback to ask. The removal is made from
// Started, so the state has to drop straight to Created.
TEST(AudioRouter, WorksWithoutAStateCallback)
{
    CaptureRouter router(media::AudioDeviceType::Capture, L"drv", 1, 8000, 2, {});
    FakeCaptureDevice device;
    EXPECT_TRUE(router.InitDevice(&device).IsOk());
    EXPECT_TRUE(router.StartDevice(&device).IsOk());
    EXPECT_EQ(router.GetState(), kSt);
    router.DeinitDevice(&device);
    EXPECT_EQ(router.GetState(), kCr);
}

// The driver starts its sound device inside the state callback, and that
// device's thread takes the data lock: the callback must run without it.
TEST(AudioRouter, StateCallbackRunsWithoutTheDataLock)
{
    const uint32_t period = 4;
    PlaybackRouter router(media::AudioDeviceType::Playback, L"drv", 1, 48000, period, {});
    FakePlaybackDevice device;
    device.Info = {L"m", {{0, 0, 1.0f}}, 1};
    // Mix pulls a full period from this device in the callback's thread, so the source needs all
    // four frames.
    device.Source.assign(period, 0.5f);

    // The period thread is joined only after the operation has returned, so
    // a held lock shows as a timeout instead of a deadlock.
    std::vector<bool> periodRan;
    std::thread periodThread;
    // Set by the period thread and polled by the thread that runs the callback, hence atomic.
    std::atomic<bool> done{false};
    router.SetStateCallback(
        [&](AudioDeviceState)
        {
            // Reset before the new thread exists. The previous one has been joined by then, so it
            // cannot set the flag late and make this wait pass on an old result.
            done = false;
            // Assigning to a std::thread that is still joinable terminates the program, which is
            // why joinPeriod has to run between any two operations that report.
            periodThread = std::thread(
                [&]
                {
                    std::vector<float> frame(period, 0.0f);
                    router.Mix(frame.data(), period);
                    done = true;
                });
            // Waits while the router is still inside the operation. If the router held the data
            // lock here, Mix could not finish, and the wait would give up after two seconds and
            // record false.
            periodRan.push_back(testsupport::WaitFor([&] { return done.load(); }, std::chrono::seconds(2)));
            return ErrInfo(ERR_HERE);
        });
    auto joinPeriod = [&]
    {
        // An operation that made no report leaves no thread to join, and joining then would throw.
        if (periodThread.joinable())
            periodThread.join();
    };
    ASSERT_TRUE(router.InitDevice(&device).IsOk());
    joinPeriod();
    ASSERT_TRUE(router.StartDevice(&device).IsOk());
    joinPeriod();
    router.StopDevice(&device);
    joinPeriod();
    router.DeinitDevice(&device);
    joinPeriod();
    // One entry for each operation, as every one of the four moves the aggregate of this single
    // device: Initialized, Started, Initialized, Created.
    EXPECT_EQ(periodRan, (std::vector<bool>{true, true, true, true}));
}

// ---------------------------------------------------------------------------
// Mixing the playback routes

struct MixDevice
{
    RoutingDeviceInfo info;
    uint32_t writeFrames; // frames the device writes (kAllAsked: the period)
    uint32_t report;      // frames it reports (kAllAsked: what it wrote)
};

struct MixCase
{
    const char* label;
    uint32_t driverChannels;
    std::vector<MixDevice> devices;
};

// Mix must add to what the driver's buffer already holds, so the buffer starts with random samples
// rather than zeros. The devices are only initialised, never started: the router pulls from
// registered devices, and whether one is running is not its concern.
TEST(AudioRouter, MixAddsWhatDevicesDeliverThroughTheirMaps)
{
    const uint32_t period = 6;
    // The last case has devices that write 6 frames but claim 24 and 0xFFFFFFF0. The count must be
    // cut to the period before it is used to walk the buffers, or the guard floats would change or
    // memory beyond them be touched.
    const MixCase cases[] = {
        {"nobody registered", 4, {}},
        {"bypass", 3, {{{L"b", {{0, 0, 1.0f}, {1, 1, 1.0f}, {2, 2, 1.0f}}, 3}, kAllAsked, kAllAsked}}},
        {"stereo pair and mono on the same channel",
         4,
         {{{L"s", {{0, 2, 1.0f}, {1, 3, 1.0f}}, 2}, kAllAsked, kAllAsked},
          {{L"m", {{0, 2, 1.0f}}, 1}, kAllAsked, kAllAsked}}},
        {"gains and a swapped pair", 2, {{{L"g", {{0, 1, -2.0f}, {1, 0, 0.25f}}, 2}, kAllAsked, kAllAsked}}},
        {"partial delivery mixes only the delivered frames",
         2,
         {{{L"a", {{0, 0, 1.0f}, {1, 1, 1.0f}}, 2}, kAllAsked, kAllAsked},
          {{L"p", {{0, 0, 1.0f}, {1, 1, 0.5f}}, 2}, 3, kAllAsked}}},
        {"a silent device delivers nothing", 2, {{{L"q", {{0, 0, 1.0f}}, 1}, 0, kAllAsked}}},
        {"a map past the driver's channels contributes nothing",
         2,
         {{{L"bad", {{0, 0, 1.0f}, {1, 2, 1.0f}}, 2}, kAllAsked, kAllAsked},
          {{L"ok", {{0, 1, 1.0f}}, 1}, kAllAsked, kAllAsked}}},
        {"a map past the route's channels contributes nothing",
         2,
         {{{L"bad", {{1, 0, 1.0f}}, 1}, kAllAsked, kAllAsked}}},
        {"a device reporting more frames than asked is held to the period",
         2,
         {{{L"big", {{0, 0, 1.0f}, {1, 1, 1.0f}}, 2}, kAllAsked, 4 * period},
          {{L"huge", {{0, 1, 1.0f}}, 1}, kAllAsked, 0xFFFFFFF0u}}},
    };

    // A fixed seed, used without a standard distribution, gives the same samples on every run and
    // platform, so a failure can be repeated.
    std::mt19937 rng(3174);
    for (const MixCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        PlaybackRouter router(media::AudioDeviceType::Playback, L"drv", c.driverChannels, 48000, period, {});
        // The router is given raw pointers, so each fake lives in its own allocation and keeps its
        // address when the vector grows.
        std::vector<std::unique_ptr<FakePlaybackDevice>> devices;
        for (const MixDevice& d : c.devices)
        {
            auto device = std::make_unique<FakePlaybackDevice>();
            device->Info = d.info;
            device->WriteFrames = d.writeFrames;
            device->Report = d.report;
            ASSERT_TRUE(router.InitDevice(device.get()).IsOk());
            devices.push_back(std::move(device));
        }

        // Two periods, so that the second runs over a scratch buffer that
        // still holds the first one's samples.
        for (int round = 0; round < 2; ++round)
        {
            const size_t n = size_t(period) * c.driverChannels;
            // The guard floats are copied into the expected values too, so a write past the period
            // fails the comparison. With two channels that is 6 * 2 + 8 = 20 floats, of which Mix
            // may change the first 12.
            std::vector<float> frame = ExactSamples(n + 8, rng); // 8 guard floats after the period
            std::vector<double> expected(frame.begin(), frame.end());
            bool anyDelivered = false;
            for (auto& device : devices)
            {
                // New samples each round, so that anything left over from the first round differs
                // from what the second one expects.
                device->Source = ExactSamples(size_t(period) * device->Info.NumChannels, rng);
                const uint32_t written = std::min(device->WriteFrames, period);
                // The result depends on the frames reported, not on whether they end up in the
                // mix. The device whose map does not fit its route delivers 6 frames, so Mix
                // returns true although the buffer stays as it was.
                anyDelivered = anyDelivered || (device->Report == kAllAsked ? written : device->Report) != 0;
                // Uses the frames written, not those reported; for the devices that report too
                // many, the two meet at the period.
                AddRoute(expected, c.driverChannels, *device, written);
            }
            EXPECT_EQ(router.Mix(frame.data(), period), anyDelivered);
            EXPECT_EQ(std::vector<double>(frame.begin(), frame.end()), expected);
            // One pull per device and period, even for a device whose map is unusable or which has
            // nothing to deliver.
            for (auto& device : devices)
                EXPECT_EQ(device->Pulls, round + 1);
        }
    }
}

TEST(AudioRouter, MixOfTheWrongFrameCountCallsNoDeviceAndTouchesNothing)
{
    PlaybackRouter router(media::AudioDeviceType::Playback, L"drv", 2, 48000, 480, {});
    FakePlaybackDevice device;
    device.Info = {L"b", {{0, 0, 1.0f}, {1, 1, 1.0f}}, 2};
    // Sized for 960 frames, the largest count tried, so that a wrongly accepted call would fail an
    // expectation rather than read past the end. The frame buffer below is as large for the same
    // reason.
    device.Source.assign(2 * 960, 1.0f);
    ASSERT_TRUE(router.InitDevice(&device).IsOk());
    // Twice the period is refused as well: a longer buffer is not split into periods.
    for (uint32_t frames : {0u, 1u, 479u, 481u, 960u})
    {
        SCOPED_TRACE(frames);
        std::vector<float> frame(2 * 960, 0.25f);
        const std::vector<float> before = frame;
        EXPECT_FALSE(router.Mix(frame.data(), frames));
        EXPECT_EQ(frame, before);
    }
    EXPECT_EQ(device.Pulls, 0);
}

// ---------------------------------------------------------------------------
// Distributing to the capture routes

TEST(AudioRouter, DistributeGivesEachDeviceItsChannels)
{
    const uint32_t period = 5;
    const uint32_t n = 4;
    AudioRoutesSettings settings;
    // These flags make the router build its own routes, which are looked up below by the driver's
    // name and channel numbers; the custom routes go by their own names.
    settings.Bypass = settings.Stereo = settings.Mono = true;
    settings.CustomRoutes = {
        {L"mixdown", {{0, 0, 0.5f}, {0, 1, 0.5f}, {0, 2, -0.25f}}, 1},
        {L"wide", {{0, 3, 2.0f}, {2, 0, 1.0f}}, 3}, // route channel 1 has no link: silence
        {L"past driver", {{0, 0, 1.0f}, {1, 4, 1.0f}}, 2},
        {L"past route", {{2, 0, 1.0f}}, 2},
    };
    CaptureRouter router(media::AudioDeviceType::Capture, L"in", n, 48000, period, settings);

    // Channel numbers in route names count from one, while links count from zero: mono(02) is
    // driver channel 1, and stereo(03:04) is channels 2 and 3.
    const wchar_t* routes[] = {L"in:bypass", L"in:stereo(03:04)", L"in:mono(02)", L"mixdown",
                               L"wide",      L"past driver",      L"past route"};
    std::vector<std::unique_ptr<FakeCaptureDevice>> devices;
    for (const wchar_t* name : routes)
    {
        auto device = std::make_unique<FakeCaptureDevice>();
        // The map comes from the router, so its generated routes are tested along with the
        // distribution. The two routes that do not fit are found and registered without an error;
        // their fault shows only as silence.
        ASSERT_TRUE(router.GetRoutingDeviceInfo(name, device->Info).IsOk());
        ASSERT_TRUE(router.InitDevice(device.get()).IsOk());
        devices.push_back(std::move(device));
    }

    // Expected route frames per route name, worked out from the channel
    // numbers: driver channel c of frame f is frame[f * n + c].
    std::mt19937 rng(31);
    // Repeated so that samples left from an earlier round or another device would show up in the
    // channels that must be silent.
    for (int round = 0; round < 3; ++round)
    {
        const std::vector<float> frame = ExactSamples(size_t(period) * n, rng);
        auto d = [&](uint32_t f, uint32_t c) { return frame[f * n + c]; };
        EXPECT_TRUE(router.Distribute(frame.data(), period));
        for (const auto& device : devices)
        {
            SCOPED_TRACE(WideToUtf8(device->Info.Name));
            const std::wstring& name = device->Info.Name;
            std::vector<float> expected;
            for (uint32_t f = 0; f < period; ++f)
            {
                // For mixdown, driver samples 0.5, 0.25 and 1.0 give 0.25 + 0.125 - 0.25 = 0.125.
                // Route channels without a link must still be written as zeros, as in the middle
                // channel of wide.
                if (name == L"in:bypass")
                    expected.insert(expected.end(), {d(f, 0), d(f, 1), d(f, 2), d(f, 3)});
                else if (name == L"in:stereo(03:04)")
                    expected.insert(expected.end(), {d(f, 2), d(f, 3)});
                else if (name == L"in:mono(02)")
                    expected.push_back(d(f, 1));
                else if (name == L"mixdown")
                    expected.push_back(d(f, 0) * 0.5f + d(f, 1) * 0.5f + d(f, 2) * -0.25f);
                else if (name == L"wide")
                    expected.insert(expected.end(), {d(f, 3) * 2.0f, 0.0f, d(f, 0)});
                else // maps that do not fit: silence
                    expected.insert(expected.end(), {0.0f, 0.0f});
            }
            EXPECT_EQ(device->Received, expected);
            EXPECT_EQ(device->Pushes, round + 1);
        }
    }
}

TEST(AudioRouter, DistributeReportsWhetherAnyDeviceTookTheSamples)
{
    struct AcceptCase
    {
        std::vector<bool> accept;
        bool expected;
    };
    // The case {false, false, true} shows that a refusal does not end the round: the third device
    // is still served, and its acceptance alone makes the result true.
    const AcceptCase cases[] = {
        {{}, false}, {{false}, false}, {{true}, true}, {{false, false, true}, true}, {{false, false}, false}};
    for (const AcceptCase& c : cases)
    {
        CaptureRouter router(media::AudioDeviceType::Capture, L"in", 1, 48000, 3, {});
        std::vector<std::unique_ptr<FakeCaptureDevice>> devices;
        for (bool accept : c.accept)
        {
            devices.push_back(std::make_unique<FakeCaptureDevice>());
            devices.back()->Info = {L"m", {{0, 0, 1.0f}}, 1};
            devices.back()->Accept = accept;
            ASSERT_TRUE(router.InitDevice(devices.back().get()).IsOk());
        }
        const float frame[3] = {0.1f, 0.2f, 0.3f};
        EXPECT_EQ(router.Distribute(frame, 3), c.expected) << c.accept.size() << " devices";
        // Devices that refuse are checked too, since they must have been offered the same samples.
        // Exact comparison works for 0.1f because the gain is 1.
        for (const auto& device : devices)
            EXPECT_EQ(device->Received, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    }
}

TEST(AudioRouter, DistributeOfTheWrongFrameCountCallsNoDevice)
{
    CaptureRouter router(media::AudioDeviceType::Capture, L"in", 2, 48000, 480, {});
    FakeCaptureDevice device;
    device.Info = {L"b", {{0, 0, 1.0f}, {1, 1, 1.0f}}, 2};
    ASSERT_TRUE(router.InitDevice(&device).IsOk());
    const std::vector<float> frame(2 * 960, 0.25f);
    for (uint32_t frames : {0u, 1u, 479u, 481u, 960u})
        EXPECT_FALSE(router.Distribute(frame.data(), frames)) << frames;
    EXPECT_EQ(device.Pushes, 0);
    // Shows that the refused calls left the router usable and that the device was registered all
    // along, so the zero pushes above came from the frame count.
    EXPECT_TRUE(router.Distribute(frame.data(), 480));
    EXPECT_EQ(device.Pushes, 1);
}

// Devices come and go while the period thread runs (clean under
// ThreadSanitizer; the registry and scratch buffer are shared).
TEST(AudioRouter, PeriodsRunWhileDevicesComeAndGo)
{
    const uint32_t period = 16;
    CaptureRouter router(media::AudioDeviceType::Capture, L"in", 2, 48000, period, {});
    std::atomic<int> reports{0};
    router.SetStateCallback(
        [&](AudioDeviceState)
        {
            ++reports;
            return ErrInfo(ERR_HERE);
        });
    FakeCaptureDevice a;
    a.Info = {L"a", {{0, 0, 1.0f}, {1, 1, 1.0f}}, 2};
    FakeCaptureDevice b;
    b.Info = {L"b", {{0, 1, 1.0f}}, 1};

    std::atomic<bool> stop{false};
    std::atomic<int> periods{0};
    std::thread periodThread(
        [&]
        {
            // Filled once and only read afterwards. It belongs to the thread, so the only data
            // shared with the main loop is in the router and the atomics.
            const std::vector<float> frame(2 * period, 0.5f);
            while (!stop)
            {
                router.Distribute(frame.data(), period);
                ++periods;
            }
        });
    // Each turn makes four reports: a initialised, b started, b stopped, b removed. Initialising b
    // beside a, and removing a while b remains, change no aggregate.
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_TRUE(router.InitDevice(&a).IsOk());
        ASSERT_TRUE(router.InitDevice(&b).IsOk());
        ASSERT_TRUE(router.StartDevice(&b).IsOk());
        router.StopDevice(&b);
        router.DeinitDevice(&a);
        router.DeinitDevice(&b);
    }
    // The loop may finish before the period thread is first scheduled; without this wait the test
    // could pass with no period run.
    ASSERT_TRUE(testsupport::WaitFor([&] { return periods.load() > 0; }));
    stop = true;
    // Joined before the locals that the thread uses by reference go out of scope.
    periodThread.join();
    EXPECT_EQ(router.GetState(), kCr);
    // 200 turns of four reports are 800. A report lost or doubled under contention would show
    // here.
    EXPECT_EQ(reports.load(), 200 * 4);
}
} // namespace
