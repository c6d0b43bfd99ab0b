#pragma once
// Pages of the event-log query service, made from a seed: the connection
// statistics of a configuration's connections and an intercom event log,
// as the service answers "/statistics" and "/logs". The same seed and sizes
// give the same text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace testserver::gen
{
// {"ConnectionStatistics": [...]} with one row per connection, each with
// abonents, replication masters, times, authors and durations.
std::string MakeStatisticsPage(std::uint64_t seed, std::size_t connections);
// {"Logs": [...]} with `rows` events in time order over the abonents of
// the panels, with buttons, variable types and values.
std::string MakeEventLogPage(std::uint64_t seed, std::size_t rows);
} // namespace testserver::gen
