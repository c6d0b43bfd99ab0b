// The numbers QML writes into properties that go out unsigned (a device's
// codec parameters, a screensaver's on-time, a trunk's channel count): the
// number arrives as QML wrote it, so a negative one or one past 4294967295
// is refused through the bridge's request failure, naming it, and changes
// neither the value nor the object's `modified`, where an unsigned property
// would have taken it wrapped; a number in range is taken.

#include "DeviceSpecificFixture.h"

#include "entryobjects/TrunkDataObject.h"

#include <QtTest/QSignalSpy>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace devspectest;
using UiEnums::DeviceType;

const std::wstring kUnsignedVx604Members = LR"(,"Vx604Specific":{"BoardInfo":"rack 1",
    "ScreensaverConfig":{"UseScreensaver":true,"ScreensaverOnTimeS":60,"ScreensaverText":"Hall",
                         "ForcedScreensaver":false}})";

class UnsignedPropertiesTest : public SpecificDeviceFixture
{
protected:
    // A device of `type` with `codec` and its default parameters.
    DeviceObject* Device(DeviceType type, const std::wstring& members, UiEnums::AudioCodecType codec)
    {
        DeviceData data = ReadDeviceData(QStringLiteral("U%1").arg(entries.size()), type, members);
        data.audioCodecType = codec;
        if (codec == UiEnums::AudioCodecType::CompressedPCM)
            data.codecParameters = CompressedPcmCodecParamsData{};
        else if (codec == UiEnums::AudioCodecType::OPUS)
            data.codecParameters = DefaultOpusAudioParameters();
        return ObjectOf<DeviceObject>(AddEntry(std::move(data)));
    }
};

struct UnsignedWriteCase
{
    const char* name;
    // Makes the object the panel writes to.
    std::function<OrvEditableObject*()> make;
    // The property's path from that object and its name in the refusal.
    const char* path;
    const char* refusedName;
};

TEST_F(UnsignedPropertiesTest, ANumberOutOfTheUnsignedRangeIsRefusedAndChangesNothing)
{
    std::unique_ptr<TrunkDataObject> trunk;
    const std::vector<UnsignedWriteCase> cases{
        {"compressed PCM frame length",
         [this] {
             return Device(DeviceType::DECT, L"", UiEnums::AudioCodecType::CompressedPCM);
         },
         "compressedPcmParams.frameLengthMs", "frameLengthMs"},
        {"compressed PCM longest frame",
         [this] {
             return Device(DeviceType::DECT, L"", UiEnums::AudioCodecType::CompressedPCM);
         },
         "compressedPcmParams.maxEncodedLength", "maxEncodedLength"},
        {"Opus longest frame",
         [this] { return Device(DeviceType::DECT, L"", UiEnums::AudioCodecType::OPUS); },
         "opusAudioCodecParameters.maxEncodedLength", "maxEncodedLength"},
        {"panel screensaver on-time",
         [this] {
             return Device(DeviceType::VX605, L"", UiEnums::AudioCodecType::PCM16Fixed);
         },
         "screensaverOnTimeS", "screensaverOnTimeS"},
        {"panel screensaver object's on-time",
         [this] {
             return Device(DeviceType::VX605, L"", UiEnums::AudioCodecType::PCM16Fixed);
         },
         "getScreensaverObject().screensaverOnTimeS", "screensaverOnTimeS"},
        {"VX-604 screensaver on-time",
         [this] {
             return Device(DeviceType::VX604, kUnsignedVx604Members, UiEnums::AudioCodecType::PCM16Fixed);
         },
         "screensaverOnTimeS", "screensaverOnTimeS"},
        {"trunk channels",
         [this, &trunk]() -> OrvEditableObject* {
             trunk = std::make_unique<TrunkDataObject>(editor, nullptr, nullptr);
             QJSEngine::setObjectOwnership(trunk.get(), QJSEngine::CppOwnership);
             Bind(trunk.get());
             return trunk.get();
         },
         "numOfChannels", "numOfChannels"},
    };
    for (const UnsignedWriteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OrvEditableObject* object = c.make();
        ASSERT_NE(object, nullptr);
        const QString path = QString::fromLatin1(c.path);
        const QVariant before = Run(object, path);
        ASSERT_TRUE(before.isValid());
        QSignalSpy failed(&editor.bridge, &QmlBridge::requestFailed);
        for (const char* bad : {"-1", "4294967296", "5e9"})
        {
            SCOPED_TRACE(bad);
            failed.clear();
            Run(object, QStringLiteral("%1 = %2").arg(path, QLatin1String(bad)));
            EXPECT_EQ(Run(object, path), before);
            EXPECT_FALSE(object->modified());
            EXPECT_EQ(failed.count(), 1);
            if (failed.count() != 1)
                continue;
            EXPECT_EQ(failed[0][0].toInt(), -1);
            EXPECT_EQ(failed[0][1].toString(), QStringLiteral("Invalid value"));
            EXPECT_EQ(failed[0][2].toString(), QStringLiteral("%1 must be from 0 to 4294967295, not %2")
                                                   .arg(QLatin1String(c.refusedName))
                                                   .arg(static_cast<qint64>(QString::fromLatin1(bad).toDouble())));
        }
        failed.clear();
        Run(object, QStringLiteral("%1 = 4294967295").arg(path));
        EXPECT_EQ(failed.count(), 0);
        EXPECT_EQ(Run(object, path).toLongLong(), 4294967295LL);
        EXPECT_TRUE(object->modified());
    }
}
} // namespace
