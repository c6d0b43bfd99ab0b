// Creation of the synchronous audio codecs by codec type: each working type
// gets its own class, MP2 and MP3 the placeholders, every other value an
// empty pointer; the objects come back new and not set up.

#include "codecs/AudioStreamCodecFactory.h"

#include "codecs/AudioDecoderSyncCompressedPcm.h"
#include "codecs/AudioDecoderSyncG726.h"
#include "codecs/AudioDecoderSyncMpeg1.h"
#include "codecs/AudioDecoderSyncOpus.h"
#include "codecs/AudioEncoderSyncCompressedPcm.h"
#include "codecs/AudioEncoderSyncG726.h"
#include "codecs/AudioEncoderSyncMpeg1.h"
#include "codecs/AudioEncoderSyncOpus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace
{
using media::CodecType;

// The accepted-type lists as a caller sees them while the program's static
// objects are still being built (a codec made by another unit's start-up
// code, before main). This unit is linked before the library's, so its
// start-up code runs first: a list kept as a namespace-scope object of the
// codec's unit would not be built yet and read as empty.
struct TypeListsAtStartUp
{
    TypeListsAtStartUp()
    {
        for (const CodecType type : {CodecType::OPUS, CodecType::CompressedPCM, CodecType::G726})
        {
            const auto encoder = media::CreateAudioStreamEncoderSync(type);
            const auto decoder = media::CreateAudioStreamDecoderSync(type);
            encoderTypes.push_back(*encoder->GetSupportedInputTypes());
            decoderTypes.push_back(*decoder->GetSupportedOutputTypes());
        }
    }
    std::vector<std::vector<CodecType>> encoderTypes;
    std::vector<std::vector<CodecType>> decoderTypes;
};
const TypeListsAtStartUp kAtStartUp;

struct Case
{
    CodecType type;
    // Null for types without an implementation.
    const std::type_info* encoder;
    const std::type_info* decoder;
};

TEST(CodecFactoryTest, CreatesTheCodecOfEachType)
{
    const Case cases[] = {
        {CodecType::Undefined, nullptr, nullptr},
        {CodecType::PCM8FixedU, nullptr, nullptr},
        {CodecType::PCM16Fixed, nullptr, nullptr},
        {CodecType::PCM64FloatPM, nullptr, nullptr},
        {CodecType::MP2, &typeid(media::AudioEncoderSyncMpeg1), &typeid(media::AudioDecoderSyncMpeg1)},
        {CodecType::MP3, &typeid(media::AudioEncoderSyncMpeg1), &typeid(media::AudioDecoderSyncMpeg1)},
        {CodecType::AAC, nullptr, nullptr},
        {CodecType::AC3, nullptr, nullptr},
        {CodecType::OPUS, &typeid(media::AudioEncoderSyncOpus), &typeid(media::AudioDecoderSyncOpus)},
        {CodecType::CompressedPCM, &typeid(media::AudioEncoderSyncCompressedPcm),
         &typeid(media::AudioDecoderSyncCompressedPcm)},
        {CodecType::G726, &typeid(media::AudioEncoderSyncG726), &typeid(media::AudioDecoderSyncG726)},
        {CodecType::AC_OTHER, nullptr, nullptr},
        {static_cast<CodecType>(31), nullptr, nullptr},
        {static_cast<CodecType>(0xFFFFFFFFu), nullptr, nullptr},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(static_cast<uint32_t>(tc.type));
        const auto encoder = media::CreateAudioStreamEncoderSync(tc.type);
        const auto decoder = media::CreateAudioStreamDecoderSync(tc.type);
        if (tc.encoder == nullptr)
        {
            EXPECT_EQ(encoder, nullptr);
            EXPECT_EQ(decoder, nullptr);
            continue;
        }
        ASSERT_NE(encoder, nullptr);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(std::type_index(typeid(*encoder)), std::type_index(*tc.encoder));
        EXPECT_EQ(std::type_index(typeid(*decoder)), std::type_index(*tc.decoder));
        // The object itself, at the address the pointer holds.
        EXPECT_EQ(encoder->GetSelf(), encoder.get());
        EXPECT_EQ(decoder->GetSelf(), decoder.get());
        EXPECT_FALSE(encoder->packetSink) << "no sink until the owner installs one";
    }
}

TEST(CodecFactoryTest, TypeListsAreCompleteBeforeMain)
{
    const std::vector<CodecType> opus{CodecType::PCM32Float, CodecType::PCM16Fixed};
    const std::vector<CodecType> g726{CodecType::PCM32Float, CodecType::PCM16Fixed, CodecType::PCM24Fixed,
                                      CodecType::PCM32Fixed, CodecType::Undefined};
    const std::vector<std::vector<CodecType>> encoderTypes{opus, {CodecType::PCM32Float}, g726};
    const std::vector<std::vector<CodecType>> decoderTypes{opus, opus, g726};
    EXPECT_EQ(kAtStartUp.encoderTypes, encoderTypes);
    EXPECT_EQ(kAtStartUp.decoderTypes, decoderTypes);
}

TEST(CodecFactoryTest, EachCallMakesANewObject)
{
    const auto first = media::CreateAudioStreamEncoderSync(CodecType::OPUS);
    const auto second = media::CreateAudioStreamEncoderSync(CodecType::OPUS);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    // Not set up: an Opus encoder has no frame yet.
    EXPECT_EQ(first->GetFrameSize(), media::SampleCounter(0));
    EXPECT_EQ(first->GetBitrate(), -1);
}
} // namespace
