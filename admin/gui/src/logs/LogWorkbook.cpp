/*
 * Writes a log as an xlsx workbook with libxlsxwriter, into a temporary file that Finish moves
 * over the target. The caller adds a sheet, writes title and header, then the rows from top to
 * bottom, and calls Finish last. The order matters because constant-memory mode keeps just the
 * current row, so an earlier row can no longer be changed. Errors do not stop the writing: Track
 * keeps the first one, the write calls ignore a null sheet, and Finish returns the kept error.
 */
#include "logs/LogWorkbook.h"

#include "models/DevAboSlotTreeExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace OrvAdmin::Ui
{
namespace
{
constexpr lxw_color_t kTotalsBackground = 0xD9D9D9;
constexpr double kSecondsPerDay = 86400.0;

} // namespace

QString LogExportPath(const QString& urlOrPath)
{
    return ExportFilePath(urlOrPath);
}

LogWorkbook::LogWorkbook(QString path)
    : m_path(std::move(path)),
      // Beside the target, so that the finished workbook replaces it by a
      // rename.
      m_temporary(std::make_unique<QTemporaryFile>(QFileInfo(m_path).absolutePath() +
                                                   QStringLiteral("/.orvanel-log-XXXXXX.xlsx")))
{
    // The path is tested first, so an empty one creates no temporary file.
    if (m_path.isEmpty() || !m_temporary->open())
    {
        Track(LXW_ERROR_CREATING_XLSX_FILE);
        return;
    }
    // The library opens the file by name itself. QTemporaryFile keeps its name after closing and
    // still removes the file when destroyed.
    m_temporary->close();
    const QByteArray name = QFile::encodeName(m_temporary->fileName());
    // The option tmpdir is a plain char pointer, so this array must be writable and live until
    // workbook_new_opt returns.
    QByteArray folder = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    // Rows go to disk as they are finished: a log of many rows costs
    // little memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    m_workbook = workbook_new_opt(name.constData(), &options);
    if (m_workbook == nullptr)
        Track(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

LogWorkbook::~LogWorkbook()
{
    // Closing frees the workbook; an unfinished one is dropped.
    if (m_workbook != nullptr)
        (void)workbook_close(m_workbook);
}

void LogWorkbook::Track(int error)
{
    // Later errors are often results of the first, so that one is kept.
    if (m_error == LXW_NO_ERROR && error != LXW_NO_ERROR)
        m_error = error;
}

// The first argument is the member that caches the format, created at first use and owned by the
// workbook. After a failure it stays null, the cell is written without a format and the next call
// tries again.
lxw_format* LogWorkbook::Format(lxw_format*& format, std::uint8_t border)
{
    if (format == nullptr && m_workbook != nullptr)
    {
        format = CentredFormat(m_workbook, border);
        if (format == nullptr)
            Track(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    return format;
}

lxw_worksheet* LogWorkbook::AddSheet(const QString& name)
{
    if (m_workbook == nullptr)
        return nullptr;
    lxw_worksheet* sheet = workbook_add_worksheet(m_workbook, name.toStdString().c_str());
    // The library gives null for a name it refuses, such as a duplicate or one over 31 characters.
    if (sheet == nullptr)
        Track(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    return sheet;
}

void LogWorkbook::WriteTitleAndHeader(lxw_worksheet* sheet, const QString& title,
                                      std::span<const LogColumnWidth> widths, const ColumnDescriptors& columns)
{
    if (sheet == nullptr || columns.empty())
        return;
    // A range names its first and last column: "B:D" gives 1 and 3.
    for (const LogColumnWidth& width : widths)
        Track(worksheet_set_column(sheet, lxw_name_to_col(width.range), lxw_name_to_col_2(width.range), width.width,
                                   nullptr));
    Track(worksheet_set_row(sheet, 0, kRowHeight, nullptr));
    // These two are made anew for each sheet, unlike the cached cell formats.
    lxw_format* titleFormat = CentredFormat(m_workbook, LXW_BORDER_THICK);
    lxw_format* headerFormat = CentredFormat(m_workbook, LXW_BORDER_MEDIUM);
    if (titleFormat == nullptr || headerFormat == nullptr)
    {
        Track(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    format_set_bold(titleFormat);
    format_set_text_wrap(headerFormat);
    const std::string titleText = title.toStdString();
    // The library refuses to merge a single cell, so with one column the title comes from the
    // plain write below alone. Five columns merge 0 to 4.
    if (columns.size() > 1)
        Track(worksheet_merge_range(sheet, 0, 0, 0, static_cast<lxw_col_t>(columns.size() - 1), titleText.c_str(),
                                    titleFormat));
    Track(worksheet_write_string(sheet, 0, 0, titleText.c_str(), titleFormat));
    // The header takes row 1, which leaves row 2 as the first for data.
    for (std::size_t i = 0; i < columns.size(); ++i)
        Track(worksheet_write_string(sheet, 1, static_cast<lxw_col_t>(i), columns[i].name.toStdString().c_str(),
                                     headerFormat));
}

// Has to be called before a later row is written, since the row has gone to disk by then.
void LogWorkbook::SetRowHeight(lxw_worksheet* sheet, std::uint32_t row, double height)
{
    if (sheet != nullptr)
        Track(worksheet_set_row(sheet, row, height, nullptr));
}

void LogWorkbook::WriteText(lxw_worksheet* sheet, std::uint32_t row, int column, const QString& text)
{
    if (sheet == nullptr)
        return;
    // Read before Format fills the member, so the wrapping is set just once, when the format is
    // new.
    const bool fresh = m_text == nullptr;
    lxw_format* format = Format(m_text, LXW_BORDER_THIN);
    if (fresh && format != nullptr)
        format_set_text_wrap(format);
    const QByteArray utf8 = text.toUtf8();
    Track(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), utf8.constData(), format));
}

void LogWorkbook::WriteTime(lxw_worksheet* sheet, std::uint32_t row, int column, const QDateTime& utc)
{
    if (!utc.isValid())
    {
        // An empty text with a format becomes a blank cell, so the table's border has no gap where
        // a time is missing.
        WriteText(sheet, row, column, QString());
        return;
    }
    if (sheet == nullptr)
        return;
    const bool fresh = m_time == nullptr;
    lxw_format* format = Format(m_time, LXW_BORDER_THIN);
    if (fresh && format != nullptr)
        format_set_num_format(format, "yyyy-mm-dd hh:mm:ss");
    // A spreadsheet date has no time zone, so the local time is what gets stored. It is written as
    // a date and not as text, so it can be sorted and calculated with.
    const LocalDateTime local = m_localTimes.Convert(utc);
    lxw_datetime value{};
    value.year = local.year;
    value.month = local.month;
    value.day = local.day;
    value.hour = local.hour;
    value.min = local.minute;
    value.sec = local.second;
    Track(worksheet_write_datetime(sheet, row, static_cast<lxw_col_t>(column), &value, format));
}

void LogWorkbook::WriteDuration(lxw_worksheet* sheet, std::uint32_t row, int column, std::uint64_t seconds)
{
    if (sheet == nullptr)
        return;
    const bool fresh = m_duration == nullptr;
    lxw_format* format = Format(m_duration, LXW_BORDER_THIN);
    if (fresh && format != nullptr)
        format_set_num_format(format, "[hh]:mm:ss");
    // Spreadsheets count time in days, so 5400 seconds are stored as 0.0625.
    Track(worksheet_write_number(sheet, row, static_cast<lxw_col_t>(column),
                                 static_cast<double>(seconds) / kSecondsPerDay, format));
}

void LogWorkbook::WriteTotals(lxw_worksheet* sheet, std::uint32_t row, int columns, const std::map<int, QString>& texts)
{
    if (sheet == nullptr)
        return;
    const bool fresh = m_totals == nullptr;
    lxw_format* format = Format(m_totals, LXW_BORDER_NONE);
    if (fresh && format != nullptr)
    {
        format_set_top(format, LXW_BORDER_MEDIUM);
        format_set_bottom(format, LXW_BORDER_MEDIUM);
        format_set_bg_color(format, kTotalsBackground);
    }
    // Columns without a text are written as formatted blanks, so the shaded band has no holes:
    // with 4 columns and texts for 0 and 3, columns 1 and 2 are blank. Entries at or beyond the
    // column count are not written.
    for (int column = 0; column < columns; ++column)
    {
        const auto text = texts.find(column);
        Track(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column),
                                     text == texts.end() ? "" : text->second.toStdString().c_str(), format));
    }
}

int LogWorkbook::Finish()
{
    if (m_workbook != nullptr)
    {
        // Closing writes the actual file and frees the workbook even when it fails, so the pointer
        // is cleared either way.
        Track(workbook_close(m_workbook));
        m_workbook = nullptr;
    }
    // A temporary file is its owner's alone; the export is an ordinary file.
    if (m_error == LXW_NO_ERROR && !m_temporary->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ReadGroup | QFileDevice::ReadOther))
        Track(LXW_ERROR_CREATING_XLSX_FILE);
    // Comes last and only without an error, so a failed export leaves an existing target as it
    // was. On POSIX systems std::rename replaces an existing file, which QFile::rename refuses to
    // do. QTemporaryFile does not learn of the new name, so its clean-up does not delete the
    // export.
    if (m_error == LXW_NO_ERROR &&
        std::rename(QFile::encodeName(m_temporary->fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
        Track(LXW_ERROR_CREATING_XLSX_FILE);
    return m_error;
}
} // namespace OrvAdmin::Ui
