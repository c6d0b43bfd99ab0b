// One abonent's common properties and sound processing over the real data
// manager's abonent objects: the rows shown and the editors enabled by the
// abonent's kind, "Clear group", the fields kept to their ranges, the noise
// gate and gain control rules, the custom attributes, and every edit kept in
// the edit buffer.

#include "AbonentPanelFixture.h"

#include "rest_api/Group.h"

#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using abonentpaneltest::AbonentJson;
using abonentpaneltest::DeviceOf;
using abonentpaneltest::json;

// Shows the common and sound processing panels side by side, both bound to one `host.abonent`, and
// checks what they display and what they write for abonents of different kinds. A test calls Open
// to load the devices and show this page, then Bind to choose the abonent; Toggle and Replace edit
// by the keyboard. Results are read twice, from the named item and from the abonent's object in
// the data manager, because a field may show a value it has not written. Edits belong in the
// object's edit buffer, so several tests end by checking that the client recorded no request.
const QString kComponentsPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 560
    height: 1800
    property var abonent: null
    Column {
        width: 540
        AbonentPropertiesComponents.CommonProperties {
            objectName: "common"
            width: parent.width
            abonent: host.abonent
            showDeviceType: true
        }
        AbonentPropertiesComponents.SoundProcessing {
            objectName: "sound"
            width: parent.width
            abonent: host.abonent
        }
    }
}
)");


// The destructor resets the harness here although the base does the same: C++ destroys the members
// of this class before the base destructor runs, so `serverSays` would otherwise be gone while the
// view still had it as its bridge.
class AbonentPropertiesComponentsTest : public abonentpaneltest::AbonentPanelFixture
{
protected:
    // The view goes before the bridge's stand-in it reads.
    ~AbonentPropertiesComponentsTest() override { harness.reset(); }

    void Open(QObject* bridgeStandIn = nullptr)
    {
        // Gives the custom attributes their titles, which is why that group is expected to show
        // even while no abonent is bound.
        datamanagertest::LoadTableAttribute(*manager);
        // The records differ in just what the tests ask about: "a1" names a matrix group, "c4"
        // stores its noise gate as off, "tl" is linked while "tu" is not, and "tpu" is an unlinked
        // abonent of a partner trunk.
        Load({
            DeviceOf("p1", "VX612", json::array({AbonentJson("a1", {{"GroupId", "mg1"}})})),
            DeviceOf("p0", "VX601", json::array({AbonentJson("b1")})),
            DeviceOf("px", "VX632", json::array({AbonentJson("x1")})),
            DeviceOf("g4", "VX604", json::array({AbonentJson("c4", {{"AudioIoNum", 3},
                                                                    {"NoiseGateParams", {{"Enabled", false}}}})})),
            DeviceOf("v1", "Virtual", json::array({AbonentJson("va", {{"AbonentVirtualSpecific", {{"MappedAboId", ""}}}})})),
            DeviceOf("tm", "Trunk", json::array({abonentpaneltest::TrunkAbonentJson("tl", "a1"), abonentpaneltest::TrunkAbonentJson("tu", "")}), abonentpaneltest::TrunkOfRole("Master")),
            DeviceOf("tp", "Trunk", json::array({abonentpaneltest::TrunkAbonentJson("tpu", "")}), abonentpaneltest::TrunkOfRole("Partner")),
        });
        // The Id has to equal the GroupId of "a1"; through it the group box finds the name "Matrix
        // group".
        RestApi::Group group;
        group.Id = L"mg1";
        group.Name = L"Matrix group";
        group.Color = 0x00ff00;
        manager->LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(1, group));
        // Load has cleared the record already, but the groups were loaded after that, so it is
        // cleared again: later checks then count only what the page itself sends.
        client.Clear();
        Show(kComponentsPage, bridgeStandIn);
    }
    // Toggles the check box by the keyboard (it may lie below the view).
    void Toggle(const char* name)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        // Keys go to whichever item has the focus, so it has to be on the check box before Space
        // is sent.
        harness->Eval(item, QStringLiteral("forceActiveFocus()"));
        harness->Key(Qt::Key_Space);
        harness->Settle();
    }
    // Selects the field's text and types `text` over it, then Return.
    void Replace(const char* name, const QString& text)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness->Eval(item, QStringLiteral("forceActiveFocus()"));
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        // Deleting first makes an empty `text` work too: typing nothing over a selection would
        // leave the old text in place.
        harness->Key(Qt::Key_Delete);
        harness->Type(text);
        // Return finishes the editing, for what a field corrects or writes only at that point.
        harness->Key(Qt::Key_Return);
        harness->Settle();
    }

    // The bridge's answer as the server's configuration gives it, for the
    // test that stands in for the bridge; it outlives the view.
    QQmlPropertyMap serverSays;
};

TEST_F(AbonentPropertiesComponentsTest, RowsAndEditorsFollowTheAbonentsKind)
{
    struct Case
    {
        const char* abonent;
        bool audioIo;
        bool muting;
        bool matrices;
        bool title;
        bool enabledBox;
        const char* shownId;
    };
    // Without an abonent the rows stay visible and only the editors are disabled, so the "" row
    // expects true for the rows and false for title and enabled box. "x1" is the opposite: its
    // rows are hidden but both editors work. "tl" and "tu" differ only in the link, and the linked
    // one's title cannot be edited.
    const Case cases[] = {
        {"", true, true, true, false, false, ""},
        {"a1", false, false, true, true, true, "a1"},
        {"b1", false, true, true, true, true, "b1"},
        {"x1", false, false, false, true, true, "x1"},
        {"c4", true, true, true, true, true, "c4"},
        {"va", true, true, true, true, false, "va"},
        {"tl", true, true, true, false, true, "tl"},
        {"tu", true, true, true, true, true, "tu"},
        {"tpu", true, true, true, false, true, "tpu"},
    };
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.abonent);
        Bind(c.abonent);
        EXPECT_EQ(Shown("audioIoNum"), c.audioIo);
        EXPECT_EQ(Shown("audioIoMode"), c.audioIo);
        EXPECT_EQ(Shown("globalAutoMuteEnabled"), c.muting);
        EXPECT_EQ(Shown("abonentMatricesGroup"), c.matrices);
        EXPECT_EQ(Enabled("abonentTitle"), c.title);
        EXPECT_EQ(Enabled("abonentEnabled"), c.enabledBox);
        EXPECT_EQ(Property("abonentId", "text"), c.shownId);
        // These editors depend on there being an abonent at all, not on its kind, so one flag
        // serves the whole list.
        const bool some = *c.abonent != '\0';
        for (const char* editor : {"abonentComment", "showGroup", "muteIn", "abonentAlias", "logServiceTapMode",
                                   "enableDBLogging", "isIfbSource", "enableEchoCanceller", "noiseGateEnabled"})
            EXPECT_EQ(Enabled(editor), some) << editor;
        EXPECT_EQ(Shown("abonentCustomAttributesGroup"), true) << "titles exist";
    }
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(AbonentPropertiesComponentsTest, ClearGroupWritesTheEmptyGroupIntoTheEditBuffer)
{
    Open();
    Bind("c4");
    EXPECT_FALSE(Shown("clearGroupButton"));
    // The button needs a group to clear: "c4" has none and hides it, "a1" is in "mg1" and shows
    // it.
    Bind("a1");
    ASSERT_TRUE(Shown("clearGroupButton"));
    EXPECT_EQ(Property("matrixGroup", "displayText"), "Matrix group");
    Press("clearGroupButton");
    EXPECT_EQ(Text(QStringLiteral("host.abonent.matrixGroupId")), "");
    // An index of -1 is a combo box with nothing selected, so the old group's name does not linger
    // after the clearing.
    EXPECT_EQ(Find("matrixGroup")->property("currentIndex").toInt(), -1);
    EXPECT_FALSE(Shown("clearGroupButton"));
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(AbonentPropertiesComponentsTest, FieldsKeepToWhatTheyMayHold)
{
    struct Case
    {
        const char* field;
        const char* property;
        const char* typed;
        const char* held;
    };
    // The keys arrive one by one, so a refused key leaves what was typed before it: "-101" stops
    // at "-10" since the last digit would pass -100, the ninth digit of "123456789" is dropped,
    // and "-30" loses its minus. A finished entry is corrected instead: "5" becomes 0, and an
    // empty level becomes -100.
    const Case cases[] = {
        {"abonentTitle", "title", "a;b", "ab"},
        {"globalAutoMuteLevelDb", "globalAutoMuteLevelDb", "-101", "-10"},
        {"globalAutoMuteLevelDb", "globalAutoMuteLevelDb", "5", "0"},
        {"globalAutoMuteLevelDb", "globalAutoMuteLevelDb", "", "-100"},
        {"audioProcessorResetIntervalSeconds", "audioProcessorResetIntervalSeconds", "123456789", "12345678"},
        {"audioProcessorResetIntervalSeconds", "audioProcessorResetIntervalSeconds", "0", "0"},
        {"noiseGateThresholdDb", "noiseGateThresholdDb", "-4x2", "-42"},
        {"noiseGateDelayMs", "noiseGateDelayMs", "-30", "30"},
    };
    Open();
    Bind("c4");
    EXPECT_FALSE(Enabled("globalAutoMuteLevelDb")) << "while muting on the device is off";
    EXPECT_FALSE(Enabled("noiseGateThresholdDb")) << "while the gate is off";
    EXPECT_FALSE(Enabled("noiseGateDelayMs"));
    // A disabled field takes no keys, so both boxes are switched on before the cases run. One
    // toggle is enough for the gate because the record of "c4" stores it as off.
    Toggle("globalAutoMuteEnabled");
    Toggle("noiseGateEnabled");
    ASSERT_TRUE(Enabled("globalAutoMuteLevelDb"));
    ASSERT_TRUE(Enabled("noiseGateThresholdDb"));
    ASSERT_TRUE(Enabled("noiseGateDelayMs"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        Replace(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(Property(c.field, "text"), c.held);
        EXPECT_EQ(Text(QStringLiteral("host.abonent.%1").arg(QString::fromUtf8(c.property))), c.held);
    }
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    EXPECT_TRUE(client.Requests().empty()) << "only the edit buffer";
}

// An empty title is the abonent's own: wherever it is named its ID stands
// in. Clearing the field writes it, and the empty field shows the ID and
// says in its tool tip what it takes and what empty means.
TEST_F(AbonentPropertiesComponentsTest, AnEmptiedTitleIsWrittenAndTheFieldShowsTheIdThatStandsIn)
{
    Open();
    Bind("b1");
    // The title starts as "Title b1"; had it been empty from the start, the check after the
    // clearing would prove nothing.
    ASSERT_NE(Text(QStringLiteral("host.abonent.title")), "");
    Replace("abonentTitle", QString());
    EXPECT_EQ(Text(QStringLiteral("host.abonent.title")), "");
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    QQuickItem* title = Find("abonentTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Property("abonentTitle", "placeholderText"), "b1");
    EXPECT_EQ(harness->Eval(title, QStringLiteral("ToolTip.text")).toString().toStdString(),
              "Any text without \";\"; left empty, the abonent is shown by its ID");
    // With no abonent there is no ID to stand in, so the hint has to go as well.
    Bind("");
    EXPECT_EQ(Property("abonentTitle", "placeholderText"), "");
}

// The page's Apply follows the abonent's edit buffer: the reboot interval
// goes into it as typed, not only once the focus leaves the field; with
// automatic application each change would go to the server, so then only
// when editing finishes.
TEST_F(AbonentPropertiesComponentsTest, TheRebootIntervalGoesIntoTheEditBufferAsTyped)
{
    Open();
    for (const bool autoApply : {false, true})
    {
        SCOPED_TRACE(autoApply ? "auto apply on" : "auto apply off");
        harness->Eval(harness->AppWindow(), QStringLiteral("generalSettings.autoApplyChanges = %1").arg(autoApply));
        // Each round takes its own abonent: after the first one "c4" holds 750 and is modified,
        // which would fail the two preconditions below.
        Bind(autoApply ? "b1" : "c4");
        ASSERT_FALSE(Flag(QStringLiteral("host.abonent.modified")));
        const std::string before = Text(QStringLiteral("host.abonent.audioProcessorResetIntervalSeconds"));
        ASSERT_NE(before, "750");
        QQuickItem* field = Find("audioProcessorResetIntervalSeconds");
        ASSERT_NE(field, nullptr);
        harness->Eval(field, QStringLiteral("forceActiveFocus()"));
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        harness->Type(QStringLiteral("750"));
        harness->Settle();
        // The focus must still be in the field here, otherwise the value could have been written
        // by the end of editing and not by the typing.
        ASSERT_TRUE(field->hasActiveFocus());
        EXPECT_EQ(Property("audioProcessorResetIntervalSeconds", "text"), "750");
        // Before Return, with automatic application off the object holds 750 and is modified; with
        // it on the object keeps its old value and is unmodified, though the field shows 750 both
        // times.
        EXPECT_EQ(Text(QStringLiteral("host.abonent.audioProcessorResetIntervalSeconds")), autoApply ? before : "750");
        EXPECT_EQ(Flag(QStringLiteral("host.abonent.modified")), !autoApply);
        harness->Key(Qt::Key_Return);
        harness->Settle();
        EXPECT_EQ(Text(QStringLiteral("host.abonent.audioProcessorResetIntervalSeconds")), "750");
        EXPECT_EQ(Property("audioProcessorResetIntervalSeconds", "text"), "750");
    }
}

TEST_F(AbonentPropertiesComponentsTest, GainControlIsOffWhileTheServerDisablesIt)
{
    // Set before Open, so that the page already finds the value when it is first built.
    serverSays.insert(QStringLiteral("disableAutoGainControl"), true);
    Open(&serverSays);
    Bind("c4");
    EXPECT_FALSE(Enabled("enableGainController"));
    EXPECT_TRUE(Enabled("enableEchoCanceller"));
    serverSays.insert(QStringLiteral("disableAutoGainControl"), false);
    // QQmlPropertyMap does not emit valueChanged for an insert from C++, so the signal is raised
    // by hand for whoever listens to it.
    Q_EMIT serverSays.valueChanged(QStringLiteral("disableAutoGainControl"), false);
    harness->Settle();
    EXPECT_TRUE(Enabled("enableGainController"));
    Bind("");
    EXPECT_FALSE(Enabled("enableGainController")) << "nor without an abonent";
}

TEST_F(AbonentPropertiesComponentsTest, CustomAttributesFollowTheAbonentsModel)
{
    Open();
    // The group is opened before the first look, so that a missing field means there is no abonent
    // and not merely a closed group.
    Find("abonentCustomAttributesGroup")->setProperty("expanded", true);
    harness->Settle();
    EXPECT_EQ(Find("customAttributeField0"), nullptr) << "no fields without an abonent";
    Bind("a1");
    ASSERT_NE(Find("customAttributeField0"), nullptr);
    TypeInto("customAttributeField0", QStringLiteral("Desk"));
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    EXPECT_TRUE(client.Requests().empty());
}
} // namespace
