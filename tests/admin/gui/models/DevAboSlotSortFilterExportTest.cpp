// The device views' proxy exports what it shows: the text file has its
// top-level rows and columns in its order, each workbook the records of the
// devices it shows in its order (read back through LibreOffice), the entry
// type choosing the workbook; and the calls that answer false write nothing.

#include "BuildPaths.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboTreeSource.h"
#include "support/QmlViewHarness.h"

#include "DevAboProxyRows.h"
#include "DevAboXlsxSheets.h"
#include "ExportTestFiles.h"
#include "TestTempDir.h"

#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace devabotest;
namespace fs = std::filesystem;

// Exports a filtered and sorted proxy over a small device tree into a temporary folder and checks
// the files, the locks and the answers. The fixture fills the tree through its driver, and the
// proxy hides one of the four devices. The text file is compared byte for byte with a stored one,
// while the workbooks are gathered in a list and read back together at the end of their test. A
// proxy subclass notes the state of the export lock during cell reads. The refused calls share one
// table and one set of checks, and the last test makes the exports from QML.
QString DevAboExportUrl(const fs::path& path)
{
    return QUrl::fromLocalFile(xlsxtest::PathText(path)).toString();
}

// Counts the direct entries of the folder, subfolders included as one each, without descending
// into them.
std::size_t DevAboExportFilesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Reads the export lock as each cell of the proxy is read.
class DevAboExportLockProbe final : public DevAboSlotSortFilterModel
{
public:
    // The method is const while the lock is reached through a non-const object, hence the cast.
    // The state is noted before the base class answers, so it is the state under which the cell is
    // read.
    QVariant data(const QModelIndex& index, int role) const override
    {
        reads.Count(const_cast<DevAboExportLockProbe*>(this)->ExportLock());
        return DevAboSlotSortFilterModel::data(index, role);
    }

    exporttest::LockedReads reads;
};

// Works on its own copy of the data, so a device can be described in the same expression that adds
// it.
DeviceData DevAboExportDescribed(DeviceData data, const char* title, const char* comment)
{
    data.title = QString::fromUtf8(title);
    data.comment = QString::fromUtf8(comment);
    return data;
}

// A trunk with two abonents (the first with a free slot), a panel whose
// one abonent shows in its row, a trunk the proxy hides, and a desktop
// whose abonent has a channel slot with two places on its input node. The
// tree lists them in that order; the proxy sorts by title (desktop, panel,
// trunk) and shows three columns.
class DevAboFilterExportTest : public ::testing::Test
{
protected:
    // The devices are already in the tree when this body runs, since the member initialisers below
    // add them. T1, T2, the free slot and the places therefore arrive as later changes to a filled
    // tree.
    DevAboFilterExportTest()
    {
        tree.SetColumns(DevAboTreeColumns());
        tree.SetRoleNames(DevAboTreeRoleList());
        driver.AddFreeSlot(driver.AddAbonent(trunk, entrytest::MakeAbonent(QStringLiteral("T1"))));
        driver.AddAbonent(trunk, entrytest::MakeAbonent(QStringLiteral("T2")));
        // Relies on the desktop's initialiser having added D1, and on D1 having a channel slot.
        SlotEntry& slot = desktop.abonents.front().channelSlots.front();
        driver.AddPlace(slot.inNode);
        driver.AddPlace(slot.inNode);

        filter.setSourceDevAboSlotTreeModel(&tree);
        // Columns are chosen by role, not by position.
        filter.setColumnsFilter(
            {static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::TreeId), static_cast<int>(Role::Comment)});
        filter.setExcludedDeviceIds({QStringLiteral("X")});
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel tree{source};
    DevAboTreeDriver driver{source, tree};
    // The declaration order of the four devices is their order in the tree, and it differs from
    // the proxy's order on purpose of the sort check. The driver must be declared before them
    // because their initialisers call it.
    DeviceEntry& trunk = driver.AddDevice(DevAboExportDescribed(
        entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk), "Trunk one", "first"));
    // The empty title does not put the panel first: the tests expect it between "Desk" and "Trunk
    // one".
    DeviceEntry& panel = driver.AddDevice(
        DevAboExportDescribed(entrytest::MakeDevice(QStringLiteral("P"), UiEnums::DeviceType::VX601), "", "panel"),
        [](DeviceEntry& device)
        { entrytest::AddAbonent(device, QStringLiteral("P1")).data.comment = QStringLiteral("panel abonent"); });
    DeviceEntry& hidden =
        driver.AddDevice(entrytest::MakeDevice(QStringLiteral("X"), UiEnums::DeviceType::Trunk),
                         [](DeviceEntry& device) { entrytest::AddAbonent(device, QStringLiteral("X1")); });
    DeviceEntry& desktop =
        driver.AddDevice(DevAboExportDescribed(entrytest::MakeDesktop(QStringLiteral("D"), 1, 1), "Desk", ""),
                         [](DeviceEntry& device) { entrytest::AddAbonent(device, QStringLiteral("D1")); });
    // Declared after the tree, so the proxy is destroyed while its source model still exists.
    DevAboExportLockProbe filter;
    testsupport::TempDir dir;
};

TEST_F(DevAboFilterExportTest, TheTextFileHoldsTheRowsAndColumnsTheProxyShows)
{
    // Hides the desktop as well, which leaves the panel and the trunk for the text file.
    filter.setExcludedDeviceIds({QStringLiteral("X"), QStringLiteral("D")});
    const fs::path path = dir / "devices.csv";
    for (const QString& name : {xlsxtest::PathText(path), DevAboExportUrl(path)})
    {
        SCOPED_TRACE(name.toStdString());
        // Without this the second round could pass on the file the first one wrote. In the first
        // round there is nothing to remove, which is not an error.
        fs::remove(path);
        ASSERT_TRUE(filter.exportToCsv(name));
        EXPECT_EQ(exporttest::FileBytes(path),
                  exporttest::FileBytes(fs::path(testsupport::ExportExpectedFolder()) / "filtered_devices.csv"));
    }
}

// The sheet an entry type chooses, by its place in the sheet table.
struct DevAboExportSheetOfType
{
    EntryType type;
    // Index into xlsxtest::kDevAboSheets.
    std::size_t sheet;
};

// The types left out here include SlotIoNode, IcomConnection and GPIOInfo, which the test of
// refused calls expects to be turned down.
const DevAboExportSheetOfType kDevAboExportSheetOfType[] = {
    {EntryType::Device, 0},
    {EntryType::Abonent, 1},
    {EntryType::IcomAbonent, 2},
    {EntryType::Slot, 3},
};

TEST_F(DevAboFilterExportTest, EachWorkbookHoldsTheRecordsOfTheDevicesTheProxyShows)
{
    const std::vector<const DeviceEntry*> shown{&desktop, &panel, &trunk};
    // Checked first because the expected records are built from this list, in this order; a wrong
    // proxy order would otherwise show up as a difference in the workbooks.
    ASSERT_EQ(ProxyRowEntries(filter), std::vector<const EntryBase*>(shown.begin(), shown.end()));

    std::vector<xlsxtest::WrittenSheet> written;
    for (const DevAboExportSheetOfType& each : kDevAboExportSheetOfType)
    {
        const xlsxtest::DevAboSheet& sheet = xlsxtest::kDevAboSheets[each.sheet];
        SCOPED_TRACE(sheet.name);
        const fs::path file = dir / (std::string(sheet.name) + ".xlsx");
        // Starts the tally afresh, so the two checks after the export speak for this workbook
        // alone.
        filter.reads = {};
        // Through a file URL and through a path, alternately.
        ASSERT_TRUE(
            filter.exportToXlsx(each.sheet % 2 == 0 ? DevAboExportUrl(file) : xlsxtest::PathText(file), each.type));
        // Shows that cells were read through the probe at all; without it, zero unlocked reads
        // would prove nothing.
        EXPECT_GT(filter.reads.locked, 0);
        EXPECT_EQ(filter.reads.unlocked, 0);
        xlsxtest::Records records;
        // The records of all shown devices collect in one list, device after device, as the sheet
        // is expected to hold them.
        for (const DeviceEntry* device : shown)
            sheet.records(*device, records);
        written.push_back({file, xlsxtest::DevAboExpectedSheet(sheet, records)});
    }
    // A write lock can be had at once when no reader or writer holds the lock, so this shows that
    // the exports released it.
    ASSERT_TRUE(filter.ExportLock().tryLockForWrite());
    filter.ExportLock().unlock();
    // Without a tree the proxy shows no rows: a sheet with no records.
    DevAboSlotSortFilterModel treeless;
    // A missing tree is no failure for a workbook, whereas the text export answers false in the
    // same situation, as the next test shows.
    ASSERT_TRUE(treeless.exportToXlsx(xlsxtest::PathText(dir / "treeless.xlsx"), EntryType::Device));
    written.push_back({dir / "treeless.xlsx", xlsxtest::DevAboExpectedSheet(xlsxtest::kDevAboSheets[0], {})});
    // Reads back all five workbooks, the four by entry type and the one without a tree.
    xlsxtest::ExpectWrittenSheets(written, dir.Path());
}

TEST_F(DevAboFilterExportTest, ACallThatCannotExportAnswersFalseAndLeavesTheFilesAsTheyWere)
{
    // The one entry in the folder. It serves as a target that must keep its contents, and as a
    // file wrongly used as a folder in one of the paths.
    exporttest::WriteFileBytes(dir / "existing", exporttest::kOldContents);
    DevAboSlotSortFilterModel treeless;
    struct Case
    {
        const char* what;
        std::function<bool()> call;
    };
    const QString missing = xlsxtest::PathText(dir / "missing" / "out");
    // Two of the refused entry types aim at the existing file, to show that it is not emptied
    // before the refusal; the GPIO case aims at a new name, to show that no file is created.
    const Case kCases[] = {
        {"text: an empty name", [this] { return filter.exportToCsv({}); }},
        {"text: a folder that does not exist", [&] { return filter.exportToCsv(missing); }},
        {"text: below a file", [this] { return filter.exportToCsv(xlsxtest::PathText(dir / "existing" / "out")); }},
        {"text: no tree", [&] { return treeless.exportToCsv(xlsxtest::PathText(dir / "existing")); }},
        {"workbook: an empty name", [this] { return filter.exportToXlsx({}, EntryType::Device); }},
        {"workbook: a folder that does not exist", [&] { return filter.exportToXlsx(missing, EntryType::Slot); }},
        {"workbook: a folder's URL",
         [this] { return filter.exportToXlsx(DevAboExportUrl(dir.Path()), EntryType::Abonent); }},
        {"workbook: an I/O node",
         [this] { return filter.exportToXlsx(xlsxtest::PathText(dir / "existing"), EntryType::SlotIoNode); }},
        {"workbook: a connection",
         [this] { return filter.exportToXlsx(xlsxtest::PathText(dir / "existing"), EntryType::IcomConnection); }},
        {"workbook: a GPIO",
         [this] { return filter.exportToXlsx(xlsxtest::PathText(dir / "other"), EntryType::GPIOInfo); }},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.call());
        // Still just "existing", so neither a new file nor a partial one was left behind.
        EXPECT_EQ(DevAboExportFilesIn(dir.Path()), 1u);
        EXPECT_EQ(exporttest::FileBytes(dir / "existing"), exporttest::kOldContents);
        // Released on every answer.
        EXPECT_TRUE(filter.ExportLock().tryLockForWrite());
        // Given back at once, since a later case may need the lock for its own export.
        filter.ExportLock().unlock();
        EXPECT_TRUE(tree.ReadWriteLock().tryLockForWrite());
        tree.ReadWriteLock().unlock();
    }
}

// This proxy is separate from the fixture's and has no excluded devices; its text filter does the
// hiding. Among the titles and comments set by the fixture, "first" occurs just in the trunk's
// comment. The chained conditions run in order and stop at the first false, so a true answer means
// that both exports succeeded and the connection workbook was refused.
const char* const kDevAboExportQml = R"(
import QtQuick
import admin.gui

Item {
    id: root
    DevAboSlotSortFilterModel {
        id: proxy
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
        filterText: "first"
    }
    function exportBoth(folder) {
        return proxy.exportToCsv(folder + "/devices.csv")
            && proxy.exportToXlsx(folder + "/abonents.xlsx", Enums.EntryType.Abonent)
            && !proxy.exportToXlsx(folder + "/connections.xlsx", Enums.EntryType.IcomConnection)
    }
}
)";

TEST_F(DevAboFilterExportTest, QmlExportsThroughAFileUrl)
{
    // The space and the "#" test the decoding of the URL: an unescaped "#" would start a fragment
    // and cut the path short. The folder is created beforehand because an export into a missing
    // one is refused.
    const fs::path folder = dir / "from qml #1";
    fs::create_directory(folder);
    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &tree);
    QQuickItem* root = harness.Load(QString::fromUtf8(kDevAboExportQml));
    ASSERT_NE(root, nullptr);
    harness.Settle();
    const QString call = QStringLiteral("exportBoth(\"%1\")").arg(DevAboExportUrl(folder));
    EXPECT_TRUE(harness.Eval(root, call).toBool());
    // The text file and the abonent workbook; the refused connection workbook has left no file.
    EXPECT_EQ(DevAboExportFilesIn(folder), 2u);
    const std::string text = exporttest::FileBytes(folder / "devices.csv");
    // The one device the text filter keeps has its line, the others none.
    EXPECT_NE(text.find("\"Trunk one\""), std::string::npos);
    EXPECT_EQ(text.find("Desk"), std::string::npos);
    // Checks merely that something was written; the contents of workbooks are compared in the test
    // above.
    EXPECT_GT(fs::file_size(folder / "abonents.xlsx"), 0u);
}
} // namespace
