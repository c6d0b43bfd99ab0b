#include "audiodevs/system/AudioRouteRegistry.h"

#include "audiodevs/routers/AudioRoutingDriver.h"

namespace media
{
AudioRouteRegistry::AudioRouteRegistry() = default;

AudioRouteRegistry::~AudioRouteRegistry()
{
    m_playback.clear();
    m_capture.clear();
    m_drivers.clear();
}

void AudioRouteRegistry::AddDriver(const AudioRoutingDriverSettings& settings, IAudioSystemInternal* system)
{
    auto driver = std::make_shared<AudioRoutingDriver>(settings, system);
    driver->GetPlaybackRouter().EnumerateDevices(
        [&](const AudioDeviceRef& ref) {
            m_playback.insert_or_assign(ref.Name, Route{driver, ref});
        });
    driver->GetCaptureRouter().EnumerateDevices(
        [&](const AudioDeviceRef& ref) {
            m_capture.insert_or_assign(ref.Name, Route{driver, ref});
        });
    m_drivers.push_back(std::move(driver));
}

void AudioRouteRegistry::AppendRoutes(AudioDeviceType direction, std::vector<AudioDeviceRef>& out) const
{
    for (const auto& [name, route] : TableOf(direction))
        out.push_back(route.Ref);
}

const AudioDeviceRef* AudioRouteRegistry::FindRoute(const std::wstring& name, AudioDeviceType direction) const
{
    const RouteTable& table = TableOf(direction);
    const auto found = table.find(name);
    return found != table.end() ? &found->second.Ref : nullptr;
}

std::shared_ptr<AudioRoutingDriver> AudioRouteRegistry::FindDriver(const std::wstring& name) const
{
    for (const RouteTable* table : {&m_playback, &m_capture})
    {
        const auto found = table->find(name);
        if (found != table->end())
            return found->second.Driver;
    }
    return nullptr;
}
} // namespace media
