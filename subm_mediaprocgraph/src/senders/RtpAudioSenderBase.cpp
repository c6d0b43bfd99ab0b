/*
 * Takes finished packets to UDP sockets or a TCP pipe and stamps them with one running RTP
 * numbering. SendChannels and SendBuffer pass audio to the Impl methods, SendPacket numbers a
 * packet, and SendOne writes it out. For the channels kind of stretch buffer, PushChannel feeds a
 * renderer whose clock calls back into SendBuffer. m_sendMutex covers sockets, pipe and numbering,
 * and m_rendererMutex covers the renderer pointer and clock setup. The renderer must be stopped
 * with neither lock held, because stopping waits for a tick that may be sending.
 */
#include "senders/RtpAudioSenderBase.h"

#include "buffers/AudioBuffer.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "metrics/MediaGraphNames.h"
#include "net/INetManager.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "net/UdpSockAuto.h"
#include "rtp/RtpHeader.h"

namespace Network
{
RtpAudioSenderBase::RtpAudioSenderBase(metrics::Registry& registry, const metrics::Labels& labels,
                                       const std::wstring& name, INetManager* netManager)
    : RtpAudioSenderMetrics(registry, labels),
      m_name(name + L".Sender"),
      m_labels(labels),
      m_log(GetProcessDebugLog()),
      m_netManager(netManager),
      m_registry(registry)
{
    // m_name already ends in ".Sender", so a sender created as "A" is switched on by
    // "A.Sender.Log" or by the wildcard.
    m_logEnabled = m_log && (m_log->IsLogEnabled(m_name + L".Log") || m_log->IsLogEnabled(L"*.Sender.Log"));
    if (m_logEnabled)
        Log(name + L".AudioSender created", 5);
}

RtpAudioSenderBase::~RtpAudioSenderBase()
{
    // The clock goes first, so that no tick is still sending while the sockets close and the pipe
    // is left.
    StopChannelsRenderer();
    CloseSockets();
    if (m_pipe)
        m_pipe->Leave(this);
}

void RtpAudioSenderBase::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

bool RtpAudioSenderBase::WriteStats(std::wostream& stream)
{
    return RtpAudioSenderMetrics::WriteStats(stream);
}

void RtpAudioSenderBase::CloseSockets()
{
    std::lock_guard lock(m_sendMutex);
    for (auto& sock : m_sockets)
    {
        if (sock)
            sock->Close();
        sock.reset();
    }
}

ErrInfo RtpAudioSenderBase::Init(const RtpSenderInfo& info)
{
    ErrInfo err(ERR_HERE);
    if (!media::IsValidCodecType(info.AudioFormat.GetCodecType()))
    {
        err.SetError(L"Can't initialize RtpAudioSender: audio format is invalid").SetHandled();
        return err;
    }
    m_info = info;

    // The pointer is moved out under the lock, so SendPacket has stopped using the old pipe before
    // Leave is called on it.
    std::shared_ptr<PacketPipe> oldPipe;
    {
        std::lock_guard lock(m_sendMutex);
        oldPipe = std::move(m_pipe);
    }
    if (oldPipe)
        oldPipe->Leave(this);
    // The pipe is joined whether or not UseTcp is set, but SendOne pushes into it only with
    // UseTcp. Having no pipe isn't an error here; TCP packets are then dropped.
    if (info.PipeManager != nullptr && !info.PipeId.empty())
    {
        std::shared_ptr<PacketPipe> pipe = info.PipeManager->JoinPipe(info.PipeId, this);
        std::lock_guard lock(m_sendMutex);
        m_pipe = std::move(pipe);
    }

    if (!info.UseTcp)
    {
        CloseSockets();
        int opened = 0;
        const SockAddr* locals[2] = {&info.LocalAddress1, &info.LocalAddress2};
        const SockAddr* destinations[2] = {&info.Address1, &info.Address2};
        for (int n = 0; n < 2; ++n)
        {
            // An unset destination is skipped, and without a net manager both are, which ends in
            // the error below.
            if (!destinations[n]->IsSet() || m_netManager == nullptr)
                continue;
            Log(FormatWString(L"RtpAudioSender \"%ls\": Init: RTP %ls output #%u from %ls to %ls", m_name.c_str(),
                              media::CodecTypeToString(info.AudioFormat.GetCodecType()).c_str(),
                              static_cast<unsigned>(n), locals[n]->ToString().c_str(),
                              destinations[n]->ToString().c_str()),
                2);
            std::shared_ptr<IUdpSock> sock;
            if (info.autoSocket)
                sock = UdpSockAuto::Create(*m_netManager);
            else
                sock = m_netManager->CreateUdpSock();
            if (!sock)
                continue;
            UdpSockParams params;
            params.RecvAddr = *locals[n];
            params.SendAddr = *destinations[n];
            params.MaxDatagramSize = 1472;
            params.LoadWeight = 1000;
            params.SyncMode = info.UdpSendMode;
            // A negative length counts as 0; cast directly, -1 would become 4294967295.
            params.SendQueueSize = static_cast<std::uint32_t>(info.UdpSendQueueLength < 0 ? 0 : info.UdpSendQueueLength);
            ErrInfo openErr = sock->Open(params);
            if (!openErr.IsOk())
            {
                Log(openErr.ToString(), 0);
                openErr.SetHandled();
                // A failed open isn't fatal, since the other destination may still work. The
                // socket is released here and its slot stays empty.
                continue;
            }
            // Only storing the socket needs the lock; opening it happens outside, so other threads
            // aren't held up meanwhile.
            std::lock_guard lock(m_sendMutex);
            m_sockets[static_cast<std::size_t>(n)] = std::move(sock);
            ++opened;
        }
        // One open socket is enough for success.
        if (opened == 0)
        {
            err.SetError(L"Couldn't open any of the requested sockets").SetHandled();
            return err;
        }
    }

    {
        std::lock_guard lock(m_sendMutex);
        m_sequence = 0;
        m_timestamp = 0;
        // The SSRC is the port of the first destination: port 5004 gives SSRC 5004. With only the
        // second destination set it is 0.
        m_ssrc = info.Address1.IsSet() ? info.Address1.GetPort() : 0;
    }

    // Last, so that a failed Init leaves no clock running and the first
    // tick already sees the new numbering and sockets.
    StopChannelsRenderer();
    if (info.stretchBufferKind == metrics::kStretchBufferKindChannels)
    {
        // Works on a copy, so SetChannelsClock takes effect at the next Init and the stored setup
        // remains for later ones.
        RtpChannelsClockSetup clock;
        {
            std::lock_guard lock(m_rendererMutex);
            clock = m_channelsClock;
        }
        std::unique_ptr<RtpAudioChannelsRenderer> renderer =
            CreateRtpAudioChannelsRenderer(m_registry, m_labels, m_name, this, m_log, std::move(clock));
        // The renderer is stored only after its Init succeeded. On failure the local pointer
        // destroys it, and the sender is left without one.
        ErrInfo rendererErr = renderer->Init(info);
        if (!rendererErr.IsOk())
            return rendererErr;
        std::lock_guard lock(m_rendererMutex);
        m_channelsRenderer = std::move(renderer);
    }
    return err;
}

void RtpAudioSenderBase::Deinit()
{
    // The clock stops before the sockets close. The pipe stays joined until the next Init or the
    // destructor.
    StopChannelsRenderer();
    CloseSockets();
}

void RtpAudioSenderBase::StopChannelsRenderer()
{
    std::unique_ptr<RtpAudioChannelsRenderer> renderer;
    {
        // Once the pointer is moved out, PushChannel and TickChannelsClock find no renderer and do
        // nothing.
        std::lock_guard lock(m_rendererMutex);
        renderer = std::move(m_channelsRenderer);
    }
    // Outside the lock: stopping waits for a tick, and a tick sends.
    if (renderer)
        renderer->Stop();
}

void RtpAudioSenderBase::SetChannelsClock(RtpChannelsClockSetup clock)
{
    std::lock_guard lock(m_rendererMutex);
    m_channelsClock = std::move(clock);
}

void RtpAudioSenderBase::TickChannelsClock()
{
    // The lock stays held while the tick sends, so SendBuffer and what it calls must get by
    // without m_rendererMutex.
    std::lock_guard lock(m_rendererMutex);
    if (m_channelsRenderer)
        m_channelsRenderer->DoSync();
}

bool RtpAudioSenderBase::HasChannelsRenderer() const
{
    std::lock_guard lock(m_rendererMutex);
    return m_channelsRenderer != nullptr;
}

void RtpAudioSenderBase::SendChannels(const float* const* channels, std::uint64_t frames)
{
    SendChannelsImpl(channels, frames);
}

void RtpAudioSenderBase::SendBuffer(const media::AudioBuffer& buffer)
{
    if (!buffer.IsValid())
        return;
    OnCycleStart();
    SendBufferImpl(buffer);
    const std::uint32_t rate = buffer.GetSampleFreq();
    // The length of the audio in microseconds: 960 samples at 48000 Hz give 960 * 1000000 / 48000
    // = 20000. A rate of 0 gives 0 instead of a division by zero.
    OnCycleEnd(rate == 0 ? 0 : static_cast<std::int64_t>(buffer.GetNumSamples() * 1'000'000 / rate));
}

void RtpAudioSenderBase::PushChannel(std::uint64_t frames, const float* data, std::uint32_t channel)
{
    // Holding the lock for the whole push keeps the renderer alive, as StopChannelsRenderer needs
    // the same lock to take it away.
    std::lock_guard lock(m_rendererMutex);
    if (m_channelsRenderer)
        m_channelsRenderer->PushChannel(frames, data, channel);
}

std::uint32_t RtpAudioSenderBase::GetSsrc() const
{
    std::lock_guard lock(m_sendMutex);
    return m_ssrc;
}

int RtpAudioSenderBase::GetOpenSockets() const
{
    std::lock_guard lock(m_sendMutex);
    return (m_sockets[0] ? 1 : 0) + (m_sockets[1] ? 1 : 0);
}

void RtpAudioSenderBase::AdvanceTimestamp(std::uint64_t frames)
{
    // Kept apart from SendPacket, so packets sent before the next advance share a timestamp, and
    // time can move on without a packet.
    std::lock_guard lock(m_sendMutex);
    m_timestamp += frames;
}

void RtpAudioSenderBase::SendPacket(std::unique_ptr<Packet> packet)
{
    if (!packet)
        return;
    // Held from numbering to the last write, so packets leave in sequence order. The packet
    // transform runs under it too and must not call back into methods that take it.
    std::lock_guard lock(m_sendMutex);
    OnSendStart();
    // Read before the packet is moved away, so the count is the size before any transform.
    const std::int64_t bytes = static_cast<std::int64_t>(packet->GetSize());
    if (std::optional<RtpHeader> header = RtpHeader::FromPacket(*packet))
    {
        // The counters are cut to the header's field widths, so sequence number 0 follows 65535. A
        // packet without a readable header goes out unstamped but still uses up a number.
        header->SetSequenceNumber(static_cast<std::uint16_t>(m_sequence));
        header->SetTimestamp(static_cast<std::uint32_t>(m_timestamp));
        header->SetSsrc(m_ssrc);
    }
    ++m_sequence;
    if (m_info.packetTransform && *m_info.packetTransform)
    {
        // The transform takes over the packet and may return several or none; either way one
        // sequence number is used.
        for (auto& out : (*m_info.packetTransform)(std::move(packet)))
            SendOne(std::move(out));
    }
    else
    {
        SendOne(std::move(packet));
    }
    OnSendEnd(bytes);
}

void RtpAudioSenderBase::SendOne(std::unique_ptr<Packet> packet)
{
    if (!packet)
        return;
    // With UseTcp the sockets are passed over, even if some are open.
    if (m_info.UseTcp)
    {
        if (m_pipe)
            m_pipe->Push(packet);
        return;
    }
    // One shared copy serves both sockets.
    std::shared_ptr<Packet> shared(std::move(packet));
    for (auto& sock : m_sockets)
    {
        if (!sock)
            continue;
        // An error on one socket doesn't stop the other, and the caller never hears of it; it is
        // only logged, when logging is enabled.
        ErrInfo err = sock->Send(shared, SockAddr());
        if (!err.IsOk())
        {
            if (m_logEnabled)
                Log(err.ToString(), 0);
            err.SetHandled();
        }
    }
}
} // namespace Network
