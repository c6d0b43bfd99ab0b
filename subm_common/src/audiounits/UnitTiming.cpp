#include "audiounits/UnitTiming.h"

#include <mutex>
#include <utility>

namespace Vantlink
{
namespace
{
std::mutex& TimingMutex()
{
    static std::mutex mutex;
    return mutex;
}

UnitTiming& ProcessTiming()
{
    static UnitTiming timing;
    return timing;
}
} // namespace

UnitTiming GetUnitTiming()
{
    std::lock_guard<std::mutex> lock(TimingMutex());
    return ProcessTiming();
}

void SetUnitTiming(UnitTiming timing)
{
    std::lock_guard<std::mutex> lock(TimingMutex());
    ProcessTiming() = std::move(timing);
}
} // namespace Vantlink
