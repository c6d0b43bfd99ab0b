#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/LibraryInitTerm.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/Mpeg1AudioCodecParameters.h"
#include "formats/OpusCodecParameters.h"

#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::AudioFormat;
using media::CodecParameters;
using media::CodecType;

// The smallest classes possible: only what every class must implement.
struct PlainA : CodecParameters
{
    std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<PlainA>(*this); }
};
struct PlainB : CodecParameters
{
    std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<PlainB>(*this); }
};
struct PlainADerived : PlainA
{
    std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<PlainADerived>(*this); }
};

CodecType Type(uint32_t value)
{
    return static_cast<CodecType>(value);
}

// How many of the typed accessors answer, and whether the one of `t`
// answers with the object itself.
int CountTypedAnswers(CodecParameters& p, CodecType t, bool& ownAnswers)
{
    int answers = 0;
    ownAnswers = false;
    const auto note = [&](const CodecParameters* answer, bool answered, CodecType kind) {
        if (!answered)
            return;
        ++answers;
        if (kind == t && answer == &p)
            ownAnswers = true;
    };
    // A new parameter class makes the checks below fail until its accessor
    // is listed here.
    note(p.AsMp2(), p.AsMp2() != nullptr, CodecType::MP2);
    note(p.AsMp3(), p.AsMp3() != nullptr, CodecType::MP3);
    note(p.AsOpus(), p.AsOpus() != nullptr, CodecType::OPUS);
    note(p.AsCompressedPcm(), p.AsCompressedPcm() != nullptr, CodecType::CompressedPCM);
    note(p.AsG726(), p.AsG726() != nullptr, CodecType::G726);
    return answers;
}

TEST(CodecParametersBase, DefaultOperations)
{
    PlainA a;
    const PlainA otherA;
    const PlainB b;
    const PlainADerived derived;
    EXPECT_TRUE(a.IsEqual(otherA));
    EXPECT_FALSE(a.IsEqual(b));
    // Exactly the same class: a derived class is another class.
    EXPECT_FALSE(a.IsEqual(derived));
    EXPECT_FALSE(derived.IsEqual(a));
    EXPECT_TRUE(a.IsValid(AudioFormat()));
    EXPECT_EQ(a.ToString(), L"");
    JSON::Value value;
    a.ToJson(value);
    EXPECT_EQ(value.GetType(), JSON::Value::kUndefined);
    EXPECT_TRUE(a.FromJson(JSON::Value()));
    bool own = false;
    EXPECT_EQ(CountTypedAnswers(a, CodecType::OPUS, own), 0);
}

// The types whose parameter classes exist in this library.
std::vector<CodecType> TypesWithParameters()
{
    std::vector<CodecType> types;
    for (uint32_t t = 0; t <= 40; ++t)
    {
        if (CodecParameters::Create(Type(t)))
            types.push_back(Type(t));
    }
    return types;
}

TEST(CodecParametersFactory, OnlyCodedTypesWithSettingsHaveParameters)
{
    for (uint32_t t = 0; t <= 40; ++t)
    {
        const bool mayHave = t == 23 || t == 24 || (t >= 27 && t <= 29);
        if (!mayHave)
        {
            EXPECT_EQ(CodecParameters::Create(Type(t)), nullptr) << t;
        }
    }
    EXPECT_EQ(CodecParameters::Create(Type(0xFFFFFFFF)), nullptr);
    for (CodecType t : {CodecType::MP2, CodecType::MP3, CodecType::OPUS, CodecType::CompressedPCM, CodecType::G726})
        EXPECT_NE(CodecParameters::Create(t), nullptr) << static_cast<uint32_t>(t);
}

TEST(CodecParametersFactory, EachObjectIsItsOwnClassAndClonesEqual)
{
    for (CodecType t : TypesWithParameters())
    {
        SCOPED_TRACE(static_cast<uint32_t>(t));
        const auto made = CodecParameters::Create(t);
        bool own = false;
        EXPECT_EQ(CountTypedAnswers(*made, t, own), 1);
        EXPECT_TRUE(own);
        EXPECT_NE(CodecParameters::Create(t), made);

        const auto clone = made->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, made);
        EXPECT_TRUE(made->IsEqual(*clone));
        EXPECT_TRUE(clone->IsEqual(*made));
        for (CodecType other : TypesWithParameters())
        {
            if (other != t)
            {
                EXPECT_FALSE(made->IsEqual(*CodecParameters::Create(other))) << static_cast<uint32_t>(other);
            }
        }
    }
}

// Every type with parameters writes "CodecPars" and reads the same format
// back; writing the read format gives the same text.
TEST(CodecParametersFactory, DefaultParametersRoundTripThroughTheFormat)
{
    for (CodecType t : TypesWithParameters())
    {
        const AudioFormat format(t, 48000, 1, CodecParameters::Create(t));
        SCOPED_TRACE(format.ToString());
        JSON::Value written;
        format.ToJson(written);
        ASSERT_NE(written.FindItem(L"CodecPars"), nullptr);
        EXPECT_EQ(written.FindItem(L"CodecPars")->GetType(), JSON::Value::kObject);

        JSON::Value parsed;
        ASSERT_TRUE(JSON::ParseText(written.ToString(), parsed));
        AudioFormat read;
        EXPECT_TRUE(read.FromJson(parsed));
        ASSERT_NE(read.GetCodecParameters(), nullptr);
        EXPECT_EQ(read, format);
        JSON::Value rewritten;
        read.ToJson(rewritten);
        EXPECT_EQ(rewritten.ToString(), written.ToString());
    }
}

// Outside input: whatever "CodecPars" holds, reading a format either
// succeeds, returns false, or raises the JSON library's exception, for every
// codec type.
TEST(CodecParametersFactory, HostileCodecParsNeverEscapeAsOtherErrors)
{
    const wchar_t* const hostile[] = {
        L"null", L"true", L"0", L"-1", L"1e308", L"\"text\"", L"[]", L"[1,2,3]", L"{}",
        LR"({"Application":5,"FrameSize":"x","Bandwidth":[],"Complexity":"99999999999999999999"})",
        LR"({"Complexity":-5,"Bitrate":1e300,"PacketsLossPercents":"-1","MaxEncodedLength":-1})",
        LR"({"Multistream":5})",
        LR"({"Multistream":{"Streams":"abc","CoupledStreams":-1,"ChannelMapping":"zz"}})",
        LR"({"Multistream":{"Streams":300,"CoupledStreams":300,"ChannelMapping":[1,"a",{},-7,1e20]}})",
        LR"({"Multistream":{"Streams":1,"CoupledStreams":0,"ChannelMapping":"1,2,x,99999999999999999999,-3"}})",
        LR"({"Multistream":{"ChannelMapping":"," }})",
        LR"({"PcmCodecType":7,"FrameLengthMs":-20,"MaxEncodedLength":"big"})",
        LR"({"PcmCodecType":"PCM16Fixed","FrameLengthMs":0,"NoiseGateParams":[]})",
        LR"({"NoiseGateParams":{"ThresholdDb":"loud","DelayMs":-1}})",
        LR"({"NoiseGateParams":{"ThresholdDb":1e400,"DelayMs":4294967296}})",
        LR"({"Packing":1,"Encoding":{},"Bitrate":"32000","FrameSizeSamples":-160})",
        LR"({"BitRate":"x","PaddingBytes":-1,"Version":[],"Layer":99,"Mode":null,"Emphasis":1.5,"Flags":"f"})",
    };
    // The codec names are looked up in the library's tables: hold them, or
    // every type would be written as "Undefined" and no parameter class
    // would be reached.
    const media::impl::LibraryInitTerm tables;
    ASSERT_EQ(media::CodecTypeToString(CodecType::OPUS), L"OPUS");
    for (uint32_t t = 0; t <= 31; ++t)
    {
        for (const wchar_t* pars : hostile)
        {
            const std::wstring json = L"{\"CodecType\":\"" + media::CodecTypeToString(Type(t)) +
                                      L"\",\"SampleFreq\":48000,\"NumChans\":2,\"CodecPars\":" + pars + L"}";
            SCOPED_TRACE(json);
            JSON::Value value;
            ASSERT_TRUE(JSON::ParseText(json, value));
            AudioFormat format;
            try
            {
                format.FromJson(value);
                // What was read can be printed and written again.
                (void)format.ToString();
                JSON::Value written;
                format.ToJson(written);
            }
            catch (const JSON::Exception&)
            {
                // The one exception readers may raise.
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << "escaped: " << e.what();
            }
        }
    }
}
} // namespace
