// The text fields of Common: the byte-limit check of the styled field, the
// text menu of the fields, the integer field's number and correction,
// and the object text field's round over a device and an aggregate, its
// two moments of writing and the texts it never writes.

#include "EditorRig.h"

#include <QtCore/QStringList>

namespace
{
using editortest::EditorAggregate;
using editortest::EditorRig;
using editortest::EditorRound;
using editortest::Subject;

const QString kTextFieldEmoji = QString::fromUtf16(u"\U0001F600");
const QString kIntTextFieldTo100 = QStringLiteral("Common.IntTextField {\n objectName: \"editor\"\n to: 100\n}");

TEST(CommonObjectTextFieldTest, FollowsItsObjectAndWritesTheUsersText)
{
    const QString editor = EditorRig::EditorQml(QStringLiteral("ObjectTextField"), QStringLiteral("title"));
    const EditorRound rounds[] = {
        {"device", Subject::Device, editor, "title", "text", QStringLiteral("Alpha"), QStringLiteral("Beta"),
         QStringLiteral("Outside"), "Alpha", "Beta", "Outside", "", EditorRig::TypeOver("Edited"), "Edited"},
        {"aggregate over different titles", Subject::Aggregate, editor, "title", "text", QStringLiteral("Alpha"),
         QStringLiteral(""), QStringLiteral("Outside"), "Alpha", "", "Outside", "", EditorRig::TypeOver("Edited"),
         "Edited"},
    };
    EditorRig::RunRounds(rounds);
}

TEST(CommonObjectTextFieldTest, WritesEachKeystrokeOrOnceWhenEditingFinishes)
{
    const struct
    {
        const char* what;
        bool autoApplySetting;
        // How editing ends after two characters: a key, or 0 for the focus
        // moving elsewhere.
        int finishKey;
        int writesWhileTyping;
        int writesAtTheEnd;
    } cases[] = {
        {"auto apply off, Return", false, Qt::Key_Return, 2, 2},
        {"auto apply off, focus elsewhere", false, 0, 2, 2},
        {"auto apply on, Return", true, Qt::Key_Return, 0, 1},
        {"auto apply on, Enter", true, Qt::Key_Enter, 0, 1},
        {"auto apply on, focus elsewhere", true, 0, 0, 1},
    };
    const QString title = QStringLiteral("title");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        rig.SetAutoApply(c.autoApplySetting);
        QQuickItem* editor = rig.ShowOverAggregate(QStringLiteral("ObjectTextField"), title, QStringLiteral(""));
        ASSERT_NE(editor, nullptr);
        rig.harness.Click(editor);
        rig.harness.Type(QStringLiteral("ab"));
        EXPECT_EQ(rig.aggregates[0].Writes(title), c.writesWhileTyping);
        if (c.finishKey != 0)
            rig.harness.Key(c.finishKey);
        else
            rig.Focus(rig.Elsewhere());
        EXPECT_EQ(rig.aggregates[0].Writes(title), c.writesAtTheEnd);
        EXPECT_EQ(rig.aggregates[0].value(title).toString().toStdString(), "ab");
    }
}

TEST(CommonObjectTextFieldTest, NeverWritesATextTheByteLimitRefuses)
{
    const QString title = QStringLiteral("title");
    const QString withEmoji = QStringLiteral("B") + kTextFieldEmoji + QStringLiteral("c");
    for (const bool autoApplySetting : {false, true})
    {
        SCOPED_TRACE(autoApplySetting ? "auto apply on" : "auto apply off");
        EditorRig rig;
        rig.SetAutoApply(autoApplySetting);
        EditorAggregate& aggregate = rig.aggregates[0];
        QQuickItem* editor = rig.ShowOverAggregate(QStringLiteral("ObjectTextField"), title, QStringLiteral("ab"));
        ASSERT_NE(editor, nullptr);

        // Typed: the character is taken back before anything is written.
        rig.harness.Click(editor);
        rig.harness.Key(Qt::Key_End);
        rig.harness.Type(kTextFieldEmoji);
        EXPECT_EQ(editortest::TextOf(editor), "ab");
        rig.harness.Key(Qt::Key_Return);
        EXPECT_EQ(aggregate.Writes(title), 0);

        // From the object: shown without the character, and neither the
        // update nor leaving the field writes the shown part back.
        aggregate.Change(title, withEmoji);
        EXPECT_EQ(editortest::TextOf(editor), "Bc");
        rig.Focus(rig.Elsewhere());
        EXPECT_EQ(aggregate.Writes(title), 0);
        EXPECT_EQ(aggregate.value(title).toString().toStdString(), withEmoji.toStdString());

        // What the user types then is the user's text, and is written.
        rig.harness.Click(editor);
        rig.harness.Key(Qt::Key_End);
        rig.harness.Type(QStringLiteral("d"));
        rig.harness.Key(Qt::Key_Return);
        EXPECT_EQ(aggregate.value(title).toString().toStdString(), "Bcd");
        EXPECT_EQ(aggregate.Writes(title), 1);
    }
}

TEST(CommonOrvTextFieldTest, TakesBackEveryChangeTheByteLimitRefuses)
{
    const struct
    {
        QStringList typed;
        QString shown;
    } cases[] = {
        {{QStringLiteral("abc")}, QStringLiteral("abc")},
        {{QStringLiteral("Привет-1")}, QStringLiteral("Привет-1")},
        {{QStringLiteral("x"), kTextFieldEmoji, QStringLiteral("y")}, QStringLiteral("xy")},
        {{kTextFieldEmoji}, QString()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown.toStdString());
        EditorRig rig;
        QQuickItem* field = rig.Show(QStringLiteral(R"(Common.OrvTextField { objectName: "editor" })"), nullptr);
        ASSERT_NE(field, nullptr);
        rig.harness.Click(field);
        for (const QString& text : c.typed)
            rig.harness.Type(text);
        EXPECT_EQ(editortest::TextOf(field), c.shown.toStdString());
        EXPECT_EQ(editortest::TextOf(field, "oldText"), c.shown.toStdString());
    }
}

TEST(CommonContextMenuMouseAreaTest, RightClickOpensTheWindowsTextMenuForTheField)
{
    const struct
    {
        const char* what;
        QString field;
        bool cutAndPaste;
    } cases[] = {
        {"read-only field", QStringLiteral("Common.ReadOnlyTextField {\n objectName: \"editor\"\n text: \"12\"\n}"),
         false},
        {"integer field", QStringLiteral("Common.IntTextField {\n objectName: \"editor\"\n text: \"12\"\n}"), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        QQuickItem* field = rig.Show(c.field, nullptr);
        ASSERT_NE(field, nullptr);
        QObject* menu = rig.harness.AppWindow()->property("globalTextContextMenu").value<QObject*>();
        ASSERT_NE(menu, nullptr);
        // The flags the other kind of field leaves behind.
        for (const char* flag : {"enableCut", "enablePaste"})
            menu->setProperty(flag, !c.cutAndPaste);

        // A left click goes to the field.
        rig.harness.Click(field);
        EXPECT_TRUE(field->hasActiveFocus());
        EXPECT_FALSE(menu->property("opened").toBool());

        rig.harness.Click(field, Qt::RightButton);
        const struct
        {
            const char* flag;
            bool on;
        } flags[] = {{"enableSelectAll", true},
                     {"enableCut", c.cutAndPaste},
                     {"enableCopy", true},
                     {"enablePaste", c.cutAndPaste}};
        for (const auto& flag : flags)
            EXPECT_EQ(menu->property(flag.flag).toBool(), flag.on) << flag.flag;
        EXPECT_EQ(menu->property("target").value<QObject*>(), field);
        EXPECT_TRUE(menu->property("opened").toBool());
        EXPECT_EQ(editortest::TextOf(field), "12");
    }
}

TEST(CommonIntTextFieldTest, ReadsTheLeadingNumberAndCorrectsItWhenEditingFinishes)
{
    const struct
    {
        const char* text;
        int integer;
        const char* corrected;
    } cases[] = {
        {"42", 42, "42"}, {"12abc", 12, "12abc"}, {"-7", -7, "1"}, {"abc", 0, "1"},
        {"", 0, "1"},     {"0", 0, "1"},          {"150", 150, "100"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EditorRig rig;
        QQuickItem* field = rig.Show(kIntTextFieldTo100, nullptr);
        ASSERT_NE(field, nullptr);
        field->setProperty("text", c.text);
        EXPECT_EQ(field->property("integer").toInt(), c.integer);
        rig.Focus(field);
        rig.Focus(rig.Elsewhere());
        EXPECT_EQ(editortest::TextOf(field), c.corrected);
    }
}

TEST(CommonIntTextFieldTest, RefusesADigitThatMakesTheNumberLongerThanItsBound)
{
    EditorRig rig;
    QQuickItem* field = rig.Show(kIntTextFieldTo100, nullptr);
    ASSERT_NE(field, nullptr);
    rig.harness.Click(field);
    rig.harness.Type(QStringLiteral("1500"));
    EXPECT_EQ(editortest::TextOf(field), "150");
    rig.harness.Key(Qt::Key_Return);
    EXPECT_EQ(editortest::TextOf(field), "100");
}
} // namespace
