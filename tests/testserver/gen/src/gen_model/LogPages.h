#pragma once
// Pages of the event-log query service, made from a seed: the connection
// statistics of a configuration's connections, an intercom event log, the
// administrators' audit trail and the servers' system log, as the service
// answers "/statistics", "/logs", "/audit_logs" and "/system_logs". The
// same seed and sizes give the same text. Times are UTC texts
// "YYYY/MM/DD hh:mm:ss.zzz" counted from 2024/01/01.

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
// {"Logs": [...]} with `rows` audited actions in time order: sign-ins and
// sign-outs from workstations, users created, renamed, deleted or given a
// role or password, abonents' logging switched, a doppelganger device; each
// with its author, the user acted upon, the value text its action type
// carries (itself JSON), the outcome and a reason. Some names and reasons
// are Cyrillic or German.
std::string MakeAuditPage(std::uint64_t seed, std::size_t rows);
// {"Logs": [...]} with `rows` lines of the servers' system log in time
// order, from both server roles ("A" and "B"), with thread ids, levels -1
// to 5 and messages, some of them Cyrillic.
std::string MakeSystemLogPage(std::uint64_t seed, std::size_t rows);
} // namespace testserver::gen
