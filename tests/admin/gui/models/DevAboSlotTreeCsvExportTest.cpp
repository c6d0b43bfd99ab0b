// The device views' text export over small hand-made trees: the bytes of
// the file against expected files (byte order mark, quotes, one-line cells,
// top-level rows only, the rows of whatever model is given), the names a
// save dialog gives, and the failures that leave an existing file as it
// was.

#include "BuildPaths.h"
#include "models/DevAboTreeSource.h"

#include "ExportTestFiles.h"
#include "TestTempDir.h"

#include "models/DevAboSlotTreeExport.h"

#include <QtCore/QFile>
#include <QtCore/QIdentityProxyModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QUrl>
#include <QtGui/QStandardItemModel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace
{
using namespace devabotest;
namespace fs = std::filesystem;

using exporttest::FileBytes;
using exporttest::kOldContents;

std::string CsvExpected(const char* name)
{
    return FileBytes(fs::path(testsupport::ExportExpectedFolder()) / name);
}

QString CsvPath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}
QString CsvUrl(const fs::path& path)
{
    return QUrl::fromLocalFile(CsvPath(path)).toString();
}

// The tree's columns for these tests: titles, ids, comments and one custom
// attribute, whose title holds quotes.
ColumnDescriptors CsvColumns()
{
    return {{static_cast<int>(Role::TreeTitleOrId), QStringLiteral("Title"), QStringLiteral("Title")},
            {static_cast<int>(Role::TreeId), QStringLiteral("Identifier"), QStringLiteral("ID")},
            {static_cast<int>(Role::Comment), QStringLiteral("Comment"), QStringLiteral("Comment")},
            {static_cast<int>(Role::FirstCustom), QStringLiteral("Size \"XL\""), QStringLiteral("Size")}};
}

DeviceData CsvDevice(const char* id, UiEnums::DeviceType type, const char* title, const char* comment)
{
    DeviceData data = entrytest::MakeDevice(QString::fromUtf8(id), type);
    data.title = QString::fromUtf8(title);
    data.comment = QString::fromUtf8(comment);
    return data;
}

// A trunk with two abonents, each with a free slot, and a panel whose one
// abonent shows in the panel's row.
void CsvTwoDevices(DevAboTreeDriver& driver)
{
    DeviceEntry& trunk =
        driver.AddDevice(CsvDevice("T", UiEnums::DeviceType::Trunk, "Trunk one", "first"),
                         [](DeviceEntry& device) { device.customAttributeValues = {QStringLiteral("L")}; });
    for (const char* id : {"T1", "T2"})
        driver.AddFreeSlot(driver.AddAbonent(trunk, entrytest::MakeAbonent(QString::fromUtf8(id))));
    driver.AddDevice(
        CsvDevice("P", UiEnums::DeviceType::VX601, "", "panel"), [](DeviceEntry& device)
        { entrytest::AddAbonent(device, QStringLiteral("P1")).data.comment = QStringLiteral("panel abonent"); });
}

// Quotes and line breaks in titles, comments and attribute values, and a
// device with no comment.
void CsvQuotesAndBreaks(DevAboTreeDriver& driver)
{
    driver.AddDevice(CsvDevice("Q", UiEnums::DeviceType::Trunk, "Say \"hi\"", "\r\nfirst line\r\n\r\nsecond\nthird"),
                     [](DeviceEntry& device) { device.customAttributeValues = {QStringLiteral("6\" pipe,\nbent")}; });
    driver.AddDevice(CsvDevice("E", UiEnums::DeviceType::Trunk, "Empty comment", ""));
}

class DevAboCsvExportTest : public ::testing::Test
{
protected:
    DevAboCsvExportTest()
    {
        source.AddAttribute(0, 0);
        model.SetColumns(CsvColumns());
        model.SetRoleNames(DevAboTreeRoleList());
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel model{source};
    DevAboTreeDriver driver{source, model};
    testsupport::TempDir dir;
};

// Which model's rows the file shows.
enum class CsvRowsOf
{
    Tree,
    // The tree sorted by its id column, which puts the panel first.
    SortedProxy,
    // A table with no device in it: commas only, also in the header line.
    PlainTable,
};

struct CsvContentCase
{
    const char* name;
    void (*build)(DevAboTreeDriver& driver);
    CsvRowsOf rows;
    const char* expected;
};

const CsvContentCase kCsvContentCases[] = {
    {"two devices, their children left out", CsvTwoDevices, CsvRowsOf::Tree, "two_devices.csv"},
    {"quotes doubled, line breaks made blanks, empty cells quoted", CsvQuotesAndBreaks, CsvRowsOf::Tree,
     "quotes_and_breaks.csv"},
    {"the rows a proxy shows, in its order", CsvTwoDevices, CsvRowsOf::SortedProxy, "two_devices_sorted.csv"},
    {"no device values", CsvTwoDevices, CsvRowsOf::PlainTable, "plain_table.csv"},
};

TEST_F(DevAboCsvExportTest, TheFileHoldsTheTopLevelRowsOfTheModelGiven)
{
    for (const CsvContentCase& c : kCsvContentCases)
    {
        SCOPED_TRACE(c.name);
        DevAboTreeSource caseSource;
        caseSource.AddAttribute(0, 0);
        DevAboSlotTreeModel tree(caseSource);
        tree.SetColumns(CsvColumns());
        tree.SetRoleNames(DevAboTreeRoleList());
        DevAboTreeDriver caseDriver(caseSource, tree);
        c.build(caseDriver);

        QSortFilterProxyModel sorted;
        QStandardItemModel plain(2, 3);
        const QAbstractItemModel* rows = &tree;
        if (c.rows == CsvRowsOf::SortedProxy)
        {
            sorted.setSourceModel(&tree);
            sorted.sort(1, Qt::AscendingOrder);
            rows = &sorted;
        }
        else if (c.rows == CsvRowsOf::PlainTable)
        {
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 3; ++column)
                    plain.setItem(row, column, new QStandardItem(QStringLiteral("text")));
            rows = &plain;
        }
        const fs::path path = dir / "out.csv";
        ASSERT_TRUE(DevAboSlotTreeModel::WriteCsvFile(tree, CsvPath(path), rows));
        EXPECT_EQ(FileBytes(path), CsvExpected(c.expected));
    }
}

TEST_F(DevAboCsvExportTest, AFileUrlAndItsLocalPathNameTheSameFile)
{
    CsvTwoDevices(driver);
    fs::create_directory(dir / "with space #1");
    const fs::path path = dir / "with space #1" / "devices.csv";
    for (const QString& name : {CsvPath(path), CsvUrl(path)})
    {
        SCOPED_TRACE(name.toStdString());
        fs::remove(path);
        ASSERT_TRUE(model.exportToCsv(name));
        EXPECT_EQ(FileBytes(path), CsvExpected("two_devices.csv"));
    }
    // A text that is no URL is a path, relative ones included.
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    const bool relative = model.exportToCsv(QStringLiteral("relative.csv"));
    fs::current_path(before);
    ASSERT_TRUE(relative);
    EXPECT_EQ(FileBytes(dir / "relative.csv"), CsvExpected("two_devices.csv"));
}

TEST_F(DevAboCsvExportTest, ANameThatCannotBeWrittenAnswersFalseAndLeavesTheFilesAsTheyWere)
{
    CsvTwoDevices(driver);
    exporttest::WriteFileBytes(dir / "existing.csv", kOldContents);
    struct Case
    {
        const char* name;
        QString argument;
    };
    const Case cases[] = {
        {"empty", QString()},
        {"a file URL in a folder that does not exist", CsvUrl(dir / "missing" / "out.csv")},
        {"a path in a folder that does not exist", CsvPath(dir / "missing" / "out.csv")},
        {"below a file", CsvPath(dir / "existing.csv" / "out.csv")},
        {"a folder", CsvPath(dir.Path())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(model.exportToCsv(c.argument));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
        EXPECT_EQ(FileBytes(dir / "existing.csv"), kOldContents);
        // Released on a failed export too.
        EXPECT_TRUE(model.ReadWriteLock().tryLockForWrite());
        model.ReadWriteLock().unlock();
    }
}

TEST_F(DevAboCsvExportTest, AWriteErrorAfterOpeningAnswersFalseAndKeepsTheOldFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CsvTwoDevices(driver);
    const fs::path path = dir / "existing.csv";
    EXPECT_EXIT(std::_Exit(exporttest::ExportUnderFileSizeLimit(
                    path, [&] { return DevAboSlotTreeModel::WriteCsvFile(model, CsvPath(path), &model); })),
                ::testing::ExitedWithCode(0), "");
}

// Reads the tree's lock as each cell is read.
class CsvLockProbe final : public QIdentityProxyModel
{
public:
    explicit CsvLockProbe(DevAboSlotTreeModel& tree) : m_tree(tree) { setSourceModel(&tree); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        reads.Count(m_tree.ReadWriteLock());
        return QIdentityProxyModel::data(index, role);
    }

    exporttest::LockedReads reads;

private:
    DevAboSlotTreeModel& m_tree;
};

TEST_F(DevAboCsvExportTest, TheTreeIsLockedForWritingWhileItsRowsAreRead)
{
    CsvTwoDevices(driver);
    CsvLockProbe probe(model);
    ASSERT_TRUE(DevAboSlotTreeModel::WriteCsvFile(model, CsvPath(dir / "out.csv"), &probe));
    EXPECT_GT(probe.reads.locked, 0);
    EXPECT_EQ(probe.reads.unlocked, 0);
    EXPECT_TRUE(model.ReadWriteLock().tryLockForWrite());
    model.ReadWriteLock().unlock();
}

TEST_F(DevAboCsvExportTest, NoModelGivesNoLinesAndAFileWithItsByteOrderMarkOnly)
{
    EXPECT_TRUE(DevAboSlotTreeModel::MakeCsvLines(nullptr).isEmpty());
    ASSERT_TRUE(DevAboSlotTreeModel::WriteCsvFile(model, CsvPath(dir / "none.csv"), nullptr));
    EXPECT_EQ(FileBytes(dir / "none.csv"), "\xEF\xBB\xBF");
}
} // namespace
