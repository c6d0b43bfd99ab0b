#pragma once
// The process's own resource use as the brain watches it: CPU load sampled
// once a second, memory and handles once a minute, each summarised in a
// "STATISTICS: " line for the debug log. Called from the brain's event
// thread only.

#include <cstdint>
#include <string>

class IHardwareComputation
{
public:
    virtual ~IHardwareComputation() = default;

    // SampleCpu, then SampleMemory; returns SampleMemory's result.
    virtual std::int32_t Update() = 0;
    // The latest CPU load in percent of one processor.
    virtual double GetCpuLoad() const = 0;
    // Minimum, average and maximum since the last reset.
    virtual double GetCpuLoadMin() const = 0;
    virtual double GetCpuLoadAvg() const = 0;
    virtual double GetCpuLoadMax() const = 0;
    // Figures of the latest memory sample, in kilobytes.
    virtual std::uint32_t GetMemoryTotalKb() const = 0;
    virtual std::uint32_t GetMemorySharedKb() const = 0;
    virtual std::uint32_t GetMemoryPrivateKb() const = 0;
    // "STATISTICS: Memory: total = T kB, shared = S kB, private = P kB".
    virtual std::wstring GetMemoryStatisticsText() const = 0;
    // One CPU sample; returns the number of samples since the last reset.
    virtual std::uint32_t SampleCpu() = 0;
    // One memory sample; returns the shared kilobytes, or 0 when the figures
    // could not be read (the previous ones then stay).
    virtual std::int32_t SampleMemory() = 0;
    // One sample of the process id and its open handles.
    virtual void SampleHandles() = 0;
    // "STATISTICS: CPU: avg = A %, min = m %, max = M %", or
    // "STATISTICS: CPU: NOT READY" without samples since the last reset.
    virtual std::wstring GetCpuStatisticsText() const = 0;
    // Starts the minimum, average and maximum afresh.
    virtual void ResetCpuStatistics() = 0;
    // "STATISTICS: PID <pid> Handles: <count>".
    virtual std::wstring GetHandlesStatisticsText() const = 0;
};
