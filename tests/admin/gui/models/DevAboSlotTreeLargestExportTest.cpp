// The device views' workbook exports of large configurations, read back
// through LibreOffice: the devices, the abonents and the abonents' slots
// (far more rows than 16 bits count) each read back as written, title,
// column titles and total row included. A sixth of the largest generated
// configuration gives the slots sheet some 110,000 rows, enough to show a
// count that wraps at 16 bits, at a sixth of the largest one's writing and
// reading. The slots' places and nodes of the largest configuration (some
// two million rows) do not fit in a sheet: that export answers false and
// keeps the file it would replace; the places and nodes sheet is read back
// over a configuration of the generator's default size instead.

#include "ConfigDevicesSource.h"
#include "DevAboTreeSource.h"
#include "DevAboXlsxSheets.h"
#include "ExportTestFiles.h"
#include "TestTempDir.h"

#include "../entries/GeneratedConfig.h"
#include "models/DevAboSlotTreeExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
namespace fs = std::filesystem;

std::unique_ptr<entrytest::ConfigEntries> LargestExportEntries(const testserver::gen::GeneratorOptions& options)
{
    return entrytest::LoadConfigEntries(entrytest::GeneratedConfigJson(options).dump());
}

// A tree over one configuration, with the columns the data manager
// installs, and the records of each sheet in the tree's device order.
struct LargestExportTree
{
    explicit LargestExportTree(const testserver::gen::GeneratorOptions& options)
        : entries(LargestExportEntries(options)), source(*entries), model(source)
    {
        model.SetColumns(devabotest::DevAboTreeColumns());
    }

    xlsxtest::Records RecordsOf(const xlsxtest::DevAboSheet& sheet) const
    {
        xlsxtest::Records records;
        for (const DeviceEntry* device : source.GetDevices())
            sheet.records(*device, records);
        return records;
    }

    std::unique_ptr<entrytest::ConfigEntries> entries;
    entrytest::ConfigDevicesSource source;
    DevAboSlotTreeModel model;
};

TEST(DevAboLargestExportTest, EverySheetThatFitsReadsBackAsWrittenAndOneThatDoesNotAnswersFalse)
{
    testsupport::TempDir dir;
    const LargestExportTree largest(testserver::gen::LargestOptions(7));
    testserver::gen::GeneratorOptions sixthOptions = testserver::gen::LargestOptions(7);
    sixthOptions.devices /= 6;
    sixthOptions.abonents /= 6;
    sixthOptions.slotCount /= 6;
    sixthOptions.connections /= 6;
    const LargestExportTree sixth(sixthOptions);
    const LargestExportTree usual(testserver::gen::GeneratorOptions{});
    ASSERT_NE(largest.entries, nullptr);
    ASSERT_NE(sixth.entries, nullptr);
    ASSERT_NE(usual.entries, nullptr);

    std::vector<xlsxtest::WrittenSheet> written;
    for (const xlsxtest::DevAboSheet& sheet : xlsxtest::kDevAboSheets)
    {
        SCOPED_TRACE(sheet.name);
        const bool fits = &sheet != &xlsxtest::kDevAboSheets[3];
        const LargestExportTree& tree = fits ? sixth : usual;
        const xlsxtest::Records records = tree.RecordsOf(sheet);
        ASSERT_LT(records.size() + 3, kSheetRowLimit);
        const fs::path file = dir / (std::string(sheet.name) + ".xlsx");
        ASSERT_TRUE(sheet.write(xlsxtest::PathText(file), &tree.model));
        written.push_back({file, xlsxtest::DevAboExpectedSheet(sheet, records)});
    }
    // The abonents' slots need more than 16 bits to count their rows.
    EXPECT_GT(written[2].expected.records, 65535u);

    const xlsxtest::DevAboSheet& slots = xlsxtest::kDevAboSheets[3];
    EXPECT_GT(largest.RecordsOf(slots).size() + 3, kSheetRowLimit);
    exporttest::WriteFileBytes(dir / "kept.xlsx", exporttest::kOldContents);
    EXPECT_FALSE(slots.write(xlsxtest::PathText(dir / "kept.xlsx"), &largest.model));
    EXPECT_EQ(exporttest::FileBytes(dir / "kept.xlsx"), exporttest::kOldContents);

    xlsxtest::ExpectWrittenSheets(written, dir.Path());
}
} // namespace
