/*
 * Expands a driver's channel count into named routes, each a list of links from route channel to
 * driver channel with a gain. One overwriting insert helper serves every block, so their order
 * decides which route keeps a name.
 */
#include "audiodevs/routers/AudioRouteTable.h"

#include "core/FormatWString.h"

namespace media
{
namespace
{
void AddRoute(AudioRouteTable& table, RoutingDeviceInfo route)
{
    // The key is a separate copy, as the stored record keeps its own Name.
    std::wstring key = route.Name;
    table.insert_or_assign(std::move(key), std::move(route));
}
} // namespace

AudioRouteTable BuildAudioRouteTable(const std::wstring& driverName, uint32_t numChannels,
                                     const AudioRoutesSettings& settings)
{
    AudioRouteTable table;
    const wchar_t* const driver = driverName.c_str();

    if (settings.Bypass)
    {
        RoutingDeviceInfo route;
        route.Name = FormatWString(L"%ls:bypass", driver);
        route.NumChannels = numChannels;
        route.ChannelMap.reserve(numChannels);
        for (uint32_t i = 0; i < numChannels; ++i)
            route.ChannelMap.push_back({i, i, 1.0f});
        AddRoute(table, std::move(route));
    }

    if (settings.Stereo)
    {
        // Only complete pairs: a last odd channel has no stereo route. The
        // bound is written without 2k + 2 so that it cannot wrap.
        for (uint32_t first = 0; numChannels >= 2 && first <= numChannels - 2; first += 2)
        {
            // With 5 channels, first takes 0 and 2; 4 exceeds the bound of 3. The check for 2
            // channels keeps the subtraction from wrapping.
            RoutingDeviceInfo route;
            route.Name = FormatWString(L"%ls:stereo(%02u:%02u)", driver, first + 1, first + 2);
            route.NumChannels = 2;
            route.ChannelMap = {{0, first, 1.0f}, {1, first + 1, 1.0f}};
            AddRoute(table, std::move(route));
        }
    }

    if (settings.Mono)
    {
        for (uint32_t i = 0; i < numChannels; ++i)
        {
            RoutingDeviceInfo route;
            // Two digits are a minimum: channel 100 gives mono(100), which the table sorts between
            // mono(10) and mono(11).
            route.Name = FormatWString(L"%ls:mono(%02u)", driver, i + 1);
            route.NumChannels = 1;
            route.ChannelMap = {{0, i, 1.0f}};
            AddRoute(table, std::move(route));
        }
    }

    for (const RoutingDeviceInfo& custom : settings.CustomRoutes)
        AddRoute(table, custom);

    return table;
}
} // namespace media
