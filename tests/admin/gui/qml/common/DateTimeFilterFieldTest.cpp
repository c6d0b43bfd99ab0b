// The date-time filter field and its calendar popup: only a double click
// opens the calendar, which starts from the present moment every time;
// "Apply" puts the picked day at midnight into the field and reports it;
// "Cancel", Escape and a click outside leave the text as it was.

#include "../../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QDateTime>
#include <QtCore/QPoint>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The field, with a count of its `dateApplied()`, and an item well away
// from the field and its popup.
const char* const DateTimeFilterHost = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    width: 700
    height: 500
    Common.DateTimeFilterTextField {
        objectName: "field"
        x: 20
        y: 20
        width: 200
        property int appliedCount: 0
        onDateApplied: appliedCount += 1
    }
    TextField {
        objectName: "elsewhere"
        x: 480
        y: 400
        width: 150
    }
}
)";

// GoogleTest builds a new fixture for each test, so the view, the field's text and its
// `appliedCount` start afresh there, while the rounds of a loop inside one test share them. The
// harness is a member of this class and so is destroyed before anything the base fixture holds.
class DateTimeFilterTextFieldTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    void SetUp() override
    {
        // Set before the load, so that bindings that read `_qml_bridge` find it when they are
        // first evaluated.
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        ASSERT_NE(harness.Load(QString::fromUtf8(DateTimeFilterHost)), nullptr);
        field = harness.Find(QStringLiteral("field"));
        picker = harness.Find(QStringLiteral("datePickerPopupPicker"));
        // A fatal failure in SetUp() keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(field, nullptr);
        ASSERT_NE(picker, nullptr);
    }
    // Evaluates a QML expression in the scope of `scope`. String() turns a result of any type into
    // text, so the count 0 compares as "0" and a boolean as "true".
    std::string Text(QObject* scope, const char* expression)
    {
        return harness.Eval(scope, QStringLiteral("String(%1)").arg(QString::fromUtf8(expression)))
            .toString()
            .toStdString();
    }
    std::string FieldText() { return Text(field, "text"); }
    std::string AppliedCount() { return Text(field, "appliedCount"); }
    // The calendar shows exactly while the popup is open.
    bool Open()
    {
        harness.Settle();
        return picker->isVisible();
    }
    // In scene coordinates, which are also the view's own, as the mouse event needs them. With x
    // at 20 and a width of 200 the middle lies at x = 120.
    QPoint FieldMiddle() const { return field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint(); }
    void DoubleClickField()
    {
        QTest::mouseDClick(&harness.View(), Qt::LeftButton, {}, FieldMiddle());
        harness.Settle();
    }
    // Writes the property directly instead of typing, so the field can also start from a text such
    // as "not a date".
    void SetText(const char* text)
    {
        field->setProperty("text", QString::fromUtf8(text));
        harness.Settle();
    }
    // The picker's date as milliseconds since the epoch.
    qint64 PickedMs() { return harness.Eval(picker, QStringLiteral("pickedDate.getTime()")).toLongLong(); }
    // The assertion returns from this helper only; after a missing button the calling test goes on
    // and its own expectations run too.
    void ClickButton(const char* objectName)
    {
        QQuickItem* button = harness.Find(QString::fromUtf8(objectName));
        ASSERT_NE(button, nullptr);
        harness.Click(button);
        harness.Settle();
    }

    guitest::QmlViewHarness harness;
    // Found by name in SetUp() and not owned here.
    QQuickItem* field = nullptr;
    QQuickItem* picker = nullptr;
};

TEST_F(DateTimeFilterTextFieldTest, OnlyADoubleClickOpensTheCalendarWhichStartsFromNowEachTime)
{
    // Whatever the field holds (a date of its own, one with "/" between its
    // parts, nothing, or a text that is no date), the calendar starts from
    // the moment it opens.
    for (const char* text : {"2001-02-03 04:05:06", "2001/02/03 04:05:06", "", "not a date"})
    {
        SCOPED_TRACE(text);
        SetText(text);
        // Two single clicks in a row must not add up to a double click.
        harness.Click(field);
        harness.Click(field);
        EXPECT_FALSE(Open());

        // An earlier pick is forgotten.
        harness.Eval(picker, QStringLiteral("pickedDate = new Date(1999, 4, 6, 7, 8, 9)"));
        // The exact moment of opening can't be known, so it is bracketed: the picked time must lie
        // between the clock readings taken before and after the double click, both ends included.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        DoubleClickField();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        EXPECT_TRUE(Open());
        EXPECT_GE(PickedMs(), before);
        EXPECT_LE(PickedMs(), after);
        EXPECT_EQ(FieldText(), text);

        // Leaves the calendar closed for the next text, whose round begins by expecting that
        // single clicks keep it closed.
        harness.Key(Qt::Key_Escape);
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(AppliedCount(), "0");
}

TEST_F(DateTimeFilterTextFieldTest, ApplyPutsThePickedDayAtMidnightIntoTheFieldAndReportsIt)
{
    // JavaScript counts months from 0, so "2021, 6, 9" is 9 July and gives "2021-07-09". The
    // second row picks the day the field already holds, so only the time changes, from 13:45:10 to
    // midnight; the third picks a leap day.
    const struct
    {
        const char* before;
        const char* picked; // a JavaScript `new Date(...)` argument list
        const char* after;
    } cases[] = {
        {"", "2021, 6, 9, 17, 30, 45", "2021-07-09 00:00:00"},
        {"2024-03-05 13:45:10", "2024, 2, 5, 23, 59, 59", "2024-03-05 00:00:00"},
        {"2024-03-05 13:45:10", "2000, 1, 29, 0, 0, 0", "2000-02-29 00:00:00"},
        {"not a date", "2099, 11, 31, 12, 0, 1", "2099-12-31 00:00:00"},
    };
    // The field lives through all the cases and its count is never reset, so the expected number
    // grows by one per case.
    int applied = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.picked);
        SetText(c.before);
        DoubleClickField();
        ASSERT_TRUE(Open());
        // Has to follow the opening, which sets the picker to the present moment and would
        // overwrite an earlier pick.
        harness.Eval(picker, QStringLiteral("pickedDate = new Date(%1)").arg(QString::fromUtf8(c.picked)));
        ClickButton("datePickerPopupApply");
        EXPECT_FALSE(Open());
        EXPECT_EQ(FieldText(), c.after);
        EXPECT_EQ(AppliedCount(), std::to_string(++applied));
        EXPECT_EQ(Text(field, "isValid()"), "true");
    }
}

TEST_F(DateTimeFilterTextFieldTest, ADayClickedInTheCalendarIsAppliedAtMidnight)
{
    SetText("2001-02-03 04:05:06");
    DoubleClickField();
    ASSERT_TRUE(Open());
    harness.Grab();
    harness.Settle();
    QQuickItem* grid = harness.Find(QStringLiteral("monthGrid"));
    ASSERT_NE(grid, nullptr);
    // The 15th of the month shown, which is the present one.
    QObject* const cell = harness
                              .Eval(grid, QStringLiteral(R"((function() {
                const cells = contentItem.children
                for (let i = 0; i < cells.length; ++i) {
                    const cell = cells[i]
                    if (cell.day === 15 && cell.month === new Date().getMonth())
                        return cell
                }
                return null
            })())"))
                              .value<QObject*>();
    // A null result of the search stays null through the cast, so the next check covers both a day
    // that wasn't found and an object that is no item.
    auto* const day = qobject_cast<QQuickItem*>(cell);
    ASSERT_NE(day, nullptr);
    harness.Click(day);
    harness.Settle();
    // Clicking a day only moves the pick: the calendar stays open and the text stays as it was
    // until "Apply".
    EXPECT_TRUE(Open());
    EXPECT_EQ(FieldText(), "2001-02-03 04:05:06");
    ClickButton("datePickerPopupApply");
    const QDate today = QDate::currentDate();
    // The zeros are no format letters of QDate, so they are copied as they stand: in March 2024
    // this gives "2024-03-15 00:00:00".
    EXPECT_EQ(FieldText(),
              QDate(today.year(), today.month(), 15).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
    EXPECT_EQ(AppliedCount(), "1");
}

TEST_F(DateTimeFilterTextFieldTest, CancelEscapeAndAClickOutsideKeepTheText)
{
    enum class Closing
    {
        Cancel,
        Escape,
        ClickOutside,
    };
    const struct
    {
        const char* what;
        Closing closing;
        const char* text;
    } cases[] = {
        {"cancel", Closing::Cancel, "2024-03-05 13:45:10"},
        {"escape", Closing::Escape, "2024-03-05 13:45:10"},
        {"click outside", Closing::ClickOutside, "2024-03-05 13:45:10"},
        {"cancel, empty", Closing::Cancel, ""},
        {"escape, empty", Closing::Escape, ""},
        {"click outside, empty", Closing::ClickOutside, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The empty texts show that closing without "Apply" doesn't fill in a date either.
        SetText(c.text);
        DoubleClickField();
        ASSERT_TRUE(Open());
        // A pick unlike any of the texts: if a way of closing applied it, the field would read
        // "2010-01-02 00:00:00" and the count would leave 0.
        harness.Eval(picker, QStringLiteral("pickedDate = new Date(2010, 0, 2)"));
        switch (c.closing)
        {
        case Closing::Cancel:
            ClickButton("datePickerPopupCancel");
            break;
        case Closing::Escape:
            harness.Key(Qt::Key_Escape);
            break;
        case Closing::ClickOutside:
            harness.Click(harness.Find(QStringLiteral("elsewhere")));
            break;
        }
        EXPECT_FALSE(Open());
        EXPECT_EQ(FieldText(), c.text);
        EXPECT_EQ(AppliedCount(), "0");
    }
}
} // namespace
