/*
 * Keeps the process-wide list of ASIO driver factories and gives out drivers from it by name.
 * Registration changes the list under its mutex; an AsioDrivers object copies the names once when
 * constructed, but looks up the factory in the live list when it loads. The sample type helpers
 * are plain lookups.
 */
#include "audiodevs/asio/AsioHost.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace media
{
namespace
{
struct Registry
{
    std::mutex mutex;
    std::vector<std::pair<std::wstring, AsioDriverFactory>> drivers;
};

Registry& GetRegistry()
{
    // Built on first use, so registration from another file's static initialiser finds it ready.
    static Registry registry;
    return registry;
}
} // namespace

uint32_t AsioSampleBytes(int32_t type)
{
    switch (type)
    {
    case 0:
    case 16: return 2;
    case 1:
    case 17: return 3;
    case 4:
    case 20: return 8;
    // Also the answer for unknown values, so a result of 4 does not prove that the type is known.
    default: return 4;
    }
}

const std::wstring& AsioSampleTypeToString(int32_t type)
{
    static const std::map<int32_t, std::wstring> names = {
        {0, L"ASIOSTInt16MSB"},     {1, L"ASIOSTInt24MSB"},     {2, L"ASIOSTInt32MSB"},
        {3, L"ASIOSTFloat32MSB"},   {4, L"ASIOSTFloat64MSB"},   {8, L"ASIOSTInt32MSB16"},
        {9, L"ASIOSTInt32MSB18"},   {10, L"ASIOSTInt32MSB20"},  {11, L"ASIOSTInt32MSB24"},
        {16, L"ASIOSTInt16LSB"},    {17, L"ASIOSTInt24LSB"},    {18, L"ASIOSTInt32LSB"},
        {19, L"ASIOSTFloat32LSB"},  {20, L"ASIOSTFloat64LSB"},  {24, L"ASIOSTInt32LSB16"},
        {25, L"ASIOSTInt32LSB18"},  {26, L"ASIOSTInt32LSB20"},  {27, L"ASIOSTInt32LSB24"},
        {32, L"ASIOSTDSDInt8LSB1"}, {33, L"ASIOSTDSDInt8MSB1"}, {40, L"ASIOSTDSDInt8NER8"},
    };
    static const std::wstring empty;
    const auto it = names.find(type);
    return it != names.end() ? it->second : empty;
}

void RegisterAsioDriver(const std::wstring& name, AsioDriverFactory factory)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (auto& entry : registry.drivers)
        if (entry.first == name)
        {
            // Replaced in place: the driver keeps its position in the list.
            entry.second = std::move(factory);
            return;
        }
    registry.drivers.emplace_back(name, std::move(factory));
}

void UnregisterAsioDriver(const std::wstring& name)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::erase_if(registry.drivers, [&](const auto& entry) { return entry.first == name; });
}

AsioDrivers::AsioDrivers()
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const auto& entry : registry.drivers)
        m_names.push_back(entry.first);
}

AsioDrivers::~AsioDrivers() = default;

bool AsioDrivers::LoadDriver(const std::wstring& name)
{
    // The old driver goes first, so after a failed load none is current.
    RemoveCurrentDriver();
    // Copied under the lock but called after it is released, so a factory may itself use the
    // registry without locking the mutex twice.
    AsioDriverFactory factory;
    {
        Registry& registry = GetRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        for (const auto& entry : registry.drivers)
            if (entry.first == name)
                factory = entry.second;
    }
    if (!factory)
        return false;
    m_current = factory();
    return m_current != nullptr;
}

void AsioDrivers::RemoveCurrentDriver()
{
    m_current.reset();
}
} // namespace media
