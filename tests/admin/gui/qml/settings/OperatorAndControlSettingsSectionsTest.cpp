// The General page's "Operator interface" and "Control" sections over the
// main window's stand-in: the controls load the stored values, each control
// alone makes its section modified, the cell fields follow the mode chosen
// in the box (reloading from that mode's keys and dropping their edits),
// apply writes mode, width, height and then the operator values in that
// order and touches no other mode's keys, a cell size that is empty,
// unfinished or out of range is never stored, and the text size boxes keep
// to their range.

#include "BoundedFieldTyping.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace operatorcontrolsectionstest
{
// Every key of the window settings the sections edit.
const char* const kOperatorControlKeys[] = {
    "operatorLayoutButtonsTextPixelSize", "operatorLayoutGroupsTextPixelSize",
    "operatorForcedFullScreenMode",       "operatorForcedOpeningOfControlArea",
    "controlDefaultModeCellWidth",        "controlDefaultModeCellHeight",
    "controlExtendedModeCellWidth",       "controlExtendedModeCellHeight",
    "controlSimplifiedModeCellWidth",     "controlSimplifiedModeCellHeight",
};

// Both sections, and a record "key=value" of every change of a store, in
// order.
QString OperatorControlHostQml()
{
    // Builds one handler per settings key. QML names a change handler by "on", the property with
    // its first letter raised, and "Changed", so "controlDefaultModeCellWidth" gives
    // onControlDefaultModeCellWidthChanged, which pushes "controlDefaultModeCellWidth=" and the
    // new value.
    QString handlers;
    for (const char* key : kOperatorControlKeys)
    {
        QString name = QString::fromLatin1(key);
        QString handler = name;
        handler[0] = handler[0].toUpper();
        // Both arguments go in with one arg call, so %1 takes the raised name and both %2 take the
        // plain key. The finished text has no place marks left when it is itself put into the host
        // document.
        handlers += QStringLiteral("        function on%1Changed() { host.writes.push(\"%2=\" + appWindow.generalSettings.%2) }\n")
                        .arg(handler, name);
    }
    // The mode is a property of the window and the other keys belong to its generalSettings, hence
    // two Connections. A section put under test here needs its keys in kOperatorControlKeys too,
    // or its writes go unrecorded.
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 520
    height: 500
    property list<string> writes: []
    Connections {
        target: appWindow
        function onControlModeChanged() { host.writes.push("controlMode=" + appWindow.controlMode) }
    }
    Connections {
        target: appWindow.generalSettings
%1    }
    Column {
        OperatorInterfaceSettingsSection {
            objectName: "operatorSection"
            width: 480
            settings: appWindow.generalSettings
        }
        ControlAreaSettingsSection {
            objectName: "controlSection"
            width: 480
            window: appWindow
        }
    }
}
)")
        .arg(handlers);
}

// Each test stores its starting values, calls Load, edits controls through Set and compares the
// stores and the recorded writes. gtest makes a new fixture for each test, so the harness and the
// item pointers are not carried over from one to the next.
class OperatorAndControlSettingsSectionsTest : public ::testing::Test
{
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. That ends
    // only Load, so callers wrap it in ASSERT_NO_FATAL_FAILURE to keep the test from going on with
    // null items. Values stored before this call are not in the writes record, as the host that
    // keeps it does not exist yet.
    void Load()
    {
        ASSERT_NE(host = harness.Load(OperatorControlHostQml()), nullptr);
        harness.Settle();
        operatorSection = harness.Find(QStringLiteral("operatorSection"));
        controlSection = harness.Find(QStringLiteral("controlSection"));
        buttonsBox = harness.Find(QStringLiteral("operatorButtonsTextSizeBox"));
        groupsBox = harness.Find(QStringLiteral("operatorGroupsTextSizeBox"));
        fullScreenBox = harness.Find(QStringLiteral("operatorForcedFullScreenBox"));
        controlAreaBox = harness.Find(QStringLiteral("operatorForcedControlAreaBox"));
        modeBox = harness.Find(QStringLiteral("controlModeBox"));
        widthField = harness.Find(QStringLiteral("controlCellWidthField"));
        heightField = harness.Find(QStringLiteral("controlCellHeightField"));
        ASSERT_TRUE(operatorSection && controlSection && buttonsBox && groupsBox && fullScreenBox && controlAreaBox
                    && modeBox && widthField && heightField);
    }

    QObject* Settings() { return harness.AppWindow()->property("generalSettings").value<QObject*>(); }
    // setProperty returns false for a name the object does not declare, so a misspelled key fails
    // here instead of quietly making a dynamic property that no section reads.
    void Store(const char* key, const QVariant& value) { ASSERT_TRUE(Settings()->setProperty(key, value)) << key; }
    int StoredInt(const char* key) { return Settings()->property(key).toInt(); }
    void StoreMode(int mode) { harness.AppWindow()->setProperty("controlMode", mode); }
    int Mode() { return harness.AppWindow()->property("controlMode").toInt(); }

    // The store changes since the last call.
    QStringList TakeWrites()
    {
        // Read first, then emptied, so consecutive calls give separate batches. The entries come
        // from change handlers: they show what a store signalled as changed, whoever changed it,
        // including the test's own Store calls after Load.
        const QStringList writes = host->property("writes").toStringList();
        host->setProperty("writes", QStringList());
        return writes;
    }

    // Assigns the property directly, without key or mouse input, so values that typing could not
    // produce also reach the control. Settling before the return lets the expectations that follow
    // read the state after the change.
    void Set(QQuickItem* item, const char* property, const QVariant& value)
    {
        item->setProperty(property, value);
        harness.Settle();
    }
    // Evaluates the call in the section's own context: "applyChanges" becomes the expression
    // "applyChanges()".
    void Call(QQuickItem* section, const char* function)
    {
        harness.Eval(section, QString::fromLatin1(function) + QStringLiteral("()"));
        harness.Settle();
    }
    // The control section goes first. The order of the writes expected by the tests rests on this
    // as well as on the order inside each section.
    void ApplyBoth()
    {
        Call(controlSection, "applyChanges");
        Call(operatorSection, "applyChanges");
    }
    static bool Modified(QQuickItem* section) { return section->property("modified").toBool(); }
    static QString Text(QQuickItem* field) { return field->property("text").toString(); }

    guitest::QmlViewHarness harness;
    // These point into the scene the harness loaded and are null until Load has run.
    QQuickItem* host = nullptr;
    QQuickItem* operatorSection = nullptr;
    QQuickItem* controlSection = nullptr;
    QQuickItem* buttonsBox = nullptr;
    QQuickItem* groupsBox = nullptr;
    QQuickItem* fullScreenBox = nullptr;
    QQuickItem* controlAreaBox = nullptr;
    QQuickItem* modeBox = nullptr;
    QQuickItem* widthField = nullptr;
    QQuickItem* heightField = nullptr;
};

TEST_F(OperatorAndControlSettingsSectionsTest, TheControlsShowTheStoredValuesAndNothingIsModified)
{
    // The stored values differ from what the controls show without them (14 for both text sizes,
    // an unticked box, mode 0), so a control that ignored its store would be noticed. The forced
    // control area is left alone as the contrast.
    Store("operatorLayoutButtonsTextPixelSize", 18);
    Store("operatorLayoutGroupsTextPixelSize", 11);
    Store("operatorForcedFullScreenMode", true);
    Store("controlExtendedModeCellWidth", 220);
    Store("controlExtendedModeCellHeight", 340);
    StoreMode(1);
    ASSERT_NO_FATAL_FAILURE(Load());

    EXPECT_EQ(buttonsBox->property("value").toInt(), 18);
    EXPECT_EQ(groupsBox->property("value").toInt(), 11);
    EXPECT_TRUE(fullScreenBox->property("checked").toBool());
    EXPECT_FALSE(controlAreaBox->property("checked").toBool());
    EXPECT_EQ(modeBox->property("count").toInt(), 3);
    EXPECT_EQ(modeBox->property("currentIndex").toInt(), 1);
    EXPECT_EQ(modeBox->property("currentText").toString(), QStringLiteral("Extended"));
    EXPECT_EQ(Text(widthField), QStringLiteral("220")) << "the sizes of the mode in use";
    EXPECT_EQ(Text(heightField), QStringLiteral("340"));
    // Checks the key as well as the number, since two modes may hold equal sizes and the right
    // text alone would not prove the right key.
    EXPECT_EQ(widthField->property("propertyName").toString(), QStringLiteral("controlExtendedModeCellWidth"));
    EXPECT_EQ(heightField->property("propertyName").toString(), QStringLiteral("controlExtendedModeCellHeight"));
    EXPECT_FALSE(Modified(operatorSection));
    EXPECT_FALSE(Modified(controlSection));
    EXPECT_EQ(harness.Find(QStringLiteral("operatorInterfaceHeading"))->property("text").toString(),
              QStringLiteral("Operator interface"));
    EXPECT_EQ(harness.Find(QStringLiteral("controlHeading"))->property("text").toString(), QStringLiteral("Control"));
    // The host's Column stacks the sections by their heights, so a frame that ignored its rows
    // would overlap its neighbour. Three field heights is a loose lower bound that leaves room for
    // styling.
    EXPECT_GT(controlSection->height(), heightField->height() * 3) << "each frame takes the height of its rows";
    EXPECT_GT(operatorSection->height(), groupsBox->height() * 3);
    EXPECT_TRUE(TakeWrites().empty()) << "loading writes nothing";
}

// The fields always show the chosen mode's keys; edits not applied are
// dropped when another mode is chosen.
TEST_F(OperatorAndControlSettingsSectionsTest, AModeChoiceReloadsBothCellFieldsFromThatModesKeys)
{
    // All six sizes differ, so a field reading another mode's key, or width and height swapped,
    // gives a wrong text.
    Store("controlDefaultModeCellWidth", 160);
    Store("controlDefaultModeCellHeight", 310);
    Store("controlExtendedModeCellWidth", 170);
    Store("controlExtendedModeCellHeight", 320);
    Store("controlSimplifiedModeCellWidth", 180);
    Store("controlSimplifiedModeCellHeight", 190);
    ASSERT_NO_FATAL_FAILURE(Load());
    const struct
    {
        int index;
        const char* width;
        const char* height;
    } cases[] = {{2, "180", "190"}, {1, "170", "320"}, {0, "160", "310"}, {2, "180", "190"}};
    // The mode goes 0, 2, 1, 0, 2: every row really changes the index, which is what triggers the
    // reload. Returning to 2 also shows that the text typed there earlier was not kept for that
    // mode.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        Set(widthField, "text", QStringLiteral("1999"));
        Set(heightField, "text", QStringLiteral("15"));
        Set(modeBox, "currentIndex", c.index);
        EXPECT_EQ(Text(widthField), QString::fromLatin1(c.width)) << "the typed width is dropped";
        EXPECT_EQ(Text(heightField), QString::fromLatin1(c.height));
        EXPECT_FALSE(widthField->property("modified").toBool());
        EXPECT_FALSE(heightField->property("modified").toBool());
        // Nothing is applied in the loop, so the stored mode remains 0. With the field edits
        // dropped, choosing 0 leaves no difference at all, while 1 and 2 still differ by the mode.
        EXPECT_EQ(Modified(controlSection), c.index != 0) << "only the mode differs";
    }
    EXPECT_TRUE(TakeWrites().empty());
}

// With Default in use, Simplified chosen shows its defaults; a width applied
// there goes to the Simplified key only, and the mode switches.
TEST_F(OperatorAndControlSettingsSectionsTest, ASizeAppliedForTheChosenModeLeavesTheOtherModesKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // The height proves the reload here: Default holds 300 and Simplified 150, while the width is
    // 150 in both.
    Set(modeBox, "currentIndex", 2);
    EXPECT_EQ(Text(widthField), QStringLiteral("150"));
    EXPECT_EQ(Text(heightField), QStringLiteral("150"));
    Set(widthField, "text", QStringLiteral("200"));
    ApplyBoth();

    // The height is absent because its field still equals the stored 150; only values that differ
    // are written.
    EXPECT_EQ(TakeWrites(), (QStringList{QStringLiteral("controlMode=2"),
                                         QStringLiteral("controlSimplifiedModeCellWidth=200")}));
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(StoredInt("controlSimplifiedModeCellWidth"), 200);
    EXPECT_EQ(StoredInt("controlDefaultModeCellWidth"), 150);
    EXPECT_EQ(StoredInt("controlExtendedModeCellWidth"), 150);
    EXPECT_FALSE(Modified(controlSection));
    EXPECT_FALSE(Modified(operatorSection));
}

// The scene is loaded once for the whole table, so each row must put its control back to the
// stored value or the next row would start from a modified section.
TEST_F(OperatorAndControlSettingsSectionsTest, EachControlAloneMakesItsSectionModifiedAndBack)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case
    {
        const char* control;
        const char* property;
        QVariant changed;
        QVariant stored;
        bool operatorSide;
    };
    // Sizes are compared as numbers: "0150" equals the stored 150 and clears the flag. Text that
    // gives no valid size still counts as an edit, be it empty or a mere beginning such as "15" or
    // "3". A mode box with no selection (-1) differs from the stored 0 as well.
    const Case cases[] = {
        {"operatorButtonsTextSizeBox", "value", 15, 14, true},
        {"operatorGroupsTextSizeBox", "value", 99, 14, true},
        {"operatorForcedFullScreenBox", "checked", true, false, true},
        {"operatorForcedControlAreaBox", "checked", true, false, true},
        {"controlModeBox", "currentIndex", 1, 0, false},
        {"controlModeBox", "currentIndex", -1, 0, false},
        {"controlCellWidthField", "text", QStringLiteral("151"), QStringLiteral("150"), false},
        {"controlCellWidthField", "text", QString(), QStringLiteral("0150"), false},
        {"controlCellWidthField", "text", QStringLiteral("15"), QStringLiteral("150"), false},
        {"controlCellHeightField", "text", QStringLiteral("2000"), QStringLiteral("300"), false},
        {"controlCellHeightField", "text", QStringLiteral("3"), QStringLiteral("300"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.control) + " " + c.changed.toString().toStdString());
        QQuickItem* control = harness.Find(QString::fromLatin1(c.control));
        QQuickItem* own = c.operatorSide ? operatorSection : controlSection;
        QQuickItem* other = c.operatorSide ? controlSection : operatorSection;
        Set(control, c.property, c.changed);
        EXPECT_TRUE(Modified(own));
        EXPECT_FALSE(Modified(other));
        Set(control, c.property, c.stored);
        EXPECT_FALSE(Modified(own)) << "the stored value again";
    }
    EXPECT_TRUE(TakeWrites().empty());
}

// The page's order: mode, width, height, then the two text sizes and the two
// forced modes; resetting loads what the stores hold now.
TEST_F(OperatorAndControlSettingsSectionsTest, ApplyWritesInOrderAndResetLoadsTheStoresAgain)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // The mode has to be chosen before the sizes are typed, because the choice reloads both fields
    // and would discard them.
    Set(modeBox, "currentIndex", 1);
    Set(widthField, "text", QStringLiteral("400"));
    Set(heightField, "text", QStringLiteral("500"));
    Set(buttonsBox, "value", 20);
    Set(groupsBox, "value", 9);
    Set(fullScreenBox, "checked", true);
    Set(controlAreaBox, "checked", true);
    ApplyBoth();
    // Every control was changed, so all seven writes appear. The sizes go to the Extended keys
    // since mode 1 was chosen.
    EXPECT_EQ(TakeWrites(), (QStringList{
                                QStringLiteral("controlMode=1"),
                                QStringLiteral("controlExtendedModeCellWidth=400"),
                                QStringLiteral("controlExtendedModeCellHeight=500"),
                                QStringLiteral("operatorLayoutButtonsTextPixelSize=20"),
                                QStringLiteral("operatorLayoutGroupsTextPixelSize=9"),
                                QStringLiteral("operatorForcedFullScreenMode=true"),
                                QStringLiteral("operatorForcedOpeningOfControlArea=true"),
                            }));
    EXPECT_FALSE(Modified(controlSection));
    EXPECT_FALSE(Modified(operatorSection));
    ApplyBoth();
    EXPECT_TRUE(TakeWrites().empty()) << "nothing differs any more";

    // Edits dropped by a reset (the page's Reset, or the Operator box
    // unticked), and stores changed elsewhere shown by it.
    Set(modeBox, "currentIndex", 2);
    // A valid size, typed after the mode change, so that only the reset can remove it.
    Set(widthField, "text", QStringLiteral("777"));
    Set(buttonsBox, "value", 30);
    Set(controlAreaBox, "checked", false);
    Store("operatorForcedFullScreenMode", false);
    Store("controlExtendedModeCellHeight", 600);
    // The two Store calls above went through the same change handlers; their records are discarded
    // here so that the last check sees only what the sections write.
    TakeWrites();
    Call(controlSection, "resetChanges");
    Call(operatorSection, "resetChanges");
    // The mode returns to the stored 1, so the fields show Extended's sizes again: the 400 applied
    // earlier and the 600 stored since.
    EXPECT_EQ(modeBox->property("currentIndex").toInt(), 1);
    EXPECT_EQ(Text(widthField), QStringLiteral("400"));
    EXPECT_EQ(Text(heightField), QStringLiteral("600"));
    EXPECT_EQ(buttonsBox->property("value").toInt(), 20);
    EXPECT_FALSE(fullScreenBox->property("checked").toBool());
    EXPECT_TRUE(controlAreaBox->property("checked").toBool());
    EXPECT_FALSE(Modified(controlSection));
    EXPECT_FALSE(Modified(operatorSection));
    ApplyBoth();
    EXPECT_TRUE(TakeWrites().empty()) << "a reset section applies the stores unchanged";
}

// A cell size is stored only from 150 to 2000: an empty, unfinished or
// out-of-range text stays in the field, marked, and the section stays
// modified; the control area never gets a zero or tiny cell.
TEST_F(OperatorAndControlSettingsSectionsTest, ACellSizeOutsideItsRangeIsNeverStored)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(widthField->property("minCellSize").toInt(), 150);
    EXPECT_EQ(widthField->property("maxCellSize").toInt(), 2000);
    const struct
    {
        // Both ends of the range are valid. "0180" is stored as the number 180, while "1e3" is not
        // read as 1000 and "99999999999", too large for an int, is refused rather than wrapped or
        // cut.
        const char* text;
        int written; // 0: nothing stored
    } cases[] = {{"149", 0},    {"150", 150},  {"2000", 2000}, {"2001", 0}, {"15", 0},  {"", 0},
                 {"0", 0},      {"-200", 0},   {"abc", 0},     {"0180", 180}, {"1e3", 0}, {"99999999999", 0}};
    for (const char* fieldName : {"controlCellWidthField", "controlCellHeightField"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(fieldName) + " '" + c.text + "'");
            QQuickItem* field = harness.Find(QString::fromLatin1(fieldName));
            const char* key = field == widthField ? "controlDefaultModeCellWidth" : "controlDefaultModeCellHeight";
            // Taken anew for each row, since accepted rows move the store: after "2000" the
            // refused "2001" must leave 2000, not the initial size.
            const int before = StoredInt(key);
            // Set as a paste or a script would, past the typing check.
            Set(field, "text", QString::fromLatin1(c.text));
            // Checked before applying: the mark depends on the text alone, not on an attempt to
            // store it.
            EXPECT_EQ(field->property("errorState").toBool(), c.written == 0);
            Call(controlSection, "applyChanges");
            if (c.written != 0)
            {
                EXPECT_EQ(StoredInt(key), c.written);
                EXPECT_FALSE(Modified(controlSection));
            }
            else
            {
                EXPECT_EQ(StoredInt(key), before);
                EXPECT_TRUE(Modified(controlSection)) << "Apply stays on";
                EXPECT_EQ(Text(field), QString::fromLatin1(c.text)) << "the text is kept for the user to finish";
            }
            // Without this the refused text that ends the width rows would remain, and the section
            // would still be modified when a valid height is applied.
            Call(controlSection, "resetChanges");
            TakeWrites();
        }

    // What the field takes while typing, and what it marks.
    guitest::ExpectBoundedFieldTyping(harness, widthField,
                                      {{"20000", "2000", false}, {"-5", "5", true}, {"15", "15", true}, {"300", "300", false}});
}

// From 1 to the spin box's standard 99: nothing lower is taken, and a
// stored size outside the range shows clamped and keeps the section
// modified until applied.
TEST_F(OperatorAndControlSettingsSectionsTest, TheTextSizeBoxesKeepFromOneToNinetyNine)
{
    // One size below the range and one above it, stored before loading so that the boxes have to
    // clamp them while they load: 0 shows as 1 and 120 as 99.
    Store("operatorLayoutGroupsTextPixelSize", 0);
    Store("operatorLayoutButtonsTextPixelSize", 120);
    ASSERT_NO_FATAL_FAILURE(Load());
    for (QQuickItem* box : {buttonsBox, groupsBox})
    {
        EXPECT_EQ(box->property("from").toInt(), 1);
        EXPECT_EQ(box->property("to").toInt(), 99);
        EXPECT_EQ(box->property("stepSize").toInt(), 1);
    }
    EXPECT_EQ(groupsBox->property("value").toInt(), 1);
    EXPECT_EQ(buttonsBox->property("value").toInt(), 99);
    // The comparison is with the store, not with the value first shown: 1 against 0 and 99 against
    // 120 both count as differences, though nobody touched a box.
    EXPECT_TRUE(Modified(operatorSection));

    Set(groupsBox, "value", 1);
    // Takes the spin box's own step down from its lowest value; the assignment of -4 below tests
    // the same limit without stepping.
    harness.Eval(groupsBox, QStringLiteral("decrease()"));
    harness.Settle();
    EXPECT_EQ(groupsBox->property("value").toInt(), 1) << "nothing below 1";
    Set(groupsBox, "value", -4);
    EXPECT_EQ(groupsBox->property("value").toInt(), 1);

    Call(operatorSection, "applyChanges");
    // Applying replaces the out-of-range sizes with the clamped ones, the buttons' size first. The
    // forced modes are unchanged and leave no record.
    EXPECT_EQ(TakeWrites(), (QStringList{QStringLiteral("operatorLayoutButtonsTextPixelSize=99"),
                                         QStringLiteral("operatorLayoutGroupsTextPixelSize=1")}));
    EXPECT_FALSE(Modified(operatorSection));
}
} // namespace operatorcontrolsectionstest
