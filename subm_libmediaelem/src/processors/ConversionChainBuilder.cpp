/*
 * Works out from codec types, frequencies and channel counts which elements an audio conversion
 * needs, and carries one running sample type through them: each element is asked for a type, and
 * its answer is what the next step builds on. Elements gather in a local list with their stream
 * already set, so a refusal returns before anything is linked to the upstream source. The video
 * builder creates no element and only compares the two formats.
 */
#include "processors/ConversionChainBuilder.h"

#include <vector>

#include "core/Fraction.h"
#include "formats/PcmSampleInfo.h"
#include "processors/AudioStreamChannelMixer.h"
#include "processors/AudioStreamProcessorFactory.h"
#include "processors/AudioStreamResamplerBySoXr.h"
#include "processors/CopyConvertMediaProcessor.h"
#include "processors/IAudioStreamDecoder.h"
#include "processors/IAudioStreamEncoder.h"

namespace media
{
namespace
{
using ChainResult = std::pair<std::shared_ptr<IMediaSource>, bool>;

ChainResult Failure() { return {nullptr, false}; }

bool IsPcmOrCoded(CodecType type) { return IsPcmCodecType(type) || IsCompressedCodecType(type); }

// The mixers and the resampler work on interleaved samples in the host's
// byte order; other layouts are left to the final copy-convert.
bool IsInterleavedFloat(CodecType type)
{
    const PcmSampleInfo& info = GetPcmSampleInfo(type);
    return IsFloatPcmCodecType(type) && !info.IsPlanar && !info.IsMsbFirst;
}

constexpr uint32_t kMixerKind = 1;
} // namespace

ChainResult BuildAudioConversionChain(std::shared_ptr<AudioFormat> source, std::shared_ptr<AudioFormat> target,
                                      std::shared_ptr<MediaStreamDesc> stream, std::shared_ptr<IMediaSource> upstream)
{
    if (!source || !target || !IsPcmOrCoded(source->GetCodecType()) || !IsPcmOrCoded(target->GetCodecType()))
        return Failure();
    const CodecType targetType = target->GetCodecType();
    const bool targetCoded = IsCompressedCodecType(targetType);
    const bool rateChange = source->GetSampleFreq() != target->GetSampleFreq();
    const bool fewerChannels = target->GetNumChans() < source->GetNumChans();
    const bool moreChannels = target->GetNumChans() > source->GetNumChans();
    CodecType current = source->GetCodecType();

    // Created in chain order; connected only when all of them agreed.
    std::vector<std::shared_ptr<IMediaProcessor>> chain;

    if (IsCompressedCodecType(current))
    {
        std::shared_ptr<IAudioStreamDecoder> decoder = CreateAudioStreamDecoder(current);
        if (!decoder)
            return Failure();
        decoder->SetStream(stream, MediaType::Audio);
        CodecType request = targetType;
        // Double precision is requested when an encoder or the resampler follows, single precision
        // when only the channel count changes, otherwise the target type itself, which can spare
        // the final copy-convert. Coded stereo to PCM mono at the same frequency thus asks for
        // PCM32Float, unless the target is PCM64Float.
        if (targetCoded || rateChange || targetType == CodecType::PCM64Float)
            request = CodecType::PCM64Float;
        else if (source->GetNumChans() != target->GetNumChans())
            request = CodecType::PCM32Float;
        current = decoder->SetOutputAudioCodecType(request, stream);
        if (current == CodecType::Undefined)
            return Failure();
        chain.push_back(decoder);
    }
    const CodecType afterDecoder = current;

    // Channels are reduced before resampling so that the resampler has fewer to process. Going
    // from 6 channels at 48000 Hz to 2 at 44100 Hz, this mixer runs at 48000 Hz and the resampler
    // is set to 2 channels.
    if (fewerChannels)
    {
        std::shared_ptr<AudioStreamChannelMixer> mixer = AudioStreamChannelMixer::Create(kMixerKind);
        mixer->SetStream(stream, MediaType::Audio);
        CodecType request = GetFloatCodecTypeFor(current);
        if (rateChange)
            request = CodecType::PCM64Float;
        else if (IsInterleavedFloat(targetType))
            request = targetType;
        current = mixer->SetOutputAudioCodecType(request, stream);
        if (current == CodecType::Undefined ||
            !mixer->SetChannels(source->GetNumChans(), target->GetNumChans(), source->GetSampleFreq()))
            return Failure();
        chain.push_back(mixer);
    }

    if (rateChange)
    {
        std::shared_ptr<AudioStreamResamplerBySoXr> resampler = AudioStreamResamplerBySoXr::Create();
        resampler->SetStream(stream, MediaType::Audio);
        // The answer is not tested here. It is kept in afterResampler for the PCM check further
        // down, because the up-mixer overwrites the running type.
        current = resampler->SetOutputAudioCodecType(CodecType::PCM64Float, stream);
        const uint32_t channels = fewerChannels ? target->GetNumChans() : source->GetNumChans();
        if (!resampler->SetRates(channels, source->GetSampleFreq(), target->GetSampleFreq()))
            return Failure();
        chain.push_back(resampler);
    }
    const CodecType afterResampler = current;

    // Channels are added after resampling, so this mixer is given the target frequency. From 1
    // channel at 44100 Hz to 2 at 48000 Hz, the resampler handles one channel and the mixer runs
    // at 48000 Hz.
    if (moreChannels)
    {
        std::shared_ptr<AudioStreamChannelMixer> mixer = AudioStreamChannelMixer::Create(kMixerKind);
        mixer->SetStream(stream, MediaType::Audio);
        current = mixer->SetOutputAudioCodecType(GetFloatCodecTypeFor(current), stream);
        if (current == CodecType::Undefined ||
            !mixer->SetChannels(source->GetNumChans(), target->GetNumChans(), target->GetSampleFreq()))
            return Failure();
        chain.push_back(mixer);
    }

    if (targetCoded)
    {
        std::shared_ptr<IAudioStreamEncoder> encoder = CreateAudioStreamEncoder(targetType);
        // The encoder must take exactly the type that arrives, since no converter is placed in
        // front of it. The running type stays the encoder's PCM input, which the next check relies
        // on.
        if (!encoder || current == CodecType::Undefined ||
            encoder->SetOutputAudioCodecType(current, stream) != current || !encoder->SetTargetFormat(target))
            return Failure();
        chain.push_back(encoder);
    }

    if (!IsPcmCodecType(afterDecoder) || !IsPcmCodecType(afterResampler) || !IsPcmCodecType(current))
        return Failure();

    std::shared_ptr<CopyConvertMediaProcessor> copyConvert;
    // Needed, for example, when the target holds integer or planar samples and a mixer has
    // delivered interleaved float.
    if (!targetCoded && current != targetType)
    {
        copyConvert = CopyConvertMediaProcessor::Create();
        copyConvert->SetStream(stream, MediaType::Audio);
        // Every PCM type is accepted; a refusal would leave the consumer
        // with samples of the wrong type.
        if (copyConvert->SetOutputAudioCodecType(targetType, stream) != targetType)
            return Failure();
        chain.push_back(copyConvert);
    }

    // Each element pulls from the one before it, the first from upstream. With an empty list the
    // loop does nothing and upstream itself is returned.
    std::shared_ptr<IMediaSource> previous = std::move(upstream);
    for (const std::shared_ptr<IMediaProcessor>& element : chain)
    {
        element->SetSource(previous);
        previous = element;
    }
    return {previous, true};
}

ChainResult BuildVideoConversionChain(std::shared_ptr<VideoFormat> source, std::shared_ptr<VideoFormat> target,
                                      std::shared_ptr<MediaStreamDesc> stream, std::shared_ptr<IMediaSource> upstream)
{
    if (!source || !target || IsEmptyStream(stream) || source->GetCodecType() != target->GetCodecType() ||
        !IsSameRatio(source->GetFrameRate(), target->GetFrameRate()))
        return Failure();
    return {std::move(upstream), true};
}
} // namespace media
