// The panel of several abonents over the selection's aggregate of the real
// data manager's abonent objects: every row's common value or mixed mark,
// the two pairs of rows over one member, the noise-gate box, the
// noise-suppression rows by the abonents' devices, numeric fields over
// different values that are left without typing, a typed gain clamped in
// the Russian form, the partly checked box under clicks, the custom
// attributes group, the empty panel, and the open states of the groups kept
// across engines; showing the panel and passing the focus through it write
// nothing.

#include "MultiAbonentPanelFixture.h"

#include "../common/EditorRig.h"
#include "WaitFor.h"

#include <QtCore/QLocale>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using multiabonenttest::json;

// Drives the panel of several abonents from outside: the pages build it around an ObjectSelection,
// and the tests compare what its editors show with the aggregate's state and with the
// ChangeAbonent requests the client received. Data goes from JSON members through the real data
// manager into the selection, and from there through `multiAbonentObject` into the rows. An edit
// goes back into the aggregate and is sent only on `apply()`. The order is fixed: load the panels,
// show the page, then select, because the selection belongs to the page. A test that builds
// several views in a loop starts each one with FreshView.
const QString kMultiAbonentAreaPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 600
    height: 1800
    property alias selection: object_selection
    property alias area: abonent_area
    property alias emptyAggregate: empty_aggregate
    property var aggregate: object_selection.multiAbonentObject
    ObjectSelection {
        id: object_selection
    }
    MultiAbonentAggregateObject {
        id: empty_aggregate
        objects: []
    }
    MultiAbonentPropertiesArea {
        id: abonent_area
        objectName: "area"
        width: 560
        aggrObject: host.aggregate
    }
}
)");

// The two blocks through the components file's names, as a host outside
// the module places them.
const QString kMultiAbonentBlocksPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 600
    height: 1200
    property alias selection: object_selection
    property var aggregate: object_selection.multiAbonentObject
    ObjectSelection {
        id: object_selection
    }
    Column {
        width: 560
        MultiAbonentPropertiesComponents.MultiCommonProperties {
            width: parent.width
            aggrObject: host.aggregate
        }
        MultiAbonentPropertiesComponents.MultiSoundProcessingProperties {
            width: parent.width
            aggrObject: host.aggregate
        }
    }
}
)");

// The members every abonent of a test starts from, changed by `changes`.
json AbonentValues(const json& changes = json::object())
{
    // The three level and flag groups matter to the tests below: the noise gate starts on, so its
    // box is shown, and MuteIn starts true, so one abonent changed to false is enough to make that
    // box mixed.
    json values = {
        {"InGain", 3.5},
        {"OutGain", -2.0},
        {"Enabled", true},
        {"MuteIn", true},
        {"MuteOut", false},
        {"EnableLogging", true},
        {"GlobalAutoMuteEnabled", true},
        {"GlobalAutoMuteLevelDb", -20},
        {"EnableDBLogging", false},
        {"EnableEchoCanceller", true},
        {"EnableNoiseSuppression", false},
        {"NsLevel", "High"},
        {"EnableGainControl", true},
        {"EnableTransientSuppression", false},
        {"AudioProcessorResetIntervalSeconds", 60},
        {"NoiseGateParams", {{"Enabled", true}, {"ThresholdDb", -40}, {"DelayMs", 100}}},
    };
    // A merge patch goes into nested objects member by member. Changing NoiseGateParams with only
    // DelayMs 200 leaves Enabled true and ThresholdDb -40. A null in `changes` would remove the
    // member instead of setting it.
    values.merge_patch(changes);
    return values;
}

// Adds to the fixture the usual opening of the panel and the typing of a whole new value. The
// helpers use ASSERT, which leaves only the helper itself, so a caller that cannot go on after a
// failure wraps the call in ASSERT_NO_FATAL_FAILURE.
class MultiAbonentPropertiesAreaTest : public multiabonenttest::MultiAbonentPanelFixture
{
protected:
    // The panel over the abonents of `abonents`, all selected, both groups
    // open and laid out.
    void Open(const std::vector<json>& abonents, const std::vector<const char*>& deviceTypes = {})
    {
        // The manager must hold the abonents before SelectAll looks them up by id, and the page
        // must exist before SelectAll can assign to its `host.selection`.
        LoadPanels(abonents, deviceTypes);
        ASSERT_NE(Show(kMultiAbonentAreaPage), nullptr);
        SelectAll(abonents.size());
        // The groups are collapsed in a view without kept settings. They are opened here so that
        // the rows count as shown and their editors can be used by the tests.
        for (const char* group : {"abonentGroup", "soundProcessingGroup"})
            Find(group)->setProperty("expanded", true);
        harness->Settle();
        // The layouts place their items when the window is drawn.
        (void)harness->Grab();
    }
    // Meant for two or three abonents. Select takes an initializer_list, which cannot be built
    // from a count at run time, so each size has its own branch.
    void SelectAll(std::size_t count)
    {
        const char* const ids[] = {"a1", "a2", "a3"};
        ASSERT_LE(count, 3u);
        if (count == 2)
            Select({ids[0], ids[1]});
        else
            Select({ids[0], ids[1], ids[2]});
    }
    // Types `text` over the whole text of the named field, then Return.
    void TypeOver(const char* name, const QString& text)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness->Eval(item, QStringLiteral("forceActiveFocus()"));
        // Selecting everything first makes the typed text replace the old one: "-30" over "-40"
        // gives "-30", not "-40-30". In a mixed field the text is empty and there is nothing to
        // select.
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        harness->Type(text);
        // Return finishes the edit. The tests read the clamped and formatted text, or the other
        // row of the pair, only after this.
        harness->Key(Qt::Key_Return);
        harness->Settle();
    }
};

TEST_F(MultiAbonentPropertiesAreaTest, EachRowShowsTheCommonValueOrTheMixedMark)
{
    // InGain becomes 3.5, 0.0, 3.5, the interval 60, 30, 60 and the delay 100, 200, 100, so these
    // are mixed. The second abonent's logging and the third's MuteIn make those boxes mixed too.
    // All other members are equal.
    ASSERT_NO_FATAL_FAILURE(Open({
        AbonentValues(),
        AbonentValues({{"InGain", 0.0}, {"EnableLogging", false}, {"AudioProcessorResetIntervalSeconds", 30},
                       {"NoiseGateParams", {{"DelayMs", 200}}}}),
        AbonentValues({{"MuteIn", false}}),
    }));
    struct Case
    {
        const char* item;
        const char* property;
        const char* shown;
    };
    const char* const mixed = "<different values...>";
    // Check states are Qt's: 0 unchecked, 1 partly checked, 2 checked. A mixed number has two
    // entries, an empty text and the mark as placeholder, while a common number must leave the
    // placeholder empty.
    const Case cases[] = {
        {"inGain", "text", ""},
        {"inGain", "placeholderText", mixed},
        {"outGain", "text", "-2.0"},
        {"outGain", "placeholderText", ""},
        {"enabledState", "checkState", "2"},
        {"muteInState", "checkState", "1"},
        {"muteOutState", "checkState", "0"},
        {"enableLoggingState", "checkState", "1"},
        {"autoMuteEnabled", "checkState", "2"},
        {"autoMuteLevel", "text", "-20"},
        {"autoMuteEnabledTwin", "checkState", "2"},
        {"autoMuteValue", "text", "-20"},
        {"autoMuteValue", "placeholderText", ""},
        {"enableDBLogging", "checkState", "0"},
        {"enableEchoCancellerState", "checkState", "2"},
        {"enableNoiseSuppressionState", "checkState", "0"},
        {"nsLevel", "displayText", "High"},
        {"enableGainControllerState", "checkState", "2"},
        {"enableTransientSuppressionState", "checkState", "0"},
        {"audioProcessorResetIntervalSeconds", "text", ""},
        {"audioProcessorResetIntervalSeconds", "placeholderText", mixed},
        {"noiseGateEnabled", "checkState", "2"},
        {"noiseGateThresholdDb", "text", "-40"},
        {"noiseGateThresholdDb", "placeholderText", ""},
        {"noiseGateDelayMs", "text", ""},
        {"noiseGateDelayMs", "placeholderText", mixed},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Value(c.item, c.property), c.shown) << c.item << "." << c.property;
        EXPECT_TRUE(Shown(c.item)) << c.item;
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, TheTwoRowsOfOneMemberShowEachOthersChange)
{
    struct Case
    {
        const char* what;
        const char* edited;
        // Typed into the edited field; null: the box is toggled.
        const char* typed;
        // The row bound to the same member as the edited one. It must follow without being touched
        // itself.
        const char* other;
        const char* property;
        const char* shown;
    };
    const Case cases[] = {
        {"checking Auto mute", "autoMuteEnabled", nullptr, "autoMuteEnabledTwin", "checkState", "2"},
        {"checking Auto mute:", "autoMuteEnabledTwin", nullptr, "autoMuteEnabled", "checkState", "2"},
        {"typing the level", "autoMuteLevel", "-30", "autoMuteValue", "text", "-30"},
        {"typing the value", "autoMuteValue", "-30", "autoMuteLevel", "text", "-30"},
    };
    // Only the first abonent differs, with false and -10 against true and -20, so both members
    // start mixed and each case can see its edit arrive.
    ASSERT_NO_FATAL_FAILURE(Open({AbonentValues({{"GlobalAutoMuteEnabled", false}, {"GlobalAutoMuteLevelDb", -10}}),
                                  AbonentValues(), AbonentValues()}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The mixed state is an empty text for the numeric rows and check state 1 for the boxes;
        // `typed` tells which kind the case has.
        ASSERT_EQ(Value(c.other, c.property), c.typed ? "" : "1") << "mixed before the edit";
        if (c.typed)
            TypeOver(c.edited, QString::fromUtf8(c.typed));
        else
            KeyInto(c.edited, Qt::Key_Space);
        EXPECT_EQ(Value(c.other, c.property), c.shown);
        EXPECT_EQ(Value(c.edited, c.property), c.shown);
        // Drops the edit held in the aggregate, which makes both rows mixed again. Without it the
        // next case would fail its check for the mixed state.
        Run(QStringLiteral("host.aggregate.reset()"));
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, TheNoiseGateBoxShowsOnlyWhileTheGateIsOnForEveryAbonent)
{
    struct Case
    {
        const char* what;
        bool first;
        bool second;
        bool shown;
    };
    const Case cases[] = {
        {"on for all", true, true, true},
        {"on for one of them", true, false, false},
        {"off for all", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one manager but load different abonents into it, so each gets a new
        // engine and page, with nothing left over from the page before.
        FreshView();
        ASSERT_NO_FATAL_FAILURE(Open({AbonentValues({{"NoiseGateParams", {{"Enabled", c.first}}}}),
                                      AbonentValues({{"NoiseGateParams", {{"Enabled", c.second}}}})}));
        EXPECT_EQ(Shown("noiseGateBox"), c.shown);
        EXPECT_EQ(Shown("noiseGateThresholdDb"), c.shown);
        // Checking the gate for all of them shows the box.
        if (!c.shown)
        {
            // One key press is enough from either start: the mixed box goes from 1 to 2 and the
            // unchecked one from 0 to 2.
            KeyInto("noiseGateEnabled", Qt::Key_Space);
            EXPECT_EQ(Value("noiseGateEnabled", "checkState"), "2");
            EXPECT_TRUE(Shown("noiseGateBox"));
        }
        harness.reset();
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, NoiseSuppressionIsEditableOnlyWhereEveryAbonentAllowsIt)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> deviceTypes;
        bool editable;
    };
    // The middle case is the one that tells "every abonent" from "any abonent": a single desktop
    // device among the panels disables the rows for the whole selection.
    const Case cases[] = {
        {"intercom panels", {"VX612", "VX612"}, true},
        {"a desktop device among them", {"VX612", "Desktop"}, false},
        {"desktop devices", {"Desktop", "Desktop"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FreshView();
        ASSERT_NO_FATAL_FAILURE(Open({AbonentValues(), AbonentValues()}, c.deviceTypes));
        EXPECT_EQ(Enabled("enableNoiseSuppressionState"), c.editable);
        EXPECT_EQ(Enabled("nsLevel"), c.editable);
        // The control: echo cancelling stays editable in all three cases, so a disabled
        // noise-suppression row is not just the effect of a disabled panel.
        EXPECT_TRUE(Enabled("enableEchoCancellerState"));
        harness.reset();
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, AMixedNumericFieldLeftWithoutTypingWritesNothing)
{
    // The two abonents differ in all four numeric members used below, for example 3.5 and 0.0 for
    // InGain, so each field starts empty. An empty text taken for a number would overwrite both
    // values.
    ASSERT_NO_FATAL_FAILURE(Open({
        AbonentValues(),
        AbonentValues({{"InGain", 0.0}, {"OutGain", 1.0}, {"GlobalAutoMuteLevelDb", -50},
                       {"AudioProcessorResetIntervalSeconds", 5}}),
    }));
    struct Case
    {
        const char* field;
        bool byReturn;
    };
    const Case cases[] = {
        {"inGain", true},
        {"inGain", false},
        {"outGain", true},
        {"autoMuteLevel", true},
        {"autoMuteLevel", false},
        {"audioProcessorResetIntervalSeconds", true},
        {"audioProcessorResetIntervalSeconds", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + (c.byReturn ? " left by Return" : " left by the focus"));
        // Return tries to finish an edit that never began. Shift only gives the field the focus
        // and a key that enters no text, so that leaving it by the focus is tested alone.
        if (c.byReturn)
            KeyInto(c.field, Qt::Key_Return);
        else
            KeyInto(c.field, Qt::Key_Shift);
        // The focus passes to another field.
        KeyInto("enabledState", Qt::Key_Shift);
        EXPECT_EQ(Value(c.field, "text"), "");
        EXPECT_EQ(Value(c.field, "activeFocus"), "false");
        EXPECT_EQ(Text("host.aggregate.modified"), "false");
    }
    // Applying an unmodified aggregate must send nothing. The count covers the whole test, as the
    // client is not cleared on the way.
    Run(QStringLiteral("host.aggregate.apply()"));
    EXPECT_EQ(AbonentChanges(), 0u);
}

TEST_F(MultiAbonentPropertiesAreaTest, ATypedInGainIsClampedAndShownInTheRussianForm)
{
    // Set before the page is built and kept until the test ends, so that the fields format and
    // read numbers with a decimal comma throughout.
    const editortest::DefaultLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    ASSERT_NO_FATAL_FAILURE(
        Open({AbonentValues(), AbonentValues({{"InGain", 0.0}}), AbonentValues({{"InGain", -6.0}})}));
    ASSERT_EQ(Value("inGain", "text"), "");
    TypeOver("inGain", QStringLiteral("20"));
    // 20 is above the upper limit and becomes 12, shown with one decimal as "12,0".
    EXPECT_EQ(Value("inGain", "text"), "12,0");
    // The aggregate holds the number itself, without the locale's form, so the clamping is seen
    // here apart from the formatting.
    EXPECT_EQ(Text("Number(host.aggregate.inGain)"), "12");
    Run(QStringLiteral("host.aggregate.apply()"));
    // The starting values 3.5, 0.0 and -6.0 all differ from 12, so each abonent gets a change. The
    // text searched for below is found whether the number is written as 12 or 12.0.
    const std::vector<std::string> sent = Sent(L"ChangeAbonent");
    ASSERT_EQ(sent.size(), 3u) << "one change per abonent";
    for (const std::string& text : sent)
        EXPECT_NE(text.find("\"InGain\":12"), std::string::npos) << text;
}

TEST_F(MultiAbonentPropertiesAreaTest, AnEditReachesEveryAbonentItChangesInOneRequestEachOnApply)
{
    struct Case
    {
        const char* what;
        const char* item;
        // Typed over the field's text; null: `key` goes to the editor.
        const char* typed;
        // Used only when `typed` is null; the cases that type leave it 0.
        int key;
        const char* sent;
        // The abonents whose value the edit changes.
        std::size_t changed;
    };
    // MuteIn is true, false, true, so checking the mixed box changes only the second abonent and
    // one request goes out. The other members start equal in all three (High, -40, 60), so a new
    // value changes all three. Key Up moves the level one entry, from High to Moderate.
    const Case cases[] = {
        {"a mixed box", "muteInState", nullptr, Qt::Key_Space, "\"MuteIn\":true", 1},
        {"a level", "nsLevel", nullptr, Qt::Key_Up, "\"NsLevel\":\"Moderate\"", 3},
        {"the gate's threshold", "noiseGateThresholdDb", "-30", 0, "\"ThresholdDb\":-30", 3},
        {"the processor interval", "audioProcessorResetIntervalSeconds", "15", 0,
         "\"AudioProcessorResetIntervalSeconds\":15", 3},
    };
    ASSERT_NO_FATAL_FAILURE(Open({AbonentValues(), AbonentValues({{"MuteIn", false}}), AbonentValues()}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Makes the request counts below belong to this case alone.
        client.Clear();
        if (c.typed)
            TypeOver(c.item, QString::fromUtf8(c.typed));
        else
            KeyInto(c.item, c.key);
        EXPECT_EQ(Text("host.aggregate.modified"), "true");
        EXPECT_EQ(AbonentChanges(), 0u) << "held in the aggregate until applied";
        Run(QStringLiteral("host.aggregate.apply()"));
        const std::vector<std::string> sent = Sent(L"ChangeAbonent");
        // The number of requests shows that an abonent which already has the new value is left
        // out, not sent an unchanged one.
        ASSERT_EQ(sent.size(), c.changed) << "one change per changed abonent";
        for (const std::string& text : sent)
            EXPECT_NE(text.find(c.sent), std::string::npos) << text;
        // The change comes back only with the server's notification: the
        // next case starts from the values loaded.
        Run(QStringLiteral("host.aggregate.reset()"));
        for (const char* id : {"a1", "a2", "a3"})
            Run(AbonentObject(id) + QStringLiteral(".resetChanges()"));
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, AClickLeavesThePartlyCheckedStateForGoodUntilReset)
{
    ASSERT_NO_FATAL_FAILURE(Open({AbonentValues(), AbonentValues(), AbonentValues({{"MuteIn", false}})}));
    ASSERT_EQ(Value("muteInState", "checkState"), "1");
    // From the mixed state 1 the clicks give 2, 0, 2, 0. The box never comes back to 1 by
    // clicking, although the abonents themselves still differ.
    const char* const after[] = {"2", "0", "2", "0"};
    for (const char* state : after)
    {
        Press("muteInState");
        EXPECT_EQ(Value("muteInState", "checkState"), state);
        EXPECT_EQ(Text("host.aggregate.muteInState"), state);
    }
    // Reset drops the held value, and the state is worked out from the abonents again: true, true,
    // false gives 1.
    Run(QStringLiteral("host.aggregate.reset()"));
    EXPECT_EQ(Value("muteInState", "checkState"), "1");
    EXPECT_EQ(Text("host.aggregate.modified"), "false");
}

TEST_F(MultiAbonentPropertiesAreaTest, TheCustomAttributesGroupShowsOnlyWithAbonentAttributes)
{
    struct Case
    {
        const char* what;
        bool attributes;
        const char* bottomPadding;
    };
    // The case without attributes comes first because the manager is shared by the loop and the
    // attribute is loaded into it by the second case.
    const Case cases[] = {
        {"none defined", false, "8"},
        {"one defined", true, "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FreshView();
        // Loaded before Open, so the definition is already there when the panel is built.
        if (c.attributes)
            datamanagertest::LoadTableAttribute(*manager);
        ASSERT_NO_FATAL_FAILURE(Open({AbonentValues(), AbonentValues()}));
        EXPECT_EQ(Shown("abonentsCustomAttributesGroup"), c.attributes);
        // The padding below the abonent group goes from 8 to 0 when the attributes group is shown.
        EXPECT_EQ(Value("abonentGroup", "bottomPadding"), c.bottomPadding);
        harness.reset();
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, ANullOrEmptyAggregateHidesBothGroups)
{
    ASSERT_NO_FATAL_FAILURE(Open({AbonentValues(), AbonentValues()}));
    // Both groups are shown at first, so the empty lists below are the effect of the aggregate and
    // not of a page that never showed them.
    ASSERT_EQ(ShownOf({"abonentGroup", "soundProcessingGroup"}), "abonentGroup,soundProcessingGroup");
    struct Case
    {
        const char* what;
        const char* aggregate;
    };
    const Case cases[] = {
        {"null", "null"},
        {"no abonents", "host.emptyAggregate"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Assigning the property replaces its binding to the selection's aggregate, so the
        // selection made by Open no longer reaches the panel in either case.
        Run(QStringLiteral("host.aggregate = %1").arg(QLatin1String(c.aggregate)));
        EXPECT_EQ(ShownOf({"abonentGroup", "soundProcessingGroup"}), "");
        // The column's height follows once its layout has run.
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness->Settle();
                return Text("host.area.height") == "0";
            }))
            << Text("host.area.height");
        EXPECT_EQ(Text("host.area.implicitHeight"), "0");
    }
}

TEST_F(MultiAbonentPropertiesAreaTest, ShowingThePanelAndPassingTheFocusThroughItWriteNothing)
{
    // The values are mixed in a numeric field, a box and the gate's delay, the places where
    // passing the focus could most easily write something back.
    ASSERT_NO_FATAL_FAILURE(Open({AbonentValues(), AbonentValues({{"InGain", 0.0}, {"MuteIn", false}}),
                                  AbonentValues({{"NoiseGateParams", {{"DelayMs", 7}}}})}));
    KeyInto("inGain", Qt::Key_Shift);
    // Thirty steps are more than the twenty editors that the test of the rows names, so the focus
    // has room to visit them and move on.
    for (int i = 0; i < 30; ++i)
        harness->Key(Qt::Key_Tab);
    harness->Settle();
    EXPECT_EQ(Text("host.aggregate.modified"), "false");
    // The abonents' own flags are checked as well as the aggregate's, so a value written directly
    // to one of them would also be noticed.
    for (const char* id : {"a1", "a2", "a3"})
        EXPECT_EQ(Text(AbonentObject(id) + QStringLiteral(".modified")), "false") << id;
    Run(QStringLiteral("host.aggregate.apply()"));
    EXPECT_EQ(AbonentChanges(), 0u);
}

TEST_F(MultiAbonentPropertiesAreaTest, TheComponentsFileNamesBothBlocks)
{
    // Open is not used here: the page places the two blocks without the area around them, and
    // their rows are shown without a group being expanded.
    LoadPanels({AbonentValues(), AbonentValues({{"MuteIn", false}})});
    ASSERT_NE(Show(kMultiAbonentBlocksPage), nullptr);
    SelectAll(2);
    EXPECT_EQ(Value("muteInState", "checkState"), "1");
    EXPECT_EQ(Value("noiseGateEnabled", "checkState"), "2");
    EXPECT_TRUE(Shown("noiseGateBox"));
}

TEST_F(MultiAbonentPropertiesAreaTest, CollapseExpandAllAndTheOpenStatesSurviveANewEngine)
{
    // Open would expand both groups, while this test needs the states the view starts with.
    LoadPanels({AbonentValues(), AbonentValues()});
    ASSERT_NE(Show(kMultiAbonentAreaPage), nullptr);
    SelectAll(2);
    const auto states = [this] { return OpenStates({"abonentGroup", "soundProcessingGroup"}); };
    EXPECT_EQ(states(), "00") << "collapsed at first";
    Run(QStringLiteral("host.area.collapseExpandAll()"));
    EXPECT_EQ(states(), "11");
    Run(QStringLiteral("host.area.collapseExpandAll()"));
    EXPECT_EQ(states(), "00");
    // Opening only the second group gives "01". From there the call opens both, so it closes them
    // only when all are open already: "11" gives "00".
    Find("soundProcessingGroup")->setProperty("expanded", true);
    Run(QStringLiteral("host.area.collapseExpandAll()"));
    EXPECT_EQ(states(), "11") << "one open: both open";
    // Leaves "01", two different states, so that a new engine which opened or closed both, or
    // swapped them, would be noticed.
    Find("abonentGroup")->setProperty("expanded", false);

    // The panels stay in the manager, which outlives the engine, so they are not loaded again. The
    // selection went with the old page and has to be made anew.
    ASSERT_NO_FATAL_FAILURE(Reopen(kMultiAbonentAreaPage));
    SelectAll(2);
    EXPECT_EQ(states(), "01");
    // The restored states count like ones set by hand: one group is open, so both open.
    Run(QStringLiteral("host.area.collapseExpandAll()"));
    EXPECT_EQ(states(), "11");
    EXPECT_EQ(Text("host.area.aggrValid"), "true");
}
} // namespace
