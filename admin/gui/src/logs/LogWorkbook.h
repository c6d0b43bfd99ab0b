#pragma once
// The workbook a log table model exports its rows to: the title row merged
// over the columns, the column names, the data rows and a totals row, in
// the formats the four log exports share. Written by libxlsxwriter into a
// temporary file, which takes the place of the target only when every
// write succeeded; the first error of any write is the result, so a text
// too long for a cell or a row past the sheet's end never passes for a
// complete file. GUI thread only; the model holds its export lock around it.

#include "logs/LocalTimeConverter.h"
#include "models/IBaseItemModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <span>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class QTemporaryFile;

namespace OrvAdmin::Ui
{
// A column range ("A:A") and its width in the library's character units.
struct LogColumnWidth
{
    const char* range;
    double width;
};

class LogWorkbook
{
public:
    // The first data row; row 0 holds the title and row 1 the names.
    static constexpr std::uint32_t kFirstDataRow = 2;
    // The height of the title row and of most data rows, in points.
    static constexpr double kRowHeight = 30;

    // `path` is the target file (see ExportFilePath).
    explicit LogWorkbook(QString path);
    ~LogWorkbook();
    LogWorkbook(const LogWorkbook&) = delete;
    LogWorkbook& operator=(const LogWorkbook&) = delete;

    // Null when the workbook could not be made (Finish then reports it).
    lxw_worksheet* AddSheet(const QString& name);
    // The widths, the title merged over the columns of row 0 and the
    // columns' names in row 1.
    void WriteTitleAndHeader(lxw_worksheet* sheet, const QString& title, std::span<const LogColumnWidth> widths,
                             const ColumnDescriptors& columns);
    void SetRowHeight(lxw_worksheet* sheet, std::uint32_t row, double height);
    // Centred, thin-bordered, wrapped text.
    void WriteText(lxw_worksheet* sheet, std::uint32_t row, int column, const QString& text);
    // The local time of a UTC time, to the second; an empty text cell for an
    // invalid time.
    void WriteTime(lxw_worksheet* sheet, std::uint32_t row, int column, const QDateTime& utc);
    // A number of days shown as "[hh]:mm:ss".
    void WriteDuration(lxw_worksheet* sheet, std::uint32_t row, int column, std::uint64_t seconds);
    // A cell for each of `columns` columns in the totals format: the given
    // texts, the empty text elsewhere.
    void WriteTotals(lxw_worksheet* sheet, std::uint32_t row, int columns, const std::map<int, QString>& texts);

    // Closes the workbook and puts it in place: 0, or the first error.
    [[nodiscard]] int Finish();

private:
    lxw_format* Format(lxw_format*& format, std::uint8_t border);
    void Track(int error);

    QString m_path;
    // The zone as the workbook was begun, for all its times.
    LocalTimeConverter m_localTimes;
    std::unique_ptr<QTemporaryFile> m_temporary;
    lxw_workbook* m_workbook = nullptr;
    lxw_format* m_text = nullptr;
    lxw_format* m_time = nullptr;
    lxw_format* m_duration = nullptr;
    lxw_format* m_totals = nullptr;
    int m_error = 0;
};

// The file a save dialog's answer names: the local path of a file URL, any
// other text taken as a path, with the platform's separators.
QString LogExportPath(const QString& urlOrPath);
} // namespace OrvAdmin::Ui
