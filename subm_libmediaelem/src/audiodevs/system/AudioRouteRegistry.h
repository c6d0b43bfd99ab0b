#pragma once
// The routing drivers of the audio system and the route tables through which
// it lists their routes, finds a route by name and hands a routing device
// the driver that owns its route.
//
// Filled by the audio system's SetSettings before other threads use it and
// only read afterwards, so it takes no lock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/AudioRoutingDriverSettings.h"

namespace media
{
class AudioRoutingDriver;
class IAudioSystemInternal;

class AudioRouteRegistry
{
public:
    AudioRouteRegistry();
    // Clears the route tables, then releases the drivers.
    ~AudioRouteRegistry();

    AudioRouteRegistry(const AudioRouteRegistry&) = delete;
    AudioRouteRegistry& operator=(const AudioRouteRegistry&) = delete;

    // Creates a driver and enters the routes of both its routers; a route
    // name already known is taken by the new driver.
    void AddDriver(const AudioRoutingDriverSettings& settings, IAudioSystemInternal* system);
    // Appends the routes of the direction (Capture or Playback) in name
    // order.
    void AppendRoutes(AudioDeviceType direction, std::vector<AudioDeviceRef>& out) const;
    // The route of exactly that name in the direction's table, or null.
    const AudioDeviceRef* FindRoute(const std::wstring& name, AudioDeviceType direction) const;
    // The driver of the playback route `name`, else of the capture route,
    // else null.
    std::shared_ptr<AudioRoutingDriver> FindDriver(const std::wstring& name) const;

private:
    struct Route
    {
        std::shared_ptr<AudioRoutingDriver> Driver;
        AudioDeviceRef Ref;
    };
    using RouteTable = std::map<std::wstring, Route>;

    const RouteTable& TableOf(AudioDeviceType direction) const
    {
        return direction == AudioDeviceType::Capture ? m_capture : m_playback;
    }

    RouteTable m_playback;
    RouteTable m_capture;
    std::vector<std::shared_ptr<AudioRoutingDriver>> m_drivers;
};
} // namespace media
