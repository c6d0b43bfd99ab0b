// The error list over a real QML bridge: every `logError` becomes a row with
// its time, its text and the picture of its kind; the error and warning flags
// rise by kind and fall only by `reset()` or `clear()`; the newest row is in
// view however many there are; a row's text can be selected and copied but
// not edited.

#include "../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char* const kErrorAreaHost = R"(
import QtQuick
import admin.gui

Item {
    width: 400
    height: 300
    ErrorArea {
        id: area
        objectName: "area"
        anchors.fill: parent
    }
}
)";

class ErrorAreaTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    void SetUp() override
    {
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        root = harness.Load(QString::fromUtf8(kErrorAreaHost));
        ASSERT_NE(root, nullptr);
        list = harness.Find(QStringLiteral("errorList"));
    }

    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    std::string Text(const QString& expression) { return Run(expression).toString().toStdString(); }
    // The shown row `index` (its delegate), or null.
    QQuickItem* Row(int index)
    {
        return qobject_cast<QQuickItem*>(
            harness.Eval(list, QStringLiteral("itemAtIndex(%1)").arg(index)).value<QObject*>());
    }
    // The child of `row` named `name`.
    static QQuickItem* Part(QQuickItem* row, const char* name)
    {
        return row ? row->findChild<QQuickItem*>(QString::fromUtf8(name)) : nullptr;
    }
    // Reports a message and lets the window lay the list out and paint it.
    void Log(const QString& text, int type)
    {
        bridge->logError(text, type);
        Show();
    }
    // The window lays the list out when it paints; what the list asks for
    // then runs before the next frame, as in the program's event loop.
    void Show()
    {
        harness.Settle();
        harness.Grab();
        harness.Settle();
        harness.Grab();
    }
    // Whether the row `index` lies wholly inside the list's visible part.
    bool RowInView(int index)
    {
        QQuickItem* row = Row(index);
        if (!row)
            return false;
        const double top = list->property("contentY").toDouble();
        return row->y() >= top - 0.5 && row->y() + row->height() <= top + list->height() + 0.5;
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
    QQuickItem* list = nullptr;
};

TEST_F(ErrorAreaTest, EachReportIsARowWithTimeTextAndThePictureOfItsKind)
{
    const struct
    {
        const char* text;
        int type;
        const char* icon; // an Icons entry, or "" for none
    } reports[] = {
        {"Server answered", 0, ""},
        {"Link is slow", 1, "warningYellow"},
        {"Request failed", 2, "warningRed"},
    };
    for (const auto& report : reports)
        Log(QString::fromUtf8(report.text), report.type);
    ASSERT_EQ(Run(QStringLiteral("area.count")).toInt(), 3);

    const QRegularExpression timed(QStringLiteral(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d: (.*)$)"));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(reports[i].text);
        QQuickItem* row = Row(i);
        ASSERT_NE(row, nullptr);
        QQuickItem* field = Part(row, "errorText");
        QQuickItem* icon = Part(row, "errorIcon");
        ASSERT_NE(field, nullptr);
        ASSERT_NE(icon, nullptr);
        const auto match = timed.match(field->property("text").toString());
        ASSERT_TRUE(match.hasMatch()) << field->property("text").toString().toStdString();
        EXPECT_EQ(match.captured(1).toStdString(), reports[i].text);

        const std::string expected =
            *reports[i].icon ? Text(QStringLiteral("Icons.") + QString::fromUtf8(reports[i].icon)) : std::string();
        EXPECT_EQ(icon->property("source").toUrl().toString().toStdString(), expected);
        EXPECT_EQ(icon->width() > 0, *reports[i].icon != '\0') << "a notification has no picture";
        EXPECT_EQ(icon->property("sourceSize").toSize(), QSize(18, 20));
        EXPECT_DOUBLE_EQ(row->implicitHeight(), 24);
        EXPECT_DOUBLE_EQ(icon->width() + field->width(), row->width()) << "the text takes the rest of the row";
    }
}

TEST_F(ErrorAreaTest, FlagsRiseByKindAndFallOnlyByResetOrClear)
{
    const struct
    {
        const char* what;
        std::vector<int> types;
        bool error;
        bool warning;
    } cases[] = {
        {"notification", {0}, false, false},
        {"warning", {1}, false, true},
        {"error", {2}, true, false},
        {"error after a warning", {1, 2}, true, true},
        {"warning after an error, then a notification", {2, 1, 0}, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int type : c.types)
            Log(QStringLiteral("message"), type);
        EXPECT_EQ(Run(QStringLiteral("area.errorOccured")).toBool(), c.error);
        EXPECT_EQ(Run(QStringLiteral("area.warningOccured")).toBool(), c.warning);
        EXPECT_EQ(Run(QStringLiteral("area.count")).toInt(), static_cast<int>(c.types.size()));

        Run(QStringLiteral("area.reset()"));
        EXPECT_FALSE(Run(QStringLiteral("area.errorOccured")).toBool());
        EXPECT_FALSE(Run(QStringLiteral("area.warningOccured")).toBool());
        EXPECT_EQ(Run(QStringLiteral("area.count")).toInt(), static_cast<int>(c.types.size())) << "reset keeps rows";

        Log(QStringLiteral("again"), c.types.back());
        EXPECT_EQ(Run(QStringLiteral("area.errorOccured")).toBool(), c.types.back() == 2);
        EXPECT_EQ(Run(QStringLiteral("area.warningOccured")).toBool(), c.types.back() == 1);

        Run(QStringLiteral("area.clear()"));
        Show();
        EXPECT_EQ(Run(QStringLiteral("area.count")).toInt(), 0);
        EXPECT_EQ(list->property("count").toInt(), 0);
        EXPECT_FALSE(Run(QStringLiteral("area.errorOccured")).toBool());
        EXPECT_FALSE(Run(QStringLiteral("area.warningOccured")).toBool());
    }
}

TEST_F(ErrorAreaTest, TheNewestRowIsInViewAndTheOldestCanBeScrolledTo)
{
    // The list is 300 - 2 * 10 high and a row 24: twelve rows fill it. Every
    // list of more rows, however long, shows the last one.
    const int sizes[] = {1, 12, 13, 40, 150};
    for (int size : sizes)
    {
        SCOPED_TRACE(size);
        Run(QStringLiteral("area.clear()"));
        Show();
        for (int i = 0; i < size; ++i)
            Log(QStringLiteral("message %1").arg(i), i % 3);
        ASSERT_EQ(Run(QStringLiteral("area.count")).toInt(), size);
        EXPECT_TRUE(RowInView(size - 1));
        EXPECT_EQ(list->property("currentIndex").toInt(), size - 1);
        EXPECT_EQ(RowInView(0), size <= 11) << "the oldest row is out of view once the list is full";

        harness.Eval(list, QStringLiteral("positionViewAtBeginning()"));
        Show();
        EXPECT_TRUE(RowInView(0));
    }
}

TEST_F(ErrorAreaTest, ARowsTextCanBeSelectedAndCopiedButNotEdited)
{
    Log(QStringLiteral("Disk full"), 2);
    QQuickItem* field = Part(Row(0), "errorText");
    ASSERT_NE(field, nullptr);
    const QString shown = field->property("text").toString();
    EXPECT_TRUE(field->property("readOnly").toBool());
    EXPECT_TRUE(field->property("selectByMouse").toBool());

    harness.Click(field);
    ASSERT_TRUE(field->hasActiveFocus());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    harness.Key(Qt::Key_A, Qt::ControlModifier);
    harness.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown.toStdString());

    // Typing, deleting, cutting and pasting change nothing.
    harness.Type(QStringLiteral("xyz"));
    harness.Key(Qt::Key_Backspace);
    harness.Key(Qt::Key_X, Qt::ControlModifier);
    harness.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->property("text").toString().toStdString(), shown.toStdString());
}
} // namespace
