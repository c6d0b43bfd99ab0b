// The harness the QML component tests stand on: it fails a test on a warning
// it did not expect, records the main window's calls, and drives items with
// keys and clicks.
#include "QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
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
} // namespace
