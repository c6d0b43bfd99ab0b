// The device views' workbook exports over a small hand-made tree, read back
// through LibreOffice: each sheet's title, column titles, records in order
// (the rows of the model given; a top-level row that is no device adds
// nothing) and total row, in English and in Russian; and the failures that
// leave an existing file as it was.

#include "models/DevAboTreeSource.h"

#include "DevAboXlsxSheets.h"
#include "ExportTestFiles.h"
#include "TestTempDir.h"

#include "entries/RoleTitles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QStandardItemModel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace devabotest;
namespace fs = std::filesystem;

// A trunk with two abonents (a comment with a line break and quotes, a
// free slot), and a desktop panel whose one abonent has one channel slot
// with two places on its input node.
class DevAboXlsxExportTest : public ::testing::Test
{
protected:
    DevAboXlsxExportTest()
    {
        model.SetColumns(DevAboTreeColumns());
        model.SetRoleNames(DevAboTreeRoleList());
        DeviceData trunkData = entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk);
        trunkData.title = QStringLiteral("Trunk one");
        trunk = &driver.AddDevice(trunkData);
        AbonentData first = entrytest::MakeAbonent(QStringLiteral("T1"));
        first.comment = QStringLiteral("two\nlines, \"quoted\"");
        driver.AddFreeSlot(driver.AddAbonent(*trunk, first));
        driver.AddAbonent(*trunk, entrytest::MakeAbonent(QStringLiteral("T2")));
        desktop = &driver.AddDevice(entrytest::MakeDesktop(QStringLiteral("D"), 1, 1),
                                    [](DeviceEntry& device) { entrytest::AddAbonent(device, QStringLiteral("D1")); });
        SlotEntry& slot = desktop->abonents.front().channelSlots.front();
        driver.AddPlace(slot.inNode);
        driver.AddPlace(slot.inNode);
    }

    xlsxtest::Records RecordsOf(const xlsxtest::DevAboSheet& sheet, const std::vector<const DeviceEntry*>& devices)
    {
        xlsxtest::Records records;
        for (const DeviceEntry* device : devices)
            sheet.records(*device, records);
        return records;
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel model{source};
    DevAboTreeDriver driver{source, model};
    DeviceEntry* trunk = nullptr;
    DeviceEntry* desktop = nullptr;
    testsupport::TempDir dir;
};

TEST_F(DevAboXlsxExportTest, EachSheetReadsBackAsWritten)
{
    ASSERT_EQ(desktop->abonents.front().GetSlotsCount(), 1u);
    // Rows that are no device: an abonent, no entry, an address of no entry.
    QStandardItemModel rows;
    const auto addRow = [&rows](QVariant address)
    {
        auto* item = new QStandardItem;
        if (address.isValid())
            item->setData(address, static_cast<int>(Role::EntryPtr));
        rows.appendRow(item);
    };
    addRow(QVariant::fromValue<qulonglong>(EntryAddress(&trunk->abonents.front())));
    addRow(QVariant::fromValue<qulonglong>(0));
    addRow({});
    addRow(QVariant::fromValue<qulonglong>(EntryAddress(desktop)));
    addRow(QVariant::fromValue<qulonglong>(0x1234));
    addRow(QVariant::fromValue<qulonglong>(EntryAddress(trunk)));
    QStandardItemModel empty;

    struct Written
    {
        fs::path file;
        xlsxtest::ExpectedSheet expected;
        xlsxtest::Records records;
        // Read with the Russian catalogue: the cells' texts are translated too.
        bool russian = false;
    };
    std::vector<Written> written;
    const auto write = [&](const xlsxtest::DevAboSheet& sheet, const char* suffix, const QAbstractItemModel* model,
                           const std::vector<const DeviceEntry*>& devices)
    {
        Written& w = written.emplace_back();
        w.file = dir / (std::string(sheet.name) + suffix + ".xlsx");
        ASSERT_TRUE(sheet.write(xlsxtest::PathText(w.file), model)) << w.file;
        w.records = RecordsOf(sheet, devices);
        w.expected = xlsxtest::DevAboExpectedSheet(sheet, w.records);
    };
    for (const xlsxtest::DevAboSheet& sheet : xlsxtest::kDevAboSheets)
    {
        write(sheet, "_tree", &model, {trunk, desktop});
        write(sheet, "_rows", &rows, {desktop, trunk});
        write(sheet, "_empty", &empty, {});
    }
    // The slots of the desktop's one slot: its two places, then its nodes.
    ASSERT_EQ(written[9].records.size(), 3u + 2u + 3u * 1u);
    EXPECT_EQ(written[10].records[0], &desktop->abonents.front().channelSlots.front().inNode.slotsInConnection[0]);
    EXPECT_EQ(written[10].records[2], &desktop->abonents.front().channelSlots.front().inNode);

    // In Russian: the title, the column titles and the total's label.
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    write(xlsxtest::kDevAboSheets[0], "_russian", &model, {trunk, desktop});
    written.back().russian = true;
    written.back().expected.title = QStringLiteral("Устройства");
    written.back().expected.totalLabel = QStringLiteral("Всего записей: ");
    for (std::size_t i = 0; i < written.back().expected.columnTitles.size(); ++i)
        written.back().expected.columnTitles[i] = RoleTitle(DevicesExportRoles()[static_cast<qsizetype>(i)]);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(written.back().expected.columnTitles[0].toStdString(), "Идентификатор");

    std::vector<fs::path> files;
    for (const Written& w : written)
        files.push_back(w.file);
    fs::create_directory(dir / "csv");
    const std::string failure = xlsxtest::ConvertToCsv(files, dir / "csv", dir / "profile");
    ASSERT_EQ(failure, "");
    for (const Written& w : written)
    {
        SCOPED_TRACE(w.file.filename().string());
        if (w.russian)
            QCoreApplication::installTranslator(&translator);
        xlsxtest::ExpectSheetText(dir / "csv" / w.file.stem().concat(".csv"), w.expected);
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(DevAboXlsxExportTest, APathThatCannotBeWrittenAnswersFalseAndLeavesTheFilesAsTheyWere)
{
    exporttest::WriteFileBytes(dir / "existing.xlsx", exporttest::kOldContents);
    const fs::path paths[] = {dir / "missing" / "out.xlsx", dir / "existing.xlsx" / "out.xlsx", dir.Path()};
    for (const xlsxtest::DevAboSheet& sheet : xlsxtest::kDevAboSheets)
        for (const fs::path& path : paths)
        {
            SCOPED_TRACE(std::string(sheet.name) + " to " + path.string());
            EXPECT_FALSE(sheet.write(xlsxtest::PathText(path), &model));
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
            EXPECT_EQ(exporttest::FileBytes(dir / "existing.xlsx"), exporttest::kOldContents);
        }
}

TEST_F(DevAboXlsxExportTest, AWriteErrorAnswersFalseAndKeepsTheOldFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path path = dir / "existing.xlsx";
    // Every export, each keeping the old file.
    const auto exportAll = [&]
    {
        bool any = false;
        for (const xlsxtest::DevAboSheet& sheet : xlsxtest::kDevAboSheets)
            any = sheet.write(xlsxtest::PathText(path), &model) ||
                  exporttest::FileBytes(path) != exporttest::kOldContents || any;
        return any;
    };
    EXPECT_EXIT(std::_Exit(exporttest::ExportUnderFileSizeLimit(path, exportAll)), ::testing::ExitedWithCode(0), "");
}
} // namespace
