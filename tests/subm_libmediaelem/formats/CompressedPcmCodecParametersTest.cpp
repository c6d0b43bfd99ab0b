/*
 * Pins down the compressed-PCM codec parameters: defaults, printed text, validation against an
 * audio format, JSON in both directions, comparison and cloning. The tests centre on two sets of
 * defaults that differ: a new object has a MaxEncodedLength of 1432, while reading a record
 * without that member sets 1472. The plain members are reset by each read, but the two noise gate
 * values keep what the object held unless the record gives usable numbers. Most reading tests
 * therefore start from an object with no default values, so that kept, reset and read fields can
 * be told apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/LibraryInitTerm.h"
#include "formats/OpusCodecParameters.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

using media::CodecType;
using media::CompressedPcmAudioCodecParameters;

namespace
{
using testsupport::ParsedJson;

// Writes into a fresh value, so the text holds nothing but what ToJson puts there.
std::wstring JsonText(const CompressedPcmAudioCodecParameters& pars)
{
    JSON::Value value;
    pars.ToJson(value);
    return value.ToString();
}

// Non-default values, to see which fields a reader changes.
CompressedPcmAudioCodecParameters Changed()
{
    // Each value differs from both the constructor's default and the reader's fallback.
    // MaxEncodedLength, for example, is 9000, neither 1432 nor 1472.
    CompressedPcmAudioCodecParameters pars;
    pars.PcmCodecType = CodecType::PCM32Float;
    pars.FrameLengthMs = 20;
    pars.MaxEncodedLength = 9000;
    // Both gate values are exact in binary, so they print as short text and can be compared with
    // ==.
    pars.ThresholdDb = -42.5f;
    pars.DelayMs = 150.0f;
    return pars;
}

// Without built tables a type would be written as "Undefined" and every name would read back as
// Undefined, so the expected texts below would not match.
class CompressedPcmCodecParametersTest : public ::testing::Test
{
protected:
    // The codec-type names live in the media library's static tables.
    media::impl::LibraryInitTerm m_tables;
};

TEST_F(CompressedPcmCodecParametersTest, DefaultsAndText)
{
    const CompressedPcmAudioCodecParameters pars;
    EXPECT_EQ(pars.PcmCodecType, CodecType::PCM16Fixed);
    EXPECT_EQ(pars.FrameLengthMs, 1u);
    EXPECT_EQ(pars.MaxEncodedLength, 1432u);
    EXPECT_EQ(pars.ThresholdDb, -60.0f);
    EXPECT_EQ(pars.DelayMs, 2000.0f);
    EXPECT_EQ(pars.ToString(), L"Codec=PCM16Fixed, Frame=1ms, Buffer=1432");
    // The noise gate is not printed.
    EXPECT_EQ(Changed().ToString(), L"Codec=PCM32Float, Frame=20ms, Buffer=9000");

    CompressedPcmAudioCodecParameters nameless;
    // A value without a name prints as empty text after "Codec=" and raises no error.
    nameless.PcmCodecType = static_cast<CodecType>(31);
    EXPECT_EQ(nameless.ToString(), L"Codec=, Frame=1ms, Buffer=1432");
}

// The format must be CompressedPCM at an accepted frequency with 1 to 255 channels, the PCM type
// must be one of the accepted layouts, and the buffer must hold at least one sample of every
// channel plus 2 bytes. Stereo PCM32Fixed needs 2 * 4 + 2 = 10 bytes; 255 channels of PCM32Float
// need 255 * 4 + 2 = 1022.
TEST_F(CompressedPcmCodecParametersTest, Validation)
{
    struct Case
    {
        const char* what;
        // The type of the format itself; pcmType below is the sample layout stored in the
        // parameters.
        CodecType formatType;
        std::uint32_t freq;
        std::uint32_t chans;
        CodecType pcmType;
        std::uint32_t maxEncodedLength;
        bool valid;
    };
    const Case cases[] = {
        {"16 kHz mono", CodecType::CompressedPCM, 16000, 1, CodecType::PCM16Fixed, 1432, true},
        {"16 kHz, 255 channels", CodecType::CompressedPCM, 16000, 255, CodecType::PCM16Fixed, 1432, true},
        {"256 channels", CodecType::CompressedPCM, 16000, 256, CodecType::PCM16Fixed, 1432, false},
        {"no channels", CodecType::CompressedPCM, 16000, 0, CodecType::PCM16Fixed, 1432, false},
        {"44.1 kHz", CodecType::CompressedPCM, 44100, 2, CodecType::PCM16Fixed, 1432, false},
        {"48 kHz", CodecType::CompressedPCM, 48000, 2, CodecType::PCM16Fixed, 1432, true},
        {"no frequency", CodecType::CompressedPCM, 0, 2, CodecType::PCM16Fixed, 1432, false},
        {"Opus format", CodecType::OPUS, 48000, 2, CodecType::PCM16Fixed, 1432, false},
        {"PCM24Fixed", CodecType::CompressedPCM, 48000, 2, CodecType::PCM24Fixed, 1432, true},
        {"PCM32Float", CodecType::CompressedPCM, 48000, 2, CodecType::PCM32Float, 1432, true},
        {"PCM16FixedM", CodecType::CompressedPCM, 48000, 2, CodecType::PCM16FixedM, 1432, false},
        {"PCM64Float", CodecType::CompressedPCM, 48000, 2, CodecType::PCM64Float, 1432, false},
        {"Undefined", CodecType::CompressedPCM, 48000, 2, CodecType::Undefined, 1432, false},
        {"PCM32Fixed stereo fits 10", CodecType::CompressedPCM, 48000, 2, CodecType::PCM32Fixed, 10, true},
        {"PCM32Fixed stereo needs 10", CodecType::CompressedPCM, 48000, 2, CodecType::PCM32Fixed, 9, false},
        {"255 x PCM32Float fits 1022", CodecType::CompressedPCM, 48000, 255, CodecType::PCM32Float, 1022, true},
        {"255 x PCM32Float needs 1022", CodecType::CompressedPCM, 48000, 255, CodecType::PCM32Float, 1021, false},
    };
    for (const Case& c : cases)
    {
        // The same parameters are validated and carried by the format, because IsValid also looks
        // at what the format carries.
        auto pars = std::make_shared<CompressedPcmAudioCodecParameters>();
        pars->PcmCodecType = c.pcmType;
        pars->MaxEncodedLength = c.maxEncodedLength;
        // Neither the frame length nor the gate matter.
        pars->FrameLengthMs = 0;
        // NaN fails every range comparison, so a check on the threshold would turn the valid rows
        // into failures.
        pars->ThresholdDb = std::numeric_limits<float>::quiet_NaN();
        const media::AudioFormat format(c.formatType, c.freq, c.chans, pars);
        EXPECT_EQ(pars->IsValid(format), c.valid) << c.what;
    }

    // The format must carry compressed-PCM parameters.
    const CompressedPcmAudioCodecParameters pars;
    // Type, frequency and channel count are those of the valid "16 kHz mono" row, so only the
    // missing parameters, and below it the Opus ones, can cause the refusal.
    EXPECT_FALSE(pars.IsValid(media::AudioFormat(CodecType::CompressedPCM, 16000, 1)));
    EXPECT_FALSE(pars.IsValid(
        media::AudioFormat(CodecType::CompressedPCM, 16000, 1, std::make_shared<media::OpusAudioCodecParameters>())));
}

TEST_F(CompressedPcmCodecParametersTest, WritesGoldenJson)
{
    CompressedPcmAudioCodecParameters nameless;
    // 40 has no name, so the member is written as empty text and not left out.
    nameless.PcmCodecType = static_cast<CodecType>(40);
    // The largest 32-bit value must appear as 4294967295, not as -1.
    nameless.FrameLengthMs = 4294967295u;
    nameless.MaxEncodedLength = 0;
    nameless.ThresholdDb = 0.5f;
    // The sign of a negative zero must survive, hence "-0.0" in the expected text.
    nameless.DelayMs = -0.0f;

    // Members come out in alphabetical order. Gate values carry a decimal point even when whole,
    // as in 2000.0, while the lengths are plain integers.
    const std::pair<CompressedPcmAudioCodecParameters, const wchar_t*> cases[] = {
        {CompressedPcmAudioCodecParameters(),
         L"{\"FrameLengthMs\":1,\"MaxEncodedLength\":1432,\"NoiseGateParams\":{\"DelayMs\":2000.0,"
         L"\"ThresholdDb\":-60.0},\"PcmCodecType\":\"PCM16Fixed\"}"},
        {Changed(), L"{\"FrameLengthMs\":20,\"MaxEncodedLength\":9000,\"NoiseGateParams\":{\"DelayMs\":150.0,"
                    L"\"ThresholdDb\":-42.5},\"PcmCodecType\":\"PCM32Float\"}"},
        {nameless, L"{\"FrameLengthMs\":4294967295,\"MaxEncodedLength\":0,\"NoiseGateParams\":{\"DelayMs\":-0.0,"
                   L"\"ThresholdDb\":0.5},\"PcmCodecType\":\"\"}"},
    };
    for (const auto& [pars, golden] : cases)
        EXPECT_EQ(JsonText(pars), golden);

    // The gate member is replaced whole, whatever it held.
    for (const wchar_t* before :
         {L"{\"NoiseGateParams\":{\"Extra\":1,\"DelayMs\":\"x\"}}", L"{\"NoiseGateParams\":[1]}"})
    {
        // The value already has a gate before writing. "Extra" must vanish and the array must
        // become an object, so merging into the old member would fail here.
        JSON::Value value = ParsedJson(before);
        Changed().ToJson(value);
        EXPECT_EQ(value.GetItem(L"NoiseGateParams").ToString(), L"{\"DelayMs\":150.0,\"ThresholdDb\":-42.5}");
    }

    // Inside a format, the parameters are the "CodecPars" member.
    const media::AudioFormat format(CodecType::CompressedPCM, 48000, 2,
                                    std::make_shared<CompressedPcmAudioCodecParameters>());
    // The format's own members are sorted too, so "CodecPars" comes first.
    JSON::Value value;
    format.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"CodecPars\":{\"FrameLengthMs\":1,\"MaxEncodedLength\":1432,"
                                L"\"NoiseGateParams\":{\"DelayMs\":2000.0,\"ThresholdDb\":-60.0},"
                                L"\"PcmCodecType\":\"PCM16Fixed\"},\"CodecType\":\"CompressedPCM\","
                                L"\"NumChans\":2,\"SampleFreq\":48000}");
}

// A plain member that is missing or unusable gets the reader's fallback, whereas a missing or
// unusable gate value leaves the object's own in place. None of these cases makes FromJson return
// false.
TEST_F(CompressedPcmCodecParametersTest, ReadsOverTheCurrentValues)
{
    struct Case
    {
        const wchar_t* text;
        // Turns a copy of the starting object into the expected result; fields it does not touch
        // must come through the read unchanged.
        std::function<void(CompressedPcmAudioCodecParameters&)> expect;
    };
    // The reader's own defaults for the three plain members; the gate keeps
    // what the object had.
    const auto readDefaults = [](CompressedPcmAudioCodecParameters& p)
    {
        p.PcmCodecType = CodecType::PCM16Fixed;
        p.FrameLengthMs = 1;
        // Not the constructor's 1432: reading a record without this member changes even a new
        // object.
        p.MaxEncodedLength = 1472;
    };
    const Case cases[] = {
        {L"{\"NoiseGateParams\":{}}", readDefaults},
        {L"{\"PcmCodecType\":\"PCM24Fixed\",\"FrameLengthMs\":10,\"MaxEncodedLength\":500,"
         L"\"NoiseGateParams\":{\"ThresholdDb\":-70,\"DelayMs\":12.25}}",
         [](CompressedPcmAudioCodecParameters& p)
         {
             p.PcmCodecType = CodecType::PCM24Fixed;
             p.FrameLengthMs = 10;
             p.MaxEncodedLength = 500;
             // The record gives -70 without a decimal point; an integer is accepted as a gate
             // value.
             p.ThresholdDb = -70.0f;
             p.DelayMs = 12.25f;
         }},
        // A codec-type text that is no name reads as Undefined, even in
        // another letter case; a number is no text.
        {L"{\"PcmCodecType\":\"pcm16fixed\",\"NoiseGateParams\":{}}",
         [&](CompressedPcmAudioCodecParameters& p)
         {
             // The fallbacks go in first, because the next line overrides one of them. An unknown
             // name gives Undefined, while a member that is no text, as in the next row, gives
             // PCM16Fixed.
             readDefaults(p);
             p.PcmCodecType = CodecType::Undefined;
         }},
        {L"{\"PcmCodecType\":15,\"NoiseGateParams\":{}}", readDefaults},
        {L"{\"FrameLengthMs\":0,\"MaxEncodedLength\":2147483647,\"NoiseGateParams\":{}}",
         [&](CompressedPcmAudioCodecParameters& p)
         {
             readDefaults(p);
             p.FrameLengthMs = 0;
             // 2147483647 is the largest length accepted. The next row has 2147483648, one more,
             // which falls back to the default, as do text, fractions and null.
             p.MaxEncodedLength = 2147483647;
         }},
        {L"{\"FrameLengthMs\":2147483648,\"MaxEncodedLength\":\"500\",\"NoiseGateParams\":{}}", readDefaults},
        {L"{\"FrameLengthMs\":2.5,\"MaxEncodedLength\":null,\"NoiseGateParams\":{}}", readDefaults},
        // Negative lengths are out of range rather than lengths near 4 GiB.
        {L"{\"FrameLengthMs\":-5,\"MaxEncodedLength\":-1,\"NoiseGateParams\":{}}", readDefaults},
        // Gate members that are no numbers, or numbers no float holds, keep
        // the current values.
        {L"{\"NoiseGateParams\":{\"ThresholdDb\":\"-70\",\"DelayMs\":null}}", readDefaults},
        {L"{\"NoiseGateParams\":{\"ThresholdDb\":1e300,\"DelayMs\":-1e39}}", readDefaults},
        {L"{\"NoiseGateParams\":{\"ThresholdDb\":-3.4e38,\"DelayMs\":9007199254740993}}",
         [&](CompressedPcmAudioCodecParameters& p)
         {
             readDefaults(p);
             // Just inside the float range, which ends near 3.4028e38; the 1e300 and -1e39 of the
             // row before lie outside it.
             p.ThresholdDb = -3.4e38f;
             // 9007199254740993 is 2^53 + 1, which no float can hold, so it is rounded to 2^53.
             p.DelayMs = 9007199254740992.0f;
         }},
        {L"{\"NoiseGateParams\":[-70,5]}", readDefaults},
        {L"{\"NoiseGateParams\":null}", readDefaults},
    };
    for (const Case& c : cases)
    {
        // Both objects start from the same non-default values, so a field that was wrongly reset
        // or wrongly kept shows up as a difference.
        CompressedPcmAudioCodecParameters read = Changed();
        EXPECT_TRUE(read.FromJson(ParsedJson(c.text)));
        CompressedPcmAudioCodecParameters expected = Changed();
        c.expect(expected);
        EXPECT_TRUE(read.IsEqual(expected))
            << testing::PrintToString(std::wstring(c.text)) << "\nread:     " << testing::PrintToString(JsonText(read))
            << "\nexpected: " << testing::PrintToString(JsonText(expected));
    }
}

TEST_F(CompressedPcmCodecParametersTest, RefusedRecordsThrowJsonExceptions)
{
    // A record is refused when it is not an object or has no "NoiseGateParams" in exactly this
    // spelling. A gate that is present but of the wrong kind, such as null or an array, is
    // accepted, as the previous test shows.
    const wchar_t* texts[] = {L"{}",
                              L"{\"PcmCodecType\":\"PCM32Fixed\",\"FrameLengthMs\":5}",
                              L"{\"noiseGateParams\":{}}",
                              L"[]",
                              L"\"x\"",
                              L"7",
                              L"null",
                              L"true"};
    for (const wchar_t* text : texts)
    {
        // Starts from non-default gate values, so a reset to -60 and 2000 before the throw would
        // be noticed.
        CompressedPcmAudioCodecParameters pars = Changed();
        EXPECT_THROW(pars.FromJson(ParsedJson(text)), JSON::Exception) << testing::PrintToString(std::wstring(text));
        // The gate is left as it was.
        EXPECT_EQ(pars.ThresholdDb, -42.5f);
        EXPECT_EQ(pars.DelayMs, 150.0f);
    }

    // The plain members are read before the refusal.
    CompressedPcmAudioCodecParameters pars = Changed();
    EXPECT_THROW(pars.FromJson(ParsedJson(L"{\"PcmCodecType\":\"PCM32Fixed\",\"FrameLengthMs\":5}")), JSON::Exception);
    // A refused read leaves the object half changed, so code that catches the exception can't
    // count on the old plain values.
    EXPECT_EQ(pars.PcmCodecType, CodecType::PCM32Fixed);
    EXPECT_EQ(pars.FrameLengthMs, 5u);
    // The record lacks this member, yet the old 9000 is gone: the fallback was stored before the
    // missing gate was noticed.
    EXPECT_EQ(pars.MaxEncodedLength, 1472u);
}

// Tries each key with each value, once as a plain member and once inside the gate, 6 * 13 * 2 =
// 156 records. A key in the wrong place is an unknown member there and must do no harm.
TEST_F(CompressedPcmCodecParametersTest, HostileMembersNeverEscapeAsOtherExceptions)
{
    const wchar_t* keys[] = {L"PcmCodecType", L"FrameLengthMs", L"MaxEncodedLength",
                             L"ThresholdDb",  L"DelayMs",       L"NoiseGateParams"};
    const wchar_t* values[] = {L"null",
                               L"false",
                               L"-1",
                               L"-9223372036854775808",
                               L"9223372036854775807",
                               L"1e308",
                               L"-1e308",
                               L"5e-324",
                               L"\"\"",
                               L"\"\\u0000\"",
                               L"[]",
                               L"[1,{}]",
                               L"{}"};
    for (const wchar_t* key : keys)
        for (const wchar_t* value : values)
            for (const bool inGate : {false, true})
            {
                const std::wstring member = std::wstring(L"\"") + key + L"\":" + value;
                // The gate member itself replaces the gate.
                const bool isGate = std::wstring(key) == L"NoiseGateParams";
                // For "FrameLengthMs" and -1 this gives {"NoiseGateParams":{"FrameLengthMs":-1}}
                // inside the gate and {"FrameLengthMs":-1,"NoiseGateParams":{}} outside. The empty
                // gate is needed because a record without one is refused before the round trip is
                // reached.
                const std::wstring text = inGate   ? L"{\"NoiseGateParams\":{" + member + L"}}"
                                          : isGate ? L"{" + member + L"}"
                                                   : L"{" + member + L",\"NoiseGateParams\":{}}";
                CompressedPcmAudioCodecParameters pars;
                try
                {
                    EXPECT_TRUE(pars.FromJson(ParsedJson(text)));
                    // Whatever was read can be written (no infinite gate
                    // values) and read back unchanged.
                    CompressedPcmAudioCodecParameters again;
                    EXPECT_TRUE(again.FromJson(ParsedJson(JsonText(pars))));
                    // Also rules out NaN in the gate, since such an object is not equal to
                    // anything.
                    EXPECT_TRUE(again.IsEqual(pars)) << testing::PrintToString(text);
                }
                catch (const JSON::Exception&)
                {
                }
                catch (const std::exception& e)
                {
                    // Records the failure without ending the loop, so one run reports every record
                    // that misbehaves.
                    ADD_FAILURE() << testing::PrintToString(text) << ": " << e.what();
                }
            }
}

TEST_F(CompressedPcmCodecParametersTest, JsonRoundTripKeepsEveryField)
{
    CompressedPcmAudioCodecParameters extremes;
    extremes.PcmCodecType = CodecType::PCM32Fixed;
    // The largest length that reads back. A greater one could be written, but the reader would
    // replace it with 1.
    extremes.FrameLengthMs = 2147483647;
    extremes.MaxEncodedLength = 0;
    extremes.ThresholdDb = std::numeric_limits<float>::lowest();
    // The smallest positive float; together with the lowest one above, it needs text with enough
    // digits and exponent range to read back exactly.
    extremes.DelayMs = std::numeric_limits<float>::denorm_min();
    const CompressedPcmAudioCodecParameters cases[] = {CompressedPcmAudioCodecParameters(), Changed(), extremes};
    for (const CompressedPcmAudioCodecParameters& original : cases)
    {
        CompressedPcmAudioCodecParameters read;
        // A new object already has the -60 of the first case, so a reader that ignored the
        // threshold would pass without this.
        read.ThresholdDb = 1.0f;
        EXPECT_TRUE(read.FromJson(ParsedJson(JsonText(original))));
        EXPECT_TRUE(read.IsEqual(original)) << testing::PrintToString(JsonText(read));
    }
}

TEST_F(CompressedPcmCodecParametersTest, TravelsInsideAnAudioFormat)
{
    auto pars = std::make_shared<CompressedPcmAudioCodecParameters>(Changed());
    const media::AudioFormat original(CodecType::CompressedPCM, 16000, 4, pars);
    // The value is handed over directly, without going through text.
    JSON::Value value;
    original.ToJson(value);

    media::AudioFormat read;
    EXPECT_TRUE(read.FromJson(value));
    ASSERT_NE(read.GetCodecParameters(), nullptr);
    ASSERT_NE(read.GetCodecParameters()->AsCompressedPcm(), nullptr);
    EXPECT_TRUE(read == original);
    // Four channels of PCM32Float need 4 * 4 + 2 = 18 bytes, well within the buffer of 9000.
    EXPECT_TRUE(read.GetCodecParameters()->IsValid(read));

    // A format read from a record gets fresh parameters, so the gate
    // values a record lacks are the constructor's.
    EXPECT_TRUE(read.FromJson(ParsedJson(L"{\"CodecType\":\"CompressedPCM\",\"SampleFreq\":48000,\"NumChans\":2,"
                                     L"\"CodecPars\":{\"NoiseGateParams\":{}}}")));
    // Until the second read the format held parameters with -42.5 and 150. Expecting -60 and 2000
    // shows that they were not reused, while MaxEncodedLength still takes the reader's 1472.
    CompressedPcmAudioCodecParameters expected;
    expected.MaxEncodedLength = 1472;
    ASSERT_NE(read.GetCodecParameters(), nullptr);
    EXPECT_TRUE(read.GetCodecParameters()->IsEqual(expected));

    media::AudioFormat refused;
    // The refusal of the parameters passes through the format's reader as an exception and does
    // not become a false return.
    EXPECT_THROW(refused.FromJson(ParsedJson(L"{\"CodecType\":\"CompressedPCM\",\"CodecPars\":{\"FrameLengthMs\":5}}")),
                 JSON::Exception);
}

TEST_F(CompressedPcmCodecParametersTest, CompareCloneAndAccess)
{
    const CompressedPcmAudioCodecParameters original = Changed();
    const std::shared_ptr<media::CodecParameters> clone = original.Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->AsCompressedPcm(), nullptr);
    EXPECT_TRUE(original.IsEqual(*clone));
    // Changing the clone must leave the original alone, so the two can't share their fields.
    clone->AsCompressedPcm()->DelayMs = 1.0f;
    EXPECT_EQ(original.DelayMs, 150.0f);
    EXPECT_FALSE(original.IsEqual(*clone));

    // Each entry alters a single field of a default object, so leaving that field out of IsEqual
    // fails the entry with its index. A new field needs its own entry here.
    const std::function<void(CompressedPcmAudioCodecParameters&)> changes[] = {
        [](CompressedPcmAudioCodecParameters& p) { p.PcmCodecType = CodecType::PCM24Fixed; },
        [](CompressedPcmAudioCodecParameters& p) { p.FrameLengthMs = 2; },
        [](CompressedPcmAudioCodecParameters& p) { p.MaxEncodedLength = 1472; },
        [](CompressedPcmAudioCodecParameters& p) { p.ThresholdDb = -59.0f; },
        [](CompressedPcmAudioCodecParameters& p) { p.DelayMs = 2001.0f; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i)
    {
        CompressedPcmAudioCodecParameters changed;
        changes[i](changed);
        EXPECT_FALSE(CompressedPcmAudioCodecParameters().IsEqual(changed)) << i;
    }

    // A gate value that is not a number never compares equal, not even to
    // itself.
    CompressedPcmAudioCodecParameters nan;
    nan.ThresholdDb = std::numeric_limits<float>::quiet_NaN();
    // Comparing an object with itself gets no shortcut: the fields are compared, and NaN differs
    // from NaN.
    EXPECT_FALSE(nan.IsEqual(nan));

    CompressedPcmAudioCodecParameters pars;
    // Only the accessor of the object's own class answers, and it answers with the object itself.
    EXPECT_EQ(pars.AsCompressedPcm(), &pars);
    EXPECT_EQ(pars.AsOpus(), nullptr);
    EXPECT_FALSE(pars.IsEqual(media::OpusAudioCodecParameters()));
}
} // namespace
