// The panel of several devices over the device aggregate of real device
// objects: the model-specific page and its group title for each mix of
// device types (also in Russian), mixed check states, the receive-buffer
// rows by the check state, the range of the menu time, numeric fields that
// refuse what their property cannot hold, the channel gain resets that go to
// every device at once, the custom attributes and the open states of the
// groups kept across engines.

#include "../aggregate/AggregateRig.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using aggregatetest::AggregateRig;
using OrvAdmin::Ui::DeviceData;
using DeviceType = OrvanelCommon::Ui::DeviceType;

// The aliases give the scripts that the tests run short names for the two objects: `aggr` for the
// aggregate and `area` for the panel. The aggregate starts with no objects, so each test loads the
// page first and assigns its devices afterwards.
const QString kMultiDevicePage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 600
    height: 1400
    property alias aggr: aggregate
    property alias area: device_area
    MultiDeviceAggregateObject {
        id: aggregate
        objects: []
    }
    MultiDevicePropertiesArea {
        id: device_area
        objectName: "area"
        width: 560
        aggrObject: aggregate
    }
}
)");

// Builds a JavaScript array literal out of the names the rig's devices have in scripts: a count of
// 3 gives "[d0, d1, d2]", and 0 gives "[]". Numbering starts at d0, so the result covers the whole
// rig only if `count` is the number of devices added so far.
QString DevicesList(std::size_t count)
{
    QStringList names;
    for (std::size_t i = 0; i < count; ++i)
        names << QStringLiteral("d%1").arg(i);
    return QStringLiteral("[%1]").arg(names.join(QStringLiteral(", ")));
}

// The panel over devices of `types`, all selected and every group open.
void ShowPanel(AggregateRig& rig, const std::vector<DeviceType>& types)
{
    // The devices come first because the script below refers to them as d0, d1 and so on, in the
    // order they were added. Calling this on a rig that already has devices would select the
    // earliest ones instead of those of `types`.
    for (DeviceType type : types)
        rig.AddDevice(type);
    rig.Show(kMultiDevicePage);
    rig.Do(QStringLiteral("aggr.objects = %1").arg(DevicesList(types.size())));
    // This call is a toggle: it opens every group while at least one is closed, and closes them
    // all when none is. It therefore leaves the groups open only if one of them was closed before.
    rig.Do(QStringLiteral("area.collapseExpandAll()"));
}

// A missing item and a hidden one both give false, so an expectation of false does not prove that
// the item exists. In Qt Quick `isVisible` also takes the ancestors into account: a row inside a
// hidden parent counts as hidden even if its own flag is set, which is why the tests open the
// groups before asking.
bool Shown(AggregateRig& rig, const char* name)
{
    QQuickItem* item = rig.harness.Find(QString::fromUtf8(name));
    return item != nullptr && item->isVisible();
}

TEST(MultiDevicePanelTest, TheModelSpecificPageAndItsTitleFollowTheMixOfTypes)
{
    // An empty `title` stands for a selection without a model-specific group. The two flags name
    // rows that belong to one kind of device each, so at most one of them is true in a case.
    struct Case
    {
        const char* what;
        std::vector<DeviceType> types;
        const char* title;
        const char* russianTitle;
        bool menuTimeShown;
        bool programModeShown;
    };
    // The third case separates the title from the rows: VX601 with VX612 still gets a common
    // title, but neither the menu time of the one nor the program mode of the other is shown. In
    // the last case a single VX604 is enough to take the whole group away.
    const Case cases[] = {
        {"VX-601 only", {DeviceType::VX601, DeviceType::VX601}, "VX-601", "VX-601", false, true},
        {"VX-612-like", {DeviceType::VX612, DeviceType::VX612}, "VX-612-like", "VX-612 и подобные", true, false},
        {"a mix of VX-6xx", {DeviceType::VX601, DeviceType::VX612}, "VX-6XX-like", "VX-6XX и подобные", false, false},
        {"a device outside the family", {DeviceType::VX612, DeviceType::VX604}, "", "", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case needs its own rig, since the script built by `ShowPanel` counts devices from
        // d0.
        AggregateRig rig;
        ShowPanel(rig, c.types);
        EXPECT_EQ(rig.Text(QStringLiteral("area.specificTitle")), c.title);
        // The group has to be visible exactly when there is a title, so an empty title under a
        // visible header fails here, and so does a title whose group is hidden.
        EXPECT_EQ(Shown(rig, "specificGroup"), *c.title != '\0');
        EXPECT_EQ(Shown(rig, "channelMenuInactivityTime"), c.menuTimeShown);
        EXPECT_EQ(Shown(rig, "programModeAmplifier"), c.programModeShown);
        EXPECT_EQ(Shown(rig, "deviceGroup"), true);

        // Changing the language alone does not re-evaluate translated QML bindings; `retranslate`
        // does that, and settling lets the results arrive before the title is read.
        rig.editor.bridge.setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
        rig.harness.Engine().retranslate();
        rig.harness.Settle();
        EXPECT_EQ(rig.Text(QStringLiteral("area.specificTitle")), c.russianTitle);
        // English is put back so that the first title check of the next case does not depend on
        // the language this one ended with.
        rig.editor.bridge.setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
        rig.harness.Engine().retranslate();
    }
}

TEST(MultiDevicePanelTest, MixedChecksArePartlyCheckedAndTheScreensaverRowsFollowThem)
{
    AggregateRig rig;
    // The last argument is a piece of JSON that begins with a comma, because it continues an
    // object that already has members. The two devices differ only in `UseScreensaver`.
    rig.AddDevice(DeviceType::VX612, [](DeviceData&) {}, L",\"Vx612Specific\":{\"ScreensaverConfig\":{\"UseScreensaver\":true}}");
    rig.AddDevice(DeviceType::VX612, [](DeviceData&) {}, L",\"Vx612Specific\":{\"ScreensaverConfig\":{\"UseScreensaver\":false}}");
    rig.Show(kMultiDevicePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]; area.collapseExpandAll()"));
    QQuickItem* box = rig.harness.Find(QStringLiteral("useScreensaver"));
    QQuickItem* text = rig.harness.Find(QStringLiteral("screensaverText"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(text, nullptr);
    // True on one device and false on the other leave no common value, hence the partial check.
    // The text row stays enabled in that state; only a full uncheck turns it off, as the lines
    // below show.
    EXPECT_EQ(box->property("checkState").toInt(), Qt::PartiallyChecked);
    EXPECT_TRUE(text->isEnabled());
    // Key presses go to the item with active focus, so the box has to take it first. The first
    // Space turns the partial state into Checked and the second turns that into Unchecked.
    rig.harness.Eval(box, QStringLiteral("forceActiveFocus()"));
    rig.harness.Key(Qt::Key_Space);
    EXPECT_EQ(box->property("checkState").toInt(), Qt::Checked);
    rig.harness.Key(Qt::Key_Space);
    rig.harness.Settle();
    EXPECT_EQ(box->property("checkState").toInt(), Qt::Unchecked);
    EXPECT_FALSE(text->isEnabled());
    // Resetting drops the edit, and the devices still hold true and false, so the box returns to
    // the partial state and not to its last clicked one.
    rig.Do(QStringLiteral("aggr.reset()"));
    EXPECT_EQ(box->property("checkState").toInt(), Qt::PartiallyChecked);
}

TEST(MultiDevicePanelTest, TheReceiveBufferRowsFollowTheOwnParametersState)
{
    struct Case
    {
        const char* what;
        bool first;
        bool second;
        bool ownRows;
        bool serverRows;
    };
    // The two pairs of rows are not opposites. The own rows need every device to use its own
    // parameters and the server's rows need none to, so a mix of true and false shows neither
    // pair.
    const Case cases[] = {
        {"all use their own", true, true, true, false},
        {"none does", false, false, false, true},
        {"mixed", true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        rig.AddDevice(DeviceType::VX604, [&c](DeviceData& data) { data.useOwnRtpQueueParams = c.first; });
        rig.AddDevice(DeviceType::VX604, [&c](DeviceData& data) { data.useOwnRtpQueueParams = c.second; });
        rig.Show(kMultiDevicePage);
        rig.Do(QStringLiteral("aggr.objects = [d0, d1]; area.collapseExpandAll()"));
        EXPECT_EQ(Shown(rig, "recvDelay"), c.ownRows);
        EXPECT_EQ(Shown(rig, "recvDelayMax"), c.ownRows);
        EXPECT_EQ(Shown(rig, "serverRecvDelay"), c.serverRows);
        EXPECT_EQ(Shown(rig, "serverRecvDelayMax"), c.serverRows);
    }
}

TEST(MultiDevicePanelTest, NumericFieldsWriteOnlyNumbersTheirPropertyHolds)
{
    // `inAggregate` is what the aggregate holds after Return. For a refused input that is the
    // value from before the typing. `error` also decides how many device changes are expected
    // after applying.
    struct Case
    {
        const char* what;
        const char* field;
        const char* alias;
        const char* typed;
        bool error;
        const char* inAggregate;
    };
    // The same minus sign is refused or accepted depending on the property: "-5" does not fit the
    // unsigned length, which stays 20, while "-7" fits the signed count. The -45 of the refused
    // level is not set in this test; it is the level the rig's devices start with.
    const Case cases[] = {
        {"a negative unsigned", "rtpAudioDataLength", "rtpAudioDataLength", "-5", true, "20"},
        {"letters", "rtpAudioDataLength", "rtpAudioDataLength", "abc", true, "20"},
        {"an exponent", "rtpAudioDataLength", "rtpAudioDataLength", "e3", true, "20"},
        {"a number", "rtpAudioDataLength", "rtpAudioDataLength", "40", false, "40"},
        {"a negative level", "signalActivationLevel", "signalActivationLevel", "-30.5", false, "-30.5"},
        {"a level with letters", "signalActivationLevel", "signalActivationLevel", "x3", true, "-45"},
        {"a negative count", "signalDeactivationCount", "signalDeactivationCount", "-7", false, "-7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        // Both devices get the same length so that the aggregate starts with the common value 20.
        // With different values a refused input could not be told from a field that was empty
        // anyway.
        rig.AddDevice(DeviceType::VX604, [](DeviceData& data) { data.rtpAudioDataLength = 20; });
        rig.AddDevice(DeviceType::VX604, [](DeviceData& data) { data.rtpAudioDataLength = 20; });
        rig.Show(kMultiDevicePage);
        rig.Do(QStringLiteral("aggr.objects = [d0, d1]; area.collapseExpandAll()"));
        QQuickItem* field = rig.harness.Find(QString::fromUtf8(c.field));
        ASSERT_NE(field, nullptr);
        rig.harness.Eval(field, QStringLiteral("forceActiveFocus()"));
        // Selecting everything first makes the typed text replace the old value. Without it "40"
        // would be inserted into the existing "20" and a different number would be checked.
        rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
        rig.harness.Type(QString::fromUtf8(c.typed));
        rig.harness.Key(Qt::Key_Return);
        rig.harness.Settle();
        EXPECT_EQ(field->property("errorState").toBool(), c.error);
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.%1").arg(QString::fromUtf8(c.alias))), c.inAggregate);
        rig.Do(QStringLiteral("aggr.apply()"));
        // A refused input leaves the aggregate unmodified, so applying sends nothing. An accepted
        // number differs from what both devices hold and goes out once for each of them, which
        // makes two.
        EXPECT_EQ(rig.SentDeviceChanges().size(), c.error ? 0u : 2u);
    }
}

TEST(MultiDevicePanelTest, TheMenuTimeStaysInItsRangeAndAnEmptyMixedFieldWritesNothing)
{
    AggregateRig rig;
    // The devices store milliseconds while the aggregate's property is in seconds. The values 3000
    // and 5000 differ, so the field starts empty with the placeholder for different values.
    rig.AddDevice(DeviceType::VX612, [](DeviceData&) {}, L",\"Vx612Specific\":{\"ChannelMenuInactivityTimeMs\":3000}");
    rig.AddDevice(DeviceType::VX612, [](DeviceData&) {}, L",\"Vx612Specific\":{\"ChannelMenuInactivityTimeMs\":5000}");
    rig.Show(kMultiDevicePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]; area.collapseExpandAll()"));
    QQuickItem* field = rig.harness.Find(QStringLiteral("channelMenuInactivityTime"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString().toStdString(), "");
    EXPECT_EQ(field->property("placeholderText").toString().toStdString(), "<different values...>");

    // Return in an untouched mixed field must not count as an edit. Otherwise the empty text would
    // become a common value and overwrite both 3000 and 5000.
    rig.harness.Eval(field, QStringLiteral("forceActiveFocus()"));
    rig.harness.Key(Qt::Key_Return);
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), "false");

    rig.harness.Type(QStringLiteral("9000"));
    rig.harness.Key(Qt::Key_Return);
    rig.harness.Settle();
    // The typed 9000 lies above the upper end of the range, and the aggregate ends up with that
    // end, 2999 seconds, instead of the typed number or an unchanged mixed value.
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.channelMenuInactivityTimeSec")), "2999");
}

TEST(MultiDevicePanelTest, TheGainResetsGoToEveryDeviceAtOnceOutsideApply)
{
    AggregateRig rig;
    ShowPanel(rig, {DeviceType::VX612, DeviceType::VX612, DeviceType::VX612});
    QQuickItem* speaker = rig.harness.Find(QStringLiteral("resetChannelSpeakerGain"));
    QQuickItem* mic = rig.harness.Find(QStringLiteral("resetChannelMicGain"));
    ASSERT_NE(speaker, nullptr);
    ASSERT_NE(mic, nullptr);
    // Emitting the button's signal runs its handler without a mouse position, so the result does
    // not depend on where the button lies on the page.
    rig.harness.Eval(speaker, QStringLiteral("clicked()"));
    // The comparison covers order and repetition as well: each device is asked once, in the order
    // of selection. D0 to D2 are the ids of the devices, not the script names d0 to d2.
    EXPECT_EQ(rig.editor.speakerGainResets,
              (std::vector<QString>{QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("D2")}));
    EXPECT_TRUE(rig.editor.micGainResets.empty());
    rig.harness.Eval(mic, QStringLiteral("clicked()"));
    EXPECT_EQ(rig.editor.micGainResets.size(), 3u);
    // The resets act directly on the devices. They neither mark the aggregate as modified nor
    // leave through the device changes that applying would send.
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), "false");
    EXPECT_TRUE(rig.SentDeviceChanges().empty());
}

TEST(MultiDevicePanelTest, CustomAttributeTitlesPairWithTheirRows)
{
    // The editor keeps pointers to these two objects. They are declared before the rig so that
    // they are destroyed after it.
    OrvAdmin::Ui::CustomAttributeData room;
    room.id = QStringLiteral("room");
    OrvAdmin::Ui::CustomAttributeData floor;
    floor.id = QStringLiteral("floor");
    AggregateRig rig;
    rig.editor.deviceCustomAttributes = {&room, &floor};
    // Titles and attributes are matched by position, so this list has to follow the order of the
    // pointers above: room first, then floor.
    rig.titles.insert(QStringLiteral("deviceCustomAttributesTitles"),
                      QStringList{QStringLiteral("Room"), QStringLiteral("Floor")});
    const std::vector<QStringList> values = {{QStringLiteral("Hall"), QStringLiteral("1")},
                                             {QStringLiteral("Hall"), QStringLiteral("2")}};
    for (const QStringList& rows : values)
    {
        auto& device = rig.AddDevice(DeviceType::VX604);
        // The values are filled in after the device object has been made, so the object has to be
        // told to read its attributes again. Both devices share "Hall" but differ in the second
        // value, which gives one common row and one mixed row.
        rig.devices.back()->customAttributeValues = rows;
        device.refreshCustomAttributes();
    }
    rig.Show(kMultiDevicePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]; area.collapseExpandAll()"));
    // The attribute rows sit in a group of their own. Setting `expanded` directly leaves it open
    // whatever the toggle before did to it.
    rig.harness.Find(QStringLiteral("customAttributesGroup"))->setProperty("expanded", true);
    rig.harness.Settle();
    ASSERT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.count")), "2");
    QQuickItem* first = rig.FindShown(QStringLiteral("customAttributeField0"));
    QQuickItem* second = rig.FindShown(QStringLiteral("customAttributeField1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->property("text").toString().toStdString(), "Hall");
    EXPECT_EQ(second->property("text").toString().toStdString(), "");
    EXPECT_EQ(second->property("placeholderText").toString().toStdString(), "<different values...>");

    // Per keystroke while automatic application is off.
    rig.harness.Eval(second, QStringLiteral("forceActiveFocus()"));
    rig.harness.Type(QStringLiteral("7"));
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.itemAt(1).userValue")), "7");
    // The typed 7 is dropped here so that the floor row is mixed again. The last check of the test
    // relies on that row being untouched when the changes are applied.
    rig.Do(QStringLiteral("aggr.reset()"));

    // Only when editing finishes while it is on.
    rig.Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = true"));
    rig.harness.Eval(first, QStringLiteral("forceActiveFocus()"));
    // The End key puts the cursor behind "Hall", so the typed letter gives "Halls". Until Return
    // the aggregate still has to read "Hall".
    rig.harness.Key(Qt::Key_End);
    rig.harness.Type(QStringLiteral("s"));
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.itemAt(0).userValue")), "Hall");
    rig.harness.Key(Qt::Key_Return);
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.itemAt(0).userValue")), "Halls");
    rig.Do(QStringLiteral("aggr.apply()"));
    const std::vector<std::string> sent = rig.SentDeviceChanges();
    ASSERT_EQ(sent.size(), 2u);
    // Both devices get the new room, but the floor has to be absent from the message altogether.
    // Sending it would replace the separate values "1" and "2" with one common value.
    for (const std::string& text : sent)
    {
        EXPECT_NE(text.find("\"room\":\"Halls\""), std::string::npos) << text;
        EXPECT_EQ(text.find("\"floor\""), std::string::npos) << text << ": the mixed row left empty";
    }
}

TEST(MultiDevicePanelTest, TheOpenStatesOfTheGroupsSurviveANewEngine)
{
    // Both rigs get these same settings, and the shared pointer keeps them alive after the first
    // rig is gone. They are the path by which the open states reach the second engine.
    const auto settings = std::make_shared<guitest::TempAppSettings>();
    const char* const groups[] = {"deviceGroup", "voxGroup", "specificGroup", "audioGroup"};
    {
        // The inner block ends the first rig, and its engine with it, before the second one is
        // made, so nothing but the settings can carry the states over.
        AggregateRig rig(settings);
        ShowPanel(rig, {DeviceType::VX612, DeviceType::VX612});
        for (const char* group : groups)
            EXPECT_TRUE(rig.harness.Find(QString::fromUtf8(group))->property("expanded").toBool()) << group;
        // With one group closed out of four, the toggle has to open that one and must not close
        // the other three.
        rig.harness.Find(QStringLiteral("voxGroup"))->setProperty("expanded", false);
        rig.Do(QStringLiteral("area.collapseExpandAll()"));
        for (const char* group : groups)
            EXPECT_TRUE(rig.harness.Find(QString::fromUtf8(group))->property("expanded").toBool()) << group;
        rig.harness.Find(QStringLiteral("audioGroup"))->setProperty("expanded", false);
    }
    // The devices are added by hand here because `ShowPanel` would toggle the groups and so
    // overwrite the restored states before they are checked.
    AggregateRig rig(settings);
    rig.AddDevice(DeviceType::VX612);
    rig.AddDevice(DeviceType::VX612);
    rig.Show(kMultiDevicePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]"));
    EXPECT_TRUE(rig.harness.Find(QStringLiteral("deviceGroup"))->property("expanded").toBool());
    EXPECT_FALSE(rig.harness.Find(QStringLiteral("audioGroup"))->property("expanded").toBool());
    // The audio group is still closed as restored, so the first toggle opens everything. Nothing
    // is closed after that, so the second toggle closes all the groups.
    rig.Do(QStringLiteral("area.collapseExpandAll()"));
    EXPECT_TRUE(rig.harness.Find(QStringLiteral("audioGroup"))->property("expanded").toBool());
    rig.Do(QStringLiteral("area.collapseExpandAll()"));
    for (const char* group : groups)
        EXPECT_FALSE(rig.harness.Find(QString::fromUtf8(group))->property("expanded").toBool()) << group;
}
} // namespace
