// The item selection list and its popup: which of "Select All" and "Clear
// All" are enabled, the always-selected rows, one new list per toggle, the
// state counted over the offered values only, the width rule, and the popup
// at most 250 pixels high, scrolling vertically only.

#include "WaitFor.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QStringList>
#include <QtGui/QWheelEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace itemselectlisttest
{
const char* const kThreeColumns = R"([{ "name": "Alpha", "role": 256 }, { "name": "Beta", "role": 257 },
                   { "name": "Gamma", "role": 258 }])";

// A list of the items given (by default three columns with the roles 256,
// 257 and 258) and the settings given; the host counts the changes of the
// list's `selectedValues`.
QString ListHost(const QString& settings, const QString& items)
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 600
    height: 500
    property int changes: 0
    ItemSelectListView {
        id: list
        objectName: "list"
        height: 400
        allItems: %2
        %1
        onSelectedValuesChanged: ++host.changes
    }
}
)")
        .arg(settings, items);
}

// A popup over `count` enumeration records (keys "string" and "number").
QString PopupHost(int count)
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    width: 800
    height: 600
    // What the test reads of the popup's place and scroll view.
    readonly property bool onOverlay: popup.parent === Overlay.overlay
    readonly property ScrollView view: popup.contentChildren[0] as ScrollView
    readonly property ListView list: view.contentItem as ListView
    readonly property int horizontalPolicy: view.ScrollBar.horizontal.policy
    readonly property bool verticalShown: view.ScrollBar.vertical.visible
    ItemSelectPopup {
        id: popup
        objectName: "popup"
        x: 30
        y: 20
        textRole: "string"
        valueRole: "number"
        allItems: {
            const items = []
            for (let i = 0; i < %1; ++i)
                items.push({ "string": "Value " + i, "number": i })
            return items
        }
    }
}
)")
        .arg(count);
}

enum class State
{
    Unchecked = Qt::Unchecked,
    Partial = Qt::PartiallyChecked,
    Checked = Qt::Checked,
};

void PrintTo(State state, std::ostream* out)
{
    *out << (state == State::Unchecked ? "Unchecked" : state == State::Partial ? "PartiallyChecked" : "Checked");
}

class ItemSelectListTest : public ::testing::Test
{
protected:
    void Load(const QString& settings = {}, const QString& items = QString::fromUtf8(kThreeColumns))
    {
        root = harness.Load(ListHost(settings, items));
        ASSERT_NE(root, nullptr);
        ShowFrame();
        Run(QStringLiteral("host.changes = 0"));
    }
    // The window lays the list out when it paints.
    void ShowFrame()
    {
        harness.Settle();
        harness.Grab();
        harness.Settle();
    }
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    // The selected values as "256 257".
    std::string Selected()
    {
        return Run(QStringLiteral("list.selectedValues.map(value => typeof value === 'string' ? '\"' + value + '\"'"
                                  " : String(value)).join(' ')"))
            .toString()
            .toStdString();
    }
    int Changes() { return Run(QStringLiteral("host.changes")).toInt(); }
    State CheckState() { return static_cast<State>(Run(QStringLiteral("list.checkState")).toInt()); }
    QQuickItem* Item(const QString& expression) { return qobject_cast<QQuickItem*>(Run(expression).value<QObject*>()); }
    QQuickItem* Row(int index) { return Item(QStringLiteral("list.itemAtIndex(%1)").arg(index)); }
    // A mode row of the header by its objectName.
    QQuickItem* ModeRow(const char* name)
    {
        return Item(QStringLiteral(R"((function() {
                const rows = list.headerItem.children
                for (let i = 0; i < rows.length; ++i) {
                    if (rows[i].objectName === "%1")
                        return rows[i]
                }
                return null
            })())")
                        .arg(QString::fromUtf8(name)));
    }
    QQuickItem* SelectAll() { return ModeRow("selectAll"); }
    QQuickItem* ClearAll() { return ModeRow("clearAll"); }
    bool Enabled(QQuickItem* item) { return item && item->isEnabled(); }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(ItemSelectListTest, TheModeRowsAreEnabledByTheStateOverTheOfferedValues)
{
    const struct
    {
        const char* selected;
        bool selectAll;
        bool clearAll;
        State state;
    } cases[] = {
        {"[]", true, false, State::Unchecked},
        {"undefined", true, false, State::Unchecked},
        {"[257]", true, true, State::Partial},
        {"[256, 258]", true, true, State::Partial},
        {"[258, 256, 257]", false, true, State::Checked},
        // Strict comparison: texts are not the numbers offered.
        {"['256', '257', '258']", true, false, State::Unchecked},
        // Values no longer offered do not make the choice complete while an
        // offered one is unchecked.
        {"[256, 257, 999]", true, true, State::Partial},
        {"[999, 1000, 1001, 1002]", true, false, State::Unchecked},
        {"[256, 257, 258, 999]", false, true, State::Checked},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        Run(QStringLiteral("list.selectedValues = %1").arg(QString::fromUtf8(c.selected)));
        EXPECT_EQ(CheckState(), c.state);
        EXPECT_EQ(Enabled(SelectAll()), c.selectAll);
        EXPECT_EQ(Enabled(ClearAll()), c.clearAll);
    }
}

TEST_F(ItemSelectListTest, ANewOfferLeavesTheSelectedValuesAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("selectedValues: [256, 257, 258]")));
    EXPECT_EQ(CheckState(), State::Checked);
    Run(QStringLiteral("list.allItems = [{ 'name': 'Beta', 'role': 257 }, { 'name': 'Delta', 'role': 259 },"
                       " { 'name': 'Gamma', 'role': 258 }]"));
    ShowFrame();
    EXPECT_EQ(Selected(), "256 257 258");
    EXPECT_EQ(CheckState(), State::Partial);
    EXPECT_TRUE(Enabled(SelectAll()));
    ASSERT_NE(Row(1), nullptr);
    EXPECT_FALSE(Row(1)->property("checked").toBool()) << "the new value is not selected";
    EXPECT_TRUE(Row(0)->property("checked").toBool());
}

TEST_F(ItemSelectListTest, SelectAllAndClearAllActOnPressAndKeepTheAlwaysSelectedValues)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("alwaysSelectedValues: [257]; selectedValues: [256, 257]")));
    ASSERT_NE(Row(1), nullptr);
    EXPECT_FALSE(Row(1)->isEnabled());
    EXPECT_TRUE(Row(0)->isEnabled());

    // Select All: every offered value, in the order offered, before the
    // button is released.
    QQuickItem* selectAll = SelectAll();
    ASSERT_NE(selectAll, nullptr);
    const QPoint selectAt = selectAll->mapToScene(QPointF(selectAll->width() / 2, selectAll->height() / 2)).toPoint();
    QTest::mousePress(&harness.View(), Qt::LeftButton, {}, selectAt);
    harness.Settle();
    EXPECT_EQ(Selected(), "256 257 258");
    EXPECT_EQ(Changes(), 1);
    QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, selectAt);
    harness.Settle();
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(CheckState(), State::Checked);
    EXPECT_FALSE(Enabled(SelectAll()));

    // Clear All: the always-selected value stays, so Clear All stays enabled.
    harness.Click(ClearAll());
    EXPECT_EQ(Selected(), "257");
    EXPECT_EQ(Changes(), 2);
    EXPECT_EQ(CheckState(), State::Partial);
    EXPECT_TRUE(Enabled(ClearAll()));
    EXPECT_TRUE(Enabled(SelectAll()));
    EXPECT_TRUE(Row(1)->property("checked").toBool());
    EXPECT_FALSE(Row(0)->property("checked").toBool());

    // The always-selected row does not toggle.
    harness.Click(Row(1));
    EXPECT_EQ(Selected(), "257");
    EXPECT_EQ(Changes(), 2);
    EXPECT_TRUE(Row(1)->property("checked").toBool());

    // Select All again.
    harness.Click(SelectAll());
    EXPECT_EQ(Selected(), "256 257 258");
}

TEST_F(ItemSelectListTest, EachToggleAssignsOneNewList)
{
    const struct
    {
        const char* selected;
        int row;
        const char* after;
        State state;
    } cases[] = {
        {"[]", 1, "257", State::Partial},
        {"[258]", 0, "258 256", State::Partial},
        {"[256, 258]", 1, "256 258 257", State::Checked},
        {"[256, 257, 258]", 1, "256 258", State::Partial},
        // The last checked row unchecked: nothing selected, which the users
        // read as all values.
        {"[258]", 2, "", State::Unchecked},
        // A value no longer offered stays through a toggle.
        {"[999, 256]", 0, "999", State::Unchecked},
        {"[999]", 2, "999 258", State::Partial},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.selected) + " row " + std::to_string(c.row));
        Run(QStringLiteral("list.selectedValues = %1; host.changes = 0").arg(QString::fromUtf8(c.selected)));
        ShowFrame();
        QQuickItem* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        harness.Click(row);
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(Changes(), 1);
        EXPECT_EQ(CheckState(), c.state);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Row(i)->property("checked").toBool(),
                      Run(QStringLiteral("list.selectedValues.indexOf(256 + %1) !== -1").arg(i)).toBool())
                << "row " << i;
    }
}

TEST_F(ItemSelectListTest, TheListIsAsWideAsItsWidestRowWithinItsMaximum)
{
    ASSERT_NO_FATAL_FAILURE(
        Load({}, QStringLiteral("[{ 'name': 'A', 'role': 1 }, { 'name': 'A rather long column name', 'role': 2 }]")));
    const auto widestRow = [&]
    {
        return Run(QStringLiteral("Math.trunc(Math.max(list.itemAtIndex(0).implicitWidth,"
                                  " list.itemAtIndex(1).implicitWidth))"))
            .toInt();
    };
    const int shortRow = Run(QStringLiteral("Math.trunc(list.itemAtIndex(0).implicitWidth)")).toInt();
    const int widest = widestRow();
    ASSERT_GT(widest, shortRow);
    // The offered items measured once their rows exist.
    EXPECT_EQ(Run(QStringLiteral("list.maxDelegateWidth")).toInt(), widest);
    EXPECT_EQ(Run(QStringLiteral("list.implicitWidth")).toInt(), widest);
    EXPECT_EQ(Run(QStringLiteral("list.itemAtIndex(0).width")).toInt(), widest) << "rows are as wide as the list";
    ASSERT_NE(SelectAll(), nullptr);
    EXPECT_EQ(SelectAll()->width(), widest) << "the mode rows are as wide as the list";

    // A row that grows: the list takes it with room for a scroll bar.
    Run(QStringLiteral("list.itemAtIndex(1).font.pixelSize = 40"));
    harness.Settle();
    ASSERT_GT(widestRow(), widest);
    const int grownWidth = Run(QStringLiteral("list.maxDelegateWidth")).toInt();
    EXPECT_EQ(grownWidth, Run(QStringLiteral("Math.trunc(list.itemAtIndex(1).implicitWidth + 17)")).toInt());
    // A row that shrinks leaves the width as it is.
    Run(QStringLiteral("list.itemAtIndex(1).font.pixelSize = 8"));
    harness.Settle();
    EXPECT_EQ(Run(QStringLiteral("list.maxDelegateWidth")).toInt(), grownWidth);

    Run(QStringLiteral("list.maximumWidth = 40"));
    EXPECT_EQ(Run(QStringLiteral("list.implicitWidth")).toDouble(), 40);
    Run(QStringLiteral("list.maximumWidth = 0"));

    // A new offer measures the rows that exist then.
    Run(QStringLiteral("list.allItems = [{ 'name': 'A', 'role': 1 }]"));
    ShowFrame();
    EXPECT_EQ(Run(QStringLiteral("list.maxDelegateWidth")).toInt(), shortRow);
    EXPECT_EQ(Run(QStringLiteral("list.implicitWidth")).toInt(), shortRow);

    // No rows: at least 1, so that rows can be made and measured.
    Run(QStringLiteral("list.allItems = []"));
    ShowFrame();
    EXPECT_EQ(Run(QStringLiteral("list.maxDelegateWidth")).toInt(), 0);
    EXPECT_EQ(Run(QStringLiteral("list.implicitWidth")).toDouble(), 1);
}

TEST_F(ItemSelectListTest, ThePopupIsAtMost250PixelsHighAndScrollsOnlyVertically)
{
    const struct
    {
        int count;
        bool scrolls;
    } cases[] = {
        {3, false},
        {40, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        root = harness.Load(PopupHost(c.count));
        ASSERT_NE(root, nullptr);
        Run(QStringLiteral("popup.open()"));
        ShowFrame();
        ASSERT_TRUE(Run(QStringLiteral("popup.opened")).toBool());
        EXPECT_TRUE(Run(QStringLiteral("onOverlay")).toBool());
        const double listHeight = Run(QStringLiteral("list.implicitHeight")).toDouble();
        const double viewHeight = Run(QStringLiteral("view.height")).toDouble();
        EXPECT_EQ(viewHeight, std::min(listHeight, 250.0));
        EXPECT_EQ(Run(QStringLiteral("popup.height")).toDouble(), viewHeight + 2);
        EXPECT_EQ(Run(QStringLiteral("popup.width")).toDouble(),
                  Run(QStringLiteral("list.implicitWidth")).toDouble() + 2);
        EXPECT_EQ(Run(QStringLiteral("horizontalPolicy")).toInt(), Qt::ScrollBarAlwaysOff);
        // The vertical bar shows its handle only where the rows do not fit.
        EXPECT_EQ(Run(QStringLiteral("verticalShown")).toBool(), true);
        EXPECT_EQ(Run(QStringLiteral("view.ScrollBar.vertical.size < 1")).toBool(), c.scrolls);

        // A turn of the wheel over the list moves it where it scrolls.
        QQuickItem* view = Item(QStringLiteral("view"));
        ASSERT_NE(view, nullptr);
        const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
        QWheelEvent wheel(at, at, QPoint(0, -60), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(&harness.View(), &wheel);
        ShowFrame();
        const auto scrolled = [&] { return Run(QStringLiteral("list.contentY > list.originY")).toBool(); };
        if (c.scrolls)
        {
            EXPECT_TRUE(testsupport::WaitFor(
                [&]
                {
                    ShowFrame();
                    return scrolled();
                }));
        }
        else
        {
            EXPECT_FALSE(scrolled());
        }
        EXPECT_EQ(Run(QStringLiteral("list.contentX")).toDouble(), 0) << "never horizontally";

        // The aliases reach the list.
        Run(QStringLiteral("popup.selectedValues = [1]"));
        EXPECT_EQ(Run(QStringLiteral("popup.checkState")).toInt(), Qt::PartiallyChecked);
        Run(QStringLiteral("popup.resetAll()"));
        EXPECT_EQ(Run(QStringLiteral("popup.selectedValues.length")).toInt(), c.count);
        EXPECT_EQ(Run(QStringLiteral("popup.checkState")).toInt(), Qt::Checked);
        Run(QStringLiteral("popup.maximunWidth = 30"));
        EXPECT_EQ(Run(QStringLiteral("list.maximumWidth")).toInt(), 30);
        Run(QStringLiteral("popup.close()"));
        ShowFrame();
    }
}
} // namespace itemselectlisttest
