#pragma once
// The connection statistics an event-log query service answers
// ("/statistics") and the texts of their cells: what the connection
// statistics model holds and shows, read by plain functions with no Qt
// object behind them, so that a fuzz target calls them alone.

#include "logs/LogTableSupport.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
struct StatisticsRecord
{
    QString connectionId;
    OrvanelCommon::Ui::IntercomCommutationType commutationType = OrvanelCommon::Ui::IntercomCommutationType::Admin;
    std::vector<IdTitle> replicationMasters;
    QDateTime creationTimestamp;
    QString creationAuthor;
    QDateTime deletionTimestamp;
    QString deletionAuthor;
    std::uint64_t existenceTimeS = 0;
    std::uint64_t intervalExistenceTimeS = 0;
    std::uint64_t activeTimeS = 0;
    std::vector<IdTitle> abonents;
    bool isBlocked = false;
};

// The rows of a connection-statistics page in order; an element that is no
// object gives an empty row and the reading goes on.
std::vector<StatisticsRecord> ReadStatisticsPage(const JSON::Value& page);

// The seconds a duration role shows of a record; null for any other role.
const std::uint64_t* StatisticsDurationSeconds(const StatisticsRecord& record, StatisticsModelRole role);
// A cell as the model serves it: durations as "hh:mm:ss", times in local
// time, the abonents and replication masters as lists of their display
// texts, the others as texts (in the model's translations); invalid for a
// role without a cell.
QVariant ConnectionStatisticsCell(const StatisticsRecord& record, int role);
} // namespace OrvAdmin::Ui
