#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/LibraryInitTerm.h"
#include "formats/OpusCodecParameters.h"
#include "formats/OpusNames.h"
#include "json/JsonText.h"
#include "json/JsonUInt16Array.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

using media::OpusAudioCodecParameters;

namespace
{
using testsupport::ParsedJson;

std::wstring JsonText(const OpusAudioCodecParameters& pars)
{
    JSON::Value value;
    pars.ToJson(value);
    return value.ToString();
}

// The values a reader gives for a record that only has the required
// "Multistream" member: three of them differ from the constructor's.
OpusAudioCodecParameters ReadDefaults()
{
    OpusAudioCodecParameters pars;
    pars.FrameSize = media::kOpusFrameSizeDefault;
    pars.DTX = true;
    pars.VBR = false;
    return pars;
}

class OpusCodecParametersTest : public ::testing::Test
{
protected:
    // The codec-type names live in the media library's static tables.
    media::impl::LibraryInitTerm m_tables;
};

TEST_F(OpusCodecParametersTest, NameTablesGoBothWays)
{
    struct Row
    {
        const EnumStringMap<std::int32_t>& table;
        std::int32_t value;
        const wchar_t* name;
    };
    const Row rows[] = {
        {media::OpusApplicationNames(), 2048, L"Voip"},
        {media::OpusApplicationNames(), 2049, L"Audio"},
        {media::OpusApplicationNames(), 2051, L"RestrictedDelay"},
        {media::OpusBandwidthNames(), 1101, L"Narrow"},
        {media::OpusBandwidthNames(), 1102, L"Medium"},
        {media::OpusBandwidthNames(), 1103, L"Wide"},
        {media::OpusBandwidthNames(), 1104, L"Super"},
        {media::OpusBandwidthNames(), 1105, L"Full"},
        {media::OpusFrameSizeNames(), 5000, L"Default"},
        {media::OpusFrameSizeNames(), 5001, L"2_5"},
        {media::OpusFrameSizeNames(), 5002, L"5"},
        {media::OpusFrameSizeNames(), 5003, L"10"},
        {media::OpusFrameSizeNames(), 5004, L"20"},
        {media::OpusFrameSizeNames(), 5005, L"40"},
        {media::OpusFrameSizeNames(), 5006, L"60"},
        {media::OpusFrameSizeNames(), 5007, L"80"},
        {media::OpusFrameSizeNames(), 5008, L"100"},
        {media::OpusFrameSizeNames(), 5009, L"120"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.table.ToStr(row.value), row.name);
        EXPECT_EQ(row.table.FindEnum(row.name), row.value) << row.name;
    }
    EXPECT_EQ(media::OpusApplicationNames().Size(), 3u);
    EXPECT_EQ(media::OpusBandwidthNames().Size(), 5u);
    EXPECT_EQ(media::OpusFrameSizeNames().Size(), 10u);
    // 2050 lies between two applications but is none.
    EXPECT_EQ(media::OpusApplicationNames().ToStr(2050), L"");
    EXPECT_FALSE(media::OpusApplicationNames().FindEnum(L"voip").has_value());
    EXPECT_FALSE(media::OpusFrameSizeNames().FindEnum(L"2.5").has_value());
}

TEST_F(OpusCodecParametersTest, FrameDurationAndBitrateTexts)
{
    const std::pair<std::int32_t, std::uint32_t> durations[] = {
        {5001, 2500},        {5002, 5000},        {5003, 10000},    {5004, 20000},     {5005, 40000},
        {5006, 60000},       {5007, 80000},       {5008, 100000},   {5009, 120000},    {5000, 0xFFFFFFFFu},
        {5010, 0xFFFFFFFFu}, {4999, 0xFFFFFFFFu}, {0, 0xFFFFFFFFu}, {-1, 0xFFFFFFFFu},
    };
    for (const auto& [frameSize, us] : durations)
    {
        EXPECT_EQ(media::OpusFrameSizeToDurationUs(frameSize), us) << frameSize;
        OpusAudioCodecParameters pars;
        pars.FrameSize = frameSize;
        EXPECT_EQ(pars.GetFrameDurationUs(), us) << frameSize;
    }

    const std::pair<std::int32_t, const wchar_t*> bitrates[] = {
        {-1000, L"Auto"}, {-1, L"Max"}, {64000, L"64000"}, {0, L"0"}, {-2, L"-2"}, {-2147483647 - 1, L"-2147483648"},
    };
    for (const auto& [bitrate, text] : bitrates)
        EXPECT_EQ(media::OpusBitrateToString(bitrate), text);
}

TEST_F(OpusCodecParametersTest, TextForm)
{
    OpusAudioCodecParameters pars;
    EXPECT_EQ(pars.ToString(),
              L"App=Voip, BandW=Full, Frame=10ms, Loss=0%, Dtx=Off, Bitrate=Auto, Buffer=1472, Complexity=9");

    pars.Application = media::kOpusApplicationRestrictedDelay;
    pars.Bandwidth = media::kOpusBandwidthNarrow;
    pars.FrameSize = media::kOpusFrameSizeDefault;
    pars.PacketsLossPercents = -3;
    pars.DTX = true;
    pars.Bitrate = -1;
    pars.MaxEncodedLength = 4000;
    pars.Complexity = -7;
    EXPECT_EQ(pars.ToString(), L"App=RestrictedDelay, BandW=Narrow, Frame=Defaultms, Loss=-3%, Dtx=On, Bitrate=Max, "
                               L"Buffer=4000, Complexity=-7");

    // Values without names print as empty names.
    pars.Application = 1;
    pars.Bandwidth = 2;
    pars.FrameSize = 3;
    pars.Bitrate = 24000;
    EXPECT_EQ(pars.ToString(), L"App=, BandW=, Frame=ms, Loss=-3%, Dtx=On, Bitrate=24000, Buffer=4000, Complexity=-7");

    // The format's text ends with the parameters' text.
    const media::AudioFormat format(media::CodecType::OPUS, 48000, 1, std::make_shared<OpusAudioCodecParameters>());
    EXPECT_EQ(format.ToString(), L"OPUS  48000Hz mono: App=Voip, BandW=Full, Frame=10ms, Loss=0%, Dtx=Off, "
                                 L"Bitrate=Auto, Buffer=1472, Complexity=9");
}

TEST_F(OpusCodecParametersTest, Validation)
{
    struct Case
    {
        const char* what;
        std::function<void(OpusAudioCodecParameters&)> change;
        std::uint32_t channels;
        bool valid;
    };
    const auto sixChannels = [](OpusAudioCodecParameters& p)
    {
        p.Streams = 4;
        p.CoupledStreams = 2;
        p.ChannelMapping = {0, 4, 1, 2, 3, 5};
    };
    const Case cases[] = {
        {"defaults, mono", [](OpusAudioCodecParameters&) {}, 1, true},
        {"defaults, stereo", [](OpusAudioCodecParameters&) {}, 2, true},
        {"defaults, no channels", [](OpusAudioCodecParameters&) {}, 0, true},
        {"defaults, three channels without streams", [](OpusAudioCodecParameters&) {}, 3, false},
        {"bitrate 5999", [](OpusAudioCodecParameters& p) { p.Bitrate = 5999; }, 2, false},
        {"bitrate 6000", [](OpusAudioCodecParameters& p) { p.Bitrate = 6000; }, 2, true},
        {"bitrate 510000", [](OpusAudioCodecParameters& p) { p.Bitrate = 510000; }, 2, true},
        {"bitrate 510001", [](OpusAudioCodecParameters& p) { p.Bitrate = 510001; }, 2, false},
        {"bitrate max", [](OpusAudioCodecParameters& p) { p.Bitrate = -1; }, 2, false},
        {"complexity 0", [](OpusAudioCodecParameters& p) { p.Complexity = 0; }, 1, true},
        {"complexity 10", [](OpusAudioCodecParameters& p) { p.Complexity = 10; }, 1, true},
        {"complexity 11", [](OpusAudioCodecParameters& p) { p.Complexity = 11; }, 1, false},
        {"complexity -1", [](OpusAudioCodecParameters& p) { p.Complexity = -1; }, 1, false},
        {"stereo ignores a broken layout",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = -4;
             p.ChannelMapping = {9, 9, 9};
         },
         2, true},
        {"six channels", sixChannels, 6, true},
        {"six channels, one silent output",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.Streams = 3;
             p.CoupledStreams = 2;
             p.ChannelMapping = {0, 4, 1, 2, 3, 255};
         },
         6, true},
        {"stream channel 5 feeds nothing",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.ChannelMapping.back() = 255;
         },
         6, false},
        {"stream channel 3 named twice",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.ChannelMapping = {0, 4, 1, 3, 3, 5};
         },
         6, false},
        {"entry beyond the stream channels",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.ChannelMapping = {0, 4, 1, 2, 3, 6};
         },
         6, false},
        {"mapping shorter than the channels", sixChannels, 7, false},
        {"no streams",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.Streams = 0;
         },
         6, false},
        {"more coupled than streams",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.Streams = 2;
             p.CoupledStreams = 4;
         },
         6, false},
        {"negative coupled streams",
         [&](OpusAudioCodecParameters& p)
         {
             sixChannels(p);
             p.CoupledStreams = -1;
         },
         6, false},
        // A negative stream count must not be taken as a count of about
        // four thousand million stream channels.
        {"negative streams, all outputs silent",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = -2;
             p.CoupledStreams = -3;
             p.ChannelMapping = {255, 255, 255};
         },
         3, false},
        {"stream count overflowing",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = 2147483647;
             p.CoupledStreams = 2147483647;
             p.ChannelMapping = {0, 1, 2};
         },
         3, false},
        {"254 stream channels",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = 254;
             for (int i = 0; i < 254; ++i)
                 p.ChannelMapping.push_back(static_cast<std::uint8_t>(i));
         },
         254, true},
        {"255 output channels",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = 254;
             for (int i = 0; i < 254; ++i)
                 p.ChannelMapping.push_back(static_cast<std::uint8_t>(i));
             p.ChannelMapping.push_back(255);
         },
         255, false},
        {"255 stream channels",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = 128;
             p.CoupledStreams = 127;
             for (int i = 0; i < 254; ++i)
                 p.ChannelMapping.push_back(static_cast<std::uint8_t>(i));
         },
         254, false},
    };
    for (const Case& c : cases)
    {
        OpusAudioCodecParameters pars;
        c.change(pars);
        EXPECT_EQ(pars.IsValidForChannels(c.channels), c.valid) << c.what;
        const media::AudioFormat format(media::CodecType::OPUS, 48000, c.channels);
        EXPECT_EQ(pars.IsValid(format), c.valid) << c.what;
    }
}

TEST_F(OpusCodecParametersTest, WritesGoldenJson)
{
    OpusAudioCodecParameters changed;
    changed.Application = media::kOpusApplicationAudio;
    changed.FrameSize = media::kOpusFrameSize2_5ms;
    changed.Bandwidth = media::kOpusBandwidthSuper;
    changed.Complexity = 3;
    changed.FEC = true;
    changed.DTX = true;
    changed.Bitrate = 64000;
    changed.VBR = false;
    changed.VbrConstraint = true;
    changed.PacketsLossPercents = 15;
    changed.MaxEncodedLength = 4000;
    changed.Streams = 2;
    changed.CoupledStreams = 1;
    changed.ChannelMapping = {0, 2, 1};

    OpusAudioCodecParameters nameless;
    nameless.Application = 7;
    nameless.Bitrate = -1;
    nameless.Streams = -1;

    const std::pair<const OpusAudioCodecParameters*, const wchar_t*> cases[] = {
        {nullptr, L"{\"Application\":\"Voip\",\"Bandwidth\":\"Full\",\"Bitrate\":\"Auto\",\"Complexity\":9,"
                  L"\"DTX\":false,\"FEC\":false,\"FrameSize\":\"10\",\"MaxEncodedLength\":1472,"
                  L"\"Multistream\":{\"ChannelMapping\":[],\"CoupledStreams\":0,\"Streams\":0},"
                  L"\"PacketsLossPercents\":0,\"VBR\":true,\"VbrConstraint\":false}"},
        {&changed, L"{\"Application\":\"Audio\",\"Bandwidth\":\"Super\",\"Bitrate\":\"64000\",\"Complexity\":3,"
                   L"\"DTX\":true,\"FEC\":true,\"FrameSize\":\"2_5\",\"MaxEncodedLength\":4000,"
                   L"\"Multistream\":{\"ChannelMapping\":[0,2,1],\"CoupledStreams\":1,\"Streams\":2},"
                   L"\"PacketsLossPercents\":15,\"VBR\":false,\"VbrConstraint\":true}"},
        {&nameless, L"{\"Application\":\"\",\"Bandwidth\":\"Full\",\"Bitrate\":\"Max\",\"Complexity\":9,"
                    L"\"DTX\":false,\"FEC\":false,\"FrameSize\":\"10\",\"MaxEncodedLength\":1472,"
                    L"\"Multistream\":{\"ChannelMapping\":[],\"CoupledStreams\":0,\"Streams\":4294967295},"
                    L"\"PacketsLossPercents\":0,\"VBR\":true,\"VbrConstraint\":false}"},
    };
    for (const auto& [pars, golden] : cases)
        EXPECT_EQ(JsonText(pars != nullptr ? *pars : OpusAudioCodecParameters()), golden);

    // Members of the "CodecPars" object that the parameters do not own stay.
    // Members the parameters own are replaced whole, whatever they held.
    const std::pair<const wchar_t*, const wchar_t*> overwritten[] = {
        {L"{\"Other\":1}", L"{\"ChannelMapping\":[0,2,1],\"CoupledStreams\":1,\"Streams\":2}"},
        {L"{\"Multistream\":{\"ChannelMapping\":[5,5,5,5,5],\"Extra\":1},\"Bitrate\":7}",
         L"{\"ChannelMapping\":[0,2,1],\"CoupledStreams\":1,\"Streams\":2}"},
        {L"{\"Multistream\":\"none\",\"FEC\":[]}", L"{\"ChannelMapping\":[0,2,1],\"CoupledStreams\":1,\"Streams\":2}"},
    };
    for (const auto& [before, layout] : overwritten)
    {
        JSON::Value value = ParsedJson(before);
        changed.ToJson(value);
        EXPECT_EQ(value.GetItem(L"Multistream").ToString(), layout) << testing::PrintToString(std::wstring(before));
        EXPECT_EQ(value.GetItem(L"Bitrate").GetString(), L"64000");
        EXPECT_TRUE(value.GetItem(L"FEC").GetBool());
    }
    JSON::Value value = ParsedJson(L"{\"Other\":1}");
    OpusAudioCodecParameters().ToJson(value);
    EXPECT_EQ(value.GetItem(L"Other").GetInt32(), 1);
}

TEST_F(OpusCodecParametersTest, ReadsMembersWithTheirDefaults)
{
    struct Case
    {
        const wchar_t* members; // members besides "Multistream"
        const wchar_t* multistream;
        std::function<void(OpusAudioCodecParameters&)> expect;
    };
    const Case cases[] = {
        {L"", L"{}", [](OpusAudioCodecParameters&) {}},
        {L"\"Application\":\"Audio\",\"FrameSize\":\"20\",\"Bandwidth\":\"Wide\"", L"{}",
         [](OpusAudioCodecParameters& p)
         {
             p.Application = 2049;
             p.FrameSize = 5004;
             p.Bandwidth = 1103;
         }},
        // Texts that are no names read as 0; non-texts give the defaults.
        {L"\"Application\":\"voip\",\"FrameSize\":\"2.5\",\"Bandwidth\":\"\"", L"{}",
         [](OpusAudioCodecParameters& p)
         {
             p.Application = 0;
             p.FrameSize = 0;
             p.Bandwidth = 0;
         }},
        {L"\"Application\":2049,\"FrameSize\":5004,\"Bandwidth\":null", L"{}", [](OpusAudioCodecParameters&) {}},
        {L"\"Complexity\":0,\"PacketsLossPercents\":-5,\"MaxEncodedLength\":100", L"{}",
         [](OpusAudioCodecParameters& p)
         {
             p.Complexity = 0;
             p.PacketsLossPercents = -5;
             p.MaxEncodedLength = 100;
         }},
        {L"\"Complexity\":2147483648,\"PacketsLossPercents\":1.5,\"MaxEncodedLength\":\"100\"", L"{}",
         [](OpusAudioCodecParameters&) {}},
        // A negative length would be a buffer of about 4 GiB.
        {L"\"MaxEncodedLength\":-1", L"{}", [](OpusAudioCodecParameters&) {}},
        {L"\"MaxEncodedLength\":4294967295", L"{}", [](OpusAudioCodecParameters&) {}},
        {L"\"FEC\":true,\"DTX\":false,\"VBR\":1,\"VbrConstraint\":0.5", L"{}",
         [](OpusAudioCodecParameters& p)
         {
             p.FEC = true;
             p.DTX = false;
             p.VBR = true;
             p.VbrConstraint = true;
         }},
        {L"\"FEC\":\"true\",\"DTX\":\"false\",\"VBR\":[],\"VbrConstraint\":{}", L"{}",
         [](OpusAudioCodecParameters&) {}},
        {L"\"Bitrate\":\"64000\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = 64000; }},
        {L"\"Bitrate\":64000", L"{}", [](OpusAudioCodecParameters&) {}},
        {L"\"Bitrate\":\"Max\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = -1; }},
        {L"\"Bitrate\":\"64k\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = 64; }},
        {L"\"Bitrate\":\" \\t-12x\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = -12; }},
        {L"\"Bitrate\":\"+0007\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = 7; }},
        {L"\"Bitrate\":\"-2147483648\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = -2147483647 - 1; }},
        {L"\"Bitrate\":\"2147483647\"", L"{}", [](OpusAudioCodecParameters& p) { p.Bitrate = 2147483647; }},
        {L"", L"{\"Streams\":4,\"CoupledStreams\":2,\"ChannelMapping\":[0,4,1,2,3,5]}",
         [](OpusAudioCodecParameters& p)
         {
             p.Streams = 4;
             p.CoupledStreams = 2;
             p.ChannelMapping = {0, 4, 1, 2, 3, 5};
         }},
        // Entries keep their low 8 bits; the first entry that is no 16-bit
        // number ends the mapping.
        {L"", L"{\"ChannelMapping\":[0,1,300,2]}",
         [](OpusAudioCodecParameters& p) {
             p.ChannelMapping = {0, 1, 44, 2};
         }},
        {L"", L"{\"ChannelMapping\":[0,1,70000,2]}",
         [](OpusAudioCodecParameters& p) {
             p.ChannelMapping = {0, 1};
         }},
        {L"", L"{\"ChannelMapping\":[3,-1,2]}", [](OpusAudioCodecParameters& p) { p.ChannelMapping = {3}; }},
        {L"", L"{\"ChannelMapping\":{\"0\":1}}", [](OpusAudioCodecParameters&) {}},
        {L"", L"{\"Streams\":\"4\",\"CoupledStreams\":-2}", [](OpusAudioCodecParameters& p) { p.CoupledStreams = -2; }},
        // A "Multistream" that is no object leaves the layout empty.
        {L"", L"[1,2]", [](OpusAudioCodecParameters&) {}},
        {L"", L"null", [](OpusAudioCodecParameters&) {}},
    };
    for (const Case& c : cases)
    {
        std::wstring text = L"{";
        text += c.members;
        if (*c.members != L'\0')
            text += L",";
        text += L"\"Multistream\":";
        text += c.multistream;
        text += L"}";

        OpusAudioCodecParameters expected = ReadDefaults();
        c.expect(expected);

        // Read over non-default values: the reader starts from a reset.
        OpusAudioCodecParameters read;
        read.Application = 2051;
        read.Streams = 9;
        read.ChannelMapping = {1, 2, 3};
        read.Bitrate = 9000;
        EXPECT_TRUE(read.FromJson(ParsedJson(text)));
        EXPECT_TRUE(read.IsEqual(expected))
            << text << "\nread:     " << JsonText(read) << "\nexpected: " << JsonText(expected);
    }
}

TEST_F(OpusCodecParametersTest, ResetKeepsTheEncodedLength)
{
    OpusAudioCodecParameters pars;
    pars.MaxEncodedLength = 3000;
    pars.Complexity = 1;
    pars.ChannelMapping = {1};
    pars.Reset();
    OpusAudioCodecParameters expected;
    expected.MaxEncodedLength = 3000;
    EXPECT_TRUE(pars.IsEqual(expected));
}

TEST_F(OpusCodecParametersTest, RefusedRecordsThrowJsonExceptions)
{
    struct Case
    {
        const wchar_t* text;
        const char* message;
    };
    const Case cases[] = {
        {L"{}", "access item in empty object{}"},
        {L"{\"Application\":\"Audio\"}", "key not found in object{} for item access"},
        {L"{\"multistream\":{}}", "key not found in object{} for item access"},
        {L"[]", nullptr},
        {L"\"CodecPars\"", nullptr},
        {L"12", nullptr},
        {L"null", nullptr},
        {L"{\"Bitrate\":\"\",\"Multistream\":{}}", "invalid stoi argument"},
        {L"{\"Bitrate\":\"auto\",\"Multistream\":{}}", "invalid stoi argument"},
        {L"{\"Bitrate\":\" -\",\"Multistream\":{}}", "invalid stoi argument"},
        {L"{\"Bitrate\":\"k64\",\"Multistream\":{}}", "invalid stoi argument"},
        {L"{\"Bitrate\":\"\\u0664\\u0662\",\"Multistream\":{}}", "invalid stoi argument"},
        {L"{\"Bitrate\":\"2147483648\",\"Multistream\":{}}", "stoi argument out of range"},
        {L"{\"Bitrate\":\"-2147483649\",\"Multistream\":{}}", "stoi argument out of range"},
        {L"{\"Bitrate\":\"99999999999999999999999999999\",\"Multistream\":{}}", "stoi argument out of range"},
    };
    for (const Case& c : cases)
    {
        OpusAudioCodecParameters pars;
        try
        {
            pars.FromJson(ParsedJson(c.text));
            ADD_FAILURE() << "no exception for " << testing::PrintToString(std::wstring(c.text));
        }
        catch (const JSON::Exception& e)
        {
            if (c.message != nullptr)
            {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }

    // The members read before the refusal keep their new values.
    OpusAudioCodecParameters pars;
    EXPECT_THROW(pars.FromJson(ParsedJson(L"{\"Application\":\"Audio\",\"Complexity\":2,\"Bitrate\":\"fast\"}")),
                 JSON::Exception);
    EXPECT_EQ(pars.Application, 2049);
    EXPECT_EQ(pars.Complexity, 2);
    EXPECT_TRUE(pars.DTX);
}

TEST_F(OpusCodecParametersTest, HostileMembersNeverEscapeAsOtherExceptions)
{
    const wchar_t* keys[] = {L"Application",
                             L"FrameSize",
                             L"Bandwidth",
                             L"Complexity",
                             L"FEC",
                             L"DTX",
                             L"Bitrate",
                             L"VBR",
                             L"VbrConstraint",
                             L"PacketsLossPercents",
                             L"MaxEncodedLength",
                             L"Streams",
                             L"CoupledStreams",
                             L"ChannelMapping",
                             L"Multistream"};
    const wchar_t* values[] = {L"null",
                               L"true",
                               L"-1",
                               L"-9223372036854775808",
                               L"9223372036854775807",
                               L"1e308",
                               L"-0.0",
                               L"\"\"",
                               L"\"\\u0000\"",
                               L"\"999999999999\"",
                               L"\"-\"",
                               L"[]",
                               L"[1,\"a\",{}]",
                               L"{}",
                               L"{\"Streams\":[]}",
                               L"[65535,65536,-1]"};
    for (const wchar_t* key : keys)
        for (const wchar_t* value : values)
        {
            for (const bool inMultistream : {false, true})
            {
                std::wstring member = std::wstring(L"\"") + key + L"\":" + value;
                // The layout member itself replaces the layout.
                const bool isLayout = std::wstring(key) == L"Multistream";
                const std::wstring text = inMultistream ? L"{\"Multistream\":{" + member + L"}}"
                                          : isLayout    ? L"{" + member + L"}"
                                                        : L"{" + member + L",\"Multistream\":{}}";
                OpusAudioCodecParameters pars;
                try
                {
                    EXPECT_TRUE(pars.FromJson(ParsedJson(text)));
                    // Whatever was read can be written and read back.
                    JSON::Value written;
                    pars.ToJson(written);
                    OpusAudioCodecParameters again;
                    again.FromJson(ParsedJson(written.ToString()));
                }
                catch (const JSON::Exception&)
                {
                }
                catch (const std::exception& e)
                {
                    ADD_FAILURE() << testing::PrintToString(text) << ": " << e.what();
                }
            }
        }
}

TEST_F(OpusCodecParametersTest, JsonRoundTripKeepsEveryField)
{
    std::vector<std::function<void(OpusAudioCodecParameters&)>> changes = {
        [](OpusAudioCodecParameters&) {},
        [](OpusAudioCodecParameters& p)
        {
            p.Application = 2051;
            p.Complexity = 0;
            p.Streams = 3;
            p.CoupledStreams = 2;
            p.ChannelMapping = {0, 1, 255, 2, 3, 4, 255};
            p.PacketsLossPercents = 100;
            p.FEC = true;
            p.DTX = false;
            p.FrameSize = 5009;
            p.Bitrate = 510000;
            p.Bandwidth = 1101;
            p.VBR = true;
            p.VbrConstraint = true;
            p.MaxEncodedLength = 2147483647;
        },
        [](OpusAudioCodecParameters& p)
        {
            p.Bitrate = -1;
            p.PacketsLossPercents = -2147483647 - 1;
            p.FrameSize = 5000;
            p.MaxEncodedLength = 0;
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        OpusAudioCodecParameters original;
        changes[i](original);
        OpusAudioCodecParameters read;
        EXPECT_TRUE(read.FromJson(ParsedJson(JsonText(original))));
        EXPECT_TRUE(read.IsEqual(original)) << i << ": " << JsonText(read);
    }
}

TEST_F(OpusCodecParametersTest, CompareCloneAndAccess)
{
    OpusAudioCodecParameters pars;
    pars.ChannelMapping = {0, 1, 2};
    const std::shared_ptr<media::CodecParameters> clone = pars.Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->AsOpus(), nullptr);
    EXPECT_TRUE(pars.IsEqual(*clone));
    EXPECT_TRUE(clone->IsEqual(pars));
    clone->AsOpus()->ChannelMapping[2] = 3;
    EXPECT_EQ(pars.ChannelMapping[2], 2);
    EXPECT_FALSE(pars.IsEqual(*clone));

    // Every field takes part in the comparison.
    const std::function<void(OpusAudioCodecParameters&)> changes[] = {
        [](OpusAudioCodecParameters& p) { p.Application = 2049; },
        [](OpusAudioCodecParameters& p) { p.Complexity = 8; },
        [](OpusAudioCodecParameters& p) { p.Streams = 1; },
        [](OpusAudioCodecParameters& p) { p.CoupledStreams = 1; },
        [](OpusAudioCodecParameters& p) {
            p.ChannelMapping = {0, 1};
        },
        [](OpusAudioCodecParameters& p) { p.PacketsLossPercents = 1; },
        [](OpusAudioCodecParameters& p) { p.FEC = true; },
        [](OpusAudioCodecParameters& p) { p.DTX = true; },
        [](OpusAudioCodecParameters& p) { p.FrameSize = 5004; },
        [](OpusAudioCodecParameters& p) { p.Bitrate = 6000; },
        [](OpusAudioCodecParameters& p) { p.Bandwidth = 1104; },
        [](OpusAudioCodecParameters& p) { p.VBR = false; },
        [](OpusAudioCodecParameters& p) { p.VbrConstraint = true; },
        [](OpusAudioCodecParameters& p) { p.MaxEncodedLength = 1000; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i)
    {
        OpusAudioCodecParameters changed;
        changes[i](changed);
        EXPECT_FALSE(OpusAudioCodecParameters().IsEqual(changed)) << i;
        EXPECT_FALSE(changed.IsEqual(OpusAudioCodecParameters())) << i;
    }

    media::CompressedPcmAudioCodecParameters pcm;
    EXPECT_FALSE(pars.IsEqual(pcm));
    EXPECT_EQ(pcm.AsOpus(), nullptr);
    EXPECT_EQ(pars.AsOpus(), &pars);
    EXPECT_EQ(pars.AsCompressedPcm(), nullptr);
}

TEST_F(OpusCodecParametersTest, TravelsInsideAnAudioFormat)
{
    auto pars = std::make_shared<OpusAudioCodecParameters>();
    pars->Bitrate = 32000;
    pars->Streams = 2;
    pars->CoupledStreams = 1;
    pars->ChannelMapping = {0, 1, 2};
    const media::AudioFormat original(media::CodecType::OPUS, 48000, 3, pars);
    JSON::Value value;
    original.ToJson(value);

    media::AudioFormat read;
    EXPECT_TRUE(read.FromJson(value));
    ASSERT_NE(read.GetCodecParameters(), nullptr);
    ASSERT_NE(read.GetCodecParameters()->AsOpus(), nullptr);
    EXPECT_TRUE(read == original);
    EXPECT_TRUE(read.GetCodecParameters()->IsValid(read));

    // A refused "CodecPars" reaches the format's caller as a JSON exception
    // only.
    const wchar_t* refused[] = {
        L"{\"CodecType\":\"OPUS\",\"SampleFreq\":48000,\"NumChans\":1,\"CodecPars\":{\"Bitrate\":\"fast\","
        L"\"Multistream\":{}}}",
        L"{\"CodecType\":\"OPUS\",\"SampleFreq\":48000,\"NumChans\":1,\"CodecPars\":{\"Bitrate\":\"10000000000\","
        L"\"Multistream\":{}}}",
        L"{\"CodecType\":\"OPUS\",\"SampleFreq\":48000,\"NumChans\":1,\"CodecPars\":{}}",
        L"{\"CodecType\":\"OPUS\",\"SampleFreq\":48000,\"NumChans\":1,\"CodecPars\":[]}",
    };
    for (const wchar_t* text : refused)
    {
        media::AudioFormat format;
        EXPECT_THROW(format.FromJson(ParsedJson(text)), JSON::Exception) << testing::PrintToString(std::wstring(text));
    }
}

TEST(JsonUInt16ArrayTest, TakesNumbersUpToTheFirstOther)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::uint16_t> expected;
    };
    const Case cases[] = {
        {L"{\"a\":[0,1,65535]}", {0, 1, 65535}},
        {L"{\"a\":[]}", {}},
        {L"{\"a\":[1,65536,2]}", {1}},
        {L"{\"a\":[1,-1,2]}", {1}},
        {L"{\"a\":[1,2.0,3]}", {1}},
        {L"{\"a\":[1,\"2\",3]}", {1}},
        {L"{\"a\":[null,1]}", {}},
        {L"{\"a\":[[1],1]}", {}},
        {L"{\"a\":{\"x\":1}}", {}},
        {L"{\"a\":7}", {}},
        {L"{\"b\":[1]}", {}},
        {L"[[1]]", {}},
        {L"\"a\"", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint16_t> out = {9, 9};
        JSON::GetUInt16ArrayOr(ParsedJson(c.text), L"a", out);
        EXPECT_EQ(out, c.expected) << testing::PrintToString(std::wstring(c.text));
    }
    std::vector<std::uint16_t> out = {9};
    JSON::GetUInt16ArrayOr(JSON::Value(), L"a", out);
    EXPECT_TRUE(out.empty());
}
} // namespace
