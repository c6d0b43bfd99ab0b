// The column-rearranging proxy: a seeded random run of row changes, data
// changes, sorts and column lists under Qt's model tester (fatal), the
// proxy compared cell by cell with the source columns it lists after every
// step; then the column remapping and the notifications case by case.

#include "qtsupport/RearrangeColumnsProxyModel.h"
#include "TestTreeModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using QtCommon::RearrangeColumnsProxyModel;
using qttest::SameTree;
using qttest::TestTreeModel;

// True when the proxy under `proxyParent` shows, for each proxy column k,
// source column `columns[k]` under `sourceParent`, level by level, with
// mappings both ways.
bool RearrangedShowsSource(const RearrangeColumnsProxyModel& proxy, const QModelIndex& proxyParent,
                           const QAbstractItemModel& source, const QModelIndex& sourceParent, std::string& why)
{
    const QList<int>& columns = proxy.sourceColumns();
    // Without columns there is nothing to show of any row.
    const int rows = columns.isEmpty() ? 0 : source.rowCount(sourceParent);
    // An empty column list must also make hasChildren false, even where the source row has
    // children, or a view would offer to expand nothing.
    if (proxy.rowCount(proxyParent) != rows || proxy.columnCount(proxyParent) != columns.size() ||
        proxy.hasChildren(proxyParent) != (!columns.isEmpty() && source.hasChildren(sourceParent)))
    {
        why = "counts differ under " + sourceParent.data().toString().toStdString();
        return false;
    }
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns.size(); ++c)
        {
            const QModelIndex p = proxy.index(r, c, proxyParent);
            // The proxy keeps the source's row order, so the row number is the same on both sides
            // and just the column is translated.
            const QModelIndex s = source.index(r, columns[c], sourceParent);
            // A column shown twice maps back to its first proxy column.
            const QModelIndex back = proxy.index(r, static_cast<int>(columns.indexOf(columns[c])), proxyParent);
            // A cell's siblings in its row are the row's other cells.
            const int next = (c + 1) % static_cast<int>(columns.size());
            // The sibling one past the last column must be invalid. For the last cell, `next`
            // wraps to 0, so with a single column a cell is its own sibling.
            if (!p.isValid() || p.data() != s.data() || proxy.mapToSource(p) != s || proxy.mapFromSource(s) != back ||
                proxy.parent(p) != proxyParent || p.siblingAtColumn(next) != proxy.index(r, next, proxyParent) ||
                p.siblingAtColumn(static_cast<int>(columns.size())).isValid())
            {
                why = "cell differs: " + s.data().toString().toStdString();
                return false;
            }
        }
        // Children are looked up under column 0 on both sides, whichever source column the proxy
        // shows there.
        if (!columns.isEmpty() && !RearrangedShowsSource(proxy, proxy.index(r, 0, proxyParent), source,
                                                         source.index(r, 0, sourceParent), why))
            return false;
    }
    return true;
}

// Collects the rows under `parent` in depth-first order, going `depth` levels further down: 0
// takes the direct children, 1 their children as well.
void RearrangedCollect(const QAbstractItemModel& model, const QModelIndex& parent, int depth,
                       std::vector<QPersistentModelIndex>& out)
{
    for (int r = 0; r < model.rowCount(parent); ++r)
    {
        out.emplace_back(model.index(r, 0, parent));
        if (depth > 0)
            RearrangedCollect(model, model.index(r, 0, parent), depth - 1, out);
    }
}

TEST(RearrangeColumnsProxyModel, RandomRunKeepsTheListedColumnsOfTheTree)
{
    constexpr int kColumns = 4;
    // The tree is shared by all steps, so each operation starts from whatever shape the earlier
    // ones left.
    TestTreeModel model(4, 3, 2, kColumns);
    RearrangeColumnsProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSourceColumns({3, 1, 2, 0});
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel mirror;
    // A sort/filter proxy builds its own row mapping and updates it from the signals it receives.
    // A wrong or absent notification of the tested proxy therefore shows up as a difference
    // between the two, even where the proxy itself answers correctly.
    mirror.setSourceModel(&proxy);
    // The fixed seed repeats the same run, so a step number in a failure message can be reached
    // again.
    std::mt19937 random(20261216);
    // Gives 0 to n - 1, so n must be at least 1; the callers below add 1 or check for rows first.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Picks the root or a row of the two top levels. With 5 rows collected, `choice` is 0 to 5: 0
    // is the root and 5 is all[4].
    auto anyParent = [&] {
        std::vector<QPersistentModelIndex> all;
        RearrangedCollect(model, QModelIndex(), 1, all);
        const int choice = pick(static_cast<int>(all.size()) + 1);
        return choice == 0 ? QModelIndex() : QModelIndex(all[static_cast<std::size_t>(choice - 1)]);
    };
    int counter = 0;
    for (int step = 0; step < 600; ++step)
    {
        // The thresholds are cumulative: of 100 values, 20 insert, 15 remove, 20 move, 20 set
        // data, 7 sort, 15 change the columns and 3 rebuild.
        const int op = pick(100);
        std::string what;
        if (op < 20)
        {
            what = "insert rows";
            const QModelIndex parent = anyParent();
            // The position may equal the row count, which appends; one or two rows go in.
            model.insertRows(pick(model.rowCount(parent) + 1), 1 + pick(2), parent);
        }
        else if (op < 35)
        {
            what = "remove rows";
            const QModelIndex parent = anyParent();
            if (const int rows = model.rowCount(parent); rows > 0)
            {
                const int first = pick(rows);
                // The count stays within the parent: with 3 rows and first = 2, min(2, 1) leaves
                // pick(1), so one row is removed.
                model.removeRows(first, 1 + pick(std::min(2, rows - first)), parent);
            }
        }
        else if (op < 55)
        {
            what = "move rows";
            const QModelIndex from = anyParent();
            const QModelIndex to = anyParent();
            if (const int rows = model.rowCount(from); rows > 0)
            {
                const int first = pick(rows);
                // The target is not filtered: `to` can be the same parent or one of the rows being
                // moved. The result is not looked at, as the comparison after the step has to hold
                // whether or not the rows moved.
                model.moveRows(from, first, 1 + pick(std::min(2, rows - first)), to, pick(model.rowCount(to) + 1));
            }
        }
        else if (op < 75)
        {
            what = "set data";
            const QModelIndex parent = anyParent();
            if (const int rows = model.rowCount(parent); rows > 0)
                model.setData(model.index(pick(rows), pick(kColumns), parent), QStringLiteral("d%1").arg(counter++));
        }
        else if (op < 82)
        {
            what = "sort";
            model.sort(pick(kColumns), pick(2) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        }
        else if (op < 97)
        {
            // Any order, columns left out or shown twice, or none at all.
            what = "columns";
            QList<int> columns;
            // The length is 0 to 5 for four columns, so a list of 5 has at least one column twice.
            const int n = pick(kColumns + 2);
            for (int i = 0; i < n; ++i)
                columns.append(pick(kColumns));
            proxy.setSourceColumns(columns);
        }
        else
        {
            what = "rebuild";
            model.Rebuild(2 + pick(3), pick(3), pick(2), kColumns);
        }
        // The proxy is compared with the source first and the mirror with the proxy second, so a
        // failure tells wrong contents from wrong notifications.
        std::string why;
        ASSERT_TRUE(RearrangedShowsSource(proxy, QModelIndex(), model, QModelIndex(), why))
            << "step " << step << " " << what << ": " << why;
        ASSERT_TRUE(SameTree(mirror, QModelIndex(), proxy, QModelIndex(), why))
            << "step " << step << " " << what << ": " << why;
        // Keeps the tree from running empty, which would leave most operations with nothing to do.
        // These rows are checked by the comparison of the next step.
        if (model.rowCount() < 2)
            model.insertRows(0, 3);
    }
}

// A flat table of `rows` x `columns` texts "r<row>c<column>".
void FillRearrangedTable(QStandardItemModel& model, int rows, int columns)
{
    // Clearing drops the header texts too, so they are set again once the columns exist.
    model.clear();
    for (int r = 0; r < rows; ++r)
    {
        QList<QStandardItem*> items;
        for (int c = 0; c < columns; ++c)
            items.append(new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        // The model takes ownership of the items.
        model.appendRow(items);
    }
    for (int c = 0; c < columns; ++c)
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("h%1").arg(c));
}

QStringList RearrangedRow(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts.append(model.index(row, c).data().toString());
    return texts;
}

// The proxy's list holds source column numbers, which shift when the source gains, loses or moves
// columns. The cases check the renumbered list and also the texts shown, so that a list that looks
// plausible but points at other columns is caught.
TEST(RearrangeColumnsProxyModel, SourceColumnChangesKeepEachListedColumnOnItsSourceColumn)
{
    struct Case
    {
        const char* what;
        std::function<void(QAbstractItemModel&)> change;
        // Source column numbers as they are after the change. Removing columns 1 and 2 turns {3,
        // 0, 2} into {1, 0}: 3 slides down to 1, 0 stays and 2 is gone. Moving column 1 in front
        // of column 4 shifts 2 and 3 down by one, which gives {2, 0, 1}.
        QList<int> columnsAfter;
        // The proxy columns of before that are still shown, in order.
        QList<int> kept;
    };
    // Listed: source columns 3, 0, 2 of five; a table of three rows (whose
    // column 0 the test model never removes or moves).
    const Case cases[] = {
        {"insert before all", [](QAbstractItemModel& m) { m.insertColumns(0, 1); }, {4, 1, 3}, {0, 1, 2}},
        {"insert between", [](QAbstractItemModel& m) { m.insertColumns(1, 1); }, {4, 0, 3}, {0, 1, 2}},
        {"insert after all", [](QAbstractItemModel& m) { m.insertColumns(5, 1); }, {3, 0, 2}, {0, 1, 2}},
        {"remove a listed one", [](QAbstractItemModel& m) { m.removeColumns(2, 1); }, {2, 0}, {0, 1}},
        {"remove two, one listed", [](QAbstractItemModel& m) { m.removeColumns(1, 2); }, {1, 0}, {0, 1}},
        {"remove an unlisted one", [](QAbstractItemModel& m) { m.removeColumns(1, 1); }, {2, 0, 1}, {0, 1, 2}},
        {"move forward", [](QAbstractItemModel& m) { m.moveColumns({}, 1, 1, {}, 4); }, {2, 0, 1}, {0, 1, 2}},
        {"move backward", [](QAbstractItemModel& m) { m.moveColumns({}, 3, 1, {}, 1); }, {1, 0, 3}, {0, 1, 2}},
        {"move a block to the end", [](QAbstractItemModel& m) { m.moveColumns({}, 1, 2, {}, 5); }, {1, 0, 4},
         {0, 1, 2}},
        {"move a block backward", [](QAbstractItemModel& m) { m.moveColumns({}, 3, 2, {}, 1); }, {1, 0, 4},
         {0, 1, 2}},
    };
    for (const Case& row : cases)
    {
        TestTreeModel model(3, 0, 0, 5);
        RearrangeColumnsProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSourceColumns({3, 0, 2});
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Row 1 before the change; its texts identify the columns independently of their numbers.
        const QStringList before = RearrangedRow(proxy, 1);
        // Created after the setup calls, so their resets are not counted.
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        row.change(model);
        EXPECT_EQ(proxy.sourceColumns(), row.columnsAfter) << row.what;
        QStringList expected;
        for (const int kept : row.kept)
            expected.append(before.at(kept));
        EXPECT_EQ(RearrangedRow(proxy, 1), expected) << row.what;
        // The whole change must reach views as a single reset, not one for the source's change and
        // another for the new list.
        EXPECT_EQ(resets.count(), 1) << row.what;
    }
}

// The list {2, 0, 2} over four source columns covers three situations at once: column 2 is shown
// twice, column 0 once, and columns 1 and 3 not at all.
class RearrangedTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillRearrangedTable(m_model, 3, 4);
        m_proxy.setSourceModel(&m_model);
        m_proxy.setSourceColumns({2, 0, 2});
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_proxy,
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Members are destroyed in reverse order: the tester goes before the proxy it watches, and the
    // proxy before its source.
    QStandardItemModel m_model;
    RearrangeColumnsProxyModel m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(RearrangedTableTest, ColumnsHeadersAndMappingsFollowTheList)
{
    EXPECT_EQ(m_proxy.columnCount(), 3);
    EXPECT_EQ(RearrangedRow(m_proxy, 1), (QStringList{"r1c2", "r1c0", "r1c2"}));
    EXPECT_EQ(m_proxy.headerData(0, Qt::Horizontal).toString(), "h2");
    EXPECT_EQ(m_proxy.headerData(1, Qt::Horizontal).toString(), "h0");
    // Three columns are listed, so section 3 is past the end although the source has a column 3.
    EXPECT_FALSE(m_proxy.headerData(3, Qt::Horizontal).isValid());
    EXPECT_EQ(m_proxy.sourceColumnForProxyColumn(2), 2);
    EXPECT_EQ(m_proxy.sourceColumnForProxyColumn(3), -1);
    EXPECT_EQ(m_proxy.sourceColumnForProxyColumn(-1), -1);
    // Source column 2 is at proxy columns 0 and 2; the first of them is the answer.
    EXPECT_EQ(m_proxy.proxyColumnForSourceColumn(2), 0);
    EXPECT_EQ(m_proxy.proxyColumnForSourceColumn(1), -1);
    EXPECT_EQ(m_proxy.proxyColumnForSourceColumn(-1), -1);
    // An unlisted source column has no proxy index.
    EXPECT_FALSE(m_proxy.mapFromSource(m_model.index(0, 1)).isValid());
    // Edits reach the source column the proxy column shows.
    EXPECT_TRUE(m_proxy.setData(m_proxy.index(2, 1), "edited"));
    // Proxy column 1 shows source column 0, so the edit of row 2 lands in source cell (2, 0).
    EXPECT_EQ(m_model.index(2, 0).data().toString(), "edited");
}

// A source range can map to scattered proxy columns. The proxy reports the span from the first to
// the last of them in one signal, and nothing when none of the changed columns is listed.
TEST_F(RearrangedTableTest, DataChangesOfListedColumnsArriveAsOneRangeAndOthersNot)
{
    QSignalSpy changed(&m_proxy, &QAbstractItemModel::dataChanged);
    m_model.item(1, 1)->setText("unlisted");
    EXPECT_EQ(changed.count(), 0);
    m_model.item(1, 2)->setText("listed twice");
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex topLeft = changed.at(0).at(0).value<QModelIndex>();
    const QModelIndex bottomRight = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(topLeft.row(), 1);
    EXPECT_EQ(topLeft.column(), 0);
    // Source column 2 is shown at 0 and 2, so the range runs from 0 to 2 and takes in the
    // unchanged column 1 between them.
    EXPECT_EQ(bottomRight.column(), 2);
    // A change over the whole source row is the whole proxy row.
    Q_EMIT m_model.dataChanged(m_model.index(2, 0), m_model.index(2, m_model.columnCount() - 1), {Qt::DisplayRole});
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>(), m_proxy.index(2, 0));
    EXPECT_EQ(changed.at(1).at(1).value<QModelIndex>(), m_proxy.index(2, m_proxy.columnCount() - 1));
    QSignalSpy headers(&m_proxy, &QAbstractItemModel::headerDataChanged);
    m_model.setHeaderData(0, Qt::Horizontal, "new h0");
    ASSERT_EQ(headers.count(), 1);
    // Arguments 1 and 2 of the signal are the first and last section: source section 0 is proxy
    // section 1.
    EXPECT_EQ(headers.at(0).at(1).toInt(), 1);
    EXPECT_EQ(headers.at(0).at(2).toInt(), 1);
    m_model.setHeaderData(3, Qt::Horizontal, "unlisted");
    // Still the one signal from before, as source column 3 is not listed.
    EXPECT_EQ(headers.count(), 1);
}

// A proxy that reports no rows must not announce insertions either, or its views would count rows
// it denies having.
TEST_F(RearrangedTableTest, WithoutColumnsItShowsNoRowsAndStaysSilentOnRowChanges)
{
    m_proxy.setSourceColumns({});
    QSignalSpy inserted(&m_proxy, &QAbstractItemModel::rowsInserted);
    EXPECT_EQ(m_proxy.rowCount(), 0);
    EXPECT_EQ(m_proxy.columnCount(), 0);
    m_model.appendRow(new QStandardItem("new"));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(m_proxy.rowCount(), 0);
    m_proxy.setSourceColumns({0});
    // The row appended while no column was listed is there now: the 3 of the setup and the new
    // one.
    EXPECT_EQ(m_proxy.rowCount(), 4);
}

// A list whose rows carry pointers of their own, as the device tree's rows
// do (unlike the item models that give a child its parent's pointer).
class RowPointerList : public QAbstractListModel
{
public:
    explicit RowPointerList(const QStringList& texts) { Fill(texts); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        // The range check also protects the vector access below, as callers may ask for one row
        // past the end.
        if (parent.isValid() || row < 0 || row >= rowCount() || column != 0)
            return {};
        // The pointer leads to the string on the heap, so it stays valid when the vector grows or
        // its elements are moved.
        return createIndex(row, column, m_rows[static_cast<std::size_t>(row)].get());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The text is read through the index's pointer and not by its row. An index built with
        // another row's pointer thus shows the wrong text, which is what makes a stale pointer
        // visible to the test.
        return index.isValid() && role == Qt::DisplayRole ? *static_cast<const QString*>(index.internalPointer())
                                                          : QVariant();
    }

    void Insert(int row, const QString& text)
    {
        beginInsertRows({}, row, row);
        m_rows.insert(m_rows.begin() + row, std::make_unique<QString>(text));
        endInsertRows();
    }
    void Remove(int row)
    {
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }
    void MoveFirstToEnd()
    {
        // The destination is the row to move in front of, counted before the move: with 3 rows it
        // is 3, and row 0 ends up as row 2.
        beginMoveRows({}, 0, 0, {}, rowCount());
        std::rotate(m_rows.begin(), m_rows.begin() + 1, m_rows.end());
        endMoveRows();
    }
    void Reverse()
    {
        Q_EMIT layoutAboutToBeChanged();
        // Taken while the old order still holds, since the row numbers in it are needed to work
        // out the new ones.
        const QModelIndexList before = persistentIndexList();
        std::reverse(m_rows.begin(), m_rows.end());
        // With 3 rows, 0 becomes 2, 1 stays and 2 becomes 0. The rows are already reversed here,
        // so index() supplies the pointer that belongs to the new position.
        for (const QModelIndex& index : before)
            changePersistentIndex(index, this->index(rowCount() - 1 - index.row(), 0));
        Q_EMIT layoutChanged();
    }
    void Reset(const QStringList& texts)
    {
        beginResetModel();
        Fill(texts);
        endResetModel();
    }

private:
    void Fill(const QStringList& texts)
    {
        // This destroys the old strings and with them what earlier indexes point to, so once a
        // proxy is attached it has to run inside a model reset.
        m_rows.clear();
        for (const QString& text : texts)
            m_rows.push_back(std::make_unique<QString>(text));
    }

    std::vector<std::unique_ptr<QString>> m_rows;
};

// With keepRowPointers on, an index of the proxy must still carry the pointer the source has for
// that row now. The cases go through insertion, removal, move, layout change and reset, each on a
// fresh list and proxy.
TEST(RearrangeColumnsProxyModel, KeptRowPointersFollowEveryChangeOfTheRows)
{
    struct Case
    {
        const char* what;
        std::function<void(RowPointerList&)> change;
    };
    const Case cases[] = {
        {"a row inserted before the others", [](RowPointerList& list) { list.Insert(0, QStringLiteral("new")); }},
        {"the first row removed", [](RowPointerList& list) { list.Remove(0); }},
        {"the first row moved to the end", [](RowPointerList& list) { list.MoveFirstToEnd(); }},
        {"the rows reversed in a layout change", [](RowPointerList& list) { list.Reverse(); }},
        {"a reset with other rows",
         [](RowPointerList& list) {
             list.Reset({QStringLiteral("x"), QStringLiteral("y")});
         }},
    };
    for (const Case& row : cases)
    {
        RowPointerList list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        RearrangeColumnsProxyModel proxy;
        proxy.setSourceModel(&list);
        proxy.setSourceColumns({0});
        proxy.keepRowPointers(true);
        // Asks for every row before the change, so that pointers kept from here would be out of
        // date after it.
        for (int r = 0; r < proxy.rowCount(); ++r)
            ASSERT_EQ(proxy.index(r, 0).data(), list.index(r, 0).data()) << row.what;
        row.change(list);
        ASSERT_EQ(proxy.rowCount(), list.rowCount()) << row.what;
        for (int r = 0; r < proxy.rowCount(); ++r)
            EXPECT_EQ(proxy.index(r, 0).data(), list.index(r, 0).data()) << row.what << " row " << r;
        // One past the last row, which after a removal or the shorter reset is a row that existed
        // before.
        EXPECT_FALSE(proxy.index(proxy.rowCount(), 0).isValid()) << row.what;
        proxy.keepRowPointers(false);
    }
}

TEST(RearrangeColumnsProxyModel, ADestroyedSourceLeavesNoRows)
{
    auto source = std::make_unique<QStandardItemModel>();
    FillRearrangedTable(*source, 3, 3);
    RearrangeColumnsProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns({2, 0});
    ASSERT_EQ(proxy.rowCount(), 3);
    // Held across the destruction on purpose: the calls at the end must cope with an index whose
    // source is gone.
    const QModelIndex cell = proxy.index(1, 0);
    source.reset();
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_FALSE(proxy.hasChildren());
    EXPECT_FALSE(proxy.index(0, 0).isValid());
    EXPECT_FALSE(proxy.mapToSource(cell).isValid());
    EXPECT_FALSE(proxy.data(cell).isValid());
}

// Both indexes show source column 2. Translating them to the source and back would put both at
// proxy column 0, the first that shows it, so the proxy has to remember the column each one had.
TEST_F(RearrangedTableTest, PersistentIndexesFollowASortOfTheSourceOnTheirOwnColumn)
{
    const QPersistentModelIndex second(m_proxy.index(0, 2));
    const QPersistentModelIndex first(m_proxy.index(0, 0));
    m_model.sort(0, Qt::DescendingOrder);
    // Descending order on source column 0 gives r2, r1, r0, so the former row 0 is now row 2.
    EXPECT_EQ(second.row(), 2);
    EXPECT_EQ(second.column(), 2);
    EXPECT_EQ(first.column(), 0);
    EXPECT_EQ(second.data().toString(), "r0c2");
}
} // namespace
