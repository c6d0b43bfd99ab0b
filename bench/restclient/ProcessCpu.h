#pragma once
// CPU time and memory of the benchmark process and of the test server, for
// the REST benchmarks. Google Benchmark's own CPU column counts only the
// main thread, which merely waits while the request workers and the HTTP
// library's threads do the work; these figures count every thread.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace restbench
{
// CPU time (user + system, all threads) of this process, in ms.
inline double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Minor page faults of this process: fresh memory taken from the system.
inline double ProcessFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// CPU time of another process, in ms (fields 14 and 15 of its /proc stat
// line, after the parenthesised name); 0 when it cannot be read.
inline double OtherProcessCpuMs(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
    {
        if (i == 14)
            utime = std::stoull(field);
        else if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory of this process now, in MB (second field of statm).
inline double CurrentRssMb()
{
    std::ifstream file("/proc/self/statm");
    unsigned long long size = 0;
    unsigned long long resident = 0;
    file >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A field of this process's /proc status in MB ("VmRSS" now, "VmHWM" the
// peak since the last ResetPeak); 0 when it is not there.
inline double StatusMb(const char* field)
{
    std::ifstream file("/proc/self/status");
    const std::string key = std::string(field) + ":";
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0.0;
}

// The peak resident memory starts again from the current resident memory.
inline void ResetPeak()
{
    std::ofstream file("/proc/self/clear_refs");
    file << "5";
}

// The allocator's view over all its arenas, in MB: what the program holds
// (small blocks and mapped large ones) and what the allocator keeps free
// for later without handing it back to the system.
struct HeapMb
{
    double inUse = 0.0;
    double keptFree = 0.0;
};
inline HeapMb HeapNow()
{
    const struct mallinfo2 info = mallinfo2();
    constexpr double mb = 1024.0 * 1024.0;
    return {static_cast<double>(info.uordblks + info.hblkhd) / mb, static_cast<double>(info.fordblks) / mb};
}

inline double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Adds the CPU spent by this process and by the test server, and this
// process's page faults, over the measured stretches; reported per
// iteration, so that the wall time of an exchange splits between them.
class CpuShares
{
public:
    explicit CpuShares(pid_t server = 0) : m_serverPid(server) {}
    void Start()
    {
        m_client -= ProcessCpuMs();
        m_faults -= ProcessFaults();
        if (m_serverPid != 0)
            m_server -= OtherProcessCpuMs(m_serverPid);
    }
    void Stop()
    {
        m_client += ProcessCpuMs();
        m_faults += ProcessFaults();
        if (m_serverPid != 0)
            m_server += OtherProcessCpuMs(m_serverPid);
    }
    void Report(benchmark::State& state) const
    {
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["client_cpu_ms"] = m_client / n;
        state.counters["faults"] = m_faults / n;
        if (m_serverPid != 0)
            state.counters["server_cpu_ms"] = m_server / n;
    }

private:
    pid_t m_serverPid;
    double m_client = 0.0;
    double m_server = 0.0;
    double m_faults = 0.0;
};
} // namespace restbench
