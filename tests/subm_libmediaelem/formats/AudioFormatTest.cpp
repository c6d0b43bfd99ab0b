/*
 * Checks the audio format value type: validity, printed text, byte arithmetic, comparison,
 * copying, and its JSON form. A small parameter class defined here makes visible when the format
 * clones, shares, compares, prints or drops its codec parameters. The JSON tests write a format
 * into a value and compare the exact text, or parse a text and read it into a format that already
 * holds other content, so that members left untouched are noticed.
 */
#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"

#include "json/JsonException.h"
#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using media::AudioFormat;
using media::CodecType;

// A parameter class of the test's own: one field, compared, printed and
// written, so the format's handling of parameters shows.
class LevelParameters : public media::CodecParameters
{
public:
    explicit LevelParameters(int level = 0) : m_level(level) {}
    // A different parameter class makes the cast give null and counts as unequal, not as an error.
    bool IsEqual(const CodecParameters& other) const override
    {
        const auto* same = dynamic_cast<const LevelParameters*>(&other);
        return same != nullptr && same->m_level == m_level;
    }
    // Copies the level into a separate object; later changes to the source do not reach the clone.
    std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<LevelParameters>(*this); }
    void ToJson(JSON::Value& value) const override { value.Item(L"Level").SetInt32(m_level); }
    // A missing level reads as 0 and still counts as success.
    bool FromJson(const JSON::Value& value) override
    {
        m_level = JSON::GetInt32Or(value, L"Level", 0);
        return true;
    }
    // Level 0 prints as empty text on purpose: the text test needs parameters that exist but have
    // nothing to show.
    std::wstring ToString() const override { return m_level == 0 ? L"" : L"Level=" + std::to_wstring(m_level); }
    // Public so that a test can change it through a shared pointer after the format has been
    // built.
    int m_level;
};

using testsupport::ParsedJson;

// Starts from a fresh value, so the text holds only what the format itself writes.
std::wstring WriteJson(const AudioFormat& format)
{
    JSON::Value value;
    format.ToJson(value);
    return value.ToString();
}

TEST(AudioFormat, DefaultFormat)
{
    const AudioFormat format;
    EXPECT_EQ(format.GetMediaType(), media::MediaType::Audio);
    EXPECT_FALSE(format.IsValid());
    EXPECT_EQ(format.ToString(), L"");
    // Zero and undefined members are written out too, while CodecPars is left out when there are
    // no parameters.
    EXPECT_EQ(WriteJson(format), LR"({"CodecType":"Undefined","NumChans":0,"SampleFreq":0})");
    EXPECT_EQ(format.GetCodecParameters(), nullptr);
}

TEST(AudioFormat, Validity)
{
    // The type is a plain number here so that the table can step past the last codec: 1 and 30 are
    // accepted, 0 and 31 are not. Rate and channel count only have to be above zero.
    const struct
    {
        uint32_t type;
        uint32_t freq;
        uint32_t chans;
        bool valid;
    } cases[] = {
        {3, 48000, 2, true}, {1, 1, 1, true},     {30, 8000, 1, true}, {0, 48000, 2, false},
        {31, 48000, 2, false}, {3, 0, 2, false}, {3, 48000, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AudioFormat(static_cast<CodecType>(c.type), c.freq, c.chans).IsValid(), c.valid) << c.type;
}

TEST(AudioFormat, Text)
{
    // One and two channels print as words, other counts as numbers, 0 included. Codecs other than
    // PCM have two blanks before the rate. Text does not depend on validity: 0 Hz still prints,
    // but a type that is undefined or out of range gives empty text whatever the other fields
    // hold.
    const struct
    {
        CodecType type;
        uint32_t freq;
        uint32_t chans;
        const wchar_t* expected;
    } cases[] = {
        {CodecType::PCM16Fixed, 48000, 2, L"PCM 16bit fixed LSB-first interleaved 48000Hz stereo"},
        {CodecType::PCM32FloatP, 16000, 6, L"PCM 32bit float LSB-first planar 16000Hz 6 chans"},
        {CodecType::PCM24FixedPM, 44100, 1, L"PCM 24bit fixed MSB-first planar 44100Hz mono"},
        {CodecType::PCM8FixedU, 8000, 0, L"PCM 8bit fixed LSB-first interleaved 8000Hz 0 chans"},
        {CodecType::PCM64FloatM, 0, 3, L"PCM 64bit float MSB-first interleaved 0Hz 3 chans"},
        {CodecType::MP3, 44100, 2, L"MP3  44100Hz stereo"},
        {CodecType::AC_OTHER, 8000, 1, L"AC_OTHER  8000Hz mono"},
        {CodecType::Undefined, 48000, 2, L""},
        {static_cast<CodecType>(31), 48000, 2, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AudioFormat(c.type, c.freq, c.chans).ToString(), c.expected);

    // Parameters add their text after ": ", and nothing when they print empty.
    EXPECT_EQ(AudioFormat(CodecType::G726, 8000, 1, std::make_shared<LevelParameters>(5)).ToString(),
              L"G726  8000Hz mono: Level=5");
    // The parameters exist but print nothing, so the separator has to disappear with them.
    EXPECT_EQ(AudioFormat(CodecType::G726, 8000, 1, std::make_shared<LevelParameters>(0)).ToString(),
              L"G726  8000Hz mono");
    EXPECT_EQ(AudioFormat(CodecType::OPUS, 48000, 1, media::CodecParameters::Create(CodecType::OPUS)).ToString(),
              L"OPUS  48000Hz mono: App=Voip, BandW=Full, Frame=10ms, Loss=0%, Dtx=Off, Bitrate=Auto, Buffer=1472, "
              L"Complexity=9");
    // MP2 and MP3 parameters print alike except for the layer, which follows from the codec type
    // given to Create.
    EXPECT_EQ(AudioFormat(CodecType::MP2, 48000, 2, media::CodecParameters::Create(CodecType::MP2)).ToString(),
              L"MP2  48000Hz stereo: MPEG Undefined Layer2 0Kbps Stereo no padding no emphasis");
    EXPECT_EQ(AudioFormat(CodecType::MP3, 44100, 1, media::CodecParameters::Create(CodecType::MP3)).ToString(),
              L"MP3  44100Hz mono: MPEG Undefined Layer3 0Kbps Stereo no padding no emphasis");
}

TEST(AudioFormat, ByteCounts)
{
    // Bytes for a duration are rate * frame size * ms / 1000. For 3 channels of 64 bits at 11025
    // Hz that is 11025 * 24 * 20 / 1000 = 5292; rounding to whole bytes per millisecond first
    // would give 264 * 20 = 5280. The remainder is what lies beyond whole frames: 1001 = 41 * 24 +
    // 17.
    const struct
    {
        CodecType type;
        uint32_t freq;
        uint32_t chans;
        uint64_t perFrame;
        uint64_t for20ms;
        uint64_t remainderOf1001;
    } cases[] = {
        {CodecType::PCM16Fixed, 48000, 2, 4, 3840, 1},
        {CodecType::PCM24FixedP, 44100, 2, 6, 5292, 5},
        {CodecType::PCM8FixedU, 8000, 1, 1, 160, 0},
        {CodecType::PCM64FloatPM, 11025, 3, 24, 5292, 17},
        {CodecType::PCM32Float, 0, 2, 8, 0, 1},
        // Formats without a frame size: no bytes, and no partial frame.
        {CodecType::PCM16Fixed, 48000, 0, 0, 0, 0},
        {CodecType::MP3, 48000, 2, 0, 0, 0},
        {CodecType::OPUS, 48000, 1, 0, 0, 0},
        {CodecType::Undefined, 48000, 2, 0, 0, 0},
        {static_cast<CodecType>(40), 48000, 2, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const AudioFormat format(c.type, c.freq, c.chans);
        SCOPED_TRACE(format.ToString());
        EXPECT_EQ(format.GetBytesPerFrame(), c.perFrame);
        EXPECT_EQ(format.GetBytesForDuration(20), c.for20ms);
        // The rows with a frame size of 0 show that the remainder is 0 there and that no division
        // by zero takes place.
        EXPECT_EQ(format.GetBytesRemainder(1001), c.remainderOf1001);
    }
    // Truncating division of the whole product, not of the per-millisecond rate.
    EXPECT_EQ(AudioFormat(CodecType::PCM16Fixed, 44100, 1).GetBytesForDuration(1), 88u);
    // 44100 * 2 * 3 / 1000 is 264.6, cut to 264.
    EXPECT_EQ(AudioFormat(CodecType::PCM16Fixed, 44100, 1).GetBytesForDuration(3), 264u);
}

TEST(AudioFormat, FormatPredicates)
{
    AudioFormat format(CodecType::PCM32FloatP, 48000, 2);
    EXPECT_TRUE(media::IsPcmAudioFormat(format));
    EXPECT_TRUE(media::IsFloatPcmAudioFormat(format));
    EXPECT_TRUE(media::IsPlanarPcmAudioFormat(format));
    EXPECT_FALSE(media::IsInterleavedPcmAudioFormat(format));
    EXPECT_FALSE(media::IsCompressedAudioFormat(format));
    // Changing the codec type alone is enough to change every answer; the predicates keep no state
    // of their own.
    format.SetCodecType(CodecType::AAC);
    EXPECT_TRUE(media::IsCompressedAudioFormat(format));
    EXPECT_FALSE(media::IsPcmAudioFormat(format));
    format.SetCodecType(CodecType::PCM16FixedM);
    EXPECT_TRUE(media::IsInterleavedPcmAudioFormat(format));
    EXPECT_FALSE(media::IsFloatPcmAudioFormat(format));

    // Through the base class the format hands out itself as audio, at the same address, and null
    // as video.
    media::MediaFormat& base = format;
    EXPECT_EQ(base.AsAudioFormat(), &format);
    EXPECT_EQ(base.AsVideoFormat(), nullptr);
}

TEST(AudioFormat, CopiesCloneParametersAndSettersShareThem)
{
    auto shared = std::make_shared<LevelParameters>(3);
    AudioFormat original(CodecType::G726, 8000, 1, shared);
    // The constructor keeps the very object it was given and makes no clone.
    EXPECT_EQ(original.GetCodecParameters(), shared);

    const AudioFormat copy(original);
    AudioFormat assigned;
    assigned = original;
    // The third way to copy, besides copy construction and assignment; all three have to clone.
    const auto made = media::MakeSharedAudioFormat(original);
    // The casts give all three pointers one type, which the braced list needs for its element type
    // to be deduced.
    for (const AudioFormat* other : {&copy, static_cast<const AudioFormat*>(&assigned), static_cast<const AudioFormat*>(made.get())})
    {
        // Equal in value but with a parameter object of its own: the second check compares
        // pointers.
        EXPECT_EQ(*other, original);
        EXPECT_NE(other->GetCodecParameters(), shared);
    }
    // A change through the shared object is seen by the original only.
    shared->m_level = 4;
    // The original follows the shared object to level 4 while the copy stays at 3, so the two no
    // longer compare equal.
    EXPECT_NE(copy, original);
    EXPECT_EQ(std::static_pointer_cast<LevelParameters>(copy.GetCodecParameters())->m_level, 3);

    AudioFormat setter;
    // Set behaves like the constructor and shares the pointer, unlike the assignment operator.
    setter.Set(CodecType::G726, 8000, 1, shared);
    EXPECT_EQ(setter.GetCodecParameters(), shared);
    // Null is accepted and removes the parameters.
    setter.SetCodecParameters(nullptr);
    EXPECT_EQ(setter.GetCodecParameters(), nullptr);

    // Copying a format without parameters gives none; assigning one drops
    // the target's.
    assigned = AudioFormat(CodecType::PCM16Fixed, 48000, 2);
    EXPECT_EQ(assigned.GetCodecParameters(), nullptr);
}

TEST(AudioFormat, Equality)
{
    // Makes a new object on each call, so equal rows are equal by content and not because they
    // share a pointer.
    const auto params = [](int level) { return std::make_shared<LevelParameters>(level); };
    const AudioFormat base(CodecType::G726, 8000, 1, params(1));
    const struct
    {
        AudioFormat other;
        bool equal;
    } cases[] = {
        {AudioFormat(CodecType::G726, 8000, 1, params(1)), true},
        {AudioFormat(CodecType::G726, 8000, 1, params(2)), false},
        {AudioFormat(CodecType::G726, 8000, 1), false},
        {AudioFormat(CodecType::G726, 16000, 1, params(1)), false},
        {AudioFormat(CodecType::G726, 8000, 2, params(1)), false},
        {AudioFormat(CodecType::OPUS, 8000, 1, params(1)), false},
    };
    for (const auto& c : cases)
    {
        // Both orders are compared because the row without parameters has null on one side only,
        // and the result must not depend on which side that is.
        EXPECT_EQ(base == c.other, c.equal) << c.other.ToString();
        EXPECT_EQ(c.other == base, c.equal) << c.other.ToString();
        EXPECT_EQ(base != c.other, !c.equal) << c.other.ToString();
    }
    // Two formats that both lack parameters are equal.
    EXPECT_EQ(AudioFormat(CodecType::PCM16Fixed, 48000, 2), AudioFormat(CodecType::PCM16Fixed, 48000, 2));

    // Parameter classes that keep the base comparison make formats equal
    // whatever their settings.
    JSON::Value other;
    // Parameters of the library's own class with its default settings; they are changed by way of
    // the JSON text.
    const AudioFormat g726(CodecType::G726, 8000, 1, media::CodecParameters::Create(CodecType::G726));
    g726.ToJson(other);
    other.Item(L"CodecPars").Item(L"Bitrate").SetString(L"40Kbit_s");
    other.Item(L"CodecPars").Item(L"FrameSizeSamples").SetUInt32(160);
    AudioFormat changed;
    ASSERT_TRUE(changed.FromJson(other));
    // The printed settings prove that the change has arrived, so the equality below is not due to
    // a lost edit.
    EXPECT_NE(changed.GetCodecParameters()->ToString(), g726.GetCodecParameters()->ToString());
    EXPECT_EQ(changed, g726);
}

// Exact texts written, and what they read back as.
TEST(AudioFormatJson, GoldenTexts)
{
    // 4294967295 is the largest 32-bit value and has to be written unsigned; passing through a
    // signed number would print -1.
    const struct
    {
        AudioFormat format;
        const wchar_t* json;
    } cases[] = {
        {AudioFormat(CodecType::PCM16Fixed, 48000, 2), LR"({"CodecType":"PCM16Fixed","NumChans":2,"SampleFreq":48000})"},
        {AudioFormat(CodecType::PCM64FloatPM, 4294967295u, 4294967295u),
         LR"({"CodecType":"PCM64FloatPM","NumChans":4294967295,"SampleFreq":4294967295})"},
        {AudioFormat(CodecType::AAC, 44100, 2), LR"({"CodecType":"AAC","NumChans":2,"SampleFreq":44100})"},
        {AudioFormat(CodecType::AC3, 48000, 6), LR"({"CodecType":"AC3","NumChans":6,"SampleFreq":48000})"},
        {AudioFormat(CodecType::AC_OTHER, 8000, 1), LR"({"CodecType":"AC_OTHER","NumChans":1,"SampleFreq":8000})"},
        {AudioFormat(CodecType::Undefined, 0, 0), LR"({"CodecType":"Undefined","NumChans":0,"SampleFreq":0})"},
        {AudioFormat(CodecType::MP2, 48000, 2, media::CodecParameters::Create(CodecType::MP2)),
         LR"({"CodecPars":{"BitRate":0,"Emphasis":"None","Layer":"MP2","Mode":"Stereo","PaddingBytes":0,)"
         LR"("Version":"Undefined"},"CodecType":"MP2","NumChans":2,"SampleFreq":48000})"},
        {AudioFormat(CodecType::MP3, 44100, 1, media::CodecParameters::Create(CodecType::MP3)),
         LR"({"CodecPars":{"BitRate":0,"Emphasis":"None","Layer":"MP3","Mode":"Stereo","PaddingBytes":0,)"
         LR"("Version":"Undefined"},"CodecType":"MP3","NumChans":1,"SampleFreq":44100})"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(WriteJson(c.format), c.json);
        // The target starts with other values and with parameters, so a member that is not read,
        // or old parameters that are kept, would break the comparison.
        AudioFormat read(CodecType::OPUS, 1, 1, std::make_shared<LevelParameters>(1));
        EXPECT_TRUE(read.FromJson(ParsedJson(c.json)));
        EXPECT_EQ(read, c.format) << c.json;
    }
}

TEST(AudioFormatJson, WritesParametersIntoCodecParsAndKeepsOtherMembers)
{
    // Writing goes into an object that already has members: the number under CodecType is replaced
    // by a name, and the unrelated member stays.
    JSON::Value value = ParsedJson(LR"({"Other":true,"CodecType":5})");
    AudioFormat(CodecType::G726, 8000, 1, std::make_shared<LevelParameters>(7)).ToJson(value);
    EXPECT_EQ(value.ToString(), LR"({"CodecPars":{"Level":7},"CodecType":"G726","NumChans":1,"Other":true,"SampleFreq":8000})");
}

// The way back is not symmetric here: type 31 is written as empty text and read as Undefined.
TEST(AudioFormatJson, CodecTypeWithoutANameWritesTheEmptyText)
{
    const std::wstring json = WriteJson(AudioFormat(static_cast<CodecType>(31), 8000, 1));
    EXPECT_EQ(json, LR"({"CodecType":"","NumChans":1,"SampleFreq":8000})");
    AudioFormat read;
    EXPECT_TRUE(read.FromJson(ParsedJson(json.c_str())));
    EXPECT_EQ(read.GetCodecType(), CodecType::Undefined);
}

// Odd members read as their defaults; nothing throws for scalar members.
TEST(AudioFormatJson, OddScalarMembersReadAsDefaults)
{
    // Member names and codec names are matched with their exact case. Numbers have to be integers
    // within 32 bits: -1, 4294967296, 48000.0, quoted digits and booleans all give 0. Each member
    // falls back on its own, so a bad codec name leaves the rate and channels readable.
    const struct
    {
        const wchar_t* json;
        CodecType type;
        uint32_t freq;
        uint32_t chans;
    } cases[] = {
        {LR"({})", CodecType::Undefined, 0, 0},
        {LR"({"CodecType":"opus","SampleFreq":48000,"NumChans":1})", CodecType::Undefined, 48000, 1},
        {LR"({"CodecType":27,"SampleFreq":48000,"NumChans":1})", CodecType::Undefined, 48000, 1},
        {LR"({"CodecType":null,"SampleFreq":48000,"NumChans":1})", CodecType::Undefined, 48000, 1},
        {LR"({"CodecType":["OPUS"],"SampleFreq":48000,"NumChans":1})", CodecType::Undefined, 48000, 1},
        {LR"({"CodecType":"OPUS","SampleFreq":-1,"NumChans":4294967296})", CodecType::OPUS, 0, 0},
        {LR"({"CodecType":"OPUS","SampleFreq":"48000","NumChans":true})", CodecType::OPUS, 0, 0},
        {LR"({"CodecType":"OPUS","SampleFreq":{},"NumChans":[2]})", CodecType::OPUS, 0, 0},
        {LR"({"CodecType":"OPUS","SampleFreq":48000.0,"NumChans":null})", CodecType::OPUS, 0, 0},
        {LR"({"CodecType":"MP2","SampleFreq":4294967295,"NumChans":0})", CodecType::MP2, 4294967295u, 0},
        {LR"({"codectype":"MP2","samplefreq":44100,"numchans":2})", CodecType::Undefined, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Starts with non-default values, so a default has to be stored and not merely left in
        // place.
        AudioFormat format(CodecType::PCM16Fixed, 1, 1);
        // Reading reports success even for the empty object.
        EXPECT_TRUE(format.FromJson(ParsedJson(c.json))) << c.json;
        EXPECT_EQ(format.GetCodecType(), c.type) << c.json;
        EXPECT_EQ(format.GetSampleFreq(), c.freq) << c.json;
        EXPECT_EQ(format.GetNumChans(), c.chans) << c.json;
        EXPECT_EQ(format.GetMediaType(), media::MediaType::Audio);
    }
}

// Types without a parameter class ignore "CodecPars", whatever it holds, and
// a format read without it loses the parameters it had.
TEST(AudioFormatJson, CodecParsIgnoredWhereTheTypeHasNoParameters)
{
    // The last two rows are types that do have a parameter class but come without the member: the
    // result is null, not a set of default parameters.
    const wchar_t* const cases[] = {
        LR"({"CodecType":"PCM16Fixed","SampleFreq":48000,"NumChans":2,"CodecPars":{"Application":"Voip"}})",
        LR"({"CodecType":"AAC","SampleFreq":48000,"NumChans":2,"CodecPars":{}})",
        LR"({"CodecType":"AC3","SampleFreq":48000,"NumChans":2,"CodecPars":7})",
        LR"({"CodecType":"AC_OTHER","SampleFreq":48000,"NumChans":2,"CodecPars":"x"})",
        LR"({"CodecType":"nothing","SampleFreq":48000,"NumChans":2,"CodecPars":[1,2]})",
        LR"({"CodecType":"OPUS","SampleFreq":48000,"NumChans":1})",
        LR"({"CodecType":"G726","SampleFreq":8000,"NumChans":1})",
    };
    for (const wchar_t* json : cases)
    {
        // Starts with parameters, so null afterwards means that reading has removed them.
        AudioFormat format(CodecType::G726, 8000, 1, std::make_shared<LevelParameters>(2));
        EXPECT_TRUE(format.FromJson(ParsedJson(json))) << json;
        EXPECT_EQ(format.GetCodecParameters(), nullptr) << json;
    }
}

TEST(AudioFormatJson, ValueThatIsNoObjectThrowsOnlyJsonExceptions)
{
    // The array around a valid object is refused like any other value that is no object; its
    // element is not searched.
    const wchar_t* const cases[] = {L"[]", L"[{\"CodecType\":\"OPUS\"}]", L"5", L"\"OPUS\"", L"null", L"true"};
    for (const wchar_t* json : cases)
    {
        AudioFormat format(CodecType::G726, 8000, 1, std::make_shared<LevelParameters>(2));
        EXPECT_THROW(format.FromJson(ParsedJson(json)), JSON::Exception) << json;
        // A throw does not leave the format as it was: the old parameters are already gone, so
        // callers cannot count on the previous state.
        EXPECT_EQ(format.GetCodecParameters(), nullptr) << json;
    }
    AudioFormat format;
    // A default-constructed value is not an object either.
    EXPECT_THROW(format.FromJson(JSON::Value()), JSON::Exception);
}

TEST(AudioFormatJson, MediaTypeOfTheBase)
{
    AudioFormat format(CodecType::PCM16Fixed, 48000, 2);
    media::MediaFormat& base = format;
    JSON::Value value;
    // The qualified name bypasses the override of the audio format and runs the base version,
    // which writes the media type alone.
    base.MediaFormat::ToJson(value);
    EXPECT_EQ(value.ToString(), LR"({"MediaType":"Audio"})");

    const struct
    {
        const wchar_t* json;
        bool matches;
    } cases[] = {
        {LR"({"MediaType":"Audio"})", true},    {LR"({"MediaType":"Video"})", false},
        {LR"({"MediaType":"audio"})", false},   {LR"({"MediaType":1})", false},
        {LR"({})", false},                      {LR"({"MediaType":"Undefined"})", false},
    };
    // The base version only tells whether the text names this object's own media type, spelled
    // exactly; a missing member counts as no match.
    for (const auto& c : cases)
        EXPECT_EQ(base.MediaFormat::FromJson(ParsedJson(c.json)), c.matches) << c.json;
    // The checks above, including the one that met Video, have changed nothing in the format.
    EXPECT_EQ(format, AudioFormat(CodecType::PCM16Fixed, 48000, 2));

    // The audio format itself neither writes nor reads "MediaType".
    JSON::Value written;
    format.ToJson(written);
    EXPECT_EQ(written.FindItem(L"MediaType"), nullptr);
    // A foreign media type neither stops the reading nor changes the type of the object.
    EXPECT_TRUE(format.FromJson(ParsedJson(LR"({"MediaType":"Video","CodecType":"MP3"})")));
    EXPECT_EQ(format.GetMediaType(), media::MediaType::Audio);
}
} // namespace
