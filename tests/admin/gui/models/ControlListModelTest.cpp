// The control cells over a device tree of the test's own: the counts of
// runs of one matrix group to the right of each cell, after assignments,
// group changes and deletions; the removal check that empties the cells of
// a device gone from the tree in one pass; and what a restore makes of the
// stored cells. Under QAbstractItemModelTester throughout.

#include "OperatorTreeWorld.h"

#include "entries/MatrixGroupEntry.h"
#include "models/ControlListModel.h"
#include "qtsupport/QtText.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace controllisttest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

// Fills a control list from a tree of two devices, changes the cells, the tree or the stored ids,
// and compares what the list then answers. The fixture's base supplies the tree, its source and
// driver, and a storage that logs its writes; the fixture adds two groups and the list under test.
// Tests assign entries by persistent index and read the result back as group counts through the
// model's data, or as abonent ids straight from the cells. The removal test also has to run the
// event loop, because the cells react to a vanished device later.
constexpr int kCellGroupCountRole = Qt::UserRole + 4;
constexpr int kCellGroupTitleRole = Qt::UserRole + 5;

class ControlListModelTest : public ::testing::Test, protected operatortreetest::OperatorTreeWorld
{
protected:
    // Gives abonents v1.1 to v1.3 and v2.1 to v2.3, with v1 as device 0, and the groups A at index
    // 0 and B at index 1. The abonents join a group when a test calls Join.
    ControlListModelTest()
    {
        for (const char* id : {"v1", "v2"})
            driver.AddDevice(entrytest::MakeDevice(id, UiEnums::DeviceType::Virtual), [id](DeviceEntry& device) {
                for (int n = 1; n <= 3; ++n)
                    entrytest::AddAbonent(device, QStringLiteral("%1.%2").arg(id).arg(n));
            });
        for (const char* name : {"A", "B"})
        {
            MatrixGroupData data;
            data.name = name;
            groups.emplace_back(data, groups.size());
        }
    }
    ~ControlListModelTest() override
    {
        // The cells go before the groups they show.
        groups.clear();
    }

    AbonentEntry& Abonent(const QString& id) { return *source.FindAbonent(id); }
    QPersistentModelIndex IndexOf(const QString& id) { return tree.GetAbonentPersistentModelIndex(id); }
    void Join(const QString& id, std::size_t group) { groups[group].AddMember(Abonent(id)); }

    // A count leaves out the cell itself and stops at the first neighbour outside its group.
    std::vector<quint32> Counts() const
    {
        std::vector<quint32> counts;
        for (int row = 0; row < cells.rowCount(); ++row)
            counts.push_back(cells.index(row, 0).data(kCellGroupCountRole).toUInt());
        return counts;
    }
    // An empty cell gives an empty string, so positions in the result match the rows.
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const ControlListModel::Cell& cell : cells.Cells())
            ids.push_back(cell.abonentId.toStdString());
        return ids;
    }

    // A deque keeps its elements in place while it grows, so the address of A still holds when B
    // is added.
    std::deque<MatrixGroupEntry> groups;
    ControlListModel cells{tree, editor, source, storage};
    // Declared after the cells, so it is destroyed before them; a broken model rule ends the test
    // process at once.
    QAbstractItemModelTester tester{&cells, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ControlListModelTest, GroupCountsFollowAssignmentsGroupChangesAndDeletions)
{
    Join("v1.1", 0);
    Join("v1.2", 0);
    Join("v2.1", 0);
    Join("v2.2", 1);
    cells.assign(IndexOf("v1.1"), 0);
    cells.assign(IndexOf("v1.2"), 1);
    cells.assign(IndexOf("v1.3"), 2);
    cells.assign(IndexOf("v2.1"), 3);
    EXPECT_EQ(Counts(), (std::vector<quint32>{1, 0, 0, 0})) << "A, A, (none), A";

    struct Step
    {
        const char* name;
        std::function<void()> run;
        std::vector<quint32> counts;
    };
    // The steps run in the loop below and build on one another, so their order matters. Once v1.3
    // joins, all four cells are in A and count 3, 2, 1, 0. A B abonent in the middle of three
    // cells breaks the run, leaving zeros. Deleting a cell shortens the list, while clearing one
    // keeps its row without a group.
    const Step steps[] = {
        {"row 2 joins A",
         [&] {
             Join("v1.3", 0);
             cells.OnControlModelDataChanged("v1.3", {kCellGroupTitleRole});
         },
         {3, 2, 1, 0}},
        {"row 1 deleted", [&] { cells.deleteCell(1); }, {2, 1, 0}},
        {"the middle taken by a B abonent", [&] { cells.assign(IndexOf("v2.2"), 1); }, {0, 0, 0}},
        {"the middle back to an A abonent", [&] { cells.assign(IndexOf("v1.2"), 1); }, {2, 1, 0}},
        {"the last deleted", [&] { cells.deleteCell(2); }, {1, 0}},
        {"the first cleared", [&] { cells.clearAbonent(0); }, {0, 0}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(Counts(), step.counts);
    }
}

TEST_F(ControlListModelTest, ADeviceGoneFromTheTreeEmptiesItsCellsInOnePass)
{
    // Row -1 appends: the device brings a cell for each of its abonents, rows 0 to 2, and v2.1
    // lands in row 3. Assigning row 5 of this four-cell list also creates row 4, empty.
    cells.assign(tree.getDevicePersistentModelIndex("v1"), -1);
    cells.assign(IndexOf("v2.1"), -1);
    cells.assign(IndexOf("v1.2"), 5);
    ASSERT_EQ(Ids(), (std::vector<std::string>{"v1.1", "v1.2", "v1.3", "v2.1", "", "v1.2"}));
    QSignalSpy notified(&cells, &ControlListModel::abonentRemovedDeviceNotify);
    storage.calls.clear();
    driver.RemoveDevice(0);
    EXPECT_EQ(notified.count(), 0) << "later, from the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"", "", "", "v2.1", "", ""}));
    // One notice per emptied cell, not per device: v1 filled rows 0 to 2 and, with v1.2 again, row
    // 5.
    ASSERT_EQ(notified.count(), 4);
    for (const QList<QVariant>& arguments : notified)
        EXPECT_EQ(arguments.front().value<std::wstring>(), L"v1");
    EXPECT_TRUE(storage.calls.empty()) << "the stored cells stay";
    // A second turn of the event loop would deliver any notice still queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(notified.count(), 4) << "once";
}

TEST_F(ControlListModelTest, ARestoreMakesACellPerStoredEntryAndStoresTheGoneAsEmpty)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> stored;
        std::vector<std::string> cells;
        std::set<std::wstring> controlled;
    };
    const Case cases[] = {
        {"a, empty, gone", {L"v1.1", L"", L"gone"}, {"v1.1", "", ""}, {L"v1.1"}},
        {"nothing stored", {}, {}, {}},
        {"one abonent twice", {L"v2.3", L"v2.3"}, {"v2.3", "v2.3"}, {L"v2.3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Leaves cells from before the restore in at least rows 0 to 4, so the ids compared below
        // also prove that the old cells are replaced, even when nothing is stored.
        cells.assign(IndexOf("v1.2"), 4);
        storage.storedCells = c.stored;
        storage.calls.clear();
        QSignalSpy reset(&cells, &ControlListModel::controlledAbonentsReset);
        cells.RestoreCells();
        EXPECT_EQ(Ids(), c.cells);
        // The first signal withdraws all controlled abonents, the second announces the restored
        // ones; being a set, it names v2.3 once although two cells show it.
        ASSERT_EQ(reset.count(), 2);
        EXPECT_TRUE(reset.front().front().value<std::set<std::wstring>>().empty());
        EXPECT_EQ(reset.back().front().value<std::set<std::wstring>>(), c.controlled);
        // Each row is stored empty first, then with the abonent found.
        std::vector<std::string> writes;
        // For the first case this expects an empty write and then v1.1 for row 0, and one empty
        // write each for rows 1 and 2.
        for (std::size_t row = 0; row < c.stored.size(); ++row)
        {
            writes.push_back("StoreCell " + std::to_string(row) + " ");
            if (!c.cells[row].empty())
                writes.push_back("StoreCell " + std::to_string(row) + " " + c.cells[row]);
        }
        EXPECT_EQ(storage.calls, writes);
    }
}
} // namespace controllisttest
