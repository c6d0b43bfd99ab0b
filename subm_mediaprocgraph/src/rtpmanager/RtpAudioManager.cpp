/*
 * Turns the packets of the inner RTP manager into one float buffer per audio channel, and such
 * buffers back into packets. A tick of the inner manager arrives in OnSync and goes on to this
 * object's targets, which can then call RecvAudio and SendAudio to move one packet period. Init
 * records the channel count of each receive stream and the payload type of each send stream; both
 * audio calls expect the buffers in that order, stream after stream, and return early when the
 * total differs.
 */
#include "rtpmanager/RtpAudioManager.h"

#include "core/Environment.h"
#include "rtp/RtpPayloadTypes.h"
#include "rtpmanager/RtpManager.h"
#include "rtp/RtpHeader.h"

#include <algorithm>

namespace Network
{
namespace
{
// Payload type 0 counts as two channels. A receive stream set to 0 therefore accepts a packet of
// whichever PCM type has two channels.
std::uint32_t ChannelsOf(std::uint8_t payloadType)
{
    return payloadType == 0 ? 2u : RtpPcmChannels(payloadType);
}

void Zero(float* buffer, std::uint32_t samples)
{
    if (buffer != nullptr)
        std::fill(buffer, buffer + samples, 0.0f);
}
} // namespace

RtpAudioManager::RtpAudioManager(const std::wstring& name, INetManager& netManager)
    : m_manager(RtpManager::Create(name, netManager)), m_debugLog(GetProcessDebugLog())
{
    m_manager->AddTarget(this);
}

RtpAudioManager::~RtpAudioManager()
{
    // Stop comes first: it waits for a tick on another thread and lets no new one start, so OnSync
    // cannot reach a half-destroyed object. The inner manager is shared and may live on, hence the
    // removal of the raw pointer.
    m_manager->Stop();
    ErrInfo err = m_manager->DelTarget(this);
    err.SetHandled();
}

void RtpAudioManager::AddTarget(ISyncTarget* target)
{
    std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
    m_targets.insert(target);
}

ErrInfo RtpAudioManager::DelTarget(ISyncTarget* target)
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
    if (m_targets.erase(target) == 0)
        return err.SetError(L"Sync target not found").SetHandled();
    return err;
}

ErrInfo RtpAudioManager::Init(const RtpManagerInfo& info)
{
    ErrInfo err = m_manager->Init(info);
    // RtpManager rejects a bad setup before touching its channels, so returning here leaves both
    // lists matching the channels still in place.
    if (!err.IsOk())
        return err;
    m_recvChannels.clear();
    for (const RtpChanInfo& channel : info.RecvChans)
        m_recvChannels.push_back(ChannelsOf(channel.PayloadType));
    m_sendTypes.clear();
    for (const RtpSendChanInfo& channel : info.SendChans)
        m_sendTypes.push_back(channel.PayloadType);
    return err;
}

ErrInfo RtpAudioManager::Start()
{
    return m_manager->Start();
}

void RtpAudioManager::Stop()
{
    m_manager->Stop();
}

bool RtpAudioManager::IsStarted() const
{
    return m_manager->IsStarted();
}

std::uint32_t RtpAudioManager::GetRecvChanCount() const
{
    return m_manager->GetRecvChanCount();
}

std::uint32_t RtpAudioManager::GetSendChanCount() const
{
    return m_manager->GetSendChanCount();
}

ErrInfo RtpAudioManager::SetSendChanAddr(std::uint32_t index, const SockAddr& addr, const SockAddr& localAddr)
{
    return m_manager->SetSendChanAddr(index, addr, localAddr);
}

ErrInfo RtpAudioManager::SetSendChanAddr2(std::uint32_t index, const SockAddr& addr, const SockAddr& localAddr)
{
    return m_manager->SetSendChanAddr2(index, addr, localAddr);
}

ErrInfo RtpAudioManager::SetPayloadType(std::uint32_t index, std::uint8_t payloadType)
{
    ErrInfo err = m_manager->SetPayloadType(index, payloadType);
    // SendAudio builds its packets from this list, so it changes only once the inner manager has
    // accepted the type. Going from a two-channel to a one-channel type also lowers the number of
    // buffers SendAudio expects by one.
    if (err.IsOk() && index < m_sendTypes.size())
        m_sendTypes[index] = payloadType;
    return err;
}

void RtpAudioManager::PullPackets(std::vector<RtpPacket>& packets)
{
    m_manager->PullPackets(packets);
}

std::uint32_t RtpAudioManager::SendPackets(std::vector<RtpPacket>& packets)
{
    return m_manager->SendPackets(packets);
}

void RtpAudioManager::SetPacketFilter(RtpPacketFilter filter)
{
    m_manager->SetPacketFilter(std::move(filter));
}

bool RtpAudioManager::IsStreamOk(std::uint32_t index) const
{
    return m_manager->IsStreamOk(index);
}

void RtpAudioManager::RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples)
{
    // Pulling comes before the checks, so each call moves the read position on by one packet
    // whatever they decide.
    m_manager->PullPackets(m_recvPackets);
    if (m_recvPackets.size() != m_recvChannels.size() || m_recvPackets.empty())
        return;
    std::uint32_t total = 0;
    for (std::uint32_t channels : m_recvChannels)
        total += channels;
    if (total != buffers.size())
        return;

    // Runs across all streams: with channel counts 2, 1 and 2 the streams start at buffers 0, 2
    // and 3. An unusable packet still advances it, so later streams keep their places.
    size_t next = 0;
    for (size_t i = 0; i < m_recvPackets.size(); ++i)
    {
        const RtpPacket& packet = m_recvPackets[i];
        const std::uint32_t channels = m_recvChannels[i];
        const bool usable = packet.GetPacket() != nullptr &&
                            RtpPcmChannels(GetRtpPayloadType(std::span<const std::uint8_t>(
                                packet.GetData(), static_cast<size_t>(packet.GetSize())))) == channels &&
                            packet.GetSampleCount() == samples;
        for (std::uint32_t c = 0; c < channels; ++c, ++next)
        {
            float* buffer = buffers[next];
            if (buffer == nullptr)
                continue;
            // A missing packet, or one of another layout or length, gives
            // silence rather than what the buffer held before.
            if (!usable || packet.ReadSamples(buffer, c, 1, 0, samples) != samples)
                Zero(buffer, samples);
        }
    }
}

void RtpAudioManager::SendAudio(const std::vector<float*>& buffers, std::uint32_t samples)
{
    std::uint32_t total = 0;
    for (std::uint8_t type : m_sendTypes)
        total += ChannelsOf(type);
    if (total != buffers.size())
        return;

    m_sendPackets.resize(m_sendTypes.size());
    size_t next = 0;
    for (size_t i = 0; i < m_sendTypes.size(); ++i)
    {
        RtpPacket packet = RtpPacket::Create(m_sendTypes[i], samples);
        const std::uint32_t channels = ChannelsOf(m_sendTypes[i]);
        for (std::uint32_t c = 0; c < channels; ++c, ++next)
        {
            // A null buffer becomes silence, which keeps the packet at full length and the other
            // channels in position.
            if (buffers[next] != nullptr)
                packet.WriteSamples(buffers[next], c, 1);
            else
                packet.WriteSilence(c, 0, samples);
        }
        m_sendPackets[i] = std::move(packet);
    }
    // The inner manager stamps sequence number and timestamp, so none is set above.
    m_manager->SendPackets(m_sendPackets);
}

void RtpAudioManager::OnSync(ISyncSource* /*source*/, std::int64_t position, std::uint32_t rate)
{
    // Held for the whole round: once DelTarget returns on another thread, the removed target gets
    // no further call.
    std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
    for (ISyncTarget* target : m_targets)
        target->OnSync(this, position, rate);
}
} // namespace Network
