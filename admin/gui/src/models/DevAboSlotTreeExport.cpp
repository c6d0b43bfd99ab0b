// The device views' exports: the top-level rows of a model as a text file,
// and the devices, abonents, slots and connections behind them as
// workbooks written by libxlsxwriter.
//
// Either file is built whole before the target is touched, and replaces it
// only once written (QSaveFile): a failed export leaves an existing file as
// it was. The workbook goes to a temporary file first, since the library
// writes only to a path of its own; its sheet rows are flushed row by row
// (the library's constant-memory mode), so a sheet of the largest
// configuration costs little memory.

#include "models/DevAboSlotTreeExport.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/EntryCasts.h"
#include "entries/RoleTitles.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtCore/QWriteLocker>

#include <xlsxwriter.h>

#include <functional>
#include <optional>

namespace OrvAdmin::Ui
{
namespace
{
static_assert(kSheetRowLimit == LXW_ROW_MAX);

// A cell's text for the text file: on one line, between double quotes,
// with its own double quotes doubled.
QString QuotedCell(const QString& text)
{
    QString cell = QtCommon::ReplaceLineBreaks(text);
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

// The line's trailing comma becomes its line feed.
QString EndedLine(QString line)
{
    line.chop(1);
    line.append(QLatin1Char('\n'));
    return line;
}

// A cell of the text file is written only where its row shows a device.
bool ShowsDeviceValue(const QAbstractItemModel& model, const QModelIndex& index)
{
    for (int role = static_cast<int>(Role::DeviceId); role <= static_cast<int>(Role::DeviceVx612MicVolume); ++role)
        if (!model.data(index, role).toString().isEmpty())
            return true;
    return false;
}

// Replaces the file at `path` with `bytes` once they are all written.
[[nodiscard]] bool SaveWhole(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | mode))
        return false;
    // Qt 6.4's commit() misses a write error of its own final flush of the
    // buffer (it answers true and puts the short file in place): flush
    // first and check.
    if (file.write(bytes) != bytes.size() || !file.flush())
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

constexpr std::uint32_t kFirstDataRow = 2;
constexpr double kColumnWidth = 18.43;
constexpr double kTitleRowHeight = 30;
constexpr lxw_color_t kTotalBackground = 0xD9D9D9;

using RecordWriter = std::function<bool(const IntercomBaseEntry& record)>;
// Calls the writer with each record of the sheet that belongs to the
// device, in order; false as soon as the writer fails.
using RecordWalk = bool (*)(const DeviceEntry& device, const RecordWriter& write);

[[nodiscard]] bool WriteCell(lxw_worksheet* sheet, std::uint32_t row, int column, const QString& text,
                             lxw_format* format)
{
    return worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), text.toUtf8().constData(), format) ==
           LXW_NO_ERROR;
}

// One data row at `row`, then `row` moves on. A record with no room left
// for it and the total row below it fails.
[[nodiscard]] bool WriteRecord(lxw_worksheet* sheet, lxw_format* format, const QList<int>& roles, unsigned int depth,
                               std::uint32_t& row, const IntercomBaseEntry& record)
{
    if (row >= kSheetRowLimit - 1)
        return false;
    for (int column = 0; column < roles.size(); ++column)
    {
        const QVariant value = record.GetData(static_cast<unsigned int>(roles[column]), depth, true);
        const QString text = value.isValid() ? QtCommon::ReplaceLineBreaks(value.toString()) : QString();
        if (!WriteCell(sheet, row, column, text, format))
            return false;
    }
    ++row;
    return true;
}

[[nodiscard]] bool WriteSheet(lxw_workbook* workbook, const QAbstractItemModel* model, const QString& title,
                              const QList<int>& roles, unsigned int depth, RecordWalk walk)
{
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, title.toUtf8().constData());
    lxw_format* format = CentredFormat(workbook, LXW_BORDER_THIN);
    if (sheet == nullptr || format == nullptr)
        return false;
    format_set_text_wrap(format);
    if (!DevAboSlotTreeModel::WriteSheetHeader(workbook, sheet, title, roles))
        return false;
    const std::optional<std::uint32_t> total = DevAboSlotTreeModel::EnumerateModelDevices(
        model,
        [&](std::uint32_t& row, const DeviceEntry& device)
        {
            return walk(device, [&](const IntercomBaseEntry& record)
                        { return WriteRecord(sheet, format, roles, depth, row, record); });
        });
    return total.has_value() && DevAboSlotTreeModel::WriteTotalRow(workbook, sheet, roles, *total);
}

// The workbook of one sheet, written to a temporary file and then put in
// place.
[[nodiscard]] bool ExportSheet(const QString& fileName, const QAbstractItemModel* model, const QString& title,
                               const QList<int>& roles, unsigned int depth, RecordWalk walk)
{
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/orvanel-export-XXXXXX.xlsx"));
    if (!temporary.open())
        return false;
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    QByteArray temporaryFolder = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = temporaryFolder.data();
    lxw_workbook* workbook = workbook_new_opt(temporaryName.constData(), &options);
    if (workbook == nullptr)
        return false;
    const bool written = WriteSheet(workbook, model, title, roles, depth, walk);
    // Closing also frees the workbook, so it runs after a failed write too.
    if (workbook_close(workbook) != LXW_NO_ERROR || !written)
        return false;
    QFile result(temporary.fileName());
    if (!result.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = result.readAll();
    return result.error() == QFileDevice::NoError && SaveWhole(fileName, bytes, {});
}

bool DeviceRecords(const DeviceEntry& device, const RecordWriter& write)
{
    return write(device);
}

bool AbonentRecords(const DeviceEntry& device, const RecordWriter& write)
{
    for (const AbonentEntry& abonent : device.abonents)
        if (!write(abonent))
            return false;
    return true;
}

bool AbonentSlotRecords(const DeviceEntry& device, const RecordWriter& write)
{
    for (const AbonentEntry& abonent : device.abonents)
        for (const auto* slots : {&abonent.channelSlots, &abonent.freeSlots})
            for (const SlotEntry& slot : *slots)
                if (!write(slot))
                    return false;
    return true;
}

// An abonent's places in connections, then all its slots' nodes.
bool SlotRecords(const DeviceEntry& device, const RecordWriter& write)
{
    for (const AbonentEntry& abonent : device.abonents)
    {
        const bool stopped =
            abonent.EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& place)
                                                     { return !write(place); }) ||
            abonent.EnumerateSlotIoNodesUntil([&](const SlotIoNodeEntry& node) { return !write(node); });
        if (stopped)
            return false;
    }
    return true;
}
} // namespace

// Centred both ways, with a border of `border` all round, or none.
lxw_format* CentredFormat(lxw_workbook* workbook, std::uint8_t border)
{
    lxw_format* format = workbook_add_format(workbook);
    if (format == nullptr)
        return nullptr;
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (border != LXW_BORDER_NONE)
        format_set_border(format, border);
    return format;
}

QString ExportFilePath(const QString& urlOrPath)
{
    const QUrl url(urlOrPath);
    return QDir::toNativeSeparators(url.isLocalFile() ? url.toLocalFile() : urlOrPath);
}

bool DevAboSlotTreeModel::WriteCsvFile(DevAboSlotTreeModel& tree, const QString& urlOrPath,
                                       const QAbstractItemModel* model)
{
    const QWriteLocker locker(&tree.m_lock);
    const QString path = ExportFilePath(urlOrPath);
    if (path.isEmpty())
        return false;
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : MakeCsvLines(model))
        bytes.append(line.toUtf8());
    return SaveWhole(path, bytes, QIODevice::Text);
}

QStringList DevAboSlotTreeModel::MakeCsvLines(const QAbstractItemModel* model)
{
    if (model == nullptr)
        return {};
    QStringList lines;
    const int columns = model->columnCount();
    QString header;
    for (int column = 0; column < columns; ++column)
    {
        const QVariantMap cell = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toMap();
        if (!cell.isEmpty())
            header += QuotedCell(cell.value(QStringLiteral("text")).toString());
        header += QLatin1Char(',');
    }
    lines.append(EndedLine(header));
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        QString line;
        for (int column = 0; column < columns; ++column)
        {
            const QModelIndex index = model->index(row, column);
            if (ShowsDeviceValue(*model, index))
                line += QuotedCell(model->data(index, Qt::DisplayRole).toString());
            line += QLatin1Char(',');
        }
        lines.append(EndedLine(line));
    }
    return lines;
}

bool DevAboSlotTreeModel::ExportDevicesToXlsx(const QString& fileName, const QAbstractItemModel* model)
{
    return ExportSheet(fileName, model, tr("Devices"), DevicesExportRoles(), 1, DeviceRecords);
}

bool DevAboSlotTreeModel::ExportAbonentsToXlsx(const QString& fileName, const QAbstractItemModel* model)
{
    return ExportSheet(fileName, model, tr("Abonents"), AbonentsExportRoles(), 1, AbonentRecords);
}

bool DevAboSlotTreeModel::ExportAbonentsSlotsToXlsx(const QString& fileName, const QAbstractItemModel* model)
{
    return ExportSheet(fileName, model, tr("Abonents and slots"), AbonentsSlotsExportRoles(), 1, AbonentSlotRecords);
}

bool DevAboSlotTreeModel::ExportSlotsToXlsx(const QString& fileName, const QAbstractItemModel* model)
{
    // A place in a connection reaches its node, slot, abonent and device.
    return ExportSheet(fileName, model, tr("Slots"), SlotsExportRoles(), 4, SlotRecords);
}

std::optional<std::uint32_t> DevAboSlotTreeModel::EnumerateModelDevices(const QAbstractItemModel* model,
                                                                        const DeviceRowWriter& writer)
{
    std::uint32_t row = kFirstDataRow;
    if (model == nullptr)
        return row;
    const int rows = model->rowCount();
    for (int r = 0; r < rows; ++r)
    {
        const QModelIndex index = model->index(r, 0);
        if (!index.isValid())
            continue;
        const QVariant address = model->data(index, static_cast<int>(Role::EntryPtr));
        const qulonglong value = address.isValid() ? address.toULongLong() : 0;
        const DeviceEntry* device = value != 0 ? ToDeviceEntry(EntryFromAddress(value), false) : nullptr;
        if (device != nullptr && !writer(row, *device))
            return std::nullopt;
    }
    return row;
}

bool DevAboSlotTreeModel::WriteSheetHeader(lxw_workbook* workbook, lxw_worksheet* sheet, const QString& title,
                                           const QList<int>& roles)
{
    if (worksheet_set_row(sheet, 0, kTitleRowHeight, nullptr) != LXW_NO_ERROR)
        return false;
    lxw_format* titleFormat = CentredFormat(workbook, LXW_BORDER_THICK);
    if (titleFormat == nullptr)
        return false;
    format_set_bold(titleFormat);
    const QByteArray titleText = title.toUtf8();
    // A single cell is no range to merge.
    if (roles.size() > 1 && worksheet_merge_range(sheet, 0, 0, 0, static_cast<lxw_col_t>(roles.size() - 1),
                                                  titleText.constData(), titleFormat) != LXW_NO_ERROR)
        return false;
    if (!WriteCell(sheet, 0, 0, title, titleFormat))
        return false;
    lxw_format* columnFormat = CentredFormat(workbook, LXW_BORDER_MEDIUM);
    if (columnFormat == nullptr)
        return false;
    format_set_text_wrap(columnFormat);
    for (int column = 0; column < roles.size(); ++column)
    {
        const auto at = static_cast<lxw_col_t>(column);
        if (worksheet_set_column(sheet, at, at, kColumnWidth, nullptr) != LXW_NO_ERROR ||
            !WriteCell(sheet, 1, column, RoleTitle(roles[column]), columnFormat))
            return false;
    }
    return true;
}

bool DevAboSlotTreeModel::WriteTotalRow(lxw_workbook* workbook, lxw_worksheet* sheet, const QList<int>& roles,
                                        std::uint32_t row)
{
    if (row < kFirstDataRow || row >= kSheetRowLimit)
        return false;
    lxw_format* format = CentredFormat(workbook, LXW_BORDER_NONE);
    if (format == nullptr)
        return false;
    format_set_bg_color(format, kTotalBackground);
    format_set_top(format, LXW_BORDER_MEDIUM);
    format_set_bottom(format, LXW_BORDER_MEDIUM);
    if (!WriteCell(sheet, row, 0, tr("Total records: ") + QString::number(row - kFirstDataRow), format))
        return false;
    for (int column = 1; column < roles.size(); ++column)
        if (!WriteCell(sheet, row, column, QString(), format))
            return false;
    return true;
}
} // namespace OrvAdmin::Ui
