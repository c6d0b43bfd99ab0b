// The properties only some device types have, for one device, over real
// device and abonent objects whose requests go to a recording REST client:
// the page each device type gets (every type in turn, with no QML warning),
// the rows each VX-612-like type shows, the clamping of the number fields
// into the edit buffer, the couplings that enable editors, the "Reset"
// buttons that send their one request at once, the headset's swap of the
// gain rows, the range sliders' handles held at 0 dB, and the read-only
// trunk and board rows.

#include "../aggregate/AggregateRig.h"

#include "entryobjects/AbonentObjects.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using aggregatetest::AggregateRig;
using OrvAdmin::Ui::DeviceData;
using DeviceType = OrvanelCommon::Ui::DeviceType;

// The page for every test here. `props` gives test expressions a way to the tested item from the
// root. It starts without a device or abonent, so one page can be led through many devices in
// turn, as a user's selection would do, and its state with nothing selected can be checked as
// well.
const QString kDeviceSpecificPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 600
    height: 1800
    property alias props: specific
    // The objects shown so far: the engine collects none of them while the
    // test may show them again.
    property var kept: []
    DeviceSpecificProperties {
        id: specific
        width: 560
        device: null
        abonent: null
    }
}
)");

// The visible item named `name` below `under`; null when none shows.
QQuickItem* ShownItem(QQuickItem* under, const QString& name)
{
    // Searches depth first and returns the first match. `under` itself is not compared, just what
    // lies below it.
    for (QQuickItem* child : under->childItems())
    {
        // A hidden item is skipped together with all that lies below it, so a row on a page of
        // another type is not mistaken for a shown one of the same name.
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = ShownItem(child, name))
            return found;
    }
    return nullptr;
}

// An `AggregateRig` with the steps these tests share. The order matters: add the devices, show the
// page, then select a device, because `Select` uses `kept` and `props`, which belong to the page.
// `Show` does all three for a single device.
struct SpecificRig
{
    // Left open to the tests, which reach through it for the sent requests, the devices and the
    // harness.
    AggregateRig rig;

    // A device of `type` from its record with `members`, with one abonent
    // as every device of these pages has.
    void Add(DeviceType type, const std::wstring& members = L"")
    {
        // Adds the device first, so that `size() - 1` is its own index: the first device gets
        // abonent A0, the second A1.
        rig.AddDevice(type, [](DeviceData&) {}, members);
        entrytest::AddAbonent(*rig.devices.back(), QStringLiteral("A%1").arg(rig.devices.size() - 1));
    }
    // The page over device `index` and its abonent.
    void Select(std::size_t index)
    {
        // Each `%1` is replaced by the same index, so index 2 sets `props.device` to `d2` and
        // `props.abonent` to the abonent of `d2`. The objects go into `kept` before they are
        // shown, and both properties change within one script, so no check runs between the two.
        rig.Do(QStringLiteral("kept.push(d%1, d%1.getAbonentObject()); props.device = d%1;"
                              "props.abonent = d%1.getAbonentObject()")
                   .arg(index));
    }
    // The short way for a test with one device; `members` is JSON added to its record, with a
    // leading comma.
    void Show(DeviceType type, const std::wstring& members = L"")
    {
        Add(type, members);
        rig.Show(kDeviceSpecificPage);
        Select(0);
    }
    // Null means that the item is hidden or does not exist at all; the tests treat both as not
    // shown. Looked up anew at each call, since selecting another device can change the page.
    QQuickItem* Shown(const char* name) { return ShownItem(rig.root, QString::fromUtf8(name)); }
    bool IsShown(const char* name) { return Shown(name) != nullptr; }
    // Evaluates an expression in the page and gives the result as text, so booleans and numbers
    // are compared as "true" or "0".
    std::string Value(const char* expression) { return rig.Text(QString::fromUtf8(expression)); }
    // Gives `item` the keyboard focus and presses `key` on it.
    void Press(QQuickItem* item, int key)
    {
        // A fatal assertion in a helper ends the helper alone; the test that called it goes on
        // with its next line.
        ASSERT_NE(item, nullptr);
        // Key presses go to the item with the focus, so the focus is set first. Space then acts as
        // a click on a box or button.
        rig.harness.Eval(item, QStringLiteral("forceActiveFocus()"));
        rig.harness.Key(key);
        rig.harness.Settle();
    }
    // Replaces the text of the field `name` by `typed` and finishes editing.
    void Enter(const char* name, const char* typed)
    {
        QQuickItem* field = Shown(name);
        ASSERT_NE(field, nullptr) << name;
        // Typing into a disabled field would change nothing and look like a clamping failure, so a
        // test must first check the box that opens the field.
        ASSERT_TRUE(field->isEnabled()) << name;
        rig.harness.Eval(field, QStringLiteral("forceActiveFocus()"));
        rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
        rig.harness.Key(Qt::Key_Backspace);
        // Goes in as typing and not as a new `text`, so the field's limits on input apply: a
        // refused digit is simply missing.
        rig.harness.Type(QString::fromUtf8(typed));
        // Return finishes the editing, which is when a number is clamped and stored.
        rig.harness.Key(Qt::Key_Return);
        rig.harness.Settle();
    }
};

// Leads one page through all types, so each page must also give way to the next. The types without
// a page of their own get "emptyPage", and the item must then report itself empty and take no
// space.
TEST(DeviceSpecificPropertiesTest, EveryDeviceTypeGetsItsPageInTurn)
{
    struct Case
    {
        DeviceType type;
        // The object name of the page that must be visible. Many types share one: the VX-602 and
        // the VX-640, for instance, both get "vx612Page".
        const char* page;
    };
    const Case cases[] = {
        {DeviceType::VX601, "vx601Page"},   {DeviceType::VX602, "vx612Page"},   {DeviceType::VX603, "vx6xxPage"},
        {DeviceType::VX603BP, "vx612Page"}, {DeviceType::VX605, "vx6xxPage"},   {DeviceType::VX608, "vx612Page"},
        {DeviceType::VX610, "vx612Page"},   {DeviceType::VX612, "vx612Page"},   {DeviceType::VX616, "vx612Page"},
        {DeviceType::VX616S, "vx612Page"},  {DeviceType::VX620, "vx612Page"},   {DeviceType::VX624, "vx612Page"},
        {DeviceType::VX632, "vx632Page"},   {DeviceType::VX640, "vx612Page"},   {DeviceType::VX640T, "vx612Page"},
        {DeviceType::VX604, "vx604Page"},   {DeviceType::VX607, "vx607Page"},   {DeviceType::Trunk, "trunkPage"},
        {DeviceType::Desktop, "desktopPage"}, {DeviceType::SipProxy, "emptyPage"}, {DeviceType::Ingest, "emptyPage"},
        {DeviceType::Virtual, "emptyPage"}, {DeviceType::DECT, "emptyPage"},    {DeviceType::Merivo, "emptyPage"},
    };
    SpecificRig s;
    for (const Case& c : cases)
        s.Add(c.type);
    s.rig.Show(kDeviceSpecificPage);
    // All devices are kept before the first is selected, so that none is collected while it waits
    // for its turn.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        s.rig.Do(QStringLiteral("kept.push(d%1)").arg(i));
    // Nothing is selected yet, so this is the state with a null device.
    EXPECT_EQ(s.Value("props.empty"), "true") << "no device";
    EXPECT_EQ(s.Value("props.implicitHeight"), "0");
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(QMetaEnum::fromType<DeviceType>().valueToKey(static_cast<int>(c.type)));
        s.Select(i);
        // An invalid device shows an empty page too, so without this check the "emptyPage" cases
        // could pass for the wrong reason.
        ASSERT_EQ(s.Value("props.device.valid"), "true");
        EXPECT_TRUE(s.IsShown(c.page));
        const bool empty = std::string(c.page) == "emptyPage";
        EXPECT_EQ(s.Value("props.empty"), empty ? "true" : "false");
        // An empty page has a zero size and any other page a positive width and height, which is
        // what lets a layout give it no room.
        EXPECT_EQ(s.Value("props.implicitHeight > 0 && props.implicitWidth > 0"), empty ? "false" : "true");
    }

    // A device that is no longer valid shows nothing.
    s.Select(7);
    // Device 7 is the VX-612 of the table, a type with a full page, so going empty here comes from
    // the lost validity and not from the type.
    s.rig.Device(7).Invalidate();
    s.rig.harness.Settle();
    EXPECT_EQ(s.Value("props.empty"), "true");
    EXPECT_EQ(s.Value("props.implicitWidth"), "0");
    // Walking through every type and losing a device must not send a request.
    EXPECT_TRUE(s.rig.SentDeviceChanges().empty());
}

// A table of rows against types, checked on one page that is switched from column to column. A row
// left over from the type before would show up as a wrong true.
TEST(DeviceSpecificPropertiesTest, TheRowsEachPanelTypeShows)
{
    // Columns: VX-603, VX-601, VX-602, VX-603BP, VX-612, VX-632.
    const DeviceType types[] = {DeviceType::VX603, DeviceType::VX601, DeviceType::VX602,
                                DeviceType::VX603BP, DeviceType::VX612, DeviceType::VX632};
    struct Row
    {
        const char* name;
        // Indexed like `types`, whose order is not numeric: VX-603 comes first. A new type needs
        // its place in both. For example, `streamMode` has its single true in the second column,
        // the VX-601.
        bool shown[6];
    };
    const Row rows[] = {
        {"useScreensaver", {true, true, false, true, true, true}},
        {"forcedScreensaver", {true, true, false, true, true, true}},
        {"voxIndicationDelayS", {true, true, false, true, true, true}},
        {"micAutoMute", {true, true, false, true, true, false}},
        {"micAutoMuteOnTimeMin", {true, true, false, true, true, false}},
        {"incomingConnectionIndication", {true, true, false, true, true, true}},
        {"timeToSwitchToHoldModeMs", {true, true, true, true, true, false}},
        {"streamMode", {false, true, false, false, false, false}},
        {"programModeAmplifier", {false, true, false, false, false, false}},
        {"allowSelfWiseMicGain", {false, false, false, true, true, true}},
        {"resetChannelSpeakerGain", {false, false, false, true, true, false}},
        {"useHeadset", {false, false, true, true, true, false}},
        {"hideMissedCallTime", {false, false, true, true, true, false}},
        {"channelMenuInactivityTimeSec", {false, false, false, true, true, false}},
        {"pageSwitchingMode", {false, false, false, false, true, true}},
        {"isolatedPageMode", {false, false, true, true, true, true}},
        {"globalAutoMuteEnabled", {false, false, true, true, true, false}},
        {"partnerAutoMuteLevelDb", {false, false, true, true, true, false}},
        {"allowToMuteSpeaker", {false, false, false, true, true, false}},
        {"loggingMicSpeakerAdjustment", {false, false, true, true, true, false}},
        {"resetToDefDeviceSpeakerGain", {false, false, true, true, true, false}},
        {"lowerBoundDeviceMicrophoneGainDbSlider", {false, false, false, true, true, false}},
        {"lowerBoundHeadsetSpeakerGainDbSlider", {false, false, true, true, true, false}},
        {"systemMenuItem", {false, false, false, true, true, false}},
        {"canManageDynamicConnections", {false, false, false, true, true, false}},
        {"allowTap", {false, false, false, false, false, true}},
        {"matrixId", {false, false, false, false, false, true}},
    };
    SpecificRig s;
    for (DeviceType type : types)
        s.Add(type);
    s.rig.Show(kDeviceSpecificPage);
    for (std::size_t column = 0; column < std::size(types); ++column)
    {
        SCOPED_TRACE(QMetaEnum::fromType<DeviceType>().valueToKey(static_cast<int>(types[column])));
        s.Select(column);
        // Does not stop at the first wrong row, so one run lists all differences of a type by
        // name.
        for (const Row& row : rows)
            EXPECT_EQ(s.IsShown(row.name), row.shown[column]) << row.name;
    }
}

// Types a value outside the range, or nothing at all, and expects the nearest allowed number in
// both the edit buffer and the field. For the hold mode time both 50 and an empty field give 100,
// while 5000 as the audio device switch time gives 2999. A zero that is allowed stays:
// `dialogIndicationDelayS` keeps 0 where `voxIndicationDelayS` goes to 1.
TEST(DeviceSpecificPropertiesTest, NumberFieldsClampIntoTheEditBufferOnly)
{
    struct Case
    {
        DeviceType type;
        const char* field;
        const char* typed;
        // The expression that reads the value back. It names the owner as well, since the global
        // muting level lives in the abonent and the partner's in the device.
        const char* value;
        // Compared with both the stored value and the text in the field. For the refused seventh
        // digit, "1000000" loses its last zero and leaves 100000.
        const char* expected;
    };
    const Case cases[] = {
        {DeviceType::VX603, "voxIndicationDelayS", "0", "props.device.voxIndicationDelayS", "1"},
        {DeviceType::VX603, "dialogIndicationDelayS", "0", "props.device.dialogIndicationDelayS", "0"},
        {DeviceType::VX603, "timeToSwitchToHoldModeMs", "50", "props.device.timeToSwitchToHoldModeMs", "100"},
        {DeviceType::VX603, "timeToSwitchToHoldModeMs", "", "props.device.timeToSwitchToHoldModeMs", "100"},
        {DeviceType::VX601, "programModeAmplifier", "20", "props.device.programModeAmplifier", "12"},
        {DeviceType::VX612, "globalAutoMuteLevelDb", "5", "props.abonent.globalAutoMuteLevelDb", "0"},
        {DeviceType::VX612, "globalAutoMuteLevelDb", "", "props.abonent.globalAutoMuteLevelDb", "-100"},
        {DeviceType::VX612, "partnerAutoMuteLevelDb", "5", "props.device.partnerAutoMuteLevelDb", "0"},
        {DeviceType::VX612, "audioDeviceSwitchTimeMs", "5000", "props.device.audioDeviceSwitchTimeMs", "2999"},
        {DeviceType::Desktop, "freeChannelInactivityTimeoutSec", "", "props.device.freeChannelInactivityTimeoutSec", "0"},
        // The seventh digit is refused while typing.
        {DeviceType::Desktop, "freeChannelInactivityTimeoutSec", "1000000", "props.device.freeChannelInactivityTimeoutSec",
         "100000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.typed + "'");
        SpecificRig s;
        s.Show(c.type);
        // The muting levels are open while their boxes are checked.
        s.rig.Do(QStringLiteral("if (props.abonent) props.abonent.globalAutoMuteEnabled = true;"
                                "if (props.device.partnerAutoMuteEnabled !== undefined)"
                                "    props.device.partnerAutoMuteEnabled = true"));
        // Comes after the muting boxes are checked, because `Enter` requires an enabled field.
        s.Enter(c.field, c.typed);
        EXPECT_EQ(s.Value(c.value), c.expected);
        // The field must show the clamped number too, or the user would see a value the device
        // does not have.
        EXPECT_EQ(s.Shown(c.field)->property("text").toString().toStdString(), c.expected);
        EXPECT_TRUE(s.rig.SentDeviceChanges().empty());
        // An abonent's changes are sent by a request of their own, so they are checked apart from
        // the device's.
        EXPECT_TRUE(s.rig.editor.Sent(L"ChangeAbonent").empty());
    }
}

// An editor of a device type's page and another one it acts on.
struct TypeAndEditors
{
    DeviceType type;
    const char* editor;
    // What happens to it depends on the test: it is the editor that a box opens and closes, or the
    // box that a Reset button must leave as it is.
    const char* other;
};

// Takes each box through unchecked and checked and expects the governed editor to follow at once,
// without anything being saved.
TEST(DeviceSpecificPropertiesTest, ABoxEnablesTheEditorsItGovernsAtOnce)
{
    const TypeAndEditors cases[] = {
        {DeviceType::VX603, "useScreensaver", "screensaverText"},
        {DeviceType::VX603, "useScreensaver", "screensaverOnTimeS"},
        {DeviceType::VX603, "useScreensaver", "forcedScreensaver"},
        {DeviceType::VX603, "micAutoMute", "micAutoMuteOnTimeMin"},
        {DeviceType::VX612, "globalAutoMuteEnabled", "globalAutoMuteLevelDb"},
        {DeviceType::VX612, "partnerAutoMuteEnabled", "partnerAutoMuteLevelDb"},
        {DeviceType::VX632, "allowTap", "tapControlMode"},
    };
    for (const TypeAndEditors& c : cases)
    {
        SCOPED_TRACE(std::string(c.editor) + " -> " + c.other);
        SpecificRig s;
        s.Show(c.type);
        QQuickItem* box = s.Shown(c.editor);
        QQuickItem* governed = s.Shown(c.other);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(governed, nullptr);
        EXPECT_TRUE(box->isEnabled());
        // The starting state depends on the type's defaults, so a checked box is first unchecked;
        // from there each case runs alike.
        if (box->property("checked").toBool())
            s.Press(box, Qt::Key_Space);
        // Had the box stayed checked, the next press would uncheck it and turn the remaining
        // expectations around.
        ASSERT_FALSE(box->property("checked").toBool());
        EXPECT_FALSE(governed->isEnabled());
        s.Press(box, Qt::Key_Space);
        EXPECT_TRUE(box->property("checked").toBool());
        EXPECT_TRUE(governed->isEnabled());
        // The editor follows the edit buffer, not an answer from the server, since nothing has
        // been sent.
        EXPECT_TRUE(s.rig.SentDeviceChanges().empty());
    }
}

// A Reset button sends its own request straight away, even while other edits wait. It must neither
// send those edits, nor drop them, nor change the box beside it.
TEST(DeviceSpecificPropertiesTest, ResetButtonsSendTheirOneRequestAtOnce)
{
    const TypeAndEditors cases[] = {
        {DeviceType::VX612, "resetChannelSpeakerGain", "allowChannelWiseSpeakerGain"},
        {DeviceType::VX612, "resetChannelMicGain", "allowChannelWiseMicGain"},
        {DeviceType::Desktop, "resetChannelSpeakerGain", "allowChannelWiseSpeakerGain"},
        {DeviceType::Desktop, "resetChannelMicGain", "allowChannelWiseMicGain"},
    };
    for (const TypeAndEditors& c : cases)
    {
        SCOPED_TRACE(c.editor);
        SpecificRig s;
        s.Show(c.type);
        // A pending edit that has nothing to do with the reset; it must still be there afterwards.
        s.rig.Do(QStringLiteral("props.device.freeChannelInactivityTimeoutSec = 77"));
        // Read before the press and compared after it, so the test does not depend on the box's
        // default.
        const bool checked = s.Shown(c.other)->property("checked").toBool();
        s.Press(s.Shown(c.editor), Qt::Key_Space);
        const bool speaker = std::string(c.editor) == "resetChannelSpeakerGain";
        // The count makes the expected list: a speaker case expects one "D0" here and an empty
        // list for the microphone, and a microphone case the reverse. A second request or one for
        // the wrong gain would fail.
        EXPECT_EQ(s.rig.editor.speakerGainResets, std::vector<QString>(speaker ? 1 : 0, QStringLiteral("D0")));
        EXPECT_EQ(s.rig.editor.micGainResets, std::vector<QString>(speaker ? 0 : 1, QStringLiteral("D0")));
        EXPECT_EQ(s.Shown(c.other)->property("checked").toBool(), checked);
        EXPECT_EQ(s.Value("props.device.freeChannelInactivityTimeoutSec"), "77");
        // Still modified because of the 77, which shows that the reset did not save the device
        // along the way.
        EXPECT_EQ(s.Value("props.device.modified"), "true");
        EXPECT_TRUE(s.rig.SentDeviceChanges().empty());
    }
}

// Two things in one sequence: `UseHeadset` decides whether the headset's or the device's gain rows
// show, and resetting a gain sends a device change holding that gain as the single new value.
// Edits still pending must stay out of the request.
TEST(DeviceSpecificPropertiesTest, AGainResetSendsOnlyThatGainAndUseHeadsetSwapsTheGainRows)
{
    struct Case
    {
        bool headset;
        const char* button;
        // The text the request must contain, with the gain at 0; the record starts all four gains
        // at other values, so a 0 can come from the reset alone.
        const char* sentMember;
    };
    const Case cases[] = {
        {false, "resetToDefDeviceSpeakerGain", "\"DeviceSpeakerGain\":0"},
        {false, "resetToDefDeviceMicGain", "\"DeviceMicGain\":0"},
        {true, "resetToDefHeadsetSpeakerGain", "\"HeadsetSpeakerGain\":0"},
        {true, "resetToDefHeadsetMicGain", "\"HeadsetMicGain\":0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        SpecificRig s;
        s.Show(DeviceType::VX612, LR"(,"Vx612Specific":{"UseHeadset":false,"HideMissedCallTime":7,
            "HeadsetSpeakerGain":-1.5,"HeadsetMicGain":-2.5,"DeviceSpeakerGain":-3.5,"DeviceMicGain":-4.5})");
        EXPECT_TRUE(s.IsShown("deviceSpeakerGain"));
        EXPECT_FALSE(s.IsShown("headsetSpeakerGain"));
        // The box starts unchecked by the record, so one press brings up the headset's rows, and
        // with them the button this case needs.
        if (c.headset)
            s.Press(s.Shown("useHeadset"), Qt::Key_Space);
        EXPECT_EQ(s.IsShown("headsetSpeakerGain"), c.headset);
        EXPECT_EQ(s.IsShown("headsetMicGain"), c.headset);
        EXPECT_EQ(s.IsShown("deviceSpeakerGain"), !c.headset);
        EXPECT_EQ(s.IsShown("deviceMicGain"), !c.headset);
        ASSERT_TRUE(s.rig.SentDeviceChanges().empty()) << "the swap is an edit, not a request";

        // A pending edit from 7 to 9, used to tell the stored values from the edited ones in the
        // request.
        s.rig.Do(QStringLiteral("props.device.hideMissedCallTime = 9"));
        s.Press(s.Shown(c.button), Qt::Key_Space);
        const std::vector<std::string> sent = s.rig.SentDeviceChanges();
        // Fatal, because the checks below read the first request.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find(c.sentMember), std::string::npos) << sent[0];
        // The request carries the stored 7 and not the edited 9, so it is built from the server's
        // values plus the reset gain.
        EXPECT_NE(sent[0].find("\"HideMissedCallTime\":7"), std::string::npos) << sent[0];
        // Holds for the headset cases too, where the box is checked on the page but that edit has
        // not been sent.
        EXPECT_NE(sent[0].find("\"UseHeadset\":false"), std::string::npos) << sent[0];
        EXPECT_EQ(s.Value("props.device.hideMissedCallTime"), "9") << "the other edit stays pending";
        EXPECT_EQ(s.Value("props.device.modified"), "true");
    }
}

// Labels drop the fraction toward zero: -5.7 shows as -5 and 9.9 as 9, where rounding would give
// -6 and 10. The handles then meet at 0, the lower one coming from below and the upper one from
// above.
TEST(DeviceSpecificPropertiesTest, RangeHandlesStopAtZeroAndShowWholeNumbers)
{
    SpecificRig s;
    s.Show(DeviceType::VX612, LR"(,"Vx612Specific":{
        "DeviceMicGainRange":{"Min":-5.7,"Max":3.2,"StepForSpeaker":1,"StepForMic":0.5},
        "DeviceSpeakerGainRange":{"Min":-30.5,"Max":9.9,"StepForSpeaker":1,"StepForMic":0.5}})");
    EXPECT_EQ(s.Shown("lowerBoundDeviceMicrophoneGainDbLabel")->property("text").toString().toStdString(), "-5");
    EXPECT_EQ(s.Shown("upperBoundDeviceMicrophoneGainDbLabel")->property("text").toString().toStdString(), "3");
    EXPECT_EQ(s.Shown("lowerBoundDeviceSpeakerGainDbLabel")->property("text").toString().toStdString(), "-30");
    EXPECT_EQ(s.Shown("upperBoundDeviceSpeakerGainDbLabel")->property("text").toString().toStdString(), "9");
    // The whole numbers are for display; writing them back would turn -5.7 into -5 and mark the
    // device as modified.
    EXPECT_EQ(s.Value("props.device.modified"), "false") << "showing the bounds edits nothing";

    // One slider with two handles holds both bounds, though its name speaks of the lower one.
    QQuickItem* slider = s.Shown("lowerBoundDeviceMicrophoneGainDbSlider");
    ASSERT_NE(slider, nullptr);
    // The handles are items of their own inside the range slider, and each must have the focus for
    // the arrow keys to move it.
    QQuickItem* first = s.rig.harness.Eval(slider, QStringLiteral("first.handle")).value<QQuickItem*>();
    QQuickItem* second = s.rig.harness.Eval(slider, QStringLiteral("second.handle")).value<QQuickItem*>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Right raises the lower bound from -5.7. With steps of 1 it would be at 0 after six presses,
    // so the others would carry it above zero if nothing held it there.
    for (int i = 0; i < 8; ++i)
        s.Press(first, Qt::Key_Right);
    for (int i = 0; i < 8; ++i)
        s.Press(second, Qt::Key_Left);
    EXPECT_EQ(s.Value("props.device.lowerBoundDeviceMicrophoneGainDb"), "0");
    // The upper bound, moved down from 3.2, also ends at 0 and not below it, so 0 dB stays within
    // the range.
    EXPECT_EQ(s.Value("props.device.upperBoundDeviceMicrophoneGainDb"), "0");
    EXPECT_EQ(s.Shown("lowerBoundDeviceMicrophoneGainDbLabel")->property("text").toString().toStdString(), "0");
    EXPECT_EQ(s.Shown("upperBoundDeviceMicrophoneGainDbLabel")->property("text").toString().toStdString(), "0");
    EXPECT_EQ(s.Value("props.device.modified"), "true");
    EXPECT_TRUE(s.rig.SentDeviceChanges().empty());
}

// Checks the rows that display a value without letting the user change it, over three devices on
// one page: a trunk, a VX-604 and a VX-607.
TEST(DeviceSpecificPropertiesTest, TrunkAndBoardRowsOnlyShowTheDevicesValues)
{
    SpecificRig s;
    s.Add(DeviceType::Trunk, LR"(,"TrunkSpecific":{"Role":"Partner","OperationMode":"Proxy"})");
    s.Add(DeviceType::VX604, LR"(,"Vx604Specific":{"BoardInfo":"rack 1"})");
    s.Add(DeviceType::VX607, LR"(,"Vx607Specific":{"BoardInfo":"rack 2"})");
    s.rig.Show(kDeviceSpecificPage);
    s.Select(0);
    EXPECT_EQ(s.Shown("trunkRole")->property("text").toString().toStdString(), "Partner");
    EXPECT_EQ(s.Shown("trunkOperationMode")->property("text").toString().toStdString(), "Proxy");

    struct Case
    {
        // The index in the order of adding; the trunk is 0, so the board devices are 1 and 2.
        std::size_t device;
        const char* boards;
        // Whether the screensaver rows show beside the boards: they do on the VX-604 and do not on
        // the VX-607.
        bool screensaver;
    };
    for (const Case& c : {Case{1, "rack 1", true}, Case{2, "rack 2", false}})
    {
        SCOPED_TRACE(c.boards);
        s.Select(c.device);
        QQuickItem* boards = s.Shown("boardInfo");
        ASSERT_NE(boards, nullptr);
        // The named row wraps a text area, and the text and the read-only flag belong to the input
        // inside it, hence the second search below the row.
        QQuickItem* input = ShownItem(boards, QStringLiteral("objectTextAreaInput"));
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->property("text").toString().toStdString(), c.boards);
        // Read-only and not disabled is what is asked for, which in Qt Quick leaves the text
        // selectable.
        EXPECT_TRUE(input->property("readOnly").toBool());
        EXPECT_EQ(s.IsShown("useScreensaver"), c.screensaver);
        EXPECT_EQ(s.IsShown("screensaverText"), c.screensaver);
        // Expected on neither type, even where the other screensaver rows show.
        EXPECT_FALSE(s.IsShown("forcedScreensaver"));
    }
}
} // namespace

namespace
{
// Switches the language with the page already open, so the texts must change in place and not just
// on a newly made page.
TEST(DeviceSpecificPropertiesTest, TheTextsAreRussianInTheRussianInterface)
{
    struct Case
    {
        const char* editor;
        // Evaluated on the editor found by name. The button has its own `text`, while the other
        // rows keep their label as the first child of the editor's grandparent; changing how a row
        // is nested breaks these expressions.
        const char* expression;
        const char* russian;
    };
    const Case cases[] = {
        {"resetChannelSpeakerGain", "text", "Сбросить"},
        {"useHeadset", "parent.parent.children[0].text", "Гарнитура"},
        {"systemMenuItem", "parent.parent.children[0].text", "Система"},
        {"timeToSwitchToHoldModeMs", "parent.parent.children[0].text", "Время активации режима \"С удержанием\", мс"},
        {"lowerBoundHeadsetSpeakerGainDbSlider", "parent.parent.children[0].text", "Динамик гарнитуры"},
    };
    SpecificRig s;
    s.Show(DeviceType::VX612);
    s.rig.editor.bridge.setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    // Makes the engine evaluate the translated bindings again; without it, texts already on the
    // page could stay in English.
    s.rig.harness.Engine().retranslate();
    s.rig.harness.Settle();
    for (const Case& c : cases)
    {
        QQuickItem* editor = s.Shown(c.editor);
        ASSERT_NE(editor, nullptr) << c.editor;
        EXPECT_EQ(s.rig.harness.Eval(editor, QString::fromUtf8(c.expression)).toString().toStdString(), c.russian)
            << c.editor;
    }
    // Puts English back at the end, since the other tests here never set a language themselves.
    s.rig.editor.bridge.setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    s.rig.harness.Engine().retranslate();
}
} // namespace
