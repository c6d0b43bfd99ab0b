/*
 * Checks the descriptors of an RTP audio stream: the tables that turn its settings into names and
 * back, the transport settings, and the context that joins them with an audio format. The table
 * tests go through the named values and the answers for unknown ones. The later tests build infos
 * and contexts, change fields and look at validity, equality and the one-line text. The last two
 * compute payload sizes and samples per frame from codec, transport, protocol version and frame
 * length, with the expected numbers laid out in rows.
 */
#include "rtp/RtpStreamParams.h"
#include "rtp/RtpTransportContext.h"
#include "rtp/RtpTransportInfo.h"

#include "dsp/ResamplerType.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/MediaGraphNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using media::AudioFormat;
using media::CodecType;
using Network::RtpTransportContext;
using Network::RtpTransportInfo;
using Orvanel::Core::StreamingProtocol;
using Orvanel::Core::StretchBufferType;

// A stand-in for the binary client's pipe manager: only its address counts.
Network::PacketPipeManager* FakePipeManager(int n)
{
    // Static, so the same n gives the same address on each call and different n compare unequal. n
    // has to be 0 to 3, and the pointer must not be dereferenced, as there is no object behind it.
    static char storage[4];
    return reinterpret_cast<Network::PacketPipeManager*>(&storage[n]);
}

// `frameSize` takes one of the media::kOpusFrameSize constants, not a number of milliseconds. The
// format is stereo throughout.
AudioFormat OpusFormat(std::int32_t frameSize, std::uint32_t maxEncoded, std::uint32_t rate = 48000)
{
    auto params = std::make_shared<media::OpusAudioCodecParameters>();
    params->FrameSize = frameSize;
    params->MaxEncodedLength = maxEncoded;
    return AudioFormat(CodecType::OPUS, rate, 2, params);
}

// `inner` is the sample type carried inside the frames, while the format's own type stays
// CompressedPCM. The payload size below depends on the inner type's width.
AudioFormat CompressedPcmFormat(CodecType inner, std::uint32_t frameMs, std::uint32_t maxEncoded, std::uint32_t rate,
                                std::uint32_t channels)
{
    auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    params->PcmCodecType = inner;
    params->FrameLengthMs = frameMs;
    params->MaxEncodedLength = maxEncoded;
    return AudioFormat(CodecType::CompressedPCM, rate, channels, params);
}

TEST(RtpStreamTables, EveryRowAndFallback)
{
    const std::vector<std::pair<StretchBufferType, std::wstring>> stretch{
        {StretchBufferType::Default, L"Default"}, {StretchBufferType::DD, L"DD"}, {StretchBufferType::Soxr, L"Soxr"},
        {StretchBufferType::Bypass, L"Bypass"},   {StretchBufferType::Channels, L"Channels"}};
    for (const auto& [value, text] : stretch)
    {
        EXPECT_EQ(Orvanel::Core::StretchBufferTypeToStr(value), text);
        EXPECT_EQ(Orvanel::Core::StrToStretchBufferType(text), value);
        EXPECT_EQ(Orvanel::Core::FindStretchBufferType(text), value);
    }
    // A value without a row gives an empty string.
    EXPECT_EQ(Orvanel::Core::StretchBufferTypeToStr(static_cast<StretchBufferType>(5)), L"");
    // Names are matched exactly, including case. The StrTo form answers Default for an unknown
    // name and so hides the mismatch; the Find form returns an empty optional, as for the trailing
    // space below, and lets the caller notice it.
    EXPECT_EQ(Orvanel::Core::StrToStretchBufferType(L"channels"), StretchBufferType::Default);
    EXPECT_EQ(Orvanel::Core::StrToStretchBufferTypeOpt(std::optional<std::wstring>()), StretchBufferType::Default);
    EXPECT_EQ(Orvanel::Core::StrToStretchBufferTypeOpt(std::optional<std::wstring>(L"DD")), StretchBufferType::DD);
    EXPECT_FALSE(Orvanel::Core::FindStretchBufferType(L"Soxr "));

    EXPECT_EQ(Orvanel::Core::StreamingProtocolToStr(StreamingProtocol::RtpOverUdp), L"RtpOverUdp");
    EXPECT_EQ(Orvanel::Core::StreamingProtocolToStr(StreamingProtocol::RtpOverTcp), L"RtpOverTcp");
    EXPECT_EQ(Orvanel::Core::StreamingProtocolToStr(static_cast<StreamingProtocol>(2)), L"");
    EXPECT_EQ(Orvanel::Core::FindStreamingProtocol(L"RtpOverTcp"), StreamingProtocol::RtpOverTcp);
    EXPECT_FALSE(Orvanel::Core::FindStreamingProtocol(L"rtpovertcp"));

    const std::vector<std::pair<std::int32_t, std::wstring>> schemes{
        {0, L"NoSync"}, {1, L"Channels"}, {2, L"PtpOff"}, {6, L"PtpOn"}, {10, L"PtpOff_VX6XX"}};
    for (const auto& [value, text] : schemes)
    {
        EXPECT_EQ(Network::SyncSchemeToString(value), text);
        EXPECT_EQ(Network::SyncSchemeFromString(text), value);
    }
    // The scheme numbers have gaps, and a number in a gap has no text. These values can still turn
    // up in a context, so the empty name has to be harmless.
    for (std::int32_t unnamed : {3, 4, 5, 7, 8, 9, 11, -1})
        EXPECT_EQ(Network::SyncSchemeToString(unnamed), L"") << unnamed;
    // The whole name must match, not just the beginning. An unknown name reads as 0, the same
    // number as NoSync, so the result can't tell the two apart.
    EXPECT_EQ(Network::SyncSchemeFromString(L"PtpOn_"), 0);

    using Orvanel::Core::RtpSyncProtocolVersion;
    const auto& versions = Orvanel::Core::RtpSyncProtocolVersionNames();
    EXPECT_EQ(versions.Size(), 2u);
    EXPECT_EQ(versions.ToStr(RtpSyncProtocolVersion::MinVersion), L"Legacy");
    EXPECT_EQ(versions.ToStr(RtpSyncProtocolVersion::MaxVersion), L"Ver1");
    // The names in the table are Legacy and Ver1; the enumerators' own identifiers aren't
    // accepted.
    EXPECT_FALSE(versions.FindEnum(L"MaxVersion"));

    // The resampler table beside its enumeration: "Default" reads as Bez6,
    // the value the enumeration gives that name.
    using dsp::ResamplerType;
    const std::vector<std::pair<ResamplerType, std::wstring>> resamplers{
        {ResamplerType::None, L"None"},   {ResamplerType::Lin, L"Lin"},     {ResamplerType::Bez2, L"Bez2"},
        {ResamplerType::Bez3, L"Bez3"},   {ResamplerType::Chb44, L"Chb44"}, {ResamplerType::Bez3f, L"Bez3f"},
        {ResamplerType::Bez6, L"Bez6"},   {ResamplerType::Lg6, L"Lg6"},     {ResamplerType::Soxr, L"Soxr"}};
    for (const auto& [value, text] : resamplers)
    {
        EXPECT_EQ(dsp::ResamplerTypeToString(value), text);
        EXPECT_EQ(dsp::ResamplerTypeFromString(text), value);
    }
    EXPECT_EQ(dsp::ResamplerTypeFromString(L"Default"), ResamplerType::Bez6);
    // A name in the wrong case falls back to Lin, not to the Bez6 that "Default" stands for, so a
    // misspelt setting and the default setting give different resamplers.
    EXPECT_EQ(dsp::ResamplerTypeFromString(L"bez6"), ResamplerType::Lin);
    EXPECT_EQ(dsp::ResamplerTypeToString(static_cast<ResamplerType>(8)), L"");
}

TEST(RtpStreamTables, StretchKindOfEverySyncScheme)
{
    struct Row
    {
        std::int32_t scheme, kind, alternative;
    };
    const std::int32_t soxr = metrics::kStretchBufferKindSoxr;
    const std::int32_t bypass = metrics::kStretchBufferKindBypass;
    const std::int32_t channels = metrics::kStretchBufferKindChannels;
    // The two functions differ for scheme 1, channels against bypass, and for scheme 10, bypass
    // against soxr. Schemes 3 and -1 have no name and get bypass from both.
    const std::vector<Row> rows{{0, bypass, bypass}, {1, channels, bypass}, {2, soxr, soxr},  {3, bypass, bypass},
                                {6, soxr, soxr},     {10, bypass, soxr},    {-1, bypass, bypass}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(Network::GetStretchKind(row.scheme), row.kind) << row.scheme;
        EXPECT_EQ(Network::GetStretchKindAlternative(row.scheme), row.alternative) << row.scheme;
    }
}

TEST(RtpCodecTypeOrder, LeastSignificantByteFirstTwins)
{
    for (std::uint32_t t = 0; t <= 31; ++t)
    {
        const auto type = static_cast<CodecType>(t);
        // Odd numbers from 3 to 21 are the types stored least significant byte first. Each even
        // number from 4 to 22 maps to the one before it, 4 to 3 and 22 to 21; 0, 1, 2 and
        // everything above 22 stay as they are.
        const bool lsb = t >= 3 && t <= 21 && t % 2 == 1;
        EXPECT_EQ(media::IsLsbFirstPcmCodecType(type), lsb) << t;
        const std::uint32_t twin = (t >= 4 && t <= 22 && t % 2 == 0) ? t - 1 : t;
        EXPECT_EQ(static_cast<std::uint32_t>(media::ToLsbFirstPcmCodecType(type)), twin) << t;
    }
}

TEST(RtpTransportInfo, UdpTcpAndEquality)
{
    RtpTransportInfo info;
    EXPECT_FALSE(info.IsValid());
    EXPECT_TRUE(info.UdpSendMode);
    EXPECT_EQ(info.UdpSendQueueLength, 100);
    EXPECT_EQ(info.RecvDelay, 5);
    EXPECT_EQ(info.RecvDelayMax, 9);

    info.PipeId = L"keep";
    // An empty address text leaves that address unset, and the one port goes with whichever
    // addresses are given. SetUdp doesn't touch PipeId.
    info.SetUdp(L"127.0.0.1", L"", 5004);
    EXPECT_TRUE(info.Address1.IsSet());
    EXPECT_FALSE(info.Address2.IsSet());
    EXPECT_EQ(info.Address1.ToString(), L"127.0.0.1:5004");
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.PipeId, L"keep");

    // The second call replaces both addresses, so the first one is gone again. One address of the
    // two is enough to be valid.
    info.SetUdp(L"", L"127.0.0.2", 5006);
    EXPECT_FALSE(info.Address1.IsSet());
    EXPECT_TRUE(info.IsValid());

    // Switching to TCP drops the UDP addresses. Validity now needs both a pipe manager and a
    // non-empty pipe id, as the next three calls show by leaving out one at a time.
    info.SetTcp(FakePipeManager(0), L"");
    EXPECT_TRUE(info.UseTcp);
    EXPECT_FALSE(info.Address2.IsSet());
    EXPECT_FALSE(info.IsValid());
    info.SetTcp(FakePipeManager(0), L"AudioSend");
    EXPECT_TRUE(info.IsValid());
    info.SetTcp(nullptr, L"AudioSend");
    EXPECT_FALSE(info.IsValid());

    RtpTransportInfo a;
    a.SetUdp(L"127.0.0.1", L"127.0.0.2", 6000);
    RtpTransportInfo b = a;
    // The send queue length and send mode don't take part in equality, so two infos that compare
    // equal may still send differently.
    b.UdpSendQueueLength = 7;
    b.UdpSendMode = false;
    EXPECT_EQ(a, b);
    for (int field = 0; field < 6; ++field)
    {
        // A fresh copy on each pass, so exactly one field differs from `a` and an inequality can
        // be put down to that field. A field added to the comparison needs a case here and a
        // higher loop bound.
        RtpTransportInfo c = a;
        switch (field)
        {
        case 0:
            c.Address2.Reset();
            break;
        case 1:
            c.RecvDelay = 6;
            break;
        case 2:
            c.RecvDelayMax = 10;
            break;
        case 3:
            c.UseTcp = true;
            break;
        case 4:
            c.PipeId = L"x";
            break;
        default:
            c.PipeManager = FakePipeManager(1);
            break;
        }
        EXPECT_NE(a, c) << field;
    }
}

TEST(RtpTransportContext, OneLineText)
{
    RtpTransportContext context;
    context.AudioFormat = AudioFormat(CodecType::PCM16Fixed, 48000, 2);
    context.PayloadProtocolVersion = 5;
    context.SyncScheme = 6;
    context.ResamplerType = 7;
    context.FrameLengthMs = 10;
    // The format's part is taken from AudioFormat itself, so the test holds the text around it and
    // not the wording of the format.
    const std::wstring format = context.AudioFormat.ToString();
    EXPECT_EQ(context.ToString(), L"[" + format + L"], transport=UDP, protocol=5, sync=[PtpOn:Soxr], rtp_frame=[10ms]");

    // Without a frame length the rtp_frame part is left out altogether, while scheme 3, which has
    // no name, leaves an empty place before the colon.
    context.FrameLengthMs.reset();
    context.SetTcp(FakePipeManager(0), L"pipe");
    context.SyncScheme = 3;
    context.ResamplerType = 5;
    context.PayloadProtocolVersion = 1;
    EXPECT_EQ(context.ToString(), L"[" + format + L"], transport=TCP, protocol=1, sync=[:Bez6]");

    // Shows the defaults of a new context: no format, UDP, protocol 5, no sync and the Bez6
    // resampler.
    RtpTransportContext empty;
    EXPECT_EQ(empty.ToString(), L"[], transport=UDP, protocol=5, sync=[NoSync:Bez6]");
}

TEST(RtpTransportContext, EqualityCoversEveryStreamField)
{
    RtpTransportContext a;
    a.SetUdp(L"127.0.0.1", L"", 7000);
    a.AudioFormat = OpusFormat(media::kOpusFrameSize10ms, 1000);
    a.FrameLengthMs = 10;
    RtpTransportContext b = a;
    EXPECT_EQ(a, b);
    // The send queue length is ignored here too, just as in the transport info alone.
    b.UdpSendQueueLength = 1;
    EXPECT_EQ(a, b);
    for (int field = 0; field < 9; ++field)
    {
        // Each pass changes one field of a fresh copy. The frame length appears twice, once absent
        // and once different, because an optional can differ in both ways; the last case changes a
        // transport setting.
        RtpTransportContext c = a;
        switch (field)
        {
        case 0:
            c.PayloadProtocolVersion = 4;
            break;
        case 1:
            c.SyncProtocolVersion = 0;
            break;
        case 2:
            c.AudioFormat = OpusFormat(media::kOpusFrameSize20ms, 1000);
            break;
        case 3:
            c.FrameLengthMs.reset();
            break;
        case 4:
            c.FrameLengthMs = 20;
            break;
        case 5:
            c.PayloadType = 81;
            break;
        case 6:
            c.SyncScheme = 1;
            break;
        case 7:
            c.ResamplerType = 0;
            break;
        default:
            c.RecvDelay = 1;
            break;
        }
        // Checks both operators, so that != and == can't disagree about the same pair.
        EXPECT_NE(a, c) << field;
        EXPECT_FALSE(a == c) << field;
    }
}

TEST(RtpTransportContext, MaxPayloadLengthOfEveryCodec)
{
    struct Row
    {
        const char* name;
        AudioFormat format;
        std::int32_t version;
        bool tcp;
        std::optional<std::uint32_t> frameMs;
        std::uint32_t expected;
    };
    // Versions up to 2 give 1420 whatever the codec; version 3 already computes. PCM over TCP is
    // channels * bytes * samples per frame: 2 * 3 * 480 = 2880. Compressed PCM adds 2 bytes to its
    // frame, so 1 ms of 24-bit stereo is 2 * 3 * 48 + 2 = 290. 10 ms of 16-bit stereo is 1922, cut
    // to 1420 over UDP but kept over TCP. The float row would need 3842 and is held to its own
    // MaxEncodedLength, 1500. Opus returns its MaxEncodedLength as it is.
    const std::vector<Row> rows{
        {"old protocol", OpusFormat(media::kOpusFrameSize10ms, 900), 2, true, std::nullopt, 1420},
        {"PCM over UDP", AudioFormat(CodecType::PCM24Fixed, 48000, 2), 5, false, std::nullopt, 1420},
        {"PCM over TCP", AudioFormat(CodecType::PCM24Fixed, 48000, 2), 5, true, 10u, 2 * 3 * 480},
        {"PCM over TCP 44.1k", AudioFormat(CodecType::PCM16Fixed, 44100, 1), 3, true, 10u, 2 * 441},
        {"no format", AudioFormat(), 5, false, std::nullopt, 1460},
        {"Opus", OpusFormat(media::kOpusFrameSize20ms, 777), 5, false, std::nullopt, 777},
        {"compressed PCM UDP", CompressedPcmFormat(CodecType::PCM24Fixed, 1, 4000, 48000, 2), 5, false,
         std::nullopt, 2 * 3 * 48 + 2},
        {"compressed PCM UDP capped", CompressedPcmFormat(CodecType::PCM16Fixed, 10, 4000, 48000, 2), 5, false,
         std::nullopt, 1420},
        {"compressed PCM TCP", CompressedPcmFormat(CodecType::PCM16Fixed, 10, 4000, 48000, 2), 5, true,
         std::nullopt, 1922},
        {"compressed PCM TCP capped", CompressedPcmFormat(CodecType::PCM32Float, 10, 1500, 48000, 2), 5, true,
         std::nullopt, 1500},
        {"G.726", AudioFormat(CodecType::G726, 8000, 1, std::make_shared<media::G726AudioCodecParameters>()), 5,
         false, std::nullopt, 1420},
        {"MP3", AudioFormat(CodecType::MP3, 48000, 2), 5, false, std::nullopt, 1460},
    };
    for (const Row& row : rows)
    {
        RtpTransportContext context;
        context.AudioFormat = row.format;
        context.PayloadProtocolVersion = row.version;
        context.UseTcp = row.tcp;
        context.FrameLengthMs = row.frameMs;
        cmn::ValueOrErrInfoBase<std::uint32_t> length = context.GetMaxPayloadLength();
        ASSERT_TRUE(length.HasValue()) << row.name;
        EXPECT_EQ(length.GetValue(), row.expected) << row.name;
    }

    // A PCM stream over TCP without a frame length (a value the server
    // sends) gives an error, not an exception.
    RtpTransportContext context;
    // FrameLengthMs is left empty on purpose. PCM over TCP is sized from it, while the UDP row
    // above gets by without one.
    context.AudioFormat = AudioFormat(CodecType::PCM16Fixed, 48000, 2);
    context.UseTcp = true;
    cmn::ValueOrErrInfoBase<std::uint32_t> length = context.GetMaxPayloadLength();
    EXPECT_FALSE(length.HasValue());
    EXPECT_FALSE(length.GetErr().IsOk());
    EXPECT_NE(length.GetErr().GetText().find(L"frame length"), std::wstring::npos);
    length.GetErr().SetHandled();

    // Sizes that do not fit 32 bits are held at the largest value.
    context.AudioFormat = AudioFormat(CodecType::PCM64Float, 4'000'000'000u, 255);
    // 4e9 * 100 seconds is 4e11 samples, times 255 channels and 8 bytes about 8.2e14, far beyond
    // 32 bits. A wrapped result could look like a sensible size, so the limit is checked for
    // exactly. UseTcp is still set from above.
    context.FrameLengthMs = 100'000;
    cmn::ValueOrErrInfoBase<std::uint32_t> huge = context.GetMaxPayloadLength();
    ASSERT_TRUE(huge.HasValue());
    EXPECT_EQ(huge.GetValue(), 0xFFFFFFFFu);
}

TEST(RtpTransportContext, FrameSamplesOfEveryCodec)
{
    struct Row
    {
        const char* name;
        AudioFormat format;
        std::optional<std::uint32_t> frameMs;
        std::optional<std::uint32_t> expected;
    };
    // Opus and compressed PCM use the frame length in their own parameters and ignore
    // FrameLengthMs: 20 ms gives 960 despite the 5, and 4 ms gives 192 despite the 10. Opus at
    // 44.1 kHz first rounds to 44 samples per ms, so 120 ms is 5280 and not 5292. PCM multiplies
    // before dividing, 44100 * 10 / 1000 = 441. Opus without parameters has no answer even though
    // a frame length is set.
    const std::vector<Row> rows{
        {"Opus 2.5 ms", OpusFormat(media::kOpusFrameSize2_5ms, 1000), std::nullopt, 120u},
        {"Opus 20 ms", OpusFormat(media::kOpusFrameSize20ms, 1000), 5u, 960u},
        {"Opus 120 ms at 44.1k", OpusFormat(media::kOpusFrameSize120ms, 1000, 44100), std::nullopt, 44u * 120},
        {"Opus without parameters", AudioFormat(CodecType::OPUS, 48000, 2), 10u, std::nullopt},
        {"compressed PCM", CompressedPcmFormat(CodecType::PCM16Fixed, 4, 1432, 48000, 2), 10u, 192u},
        {"PCM with frame length", AudioFormat(CodecType::PCM16Fixed, 44100, 2), 10u, 441u},
        {"PCM without frame length", AudioFormat(CodecType::PCM16Fixed, 44100, 2), std::nullopt, std::nullopt},
        {"G.726", AudioFormat(CodecType::G726, 8000, 1), 20u, 160u},
    };
    for (const Row& row : rows)
    {
        RtpTransportContext context;
        context.AudioFormat = row.format;
        context.FrameLengthMs = row.frameMs;
        // Compares optionals, so a row that expects nothing fails if any number comes back, zero
        // included.
        EXPECT_EQ(context.GetFrameSamples(), row.expected) << row.name;
    }
}
} // namespace
