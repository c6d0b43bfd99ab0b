// The signal level meters of the data manager, driven by an injected clock:
// a sample raises a meter at once, a meter without samples falls at the fade
// rate for the time since the last update (at most a second's worth, and
// nothing when the clock did not move on or the rate is not positive),
// meters at the floor go, and the VU frames reach the abonents' meters, their
// objects and the tree's rows.

#include "DataManagerFixture.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "qtsupport/QtText.h"
#include "tcp_client/JsonTcpBinaryClient.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <optional>

namespace datamanagertest
{
namespace
{
namespace UiE = OrvanelCommon::Ui;
using Levels = std::vector<IntercomDataManager::DeviceSignalLevels>;

class DataManagerMetersTest : public DataManagerFixture
{
protected:
    void SetUp() override
    {
        manager->SetSignalLevelClock([this] { return now; });
        manager->SetSignalLevelFade(20);
    }

    std::uint64_t now = 5'000'000;
};

IntercomDataManager::DeviceSignalLevels MetersDevice(const char* id,
                                                     std::vector<IntercomDataManager::ChannelLevel> channels)
{
    return {QString::fromLatin1(id), std::move(channels)};
}

// One step of a meter case: the clock moves on, then a batch arrives or
// (without one) the timer fires.
struct MetersStep
{
    std::uint64_t advanceMs;
    std::optional<Levels> batch;
};

struct MetersCase
{
    const char* name;
    std::int32_t fadePerSecond;
    std::vector<MetersStep> steps;
    Levels expected;
};

std::vector<MetersCase> MetersCases()
{
    using C = IntercomDataManager::ChannelLevel;
    const Levels start{MetersDevice("dev", {C{-30.0f, -40.0f, 2}})};
    return {
        {"FirstSamplesAreTaken", 20, {{10, start}}, start},
        // 20 dB/s for 130 ms: 2.6 dB.
        {"NoSampleFallsByTheFadeForTheTime", 20, {{10, start}, {130, std::nullopt}},
         {MetersDevice("dev", {C{-32.6f, -42.6f, 2}})}},
        {"ARisingSampleIsTakenAtOnce", 20, {{10, start}, {100, Levels{MetersDevice("dev", {C{-10.0f, -5.0f, 2}})}}},
         {MetersDevice("dev", {C{-10.0f, -5.0f, 2}})}},
        {"AFallingSampleLowersByTheFadeAtMost", 20,
         {{10, start}, {100, Levels{MetersDevice("dev", {C{-90.0f, -41.0f, 2}})}}},
         {MetersDevice("dev", {C{-32.0f, -41.0f, 2}})}},
        {"AChannelWithoutSamplesFallsBesideASampledOne", 20,
         {{10, start}, {100, Levels{MetersDevice("dev", {C{-20.0f, -20.0f, 7}})}}},
         {MetersDevice("dev", {C{-32.0f, -42.0f, 2}, C{-20.0f, -20.0f, 7}})}},
        {"ADeviceWithoutSamplesFallsBesideASampledOne", 20,
         {{10, start}, {100, Levels{MetersDevice("other", {C{-50.0f, -50.0f, 0}})}}},
         {MetersDevice("dev", {C{-32.0f, -42.0f, 2}}), MetersDevice("other", {C{-50.0f, -50.0f, 0}})}},
        {"AMeterStopsAtTheFloor", 20, {{10, Levels{MetersDevice("dev", {C{-99.0f, -50.0f, 2}})}}, {200, std::nullopt}},
         {MetersDevice("dev", {C{-100.0f, -54.0f, 2}})}},
        {"AValueBelowTheFloorIsRaisedToIt", 20,
         {{10, Levels{MetersDevice("dev", {C{-120.0f, -50.0f, 2}})}}, {200, std::nullopt}},
         {MetersDevice("dev", {C{-100.0f, -54.0f, 2}})}},
        // The channel goes at the next update, its emptied device at the one
        // after.
        {"AChannelAtTheFloorGoes", 20,
         {{10, Levels{MetersDevice("dev", {C{-100.0f, -100.0f, 2}})}}, {200, std::nullopt}},
         {MetersDevice("dev", {})}},
        {"ADeviceWithoutChannelsGoes", 20,
         {{10, Levels{MetersDevice("dev", {C{-100.0f, -100.0f, 2}})}}, {200, std::nullopt}, {200, std::nullopt}}, {}},
        {"AChannelThatFellToTheFloorGoesAfterIt", 20,
         {{10, Levels{MetersDevice("dev", {C{-99.0f, -99.0f, 2}})}}, {200, std::nullopt}, {200, std::nullopt},
          {200, std::nullopt}},
         {}},
        {"ASecondBatchInTheSameMillisecondIsDropped", 20,
         {{10, start}, {0, Levels{MetersDevice("dev", {C{-1.0f, -1.0f, 2}})}}}, start},
        {"TheTimerWaitsFor120Milliseconds", 20, {{10, start}, {119, std::nullopt}}, start},
        // A second's fall at most, however long the GUI thread stalled.
        {"ALongGapFallsOneSecondsWorth", 20, {{10, start}, {60'000, std::nullopt}},
         {MetersDevice("dev", {C{-50.0f, -60.0f, 2}})}},
        // Without a fade rate (the start value) the meters hold.
        {"WithoutAFadeRateMetersHold", 0, {{10, start}, {500, std::nullopt}}, start},
        // A negative rate (the stored setting is signed) holds them as none
        // does: no meter rises without a sample or above a lower one.
        {"ANegativeFadeRateHoldsWithoutSamples", -20, {{10, start}, {500, std::nullopt}}, start},
        {"ANegativeFadeRateHoldsOverALowerSample", -20,
         {{10, start}, {100, Levels{MetersDevice("dev", {C{-90.0f, -41.0f, 2}, C{-20.0f, -20.0f, 7}})}}},
         {MetersDevice("dev", {C{-30.0f, -40.0f, 2}, C{-20.0f, -20.0f, 7}})}},
    };
}

class DataManagerMetersCaseTest : public DataManagerMetersTest, public ::testing::WithParamInterface<MetersCase>
{
};

TEST_P(DataManagerMetersCaseTest, TheMetersFollowTheSamplesAndTheClock)
{
    const MetersCase& c = GetParam();
    manager->SetSignalLevelFade(c.fadePerSecond);
    for (const MetersStep& step : c.steps)
    {
        now += step.advanceMs;
        if (step.batch)
            manager->OnSignalLevelsReceived(*step.batch);
        else
            manager->OnSignalLevelsTimer();
    }
    const Levels& held = manager->SignalLevels();
    ASSERT_EQ(held.size(), c.expected.size());
    for (std::size_t i = 0; i < held.size(); ++i)
    {
        EXPECT_EQ(held[i].deviceId, c.expected[i].deviceId);
        ASSERT_EQ(held[i].channels.size(), c.expected[i].channels.size()) << i;
        for (std::size_t j = 0; j < held[i].channels.size(); ++j)
        {
            EXPECT_EQ(held[i].channels[j].channel, c.expected[i].channels[j].channel);
            EXPECT_FLOAT_EQ(held[i].channels[j].inDb, c.expected[i].channels[j].inDb) << i << "/" << j;
            EXPECT_FLOAT_EQ(held[i].channels[j].outDb, c.expected[i].channels[j].outDb) << i << "/" << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataManagerMetersCaseTest, ::testing::ValuesIn(MetersCases()),
                         [](const ::testing::TestParamInfo<MetersCase>& info) { return info.param.name; });

TEST_F(DataManagerMetersTest, AClockThatRunsBackDropsNoMeter)
{
    using C = IntercomDataManager::ChannelLevel;
    now += 10;
    manager->OnSignalLevelsReceived({MetersDevice("dev", {C{-30.0f, -40.0f, 2}})});
    // Earlier than the last update: no time passed, neither for samples nor
    // for the timer.
    now -= 5'000;
    manager->OnSignalLevelsTimer();
    manager->OnSignalLevelsReceived({MetersDevice("dev", {C{-90.0f, -90.0f, 2}})});
    ASSERT_EQ(manager->SignalLevels().size(), 1u);
    ASSERT_EQ(manager->SignalLevels().front().channels.size(), 1u);
    EXPECT_FLOAT_EQ(manager->SignalLevels().front().channels.front().inDb, -30.0f);
    EXPECT_FLOAT_EQ(manager->SignalLevels().front().channels.front().outDb, -40.0f);
}

TEST_F(DataManagerMetersTest, TheTimerIsASingleShotOf130MillisecondsArmedAgainByEachRun)
{
    auto* timer = manager->findChild<QTimer*>(QStringLiteral("signalLevelTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive()) << "armed by the constructor";
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 130);
    timer->stop();
    manager->OnSignalLevelsTimer();
    EXPECT_TRUE(timer->isActive());
}

// ---------------------------------------------------------------------------
// Meters of the abonents

struct MetersModeCase
{
    UiE::AudioIoMode mode;
    // The abonent's four meters after the frame: in, out, second in,
    // second out.
    float in1, out1, in2, out2;
};

class DataManagerMetersModeTest : public DataManagerMetersTest, public ::testing::WithParamInterface<MetersModeCase>
{
protected:
    void SetUp() override
    {
        DataManagerMetersTest::SetUp();
        InstallTreeColumns();
        AttachTesters();
        LoadGenerated();
    }
};

TEST_P(DataManagerMetersModeTest, AFrameReachesTheMetersOfTheModeAndTheRows)
{
    const MetersModeCase& c = GetParam();
    AbonentEntry* abonent = nullptr;
    for (DeviceEntry* device : manager->GetDevices())
        if (abonent == nullptr && !device->alwaysOneAbonent && !device->abonents.empty())
            abonent = &device->abonents.front();
    ASSERT_NE(abonent, nullptr);
    DeviceEntry& device = *abonent->device;
    // The device's other abonents on channels the frame does not name.
    for (AbonentEntry& other : device.abonents)
        other.data.audioIoNum = static_cast<std::uint32_t>(100 + other.index);
    abonent->data.audioIoMode = c.mode;
    abonent->data.audioIoNum = 4;
    (void)abonent->UpdateVuIcon();
    (void)device.UpdateVuIcon();
    QPointer<AbonentObject> object(GetAbonentObject(*manager, *abonent));
    QSignalSpy inVu(object.data(), &AbonentObject::inVuChanged);
    QSignalSpy vuText(object.data(), &AbonentObject::vuTextChanged);
    std::vector<std::pair<const void*, QList<int>>> rows;
    QObject::connect(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles) {
                         if (topLeft.column() == 0 && roles.contains(static_cast<int>(Role::VuIndicator)))
                             rows.emplace_back(topLeft.internalPointer(), NamedRowRoles(roles));
                     });

    // Channels 4 and 5 of the abonent's device, as a VU frame names them.
    OrvanelCommon::RtpMixerChanVolumeInfo frame;
    frame.Name = QtCommon::ToStdWString(device.data.deviceId);
    frame.Levels = {{-10.0f, -20.0f, 4}, {-30.0f, -40.0f, 5}, {-5.0f, -5.0f, 9}};
    now += 50;
    manager->ApplyMixerChannelVolumes({frame});

    EXPECT_FLOAT_EQ(abonent->data.inVu, c.in1);
    EXPECT_FLOAT_EQ(abonent->data.outVu, c.out1);
    EXPECT_FLOAT_EQ(abonent->data.inVuStereoSecond, c.in2);
    EXPECT_FLOAT_EQ(abonent->data.outVuStereoSecond, c.out2);
    EXPECT_EQ(inVu.count(), 1);
    EXPECT_EQ(vuText.count(), 1);
    // The signal lifts the abonent's indicator and, with it, the device's.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, abonent);
    EXPECT_EQ(rows[0].second, QList<int>{static_cast<int>(Role::VuIndicator)});
    EXPECT_EQ(rows[1].first, &device);

    // The same frame again changes no meter: nothing is signalled.
    now += 50;
    manager->ApplyMixerChannelVolumes({frame});
    EXPECT_EQ(inVu.count(), 1);
    EXPECT_EQ(rows.size(), 2u);
    delete object.data();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DataManagerMetersModeTest,
    ::testing::Values(MetersModeCase{UiE::AudioIoMode::MonoIo, -10.0f, -20.0f, -100.0f, -100.0f},
                      MetersModeCase{UiE::AudioIoMode::MonoIn, -10.0f, -100.0f, -100.0f, -100.0f},
                      MetersModeCase{UiE::AudioIoMode::MonoOut, -100.0f, -20.0f, -100.0f, -100.0f},
                      MetersModeCase{UiE::AudioIoMode::StereoIo, -10.0f, -20.0f, -30.0f, -40.0f},
                      MetersModeCase{UiE::AudioIoMode::StereoIn, -10.0f, -100.0f, -30.0f, -100.0f},
                      MetersModeCase{UiE::AudioIoMode::StereoOut, -100.0f, -20.0f, -100.0f, -40.0f}),
    [](const ::testing::TestParamInfo<MetersModeCase>& info) {
        return std::to_string(static_cast<int>(info.param.mode));
    });

TEST_F(DataManagerMetersTest, SamplesOfAnUnknownDeviceAreKeptAndFall)
{
    OrvanelCommon::RtpMixerChanVolumeInfo frame;
    frame.Name = L"no-such-device";
    frame.Levels = {{-30.0f, -30.0f, 1}};
    now += 10;
    manager->ApplyMixerChannelVolumes({frame});
    now += 500;
    manager->ApplyMixerChannelVolumes({});
    ASSERT_EQ(manager->SignalLevels().size(), 1u);
    EXPECT_EQ(manager->SignalLevels().front().deviceId, QStringLiteral("no-such-device"));
    EXPECT_FLOAT_EQ(manager->SignalLevels().front().channels.front().inDb, -40.0f);
}
} // namespace
} // namespace datamanagertest
