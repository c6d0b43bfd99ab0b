// The "Application audio settings" section over the real bridge and a
// started brain whose intercom audio records what it is asked, with the
// platform's sound devices fixed by a wave-audio layer of the test: the
// controls load the stored values, each makes the section modified alone,
// apply writes device, queue, device, queue in that order, a stored device
// the lists lack is kept, queue sizes out of the audio client's range are
// never written, and an applied device reaches the stored record and the
// audio client.

#include "../../bridge/BridgeFixture.h"
#include "../../../core/brain/RecordingAudioControl.h"
#include "BoundedFieldTyping.h"
#include "FixedAudioDevices.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "WaitFor.h"
#include "audiodevs/AudioDeviceRef.h"
#include "config/AdminConfig.h"
#include "storage/TypedValueHelpers.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace audiosection
{
// Made before the brain: the fixed devices are in place when it starts, and
// the recording audio it creates is kept here.
struct AudioSectionRig
{
    RtpAudioControlFactory Factory()
    {
        return [this](metrics::Registry&) {
            auto created = std::make_unique<RecordingAudioControl>();
            audio = created.get();
            return created;
        };
    }

    ScopedFixedWaveAudio devices;
    RecordingAudioControl* audio = nullptr;
};

const char* const kAudioSectionHostQml = R"(
import QtQuick
import admin.gui

Item {
    width: 520
    height: 300
    AudioDeviceSettingsSection {
        objectName: "section"
        width: 480
        bridge: _qml_bridge
    }
}
)";

class AudioDeviceSettingsSectionTest : protected AudioSectionRig, public BridgeFixture
{
protected:
    AudioDeviceSettingsSectionTest() : BridgeFixture(true, Factory())
    {
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
    }

    // Stores `device` as the input device (name, type and driver) and shows
    // its name in the bridge, as a client started with it would.
    void StoreInputDevice(const media::AudioDeviceRef& device)
    {
        Brain().DoVoidFuncSync([&] {
            Storage::IKeyStorage& storage = *Brain().GetStorage();
            std::shared_ptr<AdminConfigValue> copy =
                Storage::CloneValue(*Storage::GetTypedValue<AdminConfigValue>(storage, kAdminConfigKey));
            copy->Payload().InputAudioDevice = device;
            storage.SetValue(kAdminConfigKey, copy, nullptr);
        });
        (void)bridge->doSetInputDeviceName(QString::fromStdWString(device.Name), false);
    }

    AdminConfig Stored()
    {
        AdminConfig config;
        Brain().DoVoidFuncSync([&] {
            config = Storage::GetTypedValue<AdminConfigValue>(*Brain().GetStorage(), kAdminConfigKey)->Payload();
        });
        return config;
    }

    void Load()
    {
        Brain().DoVoidFuncSync([] {});
        TakeSignals();
        ASSERT_NE(harness.Load(QString::fromLatin1(kAudioSectionHostQml)), nullptr);
        harness.Settle();
        section = harness.Find(QStringLiteral("section"));
        inputBox = harness.Find(QStringLiteral("inputDeviceBox"));
        inputQueue = harness.Find(QStringLiteral("inputQueueField"));
        outputBox = harness.Find(QStringLiteral("outputDeviceBox"));
        outputQueue = harness.Find(QStringLiteral("outputQueueField"));
        ASSERT_TRUE(section && inputBox && inputQueue && outputBox && outputQueue);
    }

    bool Modified() { return section->property("modified").toBool(); }
    void Apply()
    {
        harness.Eval(section, QStringLiteral("applyChanges()"));
        harness.Settle();
    }
    void Reset()
    {
        harness.Eval(section, QStringLiteral("resetChanges()"));
        harness.Settle();
    }
    void Set(QQuickItem* item, const char* property, const QVariant& value)
    {
        item->setProperty(property, value);
        harness.Settle();
    }
    static QString Text(QQuickItem* item) { return item->property("text").toString(); }
    static int Index(QQuickItem* box) { return box->property("currentIndex").toInt(); }
    static QString Shown(QQuickItem* box) { return box->property("currentText").toString(); }
    // The entry of the box named `name` in its fixed list ("Default" first).
    static int Entry(const std::vector<std::wstring>& names, const wchar_t* name)
    {
        return 1 + static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    // The view's settings file lies in the test's folder.
    guitest::TempAppSettings m_audioSectionSettings;
    guitest::QmlViewHarness harness;
    QQuickItem* section = nullptr;
    QQuickItem* inputBox = nullptr;
    QQuickItem* inputQueue = nullptr;
    QQuickItem* outputBox = nullptr;
    QQuickItem* outputQueue = nullptr;
};

TEST_F(AudioDeviceSettingsSectionTest, TheControlsShowTheStoredValuesAndTheSectionIsNotModified)
{
    bridge->setInputDeviceName(QStringLiteral("Desk Mic"));
    bridge->setRecordQueueSizeMs(80);
    bridge->setOutputDeviceName(QStringLiteral("Headphones"));
    bridge->setPlaybackQueueSizeMs(120);
    ASSERT_NO_FATAL_FAILURE(Load());

    EXPECT_EQ(inputBox->property("count").toInt(), 1 + static_cast<int>(kCaptureNames.size()));
    EXPECT_EQ(outputBox->property("count").toInt(), 1 + static_cast<int>(kPlaybackNames.size()));
    EXPECT_EQ(Index(inputBox), Entry(kCaptureNames, L"Desk Mic")) << "the name as it stands, not another case";
    EXPECT_EQ(Shown(inputBox), QStringLiteral("Desk Mic"));
    EXPECT_EQ(Text(inputQueue), QStringLiteral("80"));
    EXPECT_EQ(Shown(outputBox), QStringLiteral("Headphones"));
    EXPECT_EQ(Text(outputQueue), QStringLiteral("120"));
    EXPECT_FALSE(Modified());
    EXPECT_GT(section->height(), outputQueue->height() * 4) << "the frame takes the height of its rows";
    EXPECT_EQ(harness.Find(QStringLiteral("audioSettingsHeading"))->property("text").toString(),
              QStringLiteral("Application audio settings"));
    EXPECT_TRUE(TakeSignals().empty()) << "loading writes nothing";
}

TEST_F(AudioDeviceSettingsSectionTest, EachControlAloneMakesTheSectionModifiedAndBack)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case
    {
        const char* control;
        const char* property;
        QVariant changed;
        QVariant stored;
    };
    const int headset = Entry(kCaptureNames, L"Headset Mic");
    const int headphones = Entry(kPlaybackNames, L"Headphones");
    const Case cases[] = {
        {"inputDeviceBox", "currentIndex", headset, Index(inputBox)},
        {"inputDeviceBox", "currentIndex", -1, Index(inputBox)},
        {"inputQueueField", "text", QStringLiteral("80"), QStringLiteral("50")},
        {"inputQueueField", "text", QString(), QStringLiteral("50")},
        {"inputQueueField", "text", QStringLiteral("9"), QStringLiteral("050")},
        {"outputDeviceBox", "currentIndex", headphones, Index(outputBox)},
        {"outputQueueField", "text", QStringLiteral("2000"), QStringLiteral("50")},
        {"outputQueueField", "text", QStringLiteral("-"), QStringLiteral("50")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.control) + " " + c.changed.toString().toStdString());
        QQuickItem* control = harness.Find(QString::fromLatin1(c.control));
        Set(control, c.property, c.changed);
        EXPECT_TRUE(Modified());
        Set(control, c.property, c.stored);
        EXPECT_FALSE(Modified()) << "the stored value again";
    }
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(AudioDeviceSettingsSectionTest, ApplyWritesDeviceQueueDeviceQueueInOrderAndResetLoadsThemAgain)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Set(inputBox, "currentIndex", Entry(kCaptureNames, L"Headset Mic"));
    Set(inputQueue, "text", QStringLiteral("70"));
    Set(outputBox, "currentIndex", Entry(kPlaybackNames, L"Speakers"));
    Set(outputQueue, "text", QStringLiteral("90"));
    Apply();
    EXPECT_EQ(TakeSignals(), (Texts{"inputDeviceNameChanged()", "recordQueueSizeMsChanged()",
                                    "outputDeviceNameChanged()", "playbackQueueSizeMsChanged()"}));
    EXPECT_EQ(bridge->inputDeviceName(), QStringLiteral("Headset Mic"));
    EXPECT_EQ(bridge->recordQueueSizeMs(), 70);
    EXPECT_EQ(bridge->outputDeviceName(), QStringLiteral("Speakers"));
    EXPECT_EQ(bridge->playbackQueueSizeMs(), 90);
    EXPECT_FALSE(Modified());
    Apply();
    EXPECT_TRUE(TakeSignals().empty()) << "nothing differs any more";

    Set(inputBox, "currentIndex", 0);
    Set(inputQueue, "text", QStringLiteral("300"));
    Set(outputBox, "currentIndex", -1);
    Set(outputQueue, "text", QString());
    ASSERT_TRUE(Modified());
    Reset();
    EXPECT_EQ(Shown(inputBox), QStringLiteral("Headset Mic"));
    EXPECT_EQ(Text(inputQueue), QStringLiteral("70"));
    EXPECT_EQ(Shown(outputBox), QStringLiteral("Speakers"));
    EXPECT_EQ(Text(outputQueue), QStringLiteral("90"));
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(TakeSignals().empty());
}

// An unplugged device shows no selection; the section stays modified, so
// "Apply" stays on, and applying keeps the stored name.
TEST_F(AudioDeviceSettingsSectionTest, AStoredDeviceTheListLacksShowsNoSelectionAndIsKept)
{
    StoreInputDevice({L"Unplugged Mic", media::AudioDeviceType::Capture, media::AudioDriverType::Platform});
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Index(inputBox), -1);
    EXPECT_EQ(Shown(inputBox), QString());
    EXPECT_TRUE(Modified());

    Apply();
    EXPECT_TRUE(TakeSignals().empty());
    EXPECT_EQ(bridge->inputDeviceName(), QStringLiteral("Unplugged Mic"));
    EXPECT_EQ(Stored().InputAudioDevice.Name, L"Unplugged Mic");
    EXPECT_TRUE(Modified());
    Reset();
    EXPECT_EQ(Index(inputBox), -1);
    EXPECT_TRUE(Modified()) << "a reset cannot show it either";

    // Choosing a listed device replaces it.
    Set(inputBox, "currentIndex", Entry(kCaptureNames, L"Desk Mic"));
    Apply();
    EXPECT_EQ(TakeSignals(), (Texts{"inputDeviceNameChanged()"}));
    EXPECT_FALSE(Modified());
}

// The queue fields hold what the audio client can allocate: an empty,
// incomplete or out-of-range text keeps the section modified and is never
// written; typing cannot go past the range.
TEST_F(AudioDeviceSettingsSectionTest, QueueSizesOutOfTheAudioClientsRangeAreNeverWritten)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(section->property("minQueueSizeMs").toLongLong(), Ui::QmlBridge::kMinQueueSizeMs);
    EXPECT_EQ(section->property("maxQueueSizeMs").toLongLong(), Ui::QmlBridge::kMaxQueueSizeMs);
    struct Case
    {
        const char* text;
        bool written;
    };
    const Case cases[] = {{"9", false}, {"10", true},     {"2000", true},     {"2001", false},
                          {"0", false}, {"", false},      {"10000000", false}, {"-20", false}};
    for (const char* fieldName : {"inputQueueField", "outputQueueField"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(fieldName) + " '" + c.text + "'");
            QQuickItem* field = harness.Find(QString::fromLatin1(fieldName));
            const bool input = field == inputQueue;
            const qint64 before = input ? bridge->recordQueueSizeMs() : bridge->playbackQueueSizeMs();
            // Set as a paste or a script would, past the typing check.
            Set(field, "text", QString::fromLatin1(c.text));
            EXPECT_EQ(field->property("errorState").toBool(), !c.written);
            Apply();
            const qint64 now = input ? bridge->recordQueueSizeMs() : bridge->playbackQueueSizeMs();
            const AdminConfig stored = Stored();
            const qint64 kept = input ? stored.RecordQueueSizeMs : stored.PlaybackQueueSizeMs;
            if (c.written)
            {
                EXPECT_EQ(now, QString::fromLatin1(c.text).toLongLong());
                EXPECT_EQ(kept, now);
                EXPECT_FALSE(Modified());
            }
            else
            {
                EXPECT_EQ(now, before);
                EXPECT_EQ(kept, before);
                EXPECT_TRUE(Modified()) << "Apply stays on";
                EXPECT_TRUE(TakeSignals().empty());
            }
            Reset();
            TakeSignals();
        }

    // What the field takes while typing, and what it marks.
    guitest::ExpectBoundedFieldTyping(harness, inputQueue,
                                      {{"10000000", "1000", false}, {"-5", "5", true}, {"2001", "2001", true}, {"75", "75", false}});
}

// The whole road: a device and a queue size applied in the section reach
// the stored record (the device's type and driver as stored) and the
// client's audio; the output side is not touched.
TEST_F(AudioDeviceSettingsSectionTest, AnAppliedInputDeviceIsStoredAndHandedToTheAudioClient)
{
    const media::AudioDeviceRef stored{L"Desk Mic", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation};
    StoreInputDevice(stored);
    const AdminConfig before = Stored();
    ASSERT_NE(audio, nullptr);
    ASSERT_NO_FATAL_FAILURE(Load());
    audio->Clear();

    Set(inputBox, "currentIndex", Entry(kCaptureNames, L"Headset Mic"));
    Set(inputQueue, "text", QStringLiteral("80"));
    Apply();
    ASSERT_TRUE(testsupport::WaitFor([this] { return audio->Calls().size() >= 2; }));
    const std::vector<std::wstring> calls = audio->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], L"SetCaptureDevice Headset Mic");
    EXPECT_TRUE(calls[1].starts_with(L"SetQueueParams 80 50 ")) << WideToUtf8(calls[1]);

    const AdminConfig after = Stored();
    EXPECT_EQ(after.InputAudioDevice.Name, L"Headset Mic");
    EXPECT_EQ(after.InputAudioDevice.Type, stored.Type);
    EXPECT_EQ(after.InputAudioDevice.DriverType, stored.DriverType);
    EXPECT_EQ(after.RecordQueueSizeMs, 80u);
    EXPECT_TRUE(after.OutputAudioDevice == before.OutputAudioDevice);
    EXPECT_EQ(after.PlaybackQueueSizeMs, before.PlaybackQueueSizeMs);
}
} // namespace audiosection
} // namespace OrvAdmin::testdouble
