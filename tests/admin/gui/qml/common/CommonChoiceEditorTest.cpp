// The editors of Common that pick a value: the spin box, the check boxes
// (plain, optional, tristate) and the combo box, each over a device and an
// aggregate (the optional and tristate boxes over aggregates: their values
// are integers that no device property holds), with the hiding, the order
// of states and the selection by value each of them adds.

#include "EditorRig.h"

#include <cstddef>
#include <iterator>

namespace
{
using editortest::EditorRig;
using editortest::EditorRound;
using editortest::Subject;
using editortest::UserEdit;

// Drives the value editors in two ways. Tables of rounds go to EditorRig::RunRounds, each carrying
// the user's edit as a callable that the two helpers build: a key, sent after the editor takes the
// focus, or a click. The other tests put one editor over the first aggregate with
// ShowOverAggregate, act on it, then compare the editor's property with the aggregate's value.
// They also count the writes, because a needless write of an equal value would not show in the
// value.
UserEdit ChoiceKey(int key)
{
    return [key](guitest::QmlViewHarness& harness, QQuickItem* editor) {
        harness.Eval(editor, QStringLiteral("forceActiveFocus()"));
        harness.Key(key);
    };
}

UserEdit ChoiceClick()
{
    return [](guitest::QmlViewHarness& harness, QQuickItem* editor) { harness.Click(editor); };
}

TEST(CommonObjectSpinBoxTest, FollowsItsObjectAndWritesEachStep)
{
    // The upper bound has to lie above the 3000 used below, or the box would clamp the values it
    // is meant to follow.
    const QString editor = EditorRig::EditorQml(QStringLiteral("ObjectSpinBox"),
                                                QStringLiteral("signalDeactivationCount"), QStringLiteral("to: 5000"));
    // Without an object, and over different numbers, the box shows `from`.
    const EditorRound rounds[] = {
        {"device", Subject::Device, editor, "signalDeactivationCount", "value", 3000, 1500, 2500, "3000", "1500",
         "2500", "0", ChoiceKey(Qt::Key_Up), "2501"},
        {"aggregate over different numbers", Subject::Aggregate, editor, "signalDeactivationCount", "value", 3000,
         QStringLiteral(""), 2500, "3000", "0", "2500", "0", ChoiceKey(Qt::Key_Down), "2499"},
    };
    EditorRig::RunRounds(rounds);
}

TEST(CommonObjectSpinBoxTest, AValueOutOfRangeFromTheObjectIsNotWrittenBack)
{
    const QString count = QStringLiteral("count");
    EditorRig rig;
    QQuickItem* box = rig.ShowOverAggregate(QStringLiteral("ObjectSpinBox"), count, 50, QStringLiteral("to: 99"));
    ASSERT_NE(box, nullptr);
    // The new value is beyond the box's bound of 99, so the box shows 99 while the object must
    // keep 500.
    rig.aggregates[0].Change(count, 500);
    EXPECT_EQ(box->property("value").toInt(), 99);
    EXPECT_EQ(rig.aggregates[0].value(count).toInt(), 500);
    // Change is not counted as a write, so a count other than zero would mean that the box sent
    // its clamped value back.
    EXPECT_EQ(rig.aggregates[0].Writes(count), 0);
}

// A lower bound above the box's start value 0 raises the value while the
// box is made, before it reads the object: that is no step of the user.
TEST(CommonObjectSpinBoxTest, ALowerBoundAboveZeroWritesNothingWhenTheBoxIsMade)
{
    const QString count = QStringLiteral("count");
    EditorRig rig;
    QQuickItem* box = rig.ShowOverAggregate(QStringLiteral("ObjectSpinBox"), count, 17, QStringLiteral("from: 5"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("value").toInt(), 17);
    EXPECT_EQ(rig.aggregates[0].value(count).toInt(), 17);
    EXPECT_EQ(rig.aggregates[0].Writes(count), 0);
    // The key goes to the item with the focus, so the box needs it first.
    rig.Focus(box);
    rig.harness.Key(Qt::Key_Up);
    // One step from 17 gives 18 with a single write: the box holds back only while it is made, not
    // for the user's later steps.
    EXPECT_EQ(rig.aggregates[0].value(count).toInt(), 18);
    EXPECT_EQ(rig.aggregates[0].Writes(count), 1);
}

TEST(CommonObjectSpinBoxTest, AHostsOwnFunctionTakesTheStepInsteadOfTheObject)
{
    const QString count = QStringLiteral("count");
    const QString viaHost = QStringLiteral("viaHost");
    EditorRig rig;
    // Gives the second property a known start value before the box is made. This is not a write
    // either, so the count of 1 below belongs to the step alone.
    rig.aggregates[0].Change(viaHost, 0);
    QQuickItem* box = rig.ShowOverAggregate(QStringLiteral("ObjectSpinBox"), count, 5,
                                            QStringLiteral("applyChanges: function() { first.viaHost = value }"));
    ASSERT_NE(box, nullptr);
    rig.Focus(box);
    rig.harness.Key(Qt::Key_Up);
    EXPECT_EQ(rig.aggregates[0].value(viaHost).toInt(), 6);
    EXPECT_EQ(rig.aggregates[0].Writes(viaHost), 1);
    // The box itself has gone from 5 to 6, but the host's function replaces the usual write, so
    // the bound property stays at 5.
    EXPECT_EQ(rig.aggregates[0].value(count).toInt(), 5);
    EXPECT_EQ(rig.aggregates[0].Writes(count), 0);
}

TEST(CommonObjectCheckBoxTest, FollowsItsObjectAndWritesEachClick)
{
    const QString editor = EditorRig::EditorQml(QStringLiteral("ObjectCheckBox"), QStringLiteral("syncEnabled"));
    // The click flips the third value, so the device goes from false to true and the aggregate
    // from true to false.
    const EditorRound rounds[] = {
        {"device", Subject::Device, editor, "syncEnabled", "checked", true, false, false, "true", "false", "false",
         "false", ChoiceClick(), "true"},
        {"aggregate", Subject::Aggregate, editor, "syncEnabled", "checked", false, true, true, "false", "true",
         "true", "false", ChoiceClick(), "false"},
    };
    EditorRig::RunRounds(rounds);
}

TEST(CommonObjectCheckBoxTest, AHostDisablesTheBox)
{
    const QString flag = QStringLiteral("flag");
    EditorRig rig;
    QQuickItem* box =
        rig.ShowOverAggregate(QStringLiteral("ObjectCheckBox"), flag, false, QStringLiteral("externalEnabled: false"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    rig.harness.Click(box);
    // The box and the object are checked apart, since a box could change its own mark without
    // writing.
    EXPECT_FALSE(box->property("checked").toBool());
    EXPECT_EQ(rig.aggregates[0].Writes(flag), 0);
}

TEST(CommonObjectOptionalCheckBoxTest, FollowsItsObjectAndWritesOneOrZero)
{
    // The last column is the value the object holds after the edit, not the text of the editor's
    // property. That is why it reads 1 here and not true: the box has to write an integer.
    const EditorRound rounds[] = {
        {"aggregate", Subject::Aggregate,
         EditorRig::EditorQml(QStringLiteral("ObjectOptionalCheckBox"), QStringLiteral("option")), "option",
         "checked", 1, 0, 0, "true", "false", "false", "false", ChoiceClick(), "1"},
    };
    EditorRig::RunRounds(rounds);
}

TEST(CommonObjectOptionalCheckBoxTest, HidesWhereTheOptionDoesNotApply)
{
    // Only 0 and 1 are states of the box. For -1 and 2 it hides, reads as unchecked and must leave
    // the value as it is, with no write.
    const struct
    {
        int value;
        bool visible;
        bool checked;
        // After a click on a shown box: the value and the writes.
        int clicked;
        int writes;
    } cases[] = {
        {-1, false, false, -1, 0},
        {0, true, false, 1, 1},
        {1, true, true, 0, 1},
        {2, false, false, 2, 0},
    };
    const QString option = QStringLiteral("option");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // A new rig for each row starts the write count at zero.
        EditorRig rig;
        QQuickItem* box = rig.ShowOverAggregate(QStringLiteral("ObjectOptionalCheckBox"), option, c.value);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isVisible(), c.visible);
        EXPECT_EQ(box->property("checked").toBool(), c.checked);
        // A hidden box is not clicked, so its row expects the start value again and no writes.
        if (c.visible)
            rig.harness.Click(box);
        EXPECT_EQ(rig.aggregates[0].value(option).toInt(), c.clicked);
        EXPECT_EQ(rig.aggregates[0].Writes(option), c.writes);
    }
}

TEST(CommonObjectTristateCheckBoxTest, FollowsItsObjectAndWritesTheCheckState)
{
    // Number() turns the check state into its enum value: 2 is checked, 1 partially checked, 0
    // unchecked. The click starts from the third value, unchecked, and must write 2, where a plain
    // tristate box would go to 1.
    const EditorRound rounds[] = {
        {"aggregate", Subject::Aggregate,
         EditorRig::EditorQml(QStringLiteral("ObjectTristateCheckBox"), QStringLiteral("mixed")), "mixed",
         "Number(checkState)", int(Qt::Checked), int(Qt::PartiallyChecked), int(Qt::Unchecked), "2", "1", "0", "0",
         ChoiceClick(), "2"},
    };
    EditorRig::RunRounds(rounds);
}

TEST(CommonObjectTristateCheckBoxTest, ClicksNeverComeBackToThePartialState)
{
    const QString mixed = QStringLiteral("mixed");
    EditorRig rig;
    QQuickItem* box = rig.ShowOverAggregate(QStringLiteral("ObjectTristateCheckBox"), mixed, int(Qt::PartiallyChecked));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("checkState").toInt(), int(Qt::PartiallyChecked));
    // From the partial state the clicks give 2, 0, 2, 0. The partial state can come from the
    // object but not from a click.
    const int expected[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        rig.harness.Click(box);
        EXPECT_EQ(box->property("checkState").toInt(), expected[i]);
        EXPECT_EQ(rig.aggregates[0].value(mixed).toInt(), expected[i]);
        // Each click writes exactly once, so after the third click the count is 3.
        EXPECT_EQ(rig.aggregates[0].Writes(mixed), static_cast<int>(i) + 1);
    }
}

TEST(CommonObjectComboBoxTest, FollowsItsObjectAndWritesThePickedValue)
{
    const QString editor = EditorRig::EditorQml(
        QStringLiteral("ObjectComboBox"), QStringLiteral("streamingProtocol"),
        QStringLiteral("model: OrvCommonUi.EnumConvert.getAllStreamingProtocols()"));
    // The property read is the index, and -1 means that no entry is selected, as without an object
    // or for the value 7. Up from index 1 picks the entry with value 0, and Down from index 0 the
    // one with value 1.
    const EditorRound rounds[] = {
        {"device", Subject::Device, editor, "streamingProtocol", "currentIndex", 0, 1, 1, "0", "1", "1", "-1",
         ChoiceKey(Qt::Key_Up), "0"},
        {"aggregate, the second with a value no entry has", Subject::Aggregate, editor, "streamingProtocol",
         "currentIndex", 1, 7, 0, "1", "-1", "0", "-1", ChoiceKey(Qt::Key_Down), "1"},
    };
    EditorRig::RunRounds(rounds);
}

TEST(CommonObjectComboBoxTest, SelectsTheEntryOfTheValueWhateverComesFirst)
{
    const struct
    {
        const char* what;
        QVariant value;
        // The model is there from the start, or given after the object.
        bool modelLater;
        // Decides the selection when the object has no value: the last two rows expect 0 and 2,
        // just what they set here.
        int defaultIndex;
        // Found by value and not by position: 20 belongs to the entry at index 1, while 25 matches
        // none and gives -1.
        int index;
    } cases[] = {
        {"model first", 20, false, -1, 1},
        {"model later", 20, true, -1, 1},
        {"a value no entry has", 25, false, -1, -1},
        {"a value no entry has, model later", 25, true, -1, -1},
        {"no value", QVariant(), false, 0, 0},
        {"no value, model later", QVariant(), true, 2, 2},
    };
    const QString choice = QStringLiteral("choice");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        QQuickItem* box = rig.ShowOverAggregate(
            QStringLiteral("ObjectComboBox"), choice, c.value,
            QStringLiteral("defaultIndex: %1\nmodel: %2")
                .arg(c.defaultIndex)
                .arg(c.modelLater ? QStringLiteral("[]") : QStringLiteral("parent.entries")));
        ASSERT_NE(box, nullptr);
        // The box has met its object with an empty model, where nothing could match. It must look
        // the value up again once the entries arrive, so that 20 still ends at index 1.
        if (c.modelLater)
            rig.harness.Eval(box, QStringLiteral("model = parent.entries"));
        EXPECT_EQ(box->property("currentIndex").toInt(), c.index);
        // Selecting an entry, falling back to the default or getting a new model is no pick by the
        // user, so none of them may write.
        EXPECT_EQ(rig.aggregates[0].Writes(choice), 0);
    }
}
} // namespace
