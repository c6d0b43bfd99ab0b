// The VX-6xx panel objects: seconds over stored milliseconds, the VX-601
// stream settings, the screensaver through its own object with forwarded
// signals, a panel block the entry no longer holds, and the round trip of
// every property through a change record.

#include "DeviceObjectFixture.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include <limits>

namespace
{
using namespace devobjtest;
using UiEnums::DeviceType;

// A panel with everything at its defaults except the title and the delay, which is set in
// milliseconds as stored.
DeviceData Vx601(std::uint32_t voxDelayMs = 3000)
{
    DeviceData data = entrytest::MakeDevice(QStringLiteral("p601"), DeviceType::VX601);
    data.title = QStringLiteral("Desk");
    Vx601Data block;
    block.voxIndicationDelayMs = voxDelayMs;
    data.specific = block;
    return data;
}

using DeviceVx6xxObjectTest = DeviceObjectFixture;

// Seconds are a view over milliseconds, and the division drops the rest. The test follows one such
// value, 2500 ms, through edit, refresh, reset and apply.
TEST_F(DeviceVx6xxObjectTest, DelaysShowWholeSecondsOfTheStoredMilliseconds)
{
    Make(Vx601(2500));
    auto& panel601 = static_cast<DeviceVx601Object&>(*object);
    // 2500 / 1000 gives 2. The other delay is the block's default and shows as 3.
    EXPECT_EQ(Run(QStringLiteral("voxIndicationDelayS")).toUInt(), 2u);
    EXPECT_EQ(panel601.dialogIndicationDelayS(), 3u);

    EditThroughQml({{"voxIndicationDelayS", 3}});
    EXPECT_EQ(std::get<Vx601Data>(entry->data.specific).voxIndicationDelayMs, 2500u) << "the entry is left alone";
    EXPECT_EQ(panel601.voxIndicationDelayS(), 3u);
    EXPECT_TRUE(object->modified());

    // The refresh cuts the entry's value to whole seconds before comparing.
    QSignalSpy vox(&panel601, &DeviceVx6xxObject::voxIndicationDelaySChanged);
    // The buffer shows 3 and the entry 2, so the refresh signals once and takes the entry's value,
    // dropping the edit.
    panel601.refreshVoxIndicationDelayS();
    EXPECT_EQ(vox.count(), 1);
    EXPECT_EQ(panel601.voxIndicationDelayS(), 2u);
    // And the reset the same way.
    EditThroughQml({{"voxIndicationDelayS", 7}});
    Run(QStringLiteral("resetChanges()"));
    EXPECT_EQ(panel601.voxIndicationDelayS(), 2u);

    // The cut value is the entry's, not an edit: another check keeps the
    // object clean and nothing goes out.
    object->checkModified();
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(ApplyThroughQml(false), -1);
    // An edit of another panel value sends the entry's own delay.
    EditThroughQml({{"micAutoMute", true}});
    EXPECT_NE(ApplyThroughQml(false), -1);
    // Had the view been written back, the record would say 2000 and half a second would be lost
    // through an edit of something else.
    EXPECT_NE(SentDeviceChange().find(L"\"VoxIndicationDelayMs\":2500"), std::wstring::npos) << SentDeviceChange();
}

// The property is a bool over an enum, and it must test for one mode rather than for anything that
// is not zero.
TEST_F(DeviceVx6xxObjectTest, StreamModeIsTrueOnlyForModeOne)
{
    Make(Vx601());
    EditThroughQml({{"streamMode", true}});
    auto& panel601 = static_cast<DeviceVx601Object&>(*object);
    EXPECT_TRUE(panel601.streamMode());
    EXPECT_EQ(Run(QStringLiteral("programModeAmplifier")).toFloat(), 0.0f);

    // A value of 2 is non-zero but not the mode the property stands for. It is put into the entry
    // directly, so the refresh is needed to bring it into the object.
    std::get<Vx601Data>(entry->data.specific).streamMode = static_cast<UiEnums::Vx601Mode>(2);
    panel601.refreshStreamMode();
    EXPECT_FALSE(panel601.streamMode());
    QSignalSpy amplifier(&panel601, &DeviceVx601Object::programModeAmplifierChanged);
    // The setter skips equal values, but a NaN compares unequal even to itself, so the second call
    // signals again.
    panel601.setProgramModeAmplifier(std::numeric_limits<float>::quiet_NaN());
    panel601.setProgramModeAmplifier(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(amplifier.count(), 2) << "a NaN is never equal";
}

// The panel offers the screensaver settings as its own properties while another object holds them.
// Edits are made from both sides and have to show on both.
TEST_F(DeviceVx6xxObjectTest, ScreensaverEditsGoThroughItsObjectAndAreForwarded)
{
    Make(Vx601());
    DeviceScreensaverConfigObject* screensaver = static_cast<DeviceVx6xxObject*>(object)->getScreensaverObject();
    ASSERT_NE(screensaver, nullptr);
    // The spies listen on the panel object and not on the screensaver object, so they count
    // forwarded signals.
    QSignalSpy text(static_cast<DeviceVx6xxObject*>(object), &DeviceVx6xxObject::screensaverTextChanged);
    QSignalSpy use(static_cast<DeviceVx6xxObject*>(object), &DeviceVx6xxObject::useScreensaverChanged);

    EditThroughQml({{"screensaverText", QStringLiteral("Hello")}});
    EXPECT_EQ(text.count(), 1);
    EXPECT_TRUE(panel->property("shownModified").toBool()) << "through shouldCheckModified";
    EXPECT_EQ(screensaver->screensaverText(), QStringLiteral("Hello"));

    // The opposite direction: the write goes to the screensaver object and the panel has to signal
    // and read the new value.
    Run(QStringLiteral("getScreensaverObject().useScreensaver = false"));
    EXPECT_EQ(use.count(), 1);
    EXPECT_FALSE(Run(QStringLiteral("useScreensaver")).toBool());

    // Resetting the panel must reach the screensaver object as well. The text signals twice in
    // all, once for the edit and once for the way back.
    Run(QStringLiteral("resetChanges()"));
    EXPECT_EQ(object->property("screensaverText").toString(), QStringLiteral("Велмора"));
    EXPECT_TRUE(object->property("useScreensaver").toBool());
    EXPECT_EQ(text.count(), 2);
    EXPECT_FALSE(object->modified());
}

TEST_F(DeviceVx6xxObjectTest, APanelBlockTheDataDoesNotHoldReadsAsAbsent)
{
    // The object is made while the data still holds its block, so it has a filled buffer and a
    // screensaver object when the block disappears.
    Make(Vx601());
    auto& panel601 = static_cast<DeviceVx601Object&>(*object);
    DeviceScreensaverConfigObject* screensaver = panel601.getScreensaverObject();
    ASSERT_NE(screensaver, nullptr);

    // A notification replaced the model-specific data with another kind:
    // the refreshes find no stored block and leave the buffer's alone.
    EditThroughQml({{"currentPage", 4}, {"screensaverText", QStringLiteral("kept")}});
    // The variant now holds another alternative, and a plain std::get for the panel block would
    // throw. Each refresh has to check for the block first and do nothing if it is not there.
    entry->data.specific = TrunkDeviceData{};
    panel601.refreshCurrentPage();
    panel601.refreshStreamMode();
    panel601.refreshPagesInfo();
    screensaver->refreshAll();
    // The edits made before the swap are still there; a refresh that fell back to defaults would
    // show 0 and an empty text.
    EXPECT_EQ(panel601.currentPage(), 4u);
    EXPECT_EQ(panel601.screensaverText(), QStringLiteral("kept"));

    // An object over data without a panel block: no screensaver object,
    // defaults, writes ignored.
    DeviceEntry other(entrytest::MakeDevice(QStringLiteral("t1"), DeviceType::VX601), DeviceStateData{}, 0);
    // The type says VX-601, but nobody gave the data a panel block, so the object has no buffer to
    // write to. `other` is declared first and is therefore destroyed after the object that refers
    // to it.
    DeviceVx601Object bare(editor, other);
    EXPECT_EQ(bare.getScreensaverObject(), nullptr);
    QSignalSpy page(&bare, &DeviceVx6xxObject::currentPageChanged);
    bare.setCurrentPage(3);
    bare.setStreamMode(true);
    bare.writeScreensaverText(QStringLiteral("x"));
    EXPECT_EQ(bare.currentPage(), 0u);
    EXPECT_FALSE(bare.streamMode());
    EXPECT_EQ(bare.screensaverText(), QString());
    // A dropped write must not signal either, or bindings would read the unchanged 0 again as if
    // it were new.
    EXPECT_EQ(page.count(), 0);
    EXPECT_FALSE(bare.modified());
}

// Deep merge of a change record into a stored record: members of nested
// objects one by one, everything else replaced.
void MergeChange(JSON::Value& into, const JSON::Value& change)
{
    change.ForEachItem([&into](const std::wstring& key, const JSON::Value& value) {
        // Null for a key the stored record lacks; the member is then added. With
        // {"Vx601Specific":{"CurrentPage":2}} both sides are objects, so the merge goes one level
        // down, replaces the page and keeps DeviceClass. Arrays such as PagesInfo are replaced as
        // a whole.
        JSON::Value* existing = into.FindItem(key);
        if (existing != nullptr && existing->GetType() == JSON::Value::kObject && value.GetType() == JSON::Value::kObject)
            MergeChange(*existing, value);
        else
            into.Item(std::wstring_view(key)) = value;
    });
}

// Both delays are whole seconds here and in the second record, so that the seconds view can carry
// them without loss.
const wchar_t kVx6xxFirst[] = LR"({"Id":"p601","Type":"VX601","Title":"A","Comment":"ca","Enabled":false,
    "RtpQueueParams":{"RecvDelay":15,"RecvDelayMax":30},"UseOwnRtpQueueParams":true,"RtpAudioDataLength":4,
    "VoxThresholds":{"SignalActivationLevel":-45,"SignalDeactivationLevel":-52,"SignalDeactivationCount":3000},
    "StreamingProtocol":"RtpOverUdp","StretchBufferParams":{"StretchBufferType":"Default"},
    "SyncEnabled":true,"SyncPtpEnabled":false,"SyncResamplerType":"Lin","EnableDBLoggingGpio":false,
    "Vx601Specific":{"CurrentPage":0,"MicAutoMute":false,"MicAutoMuteOnTimeMin":5,"TimeToSwitchToHoldModeMs":500,
        "IncomingConnectionIndication":"FlashingScreen","VoxIndicationDelayMs":3000,"DialogIndicationDelayMs":3000,
        "DeviceClass":"Hardware","PagesInfo":[],"ScreensaverConfig":{"UseScreensaver":false,"ScreensaverOnTimeS":180,
        "ScreensaverText":"a","ForcedScreensaver":false},"StreamMode":"Default","ProgramStreamModeAmplifier":0}})";

// Id, type, DeviceClass, PagesInfo and UseOwnRtpQueueParams match the first record; the settings
// to be carried over differ.
const wchar_t kVx6xxSecond[] = LR"({"Id":"p601","Type":"VX601","Title":"B","Comment":"cb","Enabled":true,
    "RtpQueueParams":{"RecvDelay":20,"RecvDelayMax":40},"UseOwnRtpQueueParams":true,"RtpAudioDataLength":8,
    "VoxThresholds":{"SignalActivationLevel":-40.5,"SignalDeactivationLevel":-50,"SignalDeactivationCount":2000},
    "StreamingProtocol":"RtpOverTcp","StretchBufferParams":{"StretchBufferType":"Channels"},
    "SyncEnabled":false,"SyncPtpEnabled":true,"SyncResamplerType":"Soxr","EnableDBLoggingGpio":true,
    "Vx601Specific":{"CurrentPage":2,"MicAutoMute":true,"MicAutoMuteOnTimeMin":7,"TimeToSwitchToHoldModeMs":900,
        "IncomingConnectionIndication":"FlashingIcon","VoxIndicationDelayMs":4000,"DialogIndicationDelayMs":6000,
        "DeviceClass":"Hardware","PagesInfo":[],"ScreensaverConfig":{"UseScreensaver":true,"ScreensaverOnTimeS":60,
        "ScreensaverText":"Zz","ForcedScreensaver":true},"StreamMode":"Program","ProgramStreamModeAmplifier":2.5}})";

// Starts from the first record, edits it into the second through QML, and merges what was sent
// back into the first record's text. A property that is not sent, or is sent under a wrong key,
// keeps its first value and fails the compare.
TEST_F(DeviceVx6xxObjectTest, EveryPropertyRoundTripsThroughTheChangeRecord)
{
    const DeviceData first = DeviceFromJson(kVx6xxFirst);
    const DeviceData second = DeviceFromJson(kVx6xxSecond);
    const auto& a = std::get<Vx601Data>(first.specific);
    const auto& b = std::get<Vx601Data>(second.specific);
    // Guards the test data. If two names were read as the same enum value, the round trip would
    // pass for that property without proving anything.
    ASSERT_NE(a.incomingConnectionIndication, b.incomingConnectionIndication) << "every value differs";
    ASSERT_NE(a.streamMode, b.streamMode);
    ASSERT_NE(first.syncResamplerType, second.syncResamplerType);
    ASSERT_NE(first.rtpQueueParams.stretchBufferParams.type, second.rtpQueueParams.stretchBufferParams.type);
    ASSERT_NE(first.streamingProtocol, second.streamingProtocol);

    Make(first);
    // Enums are passed as ints. The delays are divided down to the view's unit, 4000 ms to 4 and
    // 6000 ms to 6, and the stream mode becomes the bool the property takes.
    EditThroughQml({
        {"title", second.title},
        {"comment", second.comment},
        {"enabled", second.enabled},
        {"useOwnRtpQueueParams", second.useOwnRtpQueueParams},
        {"recvDelay", second.rtpQueueParams.recvDelay},
        {"recvDelayMax", second.rtpQueueParams.recvDelayMax},
        {"rtpAudioDataLength", second.rtpAudioDataLength},
        {"signalActivationLevel", second.signalActivationLevel},
        {"signalDeactivationLevel", second.signalDeactivationLevel},
        {"signalDeactivationCount", second.signalDeactivationCount},
        {"streamingProtocol", static_cast<int>(second.streamingProtocol)},
        {"stretchBufferType", static_cast<int>(UiEnums::StretchBufferType::Channels)},
        {"syncEnabled", second.syncEnabled},
        {"syncPtpEnabled", second.syncPtpEnabled},
        {"syncResamplerType", static_cast<int>(second.syncResamplerType)},
        {"enableDBLoggingGpio", second.enableDBLoggingGpio},
        {"currentPage", b.currentPage},
        {"micAutoMute", b.micAutoMute},
        {"micAutoMuteOnTimeMin", b.micAutoMuteOnTimeMin},
        {"timeToSwitchToHoldModeMs", b.timeToSwitchToHoldModeMs},
        {"incomingConnectionIndication", static_cast<int>(b.incomingConnectionIndication)},
        {"voxIndicationDelayS", b.voxIndicationDelayMs / 1000},
        {"dialogIndicationDelayS", b.dialogIndicationDelayMs / 1000},
        {"useScreensaver", b.useScreensaver},
        {"screensaverOnTimeS", b.screensaverOnTimeS},
        {"screensaverText", b.screensaverText},
        {"forcedScreensaver", b.forcedScreensaver},
        {"streamMode", b.streamMode == UiEnums::Vx601Mode::Program},
        {"programModeAmplifier", b.programModeAmplifier},
    });
    ASSERT_NE(ApplyThroughQml(false), -1);

    JSON::Value merged;
    JSON::Value change;
    ASSERT_TRUE(JSON::ParseString(kVx6xxFirst, merged));
    ASSERT_TRUE(JSON::ParseString(SentDeviceChange(), change));
    MergeChange(merged, change);
    // Read through the same parser as the two records, so that both sides of the compares below
    // have gone the same way.
    const DeviceData back = DeviceFromJson(merged.ToString());
    // Compares the shared settings through their base class; the title and the panel block are
    // checked separately.
    EXPECT_TRUE(static_cast<const DeviceSettingsData&>(back) == static_cast<const DeviceSettingsData&>(second));
    EXPECT_EQ(back.title, second.title);
    EXPECT_TRUE(std::get<Vx601Data>(back.specific) == b);
    // Fixed numbers from the second record's text (the first has 15 and -45), so these two do not
    // rest on the compare operators. -40.5 is exact in a float, which allows a plain equality.
    EXPECT_EQ(back.rtpQueueParams.recvDelay, 20u);
    EXPECT_EQ(back.signalActivationLevel, -40.5f);
}
} // namespace
