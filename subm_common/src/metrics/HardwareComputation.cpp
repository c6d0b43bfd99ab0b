#include "metrics/HardwareComputation.h"

#include <unistd.h>

#include <algorithm>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include "core/StringConvert.h"
#include "core/TimeUtils.h"
#include "metrics/ProcSelfInfo.h"

namespace
{
std::uint32_t ReadNumberOfProcessors()
{
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}
} // namespace

HardwareComputation::HardwareComputation() : HardwareComputation(ReadCpuTimes()) {}

HardwareComputation::HardwareComputation(const CpuTimes& base)
    : m_numberOfProcessors(ReadNumberOfProcessors()), m_prevSystemTime(base.now), m_prevKernelTime(base.kernel),
      m_prevUserTime(base.user)
{
}

HardwareComputation::CpuTimes HardwareComputation::ReadCpuTimes()
{
    CpuTimes times;
    times.now = GetTimeTicks();
    if (!procself::ReadCpuTimes(times.kernel, times.user))
    {
        times.kernel = 0;
        times.user = 0;
    }
    return times;
}

std::int32_t HardwareComputation::Update()
{
    SampleCpu();
    return SampleMemory();
}

std::uint32_t HardwareComputation::SampleCpu()
{
    CpuTimes times = ReadCpuTimes();
    if (times.kernel == 0 && times.user == 0)
    {
        // Unreadable CPU times count as no CPU used rather than as a jump
        // back to zero.
        times.kernel = m_prevKernelTime;
        times.user = m_prevUserTime;
    }
    return SampleCpuAt(times);
}

std::uint32_t HardwareComputation::SampleCpuAt(const CpuTimes& times)
{
    double load = 0.0;
    if (times.now > m_prevSystemTime)
    {
        const std::uint64_t used = (times.user - m_prevUserTime) + (times.kernel - m_prevKernelTime);
        const std::uint64_t wall = static_cast<std::uint64_t>(times.now) - static_cast<std::uint64_t>(m_prevSystemTime);
        load = static_cast<double>(used) / static_cast<double>(wall);
    }
    load *= 100.0;
    m_prevSystemTime = times.now;
    m_prevKernelTime = times.kernel;
    m_prevUserTime = times.user;

    m_cpuLoad = load;
    m_cpuSum += load;
    m_cpuMin = std::min(load, m_cpuMin);
    m_cpuMax = std::max(load, m_cpuMax);
    ++m_cpuSamples;
    m_cpuAvg = m_cpuSum / m_cpuSamples;
    return m_cpuSamples;
}

std::int32_t HardwareComputation::SampleMemory()
{
    const std::optional<std::string> text = procself::ReadSmallFile("/proc/self/statm");
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (!text || pageSize <= 0)
        return 0;
    return SampleMemoryFrom(*text, static_cast<std::uint64_t>(pageSize));
}

std::int32_t HardwareComputation::SampleMemoryFrom(std::string_view statmText, std::uint64_t pageSize)
{
    const std::optional<procself::StatmPages> pages = procself::ParseStatm(statmText);
    if (!pages || pageSize == 0)
        return 0;
    // Kilobytes must fit 32 bits (the shared figure also the signed result).
    constexpr std::uint64_t kMaxKb = std::numeric_limits<std::int32_t>::max();
    const std::uint64_t maxPages = kMaxKb * 1024 / pageSize;
    if (pages->resident > maxPages)
        return 0;
    const auto totalKb = static_cast<std::uint32_t>(pages->resident * pageSize / 1024);
    const auto sharedKb = static_cast<std::uint32_t>(pages->shared * pageSize / 1024);
    m_memoryTotalKb = totalKb;
    m_memorySharedKb = sharedKb;
    m_memoryPrivateKb = totalKb - sharedKb;
    return static_cast<std::int32_t>(sharedKb);
}

void HardwareComputation::SampleHandles()
{
    m_processId = procself::ProcessIdText();
    if (const std::optional<std::uint32_t> count = procself::CountOpenDescriptors())
        m_handleCount = *count;
}

void HardwareComputation::ResetCpuStatistics()
{
    m_cpuSamples = 0;
    m_cpuSum = 0.0;
    m_cpuMin = kCpuMinReset;
    m_cpuMax = kCpuMaxReset;
}

std::wstring HardwareComputation::GetCpuStatisticsText() const
{
    std::wostringstream line;
    line.imbue(std::locale::classic());
    line << L"STATISTICS: " << L"CPU";
    if (m_cpuSamples == 0)
    {
        line << L": NOT READY";
        return line.str();
    }
    line << std::fixed << std::setprecision(1) << L": avg = " << m_cpuAvg << L" " << L"%" << L", min = " << m_cpuMin
         << L" " << L"%" << L", max = " << m_cpuMax << L" " << L"%";
    return line.str();
}

std::wstring HardwareComputation::GetMemoryStatisticsText() const
{
    std::wostringstream line;
    line.imbue(std::locale::classic());
    line << L"STATISTICS: Memory: " << L"total = " << m_memoryTotalKb << L" kB, " << L"shared = " << m_memorySharedKb
         << L" kB, " << L"private = " << m_memoryPrivateKb << L" kB";
    return line.str();
}

std::wstring HardwareComputation::GetHandlesStatisticsText() const
{
    std::wostringstream line;
    line.imbue(std::locale::classic());
    line << L"STATISTICS: PID " << Utf8ToWide(m_processId) << L" Handles: " << m_handleCount;
    return line.str();
}
