/*
 * Checks the settings of MPEG audio layers 2 and 3: name tables, text form, JSON in both
 * directions, clones, equality, shared casts and samples per frame. Many tests run from a table,
 * where a row's Mpeg1Fields go into an object through Assign, a conversion runs, and ExpectFields
 * or a golden text judges the outcome. MakeOf and FieldsOf let a row pick the class while the
 * fields are reached through the common base. Several tests send the settings through AudioFormat,
 * which on reading creates the class that its codec type names. The fixture holds the static name
 * tables for the length of each test.
 */
#include "formats/Mpeg1AudioCodecParameters.h"

#include "formats/AudioFormat.h"
#include "formats/LibraryInitTerm.h"
#include "formats/OpusCodecParameters.h"

#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace
{
using media::CodecParameters;
using media::CodecType;
using media::Mp2AudioCodecParameters;
using media::Mp3AudioCodecParameters;
using media::Mpeg1AudioCodecParameters;

struct Mpeg1Fields
{
    uint32_t bitRate;
    uint16_t paddingBytes;
    uint16_t flags;
    uint8_t version;
    uint8_t layer;
    uint8_t mode;
    uint8_t emphasis;
};

// The two classes differ only in their layer; the cases name the one to use.
enum class Mpeg1Kind
{
    Mp2,
    Mp3
};

// Goes through the factory instead of make_shared, so these tests also depend on the factory
// choosing the right class for a codec type.
std::shared_ptr<CodecParameters> MakeOf(Mpeg1Kind kind)
{
    return CodecParameters::Create(kind == Mpeg1Kind::Mp2 ? CodecType::MP2 : CodecType::MP3);
}

// The object must be one of the two MPEG classes. For any other, AsMp3 gives null and the last
// line would dereference it, so tests that read an object from outside assert its class first.
Mpeg1AudioCodecParameters& FieldsOf(CodecParameters& p)
{
    if (p.AsMp2() != nullptr)
        return *p.AsMp2();
    return *p.AsMp3();
}

// This sets the layer as well, even to one that does not fit the object's class. A test that needs
// the class's own layer has to put it back or pass it in.
void Assign(Mpeg1AudioCodecParameters& p, const Mpeg1Fields& f)
{
    p.BitRate = f.bitRate;
    p.PaddingBytes = f.paddingBytes;
    p.Flags = f.flags;
    p.Version = f.version;
    p.Layer = f.layer;
    p.Mode = f.mode;
    p.Emphasis = f.emphasis;
}

// One expectation for each field, so a failure names the field and the remaining ones are still
// compared.
void ExpectFields(const Mpeg1AudioCodecParameters& p, const Mpeg1Fields& f)
{
    EXPECT_EQ(p.BitRate, f.bitRate);
    EXPECT_EQ(p.PaddingBytes, f.paddingBytes);
    EXPECT_EQ(p.Flags, f.flags);
    EXPECT_EQ(p.Version, f.version);
    EXPECT_EQ(p.Layer, f.layer);
    EXPECT_EQ(p.Mode, f.mode);
    EXPECT_EQ(p.Emphasis, f.emphasis);
}

using testsupport::ParsedJson;

// ToJson adds to the value it is given and keeps foreign members, so the text is taken from a
// fresh, empty object.
std::wstring JsonOf(const CodecParameters& p)
{
    JSON::Value value;
    value.MakeObject();
    p.ToJson(value);
    return value.ToString();
}

// GoogleTest builds a new fixture for each test, so the tables are there before the body starts
// and go only after its local objects have been destroyed.
class Mpeg1AudioCodecParametersTest : public ::testing::Test
{
protected:
    // The codec-type names of the formats live in the static tables.
    media::impl::LibraryInitTerm m_tables;
};

TEST_F(Mpeg1AudioCodecParametersTest, NameTablesGoBothWays)
{
    struct Row
    {
        // Plain unsigned on both sides lets the 8-bit tables and the 16-bit flags share one row
        // type; the lambdas below do the narrowing.
        std::function<std::wstring(unsigned)> toText;
        std::function<unsigned(const std::wstring&)> fromText;
        unsigned value;
        const wchar_t* name;
    };
    const auto version = [](unsigned v) { return media::Mpeg1VersionToString(static_cast<uint8_t>(v)); };
    const auto layer = [](unsigned v) { return media::Mpeg1LayerToString(static_cast<uint8_t>(v)); };
    const auto mode = [](unsigned v) { return media::Mpeg1ModeToString(static_cast<uint8_t>(v)); };
    const auto emphasis = [](unsigned v) { return media::Mpeg1EmphasisToString(static_cast<uint8_t>(v)); };
    const auto flag = [](unsigned v) { return media::Mpeg1FlagToString(static_cast<uint16_t>(v)); };
    const auto versionOf = [](const std::wstring& t) -> unsigned { return media::Mpeg1VersionFromString(t); };
    const auto layerOf = [](const std::wstring& t) -> unsigned { return media::Mpeg1LayerFromString(t); };
    const auto modeOf = [](const std::wstring& t) -> unsigned { return media::Mpeg1ModeFromString(t); };
    const auto emphasisOf = [](const std::wstring& t) -> unsigned { return media::Mpeg1EmphasisFromString(t); };
    const auto flagOf = [](const std::wstring& t) -> unsigned { return media::Mpeg1FlagFromString(t); };
    // The value 0 has a name in four of the tables (Undefined, Stereo, None) but not among the
    // flags. As an unknown text also reads as 0, a caller cannot tell the text "Stereo" from a
    // misspelt mode by the result.
    const Row rows[] = {
        {version, versionOf, 0, L"Undefined"},
        {version, versionOf, 1, L"V1"},
        {version, versionOf, 2, L"V2"},
        {version, versionOf, 3, L"V25"},
        {layer, layerOf, 0, L"Undefined"},
        {layer, layerOf, 1, L"MP1"},
        {layer, layerOf, 2, L"MP2"},
        {layer, layerOf, 3, L"MP3"},
        {mode, modeOf, 0, L"Stereo"},
        {mode, modeOf, 1, L"JointStereo"},
        {mode, modeOf, 2, L"DualChannel"},
        {mode, modeOf, 3, L"SingleChannel"},
        {emphasis, emphasisOf, 0, L"None"},
        {emphasis, emphasisOf, 1, L"50/15_ms"},
        {emphasis, emphasisOf, 2, L"Reserved_2"},
        {emphasis, emphasisOf, 3, L"CCITT_J.17"},
        {flag, flagOf, 1, L"Copyright"},
        {flag, flagOf, 2, L"Original"},
        {flag, flagOf, 4, L"CrcProtected"},
        {flag, flagOf, 8, L"Private"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.toText(row.value), row.name);
        EXPECT_EQ(row.fromText(row.name), row.value);
        // Names match exactly: other letter case, a blank or a prefix is no
        // name and reads as 0.
        std::wstring lower = row.name;
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(std::towlower(c));
        // A name without capitals is its own lower-case form and must still be found: "50/15_ms"
        // stays as it is and reads as 1, so it has to be left out here.
        if (lower != row.name)
        {
            EXPECT_EQ(row.fromText(lower), 0u);
        }
        EXPECT_EQ(row.fromText(std::wstring(row.name) + L" "), 0u);
        EXPECT_EQ(row.fromText(std::wstring(row.name).substr(0, 1)), 0u);
        EXPECT_EQ(row.fromText(L""), 0u);
    }
    // Values without a name give the empty text; combined flags have none.
    EXPECT_EQ(media::Mpeg1VersionToString(4), L"");
    EXPECT_EQ(media::Mpeg1LayerToString(255), L"");
    EXPECT_EQ(media::Mpeg1ModeToString(4), L"");
    EXPECT_EQ(media::Mpeg1EmphasisToString(4), L"");
    EXPECT_EQ(media::Mpeg1FlagToString(0), L"");
    EXPECT_EQ(media::Mpeg1FlagToString(3), L"");
    EXPECT_EQ(media::Mpeg1FlagToString(16), L"");
    // A version name means nothing to the mode table; the 0 it gives is the value of Stereo.
    EXPECT_EQ(media::Mpeg1ModeFromString(L"V1"), 0u);
}

TEST_F(Mpeg1AudioCodecParametersTest, DefaultsDifferOnlyInTheLayer)
{
    Mp2AudioCodecParameters mp2;
    Mp3AudioCodecParameters mp3;
    ExpectFields(mp2, {0, 0, 0, 0, 2, 0, 0});
    ExpectFields(mp3, {0, 0, 0, 0, 3, 0, 0});
    // The common base has layer 0, for which the table says "Undefined"; the derived classes put
    // in their own.
    ExpectFields(Mpeg1AudioCodecParameters(), {0, 0, 0, 0, 0, 0, 0});
    // The As functions return the object itself when the class fits and null when it does not,
    // without creating anything.
    EXPECT_EQ(mp2.AsMp2(), &mp2);
    EXPECT_EQ(mp2.AsMp3(), nullptr);
    EXPECT_EQ(mp3.AsMp3(), &mp3);
    EXPECT_EQ(mp3.AsMp2(), nullptr);
    EXPECT_EQ(mp3.AsOpus(), nullptr);
    EXPECT_EQ(mp2.AsG726(), nullptr);

    // The factory's objects must start with the same defaults as directly constructed ones. The
    // assertions come before the dereferences because a wrong class would give null.
    const auto made2 = CodecParameters::Create(CodecType::MP2);
    const auto made3 = CodecParameters::Create(CodecType::MP3);
    ASSERT_NE(made2, nullptr);
    ASSERT_NE(made3, nullptr);
    ASSERT_NE(made2->AsMp2(), nullptr);
    ASSERT_NE(made3->AsMp3(), nullptr);
    ExpectFields(*made2->AsMp2(), {0, 0, 0, 0, 2, 0, 0});
    ExpectFields(*made3->AsMp3(), {0, 0, 0, 0, 3, 0, 0});
    // Holds even against a format that was given no codec, rate or channels.
    EXPECT_TRUE(made2->IsValid(media::AudioFormat()));
}

TEST_F(Mpeg1AudioCodecParametersTest, TextForm)
{
    const struct
    {
        Mpeg1Fields fields;
        const wchar_t* text;
    } cases[] = {
        {{0, 0, 0, 0, 2, 0, 0}, L"MPEG Undefined Layer2 0Kbps Stereo no padding no emphasis"},
        {{128, 1, 3, 1, 3, 1, 0},
         L"MPEG V1 Layer3 128Kbps JointStereo padding 1 no emphasis flags[ Copyright Original ]"},
        {{64, 0, 12, 3, 1, 3, 3},
         L"MPEG V25 Layer1 64Kbps SingleChannel no padding emphasis CCITT_J.17 flags[ CrcProtected Private ]"},
        {{384, 65535, 0, 2, 2, 2, 1}, L"MPEG V2 Layer2 384Kbps DualChannel padding 65535 emphasis 50/15_ms"},
        {{8, 0, 0, 1, 2, 0, 2}, L"MPEG V1 Layer2 8Kbps Stereo no padding emphasis Reserved_2"},
        // A set bit without a name adds only its blank.
        {{0, 0, 16, 0, 3, 0, 0}, L"MPEG Undefined Layer3 0Kbps Stereo no padding no emphasis flags[  ]"},
        {{0, 0, 0x8009, 0, 3, 0, 0},
         L"MPEG Undefined Layer3 0Kbps Stereo no padding no emphasis flags[ Copyright Private  ]"},
        // Values without names print as empty names; the layer as its number.
        {{4294967295u, 0, 0, 9, 7, 8, 9}, L"MPEG  Layer7 4294967295Kbps  no padding emphasis "},
    };
    for (const auto& c : cases)
    {
        // One class does for all rows: the text takes the layer from the field and not from the
        // class, so this MP2 object prints "Layer3" when the field says 3.
        Mp2AudioCodecParameters p;
        Assign(p, c.fields);
        EXPECT_EQ(p.ToString(), c.text);
        // Code that holds the settings only as CodecParameters must get the same text, so the call
        // is repeated through the base.
        EXPECT_EQ(static_cast<const CodecParameters&>(p).ToString(), c.text);
    }
}

TEST_F(Mpeg1AudioCodecParametersTest, GoldenJson)
{
    // Members are written in key order, and the numbers without a sign, so the largest rate stays
    // 4294967295. Flag bits without a name leave no trace in the JSON, whereas ToString still
    // shows them as a blank; such bits are lost when settings are stored and read back.
    const struct
    {
        Mpeg1Kind kind;
        Mpeg1Fields fields;
        const wchar_t* json;
    } cases[] = {
        {Mpeg1Kind::Mp2,
         {0, 0, 0, 0, 2, 0, 0},
         LR"({"BitRate":0,"Emphasis":"None","Layer":"MP2","Mode":"Stereo","PaddingBytes":0,"Version":"Undefined"})"},
        {Mpeg1Kind::Mp3,
         {0, 0, 0, 0, 3, 0, 0},
         LR"({"BitRate":0,"Emphasis":"None","Layer":"MP3","Mode":"Stereo","PaddingBytes":0,"Version":"Undefined"})"},
        {Mpeg1Kind::Mp3,
         {128, 1, 3, 1, 3, 1, 0},
         LR"({"BitRate":128,"Emphasis":"None","Flags":["Copyright","Original"],"Layer":"MP3","Mode":"JointStereo",)"
         LR"("PaddingBytes":1,"Version":"V1"})"},
        // Named flags in their fixed order, whatever other bits are set.
        {Mpeg1Kind::Mp2,
         {4294967295u, 65535, 0xFFFF, 3, 2, 3, 3},
         LR"({"BitRate":4294967295,"Emphasis":"CCITT_J.17","Flags":["Copyright","Original","CrcProtected",)"
         LR"("Private"],"Layer":"MP2","Mode":"SingleChannel","PaddingBytes":65535,"Version":"V25"})"},
        {Mpeg1Kind::Mp2,
         {32, 0, 12, 2, 2, 2, 1},
         // The writer escapes the solidus.
         LR"({"BitRate":32,"Emphasis":"50\/15_ms","Flags":["CrcProtected","Private"],"Layer":"MP2",)"
         LR"("Mode":"DualChannel","PaddingBytes":0,"Version":"V2"})"},
        // Only unnamed bits: no "Flags" at all.
        {Mpeg1Kind::Mp3,
         {0, 0, 16, 0, 3, 0, 0},
         LR"({"BitRate":0,"Emphasis":"None","Layer":"MP3","Mode":"Stereo","PaddingBytes":0,"Version":"Undefined"})"},
        // Values without names are written as empty texts.
        {Mpeg1Kind::Mp3,
         {1, 2, 0, 9, 3, 4, 5},
         LR"({"BitRate":1,"Emphasis":"","Layer":"MP3","Mode":"","PaddingBytes":2,"Version":""})"},
    };
    for (const auto& c : cases)
    {
        const auto p = MakeOf(c.kind);
        Assign(FieldsOf(*p), c.fields);
        EXPECT_EQ(JsonOf(*p), c.json);
    }
}

TEST_F(Mpeg1AudioCodecParametersTest, WritingReplacesAnOlderFlagsArray)
{
    // The old array is longer than the new one on purpose. Writing over it item by item would
    // leave four "Private" entries behind "Original". The foreign member "Other" has to survive.
    JSON::Value value = ParsedJson(LR"({"Flags":["Private","Private","Private","Private","Private"],"Other":1})");
    Mp3AudioCodecParameters p;
    p.Flags = media::kMpeg1FlagOriginal;
    p.ToJson(value);
    EXPECT_EQ(value.ToString(),
              LR"({"BitRate":0,"Emphasis":"None","Flags":["Original"],"Layer":"MP3","Mode":"Stereo","Other":1,)"
              LR"("PaddingBytes":0,"Version":"Undefined"})");
}

TEST_F(Mpeg1AudioCodecParametersTest, Reading)
{
    // Every read starts from fields that differ from every outcome, so a
    // field the reader forgets shows.
    const Mpeg1Fields before{999, 77, 0x40, 2, 0, 2, 2};
    // Result and fields are separate matters: false does not mean that nothing was read. A missing
    // member gives the default and not the old value. Numbers are not cut to size: 65537 would
    // become 1 in 16 bits but reads as 0, and 1.0 is not taken as an integer. Flags are combined
    // as bits, so "Private" twice and "CrcProtected" give 8 | 4 = 12, not 20.
    const struct
    {
        Mpeg1Kind kind;
        const wchar_t* json;
        bool result;
        Mpeg1Fields fields;
    } cases[] = {
        {Mpeg1Kind::Mp3,
         LR"({"BitRate":128,"PaddingBytes":1,"Version":"V1","Layer":"MP3","Mode":"JointStereo","Emphasis":"None",)"
         LR"("Flags":["Copyright","Original"]})",
         true,
         {128, 1, 3, 1, 3, 1, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2"})", true, {0, 0, 0, 0, 2, 0, 0}},
        // The layer is the class's: another or no layer fails and is kept.
        {Mpeg1Kind::Mp3,
         LR"({"Layer":"MP2","BitRate":64,"Version":"V2","Mode":"DualChannel"})",
         false,
         {64, 0, 0, 2, 3, 2, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP3","Emphasis":"Reserved_2"})", false, {0, 0, 0, 0, 2, 0, 2}},
        {Mpeg1Kind::Mp3, LR"({"BitRate":320,"Mode":"SingleChannel"})", false, {320, 0, 0, 0, 3, 3, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"mp3"})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":3})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"Undefined"})", false, {0, 0, 0, 0, 2, 0, 0}},
        // Numbers: a rate is kept whole; what does not fit a field is 0.
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","BitRate":65664,"PaddingBytes":65535})", true, {65664, 65535, 0, 0, 2, 0, 0}},
        {Mpeg1Kind::Mp2,
         LR"({"Layer":"MP2","BitRate":4294967295,"PaddingBytes":65536})",
         true,
         {4294967295u, 0, 0, 0, 2, 0, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","BitRate":4294967296,"PaddingBytes":65537})", true, {0, 0, 0, 0, 2, 0, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","BitRate":-1,"PaddingBytes":-1})", true, {0, 0, 0, 0, 2, 0, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","BitRate":"128","PaddingBytes":1.0})", true, {0, 0, 0, 0, 2, 0, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","BitRate":128.5,"PaddingBytes":true})", true, {0, 0, 0, 0, 2, 0, 0}},
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","BitRate":null,"PaddingBytes":[1]})", true, {0, 0, 0, 0, 2, 0, 0}},
        // Texts that are no names read as 0 without failing.
        {Mpeg1Kind::Mp3,
         LR"({"Layer":"MP3","Version":"V3","Mode":"stereo","Emphasis":"50/15_ms "})",
         true,
         {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3,
         LR"({"Layer":"MP3","Version":1,"Mode":["JointStereo"],"Emphasis":{}})",
         true,
         {0, 0, 0, 0, 3, 0, 0}},
        // Flags: names are added, anything else fails but reading goes on.
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":["Copyright","NoSuchFlag","Private"]})", false, {0, 0, 9, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":["Private","Private","CrcProtected"]})", true, {0, 0, 12, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":[""]})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":["copyright"]})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":[]})", true, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP2","Flags":[]})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":"Copyright"})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":{"Copyright":true}})", false, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, LR"({"Layer":"MP3","Flags":null})", false, {0, 0, 0, 0, 3, 0, 0}},
        // Unknown members are ignored; keys match exactly.
        {Mpeg1Kind::Mp2, LR"({"Layer":"MP2","bitrate":128,"Extra":[1,2],"BitRate":32})", true, {32, 0, 0, 0, 2, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.json);
        const auto p = MakeOf(c.kind);
        Mpeg1AudioCodecParameters& fields = FieldsOf(*p);
        // The reader leaves the layer to the class, and the rows expect it unchanged. Assign would
        // overwrite it with the 0 from the starting fields, so it is saved first and put back
        // afterwards.
        const uint8_t layer = fields.Layer;
        Assign(fields, before);
        fields.Layer = layer;
        EXPECT_EQ(p->FromJson(ParsedJson(c.json)), c.result);
        ExpectFields(fields, c.fields);
    }
}

// The exceptions a reader may raise, and what it has read when it does.
TEST_F(Mpeg1AudioCodecParametersTest, ReaderThrowsOnlyJsonExceptions)
{
    const struct
    {
        const wchar_t* json;
        Mpeg1Fields fields;
    } cases[] = {
        // Not an object: the fields read as their defaults, then the "Flags"
        // lookup fails.
        {L"null", {0, 0, 0, 0, 3, 0, 0}},
        {L"5", {0, 0, 0, 0, 3, 0, 0}},
        {L"\"MP3\"", {0, 0, 0, 0, 3, 0, 0}},
        {L"[]", {0, 0, 0, 0, 3, 0, 0}},
        {LR"([{"Layer":"MP3","BitRate":128}])", {0, 0, 0, 0, 3, 0, 0}},
        // A flag that is not a text: the flags before it stay.
        {LR"({"Layer":"MP3","BitRate":128,"Flags":["Copyright",2,"Private"]})", {128, 0, 1, 0, 3, 0, 0}},
        {LR"({"Layer":"MP3","Flags":[null]})", {0, 0, 0, 0, 3, 0, 0}},
        {LR"({"Layer":"MP3","Flags":["Original","CrcProtected",["Private"]]})", {0, 0, 6, 0, 3, 0, 0}},
        {LR"({"Layer":"MP3","Flags":["Original",{}]})", {0, 0, 2, 0, 3, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.json);
        Mp3AudioCodecParameters p;
        // Apart from the layer, which must fit the class, every field starts with a value that no
        // row expects.
        Assign(p, {999, 77, 0x40, 2, 3, 2, 2});
        // An unknown flag name only makes the result false and reading goes on; an entry that is
        // not a text ends the reading with an exception. Callers have to be ready for both.
        EXPECT_THROW(p.FromJson(ParsedJson(c.json)), JSON::Exception);
        ExpectFields(p, c.fields);
    }
    // A default-constructed value is no object either and fails like the rows above.
    Mp2AudioCodecParameters undefined;
    EXPECT_THROW(undefined.FromJson(JSON::Value()), JSON::Exception);
}

TEST_F(Mpeg1AudioCodecParametersTest, RoundTripsThroughTheAudioFormat)
{
    // Only values with names can make the trip, because the JSON holds names: versions, modes and
    // emphases stay within 0 to 3 and flags within the four named bits, 15 being all of them. The
    // layer fits the class in each row, or reading would return false.
    const struct
    {
        Mpeg1Kind kind;
        Mpeg1Fields fields;
    } cases[] = {
        {Mpeg1Kind::Mp2, {0, 0, 0, 0, 2, 0, 0}},           {Mpeg1Kind::Mp3, {0, 0, 0, 0, 3, 0, 0}},
        {Mpeg1Kind::Mp3, {128, 1, 3, 1, 3, 1, 0}},         {Mpeg1Kind::Mp2, {384, 65535, 15, 3, 2, 3, 3}},
        {Mpeg1Kind::Mp2, {4294967295u, 1, 8, 2, 2, 2, 2}}, {Mpeg1Kind::Mp3, {65664, 0, 4, 1, 3, 0, 1}},
    };
    for (const auto& c : cases)
    {
        const auto p = MakeOf(c.kind);
        Assign(FieldsOf(*p), c.fields);
        const media::AudioFormat format(c.kind == Mpeg1Kind::Mp2 ? CodecType::MP2 : CodecType::MP3, 44100, 2, p);
        SCOPED_TRACE(format.ToString());
        JSON::Value written;
        format.ToJson(written);
        const std::wstring text = written.ToString();

        media::AudioFormat read;
        EXPECT_TRUE(read.FromJson(ParsedJson(text)));
        // Comparing formats does not look into the settings, so this alone would miss a wrong rate
        // or flag. The fields are therefore compared one by one below.
        EXPECT_EQ(read, format);
        const auto readPars = read.GetCodecParameters();
        ASSERT_NE(readPars, nullptr);
        // Settles the class before FieldsOf dereferences it.
        ASSERT_EQ(readPars->AsMp2() != nullptr, c.kind == Mpeg1Kind::Mp2);
        ExpectFields(FieldsOf(*readPars), c.fields);
        // Writing what was read must give the same text, so storing a format repeatedly does not
        // change it.
        JSON::Value rewritten;
        read.ToJson(rewritten);
        EXPECT_EQ(rewritten.ToString(), text);
    }
}

TEST_F(Mpeg1AudioCodecParametersTest, FormatGoldenTexts)
{
    auto pars = std::make_shared<Mp3AudioCodecParameters>();
    Assign(*pars, {128, 1, 3, 1, 3, 1, 0});
    const media::AudioFormat format(CodecType::MP3, 44100, 2, pars);
    EXPECT_EQ(
        format.ToString(),
        L"MP3  44100Hz stereo: MPEG V1 Layer3 128Kbps JointStereo padding 1 no emphasis flags[ Copyright Original ]");
    // The settings form an object of their own under "CodecPars", beside the format's members and
    // with the same key order inside.
    JSON::Value written;
    format.ToJson(written);
    EXPECT_EQ(written.ToString(),
              LR"({"CodecPars":{"BitRate":128,"Emphasis":"None","Flags":["Copyright","Original"],"Layer":"MP3",)"
              LR"("Mode":"JointStereo","PaddingBytes":1,"Version":"V1"},"CodecType":"MP3","NumChans":2,)"
              LR"("SampleFreq":44100})");

    // A format read with a "CodecPars" of the other layer keeps what it
    // read, reports false, and its settings stay of its own class.
    media::AudioFormat read;
    EXPECT_FALSE(read.FromJson(
        ParsedJson(LR"({"CodecType":"MP2","SampleFreq":48000,"NumChans":1,"CodecPars":{"Layer":"MP3","BitRate":192}})")));
    ASSERT_NE(read.GetCodecParameters(), nullptr);
    ASSERT_NE(read.GetCodecParameters()->AsMp2(), nullptr);
    ExpectFields(*read.GetCodecParameters()->AsMp2(), {192, 0, 0, 0, 2, 0, 0});
    EXPECT_EQ(read.ToString(), L"MP2  48000Hz mono: MPEG Undefined Layer2 192Kbps Stereo no padding no emphasis");
}

// Outside input: whatever "CodecPars" holds, reading an MPEG format returns
// true or false or raises the JSON library's exception, and what was read
// prints and writes.
TEST_F(Mpeg1AudioCodecParametersTest, HostileCodecParsThroughTheFormat)
{
    // Values of the wrong kind, numbers too large for their fields or for a double, names with a
    // NUL added, a repeated key and deep nesting. Control characters are written as JSON escapes,
    // so a NUL arises only in the parser and does not cut the C string short.
    const wchar_t* const hostile[] = {
        L"null",
        L"false",
        L"-0",
        L"1e999",
        L"\"\\u0000\"",
        L"[[[[[[[[[[]]]]]]]]]]",
        LR"({"BitRate":1e400,"PaddingBytes":-1e400,"Version":"\u0000V1","Layer":"MP2\u0000"})",
        LR"({"BitRate":18446744073709551616,"PaddingBytes":9223372036854775807,"Mode":-3,"Emphasis":"\uFFFF"})",
        LR"({"Layer":{"Layer":"MP2"},"Version":{"V1":1},"Flags":[[],[],[]]})",
        LR"({"Flags":["Copyright","Original","CrcProtected","Private","\ud800","Copyright"]})",
        LR"({"Flags":[1e999]})",
        LR"({"Flags":[true,false]})",
        LR"({"Flags":"\u0001\u0002"})",
        LR"({"Layer":"MP3","Flags":["Private"],"Flags":[5]})",
        LR"({"":"","Layer":"","Version":"","Mode":"","Emphasis":""})",
    };
    for (const wchar_t* type : {L"MP2", L"MP3"})
    {
        for (const wchar_t* pars : hostile)
        {
            const std::wstring json = std::wstring(LR"({"CodecType":")") + type +
                                      LR"(","SampleFreq":44100,"NumChans":2,"CodecPars":)" + pars + L"}";
            SCOPED_TRACE(json);
            JSON::Value value;
            // Whether the parser takes a text such as 1e999 or a lone surrogate is not the
            // question here; one it refuses never reaches the reader.
            if (!JSON::ParseText(json, value))
                continue;
            media::AudioFormat format;
            try
            {
                // The result is ignored on purpose, since true and false are both acceptable.
                format.FromJson(value);
            }
            catch (const JSON::Exception&)
            {
                // The one exception readers may raise.
            }
            catch (const std::exception& e)
            {
                // Records the failure without leaving the loop, so the checks below and the
                // remaining texts still run.
                ADD_FAILURE() << "escaped: " << e.what();
            }
            // The settings must exist, in the class the codec type names, even when reading them
            // ended in an exception. The format stays usable: it can be printed and written
            // afterwards.
            ASSERT_NE(format.GetCodecParameters(), nullptr);
            EXPECT_EQ(format.GetCodecParameters()->AsMp2() != nullptr, std::wstring(type) == L"MP2");
            EXPECT_NE(format.ToString(), L"");
            JSON::Value written;
            EXPECT_NO_THROW(format.ToJson(written));
        }
    }
}

TEST_F(Mpeg1AudioCodecParametersTest, ClonesAndEquality)
{
    for (const Mpeg1Kind kind : {Mpeg1Kind::Mp2, Mpeg1Kind::Mp3})
    {
        const auto p = MakeOf(kind);
        // The layer is taken from the object itself, so one set of numbers serves both classes.
        Assign(FieldsOf(*p), {128, 1, 3, 1, FieldsOf(*p).Layer, 1, 2});
        const Mpeg1Fields original{128, 1, 3, 1, FieldsOf(*p).Layer, 1, 2};
        const auto clone = p->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, p);
        // Both casts are tried, because a clone made as the common base would satisfy neither, and
        // copying the fields alone would not reveal it.
        EXPECT_EQ(clone->AsMp2() != nullptr, kind == Mpeg1Kind::Mp2);
        EXPECT_EQ(clone->AsMp3() != nullptr, kind == Mpeg1Kind::Mp3);
        ExpectFields(FieldsOf(*clone), original);
        EXPECT_EQ(clone->ToString(), p->ToString());
        EXPECT_TRUE(p->IsEqual(*clone));

        // The clone is its own object, and settings are not compared.
        FieldsOf(*clone).BitRate = 64;
        FieldsOf(*clone).Flags = 0;
        ExpectFields(FieldsOf(*p), original);
        EXPECT_TRUE(p->IsEqual(*clone));
        EXPECT_TRUE(clone->IsEqual(*p));
    }
    // Different classes are never equal, whatever their fields.
    const auto mp2 = CodecParameters::Create(CodecType::MP2);
    const auto mp3 = CodecParameters::Create(CodecType::MP3);
    EXPECT_FALSE(mp2->IsEqual(*mp3));
    EXPECT_FALSE(mp3->IsEqual(*mp2));
    EXPECT_FALSE(mp3->IsEqual(media::OpusAudioCodecParameters()));

    auto fast = std::make_shared<Mp2AudioCodecParameters>();
    fast->BitRate = 384;
    auto slow = std::make_shared<Mp2AudioCodecParameters>();
    slow->BitRate = 32;
    // Rates of 384 and 32 make no difference to the formats, but having settings or none does, as
    // the next comparison shows. To find changed settings, compare their fields.
    EXPECT_EQ(media::AudioFormat(CodecType::MP2, 48000, 2, fast), media::AudioFormat(CodecType::MP2, 48000, 2, slow));
    EXPECT_NE(media::AudioFormat(CodecType::MP2, 48000, 2, fast), media::AudioFormat(CodecType::MP2, 48000, 2));

    // A copied format holds its own clone.
    const media::AudioFormat format(CodecType::MP2, 48000, 2, fast);
    const media::AudioFormat copy(format);
    ASSERT_NE(copy.GetCodecParameters(), nullptr);
    EXPECT_NE(copy.GetCodecParameters(), format.GetCodecParameters());
    // Changed only after the copy was made: the copy has to stay at 384 while this object says 1.
    fast->BitRate = 1;
    EXPECT_EQ(copy.GetCodecParameters()->AsMp2()->BitRate, 384u);
}

TEST_F(Mpeg1AudioCodecParametersTest, SharedCasts)
{
    enum class Source
    {
        Empty,
        Mp2,
        Mp3,
        Opus
    };
    // Each of the four sources is cast to both classes; a cast succeeds only where class and
    // target agree, and an empty source gives an empty result.
    const struct
    {
        Source source;
        bool toMp2;
        bool found;
    } cases[] = {
        {Source::Mp2, true, true},    {Source::Mp3, false, true},    {Source::Mp3, true, false},
        {Source::Mp2, false, false},  {Source::Opus, true, false},   {Source::Opus, false, false},
        {Source::Empty, true, false}, {Source::Empty, false, false},
    };
    for (const auto& c : cases)
    {
        // Gives each combination its own number: an MP3 source cast to MP2 is 2 * 2 + 1 = 5.
        SCOPED_TRACE(static_cast<int>(c.source) * 2 + (c.toMp2 ? 1 : 0));
        std::shared_ptr<CodecParameters> source;
        if (c.source == Source::Mp2)
            source = CodecParameters::Create(CodecType::MP2);
        else if (c.source == Source::Mp3)
            source = CodecParameters::Create(CodecType::MP3);
        else if (c.source == Source::Opus)
            source = CodecParameters::Create(CodecType::OPUS);
        // Watches the object without owning it, so it does not disturb the owner count checked
        // below. For the empty source it is expired from the start.
        const std::weak_ptr<CodecParameters> watch = source;
        const CodecParameters* object = source.get();

        // Each cast result lives only inside its block, so its ownership has ended when the watch
        // is checked. What is to be compared is carried out in these two variables.
        const CodecParameters* result = nullptr;
        long owners = 0;
        if (c.toMp2)
        {
            const auto cast = media::CastToMp2AudioCodecParameters(std::move(source));
            result = cast.get();
            owners = cast.use_count();
        }
        else
        {
            const auto cast = media::CastToMp3AudioCodecParameters(std::move(source));
            result = cast.get();
            owners = cast.use_count();
        }
        // The source is consumed either way.
        EXPECT_EQ(source, nullptr);
        if (c.found)
        {
            EXPECT_EQ(result, object);
            // The result held the object alone: ownership moved to it.
            EXPECT_EQ(owners, 1);
        }
        else
        {
            EXPECT_EQ(result, nullptr);
        }
        // Nothing holds the object once the result is gone.
        EXPECT_TRUE(watch.expired());
    }

    // A cast of a shared object shares it with the other holders.
    const auto kept = CodecParameters::Create(CodecType::MP3);
    auto copy = kept;
    const auto cast = media::CastToMp3AudioCodecParameters(std::move(copy));
    ASSERT_NE(cast, nullptr);
    cast->BitRate = 256;
    EXPECT_EQ(kept->AsMp3()->BitRate, 256u);
    // The owners are kept and cast. The third pointer was moved from, so it no longer counts.
    EXPECT_EQ(kept.use_count(), 2);
}

TEST_F(Mpeg1AudioCodecParametersTest, SamplesPerFrame)
{
    // Layers 1 and 2 have a fixed frame of 384 and 1152 samples at any rate, even 0. Layer 3 has
    // 1152 from 32000 Hz upwards and 576 below, hence the pair 31999 and 32000. Other layers give
    // 0; 0x102 checks that the layer is not cut to 8 bits, which would turn it into 2.
    const struct
    {
        uint32_t layer;
        uint32_t freq;
        uint32_t samples;
    } cases[] = {
        {1, 48000, 384}, {1, 8000, 384},  {1, 0, 384},      {2, 48000, 1152},  {2, 16000, 1152},
        {3, 24000, 576}, {3, 31999, 576}, {3, 32000, 1152}, {3, 44100, 1152},  {3, 8000, 576},
        {0, 44100, 0},   {4, 44100, 0},   {255, 32000, 0},  {0x102, 48000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::GetMpeg1SamplesPerFrame(c.layer, c.freq), c.samples) << c.layer << " " << c.freq;
}
} // namespace
