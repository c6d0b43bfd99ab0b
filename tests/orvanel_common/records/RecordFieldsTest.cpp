#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/EnumStringMap.h"
#include "rest_api/RestTestJson.h"
#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace
{
using namespace RestApi;

enum class Color : std::int32_t
{
    Red = 0,
    Green = 1,
    Blue = 2,
};

const EnumStringMap<Color>& ColorTexts()
{
    static const EnumStringMap<Color> table{{Color::Red, L"Red"}, {Color::Green, L"Green"}, {Color::Blue, L"Blue"}};
    return table;
}

using Colors = EnumTableTexts<&ColorTexts>;

// A nested record with a secret of its own.
struct Inner
{
    std::wstring name;
    std::optional<std::wstring> token;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    void ToJson(JSON::Value& value) const { WriteRecord(*this, value); }
    bool operator==(const Inner& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Inner>;
        static constexpr FieldDesc kFields[] = {
            F::Field<&Inner::name>(L"Name"),
            F::Field<&Inner::token>(L"Token", kSecret),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// One member of every field kind.
struct Sample
{
    std::wstring text = L"constructed";
    bool flag = false;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::uint16_t u16 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float gain = 0.0f;
    double ratio = 0.0;
    Color color = Color::Red;
    std::optional<Color> optColor;
    std::optional<std::wstring> optText;
    std::optional<std::uint32_t> optNumber;
    Inner inner;
    std::optional<Inner> optInner;
    std::vector<std::wstring> texts;
    std::optional<std::vector<std::uint32_t>> numbers;
    std::vector<Color> colors;
    std::vector<Inner> inners;
    std::set<std::wstring> tags;
    std::map<std::wstring, std::wstring> attributes;
    std::optional<std::wstring> password;
    std::vector<std::wstring> history;
    std::int32_t stamp = 0;
    std::int32_t cache = 7;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    void ToJson(JSON::Value& value) const { WriteRecord(*this, value); }
    bool operator==(const Sample& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Sample>;
        using S = Sample;
        static constexpr FieldDesc kFields[] = {
            F::FieldOr<&S::text>(L"Text", L"default"),
            F::FieldOr<&S::flag>(L"Flag", true),
            F::FieldOr<&S::i32>(L"I32", -5),
            F::Field<&S::u32>(L"U32"),
            F::Field<&S::u16>(L"U16"),
            F::Field<&S::i64>(L"I64"),
            F::Field<&S::u64>(L"U64"),
            F::FieldOr<&S::gain>(L"Gain", 1.5f),
            F::Field<&S::ratio>(L"Ratio"),
            F::Enum<&S::color, Colors>(L"Color", Color::Green, Color::Blue),
            F::Enum<&S::optColor, Colors>(L"OptColor"),
            F::Field<&S::optText>(L"OptText"),
            F::Field<&S::optNumber>(L"OptNumber"),
            F::Field<&S::inner>(L"Inner"),
            F::Field<&S::optInner>(L"OptInner"),
            F::Field<&S::texts>(L"Texts"),
            F::Field<&S::numbers>(L"Numbers"),
            F::Enum<&S::colors, Colors>(L"Colors", Color::Red, Color::Blue),
            F::Field<&S::inners>(L"Inners"),
            F::Field<&S::tags>(L"Tags"),
            F::Field<&S::attributes>(L"Attributes"),
            F::Field<&S::password>(L"Password", kSecret),
            F::Field<&S::history>(L"History", kSecret),
            F::Field<&S::stamp>(L"Stamp", kNoCompare),
            F::Local<&S::cache>(),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// The text an empty object reads into: every default, every optional unset,
// every list and map empty.
const std::wstring kDefaults =
    L"{\"Attributes\":{},\"Color\":\"Green\",\"Colors\":[],\"Flag\":true,\"Gain\":1.5,\"History\":[],\"I32\":-5,"
    L"\"I64\":0,\"Inner\":{\"Name\":\"\"},\"Inners\":[],\"Ratio\":0.0,\"Stamp\":0,\"Tags\":[],\"Text\":\"default\",\"Texts\":[],"
    L"\"U16\":0,\"U32\":0,\"U64\":0}";

const std::wstring kFull =
    L"{\"Attributes\":{\"a\":\"1\"},\"Color\":\"Blue\",\"Colors\":[\"Red\",\"Green\"],\"Flag\":false,\"Gain\":-2.5,"
    L"\"History\":[\"old-secret\"],\"I32\":-7,\"I64\":-9000000000,\"Inner\":{\"Name\":\"in\",\"Token\":\"inner-secret\"},"
    L"\"Inners\":[{\"Name\":\"x\"},{\"Name\":\"y\"}],\"Numbers\":[4,5],\"OptColor\":\"Green\","
    L"\"OptInner\":{\"Name\":\"o\"},\"OptNumber\":9,\"OptText\":\"t\",\"Password\":\"top-secret\",\"Ratio\":0.25,"
    L"\"Stamp\":3,\"Tags\":[\"a\",\"b\"],\"Text\":\"x\",\"Texts\":[\"p\",\"q\"],\"U16\":65535,\"U32\":4294967295,"
    L"\"U64\":9223372036854775807}";

TEST(RecordFields, EmptyObjectReadsEveryDefaultAndWritesTheMandatoryKeys)
{
    Sample sample;
    EXPECT_TRUE(sample.FromJson(Parsed(L"{}")));
    EXPECT_EQ(Written(sample), kDefaults);
    EXPECT_FALSE(sample.optColor || sample.optText || sample.optNumber || sample.optInner || sample.numbers ||
                 sample.password);
    // A value that is not an object reads as all defaults too: every lookup is lenient.
    for (const wchar_t* text : {L"[]", L"5", L"null", L"\"x\""})
        EXPECT_EQ(Written(ReadFrom<Sample>(text)), kDefaults) << text;
}

TEST(RecordFields, EveryKindRoundTrips)
{
    const Sample sample = ReadFrom<Sample>(kFull);
    EXPECT_EQ(sample.u64, 9223372036854775807u); // the largest an integer of the text holds
    EXPECT_EQ(sample.colors, (std::vector<Color>{Color::Red, Color::Green}));
    EXPECT_EQ(Written(sample), kFull);
    EXPECT_EQ(ReadFrom<Sample>(Written(sample)), sample);
}

TEST(RecordFields, ReadingIsLenientPerKind)
{
    // Each case: a record read over a full one; only the named key differs,
    // and the text after reading is compared key by key.
    struct Case
    {
        std::wstring json;
        std::function<void(const Sample&)> check;
    };
    const std::vector<Case> cases = {
        {L"{\"Text\":5}", [](const Sample& s) { EXPECT_EQ(s.text, L"default"); }},
        {L"{\"Flag\":null}", [](const Sample& s) { EXPECT_FALSE(s.flag); }},
        {L"{\"Flag\":\"yes\"}", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
        {L"{\"Flag\":2}", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
        {L"{\"I32\":2147483648}", [](const Sample& s) { EXPECT_EQ(s.i32, -5); }},
        {L"{\"U32\":-1}", [](const Sample& s) { EXPECT_EQ(s.u32, 0u); }},
        {L"{\"U32\":5.0}", [](const Sample& s) { EXPECT_EQ(s.u32, 0u); }},
        {L"{\"U16\":65536}", [](const Sample& s) { EXPECT_EQ(s.u16, 0u); }},
        // A negative number is no unsigned 64-bit value (not its bit pattern).
        {L"{\"U64\":-1}", [](const Sample& s) { EXPECT_EQ(s.u64, 0u); }},
        {L"{\"U64\":1e19}", [](const Sample& s) { EXPECT_EQ(s.u64, 0u); }},
        {L"{\"Gain\":3}", [](const Sample& s) { EXPECT_EQ(s.gain, 3.0f); }},
        // Numbers the field cannot hold as finite numbers read as unreadable.
        {L"{\"Gain\":1e308}", [](const Sample& s) { EXPECT_EQ(s.gain, 1.5f); }},
        {L"{\"Gain\":-3.5e38}", [](const Sample& s) { EXPECT_EQ(s.gain, 1.5f); }},
        {L"{\"Gain\":3.4e38}", [](const Sample& s) { EXPECT_EQ(s.gain, 3.4e38f); }},
        {L"{\"Ratio\":1e999}", [](const Sample& s) { EXPECT_EQ(s.ratio, 0.0); }},
        {L"{\"Ratio\":-1e999}", [](const Sample& s) { EXPECT_EQ(s.ratio, 0.0); }},
        {L"{\"Ratio\":1e308}", [](const Sample& s) { EXPECT_EQ(s.ratio, 1e308); }},
        {L"{\"Gain\":\"3\"}", [](const Sample& s) { EXPECT_EQ(s.gain, 1.5f); }},
        // Missing or not a text: the default; a text without a row: the unknown value.
        {L"{\"Color\":\"red\"}", [](const Sample& s) { EXPECT_EQ(s.color, Color::Blue); }},
        {L"{\"Color\":1}", [](const Sample& s) { EXPECT_EQ(s.color, Color::Green); }},
        {L"{\"OptColor\":\"Purple\"}", [](const Sample& s) { EXPECT_FALSE(s.optColor.has_value()); }},
        {L"{\"OptColor\":\"Blue\"}", [](const Sample& s) { EXPECT_EQ(s.optColor, Color::Blue); }},
        {L"{\"OptText\":[]}", [](const Sample& s) { EXPECT_FALSE(s.optText.has_value()); }},
        {L"{\"OptText\":\"\"}", [](const Sample& s) { EXPECT_EQ(s.optText, L""); }},
        {L"{\"OptNumber\":-3}", [](const Sample& s) { EXPECT_FALSE(s.optNumber.has_value()); }},
        // A nested record reads from {} when missing; an optional one stays unset.
        {L"{\"Inner\":{\"Token\":\"t\"}}", [](const Sample& s) { EXPECT_EQ(s.inner, (Inner{L"", L"t"})); }},
        {L"{\"OptInner\":{}}", [](const Sample& s) { EXPECT_EQ(s.optInner, Inner{}); }},
        // Lists end at the first element that cannot be read; a member that is
        // not an array gives an empty list.
        {L"{\"Texts\":[\"a\",\"b\",3,\"c\"]}", [](const Sample& s) { EXPECT_EQ(s.texts.size(), 2u); }},
        {L"{\"Texts\":{\"a\":\"b\"}}", [](const Sample& s) { EXPECT_TRUE(s.texts.empty()); }},
        {L"{\"Numbers\":[1,-1,2]}", [](const Sample& s) { EXPECT_EQ(s.numbers, std::vector<std::uint32_t>{1}); }},
        {L"{\"Numbers\":7}", [](const Sample& s) { EXPECT_EQ(s.numbers, std::vector<std::uint32_t>{}); }},
        {L"{\"Colors\":[\"Green\",\"Pink\",5,\"Red\"]}",
         [](const Sample& s) { EXPECT_EQ(s.colors, (std::vector<Color>{Color::Green, Color::Blue})); }},
        {L"{\"Inners\":[{\"Name\":\"a\"},[],\"x\"]}",
         [](const Sample& s) { EXPECT_EQ(s.inners, (std::vector<Inner>{{L"a", {}}, {}, {}})); }},
        // Sets collapse duplicates; maps take string members under non-empty keys.
        {L"{\"Tags\":[\"b\",\"a\",\"b\"]}", [](const Sample& s) { EXPECT_EQ(s.tags.size(), 2u); }},
        {L"{\"Attributes\":{\"k\":\"v\",\"n\":1,\"\":\"e\"}}",
         [](const Sample& s) { EXPECT_EQ(s.attributes, (std::map<std::wstring, std::wstring>{{L"k", L"v"}})); }},
    };
    for (const Case& c : cases)
    {
        Sample sample = ReadFrom<Sample>(kFull);
        EXPECT_TRUE(sample.FromJson(Parsed(c.json))) << testing::PrintToString(c.json);
        SCOPED_TRACE(testing::PrintToString(c.json));
        c.check(sample);
    }
}

TEST(RecordFields, SetsAndMapsKeepTheirValueWhenTheMemberHasAnotherType)
{
    Sample sample = ReadFrom<Sample>(kFull);
    sample.FromJson(Parsed(L"{\"Tags\":\"a\",\"Attributes\":[]}"));
    EXPECT_EQ(sample.tags, (std::set<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(sample.attributes, (std::map<std::wstring, std::wstring>{{L"a", L"1"}}));
    // A set element that is not a text throws.
    EXPECT_THROW(sample.FromJson(Parsed(L"{\"Tags\":[\"a\",1]}")), JSON::Exception);
}

// A text map row puts every text at its place whatever the order of the
// members (UTF-16 order differs from the map's own above the surrogates) and
// leaves out empty keys and members that are not texts.
struct RecordFieldsTextMapCase
{
    const wchar_t* json;
    std::map<std::wstring, std::wstring> expected;
};

TEST(RecordFields, TextMapRowsHoldEveryKeyWhateverItsOrder)
{
    const std::wstring emoji(1, static_cast<wchar_t>(0x1F600));
    const std::wstring bmpHigh(1, static_cast<wchar_t>(0xFF5E));
    const std::vector<RecordFieldsTextMapCase> cases = {
        {L"{\"Attributes\":{}}", {}},
        {L"{\"Attributes\":{\"b\":\"2\",\"a\":\"1\"}}", {{L"a", L"1"}, {L"b", L"2"}}},
        {L"{\"Attributes\":{\"\\uFF5E\":\"high\",\"\\uD83D\\uDE00\":\"emoji\",\"a\":\"low\"}}",
         {{bmpHigh, L"high"}, {emoji, L"emoji"}, {L"a", L"low"}}},
        {L"{\"Attributes\":{\"x\":1,\"\":\"empty\",\"y\":null,\"v\":\"kept\",\"u\":[\"c\"]}}", {{L"v", L"kept"}}},
    };
    for (const RecordFieldsTextMapCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.json)));
        Sample sample = ReadFrom<Sample>(kFull);
        sample.FromJson(Parsed(c.json));
        EXPECT_EQ(sample.attributes, c.expected);
    }
}

TEST(RecordFields, LogTextMasksEverySecretAndKeepsTheWireForm)
{
    const Sample sample = ReadFrom<Sample>(kFull);
    const std::wstring log = LogText(sample);
    for (const wchar_t* secret : {L"top-secret", L"old-secret", L"inner-secret"})
    {
        EXPECT_EQ(log.find(secret), std::wstring::npos) << secret;
        EXPECT_NE(Written(sample).find(secret), std::wstring::npos) << secret;
    }
    EXPECT_NE(log.find(L"\"Password\":\"***\""), std::wstring::npos);
    EXPECT_NE(log.find(L"\"History\":\"***\""), std::wstring::npos);
    EXPECT_NE(log.find(L"\"Token\":\"***\""), std::wstring::npos);
    // The other fields appear as on the wire.
    EXPECT_NE(log.find(L"\"Text\":\"x\""), std::wstring::npos);

    // An unset secret stays out; an empty record logs as {}.
    EXPECT_EQ(LogText(Inner{L"n", std::nullopt}), L"{\"Name\":\"n\"}");
    EXPECT_EQ(LogText(Inner{L"n", L""}), L"{\"Name\":\"n\",\"Token\":\"***\"}");
}

TEST(RecordFields, LogTextOfARecordWithoutJsonTextGivesANoteInsteadOfThrowing)
{
    Sample sample;
    sample.gain = std::nanf("");
    sample.password = L"top-secret";
    std::wstring log;
    EXPECT_NO_THROW(log = LogText(sample));
    EXPECT_EQ(log.front(), L'{');
    EXPECT_EQ(log.find(L"top-secret"), std::wstring::npos);
}

TEST(RecordFields, EqualityComparesEveryFieldButThoseFlaggedSo)
{
    const Sample full = ReadFrom<Sample>(kFull);
    Sample other = full;
    other.stamp = 99; // kNoCompare
    EXPECT_EQ(other, full);

    // Each change of a compared field makes the records differ.
    const std::vector<std::function<void(Sample&)>> changes = {
        [](Sample& s) { s.text += L"!"; },
        [](Sample& s) { s.flag = !s.flag; },
        [](Sample& s) { ++s.i32; },
        [](Sample& s) { ++s.u32; },
        [](Sample& s) { ++s.u16; },
        [](Sample& s) { ++s.i64; },
        [](Sample& s) { ++s.u64; },
        [](Sample& s) { s.gain += 1.0f; },
        [](Sample& s) { s.ratio += 1.0; },
        [](Sample& s) { s.color = Color::Red; },
        [](Sample& s) { s.optColor.reset(); },
        [](Sample& s) { s.optText.reset(); },
        [](Sample& s) { s.optNumber = 1; },
        [](Sample& s) { s.inner.token.reset(); },
        [](Sample& s) { s.optInner.reset(); },
        [](Sample& s) { s.texts.pop_back(); },
        [](Sample& s) { s.numbers->push_back(1); },
        [](Sample& s) { s.colors.clear(); },
        [](Sample& s) { s.inners[1].name = L"z"; },
        [](Sample& s) { s.tags.insert(L"c"); },
        [](Sample& s) { s.attributes[L"a"] = L"2"; },
        [](Sample& s) { s.password = L"other"; },
        [](Sample& s) { s.history.clear(); },
        [](Sample& s) { ++s.cache; }, // held, never on the wire, still compared
    };
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        Sample changed = full;
        changes[i](changed);
        EXPECT_FALSE(changed == full) << "change " << i;
    }
}

// ---------------------------------------------------------------- rules beyond the defaults

struct Base
{
    std::wstring id;

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Base>;
        static constexpr FieldDesc kFields[] = {F::Field<&Base::id>(L"Id")};
        static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
        return kRecord;
    }
    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
};

// Hand-written parts, base fields, fixed texts and the stricter rules.
struct Rules : Base
{
    std::optional<float> level;
    std::optional<Color> mode;
    std::optional<Color> forced;
    std::optional<std::uint32_t> always;
    std::optional<std::vector<std::wstring>> names;
    std::optional<Inner> checked;
    int halves = 0;

    static bool ReadHalves(const JSON::Value& value, Rules& rules)
    {
        const JSON::Value* member = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Whole") : nullptr;
        if (member == nullptr || member->GetType() != JSON::Value::kInteger)
            return false; // required: reading ends here
        rules.halves = member->GetInt32() * 2;
        return true;
    }
    static void WriteHalves(JSON::Value& value, const Rules& rules, WritePurpose)
    {
        value.Item(L"Whole").SetInt32(rules.halves / 2);
    }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Rules>;
        static constexpr FieldDesc kFields[] = {
            F::Base<Base>(),
            F::Fixed(L"Kind", L"rules"),
            F::Field<&Rules::level>(L"Level", kStrict),
            F::OptEnumOr<&Rules::mode, Colors>(L"Mode", Color::Blue, kNonTextGivesFallback),
            F::Enum<&Rules::forced, Colors>(L"Forced", {}, {}, kEmptyTextUnset | kUnknownGivesFallback),
            F::FieldOr<&Rules::always>(L"Always", 42u, kAlwaysSet),
            F::Field<&Rules::names>(L"Names", kLookupThrows),
            F::Custom<&Rules::halves, &ReadHalves, &WriteHalves>(L"Whole"),
            F::Field<&Rules::checked>(L"Checked"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    void ToJson(JSON::Value& value) const { WriteRecord(*this, value); }
    bool operator==(const Rules& other) const { return RecordsEqual(*this, other); }
};

TEST(RecordFields, BaseFixedAndHandWrittenPartsWriteInOneObject)
{
    Rules rules;
    rules.id = L"r1";
    rules.halves = 6;
    EXPECT_EQ(Written(rules), L"{\"Id\":\"r1\",\"Kind\":\"rules\",\"Whole\":3}");
    const Rules read = ReadFrom<Rules>(L"{\"Id\":\"r1\",\"Kind\":\"other\",\"Whole\":3}");
    EXPECT_EQ(read.id, L"r1");
    EXPECT_EQ(read.halves, 6);
    EXPECT_EQ(read.always, 42u); // always set by reading
}

TEST(RecordFields, HandWrittenPartThatFailsEndsTheReading)
{
    Rules rules;
    rules.checked = Inner{L"kept", {}};
    EXPECT_FALSE(rules.FromJson(Parsed(L"{\"Id\":\"a\",\"Checked\":{\"Name\":\"new\"}}")));
    EXPECT_EQ(rules.id, L"a");
    EXPECT_EQ(rules.checked, (Inner{L"kept", {}})); // after the failing part: not read
    EXPECT_TRUE(rules.FromJson(Parsed(L"{\"Whole\":1,\"Checked\":{\"Name\":\"new\"}}")));
    EXPECT_EQ(rules.checked, (Inner{L"new", {}}));
}

TEST(RecordFields, StrictRulesThrowAndFallbacksApply)
{
    struct Case
    {
        std::wstring json;
        bool throws;
    };
    for (const Case& c : std::vector<Case>{
             {L"{\"Level\":\"loud\",\"Whole\":1}", true}, // strict: another JSON type throws
             {L"{\"Level\":2,\"Whole\":1}", false},
             {L"[]", true}, // strict and kLookupThrows rows refuse a value that is not an object
             {L"{\"Names\":5,\"Whole\":1}", false},
         })
    {
        Rules rules;
        if (c.throws)
            EXPECT_THROW(rules.FromJson(Parsed(c.json)), JSON::Exception) << testing::PrintToString(c.json);
        else
            EXPECT_NO_THROW(rules.FromJson(Parsed(c.json))) << testing::PrintToString(c.json);
    }

    Rules rules;
    rules.FromJson(Parsed(L"{\"Mode\":7,\"Forced\":\"Pink\",\"Names\":5,\"Whole\":1}"));
    EXPECT_EQ(rules.mode, Color::Blue);   // not a text: the fall-back
    EXPECT_EQ(rules.forced, Color::Red);  // unknown text: the fall-back
    EXPECT_EQ(rules.names, std::vector<std::wstring>{}); // present, not an array: set and empty
    rules.FromJson(Parsed(L"{\"Mode\":\"Green\",\"Forced\":\"\",\"Whole\":1}"));
    EXPECT_EQ(rules.mode, Color::Green);
    EXPECT_FALSE(rules.forced.has_value()); // the empty text: unset
    EXPECT_FALSE(rules.names.has_value());  // missing: unset
}

// An optional list looked up directly, alone in its table.
struct Direct
{
    std::optional<std::vector<std::wstring>> names;

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Direct>;
        static constexpr FieldDesc kFields[] = {F::Field<&Direct::names>(L"Names", kLookupThrows)};
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

TEST(RecordFields, OptionalLookedUpDirectlyIsEmptiedWhenTheLookupThrows)
{
    Direct direct;
    direct.names = std::vector<std::wstring>{L"stale"};
    EXPECT_THROW(ReadRecord(direct, Parsed(L"\"text\"")), JSON::Exception);
    EXPECT_FALSE(direct.names.has_value());
}
} // namespace

namespace
{
// Keys out of alphabetical order, a strict row in the middle and a
// hand-written row that sees how far reading has come.
struct Ordered
{
    std::wstring zeta;
    std::int32_t alpha = 0;
    std::wstring seenByCustom;
    std::wstring mid;
    std::wstring beta;

    static bool ReadProbe(const JSON::Value&, Ordered& record)
    {
        record.seenByCustom = record.zeta + L"|" + record.mid;
        return true;
    }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Ordered>;
        static constexpr FieldDesc kFields[] = {
            F::FieldOr<&Ordered::zeta>(L"Zeta", L"z0"),
            F::Custom<&Ordered::seenByCustom, &ReadProbe, nullptr>(L"Probe"),
            F::FieldOr<&Ordered::alpha>(L"Alpha", -1, kStrict),
            F::FieldOr<&Ordered::mid>(L"Mid", L"m0"),
            F::FieldOr<&Ordered::beta>(L"Beta", L"b0"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

TEST(RecordFields, RowsAreReadInTableOrderWhateverTheKeyOrder)
{
    struct Case
    {
        std::wstring json;
        bool throws;
        Ordered expected;
    };
    // Members the table does not know sit between and around its keys, more
    // of them than a short forward search passes over.
    const std::wstring filler = L"\"A0\":0,\"A1\":1,\"B0\":0,\"B1\":1,\"B2\":2,\"B3\":3,\"B4\":4,\"C\":0,\"M0\":0,"
                                L"\"M1\":1,\"M2\":2,\"M3\":3,\"M4\":4,\"M5\":5,\"Y\":0,\"ZZ\":0,";
    for (const Case& c : std::vector<Case>{
             {L"{" + filler + L"\"Zeta\":\"z\",\"Alpha\":3,\"Mid\":\"m\",\"Beta\":\"b\"}", false,
              Ordered{L"z", 3, L"z|", L"m", L"b"}},
             {L"{" + filler + L"\"Alpha\":4}", false, Ordered{L"z0", 4, L"z0|", L"m0", L"b0"}},
             {L"{" + filler + L"\"Beta\":7,\"Mid\":\"m\"}", false, Ordered{L"z0", -1, L"z0|", L"m", L"b0"}},
             // The strict row throws: the rows before it are read, those after it are not.
             {L"{" + filler + L"\"Zeta\":\"z\",\"Alpha\":\"x\",\"Mid\":\"m\",\"Beta\":\"b\"}", true,
              Ordered{L"z", 0, L"z|", L"", L""}},
         })
    {
        Ordered read;
        if (c.throws)
            EXPECT_THROW(ReadRecord(read, Parsed(c.json)), JSON::Exception) << testing::PrintToString(c.json);
        else
            EXPECT_TRUE(ReadRecord(read, Parsed(c.json))) << testing::PrintToString(c.json);
        EXPECT_EQ(read.zeta, c.expected.zeta) << testing::PrintToString(c.json);
        EXPECT_EQ(read.alpha, c.expected.alpha) << testing::PrintToString(c.json);
        EXPECT_EQ(read.seenByCustom, c.expected.seenByCustom) << testing::PrintToString(c.json);
        EXPECT_EQ(read.mid, c.expected.mid) << testing::PrintToString(c.json);
        EXPECT_EQ(read.beta, c.expected.beta) << testing::PrintToString(c.json);
    }
}
} // namespace

namespace
{
// Two rows read the same key; keys whose UTF-16 order differs from their
// code point order.
struct SharedKey
{
    std::wstring first;
    std::optional<std::wstring> second;
    std::int32_t emoji = 0;
    std::int32_t fullWidth = 0;
    std::int32_t last = 0;

    static const RecordFields& Fields()
    {
        using F = FieldsOf<SharedKey>;
        static constexpr FieldDesc kFields[] = {
            F::Field<&SharedKey::last>(L"zz"),
            F::Field<&SharedKey::first>(L"Key"),
            F::Field<&SharedKey::emoji>(L"\U0001F600"),
            F::Field<&SharedKey::second>(L"Key"),
            F::Field<&SharedKey::fullWidth>(L"\uFF01"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// Whether an object holds few members besides the table's keys (found in
// one walk over it) or many (looked up row by row), reading gives the same
// record, present and missing keys alike.
TEST(RecordFields, MembersAreFoundWhateverTheNumberOfOtherMembers)
{
    std::wstring many;
    for (int i = 0; i < 40; ++i)
        many += L"\"K" + std::to_wstring(i) + L"\":" + std::to_wstring(i) + L",";
    for (const std::wstring& others : {std::wstring(), std::wstring(L"\"A\":0,\"L\":1,\"zzz\":2,"), many})
    {
        Ordered ordered;
        EXPECT_TRUE(ReadRecord(ordered, Parsed(L"{" + others + L"\"Zeta\":\"z\",\"Alpha\":3,\"Beta\":\"b\"}")));
        EXPECT_EQ(ordered.zeta, L"z");
        EXPECT_EQ(ordered.alpha, 3);
        EXPECT_EQ(ordered.seenByCustom, L"z|");
        EXPECT_EQ(ordered.mid, L"m0");
        EXPECT_EQ(ordered.beta, L"b");

        SharedKey shared;
        shared.second = L"stale";
        EXPECT_TRUE(ReadRecord(shared, Parsed(L"{" + others + L"\"Key\":\"k\",\"\\uFF01\":2,\"\\uD83D\\uDE00\":1}")));
        EXPECT_EQ(shared.first, L"k");
        EXPECT_EQ(shared.second, L"k");
        EXPECT_EQ(shared.emoji, 1);
        EXPECT_EQ(shared.fullWidth, 2);
        EXPECT_EQ(shared.last, 0);

        EXPECT_TRUE(ReadRecord(shared, Parsed(L"{" + others + L"\"zz\":5}")));
        EXPECT_EQ(shared.first, L"");
        EXPECT_EQ(shared.second, std::nullopt);
        EXPECT_EQ(shared.emoji, 0);
        EXPECT_EQ(shared.fullWidth, 0);
        EXPECT_EQ(shared.last, 5);
    }
}

// A reader handed the document takes its texts instead of copying them (the
// document's texts are empty afterwards), down into nested records and list
// elements; a member that two rows read is copied to both, and outside the
// scope nothing is taken.
TEST(RecordFields, TakingTextsMovesTextsOutOfTheDocumentExceptSharedMembers)
{
    JSON::Value document = Parsed(L"{\"Text\":\"long text\",\"OptText\":\"maybe\",\"Inner\":{\"Name\":\"in\"},"
                                  L"\"Inners\":[{\"Name\":\"e0\"}]}");
    Sample sample;
    {
        const TakingTextsScope taking;
        ASSERT_TRUE(sample.FromJson(document));
    }
    EXPECT_EQ(sample.text, L"long text");
    EXPECT_EQ(sample.optText, L"maybe");
    EXPECT_EQ(sample.inner.name, L"in");
    ASSERT_EQ(sample.inners.size(), 1u);
    EXPECT_EQ(sample.inners[0].name, L"e0");
    EXPECT_EQ(document.GetItem(L"Text").GetString(), L"");
    EXPECT_EQ(document.GetItem(L"OptText").GetString(), L"");
    EXPECT_EQ(document.GetItem(L"Inner").GetItem(L"Name").GetString(), L"");
    EXPECT_EQ(document.GetItem(L"Inners").GetElement(std::size_t{0}).GetItem(L"Name").GetString(), L"");

    JSON::Value shared = Parsed(L"{\"Key\":\"k\",\"zz\":1}");
    SharedKey both;
    {
        const TakingTextsScope taking;
        ASSERT_TRUE(ReadRecord(both, shared));
    }
    EXPECT_EQ(both.first, L"k");
    EXPECT_EQ(both.second, L"k");

    const JSON::Value kept = Parsed(L"{\"Text\":\"stays\"}");
    Sample copied;
    ASSERT_TRUE(copied.FromJson(kept));
    EXPECT_EQ(copied.text, L"stays");
    EXPECT_EQ(kept.GetItem(L"Text").GetString(), L"stays");
}
} // namespace
