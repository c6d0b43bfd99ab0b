#pragma once
// Helpers shared by the conversions between the server's REST records and the
// administrator's UI records. A UI record holds every value: an absent member
// of the server's record takes a fixed value, enumerations pass through the
// start-up tables (a value a table lacks gives the table's default), and a
// variant left valueless by an earlier failed assignment reads as absent
// instead of raising on the GUI thread.

#include "qtsupport/QtText.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OrvAdmin::Ui
{
// The value of an optional member, or `absent`.
template <class T, class U> T ValueOr(const std::optional<U>& value, T absent)
{
    return value ? static_cast<T>(*value) : absent;
}

// The text of an optional member, or the empty text.
inline QString TextOr(const std::optional<std::wstring>& text)
{
    return text ? QtCommon::ToQString(*text) : QString();
}

// The texts of an optional list member, or the empty list.
inline QStringList ListOr(const std::optional<std::vector<std::wstring>>& list)
{
    return list ? QtCommon::ToQStringList(*list) : QStringList();
}

// A server value through a start-up table: an absent member gives `absent`,
// a value the table lacks the table's default.
template <class Table>
typename Table::Second ToUi(const Table& table, const std::optional<typename Table::First>& value,
                            typename Table::Second absent)
{
    return value ? table.Convert(*value) : absent;
}

// Gains and the VX-601 program amplifier are equal within this distance; a
// NaN equals nothing.
inline constexpr double kGainTolerance = 1e-9;
inline bool GainsEqual(double a, double b)
{
    return std::fabs(a - b) < kGainTolerance;
}

// Writes one debug-log line about a record that did not convert as expected.
void LogConversionProblem(std::wstring line);
// The line of a variant found valueless in `where`.
void LogValuelessVariant(const wchar_t* where);

// Whether `variant` is valueless; logs it when it is, so that the caller can
// go on as if the member were absent.
template <class... T> bool ValuelessLogged(const std::variant<T...>& variant, const wchar_t* where)
{
    if (!variant.valueless_by_exception())
        return false;
    LogValuelessVariant(where);
    return true;
}
} // namespace OrvAdmin::Ui
