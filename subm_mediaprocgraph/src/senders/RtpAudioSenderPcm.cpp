/*
 * Packs PCM into RTP packets of a fixed number of frames, independent of how much each call
 * delivers. Both entry points pass Send a callback that copies a range of their input into the
 * packetizer; Send decides the ranges, opens packets and sends the full ones. The open packet and
 * its packetizer are shared state under the PCM mutex, and the packetizer works on a raw pointer
 * to the packet, so it has to be destroyed first.
 */
#include "senders/RtpAudioSenderPcm.h"

#include <algorithm>
#include <vector>

#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "net/Packet.h"
#include "rtp/RtpAudioPacketizerPcm.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPayloadTypes.h"

namespace Network
{
RtpAudioSenderPcm::RtpAudioSenderPcm(metrics::Registry& registry, const metrics::Labels& labels,
                                     const std::wstring& name, INetManager* netManager)
    : RtpAudioSenderBase(registry, labels, name, netManager)
{
}

RtpAudioSenderPcm::~RtpAudioSenderPcm()
{
    // Stopped before the mutex is taken, because a tick still running needs that mutex to finish
    // its send.
    StopChannelsRenderer();
    std::lock_guard lock(m_pcmMutex);
    m_packetizer.reset();
    m_packet.reset();
}

ErrInfo RtpAudioSenderPcm::Init(const RtpSenderInfo& info)
{
    {
        // A packet half filled for the previous stream is not sent.
        std::lock_guard lock(m_pcmMutex);
        m_packetizer.reset();
        m_packet.reset();
    }
    return RtpAudioSenderBase::Init(info);
}

std::unique_ptr<Packet> RtpAudioSenderPcm::CreatePacket(std::size_t size)
{
    auto packet = Packet::Create(size);
    packet->Resize(size);
    RtpHeader header(packet->GetData());
    header.Init(kRtpVersion);
    header.SetPayloadType(GetRtpPayloadType(m_info.AudioFormat, m_info.PayloadProtocolVersion));
    return packet;
}

template <class Fill>
void RtpAudioSenderPcm::Send(std::uint64_t frames, Fill fill)
{
    const std::uint32_t channels = m_info.AudioFormat.GetNumChans();
    const std::uint32_t bytes = media::GetPcmSampleInfo(m_info.AudioFormat.GetCodecType()).BytesPerSample;
    if (channels == 0 || bytes == 0)
        return;
    const auto maxPayload = m_info.GetMaxPayloadLength();
    if (!maxPayload.HasValue())
        return;
    // Whole frames only: stereo with 3 bytes per sample takes 6 bytes per frame, so a payload of
    // 1000 bytes holds 166 frames and 4 bytes stay unused.
    const std::uint64_t maxFrames = maxPayload.GetValue() / (static_cast<std::uint64_t>(channels) * bytes);
    std::uint64_t perPacket = m_info.GetFrameSamples().value_or(static_cast<std::uint32_t>(frames));
    perPacket = std::min<std::uint64_t>(perPacket, maxFrames);
    std::uint64_t done = 0;
    while (done < frames)
    {
        // Locked anew for each piece, so Init can drop the open packet between two of them; the
        // next piece then starts a new one. SendPacket is called with this mutex held, which fixes
        // the order: PCM mutex, then sending mutex.
        std::lock_guard lock(m_pcmMutex);
        const std::uint64_t g = std::min(perPacket, frames - done);
        if (g == 0)
            break;
        OnEncodingStart();
        if (!m_packet)
        {
            m_packet = CreatePacket(kRtpHeaderSize + static_cast<std::size_t>(channels) * bytes * perPacket);
            m_packetizer = std::make_unique<RtpAudioPacketizerPcm>(m_packet.get(), m_info);
        }
        // With 240 frames per packet and 100 already waiting, a call with 480 frames writes 140
        // and sends, writes 240 and sends, then leaves 100 waiting again.
        const std::uint64_t room = perPacket - m_packetizer->GetWritePosition();
        const std::uint64_t written = fill(*m_packetizer, done, std::min(g, room));
        OnEncodingEnd();
        if (m_packetizer->GetWritePosition() >= perPacket)
        {
            m_packetizer.reset();
            SendPacket(std::move(m_packet));
            // Moved on after sending, so a packet carries the time of its first frame.
            AdvanceTimestamp(perPacket);
        }
        // A callback that writes nothing, as with a null channel, ends the call; otherwise the
        // loop would never finish.
        if (written == 0)
            break;
        done += written;
    }
}

void RtpAudioSenderPcm::SendChannelsImpl(const float* const* channelData, std::uint64_t frames)
{
    const std::uint32_t channels = m_info.AudioFormat.GetNumChans();
    if (channelData == nullptr || !media::IsPcmAudioFormat(m_info.AudioFormat))
        return;
    OnCycleStart();
    std::vector<float> planar;
    Send(frames, [&](RtpAudioPacketizerPcm& packetizer, std::uint64_t offset, std::uint64_t count) -> std::uint64_t {
        planar.resize(count * channels);
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            if (channelData[c] == nullptr)
                return 0;
            // Channels lie one after another: with a count of 240, channel 1 starts at index 240.
            std::copy_n(channelData[c] + offset, count, planar.begin() + static_cast<std::ptrdiff_t>(c * count));
        }
        return packetizer.AppendFloat(planar.data(), channels, count, true);
    });
    const std::uint32_t rate = m_info.AudioFormat.GetSampleFreq();
    OnCycleEnd(rate == 0 ? 0 : static_cast<std::int64_t>(frames * 1'000'000 / rate));
}

void RtpAudioSenderPcm::SendBufferImpl(const media::AudioBuffer& buffer)
{
    if (buffer.GetNumChans() != m_info.AudioFormat.GetNumChans())
        return;
    OnCycleStart();
    Send(buffer.GetNumSamples(),
         [&](RtpAudioPacketizerPcm& packetizer, std::uint64_t offset, std::uint64_t count) -> std::uint64_t {
             return packetizer.AppendSamples(buffer, count, offset);
         });
    const std::uint32_t rate = m_info.AudioFormat.GetSampleFreq();
    OnCycleEnd(rate == 0 ? 0 : static_cast<std::int64_t>(buffer.GetNumSamples() * 1'000'000 / rate));
}
} // namespace Network
