// The device objects of the channel-key panels and of the VX-632 matrix
// panel, driven through QML as the device property panel drives them: edits
// travel in the whole panel block, whole-number views never invent an edit,
// a default-gain reset sends that one gain, turning a mute permission off
// unmutes the one abonent's existing object, and an object whose entry is
// gone reads defaults and sends nothing.

#include "DeviceSpecificFixture.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"

#include "entryobjects/DeviceVx612Object.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaProperty>
#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>

namespace
{
using namespace devspectest;

// A VX-612 whose values all differ from the absent ones: the gain bounds and
// the menu time are finer than the views show them.
const std::wstring kVx612Members = LR"(,"Title":"Studio","Vx612Specific":{
    "CurrentPage":1,"MicAutoMute":true,"VoxIndicationDelayMs":4000,
    "UseHeadset":false,"ChannelMenuInactivityTimeMs":45500,"AllowSelfWiseMicGain":true,
    "AllowChannelWiseSpeakerGain":false,"AllowChannelWiseMicGain":true,"HideMissedCallTime":7,
    "FreeChannelInactivityTimeoutSec":11,"PageSwitchingMode":"Cycle","IsolatedPageMode":"None",
    "IsolatedChannelModeEnabled":false,"AudioDeviceSwitchTimeMs":250,"AllowChangeIoDevice":true,
    "PartnerAutoMuteEnabled":true,"PartnerAutoMuteLevelDb":-25,"AllowingOffPartner":false,
    "AllowFreeChannelClean":false,"AllowToReassignSlot":true,"AllowResetStates":false,
    "AllowTransmissionReset":true,"AllowToMuteMicrophone":true,"AllowToMuteSpeaker":true,
    "HeadsetSpeakerGain":1.5,"HeadsetMicGain":2.5,"DeviceSpeakerGain":3.5,"DeviceMicGain":0,
    "ChannelSpeakerGainRange":{"Min":-12.7,"Max":6.5,"StepForSpeaker":1,"StepForMic":0.5},
    "ChannelMicGainRange":{"Min":-10.5,"Max":10.5,"StepForSpeaker":1,"StepForMic":0.5},
    "DeviceSpeakerGainRange":{"Min":-30,"Max":9,"StepForSpeaker":1,"StepForMic":0.5},
    "DeviceMicGainRange":{"Min":-9,"Max":9,"StepForSpeaker":1,"StepForMic":0.5},
    "HeadsetSpeakerGainRange":{"Min":-35,"Max":8,"StepForSpeaker":1,"StepForMic":0.5},
    "HeadsetMicGainRange":{"Min":-8,"Max":8,"StepForSpeaker":1,"StepForMic":0.5},
    "FreeChannelAbonent":"A9","LoggingMicSpeakerAdjustment":true,"ResetSettingsMenuItem":false,
    "ResetAdministratorMenuItem":true,"SystemMenuItem":false})";

// Leaves most members of the block out, so the rest reads as the data's own defaults. UseHeadset
// is true here, the opposite of what a missing block reads as, and the bound of -20.9 tells a cut
// (-20) from a rounding (-21).
const std::wstring kVx632Members = LR"(,"Title":"Matrix","Vx632Specific":{
    "UseHeadset":true,"ChannelMenuInactivityTimeMs":3000,"HeadsetMicGain":1,
    "ChannelSpeakerGainRange":{"Min":-20.9,"Max":12,"StepForSpeaker":1,"StepForMic":0.5},
    "MatrixId":"M-7","AllowTap":false,"TapControlMode":"Hold"})";

// The member at `path` ("A/B") of a JSON object; null when missing.
const JSON::Value* Vx612Member(const JSON::Value& value, const std::wstring& path)
{
    // Walks one path segment per turn. For "ChannelSpeakerGainRange/Min" the first slash is at
    // index 23, so the first turn looks up the range and the second starts at 24 and looks up
    // "Min". A missing segment turns the pointer null and ends the loop. The result points into
    // `value`, so it must not outlive it.
    const JSON::Value* current = &value;
    std::size_t start = 0;
    while (current != nullptr)
    {
        const std::size_t end = path.find(L'/', start);
        // The last segment has no slash after it; npos is then passed on as the length so that
        // substr takes the rest of the path.
        current = current->FindItem(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        // Has to come before the step below: npos + 1 wraps to 0, and the walk would start over
        // with the first segment inside the member just found.
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return current;
}

// The entry's block as a change request writes it whole.
JSON::Value StoredSection(const DeviceEntry& entry)
{
    // Goes through the same fill function for every stored block, so a test that compares against
    // the result compares values and not two ways of writing them. It reads the entry and not the
    // object, hence pending edits do not show up in it.
    RestApi::DeviceChangeRequest request;
    request.id = QtCommon::ToStdWString(entry.data.deviceId);
    // An EXPECT, since gtest's ASSERT macros need a function returning void; on a failed fill the
    // test is marked as failed and the helper still returns whatever was written.
    EXPECT_TRUE(FillRestDeviceSpecific(entry.data.specific, entry.data.deviceType, request));
    JSON::Value written;
    request.ToJson(written);
    JSON::Value section;
    // The key of the block depends on the device type (Vx612Specific, Vx632Specific), so it is
    // found by its ending. Without such a member the section stays a default JSON value.
    written.ForEachItem([&](const std::wstring& key, const JSON::Value& member) {
        if (key.ends_with(L"Specific"))
            section = member;
    });
    return section;
}

// Adds entries built from the member texts above. Tests that loop over cases add a new entry with
// its own id per case, so the edits of one case cannot leak into the next.
class Vx612ObjectTest : public SpecificDeviceFixture
{
protected:
    DeviceEntry& AddVx612(const QString& id, UiEnums::DeviceType type = UiEnums::DeviceType::VX612)
    {
        DeviceEntry& entry = AddEntry(ReadDeviceData(id, type, kVx612Members));
        // One abonent per panel, "M1.1" for "M1", for instance. The mute test takes it with
        // abonents.front(), which needs the list to be non-empty.
        entrytest::AddAbonent(entry, id + QStringLiteral(".1"));
        return entry;
    }
    DeviceEntry& AddVx632(const QString& id)
    {
        return AddEntry(ReadDeviceData(id, UiEnums::DeviceType::VX632, kVx632Members));
    }
};

// One edit per case on a new panel: run it through QML, apply, then compare the edited member with
// the table and the rest of the block with the stored entry.
TEST_F(Vx612ObjectTest, QmlEditsTravelInTheWholePanelBlockWithTheServersUnits)
{
    struct Case
    {
        const char* expression;
        const wchar_t* path; // inside the section
        // Compared after Canonical, as text, so both the unit and the JSON type count: 30 seconds
        // must arrive as 30000, and an enum as its quoted name.
        const wchar_t* sent; // its JSON text
    };
    // Each value differs from the one in kVx612Members; an equal one would be no edit and the case
    // would fail at the modified check. A new row has to keep to that. Enum properties take
    // numbers and travel as names, so pageSwitchingMode 2 goes out as "Combined". Property and key
    // may differ in spelling, as allowToReassignSlots and AllowToReassignSlot do.
    const Case cases[] = {
        {"useHeadset = true", L"UseHeadset", L"true"},
        {"channelMenuInactivityTimeSec = 30", L"ChannelMenuInactivityTimeMs", L"30000"},
        {"allowSelfWiseMicGain = false", L"AllowSelfWiseMicGain", L"false"},
        {"allowChannelWiseSpeakerGain = true", L"AllowChannelWiseSpeakerGain", L"true"},
        {"allowChannelWiseMicGain = false", L"AllowChannelWiseMicGain", L"false"},
        {"hideMissedCallTime = 9", L"HideMissedCallTime", L"9"},
        {"audioDeviceSwitchTimeMs = 1200", L"AudioDeviceSwitchTimeMs", L"1200"},
        {"freeChannelInactivityTimeoutSec = 60", L"FreeChannelInactivityTimeoutSec", L"60"},
        {"pageSwitchingMode = 2", L"PageSwitchingMode", L"\"Combined\""},
        {"isolatedPageMode = 1", L"IsolatedPageMode", L"\"SwitchSelfConnectionStateToDefault\""},
        {"isolatedChannelModeEnabled = true", L"IsolatedChannelModeEnabled", L"true"},
        {"allowChangeIoDevice = false", L"AllowChangeIoDevice", L"false"},
        {"partnerAutoMuteEnabled = false", L"PartnerAutoMuteEnabled", L"false"},
        {"partnerAutoMuteLevelDb = -31", L"PartnerAutoMuteLevelDb", L"-31"},
        {"allowingOffPartner = true", L"AllowingOffPartner", L"true"},
        {"allowFreeChannelClean = true", L"AllowFreeChannelClean", L"true"},
        {"allowToReassignSlots = false", L"AllowToReassignSlot", L"false"},
        {"allowResetStates = true", L"AllowResetStates", L"true"},
        {"allowTransmissionReset = false", L"AllowTransmissionReset", L"false"},
        {"allowToMuteMicrophone = false", L"AllowToMuteMicrophone", L"false"},
        {"allowToMuteSpeaker = false", L"AllowToMuteSpeaker", L"false"},
        {"headsetSpeakerGain = -6.5", L"HeadsetSpeakerGain", L"-6.5"},
        {"headsetMicGain = 4", L"HeadsetMicGain", L"4.0"},
        {"deviceSpeakerGain = 0.25", L"DeviceSpeakerGain", L"0.25"},
        {"deviceMicGain = -1", L"DeviceMicGain", L"-1.0"},
        {"lowerBoundChannelSpeakerGainDb = -20", L"ChannelSpeakerGainRange/Min", L"-20.0"},
        {"upperBoundChannelSpeakerGainDb = 3", L"ChannelSpeakerGainRange/Max", L"3.0"},
        {"lowerBoundChannelMicrophoneGainDb = -6", L"ChannelMicGainRange/Min", L"-6.0"},
        {"upperBoundChannelMicrophoneGainDb = 6", L"ChannelMicGainRange/Max", L"6.0"},
        {"lowerBoundDeviceSpeakerGainDb = -12", L"DeviceSpeakerGainRange/Min", L"-12.0"},
        {"upperBoundDeviceSpeakerGainDb = 2", L"DeviceSpeakerGainRange/Max", L"2.0"},
        {"lowerBoundDeviceMicrophoneGainDb = -3", L"DeviceMicGainRange/Min", L"-3.0"},
        {"upperBoundDeviceMicrophoneGainDb = 4", L"DeviceMicGainRange/Max", L"4.0"},
        {"lowerBoundHeadsetSpeakerGainDb = -40", L"HeadsetSpeakerGainRange/Min", L"-40.0"},
        {"upperBoundHeadsetSpeakerGainDb = 12", L"HeadsetSpeakerGainRange/Max", L"12.0"},
        {"lowerBoundHeadsetMicrophoneGainDb = -12", L"HeadsetMicGainRange/Min", L"-12.0"},
        {"upperBoundHeadsetMicrophoneGainDb = 12", L"HeadsetMicGainRange/Max", L"12.0"},
        {"loggingMicSpeakerAdjustment = false", L"LoggingMicSpeakerAdjustment", L"false"},
        {"resetSettingsMenuItem = true", L"ResetSettingsMenuItem", L"true"},
        {"resetAdministratorMenuItem = false", L"ResetAdministratorMenuItem", L"false"},
        {"systemMenuItem = true", L"SystemMenuItem", L"true"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        const QString id = QStringLiteral("P%1").arg(++n);
        DeviceEntry& entry = AddVx612(id);
        auto* object = ObjectOf<DeviceVx612Object>(entry);
        ASSERT_TRUE(object->valid());
        // Checked before the edit, so that the true seen afterwards can be put down to the edit.
        ASSERT_FALSE(panel->property("shownModified").toBool());

        Run(object, QString::fromLatin1(c.expression));
        EXPECT_TRUE(panel->property("shownModified").toBool());
        const JSON::Value record = Apply(object);

        const JSON::Value* section = record.FindItem(L"Vx612Specific");
        // Fatal, because the section is dereferenced in the lines below; the message prints the
        // whole record to show what went out instead.
        ASSERT_NE(section, nullptr) << Narrow(record.ToString());
        const JSON::Value* sent = Vx612Member(*section, c.path);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->ToString(), Canonical(c.sent));
        // Everything else of the block is the entry's, as stored.
        JSON::Value expected = StoredSection(entry);
        // The edited top-level member is taken over from the sent section and the two blocks are
        // then compared as text. For "ChannelSpeakerGainRange/Min" that member is the whole range
        // object; for a path without a slash find gives npos and substr keeps all of it.
        const std::wstring path = c.path;
        const std::wstring top = path.substr(0, path.find(L'/'));
        expected.Item(top) = section->GetItem(top.c_str());
        EXPECT_EQ(section->ToString(), expected.ToString());
        EXPECT_EQ(record.GetObjectSize(), 4u) << "Id, the block, the attributes and the abonents only";
        EXPECT_EQ(record.GetItem(L"Id").GetString(), QtCommon::ToStdWString(id));
        EXPECT_TRUE(object->modified()) << "apply leaves the edit pending until the notification";
    }
}

// The views show whole decibels and whole seconds; the buffer keeps the
// entry's finer value, so nothing is edited that nobody edited.
TEST_F(Vx612ObjectTest, WholeNumberViewsNeverInventAnEdit)
{
    DeviceEntry& entry = AddVx612(QStringLiteral("P1"));
    auto* object = ObjectOf<DeviceVx612Object>(entry);
    // Created before any value is written, so the counts below cover the writes of this test from
    // the first one on.
    QSignalSpy boundChanged(object, &DeviceVx612Object::lowerBoundChannelSpeakerGainDbChanged);
    QSignalSpy menuChanged(object, &DeviceVx612Object::channelMenuInactivityTimeSecChanged);
    // Cut toward zero, not rounded and not floored: -12.7 shows as -12 where floor would give -13,
    // and 45500 ms shows as 45 s.
    EXPECT_EQ(Shown("lowerBoundChannelSpeakerGainDb").toInt(), -12);
    EXPECT_EQ(Shown("channelMenuInactivityTimeSec").toInt(), 45);

    // Picking the number shown for the entry's value is no edit.
    Run(object, QStringLiteral("lowerBoundChannelSpeakerGainDb = -12; channelMenuInactivityTimeSec = 45"));
    // The new number is compared with the number shown, not with the stored value. Compared with
    // -12.7, a written -12 would count as a change, and merely confirming a spin box would edit
    // the entry.
    EXPECT_EQ(boundChanged.count(), 0);
    EXPECT_EQ(menuChanged.count(), 0);
    EXPECT_FALSE(object->modified());
    // -1 is the answer when there is nothing to send.
    EXPECT_EQ(Run(object, QStringLiteral("applyChanges(false)")).toInt(), -1);

    // Away and back again: clean, and the entry's own value is kept.
    Run(object, QStringLiteral("lowerBoundChannelSpeakerGainDb = -20; channelMenuInactivityTimeSec = 30"));
    // Proves that the first step really was an edit; without it the clean state below could come
    // from writes that were ignored.
    EXPECT_TRUE(object->modified());
    Run(object, QStringLiteral("lowerBoundChannelSpeakerGainDb = -12; channelMenuInactivityTimeSec = 45"));
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(Shown("lowerBoundChannelSpeakerGainDb").toInt(), -12);

    // A notification with other fine values: the refresh shows them cut and
    // the object stays clean.
    auto& stored = std::get<Vx612Data>(entry.data.specific);
    // Written straight into the entry, which the object does not notice by itself. The refresh
    // calls below are what carry the new values over: -13.6 then shows as -13 and 61900 ms as 61
    // s.
    stored.channelSpeakerGainRange.min = -13.6f;
    stored.channelMenuInactivityTimeMs = 61'900;
    object->refreshLowerBoundChannelSpeakerGainDb();
    object->refreshChannelMenuInactivityTimeSec();
    // Comes after both refreshes, so that the buffer is judged against the new entry with all of
    // its values already taken over.
    object->checkModified();
    EXPECT_EQ(Shown("lowerBoundChannelSpeakerGainDb").toInt(), -13);
    EXPECT_EQ(Shown("channelMenuInactivityTimeSec").toInt(), 61);
    EXPECT_FALSE(object->modified());

    // An edit elsewhere sends the block with the entry's own fine values.
    Run(object, QStringLiteral("useHeadset = true"));
    const JSON::Value record = Apply(object);
    const JSON::Value* section = record.FindItem(L"Vx612Specific");
    ASSERT_NE(section, nullptr);
    // The value has been through JSON text and -13.6 has no exact binary form, hence the tolerant
    // compare. A block filled from the views would carry -13 here and 61000 below.
    EXPECT_FLOAT_EQ(Vx612Member(*section, L"ChannelSpeakerGainRange/Min")->GetFloat(), -13.6f);
    EXPECT_EQ(Vx612Member(*section, L"ChannelMenuInactivityTimeMs")->GetUInt64(), 61'900u);

    // A reset after edits brings the fine values back, not cut ones.
    Run(object, QStringLiteral("lowerBoundChannelSpeakerGainDb = 1; channelMenuInactivityTimeSec = 2"));
    // Also drops the useHeadset edit, which was still pending because applying does not clear it.
    // That is why the whole object has to be clean afterwards and the last applyChanges must give
    // -1.
    object->resetChanges();
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(Shown("lowerBoundChannelSpeakerGainDb").toInt(), -13);
    EXPECT_EQ(Shown("channelMenuInactivityTimeSec").toInt(), 61);
    EXPECT_EQ(Run(object, QStringLiteral("applyChanges(false)")).toInt(), -1);
}

// The permission belongs to the device object and the mute to an abonent object. The cases check
// that the first reaches the second if it exists, on the matching side alone: microphone to
// muteIn, speaker to muteOut.
TEST_F(Vx612ObjectTest, TurningAMutePermissionOffUnmutesTheExistingAbonentObjectOnly)
{
    struct Case
    {
        const char* name;
        const char* expression;
        // Whether the abonent's object is made before the device edit runs.
        bool abonentObject;
        // Both permissions of the entry before the edit. It is false in the "turned on" case, as
        // allowing what is allowed already would be no change.
        bool allowedBefore;
        // Which of the two mutes the edit is expected to clear; both are on at the start of each
        // case.
        bool inCleared;
        bool outCleared;
    };
    const Case cases[] = {
        {"microphone off", "allowToMuteMicrophone = false", true, true, true, false},
        {"speaker off", "allowToMuteSpeaker = false", true, true, false, true},
        {"turned on", "allowToMuteSpeaker = true; allowToMuteMicrophone = true", true, false, false, false},
        {"no abonent object", "allowToMuteSpeaker = false; allowToMuteMicrophone = false", false, true, false, false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceEntry& entry = AddVx612(QStringLiteral("M%1").arg(++n));
        AbonentEntry& abonent = entry.abonents.front();
        // Muted in the entry from the start, so that an unmute is a visible change and leaves the
        // abonent object differing from its entry.
        abonent.data.muteIn = true;
        abonent.data.muteOut = true;
        auto& block = std::get<Vx612Data>(entry.data.specific);
        // Set before the device object is made, which starts from the entry's values; a later
        // write would need a refresh to reach it.
        block.allowToMuteMicrophone = c.allowedBefore;
        block.allowToMuteSpeaker = c.allowedBefore;
        AbonentObject* muted = nullptr;
        // Asking for the object is what creates it, so the "no abonent object" case must not ask.
        if (c.abonentObject)
            muted = GetAbonentObject(editor, abonent);
        auto* object = ObjectOf<DeviceVx612Object>(entry);
        std::unique_ptr<QSignalSpy> inChanged, outChanged;
        if (muted != nullptr)
        {
            Bind(muted);
            // The device object is bound last and so stays the one on the panel when the
            // expression runs. The spies come after both binds and count just what the edit
            // causes.
            Bind(object);
            inChanged = std::make_unique<QSignalSpy>(muted, &AbonentObject::muteInChanged);
            outChanged = std::make_unique<QSignalSpy>(muted, &AbonentObject::muteOutChanged);
        }

        Run(object, QString::fromLatin1(c.expression));
        if (muted == nullptr)
        {
            // The edit may look an abonent object up but must not create one. The checks after
            // this block dereference the object, hence the continue.
            EXPECT_EQ(abonent.object, nullptr) << "no abonent object is made for the side effect";
            continue;
        }
        EXPECT_EQ(muted->muteIn(), !c.inCleared);
        EXPECT_EQ(muted->muteOut(), !c.outCleared);
        // One signal for a mute that is cleared and none for the other side, so turning the
        // microphone off must not touch muteOut.
        EXPECT_EQ(inChanged->count(), c.inCleared ? 1 : 0);
        EXPECT_EQ(outChanged->count(), c.outCleared ? 1 : 0);
        // The abonent's buffer now says unmuted while its entry still says muted, which makes the
        // unmute a pending edit of the abonent.
        EXPECT_EQ(muted->modified(), c.inCleared || c.outCleared) << "the abonent re-checked its edits";
        EXPECT_TRUE(abonent.data.muteIn && abonent.data.muteOut) << "the entry is left alone";
    }
}

// A reset to the default bypasses the normal apply: it sends the stored block with one gain at 0,
// while the edits in the buffer stay where they are.
TEST_F(Vx612ObjectTest, ADefaultGainResetSendsThatGainAloneAndKeepsTheOtherEdits)
{
    struct Case
    {
        const char* invokable;
        const char* property;
        const wchar_t* key;
        // True for deviceMicGain, the one gain that kVx612Members stores as 0. Resetting it
        // changes nothing on view, so no signal is expected, yet the record must still go out.
        bool wasZero;
    };
    const Case cases[] = {
        {"resetToDefHeadsetSpeakerGain()", "headsetSpeakerGain", L"HeadsetSpeakerGain", false},
        {"resetToDefHeadsetMicGain()", "headsetMicGain", L"HeadsetMicGain", false},
        {"resetToDefDeviceSpeakerGain()", "deviceSpeakerGain", L"DeviceSpeakerGain", false},
        {"resetToDefDeviceMicGain()", "deviceMicGain", L"DeviceMicGain", true},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.invokable);
        DeviceEntry& entry = AddVx612(QStringLiteral("G%1").arg(++n));
        auto* object = ObjectOf<DeviceVx612Object>(entry);
        // Two pending edits, one inside the panel block and one outside it. Neither may ride along
        // with the reset.
        Run(object, QStringLiteral("useHeadset = true; title = 'Edited'"));
        // The notify signal is looked up through the property's name, so one loop serves all four
        // gains without naming four signals.
        const QMetaProperty gain = object->metaObject()->property(object->metaObject()->indexOfProperty(c.property));
        QSignalSpy gainChanged(object, gain.notifySignal());
        // Empties the list of requests right before the call, so that the single record expected
        // below is the one the reset sent.
        editor.client.Clear();

        Run(object, QString::fromLatin1(c.invokable));
        EXPECT_EQ(Shown(c.property).toFloat(), 0.0f);
        // The headset speaker gain goes from 1.5 to 0 and signals once; the device microphone gain
        // goes from 0 to 0 and stays silent.
        EXPECT_EQ(gainChanged.count(), c.wasZero ? 0 : 1);
        const auto records = SentRecords();
        ASSERT_EQ(records.size(), 1u) << "sent at once, also when the gain was 0 already";
        const JSON::Value* section = records[0].FindItem(L"Vx612Specific");
        ASSERT_NE(section, nullptr);
        ASSERT_NE(section->FindItem(c.key), nullptr);
        EXPECT_EQ(section->GetItem(c.key).GetFloat(), 0.0f);
        // Built from the entry, where useHeadset is still false. Had the reset sent the buffer,
        // the pending true would make the two texts differ.
        JSON::Value expected = StoredSection(entry);
        expected.Item(c.key) = section->GetItem(c.key);
        EXPECT_EQ(section->ToString(), expected.ToString()) << "the stored block with that one gain at 0";
        EXPECT_EQ(records[0].FindItem(L"Title"), nullptr) << "the other edits stay pending";
        EXPECT_TRUE(object->modified());
        EXPECT_TRUE(object->useHeadset());
    }
}

// The matrix panel's class sits on top of the channel-key one, so its apply and its reset have to
// cover the inherited settings as well as its own.
TEST_F(Vx612ObjectTest, TheMatrixPanelSendsItsTapSettingsAndResetsEveryLevel)
{
    DeviceEntry& entry = AddVx632(QStringLiteral("X1"));
    auto* object = ObjectOf<DeviceVx632Object>(entry);
    ASSERT_TRUE(object->valid());
    EXPECT_EQ(Shown("matrixId").toString(), QStringLiteral("M-7"));
    // -20.9 cut toward zero; the matrix panel uses the same whole-decibel view as the other panel.
    EXPECT_EQ(Shown("lowerBoundChannelSpeakerGainDb").toInt(), -20);
    // The identifier is for reading only, so QML must have no way to assign it.
    EXPECT_FALSE(object->metaObject()->property(object->metaObject()->indexOfProperty("matrixId")).isWritable());

    // The stored block has false and "Hold", so both are real edits; mode 0 goes out by its name,
    // "Auto".
    Run(object, QStringLiteral("allowTap = true; tapControlMode = 0"));
    JSON::Value record = Apply(object);
    const JSON::Value* section = record.FindItem(L"Vx632Specific");
    ASSERT_NE(section, nullptr) << Narrow(record.ToString());
    EXPECT_EQ(section->GetItem(L"AllowTap").ToString(), L"true");
    EXPECT_EQ(section->GetItem(L"TapControlMode").ToString(), L"\"Auto\"");
    // Not editable, yet part of the block, and the block travels whole. Left out or empty it would
    // not match the stored one.
    EXPECT_EQ(section->GetItem(L"MatrixId").GetString(), L"M-7");

    // Edits on every level: the reset restores them all and leaves it clean.
    Run(object, QStringLiteral("useHeadset = false; currentPage = 3; title = 'T'; useScreensaver = false"));
    // The spies start after the edits, so each count is the reset's own. allowTap is still pending
    // from the apply above, which is why it has to signal here too.
    QSignalSpy tapChanged(object, &DeviceVx632Object::allowTapChanged);
    QSignalSpy headsetChanged(object, &DeviceVx612Object::useHeadsetChanged);
    QSignalSpy pageChanged(object, &DeviceVx6xxObject::currentPageChanged);
    QSignalSpy modifiedChanged(object, &OrvEditableObject::modifiedChanged);
    object->resetChanges();
    EXPECT_FALSE(panel->property("shownModified").toBool());
    // Once for the whole reset, however many levels restore their values; a signal per level would
    // show up as a higher count.
    EXPECT_EQ(modifiedChanged.count(), 1);
    EXPECT_EQ(tapChanged.count(), 1);
    EXPECT_EQ(headsetChanged.count(), 1);
    EXPECT_EQ(pageChanged.count(), 1);
    EXPECT_FALSE(object->allowTap());
    EXPECT_TRUE(object->useHeadset());
    // The member text has neither a page nor a screensaver setting, so this and the next check
    // expect the defaults of the data, 0 and true.
    EXPECT_EQ(object->currentPage(), 0u);
    EXPECT_TRUE(object->useScreensaver());
    EXPECT_EQ(object->title(), QStringLiteral("Matrix"));
    EXPECT_EQ(Run(object, QStringLiteral("applyChanges(false)")).toInt(), -1);
}

// Every writable property of the panel classes set to a second record's
// value: the change record merged into the first record reads back as the
// second.
TEST_F(Vx612ObjectTest, EveryPropertyRoundTripsThroughTheChangeRecord)
{
    // FreeChannelAbonent and the gain steps are the same as in kVx612Members, so the final compare
    // does not depend on an edit to them. The second record also sets members the first one leaves
    // out, such as the screensaver.
    const std::wstring second612 = LR"(,"Title":"Studio","Vx612Specific":{
        "CurrentPage":4,"MicAutoMute":false,"MicAutoMuteOnTimeMin":9,"TimeToSwitchToHoldModeMs":700,
        "IncomingConnectionIndication":"Off","VoxIndicationDelayMs":6000,"DialogIndicationDelayMs":2000,
        "ScreensaverConfig":{"UseScreensaver":false,"ScreensaverOnTimeS":30,"ScreensaverText":"Night",
                             "ForcedScreensaver":true},
        "UseHeadset":true,"ChannelMenuInactivityTimeMs":9000,"AllowSelfWiseMicGain":false,
        "AllowChannelWiseSpeakerGain":true,"AllowChannelWiseMicGain":false,"HideMissedCallTime":70,
        "FreeChannelInactivityTimeoutSec":110,"PageSwitchingMode":"Shift","IsolatedPageMode":
        "SwitchPartnerIgnoringStateInConnections","IsolatedChannelModeEnabled":true,
        "AudioDeviceSwitchTimeMs":2500,"AllowChangeIoDevice":false,"PartnerAutoMuteEnabled":false,
        "PartnerAutoMuteLevelDb":-15,"AllowingOffPartner":true,"AllowFreeChannelClean":true,
        "AllowToReassignSlot":false,"AllowResetStates":true,"AllowTransmissionReset":false,
        "AllowToMuteMicrophone":false,"AllowToMuteSpeaker":false,"HeadsetSpeakerGain":-1.5,
        "HeadsetMicGain":-2.5,"DeviceSpeakerGain":-3.5,"DeviceMicGain":4.5,
        "ChannelSpeakerGainRange":{"Min":-30,"Max":10,"StepForSpeaker":1,"StepForMic":0.5},
        "ChannelMicGainRange":{"Min":-11,"Max":11,"StepForSpeaker":1,"StepForMic":0.5},
        "DeviceSpeakerGainRange":{"Min":-31,"Max":7,"StepForSpeaker":1,"StepForMic":0.5},
        "DeviceMicGainRange":{"Min":-7,"Max":7,"StepForSpeaker":1,"StepForMic":0.5},
        "HeadsetSpeakerGainRange":{"Min":-36,"Max":5,"StepForSpeaker":1,"StepForMic":0.5},
        "HeadsetMicGainRange":{"Min":-5,"Max":5,"StepForSpeaker":1,"StepForMic":0.5},
        "FreeChannelAbonent":"A9","LoggingMicSpeakerAdjustment":false,"ResetSettingsMenuItem":true,
        "ResetAdministratorMenuItem":false,"SystemMenuItem":true})";
    std::wstring second632 = second612;
    // 13 is the length of "Vx612Specific"; the quotes around the key are outside the range and
    // stay in place.
    second632.replace(second632.find(L"Vx612Specific"), 13, L"Vx632Specific");
    // The text ends with the section's closing brace, so size() - 1 inserts just before it, and
    // the leading comma continues the member list. MatrixId is the same in both records because it
    // cannot be written.
    second632.insert(second632.size() - 1, LR"(,"MatrixId":"M-7","AllowTap":true,"TapControlMode":"Auto")");
    std::wstring first632 = kVx612Members;
    first632.replace(first632.find(L"Vx612Specific"), 13, L"Vx632Specific");
    first632.insert(first632.size() - 1, LR"(,"MatrixId":"M-7","AllowTap":false,"TapControlMode":"Hold")");

    struct Case
    {
        UiEnums::DeviceType type;
        std::wstring first;
        std::wstring second;
    };
    const Case cases[] = {
        {UiEnums::DeviceType::VX612, kVx612Members, second612},
        {UiEnums::DeviceType::VX632, first632, second632},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        const QString id = QStringLiteral("R%1").arg(++n);
        // Both entries have the same id, so that the records differ in their settings alone.
        DeviceEntry& first = AddEntry(ReadDeviceData(id, c.type, c.first));
        DeviceEntry& second = AddEntry(ReadDeviceData(id, c.type, c.second));
        // The pointer type is the shared base for both rows. The copy below goes through the
        // meta-object, starting at the first property DeviceVx6xxObject declares itself, so
        // inherited ones such as title are left out. The lower limit of 50 keeps a copy that found
        // hardly any property from passing.
        auto* target = ObjectOf<DeviceVx612Object>(first);
        auto* source = ObjectOf<DeviceVx612Object>(second);

        // Every writable property the panel classes add to the device object.
        EXPECT_GE(CopyWritableProperties(target, source, DeviceVx6xxObject::staticMetaObject.propertyOffset()), 50);
        ASSERT_TRUE(target->modified());
        const JSON::Value sent = Apply(target);
        // Lays the sent record over the first record's text and reads the result, much as a stored
        // record would take in the change. The block equals the second one if each value went out
        // under the right key and in the right unit.
        const DeviceData readBack = ReadMerged(DeviceRecordText(id, c.type, c.first), sent);
        EXPECT_TRUE(readBack.specific == second.data.specific) << Narrow(sent.ToString());
    }
}

// Two ways to have no block: an object built over the wrong kind of panel, and one whose entry is
// destroyed later. Both must then behave alike.
TEST_F(Vx612ObjectTest, WithoutItsBlockOrItsEntryTheObjectReadsDefaultsAndSendsNothing)
{
    // Built over a panel without channel keys: not valid from the start.
    DeviceEntry& plain = AddEntry(ReadDeviceData(QStringLiteral("V5"), UiEnums::DeviceType::VX605, L""));
    // Kept by the test: an object not valid from the start never tells an
    // entry that it is gone, so no entry links it.
    auto mismatchedObject = std::make_unique<DeviceVx612Object>(editor, plain);
    DeviceVx612Object* mismatched = mismatchedObject.get();
    // The unique_ptr owns the object. With C++ ownership set, the garbage collector of the QML
    // engine will not delete it a second time.
    QJSEngine::setObjectOwnership(mismatched, QJSEngine::CppOwnership);
    Bind(mismatched);
    EXPECT_FALSE(panel->property("shownValid").toBool());
    // A VX-612 block has no tap settings, so the matrix object cannot work on it. The other way
    // round is fine, as the next line shows.
    EXPECT_FALSE(DeviceVx632Object(editor, AddVx612(QStringLiteral("V6"))).valid());
    EXPECT_TRUE(DeviceVx612Object(editor, AddVx632(QStringLiteral("V7"))).valid()) << "the matrix block builds on it";

    // A live object whose entry goes away while QML holds it.
    auto entry = std::make_unique<DeviceEntry>(ReadDeviceData(QStringLiteral("V8"), UiEnums::DeviceType::VX632,
                                                              kVx632Members),
                                               DeviceStateData{}, 99);
    // This entry is held by the test itself, which lets it be destroyed below while the object and
    // its binding live on.
    auto* object = ObjectOf<DeviceVx632Object>(*entry);
    // Pending edits on two levels, so that the later checks show the buffer is no longer read once
    // the entry is gone.
    Run(object, QStringLiteral("useHeadset = false; allowTap = true"));
    ASSERT_TRUE(object->modified());
    QSignalSpy validChanged(object, &OrvBaseObject::validChanged);
    entry.reset();
    EXPECT_FALSE(object->valid()) << "at once";
    // valid() has to tell the truth at once, as code may call the object before the event loop
    // runs again.
    EXPECT_EQ(validChanged.count(), 0) << "the signal follows from the event loop";

    for (DeviceVx612Object* dead : {static_cast<DeviceVx612Object*>(object), mismatched})
    {
        // Per object, so that the empty request list at the end of the pass speaks for the calls
        // of this pass.
        editor.client.Clear();
        Bind(dead);
        // The object that lost its entry had two edits pending a moment ago; without an entry
        // there is nothing they could differ from.
        EXPECT_FALSE(panel->property("shownModified").toBool());
        EXPECT_EQ(Shown("lowerBoundChannelSpeakerGainDb").toInt(), 0);
        EXPECT_EQ(Shown("headsetMicGain").toFloat(), 0.0f);
        EXPECT_FALSE(Shown("useHeadset").toBool());
        EXPECT_EQ(Shown("currentFreeChannelAbonentId").toString(), QString());
        EXPECT_EQ(Run(dead, QStringLiteral("applyChanges(true)")).toInt(), -1);
        // Each of these would normally send, restore or edit something, and the last one would
        // look for abonents to unmute. Here all of them have to return without touching an entry.
        Run(dead, QStringLiteral("resetToDefHeadsetMicGain(); resetChannelSpeakerGain(); resetChanges(); "
                                 "allowToMuteMicrophone = false"));
        // Called directly, since a refresh reads the stored block, and there is none to read.
        dead->refreshUseHeadset();
        dead->refreshLowerBoundChannelSpeakerGainDb();
        EXPECT_TRUE(editor.client.Requests().empty());
    }
    // Was edited to true before the entry went away, so false here is the default and not the
    // buffer. In the same way "M-7" has become an empty string.
    EXPECT_FALSE(object->allowTap());
    EXPECT_EQ(object->matrixId(), QString());
    // Delivers the queued notification. A count of exactly one also shows that the calls in the
    // loop did not announce the loss again.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(validChanged.count(), 1);
}
} // namespace
