/*
 * Turns pushed PCM into compressed RTP packets through two callbacks: the partitioner gathers
 * input until it holds one encoder frame and calls Encode, and the encoder hands its output to
 * SendEncoded, which sends packets and then moves the timestamp on. Init brings up the base first,
 * then the encoder, whose reported frame size decides how the partitioner cuts. Both send entry
 * points take the codec mutex once for the whole chain, so the functions behind the callbacks must
 * not lock it again. While there is no partitioner, sends do nothing.
 */
#include "senders/RtpAudioSenderCompressed.h"

#include <algorithm>

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "buffers/AudioPartitionerPcm.h"
#include "codecs/AudioStreamCodecFactory.h"
#include "codecs/IAudioStreamEncoderSync.h"
#include "core/FormatWString.h"
#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "net/Packet.h"
#include "rtp/RtpFragments.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPayloadTypes.h"

namespace Network
{
RtpAudioSenderCompressed::RtpAudioSenderCompressed(metrics::Registry& registry, const metrics::Labels& labels,
                                                   const std::wstring& name, INetManager* netManager)
    : RtpAudioSenderBase(registry, labels, name, netManager)
{
}

RtpAudioSenderCompressed::~RtpAudioSenderCompressed()
{
    // The renderer's clock thread sends through SendBufferImpl, so it has to end while this
    // class's overrides and codec still exist. It is stopped before ReleaseCodec takes the codec
    // mutex, which a tick in progress may be holding.
    StopChannelsRenderer();
    ReleaseCodec();
}

void RtpAudioSenderCompressed::ReleaseCodec()
{
    std::lock_guard lock(m_codecMutex);
    // The partitioner goes first because its callback leads into the encoder, and its absence is
    // what makes later sends return early. A second call finds only null pointers and changes
    // nothing.
    m_partitioner.reset();
    if (m_encoder)
        m_encoder->Deinit();
    m_encoder.reset();
    m_output.reset();
}

void RtpAudioSenderCompressed::Deinit()
{
    ReleaseCodec();
}

ErrInfo RtpAudioSenderCompressed::Init(const RtpSenderInfo& info)
{
    ErrInfo err(ERR_HERE);
    const media::CodecType type = info.AudioFormat.GetCodecType();
    if (!media::IsValidCodecType(type))
    {
        err.SetError(L"Can't initialize RtpAudioSender: audio format is invalid").SetHandled();
        return err;
    }
    // Both format checks come before the base Init, so a refused format leaves the current stream
    // and its codec as they were.
    if (media::IsPcmCodecType(type))
    {
        err.SetError(FormatWString(L"Can't init RtpAudioSenderCompressed with the following codec: %ls",
                                   info.AudioFormat.ToString().c_str()))
            .SetHandled();
        return err;
    }
    // The base goes first because InitEncoder takes the payload limit from m_info.
    ErrInfo base = RtpAudioSenderBase::Init(info);
    if (!base.IsOk())
        return base;
    return InitEncoder(info.AudioFormat);
}

ErrInfo RtpAudioSenderCompressed::InitEncoder(const media::AudioFormat& format)
{
    ErrInfo err(ERR_HERE);
    if (!format.IsValid() || !media::IsCompressedAudioFormat(format))
    {
        err.SetError(L"Can't initialize encoder with non-compressed format").SetHandled();
        return err;
    }
    if (!format.GetCodecParameters())
    {
        err.SetError(L"Can't get codec parameters from compressed audio format.").SetHandled();
        return err;
    }
    const auto maxPayload = m_info.GetMaxPayloadLength();
    const std::uint32_t payloadLimit =
        maxPayload.HasValue() ? maxPayload.GetValue() : RtpTransportContext::kMaxOtherPayloadLength;
    const std::wstring codecName = media::CodecTypeToString(format.GetCodecType());

    std::lock_guard lock(m_codecMutex);
    m_partitioner.reset();
    if (m_encoder)
        m_encoder->Deinit();
    m_encoder.reset();
    try
    {
        m_encoder = media::CreateAudioStreamEncoderSync(format.GetCodecType());
        media::AudioFormat copy(format);
        // The size limit is written into a clone, so the parameters held by the caller's format
        // keep their values.
        copy.SetCodecParameters(format.GetCodecParameters()->Clone());
        media::CodecParameters* parameters = copy.GetCodecParameters().get();
        // Only these two parameter kinds receive the limit here. For other codecs a frame may come
        // out larger than one datagram, and SendEncoded then relies on fragments.
        if (auto* opus = dynamic_cast<media::OpusAudioCodecParameters*>(parameters))
            opus->MaxEncodedLength = payloadLimit;
        else if (auto* pcm = parameters->AsCompressedPcm())
            pcm->MaxEncodedLength = payloadLimit;
        if (!m_encoder)
        {
            err.SetError(L"Encoder of requested type was not created: " + codecName).SetHandled();
            return err;
        }
        if (!m_encoder->Init(copy))
        {
            Log(FormatWString(L"RtpAudioSender \"%ls\": Init: Encoder %ls setup failed", m_name.c_str(),
                              codecName.c_str()),
                0);
            m_encoder.reset();
            err.SetError(FormatWString(L"Init: Encoder %ls setup failed", codecName.c_str())).SetHandled();
            return err;
        }
        m_encoder->packetSink = [this](const std::uint8_t* data, std::uint64_t bytes, std::int64_t samples) {
            SendEncoded(data, bytes, samples);
        };
    }
    catch (const std::exception& e)
    {
        m_encoder.reset();
        err.SetError(std::string(e.what())).SetHandled();
        return err;
    }
    // The frame size is asked for only after the encoder's Init succeeded, and the partitioner
    // can't cut without it. With a frame of 960 samples, pushes of 480 lead to one encode on every
    // second push.
    const std::optional<media::SampleCounter> frameSize = m_encoder->GetFrameSize();
    if (!frameSize || frameSize->Get() <= 0)
    {
        m_encoder.reset();
        err.SetError(L"Init: Encoder " + codecName + L" reports no frame size").SetHandled();
        return err;
    }
    m_output = std::make_shared<media::AlignedMemoryBuffer>();
    m_output->Reserve(payloadLimit, false);
    const media::AudioFormat partitionFormat(media::CodecType::PCM32Float, format.GetSampleFreq(),
                                             format.GetNumChans());
    // Created last: sends test this pointer, so a failure at any step since the lock was taken
    // leaves it null and input is dropped instead of reaching a half-built codec.
    m_partitioner = std::make_unique<media::AudioPartitionerPcm>(partitionFormat, *frameSize);
    m_partitioner->onPartition = [this](const media::AudioBuffer& frame, const media::SampleCounter&) {
        Encode(frame);
    };
    return err;
}

void RtpAudioSenderCompressed::Encode(const media::AudioBuffer& frame)
{
    if (!m_encoder || !m_output)
        return;
    OnEncodingStart();
    const auto maxPayload = m_info.GetMaxPayloadLength();
    // Room for one and a half times the encoder's stated maximum, but at least the largest
    // payload. With a payload limit of 1400, a maximum of 1000 gives 1500 bytes, while a maximum
    // of 600 gives 900 and is raised to 1400.
    const std::uint64_t want = std::max<std::uint64_t>(m_encoder->GetMaxEncodedSize() * 3 / 2,
                                                       maxPayload.HasValue() ? maxPayload.GetValue() : 0);
    m_output->Reserve(want, false);
    // The position starts at zero for each frame and is dropped afterwards; the stream's time is
    // kept by AdvanceTimestamp. The encoded bytes arrive through packetSink, not through the
    // ignored result.
    media::SampleCounter position(0);
    (void)m_encoder->Encode(m_output, frame, position);
    OnEncodingEnd();
}

void RtpAudioSenderCompressed::SendEncoded(const std::uint8_t* data, std::uint64_t bytes, std::int64_t samples)
{
    if (data == nullptr || bytes == 0)
        return;
    OnSendStart();
    // Through a pipe every frame goes whole.
    const bool viaPipe = m_info.PipeManager != nullptr;
    for (auto& packet : MakeRtpFramePackets(std::span<const std::uint8_t>(data, bytes), viaPipe))
    {
        RtpHeader(packet->GetData()).SetPayloadType(PayloadType());
        SendPacket(std::move(packet));
    }
    OnSendEnd(static_cast<std::int64_t>(bytes));
    // Advanced only after the last packet, so all fragments of a frame carry the same timestamp. A
    // count of zero or less leaves the timestamp where it is.
    if (samples > 0)
        AdvanceTimestamp(static_cast<std::uint64_t>(samples));
}

std::unique_ptr<Packet> RtpAudioSenderCompressed::CreatePacket(std::size_t size)
{
    // Never smaller than the RTP header, even for size 0, because the header is written into the
    // packet right below.
    auto packet = Packet::Create(std::max<std::size_t>(size, kRtpHeaderSize));
    packet->Resize(std::max<std::size_t>(size, kRtpHeaderSize));
    RtpHeader header(packet->GetData());
    header.Init(kRtpVersion);
    header.SetPayloadType(PayloadType());
    return packet;
}

std::uint8_t RtpAudioSenderCompressed::PayloadType() const
{
    std::uint8_t type = GetRtpPayloadType(m_info.AudioFormat, m_info.PayloadProtocolVersion);
    // The mask keeps the seven bits that an RTP payload type has: a configured 224 becomes 96.
    if (type == 0 && m_info.PayloadProtocolVersion >= 5 && m_info.PayloadType)
        type = static_cast<std::uint8_t>(*m_info.PayloadType & 0x7Fu);
    return type;
}

void RtpAudioSenderCompressed::SendChannelsImpl(const float* const* channels, std::uint64_t frames)
{
    std::lock_guard lock(m_codecMutex);
    if (!m_partitioner || channels == nullptr)
        return;
    OnCycleStart();
    m_partitioner->PushChannels(channels, media::SampleCounter(static_cast<std::int64_t>(frames)));
    const std::uint32_t rate = m_info.AudioFormat.GetSampleFreq();
    // The cycle's audio length in microseconds: 480 frames at 48000 Hz give 10000. Multiplying
    // before dividing matters, since 480 / 48000 alone would be 0 in integers.
    OnCycleEnd(rate == 0 ? 0 : static_cast<std::int64_t>(frames * 1'000'000 / rate));
}

void RtpAudioSenderCompressed::SendBufferImpl(const media::AudioBuffer& buffer)
{
    std::lock_guard lock(m_codecMutex);
    if (!m_partitioner)
        return;
    OnCycleStart();
    m_partitioner->PushBuffer(buffer);
    const std::uint32_t rate = m_info.AudioFormat.GetSampleFreq();
    OnCycleEnd(rate == 0 ? 0 : static_cast<std::int64_t>(buffer.GetNumSamples() * 1'000'000 / rate));
}
} // namespace Network
