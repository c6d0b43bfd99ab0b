// The small objects over one block of a device object's edit buffer: the
// codec parameters and the screensaver. Edited through QML as the property
// panel does; refreshed from the stored block; and looked up anew on every
// access, so a block that a notification has replaced reads as absent
// instead of as freed memory.

#include "objects/CompressedPcmAudioParametersObject.h"
#include "objects/DeviceScreensaverConfigObject.h"
#include "objects/OpusAudioParametersObject.h"

#include "QtTestApp.h"

#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

namespace
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

// The owner's check of unsigned values, refusing none: the range check and
// its refusals are the bridge's, tested with the device objects.
bool BlockObjectsTakeAll(std::initializer_list<UnsignedValue>) { return false; }

// The stored (entry) and edited (buffer) codec parameters of one device.
struct CodecOwner
{
    CodecParamsData stored;
    CodecParamsData edit;
    bool entryAlive = true;

    template <class Object> std::unique_ptr<Object> Make()
    {
        return std::make_unique<Object>([this]() -> const CodecParamsData* { return entryAlive ? &stored : nullptr; },
                                        [this]() -> CodecParamsData* { return &edit; }, BlockObjectsTakeAll);
    }
};

CompressedPcmCodecParamsData SomePcm()
{
    CompressedPcmCodecParamsData pcm;
    pcm.pcmCodecType = UiEnums::AudioCodecType::PCM24Fixed;
    pcm.frameLengthMs = 4;
    pcm.maxEncodedLength = 900;
    pcm.thresholdDb = -40.0f;
    pcm.delayMs = 500.0f;
    return pcm;
}

TEST(CodecParametersObjectTest, PcmWritesFromQmlChangeOnlyTheEditBlockAndAskForTheCheck)
{
    CodecOwner owner;
    owner.stored = SomePcm();
    owner.edit = SomePcm();
    auto object = owner.Make<CompressedPcmAudioParametersObject>();
    const auto engine = qttest::MakeEngine();
    QSignalSpy check(object.get(), &CompressedPcmAudioParametersObject::shouldCheckModified);
    QSignalSpy frame(object.get(), &CompressedPcmAudioParametersObject::frameLengthMsChanged);

    qttest::Evaluate(*engine, object.get(), QStringLiteral("frameLengthMs = 4"));
    EXPECT_EQ(check.count(), 0) << "an equal value emits nothing at all";
    EXPECT_EQ(frame.count(), 0);

    qttest::Evaluate(*engine, object.get(),
                     QStringLiteral("frameLengthMs = 10; maxEncodedLength = 1000; thresholdDb = -30.5; delayMs = 100; "
                                    "pcmCodecType = %1")
                         .arg(static_cast<int>(UiEnums::AudioCodecType::PCM32Float)));
    EXPECT_EQ(frame.count(), 1);
    EXPECT_EQ(check.count(), 5);
    const auto& edit = std::get<CompressedPcmCodecParamsData>(owner.edit);
    EXPECT_EQ(edit.frameLengthMs, 10u);
    EXPECT_EQ(edit.maxEncodedLength, 1000u);
    EXPECT_EQ(edit.thresholdDb, -30.5f);
    EXPECT_EQ(edit.delayMs, 100.0f);
    EXPECT_EQ(edit.pcmCodecType, UiEnums::AudioCodecType::PCM32Float);
    EXPECT_EQ(std::get<CompressedPcmCodecParamsData>(owner.stored), SomePcm()) << "the entry is left alone";
    EXPECT_EQ(qttest::Evaluate(*engine, object.get(), QStringLiteral("thresholdDb")).toDouble(), -30.5);

    object->setDelayMs(std::numeric_limits<float>::quiet_NaN());
    object->setDelayMs(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(check.count(), 7) << "a NaN is never equal";
}

TEST(CodecParametersObjectTest, PcmRefreshCopiesTheStoredBlockOrTheDefaultsWithoutTheCheck)
{
    CodecOwner owner;
    owner.stored = DefaultOpusAudioParameters(); // the stored codec is another one
    owner.edit = SomePcm();
    auto object = owner.Make<CompressedPcmAudioParametersObject>();
    QSignalSpy check(object.get(), &CompressedPcmAudioParametersObject::shouldCheckModified);
    QSignalSpy type(object.get(), &CompressedPcmAudioParametersObject::pcmCodecTypeChanged);
    object->refreshPcmCodecType();
    object->refreshFrameLengthMs();
    object->refreshMaxEncodedLength();
    object->refreshThresholdDb();
    object->refreshDelayMs();
    EXPECT_EQ(std::get<CompressedPcmCodecParamsData>(owner.edit), CompressedPcmAudioParametersObject::Defaults());
    EXPECT_EQ(object->pcmCodecType(), UiEnums::AudioCodecType::PCM16Fixed);
    EXPECT_EQ(object->frameLengthMs(), 1u);
    EXPECT_EQ(object->maxEncodedLength(), 1432u);
    EXPECT_EQ(object->thresholdDb(), -60.0f);
    EXPECT_EQ(object->delayMs(), 2000.0f);
    EXPECT_EQ(type.count(), 1);
    EXPECT_EQ(check.count(), 0);

    owner.stored = SomePcm();
    object->refreshFrameLengthMs();
    EXPECT_EQ(object->frameLengthMs(), 4u);
    object->refreshFrameLengthMs();
    EXPECT_EQ(type.count(), 1) << "an equal value is not signalled";
}

TEST(CodecParametersObjectTest, OpusRefreshWithoutStoredBlockAppliesDefaultsButKeepsTheHiddenMembers)
{
    CodecOwner owner;
    OpusCodecParamsData edited = DefaultOpusAudioParameters();
    edited.dtx = false;
    edited.bandwidth = UiEnums::OpusBandwidth::NB;
    edited.bitrate = 64000;
    edited.fec = false;
    edited.channelMapping = {1, 0};
    owner.edit = edited;
    auto object = owner.Make<OpusAudioParametersObject>();
    QSignalSpy dtx(object.get(), &OpusAudioParametersObject::dtxChanged);
    QSignalSpy check(object.get(), &OpusAudioParametersObject::shouldCheckModified);

    object->refreshDtx();
    object->refreshBandwidth();
    object->refreshBitrate();
    object->refreshFec();
    object->refreshChannelMapping();
    const auto& edit = std::get<OpusCodecParamsData>(owner.edit);
    EXPECT_TRUE(edit.dtx);
    EXPECT_EQ(edit.bandwidth, UiEnums::OpusBandwidth::FB);
    EXPECT_EQ(edit.bitrate, 64000) << "hidden members need a stored block";
    EXPECT_FALSE(edit.fec);
    EXPECT_EQ(edit.channelMapping, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(dtx.count(), 1);
    EXPECT_EQ(check.count(), 0);

    OpusCodecParamsData stored = DefaultOpusAudioParameters();
    stored.bitrate = 32000;
    stored.channelMapping = {0};
    owner.stored = stored;
    object->refreshBitrate();
    object->refreshChannelMapping();
    EXPECT_EQ(edit.bitrate, 32000);
    EXPECT_EQ(edit.channelMapping, (std::vector<std::uint8_t>{0}));
}

TEST(CodecParametersObjectTest, OpusPropertiesThroughQml)
{
    CodecOwner owner;
    owner.stored = DefaultOpusAudioParameters();
    owner.edit = DefaultOpusAudioParameters();
    auto object = owner.Make<OpusAudioParametersObject>();
    const auto engine = qttest::MakeEngine();
    QSignalSpy check(object.get(), &OpusAudioParametersObject::shouldCheckModified);
    qttest::Evaluate(*engine, object.get(),
                     QStringLiteral("appType = %1; bandwidth = %2; frameSize = %3; packetsLossPercents = 7; "
                                    "complexity = 9; dtx = false; maxEncodedLength = 1200")
                         .arg(static_cast<int>(UiEnums::OpusAppType::Audio))
                         .arg(static_cast<int>(UiEnums::OpusBandwidth::WB))
                         .arg(static_cast<int>(UiEnums::OpusFrameSize::MS_20)));
    EXPECT_EQ(check.count(), 7);
    const auto& edit = std::get<OpusCodecParamsData>(owner.edit);
    EXPECT_EQ(edit.application, UiEnums::OpusAppType::Audio);
    EXPECT_EQ(edit.bandwidth, UiEnums::OpusBandwidth::WB);
    EXPECT_EQ(edit.frameSize, UiEnums::OpusFrameSize::MS_20);
    EXPECT_EQ(edit.packetsLossPercents, 7);
    EXPECT_EQ(edit.complexity, 9u);
    EXPECT_FALSE(edit.dtx);
    EXPECT_EQ(edit.maxEncodedLength, 1200u);
    EXPECT_EQ(qttest::Evaluate(*engine, object.get(), QStringLiteral("complexity")).toInt(), 9);
    EXPECT_EQ(owner.stored, CodecParamsData(DefaultOpusAudioParameters()));
}

// A notification switched the device to another codec before the device
// object rebuilt its codec objects: the old object must neither read nor
// write the block that is gone.
TEST(CodecParametersObjectTest, ABlockReplacedUnderTheObjectReadsAsAbsent)
{
    CodecOwner owner;
    owner.stored = DefaultOpusAudioParameters();
    owner.edit = DefaultOpusAudioParameters();
    auto opus = owner.Make<OpusAudioParametersObject>();
    owner.edit = SomePcm();
    owner.stored = SomePcm();
    QSignalSpy changed(opus.get(), &OpusAudioParametersObject::complexityChanged);
    QSignalSpy check(opus.get(), &OpusAudioParametersObject::shouldCheckModified);
    opus->setComplexity(1);
    opus->refreshComplexity();
    opus->refreshBitrate();
    EXPECT_EQ(opus->complexity(), 5) << "the defaults";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(check.count(), 0);
    EXPECT_EQ(std::get<CompressedPcmCodecParamsData>(owner.edit), SomePcm());

    auto pcm = owner.Make<CompressedPcmAudioParametersObject>();
    owner.entryAlive = false; // the device entry is gone: refreshes fall back to the defaults
    pcm->refreshDelayMs();
    EXPECT_EQ(pcm->delayMs(), 2000.0f);
    owner.edit = std::monostate{};
    pcm->setDelayMs(1.0f);
    EXPECT_EQ(pcm->delayMs(), 2000.0f);
}

TEST(CodecParametersObjectTest, ValidFollowsTheDevice)
{
    CodecOwner owner;
    auto object = owner.Make<OpusAudioParametersObject>();
    QSignalSpy valid(object.get(), &OpusAudioParametersObject::validChanged);
    object->setValid(true);
    object->setValid(false);
    object->setValid(false);
    EXPECT_FALSE(object->valid());
    EXPECT_EQ(valid.count(), 1);
}

// The stored (entry) and edited (buffer) device data of a panel.
struct PanelOwner
{
    DeviceSpecificData stored = Vx612Data{};
    DeviceSpecificData edit = Vx612Data{};

    std::unique_ptr<DeviceScreensaverConfigObject> Make()
    {
        return std::make_unique<DeviceScreensaverConfigObject>(
            [this] { return DeviceScreensaverConfigObject::BlockOf(std::as_const(stored)); },
            [this] { return DeviceScreensaverConfigObject::BlockOf(edit); }, BlockObjectsTakeAll);
    }
};

TEST(ScreensaverObjectTest, QmlWritesAndRefreshAll)
{
    PanelOwner owner;
    auto object = owner.Make();
    const auto engine = qttest::MakeEngine();
    QSignalSpy text(object.get(), &DeviceScreensaverConfigObject::screensaverTextChanged);
    QSignalSpy time(object.get(), &DeviceScreensaverConfigObject::screensaverOnTimeSChanged);
    QSignalSpy use(object.get(), &DeviceScreensaverConfigObject::useScreensaverChanged);
    QSignalSpy check(object.get(), &DeviceScreensaverConfigObject::shouldCheckModified);

    qttest::Evaluate(*engine, object.get(), QStringLiteral("screensaverText = 'Велмора'"));
    EXPECT_EQ(text.count(), 0) << "the text it holds";
    EXPECT_EQ(check.count(), 0);

    qttest::Evaluate(*engine, object.get(), QStringLiteral("screensaverText = 'Studio'; screensaverOnTimeS = 60"));
    EXPECT_EQ(check.count(), 2);
    EXPECT_EQ(std::get<Vx612Data>(owner.edit).screensaverText, QStringLiteral("Studio"));
    EXPECT_EQ(qttest::Evaluate(*engine, object.get(), QStringLiteral("screensaverOnTimeS")).toUInt(), 60u);

    object->refreshAll();
    EXPECT_EQ(text.count(), 2);
    EXPECT_EQ(time.count(), 2);
    EXPECT_EQ(use.count(), 0) << "only the two edited values";
    EXPECT_EQ(check.count(), 2) << "a refresh never asks for the check";
    EXPECT_EQ(std::get<Vx612Data>(owner.edit), Vx612Data{});
}

TEST(ScreensaverObjectTest, WithoutStoredBlockRefreshesChangeNothing)
{
    PanelOwner owner;
    owner.stored = TrunkDeviceData{};
    auto object = owner.Make();
    object->setForcedScreensaver(true);
    QSignalSpy forced(object.get(), &DeviceScreensaverConfigObject::forcedScreensaverChanged);
    object->refreshAll();
    EXPECT_TRUE(object->forcedScreensaver());
    EXPECT_EQ(forced.count(), 0);
}

TEST(ScreensaverObjectTest, BlocksOfEveryScreensaverKindAndAReplacedBlock)
{
    DeviceSpecificData data = Vx604DeviceData{};
    EXPECT_EQ(DeviceScreensaverConfigObject::BlockOf(data), &std::get<Vx604DeviceData>(data));
    data = Vx632Data{};
    EXPECT_EQ(DeviceScreensaverConfigObject::BlockOf(data), &std::get<Vx632Data>(data));
    data = DesktopDeviceData{};
    EXPECT_EQ(DeviceScreensaverConfigObject::BlockOf(data), nullptr);

    PanelOwner owner;
    auto object = owner.Make();
    owner.edit = std::monostate{}; // the device's kind changed under the object
    QSignalSpy check(object.get(), &DeviceScreensaverConfigObject::shouldCheckModified);
    object->setScreensaverText(QStringLiteral("x"));
    object->refreshAll();
    EXPECT_EQ(object->screensaverText(), ScreensaverData{}.screensaverText);
    EXPECT_EQ(check.count(), 0);
}
} // namespace
