// The audio system's side of the routing drivers: one driver per settings
// record, their routes listed and found like devices of driver type Router,
// the driver of a route, and routing devices from the factory.

#include "audiodevs/routers/AudioCaptureRoutingDevice.h"
#include "audiodevs/routers/AudioPlaybackRoutingDevice.h"
#include "audiodevs/routers/AudioRoutingDriver.h"

#include "RoutingTestSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using media::AudioDeviceRef;
using media::AudioDeviceType;
using media::AudioDriverType;

class AudioSystemRoutesTest : public ::testing::Test, protected routingtest::RoutingFixture
{
protected:
    static AudioDeviceRef Ref(const wchar_t* name, AudioDeviceType type)
    {
        return {name, type, AudioDriverType::Router};
    }
};

TEST_F(AudioSystemRoutesTest, RoutesAreListedAndFoundByDirection)
{
    auto a = routingtest::Driver(L"a", 2, 48000, 480);
    a.PlaybackRoutes = {false, true, false, {}};
    a.CaptureRoutes = {true, false, false, {}};
    auto b = routingtest::Driver(L"b", 1, 48000, 480);
    b.PlaybackRoutes = {true, false, false, {}};
    b.CaptureRoutes = {};
    media::AudioSystemSettings settings;
    settings.RoutingDrivers = {b, a};
    ASSERT_TRUE(m_system.SetSettings(settings));

    std::vector<AudioDeviceRef> list;
    m_system.GetPlaybackDevices(list, {AudioDriverType::Router}, true);
    EXPECT_EQ(list, (std::vector<AudioDeviceRef>{Ref(L"a:mono(01)", AudioDeviceType::Playback),
                                                 Ref(L"a:mono(02)", AudioDeviceType::Playback),
                                                 Ref(L"b:bypass", AudioDeviceType::Playback)}));
    m_system.GetCaptureDevices(list, {AudioDriverType::Router, AudioDriverType::Router}, false);
    EXPECT_EQ(list, (std::vector<AudioDeviceRef>{Ref(L"a:bypass", AudioDeviceType::Capture)}));

    const std::vector<AudioDriverType> router{AudioDriverType::Router};
    EXPECT_EQ(m_system.FindDevice(L"a:bypass", AudioDeviceType::Undefined, router, true),
              Ref(L"a:bypass", AudioDeviceType::Capture));
    EXPECT_EQ(m_system.FindDevice(L"a:mono(02)", AudioDeviceType::Playback, router, false),
              Ref(L"a:mono(02)", AudioDeviceType::Playback));
    const AudioDeviceRef missing{L"", AudioDeviceType::Capture, AudioDriverType::NullDevice};
    EXPECT_EQ(m_system.FindDevice(L"a:mono(02)", AudioDeviceType::Capture, router, false), missing);
    EXPECT_EQ(m_system.FindDevice(L"a:bypass", AudioDeviceType::Capture, {AudioDriverType::Platform}, false), missing);

    const auto driverA = m_system.FindRoutingDriver(L"a:bypass");
    ASSERT_TRUE(driverA);
    EXPECT_EQ(driverA->GetSettings().Name, L"a");
    EXPECT_EQ(m_system.FindRoutingDriver(L"a:mono(01)"), driverA);
    EXPECT_EQ(m_system.FindRoutingDriver(L"b:bypass")->GetSettings().Name, L"b");
    EXPECT_FALSE(m_system.FindRoutingDriver(L"a:stereo(01:02)"));
}

TEST_F(AudioSystemRoutesTest, ALaterDriverAddsItsRoutesAndTakesANameBothKnow)
{
    media::AudioSystemSettings first;
    first.RoutingDrivers = {routingtest::Driver(L"a", 1, 48000, 480)};
    ASSERT_TRUE(m_system.SetSettings(first));
    const auto driverA = m_system.FindRoutingDriver(L"a:bypass");

    auto c = routingtest::Driver(L"c", 2, 48000, 480);
    c.PlaybackRoutes = {false, false, false, {{L"a:mono(01)", {{0, 1, 1.0f}}, 1}}};
    media::AudioSystemSettings second;
    second.RoutingDrivers = {c};
    ASSERT_TRUE(m_system.SetSettings(second));
    EXPECT_EQ(m_system.GetSettings().RoutingDrivers.size(), 1u);

    EXPECT_EQ(m_system.FindRoutingDriver(L"a:bypass"), driverA);
    EXPECT_EQ(m_system.FindRoutingDriver(L"a:mono(01)")->GetSettings().Name, L"c");
    // The capture route of that name still belongs to the first driver, but
    // the playback table is searched first.
    EXPECT_EQ(m_system.FindDevice(L"a:mono(01)", AudioDeviceType::Capture, {AudioDriverType::Router}, false),
              Ref(L"a:mono(01)", AudioDeviceType::Capture));

    // A playback device opens the custom route on driver c.
    auto device = m_system.CreatePlaybackDevice(AudioDriverType::Router);
    ASSERT_NE(dynamic_cast<media::AudioPlaybackRoutingDevice*>(device.get()), nullptr);
    ASSERT_TRUE(device->Init(routingtest::Route(L"a:mono(01)", 1, 48000)).IsOk());
    EXPECT_EQ(m_system.FindRoutingDriver(L"c:bypass")->GetState(), media::AudioDeviceState::Initialized);
    EXPECT_EQ(driverA->GetState(), media::AudioDeviceState::Created);
    auto capture = m_system.CreateCaptureDevice(AudioDriverType::Router);
    EXPECT_NE(dynamic_cast<media::AudioCaptureRoutingDevice*>(capture.get()), nullptr);
}
} // namespace
