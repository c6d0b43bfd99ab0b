#include "formats/G726CodecParameters.h"

#include "formats/AudioFormat.h"
#include "formats/LibraryInitTerm.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using media::G726AudioCodecParameters;

struct G726Fields
{
    uint32_t bitrate;
    int32_t packing;
    int32_t encoding;
    uint32_t frameSizeSamples;
};

G726AudioCodecParameters MakeG726Params(const G726Fields& f)
{
    G726AudioCodecParameters p;
    p.Bitrate = f.bitrate;
    p.Packing = f.packing;
    p.Encoding = f.encoding;
    p.FrameSizeSamples = f.frameSizeSamples;
    return p;
}

void ExpectFields(const G726AudioCodecParameters& p, const G726Fields& f)
{
    EXPECT_EQ(p.Bitrate, f.bitrate);
    EXPECT_EQ(p.Packing, f.packing);
    EXPECT_EQ(p.Encoding, f.encoding);
    EXPECT_EQ(p.FrameSizeSamples, f.frameSizeSamples);
}

std::wstring JsonOf(const G726AudioCodecParameters& p)
{
    JSON::Value value;
    value.MakeObject();
    p.ToJson(value);
    return value.ToString();
}

TEST(G726CodecParameters, Defaults)
{
    G726AudioCodecParameters p;
    ExpectFields(p, {3, 1, 1, 2736});
    EXPECT_EQ(p.GetBitsPerSecond(), 24000u);
    EXPECT_EQ(p.GetFrameSizeSamples(), 2736u);
    EXPECT_EQ(p.AsG726(), &p);
    EXPECT_EQ(p.AsOpus(), nullptr);
}

TEST(G726CodecParameters, TextAndJsonForms)
{
    struct Case
    {
        G726Fields fields;
        const wchar_t* text;
        const wchar_t* json;
    };
    const Case cases[] = {
        {{3, 1, 1, 2736},
         L"G726/24Kbps/Left (MSB)/Linear/Frame=342ms",
         LR"j({"Bitrate":"24Kbit_s","Encoding":"Linear","FrameSizeSamples":2736,"Packing":"Left (MSB)"})j"},
        {{2, 0, 0, 0},
         L"G726/16Kbps/Undefined/Undefined/Frame=0ms",
         LR"j({"Bitrate":"16Kbit_s","Encoding":"Undefined","FrameSizeSamples":0,"Packing":"Undefined"})j"},
        {{4, 2, 2, 160},
         L"G726/32Kbps/Right/Ulaw/Frame=20ms",
         LR"j({"Bitrate":"32Kbit_s","Encoding":"Ulaw","FrameSizeSamples":160,"Packing":"Right"})j"},
        {{5, 1, 3, 4294967295u},
         L"G726/40Kbps/Left (MSB)/Alow/Frame=536870911ms",
         LR"j({"Bitrate":"40Kbit_s","Encoding":"Alow","FrameSizeSamples":4294967295,"Packing":"Left (MSB)"})j"},
        // Values without names: empty texts, and no rate for the bit rate.
        {{7, -1, 4, 15},
         L"G726/0Kbps///Frame=1ms",
         LR"j({"Bitrate":"","Encoding":"","FrameSizeSamples":15,"Packing":""})j"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const G726AudioCodecParameters p = MakeG726Params(c.fields);
        EXPECT_EQ(p.ToString(), c.text);
        EXPECT_EQ(JsonOf(p), c.json);
    }
}

TEST(G726CodecParameters, RoundTripOfEveryNamedCombination)
{
    for (uint32_t bitrate = 2; bitrate <= 5; ++bitrate)
        for (int32_t packing = 0; packing <= 2; ++packing)
            for (int32_t encoding = 0; encoding <= 3; ++encoding)
            {
                const G726Fields f{bitrate, packing, encoding, 80u * bitrate};
                JSON::Value value;
                value.MakeObject();
                MakeG726Params(f).ToJson(value);
                G726AudioCodecParameters read = MakeG726Params({9, 9, 9, 9});
                EXPECT_TRUE(read.FromJson(value));
                ExpectFields(read, f);
            }
}

TEST(G726CodecParameters, ReadingFallsBackMemberByMember)
{
    struct Case
    {
        const wchar_t* json;
        G726Fields expected;
    };
    const Case cases[] = {
        {LR"j({"Bitrate":"32Kbit_s"})j", {4, 1, 1, 0}},
        {LR"j({})j", {3, 1, 1, 0}},
        {LR"j({"Bitrate":4})j", {3, 1, 1, 0}},
        {LR"j({"Bitrate":"32kbit_s"})j", {0, 1, 1, 0}},
        {LR"j({"Bitrate":"32Kbit_s "})j", {0, 1, 1, 0}},
        {LR"j({"Encoding":"Alow"})j", {3, 1, 3, 0}},
        {LR"j({"Encoding":"Alaw"})j", {3, 1, 0, 0}},
        {LR"j({"Encoding":"alow"})j", {3, 1, 0, 0}},
        {LR"j({"Encoding":"ALaw"})j", {3, 1, 0, 0}},
        {LR"j({"Packing":"Left"})j", {3, 0, 1, 0}},
        {LR"j({"Packing":"Right","Encoding":"Ulaw","Bitrate":"40Kbit_s","FrameSizeSamples":160})j", {5, 2, 2, 160}},
        {LR"j({"Packing":null,"Encoding":[],"Bitrate":{}})j", {3, 1, 1, 0}},
        {LR"j({"Packing":true,"Encoding":1.5,"Bitrate":-3})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":4294967295})j", {3, 1, 1, 4294967295u}},
        {LR"j({"FrameSizeSamples":4294967296})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":-1})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":-9223372036854775808})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":"160"})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":160.5})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":1e300})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":null})j", {3, 1, 1, 0}},
        {LR"j({"FrameSizeSamples":[160]})j", {3, 1, 1, 0}},
        {LR"j({"Bitrate":[[[[[[[[[["32Kbit_s"]]]]]]]]]]})j", {3, 1, 1, 0}},
        // A "CodecPars" that is no object.
        {LR"j([])j", {3, 1, 1, 0}},
        {LR"j(["Bitrate","32Kbit_s"])j", {3, 1, 1, 0}},
        {LR"j("32Kbit_s")j", {3, 1, 1, 0}},
        {LR"j(5)j", {3, 1, 1, 0}},
        {LR"j(null)j", {3, 1, 1, 0}},
        {LR"j(false)j", {3, 1, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.json)));
        JSON::Value value;
        ASSERT_TRUE(JSON::ParseText(c.json, value));
        G726AudioCodecParameters p = MakeG726Params({9, 9, 9, 9});
        bool result = false;
        EXPECT_NO_THROW(result = p.FromJson(value));
        EXPECT_TRUE(result);
        ExpectFields(p, c.expected);
    }
}

TEST(G726CodecParameters, BinaryAndTruncatedInputNeverThrows)
{
    const std::string_view inputs[] = {
        "{\"Bitrate\":\"32Kbit_s\"",
        "{\"Packing\":\"\xff\xfe\x80\"}",
        std::string_view("{\"Encoding\":\"Li\0near\"}", 22),
        "{\"FrameSizeSamples\":99999999999999999999999}",
        "\x00\x01\x02{",
    };
    for (const std::string_view input : inputs)
    {
        SCOPED_TRACE(testing::PrintToString(std::string(input)));
        JSON::Value value;
        if (!JSON::ParseUtf8Text(input, value))
            value = JSON::Value();
        G726AudioCodecParameters p;
        bool result = false;
        EXPECT_NO_THROW(result = p.FromJson(value));
        EXPECT_TRUE(result);
        // Whatever was read writes out again.
        EXPECT_NO_THROW(JsonOf(p));
    }
}

TEST(G726CodecParameters, FrameSizeFillsWholeBytes)
{
    struct Case
    {
        uint32_t bitrate;
        uint32_t samples;
        bool valid;
    };
    const Case cases[] = {
        {2, 160, true}, {3, 160, true},         {4, 160, true},          {5, 160, true},         {3, 2736, true},
        {3, 3, false},  {4, 2, true},           {4, 1, false},           {2, 4, true},           {2, 2, false},
        {5, 8, true},   {5, 4, false},          {0, 160, false},         {1, 8, false},          {6, 8, false},
        {3, 0, true},   {5, 4294967288u, true}, {3, 4294967295u, false}, {2, 4294967292u, true},
    };
    for (const Case& c : cases)
    {
        G726AudioCodecParameters p;
        p.Bitrate = c.bitrate;
        EXPECT_EQ(p.IsFrameSizeValid(c.samples), c.valid) << c.bitrate << " / " << c.samples;
    }
}

TEST(G726CodecParameters, AnyTwoCompareEqualAndCloneCopies)
{
    const G726AudioCodecParameters a = MakeG726Params({2, 0, 2, 160});
    const G726AudioCodecParameters b = MakeG726Params({5, 2, 3, 80});
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(b.IsEqual(a));

    const std::shared_ptr<media::CodecParameters> clone = b.Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->AsG726(), nullptr);
    ExpectFields(*clone->AsG726(), {5, 2, 3, 80});
    EXPECT_EQ(clone->ToString(), b.ToString());
}

TEST(G726CodecParameters, InsideAnAudioFormat)
{
    const media::impl::LibraryInitTerm tables;
    const std::shared_ptr<media::CodecParameters> made = media::CodecParameters::Create(media::CodecType::G726);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->AsG726(), nullptr);
    ExpectFields(*made->AsG726(), {3, 1, 1, 2736});

    // The bit rate is not part of a format's identity.
    const media::AudioFormat a(media::CodecType::G726, 8000, 1,
                               std::make_shared<G726AudioCodecParameters>(MakeG726Params({2, 1, 1, 160})));
    const media::AudioFormat b(media::CodecType::G726, 8000, 1,
                               std::make_shared<G726AudioCodecParameters>(MakeG726Params({5, 2, 3, 80})));
    EXPECT_TRUE(a == b);

    struct Case
    {
        const wchar_t* json;
        G726Fields expected;
    };
    const Case cases[] = {
        {LR"j({"CodecType":"G726","SampleFreq":8000,"NumChans":1,"CodecPars":{"Bitrate":"40Kbit_s","Packing":"Right","Encoding":"Ulaw","FrameSizeSamples":160}})j",
         {5, 2, 2, 160}},
        {LR"j({"CodecType":"G726","SampleFreq":8000,"NumChans":1,"CodecPars":{"Bitrate":5,"Packing":[],"Encoding":{},"FrameSizeSamples":"160"}})j",
         {3, 1, 1, 0}},
        {LR"j({"CodecType":"G726","SampleFreq":8000,"NumChans":1,"CodecPars":{"FrameSizeSamples":-5,"Encoding":"Alaw"}})j",
         {3, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.json)));
        JSON::Value value;
        ASSERT_TRUE(JSON::ParseText(c.json, value));
        media::AudioFormat format;
        bool result = false;
        EXPECT_NO_THROW(result = format.FromJson(value));
        EXPECT_TRUE(result);
        ASSERT_EQ(format.GetCodecType(), media::CodecType::G726);
        const std::shared_ptr<media::CodecParameters> read = format.GetCodecParameters();
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->AsG726(), nullptr);
        ExpectFields(*read->AsG726(), c.expected);
    }
}
} // namespace
