// The base sort/filter proxy over a small table that shows one role per
// column: column choice and order, the text filter, sorting with its
// tie-break and empty cells, root column moves, mappings through both
// layers and the entry look-up; a seeded random run under Qt's model tester.

#include "models/BaseSortFilterProxyModel.h"

#include "../entries/EntryHarness.h"
#include "entries/DeviceEntry.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;

// These numbers serve twice: as the role a column shows and as the key under which a row stores
// its value. The fixture below shows them as source columns 0, 1 and 2.
constexpr int kProxyTitle = 277;  // TreeTitleOrId
constexpr int kProxyId = 276;     // TreeId
constexpr int kProxyStatus = 283; // Status

// A table whose column c shows the role of descriptor c; every row answers
// each role directly too (the title role included), and may stand for an
// entry.
class ProxyTestTable : public QAbstractTableModel, public IBaseItemModel
{
public:
    // Goes through SetRoles, so the descriptors and the published column list start out in step.
    explicit ProxyTestTable(std::vector<int> roles)
    {
        SetRoles(std::move(roles));
    }

    // Swaps the columns inside a model reset and leaves the rows alone. Values are keyed by role
    // and not by column, so a row may hold a value for a role that is only shown after a later
    // call.
    void SetRoles(std::vector<int> roles)
    {
        beginResetModel();
        m_columns.clear();
        for (const int role : roles)
            m_columns.push_back({role, QStringLiteral("n%1").arg(role), QStringLiteral("t%1").arg(role)});
        endResetModel();
        // Set after the reset has ended, so whoever reacts to the list finds the new columns
        // already in place.
        m_available.setValue(AvailableColumnsOf(m_columns));
    }

    // Appends one row. The entry is borrowed: the table compares its address and never reads
    // through it.
    void AddRow(std::map<int, QVariant> values, const EntryBase* entry = nullptr)
    {
        // Taken before the push, because the old row count is the position the new row will have,
        // and beginInsertRows must announce it before the data changes.
        const int row = rowCount();
        beginInsertRows({}, row, row);
        m_rows.push_back({std::move(values), entry});
        endInsertRows();
    }

    // The row must exist, since neither the signal nor the erase checks it. The erase stands
    // between begin and end so that listeners can map their indexes before and after it.
    void RemoveRow(int row)
    {
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }

    void SetValue(int row, int role, QVariant value)
    {
        SetValueUnannounced(row, role, std::move(value));
        // Spans the whole row, because each column answers each role directly: a new value can
        // show through any cell, not just through the column of its role.
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    // A change no signal reports: only a fresh read of the row sees it.
    void SetValueUnannounced(int row, int role, QVariant value)
    {
        // Writes through the map's operator[], so a role the row did not have yet is added.
        m_rows[static_cast<std::size_t>(row)].values[role] = std::move(value);
    }

    // Other rows in the same places, after a reset.
    void ReplaceRows(const std::vector<std::map<int, QVariant>>& rows)
    {
        // A reset tells the proxy nothing about which rows changed. The new rows reuse the old row
        // numbers and stand for no entry, so anything kept per row number would now describe
        // another row.
        beginResetModel();
        m_rows.clear();
        for (const auto& values : rows)
            m_rows.push_back({values, nullptr});
        endResetModel();
    }

    // A table is flat: a valid parent has no rows, otherwise each cell would seem to have the
    // whole table as its children.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Display and edit reads become a read of the column's own role; other roles are looked up
        // as asked, whatever the column. In the fixture, display of row 0, column 1 reads kProxyId
        // and gives "b", while kProxyTitle on that same cell gives "Beta".
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            role = ColumnRoleAt(m_columns, index.column());
        const auto& values = m_rows[static_cast<std::size_t>(index.row())].values;
        const auto at = values.find(role);
        // A role the row lacks gives an invalid variant, which reads as an empty text.
        return at != values.end() ? at->second : QVariant();
    }

    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    QBindable<QVariantList> bindableAvailableColumns() override { return QBindable<QVariantList>(&m_available); }
    QAbstractItemModel* getItemModel() override { return this; }
    // Scans from the top and returns the first match at column 0, or an invalid index. A null
    // entry equals the null stored in plain rows, so it would find the first of those; the invalid
    // result that a test below expects for address 0 therefore has to come from the proxy.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override
    {
        for (std::size_t row = 0; row < m_rows.size(); ++row)
            if (m_rows[row].entry == entry)
                return QPersistentModelIndex(index(static_cast<int>(row), 0));
        return {};
    }

private:
    struct Row
    {
        std::map<int, QVariant> values;
        // Not owned, and null for a row that stands for no entry.
        const EntryBase* entry = nullptr;
    };
    // The position in this list is the source column number; data() depends on that.
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_available;
    std::vector<Row> m_rows;
};

// Lists the roles of the shown columns from left to right. This can be shorter than
// columnsOrder(), which also keeps roles that are hidden or that the source lacks.
QList<int> ProxyRoles(const BaseSortFilterProxyModel& proxy)
{
    QList<int> roles;
    for (int c = 0; c < proxy.columnCount(); ++c)
        roles.append(proxy.getColumnRole(c));
    return roles;
}

// Reads the role through the first shown column of each top-level row, so it also works for a role
// whose own column is hidden. At least one column has to be shown, or index(r, 0) is invalid and
// the texts are empty.
QStringList ProxyColumnTexts(const BaseSortFilterProxyModel& proxy, int role)
{
    QStringList texts;
    for (int r = 0; r < proxy.rowCount(); ++r)
        texts.append(proxy.index(r, 0).data(role).toString());
    return texts;
}

class BaseProxyTest : public ::testing::Test
{
protected:
    // Four rows chosen for the sort and filter cases: the source order is not sorted, Beta and
    // gamma tie on status "2", and xAbCx has an empty status.
    void SetUp() override
    {
        m_table.AddRow({{kProxyTitle, "Beta"}, {kProxyId, "b"}, {kProxyStatus, "2"}});
        m_table.AddRow({{kProxyTitle, "alpha"}, {kProxyId, "a"}, {kProxyStatus, "1"}});
        m_table.AddRow({{kProxyTitle, "xAbCx"}, {kProxyId, "c"}, {kProxyStatus, ""}});
        m_table.AddRow({{kProxyTitle, "gamma"}, {kProxyId, "g"}, {kProxyStatus, "2"}});
        m_proxy.setSourceBaseItemModel(&m_table);
        // Made once the source is set, so it watches the filled proxy. In Fatal mode a breach of
        // the model contract stops the run at the change that caused it.
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_proxy,
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // The declaration order matters: members are destroyed in reverse, so the tester goes before
    // the proxy it watches, and the proxy before its source.
    ProxyTestTable m_table{{kProxyTitle, kProxyId, kProxyStatus}};
    BaseSortFilterProxyModel m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(BaseProxyTest, ColumnFilterAndOrderChooseTheColumnsByRole)
{
    EXPECT_EQ(ProxyRoles(m_proxy), (QList<int>{kProxyTitle, kProxyId, kProxyStatus}));
    m_proxy.setColumnsFilter({kProxyTitle});
    EXPECT_EQ(ProxyRoles(m_proxy), (QList<int>{kProxyTitle}));
    // An empty filter means that all columns show, not none.
    m_proxy.setColumnsFilter({});

    QSignalSpy orderChanged(&m_proxy, &BaseSortFilterProxyModel::columnsOrderChanged);
    // Only one role is named; the others are appended behind it, so the stored order is complete
    // again.
    m_proxy.setColumnsOrder({kProxyStatus});
    EXPECT_EQ(m_proxy.columnsOrder(), (QList<int>{kProxyStatus, kProxyTitle, kProxyId}));
    EXPECT_EQ(ProxyRoles(m_proxy), (QList<int>{kProxyStatus, kProxyTitle, kProxyId}));
    EXPECT_EQ(orderChanged.count(), 1);

    // A role the source lacks stays in the order and shows nothing.
    m_proxy.setColumnsOrder({999, kProxyId});
    // The unnamed roles follow in the source's order, not in the order set before: that one had
    // status ahead of title, yet title comes first here.
    EXPECT_EQ(m_proxy.columnsOrder(), (QList<int>{999, kProxyId, kProxyTitle, kProxyStatus}));
    EXPECT_EQ(ProxyRoles(m_proxy), (QList<int>{kProxyId, kProxyTitle, kProxyStatus}));
    // The order holds four roles but only three columns show, so position 3 is already past the
    // end. Positions outside the shown range give -1.
    EXPECT_EQ(m_proxy.getColumnRole(3), -1);
    EXPECT_EQ(m_proxy.getColumnRole(-1), -1);
    // Cells show their column's role.
    EXPECT_EQ(m_proxy.index(0, 0).data().toString(), m_proxy.index(0, 0).data(kProxyId).toString());
}

TEST_F(BaseProxyTest, TheTextFilterMatchesLiterallyOrByAlternatives)
{
    struct Case
    {
        const char* text;
        QStringList titles; // the rows that pass, in source order
    };
    // Without a separator the text is literal, so "a.c" finds nothing. A space or semicolon splits
    // it into alternatives that are patterns: in "a.c d" the dot stands for any character and
    // "a.c" matches the "AbC" of xAbCx, ignoring case.
    const Case cases[] = {
        {"abc", {"xAbCx"}},
        {"a.c", {}},
        {"a.c d", {"xAbCx"}},
        {"abc;", {"xAbCx"}},
        // An empty alternative would match every row: it is dropped.
        {"; abc", {"xAbCx"}},
        {"abc;;beta", {"Beta", "xAbCx"}},
        {"( ", {}},
        {"", {"Beta", "alpha", "xAbCx", "gamma"}},
    };
    for (const Case& row : cases)
    {
        m_proxy.setFilterText(QString::fromUtf8(row.text));
        // The proxy starts out sorted by title; column -1 brings back the source order in which
        // the expected titles are written.
        m_proxy.sort(-1);
        EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyTitle), row.titles) << row.text;
    }
    // The last case left the filter text empty, so four rows are there to hide, and the count of 4
    // after showing them again depends on that.
    m_proxy.setAllRowsHidden(true);
    EXPECT_EQ(m_proxy.count(), 0);
    m_proxy.setAllRowsHidden(false);
    EXPECT_EQ(m_proxy.count(), 4);
}

TEST_F(BaseProxyTest, SortingTiesGoByTitleAndEmptyCellsLastInBothOrders)
{
    // Ascending gives alpha (1), then Beta and gamma (both 2, ordered by title), then xAbCx with
    // its empty cell.
    m_proxy.setSortParams(kProxyStatus, Qt::AscendingOrder);
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyTitle), (QStringList{"alpha", "Beta", "gamma", "xAbCx"}));
    // Descending turns only the values round: Beta still precedes gamma within the tie, and the
    // empty cell stays last. A plain reversal of the ascending rows would fail on both points.
    m_proxy.setSortParams(kProxyStatus, Qt::DescendingOrder);
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyTitle), (QStringList{"Beta", "gamma", "alpha", "xAbCx"}));

    // A hidden role's column cannot sort: the sort stays, the role changes.
    m_proxy.setColumnsFilter({kProxyTitle, kProxyStatus});
    // Made after the filter is set, so it counts only what setSortParams emits.
    QSignalSpy roleChanged(&m_proxy, &BaseSortFilterProxyModel::roleForSortColumnChanged);
    m_proxy.setSortParams(kProxyId, Qt::AscendingOrder);
    EXPECT_EQ(roleChanged.count(), 1);
    EXPECT_EQ(m_proxy.roleForSortColumn(), kProxyId);
    // Still the descending status order, although ascending was passed with the hidden role.
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyTitle), (QStringList{"Beta", "gamma", "alpha", "xAbCx"}));
}

TEST_F(BaseProxyTest, TheSortFollowsItsRoleWhenTheColumnsChange)
{
    // Sorted by id while the id is column 1. The steps below move it to column 0 and then to the
    // end, and the sort has to be found by role each time.
    m_proxy.setSortParams(kProxyId, Qt::DescendingOrder);
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyId), (QStringList{"g", "c", "b", "a"}));
    // The id column moves: the sort goes with it, not with the position.
    m_proxy.setColumnsOrder({kProxyId, kProxyTitle, kProxyStatus});
    EXPECT_EQ(m_proxy.getColumnRole(m_proxy.sortColumn()), kProxyId);
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyId), (QStringList{"g", "c", "b", "a"}));
    // The target is a gap counted before the move: 3 is behind the last of three columns, so the
    // id goes from column 0 to column 2.
    EXPECT_TRUE(m_proxy.moveRootColumn(0, 3));
    EXPECT_EQ(m_proxy.getColumnRole(m_proxy.sortColumn()), kProxyId);
    // Hidden, the id sorts nothing: rows in source order, not by another role.
    m_proxy.setColumnsFilter({kProxyTitle, kProxyStatus});
    EXPECT_EQ(m_proxy.sortColumn(), -1);
    // The ids can still be read with their column hidden, because the helper asks for the role
    // through whichever column is first.
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyId), (QStringList{"b", "a", "c", "g"}));
    // Showing the id again brings back both its sort and the descending direction without another
    // setSortParams call, so the proxy has to remember them while the sort column is -1.
    m_proxy.setColumnsFilter({});
    EXPECT_EQ(m_proxy.getColumnRole(m_proxy.sortColumn()), kProxyId);
    EXPECT_EQ(ProxyColumnTexts(m_proxy, kProxyId), (QStringList{"g", "c", "b", "a"}));
}

// Every sort reads the rows' values and titles as they are then: nothing
// read for one sort is used by a later one, whatever changed in between.
TEST(BaseProxySortKeys, EachSortReadsTheRowsAsTheyAreThen)
{
    using Table = ProxyTestTable;
    using Proxy = BaseSortFilterProxyModel;
    // Each case starts from a proxy already sorted ascending by status, changes something, and
    // then needs one more sort whose result shows whether values from the first one were reused.
    struct Case
    {
        const char* what;
        // When thenDescending is false, this has to set the descending order itself and end with
        // the step that makes the proxy sort again.
        std::function<void(Table&, Proxy&)> change;
        // Then sorted by the same column the other way.
        bool thenDescending;
        QStringList titles;
    };
    // Serves as the starting order and also as the result in the cases that set alpha's status to
    // "3": descending then gives 3, 2, 2 and the empty cell. With the old "1" alpha would come
    // after gamma.
    const QStringList alphaFirst{"alpha", "Beta", "gamma", "xAbCx"};
    const Case cases[] = {
        {"a value changed unannounced", [](Table& t, Proxy&) { t.SetValueUnannounced(1, kProxyStatus, "3"); }, true,
         alphaFirst},
        {"a title of a tie changed unannounced",
         [](Table& t, Proxy&) { t.SetValueUnannounced(3, kProxyTitle, "Aaa"); }, true,
         {"Aaa", "Beta", "alpha", "xAbCx"}},
        {"a value changed with its signal", [](Table& t, Proxy&) { t.SetValue(1, kProxyStatus, "3"); }, true,
         alphaFirst},
        {"the source reset with other rows in the same places",
         [](Table& t, Proxy&)
         {
             // By descending status: two (3), three (2), one (1), four (empty). Values remembered
             // by row number would still be 2, 1, empty, 2 and give another order.
             t.ReplaceRows({{{kProxyTitle, "one"}, {kProxyStatus, "1"}},
                            {{kProxyTitle, "two"}, {kProxyStatus, "3"}},
                            {{kProxyTitle, "three"}, {kProxyStatus, "2"}},
                            {{kProxyTitle, "four"}, {kProxyStatus, ""}}});
         },
         true, {"two", "three", "one", "four"}},
        {"the columns reordered after a change unannounced",
         [](Table& t, Proxy& p)
         {
             t.SetValueUnannounced(1, kProxyStatus, "3");
             p.setColumnsOrder({kProxyStatus, kProxyTitle, kProxyId});
         },
         true, alphaFirst},
        {"the columns filtered after a change unannounced",
         [](Table& t, Proxy& p)
         {
             // Sorted descending before the silent change, so that setting the columns filter is
             // the only thing left that can bring the new value into the order.
             p.setSortParams(kProxyStatus, Qt::DescendingOrder);
             t.SetValueUnannounced(1, kProxyStatus, "3");
             p.setColumnsFilter({kProxyStatus, kProxyTitle});
         },
         false, alphaFirst},
        {"rows shown again by the text filter are sorted as they are then",
         [](Table& t, Proxy& p)
         {
             p.setSortParams(kProxyStatus, Qt::DescendingOrder);
             // No row contains "zz", so the value changes while nothing is shown; clearing the
             // text has to sort the returning rows by what they hold at that moment.
             p.setFilterText("zz");
             t.SetValueUnannounced(1, kProxyStatus, "3");
             p.setFilterText("");
         },
         false, alphaFirst},
        {"rows shown again after all were hidden",
         [](Table& t, Proxy& p)
         {
             p.setSortParams(kProxyStatus, Qt::DescendingOrder);
             p.setAllRowsHidden(true);
             // Gamma drops from "2" to "0" while hidden and so lands behind alpha (1). With the
             // old value it would still tie with Beta and come second.
             t.SetValueUnannounced(3, kProxyStatus, "0");
             p.setAllRowsHidden(false);
         },
         false, {"Beta", "alpha", "gamma", "xAbCx"}},
    };
    for (const Case& row : cases)
    {
        // A table and proxy of its own for each case, so no sort state or changed value carries
        // over to the next.
        ProxyTestTable table({kProxyTitle, kProxyId, kProxyStatus});
        table.AddRow({{kProxyTitle, "Beta"}, {kProxyId, "b"}, {kProxyStatus, "2"}});
        table.AddRow({{kProxyTitle, "alpha"}, {kProxyId, "a"}, {kProxyStatus, "1"}});
        table.AddRow({{kProxyTitle, "xAbCx"}, {kProxyId, "c"}, {kProxyStatus, ""}});
        table.AddRow({{kProxyTitle, "gamma"}, {kProxyId, "g"}, {kProxyStatus, "2"}});
        BaseSortFilterProxyModel proxy;
        proxy.setSourceBaseItemModel(&table);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setSortParams(kProxyStatus, Qt::AscendingOrder);
        // Checks the start before the change: the later comparison proves something only if a
        // first sort has already read the old values.
        ASSERT_EQ(ProxyColumnTexts(proxy, kProxyTitle), alphaFirst) << row.what;
        row.change(table, proxy);
        if (row.thenDescending)
            proxy.setSortParams(kProxyStatus, Qt::DescendingOrder);
        EXPECT_EQ(ProxyColumnTexts(proxy, kProxyTitle), row.titles) << row.what;
    }
}

// A text without separators passes the rows its literal expression (the
// base's fixed string) matches, with the filter's case sensitivity, also
// for letters whose cases differ beyond ASCII; an expression set through
// the base's own setters is matched as it is.
TEST(BaseProxyTextFilter, AFixedTextPassesTheRowsItsLiteralExpressionMatches)
{
    // Besides plain text, the cells hold letters whose upper and lower case need more than ASCII
    // rules, one character outside the 16-bit range, which a QString stores as two units, and a
    // null string that none of the texts may match.
    const QStringList cells{QStringLiteral("xAbCx"),         QStringLiteral("\u00C4RGER"),
                            QStringLiteral("stra\u00DFe"),   QStringLiteral("\u03A3\u039F\u03A6\u0399\u0391"),
                            QStringLiteral("\u01C5emal"),    QStringLiteral("\u212Aelvin"),
                            QStringLiteral("a.c"),           QString(),
                            QStringLiteral("\u0130stanbul"), QStringLiteral("\U0001D400x")};
    const QStringList texts{QStringLiteral("abc"),
                            QStringLiteral("\u00E4rg"),
                            QStringLiteral("STRASSE"),
                            QStringLiteral("STRA\u1E9EE"),
                            QStringLiteral("\u03C3\u03BF\u03C6"),
                            QStringLiteral("\u03C2"),
                            QStringLiteral("\u01C6"),
                            QStringLiteral("kel"),
                            QStringLiteral("a.c"),
                            QStringLiteral("."),
                            QStringLiteral("i"),
                            QStringLiteral("\u0131"),
                            QStringLiteral("\U0001D400X"),
                            QStringLiteral("EMAL")};
    ProxyTestTable table({kProxyTitle});
    for (const QString& cell : cells)
        table.AddRow({{kProxyTitle, cell}});
    // A new proxy for each sensitivity, so the second round does not inherit the expression set at
    // the end of the first.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseInsensitive, Qt::CaseSensitive})
    {
        BaseSortFilterProxyModel proxy;
        proxy.setSourceBaseItemModel(&table);
        proxy.setFilterCaseSensitivity(sensitivity);
        // Source order, because the expected lists are collected by walking the cells from first
        // to last.
        proxy.sort(-1);
        const auto options = sensitivity == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                                : QRegularExpression::NoPatternOption;
        // Computes the expected rows with QRegularExpression itself. No case pairs are written out
        // by hand, so the test demands agreement with the expression and not with a particular
        // idea of case folding.
        const auto matching = [&cells](const QRegularExpression& expression)
        {
            QStringList passing;
            for (const QString& cell : cells)
                if (cell.contains(expression))
                    passing.append(cell);
            return passing;
        };
        for (const QString& text : texts)
        {
            // If the proxy compares such a text without an expression, the result still has to be
            // the one the escaped expression gives, for example "." passing only the cell with a
            // real dot.
            proxy.setFilterText(text);
            EXPECT_EQ(ProxyColumnTexts(proxy, kProxyTitle),
                      matching(QRegularExpression(QRegularExpression::escape(text), options)))
                << text.toStdString() << " case " << sensitivity;
        }
        // Used as a pattern it passes cells such as xAbCx; escaped as literal text it would pass
        // none. It also has to replace the last text of the loop above.
        const QRegularExpression anchored(QStringLiteral("^[a-z]"), options);
        proxy.setFilterRegularExpression(anchored);
        EXPECT_EQ(ProxyColumnTexts(proxy, kProxyTitle), matching(anchored)) << sensitivity;
        // Also goes through the base's setter and must end the effect of the anchored expression.
        // "AB" passes xAbCx when case is ignored and no cell when it counts.
        proxy.setFilterFixedString(QStringLiteral("AB"));
        EXPECT_EQ(ProxyColumnTexts(proxy, kProxyTitle), matching(QRegularExpression(QStringLiteral("AB"), options)))
            << sensitivity;
    }
}

TEST(BaseProxyMoves, RootColumnMovesRearrangeTheOrder)
{
    struct Case
    {
        const char* what;
        QSet<int> filter;
        int from;
        // The gap the column goes into, counted in shown columns before the move: 4 means behind
        // the last of four.
        int to;
        // Tells whether the move was accepted, not whether the order changed: moving 0 to gap 1 is
        // accepted and leaves the order as it was, while 0 to 0 is refused.
        bool moved;
        QList<int> order;
    };
    // Roles 1..4 shown as columns 0..3 unless filtered.
    const Case cases[] = {
        {"third to the front", {}, 2, 0, true, {3, 1, 2, 4}},
        {"first behind the last", {}, 0, 4, true, {2, 3, 4, 1}},
        {"first behind the last shown", {1, 2, 3}, 0, 3, true, {2, 3, 1, 4}},
        {"onto itself", {}, 0, 0, false, {1, 2, 3, 4}},
        {"negative", {}, -1, 2, false, {1, 2, 3, 4}},
        {"before its successor", {}, 0, 1, true, {1, 2, 3, 4}},
        {"second before the first", {}, 1, 0, true, {2, 1, 3, 4}},
        {"past the columns", {}, 0, 7, false, {1, 2, 3, 4}},
    };
    for (const Case& row : cases)
    {
        ProxyTestTable table({1, 2, 3, 4});
        // The single row is needed for the last check, which passes a valid cell as the parent.
        table.AddRow({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
        BaseSortFilterProxyModel proxy;
        proxy.setSourceBaseItemModel(&table);
        proxy.setColumnsFilter(row.filter);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(proxy.moveRootColumn(row.from, row.to), row.moved) << row.what;
        // In the filtered case gap 3 is the end of the shown columns, so role 1 lands right behind
        // role 3 and the hidden role 4 stays last: 2, 3, 1, 4.
        EXPECT_EQ(proxy.columnsOrder(), row.order) << row.what;
        // Only top-level moves.
        EXPECT_FALSE(proxy.moveColumns(proxy.index(0, 0), 0, 1, QModelIndex(), 2)) << row.what;
    }
}

TEST_F(BaseProxyTest, MappingsGoThroughBothLayersAndEntriesFindTheirRow)
{
    // Order, filter and sort together make rows and columns differ from the source: the proxy
    // shows status and title, and its cell (0, 0) is the status of xAbCx, source cell (2, 2).
    m_proxy.setColumnsOrder({kProxyStatus, kProxyId, kProxyTitle});
    m_proxy.setColumnsFilter({kProxyTitle, kProxyStatus});
    m_proxy.setSortParams(kProxyTitle, Qt::DescendingOrder);
    for (int r = 0; r < m_proxy.rowCount(); ++r)
        for (int c = 0; c < m_proxy.columnCount(); ++c)
        {
            const QModelIndex proxyIndex = m_proxy.index(r, c);
            const QModelIndex source = m_proxy.mapToSourceDataModel(proxyIndex);
            // The index has to belong to the table itself; one that stops at a layer in between
            // would fail here.
            ASSERT_EQ(source.model(), &m_table);
            EXPECT_EQ(source.data(), proxyIndex.data());
            EXPECT_EQ(m_proxy.mapFromSourceDataModel(source), proxyIndex);
        }
    // The hidden id column has no proxy index.
    EXPECT_FALSE(m_proxy.mapFromSourceDataModel(m_table.index(0, 1)).isValid());

    entrytest::DeviceEntry device(entrytest::MakeDevice("D1", OrvanelCommon::Ui::DeviceType::VX612), {}, 0);
    // Added while the proxy is live, so its row must come in through the insert signals. It has no
    // id or status, and those cells read as empty.
    m_table.AddRow({{kProxyTitle, "delta"}}, &device);
    const QPersistentModelIndex found = m_proxy.getPersistentModelIndex(EntryAddress(&device));
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.data(kProxyTitle).toString(), "delta");
    EXPECT_FALSE(m_proxy.getPersistentModelIndex(0).isValid());
    // The device's row is still in the source and is found there, but the filter hides it, so the
    // look-up through the proxy has to end in an invalid index.
    m_proxy.setFilterText("alpha");
    EXPECT_FALSE(m_proxy.getPersistentModelIndex(EntryAddress(&device)).isValid());
}

TEST(BaseProxySource, ANullSourceIsRefusedAndTheWiringKept)
{
    ProxyTestTable table({kProxyTitle});
    table.AddRow({{kProxyTitle, "one"}});
    BaseSortFilterProxyModel proxy;
    proxy.setSourceBaseItemModel(&table);
    // Made after the first source is set, so a count of 0 speaks only about the null call.
    QSignalSpy changed(&proxy, &BaseSortFilterProxyModel::sourceBaseItemModelChanged);
    proxy.setSourceBaseItemModel(nullptr);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(proxy.sourceBaseItemModel(), &table);
    EXPECT_EQ(proxy.count(), 1);
}

TEST(BaseProxySource, NewSourceColumnsRebuildTheColumnsAndKeepTheSortRole)
{
    // The rows below also carry a status that no column shows yet; it is there for the column
    // change further down.
    ProxyTestTable table({kProxyId, kProxyTitle});
    for (const char* title : {"c", "a", "b"})
        table.AddRow({{kProxyTitle, title}, {kProxyId, QString(title).toUpper()}, {kProxyStatus, "s"}});
    BaseSortFilterProxyModel proxy;
    proxy.setSourceBaseItemModel(&table);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Nothing has set a sort yet: the proxy chose the title by its role, although the title is the
    // second column here.
    EXPECT_EQ(proxy.getColumnRole(proxy.sortColumn()), kProxyTitle);
    table.SetRoles({kProxyStatus, kProxyTitle});
    // The id has left the source but keeps its place in the order, and the new status is appended.
    // Only the shown columns skip the id.
    EXPECT_EQ(proxy.columnsOrder(), (QList<int>{kProxyId, kProxyTitle, kProxyStatus}));
    EXPECT_EQ(ProxyRoles(proxy), (QList<int>{kProxyTitle, kProxyStatus}));
    // The title has moved from column 1 to column 0, so a sort kept by column number would now use
    // the status.
    EXPECT_EQ(proxy.getColumnRole(proxy.sortColumn()), kProxyTitle);
    EXPECT_EQ(ProxyColumnTexts(proxy, kProxyTitle), (QStringList{"a", "b", "c"}));
}

// A two-level tree whose column c shows role `roles[c]`; children hang under
// column 0 as in every tree.
class ProxyTestTree : public QStandardItemModel, public IBaseItemModel
{
public:
    // The descriptors come first because MakeRow takes its number of items from them. Both levels
    // are added unsorted (b, a and 2, 1, 3), so a sorted view differs from the tree's own order.
    explicit ProxyTestTree(const std::vector<int>& roles)
    {
        for (const int role : roles)
            m_columns.push_back({role, QStringLiteral("n%1").arg(role), QString()});
        m_available.setValue(AvailableColumnsOf(m_columns));
        for (const char* top : {"b", "a"})
        {
            QList<QStandardItem*> row = MakeRow(top);
            for (const char* child : {"2", "1", "3"})
                row[0]->appendRow(MakeRow(QString::fromUtf8(top) + child));
            appendRow(row);
        }
    }

    // The text is taken from the item in column 0, whichever column is asked. A title read gives
    // it bare and the other two roles append their number, so the id of row "b1" reads "b1/276".
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every role of a row reads the row's text with the column's mark.
        const QString text = QStandardItemModel::data(index.siblingAtColumn(0), Qt::DisplayRole).toString();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            role = ColumnRoleAt(m_columns, index.column());
        if (role != kProxyTitle && role != kProxyId && role != kProxyStatus)
            return {};
        return role == kProxyTitle ? text : text + QStringLiteral("/%1").arg(role);
    }

    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    QBindable<QVariantList> bindableAvailableColumns() override { return QBindable<QVariantList>(&m_available); }
    QAbstractItemModel* getItemModel() override { return this; }
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase*) const override { return {}; }

private:
    // Makes one item per column so that parent and child rows have the model's full width. The
    // items have no owner until the caller appends them to the model or to a parent item.
    QList<QStandardItem*> MakeRow(const QString& text) const
    {
        QList<QStandardItem*> row;
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            row.append(new QStandardItem(text));
        return row;
    }

    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_available;
};

TEST(BaseProxyTree, ChildrenStayWhateverColumnsShowFirst)
{
    ProxyTestTree tree({kProxyTitle, kProxyId, kProxyStatus});
    BaseSortFilterProxyModel proxy;
    proxy.setSourceBaseItemModel(&tree);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Case
    {
        const char* what;
        QSet<int> filter;
        QList<int> order;
        // Sorted by title while the title shows, else in the tree's order.
        QStringList top;
        QStringList children;
    };
    const Case cases[] = {
        {"all columns", {}, {}, {"a", "b"}, {"a1", "a2", "a3"}},
        {"the title hidden", {kProxyId, kProxyStatus}, {}, {"b", "a"}, {"b2", "b1", "b3"}},
        {"only the last", {kProxyStatus}, {}, {"b", "a"}, {"b2", "b1", "b3"}},
        {"reordered, the first hidden", {kProxyTitle, kProxyId}, {kProxyStatus, kProxyId, kProxyTitle},
         {"a", "b"}, {"a1", "a2", "a3"}},
    };
    for (const Case& row : cases)
    {
        // The cases share one proxy, so a case without an order of its own restores the full one;
        // otherwise the order of an earlier case would still apply.
        proxy.setColumnsOrder(row.order.isEmpty() ? QList<int>{kProxyTitle, kProxyId, kProxyStatus} : row.order);
        proxy.setColumnsFilter(row.filter);
        ASSERT_EQ(proxy.rowCount(), 2) << row.what;
        EXPECT_EQ(ProxyColumnTexts(proxy, kProxyTitle), row.top) << row.what;
        // The children are asked for under the proxy's column 0. With the title hidden or moved
        // this stands for another source column, while the tree keeps its children under its own
        // column 0, so the proxy has to translate the parent.
        const QModelIndex first = proxy.index(0, 0);
        ASSERT_EQ(proxy.rowCount(first), 3) << row.what;
        QStringList children;
        for (int r = 0; r < 3; ++r)
            children.append(proxy.index(r, 0, first).data(kProxyTitle).toString());
        EXPECT_EQ(children, row.children) << row.what;
        // The first column shows its own role's value in the child rows too.
        const int role0 = proxy.getColumnRole(0);
        // In the case that shows only the status, the first child reads "b2/283".
        EXPECT_EQ(proxy.index(0, 0, first).data().toString(),
                  role0 == kProxyTitle ? row.children[0] : row.children[0] + QStringLiteral("/%1").arg(role0))
            << row.what;
    }
}

TEST(BaseProxyRandom, RandomChangesKeepTheProxyConsistent)
{
    ProxyTestTable table({kProxyTitle, kProxyId, kProxyStatus});
    BaseSortFilterProxyModel proxy;
    proxy.setSourceBaseItemModel(&table);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A fixed seed repeats the run. The distribution and the order in which arguments are drawn
    // are up to the implementation, so a failing step number is comparable only within the same
    // toolchain.
    std::mt19937 random(1612);
    // Gives 0 to n - 1 and needs n to be at least 1, which is why the remove and change steps
    // first check that the table has rows.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Used both as cell values and as filter texts: "" makes empty cells, and "a b" contains a
    // separator, so as a filter it becomes two alternatives.
    const QStringList words{"", "alpha", "Beta", "abc", "xyz", "a b"};
    const QList<int> roles{kProxyTitle, kProxyId, kProxyStatus};
    for (int step = 0; step < 400; ++step)
    {
        // Two of the eight values add a row and one removes a row, so the table tends to grow over
        // the run.
        switch (pick(8))
        {
        case 0:
        case 1:
            table.AddRow({{kProxyTitle, words[pick(6)]}, {kProxyId, QString::number(pick(5))},
                          {kProxyStatus, words[pick(6)]}});
            break;
        case 2:
            if (table.rowCount() > 0)
                table.RemoveRow(pick(table.rowCount()));
            break;
        case 3:
            if (table.rowCount() > 0)
                table.SetValue(pick(table.rowCount()), roles[pick(3)], words[pick(6)]);
            break;
        case 4:
            // Both picks can be the same role, so the proxy also has to cope with an order that
            // names a role twice.
            proxy.setColumnsOrder({roles[pick(3)], roles[pick(3)]});
            break;
        case 5:
            // Half of these steps show all columns again. The others keep one or two, so at least
            // one column is left to show.
            proxy.setColumnsFilter(pick(2) == 0 ? QSet<int>{} : QSet<int>{roles[pick(3)], roles[pick(3)]});
            break;
        case 6:
            proxy.setSortParams(roles[pick(3)], pick(2) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
            break;
        default:
            // The added semicolon switches the same word from literal text to alternatives; with
            // the empty word the text is nothing but a separator.
            proxy.setFilterText(words[pick(6)] + (pick(2) == 0 ? ";" : ""));
            break;
        }
        // Every row of the proxy maps to a source row and back.
        for (int r = 0; r < proxy.rowCount(); ++r)
            for (int c = 0; c < proxy.columnCount(); ++c)
                ASSERT_EQ(proxy.mapFromSourceDataModel(proxy.mapToSourceDataModel(proxy.index(r, c))),
                          proxy.index(r, c))
                    << "step " << step;
        // count() has to follow each change at once, not only after the rows are next read.
        ASSERT_EQ(proxy.count(), proxy.rowCount());
    }
}
} // namespace
