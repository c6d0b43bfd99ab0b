/*
 * Turns the JSON text of a log page into the values the log tables show. ParseLogPage admits only
 * a JSON object, and the readers then take references and times from it, giving empty or invalid
 * results for members that do not fit. The remaining functions make the texts and lists for the
 * views: local times, durations, filter choices, column maps and joined list cells.
 */
#include "logs/LogTableSupport.h"

#include "core/UnpackedValue.h"
#include "qtsupport/QtText.h"
#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QVariantMap>

#include <algorithm>

namespace OrvAdmin::Ui
{
IdTitle ReadIdTitle(const JSON::Value& value)
{
    return IdTitle{QtCommon::ToQString(JSON::GetWStringOr(value, L"Id", L"")),
                   QtCommon::ToQString(JSON::GetWStringOr(value, L"Title", L""))};
}

std::vector<IdTitle> ReadIdTitles(const JSON::Value& object, std::wstring_view key)
{
    std::vector<IdTitle> entries;
    // The type is tested first, so FindItem is called on objects only.
    const JSON::Value* list = object.GetType() == JSON::Value::kObject ? object.FindItem(key) : nullptr;
    if (list == nullptr || list->GetType() != JSON::Value::kArray)
        return entries;
    const std::size_t size = list->GetArraySize();
    entries.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        entries.push_back(ReadIdTitle(list->GetElement(i)));
    return entries;
}

QStringList DisplayTexts(const std::vector<IdTitle>& entries)
{
    QStringList texts;
    for (const IdTitle& entry : entries)
        if (!entry.DisplayText().isEmpty())
            texts.append(entry.DisplayText());
    return texts;
}

QDateTime ParseLogTimestamp(std::wstring_view text)
{
    // The length of "YYYY/MM/DD hh:mm:ss.zzz": 10 for the date, 1 for the space, 8 for the time
    // and 4 for the fraction. Characters after these are not looked at.
    constexpr std::size_t kTimestampLength = 23;
    UnpackedValue value;
    if (text.size() < kTimestampLength || !value.ParseDateTime(text.substr(0, kTimestampLength), L'/', L':'))
        return {};
    // QDate and QTime check the ranges: 2024/02/31 or a second of 60 gives an invalid time. The
    // milliseconds are not passed on.
    const QDate date(value.year, value.month, value.day);
    const QTime time(value.hour, value.minute, value.second);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime ReadLogTimestamp(const JSON::Value& object, std::wstring_view key)
{
    const std::optional<std::wstring> text = JSON::GetOptional<std::wstring>(object, key);
    return text ? ParseLogTimestamp(*text) : QDateTime();
}

QVariant LocalTimeCell(const QDateTime& utc)
{
    // An invalid value, not an empty text, marks the missing time; LogTableModel::data turns it
    // into "" for the view.
    if (!utc.isValid())
        return {};
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString FormatDuration(std::uint64_t seconds)
{
    // Hours are not folded into days. 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5
    // seconds, so "01:02:05"; 360000 seconds give "100:00:00".
    const std::uint64_t hours = seconds / 3600;
    const std::uint64_t minutes = (seconds % 3600) / 60;
    const std::uint64_t rest = seconds % 60;
    return (hours < 10 ? QStringLiteral("0") : QString()) + QString::number(hours) + QLatin1Char(':') +
           QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) + QLatin1Char(':') +
           QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

QVariantList ChoiceList(const QString& allText, const QSet<QString>& values)
{
    QStringList sorted;
    sorted.reserve(values.size());
    for (const QString& value : values)
        if (!value.isEmpty())
            sorted.append(value);
    // A QSet has no fixed order, so without sorting the numbers could differ from call to call.
    // QString compares by character code, which puts "Zeta" before "alpha".
    std::sort(sorted.begin(), sorted.end());
    QVariantList list{QVariantMap{{QStringLiteral("string"), allText}, {QStringLiteral("number"), 0}}};
    int number = 0;
    // Numbering starts at 1 because 0 is the entry for all: the set "b", "", "a" gives allText 0,
    // "a" 1 and "b" 2.
    for (const QString& value : std::as_const(sorted))
        list.append(QVariantMap{{QStringLiteral("string"), value}, {QStringLiteral("number"), ++number}});
    return list;
}

QVariantList ColumnMaps(const ColumnDescriptors& columns)
{
    QVariantList maps;
    maps.reserve(static_cast<qsizetype>(columns.size()));
    for (const ColumnDescriptor& column : columns)
        maps.append(QVariantMap{{QStringLiteral("name"), column.name},
                                {QStringLiteral("role"), column.role},
                                {QStringLiteral("title"), column.title}});
    return maps;
}

std::optional<JSON::Value> ParseLogPage(const QString& content)
{
    JSON::Value page;
    // An array at the top level is refused like a syntax error, so ReplaceRowsWithPage returns
    // before its model reset begins.
    if (!JSON::ParseString(QtCommon::ToStdWString(content), page) || page.GetType() != JSON::Value::kObject)
        return std::nullopt;
    return page;
}

QString CellText(const QVariant& value)
{
    // Only a QStringList is joined; other types go through QVariant's own text conversion.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral("; "));
    return value.isValid() ? value.toString() : QString();
}
} // namespace OrvAdmin::Ui
