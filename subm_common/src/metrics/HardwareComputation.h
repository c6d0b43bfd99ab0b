#pragma once
// The process resource statistics on Linux: CPU times from getrusage,
// resident and shared memory from /proc/self/statm, open descriptors from
// /proc/self/fd. The load is a percentage of one processor (two busy
// processors read 200).
//
// Single-threaded: only the brain's event thread calls it.

#include <cstdint>
#include <string>
#include <string_view>

#include "metrics/IHardwareComputation.h"

class HardwareComputation : public IHardwareComputation
{
public:
    // A reading of the clocks a CPU sample compares: the wall clock and the
    // process's kernel and user CPU time, all in 100-nanosecond units.
    struct CpuTimes
    {
        std::int64_t now = 0;
        std::uint64_t kernel = 0;
        std::uint64_t user = 0;
    };

    // Takes the current clocks as the first sample base.
    HardwareComputation();
    // Takes `base` as the first sample base.
    explicit HardwareComputation(const CpuTimes& base);

    std::int32_t Update() override;
    double GetCpuLoad() const override { return m_cpuLoad; }
    double GetCpuLoadMin() const override { return m_cpuMin; }
    double GetCpuLoadAvg() const override { return m_cpuAvg; }
    double GetCpuLoadMax() const override { return m_cpuMax; }
    std::uint32_t GetMemoryTotalKb() const override { return m_memoryTotalKb; }
    std::uint32_t GetMemorySharedKb() const override { return m_memorySharedKb; }
    std::uint32_t GetMemoryPrivateKb() const override { return m_memoryPrivateKb; }
    std::wstring GetMemoryStatisticsText() const override;
    std::uint32_t SampleCpu() override;
    std::int32_t SampleMemory() override;
    void SampleHandles() override;
    std::wstring GetCpuStatisticsText() const override;
    void ResetCpuStatistics() override;
    std::wstring GetHandlesStatisticsText() const override;

    // The current clocks; CPU times that cannot be read are given as 0.
    static CpuTimes ReadCpuTimes();
    // One CPU sample from the given clocks: the CPU time used since the
    // previous sample over the wall time passed; 0 when the wall clock did
    // not advance. Returns the number of samples since the last reset.
    std::uint32_t SampleCpuAt(const CpuTimes& times);
    // One memory sample from statm text and the page size in bytes; returns
    // the shared kilobytes, or 0 for text that does not parse or figures too
    // large for kilobytes in 32 bits (the previous figures then stay).
    std::int32_t SampleMemoryFrom(std::string_view statmText, std::uint64_t pageSize);

    std::uint32_t GetNumberOfProcessors() const { return m_numberOfProcessors; }
    std::uint32_t GetCpuSampleCount() const { return m_cpuSamples; }

    // Reset values: the largest finite double and the smallest positive
    // normal double, so the first sample always replaces them.
    static constexpr double kCpuMinReset = 1.7976931348623157e308;
    static constexpr double kCpuMaxReset = 2.2250738585072014e-308;

private:
    std::string m_processId;
    std::uint32_t m_numberOfProcessors = 0;
    std::int64_t m_prevSystemTime = 0;
    std::uint64_t m_prevKernelTime = 0;
    std::uint64_t m_prevUserTime = 0;
    double m_cpuLoad = 0.0;
    std::uint32_t m_memoryTotalKb = 0;
    std::uint32_t m_memorySharedKb = 0;
    std::uint32_t m_memoryPrivateKb = 0;
    std::uint32_t m_handleCount = 0;
    double m_cpuSum = 0.0;
    double m_cpuMin = kCpuMinReset;
    double m_cpuAvg = 0.0;
    double m_cpuMax = kCpuMaxReset;
    std::uint32_t m_cpuSamples = 0;
};
