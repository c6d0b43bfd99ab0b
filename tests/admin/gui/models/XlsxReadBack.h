#pragma once
// Reads the device views' workbooks back through LibreOffice: each sheet
// converted to comma-separated UTF-8 text by `soffice --headless`, with a
// user profile of its own, then compared row by row with the cell texts
// the test expects. The rows of the expected sheet come from a callback,
// so a sheet of the largest configuration is never held whole.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace xlsxtest
{
namespace fs = std::filesystem;
using Cells = std::vector<QString>;

inline QString PathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Converts every workbook in one run of LibreOffice; `<stem>.csv` of each
// lands in `outDir`. Empty on success, otherwise what went wrong and the
// program's output.
inline std::string ConvertToCsv(const std::vector<fs::path>& workbooks, const fs::path& outDir,
                                const fs::path& profileDir)
{
    QStringList arguments{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(PathText(profileDir)).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        // Comma, double quote, UTF-8, every text cell quoted.
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true"),
        QStringLiteral("--outdir"),
        PathText(outDir),
    };
    for (const fs::path& workbook : workbooks)
        arguments.append(PathText(workbook));
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"), arguments);
    if (!soffice.waitForStarted(-1))
        return "soffice did not start (package libreoffice-calc-nogui): " + soffice.errorString().toStdString();
    soffice.waitForFinished(-1);
    const std::string output = soffice.readAll().toStdString();
    if (soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0)
        return "soffice failed: " + output;
    for (const fs::path& workbook : workbooks)
        if (!fs::exists(outDir / workbook.stem().concat(".csv")))
            return "soffice wrote no text for " + workbook.string() + ": " + output;
    return {};
}

// The cells of one line of the converted text (no line breaks in cells).
inline Cells CsvCells(const QString& line)
{
    Cells cells(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i)
    {
        const QChar c = line[i];
        if (quoted)
        {
            if (c != QLatin1Char('"'))
                cells.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                cells.back() += line[++i];
            else
                quoted = false;
        }
        else if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char(','))
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// A sheet as the export lays it out: the title over the columns, the
// column titles, `records` rows from `row(i)`, and the total.
struct ExpectedSheet
{
    QString title;
    Cells columnTitles;
    std::size_t records = 0;
    std::function<Cells(std::size_t i)> row;
    QString totalLabel = QStringLiteral("Total records: ");
};

// Every line of the converted sheet against the expected rows; reports the
// first few differences and how many rows differ.
inline void ExpectSheetText(const fs::path& csv, const ExpectedSheet& sheet)
{
    QFile file(PathText(csv));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << csv;
    const std::size_t columns = sheet.columnTitles.size();
    const auto padded = [columns](QString first)
    {
        Cells cells(columns);
        cells[0] = std::move(first);
        return cells;
    };
    std::size_t line = 0;
    std::size_t differing = 0;
    const std::size_t lines = sheet.records + 3;
    while (!file.atEnd())
    {
        QString text = QString::fromUtf8(file.readLine());
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (line == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        Cells expected;
        if (line == 0)
            expected = padded(sheet.title);
        else if (line == 1)
            expected = sheet.columnTitles;
        else if (line < lines - 1)
            expected = sheet.row(line - 2);
        else if (line == lines - 1)
            expected = padded(sheet.totalLabel + QString::number(sheet.records));
        const Cells read = CsvCells(text);
        if (read != expected && ++differing <= 3)
        {
            std::string shown;
            for (const QString& cell : expected)
                shown += '"' + cell.toStdString() + "\",";
            ADD_FAILURE() << "line " << line + 1 << " of " << csv << " reads\n  " << text.toStdString()
                          << "\nexpected\n  " << shown;
        }
        ++line;
    }
    EXPECT_EQ(line, lines) << csv;
    EXPECT_EQ(differing, 0u) << csv;
}

// A workbook written and the sheet it should hold.
struct WrittenSheet
{
    fs::path file;
    ExpectedSheet expected;
};

// Converts the workbooks in one run of LibreOffice (its text and profile
// below `dir`) and compares each with its sheet.
inline void ExpectWrittenSheets(const std::vector<WrittenSheet>& written, const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const WrittenSheet& w : written)
        files.push_back(w.file);
    fs::create_directory(dir / "csv");
    ASSERT_EQ(ConvertToCsv(files, dir / "csv", dir / "profile"), "");
    for (const WrittenSheet& w : written)
    {
        SCOPED_TRACE(w.file.filename().string());
        ExpectSheetText(dir / "csv" / w.file.stem().concat(".csv"), w.expected);
    }
}
} // namespace xlsxtest
