// The date picker over a real QML bridge: month steps across the year's ends
// and onto months without the day, the year field's range, clicks on days of
// the shown and the neighbouring months, the text at midnight, the time bar,
// which parts show, and the week starting on Monday in both interface
// languages with the month named in the interface's language.

#include "../../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace datetimepickertest
{
using UiLanguage = OrvanelCommon::Ui::UiLanguage;

// A picker with the settings given, starting on the date given (a
// JavaScript `new Date(...)` argument list, month 0 for January).
QString PickerHost(const QString& settings, const QString& start)
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 400
    height: 400
    DateTimePicker {
        id: picker
        objectName: "picker"
        x: 20
        y: 20
        pickedDate: new Date(%2)
        %1
    }
}
)")
        .arg(settings, start);
}

class DateTimePickerTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    void Load(const QString& start, const QString& settings = {})
    {
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        root = harness.Load(PickerHost(settings, start));
        ASSERT_NE(root, nullptr);
        ShowFrame();
    }
    // The window lays the grid and its rows out when it paints.
    void ShowFrame()
    {
        harness.Settle();
        harness.Grab();
        harness.Settle();
    }
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    std::string Text(const QString& expression) { return Run(expression).toString().toStdString(); }
    // The picked date and time.
    std::string Picked()
    {
        return Text(QStringLiteral("picker.pickedDate.toLocaleString(Qt.locale('en_US'), 'yyyy-MM-dd hh:mm:ss')"));
    }
    // The text an item shows (`property`: its property that holds it).
    std::string Shown(const char* objectName, const char* property = "text")
    {
        QQuickItem* item = harness.Find(QString::fromUtf8(objectName));
        return item ? item->property(property).toString().toStdString() : std::string();
    }
    std::string ShownTime(const char* objectName) { return Shown(objectName, "displayText"); }
    // The grid's day cells for which `test` (a JavaScript expression over
    // `cell`) holds, each as `value` (an expression over `cell`).
    QVariantList Cells(const QString& test, const QString& value)
    {
        QQuickItem* grid = harness.Find(QStringLiteral("monthGrid"));
        if (!grid)
            return {};
        return harness
            .Eval(grid, QStringLiteral(R"((function() {
                const found = []
                const cells = contentItem.children
                for (let i = 0; i < cells.length; ++i) {
                    const cell = cells[i]
                    if (cell.day !== undefined && (%1))
                        found.push(%2)
                }
                return found
            })())")
                            .arg(test, value))
            .toList();
    }
    // The day cell of the grid for `day` of `month` (0 for January), or null.
    QQuickItem* Cell(int day, int month)
    {
        const QVariantList found =
            Cells(QStringLiteral("cell.day === %1 && cell.month === %2").arg(day).arg(month), QStringLiteral("cell"));
        return found.size() == 1 ? qobject_cast<QQuickItem*>(found.front().value<QObject*>()) : nullptr;
    }
    // The date of the grid's top left cell.
    QDate FirstCell()
    {
        const QVariantList found =
            Cells(QStringLiteral("cell.x === 0 && cell.y === 0"), QStringLiteral("[cell.year, cell.month, cell.day]"));
        if (found.size() != 1)
            return {};
        const QVariantList parts = found.front().toList();
        return parts.size() == 3 ? QDate(parts[0].toInt(), parts[1].toInt() + 1, parts[2].toInt()) : QDate();
    }
    // "day.month" (January 1) of every cell shown as picked.
    std::string PickedCells()
    {
        QStringList picked;
        for (const QVariant& cell :
             Cells(QStringLiteral("cell.picked"), QStringLiteral("cell.day + '.' + (cell.month + 1)")))
            picked.append(cell.toString());
        return picked.join(QLatin1Char(' ')).toStdString();
    }
    void TypeYear(const QString& text)
    {
        harness.Click(harness.Find(QStringLiteral("yearField")));
        harness.Key(Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        harness.Key(Qt::Key_Return);
        ShowFrame();
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(DateTimePickerTest, MonthStepsKeepDayAndTimeAndStopAtTheTargetMonthsLastDay)
{
    const struct
    {
        const char* start;
        const char* button;
        const char* picked;
        const char* month;
        const char* year;
    } cases[] = {
        {"2025, 0, 15, 14, 35, 7", "previousMonth", "2024-12-15 14:35:07", "December", "2024"},
        {"2025, 11, 15, 14, 35, 7", "nextMonth", "2026-01-15 14:35:07", "January", "2026"},
        {"2025, 2, 10, 9, 5, 0", "nextMonth", "2025-04-10 09:05:00", "April", "2025"},
        {"2025, 2, 10, 9, 5, 0", "previousMonth", "2025-02-10 09:05:00", "February", "2025"},
        // Months that lack the day: their last day, not a day of the month after.
        {"2025, 0, 31, 14, 35, 0", "nextMonth", "2025-02-28 14:35:00", "February", "2025"},
        {"2024, 0, 31, 14, 35, 0", "nextMonth", "2024-02-29 14:35:00", "February", "2024"},
        {"2025, 2, 31, 8, 0, 0", "previousMonth", "2025-02-28 08:00:00", "February", "2025"},
        {"2025, 4, 31, 8, 0, 0", "nextMonth", "2025-06-30 08:00:00", "June", "2025"},
        {"2025, 11, 31, 23, 59, 59", "nextMonth", "2026-01-31 23:59:59", "January", "2026"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " " + c.button);
        ASSERT_NO_FATAL_FAILURE(Load(QString::fromUtf8(c.start)));
        harness.Click(harness.Find(QString::fromUtf8(c.button)));
        ShowFrame();
        EXPECT_EQ(Picked(), c.picked);
        EXPECT_EQ(Shown("monthName"), c.month);
        EXPECT_EQ(Shown("yearField"), c.year);
    }
}

TEST_F(DateTimePickerTest, TheYearFieldBringsTheYearInto2000To2200)
{
    const struct
    {
        const char* start;
        const char* typed;
        const char* picked;
        const char* shown;
    } cases[] = {
        {"2025, 2, 7, 14, 35, 0", "1999", "2000-03-07 14:35:00", "2000"},
        {"2025, 2, 7, 14, 35, 0", "2300", "2200-03-07 14:35:00", "2200"},
        {"2025, 2, 7, 14, 35, 0", "2024", "2024-03-07 14:35:00", "2024"},
        // Only up to four digits and no letters reach the field.
        {"2025, 2, 7, 14, 35, 0", "20x245", "2024-03-07 14:35:00", "2024"},
        // Already in 2000: the field shows the year kept.
        {"2000, 2, 7, 14, 35, 0", "1500", "2000-03-07 14:35:00", "2000"},
        // 29 February into a common year: the month's last day.
        {"2024, 1, 29, 10, 0, 0", "2025", "2025-02-28 10:00:00", "2025"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " typed " + c.typed);
        ASSERT_NO_FATAL_FAILURE(Load(QString::fromUtf8(c.start)));
        TypeYear(QString::fromUtf8(c.typed));
        EXPECT_EQ(Picked(), c.picked);
        EXPECT_EQ(Shown("yearField"), c.shown);
    }
}

TEST_F(DateTimePickerTest, AClickedDayBecomesThePickedDayAndItsMonthIsShown)
{
    const struct
    {
        int day;
        int month; // 0 for January
        const char* picked;
        const char* monthName;
        const char* pickedCell;
    } cases[] = {
        // The first row of March 2025 begins with 24 February.
        {24, 1, "2025-02-24 14:35:00", "February", "24.2"},
        {20, 2, "2025-03-20 14:35:00", "March", "20.3"},
        // The last rows end in April.
        {1, 3, "2025-04-01 14:35:00", "April", "1.4"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.picked);
        ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("2025, 2, 7, 14, 35, 0")));
        EXPECT_EQ(PickedCells(), "7.3");
        QQuickItem* cell = Cell(c.day, c.month);
        ASSERT_NE(cell, nullptr);
        harness.Click(cell);
        ShowFrame();
        EXPECT_EQ(Picked(), c.picked);
        EXPECT_EQ(Shown("monthName"), c.monthName);
        EXPECT_EQ(PickedCells(), c.pickedCell);
    }
}

TEST_F(DateTimePickerTest, ThePickedDayIsCircledAndTheNeighbouringMonthsDaysAreDimmed)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("2025, 2, 7")));
    const auto palette = [&](const char* role)
    {
        return harness
            .Eval(harness.Find(QStringLiteral("monthGrid")), QStringLiteral("palette.%1").arg(QLatin1String(role)))
            .value<QColor>();
    };
    // Circle and number colours of the cells of a kind.
    const auto colours = [&](const char* test)
    {
        std::set<std::pair<std::string, std::string>> found;
        for (const QVariant& cell :
             Cells(QString::fromUtf8(test),
                   QStringLiteral("[cell.children[0].color, cell.children[0].children[0].color]")))
        {
            const QVariantList pair = cell.toList();
            found.emplace(pair.value(0).value<QColor>().name(QColor::HexArgb).toStdString(),
                          pair.value(1).value<QColor>().name(QColor::HexArgb).toStdString());
        }
        return found;
    };
    const auto name = [](const QColor& colour) { return colour.name(QColor::HexArgb).toStdString(); };
    const std::string transparent = name(QColor(Qt::transparent));
    ASSERT_NE(name(palette("text")), name(palette("dark")));
    using Colours = std::set<std::pair<std::string, std::string>>;
    EXPECT_EQ(colours("cell.picked"), (Colours{{name(palette("highlight")), name(palette("light"))}}));
    EXPECT_EQ(colours("cell.month === 2 && !cell.picked"), (Colours{{transparent, name(palette("text"))}}));
    EXPECT_EQ(colours("cell.month !== 2"), (Colours{{transparent, name(palette("dark"))}}));
    EXPECT_EQ(Cells(QStringLiteral("cell.picked"), QStringLiteral("cell.children[0].radius")).value(0).toDouble(), 12);
}

TEST_F(DateTimePickerTest, TheTextIsThePickedDayAtMidnight)
{
    const struct
    {
        const char* date;
        const char* text;
    } cases[] = {
        {"2025, 2, 7, 14, 35, 0", "2025-03-07 00:00:00"},
        {"2024, 11, 31, 23, 59, 59", "2024-12-31 00:00:00"},
        {"2026, 0, 1, 0, 0, 0", "2026-01-01 00:00:00"},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("2000, 0, 1")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.date);
        Run(QStringLiteral("picker.pickedDate = new Date(%1)").arg(QString::fromUtf8(c.date)));
        EXPECT_EQ(Text(QStringLiteral("picker.pickedDateStr")), c.text);
    }
}

TEST_F(DateTimePickerTest, TheTimeBarShowsAndStepsTheFieldsOfThePickedDate)
{
    const struct
    {
        const char* spinBox;
        Qt::Key key;
        const char* picked;
        const char* shown;
    } cases[] = {
        {"hours", Qt::Key_Up, "2025-03-07 15:04:05", "15"},
        {"minutes", Qt::Key_Down, "2025-03-07 14:03:05", "03"},
        {"seconds", Qt::Key_Up, "2025-03-07 14:04:06", "06"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spinBox);
        ASSERT_NO_FATAL_FAILURE(
            Load(QStringLiteral("2025, 2, 7, 14, 4, 5"), QStringLiteral("showSelectTimeBar: true")));
        EXPECT_EQ(ShownTime("hours"), "14");
        EXPECT_EQ(ShownTime("minutes"), "04");
        EXPECT_EQ(ShownTime("seconds"), "05");
        QQuickItem* spinBox = harness.Find(QString::fromUtf8(c.spinBox));
        ASSERT_NE(spinBox, nullptr);
        spinBox->forceActiveFocus();
        harness.Key(c.key);
        EXPECT_EQ(Picked(), c.picked);
        EXPECT_EQ(ShownTime(c.spinBox), c.shown);
        EXPECT_EQ(Text(QStringLiteral("picker.pickedDateStr")), "2025-03-07 00:00:00");
        EXPECT_EQ(spinBox->property("editable").toBool(), false) << "the text is typed only when made editable";
    }

    // Hours stop at 23; a new picked date shows in the bar.
    Run(QStringLiteral("picker.pickedDate = new Date(2025, 2, 7, 23, 30, 9)"));
    EXPECT_EQ(ShownTime("hours"), "23");
    EXPECT_EQ(ShownTime("minutes"), "30");
    EXPECT_EQ(ShownTime("seconds"), "09");
    harness.Find(QStringLiteral("hours"))->forceActiveFocus();
    harness.Key(Qt::Key_Up);
    EXPECT_EQ(Picked(), "2025-03-07 23:30:09");
}

TEST_F(DateTimePickerTest, DayNamesWeekNumbersAndTheTimeBarShowOnlyWhenAskedFor)
{
    const struct
    {
        const char* settings;
        bool navigation;
        bool timeBar;
        double height;
    } cases[] = {
        {"", false, false, 210},
        {"showNavigation: true", true, false, 210},
        {"showSelectTimeBar: true", false, true, 240},
        {"showNavigation: true; showSelectTimeBar: true", true, true, 240},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("2025, 2, 7"), QString::fromUtf8(c.settings)));
        QQuickItem* picker = harness.Find(QStringLiteral("picker"));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->width(), 210);
        EXPECT_EQ(picker->height(), c.height);
        EXPECT_EQ(harness.Find(QStringLiteral("dayNames"))->isVisible(), c.navigation);
        EXPECT_EQ(harness.Find(QStringLiteral("weekNumbers"))->isVisible(), c.navigation);
        EXPECT_EQ(harness.Find(QStringLiteral("timeBar"))->isVisible(), c.timeBar);
    }
}

TEST_F(DateTimePickerTest, WeeksStartOnMondayAndTheMonthIsNamedInTheInterfaceLanguage)
{
    const struct
    {
        UiLanguage language;
        const char* locale;
        const char* march;
        const char* december;
    } cases[] = {
        {UiLanguage::en_US, "en_DE", "March", "December"},
        {UiLanguage::ru_RU, "ru_RU", "Март", "Декабрь"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        bridge->setUiLanguage(c.language);
        ASSERT_EQ(bridge->locale().toStdString(), c.locale);
        ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("2025, 2, 7"), QStringLiteral("showNavigation: true")));
        EXPECT_EQ(Shown("monthName"), c.march);
        const QDate first = FirstCell();
        ASSERT_TRUE(first.isValid());
        EXPECT_EQ(first, QDate(2025, 2, 24));
        EXPECT_EQ(first.dayOfWeek(), Qt::Monday);
        EXPECT_EQ(harness.Find(QStringLiteral("dayNames"))->property("locale").value<QLocale>().firstDayOfWeek(),
                  Qt::Monday);

        // December 2025 begins on a Monday (a week starting on Sunday
        // would begin with 30 November).
        Run(QStringLiteral("picker.pickedDate = new Date(2025, 11, 3)"));
        ShowFrame();
        EXPECT_EQ(Shown("monthName"), c.december);
        EXPECT_EQ(FirstCell().dayOfWeek(), Qt::Monday);
        EXPECT_EQ(FirstCell().month(), 11);
    }
    bridge->setUiLanguage(UiLanguage::en_US);
}
} // namespace datetimepickertest
