// The harness the QML component tests stand on: it fails a test on a warning
// it did not expect, records the main window's calls, drives items with keys
// and clicks, and shows a test the places the window's layout gives.
#include "QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
// A row of the column by its objectName (a repeater's items are the
// column's visual children only).
QQuickItem* Row(QQuickItem* column, const char* name)
{
    for (QQuickItem* child : column->childItems())
        if (child->objectName() == QLatin1String(name))
            return child;
    ADD_FAILURE() << "no row " << name;
    return nullptr;
}

TEST(QmlViewHarnessTest, AWarningFailsTheTestUnlessItWasTheExpectedOne)
{
    struct Case
    {
        const char* name;
        const char* expected;  // the declared warning, or null
        const char* qml;
        bool fails;
    };
    const char* const kUnresolved = "import QtQuick\nItem { width: noSuchName }\n";
    const Case cases[] = {
        {"clean", nullptr, "import QtQuick\nItem { width: 10 }\n", false},
        {"unexpected", nullptr, kUnresolved, true},
        {"expected", "noSuchName is not defined", kUnresolved, false},
        {"expected but missing", "noSuchName is not defined", "import QtQuick\nItem {}\n", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto run = [&c] {
            guitest::QmlViewHarness harness;
            if (c.expected)
                harness.ExpectWarning(QString::fromLatin1(c.expected));
            harness.Load(QString::fromLatin1(c.qml));
        };
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(run(), "");
        else
            run();
    }
}

TEST(QmlViewHarnessTest, TheStandInRecordsTheWindowsCallsAndKeysReachTheFocusedItem)
{
    guitest::QmlViewHarness harness;
    QQuickItem* const root = harness.Load(QStringLiteral(
        "import QtQuick\n"
        "import QtQuick.Controls\n"
        "TextField {\n"
        "    objectName: \"field\"\n"
        "    focus: true\n"
        "    Component.onCompleted: appWindow.setTheme(2)\n"
        "    onAccepted: appWindow.assignToControl(text)\n"
        "}\n"));
    ASSERT_NE(root, nullptr);
    QQuickItem* const field = harness.Find(QStringLiteral("field"));
    harness.Click(field);
    harness.Type(QStringLiteral("ab"));
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("ab"));
    EXPECT_EQ(harness.AppWindowCalls(), (QStringList{QStringLiteral("setTheme(2)"), QStringLiteral("assignToControl(ab)")}));
    EXPECT_EQ(harness.Eval(harness.AppWindow(), QStringLiteral("generalSettings.autoApplyChanges")).toBool(), false);
    EXPECT_FALSE(harness.Grab().isNull());
}

// A window lays out its items on its next frame, a few milliseconds after a
// change: until then new items lie on top of each other. A click right after
// the change, and the places read after settling, are those of the new
// layout, whatever the machine's speed.
TEST(QmlViewHarnessTest, AClickAndASettledTestSeeThePlacesOfTheLayoutAfterAChange)
{
    guitest::QmlViewHarness harness;
    QQuickItem* const root = harness.Load(QStringLiteral(
        "import QtQuick\n"
        "import QtQuick.Controls\n"
        "import QtQuick.Layouts\n"
        "ColumnLayout {\n"
        "    id: column\n"
        "    spacing: 0\n"
        "    property int rows: 0\n"
        "    property int clicked: -1\n"
        "    Item { objectName: \"spacer\"; implicitHeight: 10; implicitWidth: 10 }\n"
        "    Repeater {\n"
        "        model: column.rows\n"
        "        Button {\n"
        "            required property int index\n"
        "            objectName: \"button\" + index\n"
        "            text: \"Row \" + index\n"
        "            onClicked: column.clicked = index\n"
        "        }\n"
        "    }\n"
        "}\n"));
    ASSERT_NE(root, nullptr);

    root->setProperty("rows", 3);
    harness.Click(Row(root, "button0"));
    EXPECT_EQ(root->property("clicked").toInt(), 0) << "the click went to another row";

    QQuickItem* const button = Row(root, "button0");
    ASSERT_NE(button, nullptr);
    harness.Find(QStringLiteral("spacer"))->setProperty("implicitHeight", 120);
    harness.Settle();
    EXPECT_DOUBLE_EQ(button->y(), 120);
}
} // namespace
