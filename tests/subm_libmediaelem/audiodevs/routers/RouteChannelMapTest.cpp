#include "audiodevs/routers/RouteChannelMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using media::RouteChannelLink;
using media::RoutingDeviceInfo;

constexpr float kGuard = 12345.0f;
constexpr size_t kGuardFloats = 16;

// Interleaved frames followed by a guard area that no mix may touch.
struct Frames
{
    Frames(uint64_t frames, uint32_t channels, std::mt19937& rng)
        : used(static_cast<size_t>(frames) * channels), data(used + kGuardFloats, kGuard)
    {
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        for (size_t i = 0; i < used; ++i)
            data[i] = dist(rng);
    }
    bool GuardIntact() const
    {
        for (size_t i = used; i < data.size(); ++i)
            if (std::memcmp(&data[i], &kGuard, sizeof(float)) != 0)
                return false;
        return true;
    }
    size_t used;
    std::vector<float> data;
};

// The reference walks link by link over all frames (the mixer walks frame by
// frame over the links); on each destination sample the links still add in
// map order, so both give the same single-precision results.
void ReferenceMix(std::vector<float>& dst, uint32_t dstChannels, const std::vector<float>& src, uint32_t srcChannels,
                  const RoutingDeviceInfo& route, uint64_t frames, bool playback)
{
    for (const RouteChannelLink& link : route.ChannelMap)
    {
        const uint32_t d = playback ? link.DriverChannel : link.RouteChannel;
        const uint32_t s = playback ? link.RouteChannel : link.DriverChannel;
        for (uint64_t f = 0; f < frames; ++f)
        {
            const float product = src[f * srcChannels + s] * link.Gain;
            dst[f * dstChannels + d] = dst[f * dstChannels + d] + product;
        }
    }
}

bool Fits(const RoutingDeviceInfo& route, uint32_t driverChannels)
{
    for (const RouteChannelLink& link : route.ChannelMap)
        if (!(link.RouteChannel < route.NumChannels) || !(link.DriverChannel < driverChannels))
            return false;
    return true;
}

void CheckBothDirections(const RoutingDeviceInfo& route, uint32_t driverChannels, uint64_t frames, std::mt19937& rng)
{
    const bool fits = Fits(route, driverChannels);
    EXPECT_EQ(media::RouteChannelMapFits(route, driverChannels), fits);

    // Playback: route frames into the driver frames.
    {
        const Frames routeFrames(frames, route.NumChannels, rng);
        Frames driverFrames(frames, driverChannels, rng);
        std::vector<float> expected = driverFrames.data;
        if (fits)
            ReferenceMix(expected, driverChannels, routeFrames.data, route.NumChannels, route, frames, true);
        EXPECT_EQ(media::MixRouteIntoDriverFrames(driverFrames.data.data(), driverChannels, routeFrames.data.data(),
                                                  route, frames),
                  fits);
        EXPECT_EQ(driverFrames.data, expected);
        EXPECT_TRUE(driverFrames.GuardIntact());
    }
    // Capture: driver frames into the route frames.
    {
        const Frames driverFrames(frames, driverChannels, rng);
        Frames routeFrames(frames, route.NumChannels, rng);
        std::vector<float> expected = routeFrames.data;
        if (fits)
            ReferenceMix(expected, route.NumChannels, driverFrames.data, driverChannels, route, frames, false);
        EXPECT_EQ(media::MixDriverIntoRouteFrames(routeFrames.data.data(), route, driverFrames.data.data(),
                                                  driverChannels, frames),
                  fits);
        EXPECT_EQ(routeFrames.data, expected);
        EXPECT_TRUE(routeFrames.GuardIntact());
    }
}

struct MapCase
{
    const char* label;
    RoutingDeviceInfo route;
    uint32_t driverChannels;
};

TEST(RouteChannelMap, NamedMapsMatchTheReference)
{
    const MapCase cases[] = {
        {"bypass of four", {L"b", {{0, 0, 1.0f}, {1, 1, 1.0f}, {2, 2, 1.0f}, {3, 3, 1.0f}}, 4}, 4},
        {"stereo pair 03:04", {L"s", {{0, 2, 1.0f}, {1, 3, 1.0f}}, 2}, 4},
        {"mono channel 02", {L"m", {{0, 1, 1.0f}}, 1}, 4},
        {"swapped pair with gains", {L"x", {{0, 1, -0.5f}, {1, 0, 1.75f}}, 2}, 2},
        {"two route channels onto one driver channel", {L"o", {{0, 2, 0.5f}, {1, 2, 0.5f}}, 2}, 3},
        {"one route channel fanned out", {L"f", {{0, 0, 1.0f}, {0, 1, 0.25f}, {0, 4, -1.0f}}, 1}, 5},
        {"repeated identical link adds twice", {L"r", {{0, 0, 1.0f}, {0, 0, 1.0f}}, 1}, 1},
        {"zero gain", {L"z", {{0, 0, 0.0f}}, 1}, 2},
        {"empty map", {L"e", {}, 3}, 3},
        {"no channels at all", {L"n", {}, 0}, 0},
        {"driver channel at the channel count", {L"d", {{0, 0, 1.0f}, {1, 4, 1.0f}}, 2}, 4},
        {"driver channel far out", {L"d", {{0, 0xFFFFFFFFu, 1.0f}}, 1}, 4},
        {"route channel at the channel count", {L"r", {{0, 0, 1.0f}, {2, 1, 1.0f}}, 2}, 4},
        {"links on a route without channels", {L"r", {{0, 0, 1.0f}}, 0}, 4},
        {"links on a driver without channels", {L"r", {{0, 0, 1.0f}}, 1}, 0},
    };
    std::mt19937 rng(8141);
    for (const MapCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        for (uint64_t frames : {0u, 1u, 5u, 480u})
            CheckBothDirections(c.route, c.driverChannels, frames, rng);
    }
}

TEST(RouteChannelMap, RandomMapsMatchTheReference)
{
    std::mt19937 rng(42);
    const float gains[] = {1.0f, 0.0f, -1.0f, 0.5f, 0.70710678f, 1.9f, -3.25f};
    for (int round = 0; round < 400; ++round)
    {
        RoutingDeviceInfo route;
        route.Name = L"random";
        route.NumChannels = rng() % 7;
        const uint32_t driverChannels = rng() % 9;
        const size_t links = rng() % 9;
        // About one map in four gets a link one past either channel count.
        const bool spoil = rng() % 4 == 0;
        for (size_t i = 0; i < links; ++i)
        {
            RouteChannelLink link;
            link.RouteChannel = route.NumChannels == 0 ? 0 : rng() % route.NumChannels;
            link.DriverChannel = driverChannels == 0 ? 0 : rng() % driverChannels;
            link.Gain = gains[rng() % std::size(gains)];
            route.ChannelMap.push_back(link);
        }
        if (spoil && !route.ChannelMap.empty())
        {
            RouteChannelLink& victim = route.ChannelMap[rng() % route.ChannelMap.size()];
            if (rng() % 2)
                victim.RouteChannel = route.NumChannels;
            else
                victim.DriverChannel = driverChannels;
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ": R=" << route.NumChannels << " N=" << driverChannels
                                        << " links=" << links);
        CheckBothDirections(route, driverChannels, 1 + rng() % 64, rng);
    }
}
} // namespace
