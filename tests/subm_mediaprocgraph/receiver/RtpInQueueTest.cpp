#include "receiver/RtpInQueue.h"

#include "net/Packet.h"
#include "rtp/RtpHeader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Network::RtpInQueue;
using Network::RtpInQueueEvent;

std::unique_ptr<Network::Packet> At(std::uint16_t sequence)
{
    auto p = Network::Packet::Create(12);
    p->Resize(12);
    Network::RtpHeader h(p->GetData());
    h.Init(2);
    h.SetSequenceNumber(sequence);
    return p;
}

struct QueueRun
{
    std::vector<int> out; // sequence numbers, -1 for a missing packet
    std::vector<int> events;
};

// Starts the queue at `first` (a reset on the first packet), then pushes
// the rest.
QueueRun Feed(std::uint32_t size, std::uint16_t first, const std::vector<std::uint16_t>& rest)
{
    QueueRun run;
    RtpInQueue queue(L"Q");
    queue.Configure(size, 200);
    queue.SetOutput([&run](std::unique_ptr<Network::Packet> p) {
        run.out.push_back(p ? Network::RtpHeader(p->GetData()).GetSequenceNumber() : -1);
    });
    queue.AddListener([&run](RtpInQueueEvent e) { run.events.push_back(static_cast<int>(e)); });
    queue.Push(At(first));
    run.events.clear();
    for (std::uint16_t s : rest)
        queue.Push(At(s));
    return run;
}

TEST(RtpInQueueTest, ReordersFillsAndResynchronises)
{
    struct Case
    {
        const char* what;
        std::uint16_t first;
        std::vector<std::uint16_t> rest;
        std::vector<int> out;
        std::vector<int> events;
    };
    const std::vector<Case> cases{
        {"swap", 10, {12, 11}, {10, 11, 12}, {5}},
        {"held until the gap closes", 10, {13, 11, 12}, {10, 11, 12, 13}, {5}},
        {"window flushed", 10, {14}, {10, -1, -1, -1, 14}, {2, 6, 6, 6}},
        {"window flushed further", 10, {15}, {10, -1, -1, -1, -1, 15}, {2, 6, 6, 6, 6}},
        {"forward reset", 10, {16}, {10, 16}, {3}},
        {"repeat dropped", 10, {10}, {10}, {}},
        {"late dropped", 10, {11, 12, 13, 14, 15, 10}, {10, 11, 12, 13, 14, 15}, {0}},
        {"backward reset", 300, {99}, {300, 99}, {1}},
        {"wrap", 65000, {65535, 0, 1}, {65000, 65535, 0, 1}, {3}},
        {"numbers just below the wrap count as late", 0, {65535, 65534}, {0}, {0, 0}},
        {"duplicate held", 10, {12, 12, 11}, {10, 11, 12}, {5}},
        {"reset drops held", 10, {12, 40}, {10, 40}, {3, 4}},
    };
    for (const Case& c : cases)
    {
        const QueueRun run = Feed(2, c.first, c.rest);
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.events, c.events) << c.what;
    }
}

TEST(RtpInQueueTest, ExpectedNumberKeepsCountingPastTheWrap)
{
    RtpInQueue queue(L"Q");
    queue.Configure(2, 200);
    std::vector<int> out;
    queue.SetOutput([&out](std::unique_ptr<Network::Packet> p) { out.push_back(p ? 1 : 0); });
    queue.Push(At(65000));
    queue.Push(At(65535)); // ahead of the window: resynchronises
    queue.Push(At(0));
    EXPECT_EQ(queue.GetExpected(), 65537u);
    // Too short to hold a header: ignored.
    auto tiny = Network::Packet::Create(4);
    tiny->Resize(4);
    queue.Push(std::move(tiny));
    EXPECT_EQ(out.size(), 3u);
}
// Giving the expected packet up (its playout time has come while later ones
// wait): it goes out as missing, then the held packets that follow it in
// order; a second gap stays until given up too. Nothing happens while none
// is held.
TEST(RtpInQueueTest, GivingUpTheExpectedPacketReleasesWhatFollowsIt)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint16_t> before; // pushed after 10
        int giveUps;
        std::vector<std::uint16_t> after;
        std::vector<int> out;
        std::vector<int> events;
        std::uint32_t held;
    };
    const std::vector<Case> cases{
        {"nothing held", {}, 1, {}, {10}, {}, 0},
        {"one lost", {12, 13}, 1, {}, {10, -1, 12, 13}, {6, 5}, 0},
        {"two gaps, the first given up", {12, 14}, 1, {}, {10, -1, 12}, {6, 5}, 1},
        {"two gaps, both given up", {12, 14}, 2, {}, {10, -1, 12, -1, 14}, {6, 5, 6, 5}, 0},
        {"two lost in a row", {13}, 2, {}, {10, -1, -1, 13}, {6, 6, 5}, 0},
        {"given up, then the late one", {12}, 1, {11}, {10, -1, 12}, {6, 5, 0}, 0},
    };
    for (const Case& c : cases)
    {
        QueueRun run;
        RtpInQueue queue(L"Q");
        queue.Configure(4, 200);
        queue.SetOutput([&run](std::unique_ptr<Network::Packet> p) {
            run.out.push_back(p ? Network::RtpHeader(p->GetData()).GetSequenceNumber() : -1);
        });
        queue.AddListener([&run](RtpInQueueEvent e) { run.events.push_back(static_cast<int>(e)); });
        queue.Push(At(10));
        run.events.clear();
        for (std::uint16_t sequence : c.before)
            queue.Push(At(sequence));
        for (int k = 0; k < c.giveUps; ++k)
            queue.GiveUpExpected();
        for (std::uint16_t sequence : c.after)
            queue.Push(At(sequence));
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.events, c.events) << c.what;
        EXPECT_EQ(queue.GetHeld(), c.held) << c.what;
    }
}
} // namespace
