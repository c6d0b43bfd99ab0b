/*
 * Computes packet sizes and sample counts for a stream from its protocol version, transport and
 * audio format, and provides its text and comparison. GetMaxPayloadLength settles the cases by
 * version first, then PCM, then other uncompressed formats, and last by compressed codec.
 * GetFrameSamples gives the matching length in samples per channel. Both read the codec
 * parameters, which may be absent, but only GetMaxPayloadLength falls back on default ones.
 */
#include "rtp/RtpTransportContext.h"

#include <algorithm>
#include <limits>

#include "core/FormatWString.h"
#include "dsp/ResamplerType.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "formats/PcmSampleInfo.h"
#include "rtp/RtpStreamParams.h"

namespace Network
{
namespace
{
// The frame sizes of a stream may come from a peer: products are taken in
// 64 bits and a result beyond 32 bits is held at the largest value instead
// of wrapping to a small one.
std::uint32_t Clamp32(std::uint64_t value)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

std::uint64_t FrameBytes(std::uint32_t channels, media::CodecType pcmType, std::uint32_t rate, std::uint32_t ms)
{
    // Divides down to whole samples before the channel and byte factors are applied, so the size
    // is a whole number of frames. At 44,100 Hz, 5 ms gives 220 samples, and two channels of 2
    // bytes give 880 bytes, not 882.
    const std::uint64_t samples = std::uint64_t{rate} * ms / 1000;
    return std::uint64_t{channels} * media::GetPcmSampleInfo(pcmType).BytesPerSample * samples;
}
} // namespace

cmn::ValueOrErrInfoBase<std::uint32_t> RtpTransportContext::GetMaxPayloadLength() const
{
    // Tested before anything else, so such a stream has a size even without a frame length.
    if (PayloadProtocolVersion <= 2)
        return kMaxUdpPayloadLength;
    const media::CodecType codec = AudioFormat.GetCodecType();
    if (media::IsPcmAudioFormat(AudioFormat))
    {
        if (!UseTcp)
            return kMaxUdpPayloadLength;
        // Only PCM over TCP derives its size from FrameLengthMs. This test must precede the
        // dereference below, as reading an empty optional is undefined.
        if (!FrameLengthMs)
        {
            ErrInfo err(ERR_HERE);
            err.SetError(std::wstring(L"PCM stream over TCP without a frame length: no payload size"));
            return err;
        }
        return Clamp32(FrameBytes(AudioFormat.GetNumChans(), codec, AudioFormat.GetSampleFreq(), *FrameLengthMs));
    }
    if (!media::IsCompressedAudioFormat(AudioFormat))
        return kMaxOtherPayloadLength;

    const std::shared_ptr<media::CodecParameters> parameters = AudioFormat.GetCodecParameters();
    switch (codec)
    {
    case media::CodecType::OPUS:
    {
        const media::OpusAudioCodecParameters* opus = parameters ? parameters->AsOpus() : nullptr;
        // Without Opus parameters, the limit of a default-constructed parameter set applies. The
        // transport plays no part in this case.
        return opus ? opus->MaxEncodedLength : media::OpusAudioCodecParametersData().MaxEncodedLength;
    }
    case media::CodecType::CompressedPCM:
    {
        const media::CompressedPcmAudioCodecParameters* pcm = parameters ? parameters->AsCompressedPcm() : nullptr;
        // Copies the given parameters or the defaults into one value, so the calculation below
        // needs no null checks.
        const media::CompressedPcmAudioCodecParametersData data =
            pcm ? media::CompressedPcmAudioCodecParametersData(*pcm) : media::CompressedPcmAudioCodecParametersData();
        // The sample type and frame length come from the codec parameters, not from FrameLengthMs.
        // Two channels at 48,000 Hz, 3 bytes a sample and 5 ms give 240 * 6 + 2 = 1442 bytes. UDP
        // cuts that to 1420; TCP keeps it unless MaxEncodedLength is smaller.
        const std::uint64_t frame =
            FrameBytes(AudioFormat.GetNumChans(), data.PcmCodecType, AudioFormat.GetSampleFreq(), data.FrameLengthMs) +
            2;
        const std::uint64_t cap = UseTcp ? data.MaxEncodedLength : kMaxUdpPayloadLength;
        return Clamp32(std::min(frame, cap));
    }
    case media::CodecType::G726:
        return kMaxUdpPayloadLength;
    default:
        return kMaxOtherPayloadLength;
    }
}

std::optional<std::uint32_t> RtpTransportContext::GetFrameSamples() const
{
    const std::shared_ptr<media::CodecParameters> parameters = AudioFormat.GetCodecParameters();
    const std::uint32_t rateKhz = AudioFormat.GetSampleFreq() / 1000;
    switch (AudioFormat.GetCodecType())
    {
    case media::CodecType::OPUS:
    {
        const media::OpusAudioCodecParameters* opus = parameters ? parameters->AsOpus() : nullptr;
        // No default is assumed here: without parameters the frame duration is unknown, and the
        // caller gets no value.
        if (opus == nullptr)
            return std::nullopt;
        // The duration is in microseconds, hence the division: 48 kHz * 20,000 us / 1000 = 960
        // samples.
        return Clamp32(std::uint64_t{rateKhz} * opus->GetFrameDurationUs() / 1000);
    }
    case media::CodecType::CompressedPCM:
    {
        const media::CompressedPcmAudioCodecParameters* pcm = parameters ? parameters->AsCompressedPcm() : nullptr;
        if (pcm == nullptr)
            return std::nullopt;
        return Clamp32(std::uint64_t{rateKhz} * pcm->FrameLengthMs);
    }
    default:
        if (!FrameLengthMs)
            return std::nullopt;
        // Multiplies before dividing, so a rate that is not a whole number of kHz keeps its
        // fraction: 44,100 * 10 / 1000 = 441.
        return Clamp32(std::uint64_t{AudioFormat.GetSampleFreq()} * *FrameLengthMs / 1000);
    }
}

std::wstring RtpTransportContext::ToString() const
{
    const std::wstring& resampler = dsp::ResamplerTypeToString(static_cast<dsp::ResamplerType>(ResamplerType));
    // The strings behind these c_str() pointers are temporaries that live until the end of the
    // full expression, which is long enough for the call.
    std::wstring text = FormatWString(std::wstring(L"[%ls], transport=%ls, protocol=%d, sync=[%ls:%ls]"),
                                      AudioFormat.ToString().c_str(), PipeManager ? L"TCP" : L"UDP",
                                      PayloadProtocolVersion, SyncSchemeToString(SyncScheme).c_str(), resampler.c_str());
    // The text so far is passed as an argument and not as the format, so a percent sign in it is
    // harmless.
    if (FrameLengthMs)
        text = FormatWString(std::wstring(L"%ls, rtp_frame=[%dms]"), text.c_str(), static_cast<int>(*FrameLengthMs));
    return text;
}

bool RtpTransportContext::operator==(const RtpTransportContext& other) const
{
    // The base comparison is named explicitly, since a plain == on the two objects would call this
    // operator again. Two empty optionals are equal, and an empty one differs from any set value.
    // A field added to the class must be added here to count as a change.
    return RtpTransportInfo::operator==(other) && PayloadProtocolVersion == other.PayloadProtocolVersion &&
           SyncProtocolVersion == other.SyncProtocolVersion && AudioFormat == other.AudioFormat &&
           PayloadType == other.PayloadType && FrameLengthMs == other.FrameLengthMs && SyncScheme == other.SyncScheme &&
           ResamplerType == other.ResamplerType;
}
} // namespace Network
