// Packet pipes: joining by name, offering packets to receivers in order,
// leaving, and joining/leaving/pushing from several threads.

#include "net/IPacketPipeReceiver.h"
#include "net/IPacketPipeSubscriber.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Network::IPacketPipeReceiver;
using Network::IPacketPipeSubscriber;
using Network::Packet;
using Network::PacketPipe;
using Network::PacketPipeManager;

namespace
{
// A packet that counts its deletions, so a test sees when a pipe deletes it.
class CountedPacket : public Packet
{
public:
    explicit CountedPacket(std::atomic<int>& deleted, uint8_t tag) : m_deleted(deleted) { Append(&tag, 1); }
    ~CountedPacket() override { ++m_deleted; }

private:
    std::atomic<int>& m_deleted;
};

// Takes a packet when told to, and records the first byte of every packet it
// is offered.
class Receiver final : public IPacketPipeReceiver
{
public:
    explicit Receiver(bool takes = true) : m_takes(takes) {}
    virtual ~Receiver() = default;

    void OnPipePacket(std::unique_ptr<Packet>& packet) override
    {
        offered.push_back(packet->GetData()[0]);
        if (m_takes)
            taken.push_back(std::move(packet));
    }

    std::vector<uint8_t> offered;
    std::vector<std::unique_ptr<Packet>> taken;

private:
    bool m_takes;
};

class Subscriber final : public IPacketPipeSubscriber
{
public:
    virtual ~Subscriber() = default;
    void OnPipeEvent(uint32_t) override {}
};

class NetPipe : public ::testing::Test
{
protected:
    std::unique_ptr<Packet> MakePacket(uint8_t tag) { return std::make_unique<CountedPacket>(m_deleted, tag); }
    void Push(PacketPipe& pipe, uint8_t tag)
    {
        std::unique_ptr<Packet> packet = MakePacket(tag);
        pipe.Push(packet);
        EXPECT_EQ(nullptr, packet);
    }

    PacketPipeManager m_manager;
    std::atomic<int> m_deleted{0};
    // Member keys: the addresses of these.
    int m_producer = 0;
    int m_consumer = 0;
};
} // namespace

TEST_F(NetPipe, PartiesJoiningOneNameShareThePipeAndItsPackets)
{
    const std::shared_ptr<PacketPipe> producerSide = m_manager.JoinPipe(L"TcpAudio", &m_producer);
    const std::shared_ptr<PacketPipe> consumerSide = m_manager.JoinPipe(L"TcpAudio", &m_consumer);
    const std::shared_ptr<PacketPipe> otherName = m_manager.JoinPipe(L"tcpaudio", &m_consumer);
    ASSERT_EQ(producerSide, consumerSide);
    EXPECT_NE(producerSide, otherName);
    EXPECT_EQ(L"TcpAudio", producerSide->GetName());

    Receiver receiver;
    consumerSide->AddReceiver(&m_consumer, &receiver);
    for (uint8_t tag = 1; tag <= 5; ++tag)
        Push(*producerSide, tag);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5}), receiver.offered);
    EXPECT_EQ(5u, receiver.taken.size());
    EXPECT_EQ(0, m_deleted.load());
}

TEST_F(NetPipe, EmptyNameIsAnOrdinaryName)
{
    const auto first = m_manager.JoinPipe(L"", &m_producer);
    EXPECT_EQ(first, m_manager.JoinPipe(L"", &m_consumer));
}

TEST_F(NetPipe, PacketGoesToTheFirstReceiverThatTakesIt)
{
    struct Case
    {
        const char* what;
        bool aTakes;
        bool bTakes;
        size_t takenByA;
        size_t takenByB;
        int deleted;
    };
    const Case cases[] = {
        {"A takes: B never sees it", true, true, 1, 0, 0},
        {"A passes: B takes", false, true, 0, 1, 0},
        {"nobody takes: deleted", false, false, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_deleted = 0;
        PacketPipeManager manager;
        const auto pipe = manager.JoinPipe(L"pipe", &m_consumer);
        Receiver a(c.aTakes);
        Receiver b(c.bTakes);
        pipe->AddReceiver(&m_consumer, &a);
        pipe->AddReceiver(&m_consumer, &b);
        Push(*pipe, 7);
        EXPECT_EQ(1u, a.offered.size());
        EXPECT_EQ(c.aTakes ? 0u : 1u, b.offered.size());
        EXPECT_EQ(c.takenByA, a.taken.size());
        EXPECT_EQ(c.takenByB, b.taken.size());
        EXPECT_EQ(c.deleted, m_deleted.load());
    }
}

TEST_F(NetPipe, PushWithoutReceiversDeletesThePacket)
{
    const auto pipe = m_manager.JoinPipe(L"pipe", &m_producer);
    Push(*pipe, 1);
    EXPECT_EQ(1, m_deleted.load());
}

TEST_F(NetPipe, OnlyMembersRegister)
{
    const auto pipe = m_manager.JoinPipe(L"pipe", &m_producer);
    Receiver stranger;
    Subscriber subscriber;
    pipe->AddReceiver(&m_consumer, &stranger);
    pipe->AddSubscriber(&m_consumer, &subscriber);
    Push(*pipe, 1);
    EXPECT_TRUE(stranger.offered.empty());
    EXPECT_EQ(1, m_deleted.load());
}

TEST_F(NetPipe, LeavingRemovesEveryEntryOfTheMemberAndKeepsTheOthersInOrder)
{
    const auto pipe = m_manager.JoinPipe(L"pipe", &m_producer);
    m_manager.JoinPipe(L"pipe", &m_consumer);
    Receiver leaving(false);
    Receiver first(false);
    Receiver second(true);
    Subscriber subscriber;
    pipe->AddReceiver(&m_producer, &leaving);
    pipe->AddReceiver(&m_consumer, &first);
    pipe->AddReceiver(&m_producer, &leaving); // twice: both entries go
    pipe->AddReceiver(&m_consumer, &second);
    pipe->AddSubscriber(&m_producer, &subscriber);
    Push(*pipe, 1);
    EXPECT_EQ((std::vector<uint8_t>{1, 1}), leaving.offered);

    pipe->Leave(&m_producer);
    Push(*pipe, 2);
    EXPECT_EQ((std::vector<uint8_t>{1, 1}), leaving.offered);
    EXPECT_EQ((std::vector<uint8_t>{1, 2}), first.offered);
    EXPECT_EQ((std::vector<uint8_t>{1, 2}), second.offered);

    // The former member registers nothing any more.
    pipe->AddReceiver(&m_producer, &leaving);
    Push(*pipe, 3);
    EXPECT_EQ(2u, leaving.offered.size());
    // The consumer still holds the name.
    EXPECT_EQ(pipe, m_manager.JoinPipe(L"pipe", &m_consumer));
}

TEST_F(NetPipe, LastLeaveRemovesTheNameAndAnOldHolderCannotRemoveTheNewPipe)
{
    const auto old = m_manager.JoinPipe(L"pipe", &m_producer);
    m_manager.JoinPipe(L"pipe", &m_producer); // joining twice changes nothing
    Receiver receiver;
    old->AddReceiver(&m_producer, &receiver);
    old->Leave(&m_producer);

    // The old pipe still works for its holder; its receivers are gone.
    Push(*old, 1);
    EXPECT_TRUE(receiver.offered.empty());
    EXPECT_EQ(1, m_deleted.load());

    const auto fresh = m_manager.JoinPipe(L"pipe", &m_consumer);
    EXPECT_NE(old, fresh);
    // A stale leave through the old, empty pipe leaves the new one in place.
    old->Leave(&m_producer);
    old->Leave(&m_consumer);
    EXPECT_EQ(fresh, m_manager.JoinPipe(L"pipe", &m_consumer));
}

TEST_F(NetPipe, ConcurrentJoinLeaveAndPushAreSafe)
{
    // Each thread joins, registers a receiver, pushes, and leaves, over a few
    // shared names; a pipe may vanish and be remade under it at any time.
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    const std::wstring names[] = {L"a", L"b", L"c"};
    std::atomic<int> received{0};
    std::atomic<int> pushed{0};
    struct CountingReceiver final : IPacketPipeReceiver
    {
        explicit CountingReceiver(std::atomic<int>& count) : m_count(count) {}
        virtual ~CountingReceiver() = default;
        void OnPipePacket(std::unique_ptr<Packet>& packet) override
        {
            ++m_count;
            packet.reset();
        }
        std::atomic<int>& m_count;
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            CountingReceiver receiver(received);
            for (int round = 0; round < kRounds; ++round)
            {
                const std::wstring& name = names[static_cast<size_t>(round + t) % 3];
                const auto pipe = m_manager.JoinPipe(name, &receiver);
                pipe->AddReceiver(&receiver, &receiver);
                std::unique_ptr<Packet> packet = MakePacket(static_cast<uint8_t>(t));
                pipe->Push(packet);
                ++pushed;
                pipe->Leave(&receiver);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // A thread's own receiver is registered while it pushes: every packet was
    // taken by someone, none deleted.
    EXPECT_EQ(kThreads * kRounds, pushed.load());
    EXPECT_EQ(kThreads * kRounds, received.load());
    EXPECT_EQ(kThreads * kRounds, m_deleted.load()); // the receivers dropped them
    // Everybody left: every name is free again.
    int probe = 0;
    for (const std::wstring& name : names)
    {
        const auto pipe = m_manager.JoinPipe(name, &probe);
        Receiver receiver;
        pipe->AddReceiver(&probe, &receiver);
        Push(*pipe, 9);
        EXPECT_EQ(1u, receiver.offered.size()) << "a leftover receiver took the packet";
    }
}
