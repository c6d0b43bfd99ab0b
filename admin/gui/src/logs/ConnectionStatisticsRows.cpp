/*
 * Reads connection-statistics pages into StatisticsRecord values and gives the text or list shown
 * for each role. Reading is tolerant: a missing key falls back to an empty text, zero, false or
 * the record's default instead of failing the row. Durations stay in whole seconds in the record
 * and are formatted only when a cell is asked for. StatisticsDurationSeconds alone decides which
 * roles are durations, and ConnectionStatisticsCell asks it before looking at the others.
 */
#include "logs/ConnectionStatisticsRows.h"

#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <QtCore/QCoreApplication>

namespace OrvAdmin::Ui
{
namespace
{
using SRole = StatisticsModelRole;
using OrvanelCommon::Ui::EnumConvert;
using OrvanelCommon::Ui::IntercomCommutationType;

// The texts are the connection statistics model's: translated in its
// context.
class StatisticsTexts
{
    Q_DECLARE_TR_FUNCTIONS(OrvAdmin::Ui::StatisticsModel)
};

StatisticsRecord ReadStatisticsRecord(const JSON::Value& row)
{
    StatisticsRecord record;
    record.connectionId = QtCommon::ToQString(JSON::GetWStringOr(row, L"ConnectionId", L""));
    // Only the exact text "Intercom" changes the type; a missing key or other text leaves the
    // record's default, Admin.
    if (JSON::GetWStringOr(row, L"CommutationType", L"") == L"Intercom")
        record.commutationType = IntercomCommutationType::Intercom;
    record.replicationMasters = ReadIdTitles(row, L"ReplicationMasters");
    record.creationTimestamp = ReadLogTimestamp(row, L"CreationTimestamp");
    record.creationAuthor = QtCommon::ToQString(JSON::GetWStringOr(row, L"CreationAuthor", L""));
    record.deletionTimestamp = ReadLogTimestamp(row, L"DeletionTimestamp");
    record.deletionAuthor = QtCommon::ToQString(JSON::GetWStringOr(row, L"DeletionAuthor", L""));
    record.existenceTimeS = JSON::GetUInt64Or(row, L"ExistenceTimeS", 0);
    record.intervalExistenceTimeS = JSON::GetUInt64Or(row, L"IntervalExistenceTimeS", 0);
    record.activeTimeS = JSON::GetUInt64Or(row, L"ActiveTimeS", 0);
    record.abonents = ReadIdTitles(row, L"Abonents");
    record.isBlocked = JSON::GetBoolOr(row, L"IsBlocked", false);
    return record;
}
} // namespace

std::vector<StatisticsRecord> ReadStatisticsPage(const JSON::Value& page)
{
    // The lambda replaces the whole record, so nothing held in it before the call survives.
    return ReadPageRows<StatisticsRecord>(page, L"ConnectionStatistics",
                                          [](const JSON::Value& row, StatisticsRecord& record)
                                          { record = ReadStatisticsRecord(row); });
}

// Returns a pointer so that "not a duration" (null) differs from a duration of 0 seconds. It
// points into the record and must not outlive it or a change of the vector that holds it.
const std::uint64_t* StatisticsDurationSeconds(const StatisticsRecord& record, StatisticsModelRole role)
{
    switch (role)
    {
    case SRole::ExistenceTimeS:
        return &record.existenceTimeS;
    case SRole::IntervalExistenceTimeS:
        return &record.intervalExistenceTimeS;
    case SRole::ActiveTimeS:
        return &record.activeTimeS;
    default:
        return nullptr;
    }
}

QVariant ConnectionStatisticsCell(const StatisticsRecord& record, int role)
{
    // The pointer is tested, not the number, so 0 seconds is still formatted as a duration.
    if (const std::uint64_t* seconds = StatisticsDurationSeconds(record, static_cast<SRole>(role)))
        return FormatDuration(*seconds);
    // The three duration roles have no case here because they have already returned above. A new
    // duration role belongs in StatisticsDurationSeconds; without it or a case here its cell would
    // be invalid.
    switch (static_cast<SRole>(role))
    {
    case SRole::ConnectionId:
        return record.connectionId;
    case SRole::CommutationType:
        return EnumConvert::IntercomCommutationTypeToStr(record.commutationType);
    case SRole::ReplicationMasters:
        return DisplayTexts(record.replicationMasters);
    case SRole::CreationTimestamp:
        return LocalTimeCell(record.creationTimestamp);
    case SRole::CreationAuthor:
        return record.creationAuthor;
    case SRole::DeletionTimestamp:
        return LocalTimeCell(record.deletionTimestamp);
    case SRole::DeletionAuthor:
        return record.deletionAuthor;
    case SRole::Abonents:
        return DisplayTexts(record.abonents);
    case SRole::IsBlocked:
        // The flag is served as a translated word, so users of this cell get a string and not a
        // bool.
        return record.isBlocked ? StatisticsTexts::tr("Yes") : StatisticsTexts::tr("No");
    default:
        return {};
    }
}
} // namespace OrvAdmin::Ui
