#include "rtpmanager/RtpAudioManager.h"
#include "rtpmanager/RtpManager.h"
#include "rtpmanager/RtpManagerFactory.h"
#include "rtpmanager/RtpRecvChan.h"
#include "rtpmanager/RtpTestPackets.h"

#include "net/ISyncTarget.h"
#include "net/NetManagerFactory.h"
#include "rtp/RtpHeader.h"

#include "EnvTestDebugLog.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

using rtptest::StereoPacket;

namespace
{
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(RtpManagerInfoTest, FrequencyIsCheckedBeforePacketSize)
{
    struct Case
    {
        std::uint32_t freq;
        std::uint32_t samples;
        const wchar_t* error;
    };
    const Case cases[] = {{0, 0, L"SampleFreq con not be 0"},
                          {0, 192, L"SampleFreq con not be 0"},
                          {48000, 0, L"PacketSmplSize rate con not be 0"},
                          {48000, 192, L""}};
    for (const Case& c : cases)
    {
        Network::RtpManagerInfo info;
        info.SampleFreq = c.freq;
        info.PacketSmplSize = c.samples;
        ErrInfo err = info.IsValid();
        EXPECT_EQ(err.SetHandled().GetText(), c.error) << c.freq << " " << c.samples;
    }
}

TEST(RtpMulDivTest, ExactIsRoundedTowardZeroAndHeldAtTheLimits)
{
    struct Case
    {
        std::int64_t value;
        std::uint32_t multiplier;
        std::uint32_t divisor;
        std::int64_t result;
    };
    const Case cases[] = {
        {-3, 2, 4, -1},
        {std::int64_t{1} << 40, 1000, 1000, std::int64_t{1} << 40},
        {(std::int64_t{1} << 40) + 7, 1000, 3, 366503875927666},
        // lo x multiplier plus the shifted remainder exceeds 64 bits here.
        {0x1FFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, 8589934588},
        {-0x1FFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, -8589934588},
        {0, 5, 0, 0},
        {12345, 7, 0, 0}, // no division by zero
        {kMin, 1, 1, kMin},
        {kMin, 1, 2, kMin / 2},
        {kMin, 2, 1, kMin}, // held
        {kMax, 2, 1, kMax}, // held
        {kMax, 1, 1, kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Network::MulDivExact(c.value, c.multiplier, c.divisor), c.result)
            << c.value << " x " << c.multiplier << " / " << c.divisor;
}

TEST(RtpMulDivTest, DoubleIsTruncatedAndHeld)
{
    EXPECT_EQ(Network::MulDivDouble(3, 10000000, 3), 10000000);
    EXPECT_EQ(Network::MulDivDouble(-7, 1, 2), -3);
    EXPECT_EQ(Network::MulDivDouble(7, 1, 0), 0);
    EXPECT_EQ(Network::MulDivDouble(kMax, 10000000, 1), kMax);
    EXPECT_EQ(Network::MulDivDouble(kMin, 10000000, 1), kMin);
    EXPECT_EQ(Network::MulDivDouble(kMin, -1, 1), kMax);
}

TEST(RtpManagerFactoryTest, CreatesTheManagerAndTheClock)
{
    std::unique_ptr<Network::INetManager> netManager(Network::CreateNetManager(L"RtpTest", false, 1, false));
    auto manager = Network::CreateRtpAudioManager(L"", *netManager);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetManager().GetName(), L"RtpManager");
    EXPECT_TRUE(Network::CreateSyncManager(L"Clock", 1));
}

class RecordingTarget : public Network::ISyncTarget
{
public:
    void OnSync(Network::ISyncSource*, std::int64_t position, std::uint32_t rate) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_positions.push_back(position);
        m_rate = rate;
    }
    std::vector<std::int64_t> Positions()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_positions;
    }
    std::uint32_t Rate()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_rate;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int64_t> m_positions;
    std::uint32_t m_rate = 0;
};

// A manager whose receive channels have no address, so the tests hand the
// datagrams over themselves.
class RtpManagerSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_netManager.reset(Network::CreateNetManager(L"RtpTest", true, 1, false));
        m_manager = std::make_unique<Network::RtpAudioManager>(L"Unit", *m_netManager);
        m_manager->AddTarget(&m_target);
    }
    void Init(size_t channels, std::uint32_t size = 9, std::uint32_t delay = 5)
    {
        Network::RtpManagerInfo info;
        info.SampleFreq = 48000;
        info.PacketSmplSize = 192;
        info.BufferSize = size;
        info.BufferDelay = delay;
        info.RecvChans.resize(channels);
        ASSERT_TRUE(m_manager->Init(info).IsOk());
    }
    void Feed(size_t channel, std::uint16_t seq, std::uint32_t ts, float value = 0.25f)
    {
        Network::RtpManager& manager = m_manager->GetManager();
        manager.OnRtpPacket(manager.GetRecvChan(static_cast<std::uint32_t>(channel)).get(),
                            StereoPacket(100, seq, ts, 192, value, -value));
    }
    // The sequence number of the packet each pull returned (-1: none).
    std::vector<int> Pull(size_t times)
    {
        std::vector<int> seqs;
        std::vector<Network::RtpPacket> packets;
        for (size_t i = 0; i < times; ++i)
        {
            m_manager->PullPackets(packets);
            seqs.push_back(packets[0].GetPacket() ? Network::RtpHeader(packets[0].GetData()).GetSequenceNumber() : -1);
        }
        return seqs;
    }
    size_t Logged(const wchar_t* text) const
    {
        size_t count = 0;
        for (const auto& record : m_log->Records())
            count += record.text.find(text) != std::wstring::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    std::unique_ptr<Network::INetManager> m_netManager;
    RecordingTarget m_target;
    std::unique_ptr<Network::RtpAudioManager> m_manager;
};

TEST_F(RtpManagerSyncTest, FirstPacketLocksWithTheDelayAhead)
{
    Init(1);
    Feed(0, 100, 1000);
    EXPECT_EQ(m_target.Positions(), (std::vector<std::int64_t>{-1, 1000}));
    EXPECT_EQ(m_target.Rate(), 48000u);
    EXPECT_EQ(Logged(L"Unit: RTP sync LOCK: SeqNumPos=95, SeqNum=100, PosInBuf=5"), 1u);
    EXPECT_EQ(Pull(6), (std::vector<int>{-1, -1, -1, -1, -1, 100}));
    EXPECT_TRUE(m_manager->IsStreamOk(0));
    EXPECT_FALSE(m_manager->IsStreamOk(1));
}

TEST_F(RtpManagerSyncTest, SequenceNumbersWrapAndOnlyNewTimestampsTick)
{
    Init(1);
    Feed(0, 65535, 4000);
    Feed(0, 0, 4192);
    Feed(0, 0, 4192); // a repeat: no new timestamp
    EXPECT_EQ(m_target.Positions(), (std::vector<std::int64_t>{-1, 4000, 4192}));
    EXPECT_EQ(Pull(7), (std::vector<int>{-1, -1, -1, -1, -1, 65535, 0}));
    EXPECT_EQ(Logged(L"RTP sync LOST"), 0u);
}

TEST_F(RtpManagerSyncTest, WindowViolationsLoseAndRelockAtOnce)
{
    Init(1);
    Feed(0, 10, 0);
    // 9 positions ahead of the read position leaves the window.
    Feed(0, 14, 768);
    EXPECT_EQ(Logged(L"RTP sync LOST"), 1u);
    EXPECT_EQ(Logged(L"Unit: RTP sync LOST: SeqNumPos=5, SeqNum=14, seq_num=14, old_seq_num=10, PosInBuf=9"), 1u);
    EXPECT_EQ(Logged(L"RTP sync LOCK"), 2u);
    EXPECT_EQ(m_target.Positions(), (std::vector<std::int64_t>{-1, 0, -1, 768}));

    // A late packet is dropped without a loss.
    Feed(0, 8, 1000);
    EXPECT_EQ(Logged(L"RTP sync LOST"), 1u);

    // The reader overtaking the newest packet loses sync with the next one.
    Pull(7);
    Feed(0, 15, 960);
    EXPECT_EQ(Logged(L"RTP sync LOST"), 2u);
    EXPECT_EQ(m_target.Positions().back(), 960);
    EXPECT_EQ(m_target.Positions()[m_target.Positions().size() - 2], -1);
}

TEST_F(RtpManagerSyncTest, DatagramsTooShortForAHeaderAreDropped)
{
    Init(1);
    Network::RtpManager& manager = m_manager->GetManager();
    for (size_t size : {0, 1, 11})
    {
        auto packet = std::make_unique<Network::Packet>(size);
        std::vector<std::uint8_t> bytes(size, 0x80);
        packet->Append(bytes.data(), bytes.size());
        manager.OnRtpPacket(manager.GetRecvChan(0).get(), std::move(packet));
    }
    manager.OnRtpPacket(manager.GetRecvChan(0).get(), nullptr);
    EXPECT_TRUE(m_target.Positions().empty());
    EXPECT_EQ(Logged(L"RTP sync LOCK"), 0u);
}

TEST_F(RtpManagerSyncTest, ReceivedAudioIsConvertedAndAnythingElseIsSilence)
{
    Init(2, 9, 0);
    std::vector<float> memory(4 * 192, 9.0f);
    std::vector<float*> buffers{memory.data(), memory.data() + 192, memory.data() + 384, nullptr};

    Feed(0, 7, 0, 0.5f);
    // Channel 1 gets a mono 48 kHz packet (type 110 carries one channel):
    // the wrong layout for a stereo stream.
    Network::RtpManager& manager = m_manager->GetManager();
    auto mono = Network::CreateRtpPcmPacket(110, 192);
    Network::RtpHeader(mono->GetData()).SetSequenceNumber(7);
    manager.OnRtpPacket(manager.GetRecvChan(1).get(), std::move(mono));

    m_manager->RecvAudio(buffers, 192);
    EXPECT_NEAR(memory[0], 0.5f, 1e-6);
    EXPECT_NEAR(memory[191], 0.5f, 1e-6);
    EXPECT_NEAR(memory[192], -0.5f, 1e-6);
    // Not left with what it held before.
    EXPECT_EQ(memory[384], 0.0f);
    EXPECT_EQ(memory[575], 0.0f);

    // No packet: silence everywhere.
    std::fill(memory.begin(), memory.end(), 9.0f);
    m_manager->RecvAudio(buffers, 192);
    EXPECT_EQ(memory[0], 0.0f);
    EXPECT_EQ(memory[200], 0.0f);

    // A buffer count that does not match the streams leaves everything alone.
    std::fill(memory.begin(), memory.end(), 9.0f);
    m_manager->RecvAudio({memory.data()}, 192);
    EXPECT_EQ(memory[0], 9.0f);
}

TEST_F(RtpManagerSyncTest, StopWaitsForATickThatIsRunning)
{
    Init(1);
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    std::atomic<int> ticks{0};
    struct BlockingTarget : Network::ISyncTarget
    {
        std::function<void(std::int64_t)> body;
        void OnSync(Network::ISyncSource*, std::int64_t position, std::uint32_t) override { body(position); }
    } blocking;
    ASSERT_TRUE(m_manager->Start().IsOk());
    blocking.body = [&](std::int64_t position) {
        ++ticks;
        if (position < 0)
            return;
        entered = true;
        // Still inside the tick when Stop begins.
        EXPECT_TRUE(testsupport::WaitFor([&] { return !m_manager->IsStarted(); }));
        finished = true;
    };
    m_manager->AddTarget(&blocking);
    std::shared_ptr<Network::RtpRecvChan> channel = m_manager->GetManager().GetRecvChan(0);
    std::thread receiver([&] { m_manager->GetManager().OnRtpPacket(channel.get(), StereoPacket(100, 1, 192, 192, 0, 0)); });
    ASSERT_TRUE(testsupport::WaitFor([&] { return entered.load(); }));
    m_manager->Stop();
    EXPECT_TRUE(finished.load());
    receiver.join();

    const int before = ticks.load();
    m_manager->GetManager().OnRtpPacket(channel.get(), StereoPacket(100, 2, 384, 192, 0, 0));
    EXPECT_EQ(ticks.load(), before);
    ErrInfo err = m_manager->DelTarget(&blocking);
    EXPECT_TRUE(err.IsOk());
}

TEST(RtpManagerSendTest, NumbersEveryPeriodAndSendsToEachDestination)
{
    std::unique_ptr<Network::INetManager> netManager(Network::CreateNetManager(L"RtpTest", true, 1, false));
    rtptest::UdpEndpoint peer("127.0.0.1", 0);
    ASSERT_TRUE(peer.IsBound());
    Network::RtpAudioManager manager(L"Send", *netManager);
    Network::RtpManagerInfo info;
    info.SampleFreq = 44100;
    info.PacketSmplSize = 192;
    info.SendChans.resize(2);
    info.SendChans[0].Address1 = Network::SockAddr(L"127.0.0.1", peer.GetPort());
    info.SendChans[0].PayloadType = 101;
    info.SendChans[1].PayloadType = 101; // no destination: nothing sent
    ASSERT_TRUE(manager.Init(info).IsOk());

    std::vector<float> left(192, 0.25f);
    std::vector<float> right(192, -0.75f);
    for (int period = 0; period < 3; ++period)
        manager.SendAudio({left.data(), right.data(), nullptr, nullptr}, 192);
    for (std::uint16_t period = 0; period < 3; ++period)
    {
        std::unique_ptr<Network::Packet> packet = peer.Receive();
        ASSERT_TRUE(packet);
        Network::RtpHeader header(packet->GetData());
        EXPECT_EQ(header.GetPayloadType(), 101);
        EXPECT_EQ(header.GetSequenceNumber(), period);
        EXPECT_EQ(header.GetTimestamp(), period * 192u);
        std::vector<float> samples(192);
        ASSERT_EQ(Network::ReadRtpPcmSamples(*packet, samples.data(), 1, 1, 0, 192), 192u);
        EXPECT_NEAR(samples[100], -0.75f, 1e-6);
    }

    // The wrong buffer count sends nothing; SendPackets alone still counts.
    manager.SendAudio({left.data()}, 192);
    std::vector<Network::RtpPacket> none;
    EXPECT_EQ(manager.SendPackets(none), 192u);
    manager.SendAudio({left.data(), right.data(), nullptr, nullptr}, 192);
    std::unique_ptr<Network::Packet> packet = peer.Receive();
    ASSERT_TRUE(packet);
    EXPECT_EQ(Network::RtpHeader(packet->GetData()).GetSequenceNumber(), 4);

    ErrInfo err = manager.SetPayloadType(5, 100);
    EXPECT_EQ(err.SetHandled().GetText(), L"Incorrect channel index");
    err = manager.SetSendChanAddr(2, Network::SockAddr(), Network::SockAddr());
    EXPECT_EQ(err.SetHandled().GetText(), L"Incorrect channel index");
    RecordingTarget stranger;
    err = manager.DelTarget(&stranger);
    EXPECT_EQ(err.SetHandled().GetText(), L"Sync target not found");
}
} // namespace
