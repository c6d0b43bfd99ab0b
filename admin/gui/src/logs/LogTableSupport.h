#pragma once
// What the four log table models (connection statistics, event log, audit,
// system log) share: the object references of their pages, the page times,
// the duration texts, the filter choice lists, the column maps they offer
// the views and the conversion of a page's text into JSON. GUI thread only.

#include "models/IBaseItemModel.h"
#include "json/JsonValue.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
// An object a log page names, {"Id": text, "Title": text}.
struct IdTitle
{
    QString id;
    QString title;

    // The title, or the id when the title is empty.
    const QString& DisplayText() const { return title.isEmpty() ? id : title; }
    bool operator==(const IdTitle& other) const = default;
};

// Each member the empty text when missing or not a text; a value that is no
// object gives both empty.
IdTitle ReadIdTitle(const JSON::Value& value);
// The elements of an array member in order; no entries when the member is
// missing or no array.
std::vector<IdTitle> ReadIdTitles(const JSON::Value& object, std::wstring_view key);
// The display texts in order, entries without one left out.
QStringList DisplayTexts(const std::vector<IdTitle>& entries);

// A page time, "YYYY/MM/DD hh:mm:ss.zzz" in UTC, to the second; invalid for
// any other text and for digits that make no date or time.
QDateTime ParseLogTimestamp(std::wstring_view text);
// The member `key` read as a page time; invalid when missing or no text.
QDateTime ReadLogTimestamp(const JSON::Value& object, std::wstring_view key);
// The time in local time as "yyyy-MM-dd hh:mm:ss"; an invalid value for an
// invalid time.
QVariant LocalTimeCell(const QDateTime& utc);

// Hours, minutes and seconds: "hh:mm:ss", the hours in as many digits as
// they need (at least two).
QString FormatDuration(std::uint64_t seconds);

// A filter's choices: {"string": allText, "number": 0}, then the non-empty
// values in ascending order numbered from 1. Ascending, so that a number a
// view holds keeps naming the same value while the set grows before it.
QVariantList ChoiceList(const QString& allText, const QSet<QString>& values);

// A column whose header and name are one caption.
inline ColumnDescriptor CaptionColumn(int role, const QString& caption)
{
    return ColumnDescriptor{role, caption, caption};
}

// The rows of a page's array member `key`, each filled from its element by
// `fill(element, record)`; a row the filler gives up on stays as far as it
// was filled and the next element is read. No rows when the member is
// missing or no array.
template <class Record, class Fill>
std::vector<Record> ReadPageRows(const JSON::Value& page, std::wstring_view key, Fill fill)
{
    std::vector<Record> records;
    const JSON::Value* rows = page.FindItem(key);
    if (rows == nullptr || rows->GetType() != JSON::Value::kArray)
        return records;
    records.resize(rows->GetArraySize());
    for (std::size_t i = 0; i < records.size(); ++i)
        fill(rows->GetElement(i), records[i]);
    return records;
}

// {"name", "role", "title"} per column, in column order.
QVariantList ColumnMaps(const ColumnDescriptors& columns);

// The page text parsed; empty on a syntax error or when the top level is no
// object (such a page changes nothing).
std::optional<JSON::Value> ParseLogPage(const QString& content);

// A cell of a row record: list cells joined with "; ", others as text, an
// invalid value giving "".
QString CellText(const QVariant& value);
} // namespace OrvAdmin::Ui
