/*
 * Checks how a driver name, a channel count and the route settings become a table of named routes,
 * and how the capture and playback routers serve such a table. Built-in families (bypass, stereo
 * pairs, single channels) come first and custom routes are laid over them, so a custom name can
 * replace a built-in one. The table is walked in name order, which the routers keep when they
 * enumerate. Lookups go by exact name and copy the route out, leaving the caller's object alone
 * when nothing matches.
 */
#include "audiodevs/routers/AudioRouteTable.h"
#include "audiodevs/routers/AudioCaptureRouter.h"
#include "audiodevs/routers/AudioPlaybackRouter.h"

#include "core/StringConvert.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using media::AudioRoutesSettings;
using media::AudioRouteTable;
using media::RouteChannelLink;
using media::RoutingDeviceInfo;

// Lists the keys in the table's own order, so a comparison with the result checks the sorting too.
// On the way it verifies that each key equals the name stored inside its route.
std::vector<std::wstring> Names(const AudioRouteTable& table)
{
    std::vector<std::wstring> names;
    for (const auto& [name, route] : table)
    {
        EXPECT_EQ(name, route.Name);
        names.push_back(name);
    }
    return names;
}

struct FamilyCase
{
    const char* label;
    uint32_t channels;
    bool bypass;
    bool stereo;
    bool mono;
    std::vector<std::wstring> expected; // in name order
};

TEST(AudioRouteTable, BuiltInFamiliesGiveTheExpectedRoutes)
{
    // Three channels with all families give 1 bypass, 3 mono and 1 stereo route, since channel 3
    // has no partner. The bypass route does not depend on the count and exists even for zero
    // channels.
    const FamilyCase cases[] = {
        {"nothing requested", 4, false, false, false, {}},
        {"three channels, all families",
         3,
         true,
         true,
         true,
         {L"drv:bypass", L"drv:mono(01)", L"drv:mono(02)", L"drv:mono(03)", L"drv:stereo(01:02)"}},
        {"one channel has no pair", 1, true, true, true, {L"drv:bypass", L"drv:mono(01)"}},
        {"zero channels: bypass only", 0, true, true, true, {L"drv:bypass"}},
        {"four channels, two pairs", 4, false, true, false, {L"drv:stereo(01:02)", L"drv:stereo(03:04)"}},
        {"five channels, last odd channel unpaired",
         5,
         false,
         true,
         false,
         {L"drv:stereo(01:02)", L"drv:stereo(03:04)"}},
        {"two channels mono only", 2, false, false, true, {L"drv:mono(01)", L"drv:mono(02)"}},
    };
    for (const FamilyCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        AudioRoutesSettings settings;
        settings.Bypass = c.bypass;
        settings.Stereo = c.stereo;
        settings.Mono = c.mono;
        EXPECT_EQ(Names(media::BuildAudioRouteTable(L"drv", c.channels, settings)), c.expected);
    }
}

// Every built-in route, whatever the channel count, carries the channel map
// its family promises.
TEST(AudioRouteTable, BuiltInMapsFollowTheirFamily)
{
    // The counts cover none, a lone channel, odd and even numbers, and 101, where the channel
    // number in a name grows to three digits.
    for (uint32_t n : {0u, 1u, 2u, 7u, 8u, 101u})
    {
        SCOPED_TRACE(n);
        AudioRoutesSettings settings;
        settings.Bypass = settings.Stereo = settings.Mono = true;
        const AudioRouteTable table = media::BuildAudioRouteTable(L"D", n, settings);
        // One bypass, n mono and n / 2 stereo routes: 7 channels give 1 + 7 + 3 = 11, and 101 give
        // 1 + 101 + 50 = 152.
        EXPECT_EQ(table.size(), 1 + n + n / 2);

        const RoutingDeviceInfo& bypass = table.at(L"D:bypass");
        EXPECT_EQ(bypass.NumChannels, n);
        // A fatal check, because the loop below indexes the map up to n.
        ASSERT_EQ(bypass.ChannelMap.size(), n);
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_EQ(bypass.ChannelMap[i], (RouteChannelLink{i, i, 1.0f}));

        for (uint32_t i = 0; i < n; ++i)
        {
            // Names count channels from 1 while the links count from 0: index 8 is written 09 and
            // index 9 is written 10.
            const std::wstring num = (i + 1 < 10 ? L"0" : L"") + std::to_wstring(i + 1);
            const RoutingDeviceInfo& mono = table.at(L"D:mono(" + num + L")");
            EXPECT_EQ(mono.NumChannels, 1u);
            EXPECT_EQ(mono.ChannelMap, (std::vector<RouteChannelLink>{{0, i, 1.0f}}));
        }
        // The condition adds on the left and does not subtract from n, which is unsigned and would
        // wrap for 0. With 7 channels, k stops at 2, the pair (05:06).
        for (uint32_t k = 0; 2 * k + 2 <= n; ++k)
        {
            auto num = [](uint32_t v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); };
            const RoutingDeviceInfo& stereo = table.at(L"D:stereo(" + num(2 * k + 1) + L":" + num(2 * k + 2) + L")");
            EXPECT_EQ(stereo.NumChannels, 2u);
            // A link names the route's channel, then the driver's channel, then the gain. For k =
            // 1 the route's channels 0 and 1 are tied to driver channels 2 and 3.
            EXPECT_EQ(stereo.ChannelMap, (std::vector<RouteChannelLink>{{0, 2 * k, 1.0f}, {1, 2 * k + 1, 1.0f}}));
        }
    }
}

TEST(AudioRouteTable, ChannelNumbersUseAtLeastTwoDigits)
{
    AudioRoutesSettings settings;
    settings.Mono = true;
    settings.Stereo = true;
    const AudioRouteTable table = media::BuildAudioRouteTable(L"x", 100, settings);
    for (const wchar_t* name :
         {L"x:mono(01)", L"x:mono(09)", L"x:mono(10)", L"x:mono(100)", L"x:stereo(09:10)", L"x:stereo(99:100)"})
        EXPECT_EQ(table.count(name), 1u) << name;
    // The unpadded form is not an alias, and no route exists past the last channel.
    EXPECT_EQ(table.count(L"x:mono(1)"), 0u);
    EXPECT_EQ(table.count(L"x:mono(101)"), 0u);
}

TEST(AudioRouteTable, CustomRoutesAreCopiedAndLaterNamesReplaceEarlier)
{
    AudioRoutesSettings settings;
    settings.Mono = true;
    // This has the name of a built-in mono route and takes its place. Two links to the same route
    // channel are allowed and keep their order and signs.
    const RoutingDeviceInfo replacement{L"d:mono(02)", {{0, 3, -0.5f}, {0, 2, 0.25f}}, 1};
    const RoutingDeviceInfo first{L"custom", {{1, 0, 2.0f}}, 2};
    // Replaces the earlier route of the same name as a whole: the link with gain 2.0 does not
    // survive, and nothing is merged.
    const RoutingDeviceInfo second{L"custom", {{0, 1, 1.0f}, {1, 1, 1.0f}, {2, 0, 0.5f}}, 3};
    // Neither link fits: driver channel 9 does not exist among 4, and route channel 5 does not
    // exist in a route of 1.
    const RoutingDeviceInfo outOfRange{L"bad", {{0, 9, 1.0f}, {5, 0, 1.0f}}, 1};
    settings.CustomRoutes = {replacement, first, second, outOfRange};

    const AudioRouteTable table = media::BuildAudioRouteTable(L"d", 4, settings);
    EXPECT_EQ(Names(table), (std::vector<std::wstring>{L"bad", L"custom", L"d:mono(01)", L"d:mono(02)", L"d:mono(03)",
                                                       L"d:mono(04)"}));
    EXPECT_EQ(table.at(L"d:mono(02)"), replacement);
    EXPECT_EQ(table.at(L"custom"), second);
    // A map that does not fit is still a route: it is only skipped when mixing.
    EXPECT_EQ(table.at(L"bad"), outOfRange);
}

TEST(AudioRouteTable, RouterLookupsFindExactNamesOnly)
{
    AudioRoutesSettings settings;
    settings.Bypass = settings.Stereo = settings.Mono = true;
    settings.CustomRoutes = {{L"Talk", {{0, 1, 0.5f}}, 1}};
    const media::AudioCaptureRouter router(L"Desk", 4, 48000, 480, settings);

    struct Lookup
    {
        const wchar_t* name;
        bool found;
        uint32_t channels;
        std::vector<RouteChannelLink> map;
    };
    // The misses differ from real names by letter case, missing zero padding or a trailing space,
    // and (02:03) is no pair because pairs begin on odd channel numbers.
    const Lookup lookups[] = {
        {L"Desk:bypass", true, 4, {{0, 0, 1.0f}, {1, 1, 1.0f}, {2, 2, 1.0f}, {3, 3, 1.0f}}},
        {L"Desk:stereo(03:04)", true, 2, {{0, 2, 1.0f}, {1, 3, 1.0f}}},
        {L"Desk:mono(02)", true, 1, {{0, 1, 1.0f}}},
        {L"Talk", true, 1, {{0, 1, 0.5f}}},
        {L"talk", false, 0, {}},
        {L"Desk:mono(2)", false, 0, {}},
        {L"Desk:stereo(02:03)", false, 0, {}},
        {L"Desk:bypass ", false, 0, {}},
        {L"", false, 0, {}},
    };
    for (const Lookup& l : lookups)
    {
        SCOPED_TRACE("route \"" + WideToUtf8(l.name) + "\"");
        // Filled with values no route here has, so the check after a failed lookup can tell
        // whether anything was written to it.
        RoutingDeviceInfo info{L"untouched", {{7, 7, 7.0f}}, 7};
        const RoutingDeviceInfo before = info;
        const ErrInfo err = router.GetRoutingDeviceInfo(l.name, info);
        EXPECT_EQ(err.IsOk(), l.found);
        if (l.found)
        {
            EXPECT_EQ(info, (RoutingDeviceInfo{l.name, l.map, l.channels}));
        }
        else
        {
            EXPECT_EQ(err.GetText(), L"Device not found");
            EXPECT_EQ(info, before);
        }
    }
}

TEST(AudioRouteTable, RoutersEnumerateEveryRouteInNameOrderWithTheirDirection)
{
    AudioRoutesSettings settings;
    settings.Stereo = settings.Mono = true;
    // Routes without links or channels are still listed. Their names fall before and after the
    // built-in ones, since capital A sorts before R and small z after it.
    settings.CustomRoutes = {{L"A first", {}, 0}, {L"z last", {}, 0}};
    const media::AudioPlaybackRouter playback(L"R", 2, 48000, 480, settings);
    const media::AudioCaptureRouter capture(L"R", 2, 48000, 480, settings);
    const std::vector<std::wstring> expected{L"A first", L"R:mono(01)", L"R:mono(02)", L"R:stereo(01:02)", L"z last"};

    struct Direction
    {
        const char* label;
        // Wraps the call so that both router types go through one loop. The lambdas refer to the
        // routers above, which must outlive this table.
        std::function<void(std::function<void(const media::AudioDeviceRef&)>)> enumerate;
        media::AudioDeviceType type;
    };
    const Direction directions[] = {
        {"playback", [&](auto cb) { playback.EnumerateDevices(cb); }, media::AudioDeviceType::Playback},
        {"capture", [&](auto cb) { capture.EnumerateDevices(cb); }, media::AudioDeviceType::Capture},
    };
    for (const Direction& d : directions)
    {
        SCOPED_TRACE(d.label);
        std::vector<media::AudioDeviceRef> seen;
        d.enumerate([&](const media::AudioDeviceRef& ref) { seen.push_back(ref); });
        ASSERT_EQ(seen.size(), expected.size());
        // Both routers list the same names with the Router driver type, and only the direction
        // tells the references apart.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], (media::AudioDeviceRef{expected[i], d.type, media::AudioDriverType::Router}));
    }
}

TEST(AudioRouteTable, RoutersStartCreatedAndKeepTheDriverValues)
{
    // Default settings request no family and hold no custom route, so the table is empty and the
    // callback below is not called even once.
    const media::AudioPlaybackRouter router(L"Main", 6, 44100, 441, {});
    EXPECT_EQ(router.GetState(), media::AudioDeviceState::Created);
    EXPECT_EQ(router.GetDriverName(), L"Main");
    EXPECT_EQ(router.GetNumChannels(), 6u);
    EXPECT_EQ(router.GetSampleRate(), 44100u);
    EXPECT_EQ(router.GetPeriodSizeSamples(), 441u);
    size_t routes = 0;
    router.EnumerateDevices([&](const media::AudioDeviceRef&) { ++routes; });
    EXPECT_EQ(routes, 0u);
}
} // namespace
