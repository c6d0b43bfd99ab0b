#pragma once
// The reader of a server statistics answer (the body of
// "/api/server_statistics") and the two mixer tables of the server
// statistics view made from it: the core figures (CPU load, event queue,
// memory) as the ready text the view shows, and the "RtpMixer" object, from
// which every cell of the statistics and counters for the period is read
// when asked. The server metrics source holds the mixer part of each
// server's last usable answer and asks here for its cells. Plain functions
// of the JSON, with no Qt object behind them, so that a fuzz target calls
// them alone.

#include "qtsupport/UiEnums.h"
#include "json/JsonValue.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>
#include <string>

namespace OrvAdmin::Ui
{
struct ServerStatisticsAnswer
{
    // The core figures' text; empty when "Core" holds none of them.
    QString coreText;
    // The "RtpMixer" object.
    JSON::Value mixer;
};

// Empty for a text that is no JSON object, and for one without a "Core" or
// an "RtpMixer" object.
std::optional<ServerStatisticsAnswer> ReadServerStatistics(const std::wstring& body);

// StatisticsPeriod 9 rows, CountersPeriod 2, every other table none.
int ServerMixerRowCount(MetricsTableType tableType);
// The cell of a `MetricsModelRole` in one of the two tables, read from a
// held "RtpMixer" object: the validation column an int
// `MetricsValidationType`, the names and figures texts (the counters ints);
// invalid for another table, and where the answer lacks the figure.
QVariant ServerMixerCell(const JSON::Value& mixer, int role, int row, MetricsTableType tableType);
} // namespace OrvAdmin::Ui
