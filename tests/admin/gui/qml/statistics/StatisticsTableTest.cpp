// The log table as a user drives it, over the real statistics sort proxy
// and model fed a small generated page: the move keys with and without
// Shift as a table of start state, key, selection and scrolling; single,
// Ctrl, Shift and double clicks on cells; Ctrl+C read back from the
// clipboard; search matches marked in text cells and list entries. Widths,
// appends and the column menu: StatisticsTableWidthsTest.cpp.

#include "StatisticsTableFixture.h"

namespace statisticstabletest
{
// Where the view must stand after the key: where it stood, or the row's
// cell at the top or the bottom of the view.
enum class Scroll
{
    Same,
    Top,
    Bottom
};

struct KeyCase
{
    const char* name;
    // QML run before the key, after the selection was cleared and the view
    // put back to the top.
    const char* start;
    int key;
    Qt::KeyboardModifiers mods;
    std::vector<int> selected;
    int currentRow;
    Scroll scroll;
    int scrollRow;
};

TEST_F(StatisticsTableTest, MoveKeysSelectAndScrollAsTheTableSays)
{
    ASSERT_NO_FATAL_FAILURE(LoadStatistics());
    const int perPage = static_cast<int>(Eval("Math.floor(visibleHeight() / table.rowHeight)").toInt());
    ASSERT_GT(perPage, 3);
    ASSERT_LT(perPage + 5, kRows);
    const int last = kRows - 1;
    const std::string pageStart = "table.selectRow(" + std::to_string(last - perPage - 3) + ")";
    const std::string end = "table.selectRow(" + std::to_string(last) + "); table.scrollToEnd()";
    const std::string nearEnd = "table.selectRow(" + std::to_string(last - 2) + "); table.scrollToEnd()";
    const std::vector<KeyCase> cases{
        {"Down with nothing selected takes the first row", "", Qt::Key_Down, {}, {0}, 0, Scroll::Same, 0},
        {"Down takes the next row", "table.selectRow(1)", Qt::Key_Down, {}, {2}, 2, Scroll::Same, 0},
        {"Down below the view scrolls it to the bottom", "table.selectRow(15)", Qt::Key_Down, {}, {16}, 16,
         Scroll::Bottom, 16},
        {"Down on the last row does nothing", end.c_str(), Qt::Key_Down, {}, {last}, last, Scroll::Same, 0},
        {"Up on the first row does nothing", "table.selectRow(0)", Qt::Key_Up, {}, {0}, 0, Scroll::Same, 0},
        {"Up within the view keeps it", end.c_str(), Qt::Key_Up, {}, {last - 1}, last - 1, Scroll::Same, 0},
        {"Up above the view scrolls it to the top", "table.selectRow(5); table.scrollToEnd()", Qt::Key_Up, {}, {4}, 4,
         Scroll::Top, 4},
        {"Up with nothing selected does nothing", "", Qt::Key_Up, {}, {}, -1, Scroll::Same, 0},
        // The page's target lies below the view (the list cells make rows
        // taller than a line): the row two above it comes to the bottom.
        {"Page Down below the view shows the page and keeps two rows of it", "table.selectRow(0)", Qt::Key_PageDown,
         {}, {perPage - 2}, perPage - 2, Scroll::Bottom, perPage - 2},
        {"Shift+Page Down adds every row down to the one it shows", "table.selectRow(0)", Qt::Key_PageDown,
         Qt::ShiftModifier,
         [&] {
             std::vector<int> rows;
             for (int row = 0; row <= perPage - 2; ++row)
                 rows.push_back(row);
             return rows;
         }(),
         perPage - 2, Scroll::Bottom, perPage - 2},
        {"Page Down with less than a page left does nothing", nearEnd.c_str(), Qt::Key_PageDown, {}, {last - 2},
         last - 2, Scroll::Same, 0},
        {"Page Up moves a page up to the top", end.c_str(), Qt::Key_PageUp, {}, {last - perPage}, last - perPage,
         Scroll::Top, last - perPage},
        {"Page Up with less than a page above does nothing", "table.selectRow(2)", Qt::Key_PageUp, {}, {2}, 2,
         Scroll::Same, 0},
        {"Home shows and selects the first row", end.c_str(), Qt::Key_Home, {}, {0}, 0, Scroll::Top, 0},
        {"End shows and selects the last row", "table.selectRow(3)", Qt::Key_End, {}, {last}, last, Scroll::Bottom,
         last},
        {"Shift+Down adds the next row", "table.selectRow(1)", Qt::Key_Down, Qt::ShiftModifier, {1, 2}, 2,
         Scroll::Same, 0},
        {"Shift+Up adds the previous row", "table.selectRow(3)", Qt::Key_Up, Qt::ShiftModifier, {2, 3}, 2,
         Scroll::Same, 0},
        {"Shift+End adds every row to the end", pageStart.c_str(), Qt::Key_End, Qt::ShiftModifier,
         [&] {
             std::vector<int> rows;
             for (int row = last - perPage - 3; row <= last; ++row)
                 rows.push_back(row);
             return rows;
         }(),
         last, Scroll::Bottom, last},
        {"Shift+Home adds every row from the first", "table.selectRow(2)", Qt::Key_Home, Qt::ShiftModifier,
         {0, 1, 2}, 0, Scroll::Top, 0},
        {"Shift with nothing ever selected does nothing", "", Qt::Key_Down, Qt::ShiftModifier, {}, -1, Scroll::Same,
         0},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run("table.selectionTableModel.clear(); table.lastSelectedIdx = null");
        (void)harness->Grab();
        Run("table.table.contentY = 0");
        Run(QString::fromUtf8(c.start));
        // A frame: the view lays out where the start put it.
        (void)harness->Grab();
        const double before = ContentY();
        harness->Key(c.key, c.mods);
        EXPECT_EQ(SelectedRows(), c.selected);
        EXPECT_EQ(Current()[0], c.currentRow);
        // The view loads the rows it scrolled to when it is laid out.
        if (c.currentRow >= 0)
        {
            EXPECT_TRUE(testsupport::WaitFor([&] {
                harness->Settle();
                return Eval(QStringLiteral("rowShown(%1)").arg(c.currentRow)).toBool();
            }));
        }
        // A row reached far from the rows the view has loaded is placed by
        // the view's estimate of the rows between, which may leave it less
        // than a pixel off the edge.
        switch (c.scroll)
        {
        case Scroll::Same:
            EXPECT_DOUBLE_EQ(ContentY(), before);
            break;
        case Scroll::Top:
            EXPECT_NEAR(Eval(QStringLiteral("viewTop(%1)").arg(c.scrollRow)).toDouble(), 0, 0.99);
            break;
        case Scroll::Bottom:
            EXPECT_NEAR(Eval(QStringLiteral("viewBottom(%1)").arg(c.scrollRow)).toDouble(),
                        Eval("visibleHeight()").toDouble(), 0.99);
            break;
        }
        // The table keeps every key.
        EXPECT_TRUE(Eval("table.table.activeFocus").toBool());
    }
}

TEST_F(StatisticsTableTest, ClicksSelectRowsOrOneCellAndCtrlCCopiesThem)
{
    ASSERT_NO_FATAL_FAILURE(LoadStatistics());
    const int abonents = Eval(QStringLiteral("columnOf(%1)").arg(kAbonentsRole)).toInt();
    const int author = Eval(QStringLiteral("columnOf(%1)").arg(kCreationAuthorRole)).toInt();
    ASSERT_GE(abonents, 0);
    ASSERT_GE(author, 0);

    // Shift with no current row: from the first row on.
    ClickAndWait(Cell(author, 2), Qt::ShiftModifier, {0, 1, 2});
    ClickAndWait(Cell(author, 4), {}, {4});
    ClickAndWait(Cell(author, 6), Qt::ControlModifier, {4, 6});
    ClickAndWait(Cell(author, 4), Qt::ControlModifier, {6});
    EXPECT_EQ(Current(), (std::vector<int>{4, 0}));
    // Shift: from the current row to the clicked one.
    ClickAndWait(Cell(author, 6), {}, {6});
    ClickAndWait(Cell(author, 8), Qt::ShiftModifier, {6, 7, 8});
    EXPECT_EQ(Current(), (std::vector<int>{8, 0}));
    EXPECT_FALSE(Eval("table.selectionTableModel.cellSelected").toBool());
    EXPECT_TRUE(Eval("table.isHighlighted(7, 3)").toBool());

    // Three rows: one line each, tab-separated cells, no line break after
    // the last.
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = Clipboard().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(lines[i], Eval(QStringLiteral("proxy.getRecord(%1)").arg(6 + i)).toString()) << i;
        EXPECT_EQ(lines[i].count(QLatin1Char('\t')), Eval("proxy.columnCount()").toInt() - 1) << i;
    }

    // A click on a list cell's entry acts for the list cell's row.
    QQuickItem* listCell = Cell(abonents, 10);
    ASSERT_NE(listCell, nullptr);
    harness->ClickAt(listCell, QPointF(10, 6));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return SelectedRows() == std::vector<int>{10};
    }));

    // A double click: that cell alone, in cell mode; Ctrl+C copies its text.
    DoubleClick(Cell(author, 3));
    EXPECT_EQ(Current(), (std::vector<int>{3, author}));
    EXPECT_TRUE(Eval("table.selectionTableModel.cellSelected").toBool());
    EXPECT_EQ(SelectedRows(), std::vector<int>{});
    EXPECT_TRUE(Eval(QStringLiteral("table.isHighlighted(3, %1)").arg(author)).toBool());
    if (author != 0)
    {
        EXPECT_FALSE(Eval("table.isHighlighted(3, 0)").toBool());
    }
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    const QString cellText = Eval(QStringLiteral("proxy.getCell(3, %1)").arg(author)).toString();
    ASSERT_FALSE(cellText.isEmpty());
    EXPECT_EQ(Clipboard(), cellText);
    // A move keeps the cell mode: the next row's first cell is copied.
    harness->Key(Qt::Key_Down);
    EXPECT_EQ(Current(), (std::vector<int>{4, 0}));
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Eval("proxy.getCell(4, 0)").toString());
    // A single click leaves the cell mode.
    ClickAndWait(Cell(author, 5), {}, {5});
    EXPECT_FALSE(Eval("table.selectionTableModel.cellSelected").toBool());

    // With nothing selected the clipboard keeps what it held.
    Run("table.selectionTableModel.clear()");
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
}

TEST_F(StatisticsTableTest, SearchMatchesMarkTextCellsAndListEntries)
{
    ASSERT_NO_FATAL_FAILURE(LoadStatistics(QStringLiteral("searchRow: host.search")));
    const int idColumn = Eval(QStringLiteral("columnOf(%1)").arg(kConnectionIdRole)).toInt();
    const int abonents = Eval(QStringLiteral("columnOf(%1)").arg(kAbonentsRole)).toInt();
    QQuickItem* idCell = Cell(idColumn, 2);
    ASSERT_NE(idCell, nullptr);
    const QString id = idCell->property("text").toString();
    ASSERT_FALSE(id.isEmpty());
    // The first entry of a row's abonents that has one.
    int listRow = -1;
    QString entry;
    for (int row = 0; row < kRows && listRow < 0; ++row)
    {
        ASSERT_NE(Cell(abonents, row), nullptr);
        const QStringList texts = Eval(QStringLiteral("cell(%1, %2).object").arg(abonents).arg(row)).toStringList();
        if (!texts.isEmpty())
        {
            listRow = row;
            entry = texts.first();
        }
    }
    ASSERT_GE(listRow, 0);
    const QString entryFound = QStringLiteral("Array.from(cell(%1, %2).children).find(child => child.objectName === 'arrayCellList')"
                                              ".itemAtIndex(0).textFound")
                                   .arg(abonents)
                                   .arg(listRow);
    const struct
    {
        const char* name;
        QString text;
        bool contains;
        bool ignoreCase;
        bool idFound;
        bool entryFound;
    } cases[] = {
        {"nothing searched", QString(), true, true, false, false},
        {"the whole id", id, false, true, true, false},
        {"part of the id, as a part", id.left(id.size() - 1), true, true, true, false},
        {"part of the id, as a whole word", id.left(id.size() - 1), false, true, false, false},
        {"the entry in upper case, case ignored", entry.toUpper(), true, true, false, true},
        {"the entry in upper case, case kept", entry.toUpper(), true, false, false, entry == entry.toUpper()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("host.search.searchText = '%1'; host.search.searchContains = %2; "
                           "host.search.searchIgnoreCase = %3")
                .arg(c.text, c.contains ? "true" : "false", c.ignoreCase ? "true" : "false"));
        ASSERT_NE(Cell(idColumn, 2), nullptr);
        EXPECT_EQ(Eval(QStringLiteral("cell(%1, 2).textFound").arg(idColumn)).toBool(), c.idFound);
        EXPECT_EQ(Eval(QStringLiteral("Qt.colorEqual(cell(%1, 2).background.color, 'yellow')").arg(idColumn)).toBool(),
                  c.idFound);
        ASSERT_NE(Cell(abonents, listRow), nullptr);
        EXPECT_EQ(Eval(entryFound).toBool(), c.entryFound);
    }
}
} // namespace statisticstabletest
