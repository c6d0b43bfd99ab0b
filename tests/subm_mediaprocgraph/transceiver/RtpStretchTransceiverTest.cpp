/*
 * Runs the transceiver over UDP sockets on the loopback address, from Init and Start through
 * sending to Stop or Deinit. The fixture supplies the network manager and the metrics registry
 * that the transceivers use, builds their settings from two port numbers and makes blocks of a
 * sine tone. Conditions that depend on other threads are waited for with WaitFor, not checked at
 * once. The last test keeps two audio threads calling in while the transceiver is taken down.
 */
#include "transceiver/RtpStretchTransceiver.h"

#include "receiver/RtpStretchReceiver.h"
#include "senders/IRtpAudioSender.h"
#include "stretch_buf/ISyncStretchBuffer.h"
#include "stretch_buf/SoxrStretchBuffer.h"

#include "LoopbackPort.h"
#include "WaitFor.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/NetManagerFactory.h"

#include <gtest/gtest.h>


#include <atomic>
#include <sstream>
#include <thread>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace Network;

using mediatest::FreeUdpPort;

class RtpStretchTransceiverTest : public ::testing::Test
{
protected:
    // Calling it twice with the ports swapped joins two ends: Info(portA, portB) listens where
    // Info(portB, portA) sends.
    RtpIoInfo Info(int listen, int sendTo, std::int32_t scheme) const
    {
        RtpIoInfo info;
        info.name = L"client";
        info.AudioFormat = media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1);
        info.FrameLengthMs = 10;
        info.SyncScheme = scheme;
        info.recvTransport.Address1 = SockAddr(L"127.0.0.1", listen);
        info.recvTransport.RecvDelay = 40;
        info.recvTransport.RecvDelayMax = 120;
        info.sendTransport.Address1 = SockAddr(L"127.0.0.1", sendTo);
        return info;
    }

    // One block is 480 samples, which is 10 ms at 48000 Hz and matches FrameLengthMs. The offset
    // is in samples and carries the phase on, so blocks at k * 480 join without a jump.
    media::AudioBufferHandle Block(std::int64_t offset) const
    {
        auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, 1);
        auto block = media::AudioBufferHandle::Allocate(format, 480);
        std::vector<float> samples(480);
        for (int i = 0; i < 480; ++i)
            samples[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(std::sin(0.1 * static_cast<double>(offset + i)));
        block->AssignFromFloat(samples.data(), 480, 1, false);
        return block;
    }

    // The transceivers get a raw pointer to this manager. They are locals of the test bodies, so
    // they are gone before the fixture releases it.
    std::unique_ptr<INetManager> m_manager{CreateNetManager(L"TransceiverTest", true, 1, false)};
    metrics::Registry m_registry;
};

TEST_F(RtpStretchTransceiverTest, TwoEndsExchangeAudioOverLoopbackOnceStarted)
{
    const auto ports = mediatest::FreeUdpPorts(2);
    const int portA = ports[0];
    const int portB = ports[1];
    auto a = RtpStretchTransceiver::Create(m_registry, m_manager.get(), L"A");
    auto b = RtpStretchTransceiver::Create(m_registry, m_manager.get(), L"B");
    ASSERT_TRUE(a->Init(Info(portA, portB, 6)).IsOk());
    ASSERT_TRUE(b->Init(Info(portB, portA, 6)).IsOk());
    // The callback is set before Start so that the first event cannot be missed. Other events add
    // 0, which makes the later wait for exactly 1 a count of OK events.
    std::atomic<int> okEvents{0};
    b->SetEventCallback([&](int event) { okEvents += event == RtpStretchTransceiver::kEventStreamOk; });

    // Before Start nothing is sent and the stream is not OK.
    a->SendAudio(*Block(0));
    EXPECT_FALSE(b->IsStreamOk());

    ASSERT_TRUE(a->Start().IsOk());
    ASSERT_TRUE(b->Start().IsOk());
    for (int k = 0; k < 10; ++k)
        a->SendAudio(*Block(k * 480));
    ASSERT_TRUE(testsupport::WaitFor([&] { return okEvents.load() == 1; }));
    EXPECT_TRUE(b->IsStreamOk());
    // The cast gives null for another buffer type, so the assertion below proves which one scheme
    // 6 selected.
    auto soxr = std::dynamic_pointer_cast<media::SoxrStretchBuffer>(b->GetReceiver()->GetStretchBuffer());
    ASSERT_TRUE(soxr);
    EXPECT_EQ(b->GetReceiver()->GetParams().queueSize, 2u);

    a->Stop();
    b->Stop();
    EXPECT_FALSE(b->IsStreamOk());
    std::wostringstream stats;
    EXPECT_FALSE(b->PrintStats(stats)); // not started: nothing
    EXPECT_TRUE(stats.str().empty());
}

TEST_F(RtpStretchTransceiverTest, FollowingSchemeUsesTheStretchSenderAndEmptyNamesAreFilledIn)
{
    auto t = RtpStretchTransceiver::Create(m_registry, m_manager.get(), L"");
    EXPECT_EQ(t->GetName(), L"RtpStretchTransceiver");
    const auto ports = mediatest::FreeUdpPorts(4);
    ASSERT_TRUE(t->Init(Info(ports[0], ports[1], 10)).IsOk());
    EXPECT_TRUE(t->HasSoxrSender());
    // The starting ratio lies about 186 parts per million below 1.
    EXPECT_DOUBLE_EQ(t->GetReceiver()->GetParams().initialIoRatio, 0.99981399375);

    RtpIoInfo none = Info(ports[2], ports[3], 6);
    none.receiverWanted = false;
    none.senderWanted = false;
    none.name = L"nothing";
    // A second Init on the same object replaces the first setup: with neither side wanted, the
    // earlier sender and receiver are gone.
    ASSERT_TRUE(t->Init(none).IsOk());
    EXPECT_FALSE(t->GetReceiver());
    EXPECT_FALSE(t->GetSender());
    EXPECT_EQ(t->GetInfo().name, L"nothing");
}

TEST_F(RtpStretchTransceiverTest, DeinitWhileTheAudioThreadsRunIsSafe)
{
    const int portA = FreeUdpPort();
    auto a = RtpStretchTransceiver::Create(m_registry, m_manager.get(), L"A");
    ASSERT_TRUE(a->Init(Info(portA, portA, 6)).IsOk()); // sends to itself
    ASSERT_TRUE(a->Start().IsOk());
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    auto block = Block(0);
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, 1);
    auto out = media::AudioBufferHandle::Allocate(format, 480);
    std::thread capture([&] {
        while (!stop)
        {
            a->SendAudio(*block);
            ++rounds;
        }
    });
    std::thread playback([&] {
        while (!stop)
            a->ReceiveAudio(*out);
    });
    // Over 50 rounds prove that the capture thread is really inside its loop when Stop and Deinit
    // are called.
    ASSERT_TRUE(testsupport::WaitFor([&] { return rounds.load() > 50; }));
    a->Stop();
    a->Deinit();
    // Another 50 rounds must follow Deinit, which shows that SendAudio still returns once the
    // sender is gone.
    const int atDeinit = rounds.load();
    ASSERT_TRUE(testsupport::WaitFor([&] { return rounds.load() > atDeinit + 50; }));
    // The flag has to be set before the joins, or they would wait for ever. The joins must come
    // before the locals go, since both threads use them by reference.
    stop = true;
    capture.join();
    playback.join();
    EXPECT_FALSE(a->GetSender());
    EXPECT_FALSE(a->GetReceiver());
}
} // namespace
