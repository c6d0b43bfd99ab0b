/*
 * Checks a metadata object against the forms it is filled from and written to: separated text,
 * named values, a JSON document, a key/value record and a flat field map. Most tests fill an
 * object through one form and read it back through another, so a change to one conversion can show
 * up as a mismatch in a different test. Named members and attributes live apart from free-form
 * values, and clearing or loading treats the two differently. The JSON tests start from a document
 * whose sections already exist, and the record test from an in-memory map.
 */
#include "files/IMetadataRecord.h"
#include "files/MediaMetadata.h"
#include "files/MetadataVocabulary.h"
#include "formats/MetadataUserAttributes.h"
#include "formats/UserAttribute.h"
#include "formats/UserAttributeValue.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using testsupport::ParsedJson;

// "MEDIA_INFO" has to be present, if only as an empty object, or ToJson writes nothing. "Kept"
// stands for a value already stored there, which writing must leave in place.
JSON::Value DocumentWithSections()
{
    return ParsedJson(R"({"MEDIA_INFO":{},"ValStorage":{"MediaMetadata":{"Kept":"yes"}}})");
}

// A key absent from the maps gives the caller's default, so a test lists only the fields it cares
// about. Both integer getters read the same map, so a test need not know which width the loader
// asks for; GetInt narrows the stored value to 32 bits.
class MapRecord final : public media::IMetadataRecord
{
public:
    std::map<std::string, std::string> strings;
    std::map<std::string, int64_t> numbers;
    std::string GetString(const std::string& key, const std::string& def) override
    {
        const auto f = strings.find(key);
        return f != strings.end() ? f->second : def;
    }
    int32_t GetInt(const std::string& key, int32_t def) override
    {
        const auto f = numbers.find(key);
        return f != numbers.end() ? static_cast<int32_t>(f->second) : def;
    }
    int64_t GetInt64(const std::string& key, int64_t def) override
    {
        const auto f = numbers.find(key);
        return f != numbers.end() ? f->second : def;
    }
};
} // namespace

TEST(MediaMetadataTest, AttributeTextsSplitAndJoin)
{
    // An empty piece between two separators counts as a value, one after the last separator does
    // not: "A;;B" gives "A", "" and "B" and joins back unchanged, while "A;" gives one value and
    // joins to "A".
    const struct
    {
        const wchar_t* added;
        size_t values;
        const wchar_t* joined;
    } cases[] = {
        {L"A;B", 2, L"A;B"},
        {L"A;;B", 3, L"A;;B"},
        {L"A;", 1, L"A"},
        {L"", 0, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.added, c.added + std::wcslen(c.added)));
        media::MediaMetadata m;
        m.AddArtists(c.added);
        EXPECT_EQ(m.GetArtists(), c.joined);
        const auto found = m.GetAttributes().find(media::kUserAttributeArtists);
        // A missing attribute and one without values both count as 0, so the empty text case does
        // not depend on whether an entry is created.
        EXPECT_EQ(found == m.GetAttributes().end() ? 0u : found->second->GetValues().size(), c.values);
    }
    media::MediaMetadata m;
    m.AddArtists(L"A;B");
    // A second call appends to the values already there instead of replacing them.
    m.AddArtists(L"C");
    EXPECT_EQ(m.GetArtists(), L"A;B;C");
    // The singular key "Author" reaches the attribute whose own name is "Authors", and its text is
    // split and joined like that of the Add calls.
    m.SetValue(L"Author", L"X;Y");
    m.SetValue("Category", L"News");
    EXPECT_EQ(m.GetValue(L"Author"), L"X;Y");
    EXPECT_EQ(m.GetValue("Category"), L"News");
    EXPECT_EQ(m.GetAttributes().at(media::kUserAttributeAuthors)->GetName(), L"Authors");
}

TEST(MediaMetadataTest, KeysSetMembersOrFreeFormValues)
{
    media::MediaMetadata m;
    m.SetValue(L"Album", L"The album");
    // Keys are case-sensitive: this does not overwrite "Album" but stands beside it as a separate
    // value.
    m.SetValue(L"album", L"lower case is free-form");
    EXPECT_EQ(m.SetValue("Genre", L"Jazz"), 0);
    EXPECT_EQ(m.GetAlbum(), L"The album");
    EXPECT_EQ(m.GetValue(L"Album"), L"The album");
    EXPECT_EQ(m.GetValue(L"album"), L"lower case is free-form");
    EXPECT_EQ(m.GetGenre(), L"Jazz");
    EXPECT_EQ(m.GetValue(L"missing"), L"");
    m.Clear();
    EXPECT_EQ(m.GetAlbum(), L"");
    EXPECT_EQ(m.GetValue(L"album"), L"lower case is free-form"); // Clear keeps free-form values
    EXPECT_EQ(m.GetKeyNames().size(), 11u);
    EXPECT_EQ(m.GetKeyNames().back(), L"");
}

TEST(MediaMetadataTest, JsonRoundTripWritesOneValueAsObjectAndSeveralAsArray)
{
    media::MediaMetadata m;
    m.AddArtists(L"Solo");
    m.AddAuthors(L"One;Two");
    m.SetTitle(L"Title");
    // This is 2^64 - 2, above INT64_MAX and not exact in a double, so it survives the round trip
    // only if all 64 bits are kept.
    m.SetCreateTime(0xFFFFFFFFFFFFFFFEull);
    m.SetModifyTime(123);
    m.SetYear(-3);
    m.SetArchive(true);
    m.SetNextPlayTime(77);
    m.SetValue(L"Custom", L"value");
    JSON::Value doc = DocumentWithSections();
    m.ToJson(doc);
    const JSON::Value& s = doc.GetItem(L"MEDIA_INFO").GetItem(L"MEDIA_STRING_INFO");
    EXPECT_EQ(s.GetItem(L"Artists").GetType(), JSON::Value::kObject);
    EXPECT_EQ(s.GetItem(L"Authors").GetType(), JSON::Value::kArray);
    // No category was added, so the member is left out rather than written as an empty array.
    EXPECT_EQ(s.FindItem(L"Categories"), nullptr);
    EXPECT_EQ(s.GetItem(L"Archive").GetInt32(), 1);
    EXPECT_EQ(doc.GetItem(L"ValStorage").GetItem(L"MediaMetadata").GetItem(L"Kept").GetString(), L"yes");
    EXPECT_EQ(doc.GetItem(L"ValStorage").GetItem(L"MediaMetadata").GetItem(L"Custom").GetString(), L"value");

    // The root "Type" becomes the tag of the attribute values read back, which the check for 9
    // below relies on.
    doc.Item(L"Type").SetInt32(9);
    media::MediaMetadata back;
    ASSERT_TRUE(back.FromJson(doc));
    EXPECT_EQ(back.ToFieldMap(), m.ToFieldMap());
    EXPECT_EQ(back.GetArtists(), L"Solo");
    EXPECT_EQ(back.GetAuthors(), L"One;Two");
    EXPECT_EQ(back.GetCreateTime(), 0xFFFFFFFFFFFFFFFEull);
    EXPECT_EQ(back.GetYear(), -3);
    EXPECT_EQ(back.GetValue(L"Custom"), L"value");
    EXPECT_EQ(back.GetAttributes().at(media::kUserAttributeAuthors)->GetValues()[1]->GetTag(), 9);

    // Without a "MEDIA_INFO" object nothing is written.
    JSON::Value empty = ParsedJson(R"({"ValStorage":{}})");
    // The free-form "Custom" value is held back too, although its section exists here.
    m.ToJson(empty);
    EXPECT_EQ(empty, ParsedJson(R"({"ValStorage":{}})"));
}

TEST(MediaMetadataTest, FromJsonReadsTextListsAndRefusesBadDocumentsWhole)
{
    struct Case
    {
        const char* what;
        const char* json;
        bool ok;
        // Expected contents after the call, for refused documents as well.
        const wchar_t* artists;
        const wchar_t* album;
        const wchar_t* customAfter; // the free-form value "Custom" afterwards
    };
    const Case cases[] = {
        {"empty document", R"({})", true, L"", L"", L"before"},
        {"joined texts", R"({"MEDIA_INFO":{"MEDIA_STRING_INFO":{"Artist":"A;B","Album":"X"}}})", true, L"A;B",
         L"X", L"before"},
        {"list wins over text",
         R"({"MEDIA_INFO":{"MEDIA_STRING_INFO":{"Artists":[{"ID":1,"Name":"L"}],"Artist":"T"}}})", true, L"L", L"",
         L"before"},
        {"wrong member types read as defaults", R"({"MEDIA_INFO":{"MEDIA_STRING_INFO":{"Album":5,"Year":"x"}}})",
         true, L"", L"", L"before"},
        {"MEDIA_INFO not an object", R"({"MEDIA_INFO":5})", false, L"", L"", L"before"},
        {"MEDIA_STRING_INFO not an object", R"({"MEDIA_INFO":{"MEDIA_STRING_INFO":[]}})", false, L"", L"",
         L"before"},
        {"free-form value read", R"({"ValStorage":{"MediaMetadata":{"Custom":"new"}}})", true, L"", L"", L"new"},
        // A free-form value that is no string: refused without throwing, and
        // nothing of the document is taken over.
        {"free-form value not a string",
         R"({"MEDIA_INFO":{"MEDIA_STRING_INFO":{"Album":"X"}},"ValStorage":{"MediaMetadata":{"A":"a","Custom":"new","Z":1}}})",
         false, L"", L"", L"before"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        media::MediaMetadata m;
        m.SetValue(L"Custom", L"before");
        m.SetTitle(L"old title");
        bool ok = false;
        EXPECT_NO_THROW(ok = m.FromJson(ParsedJson(c.json)));
        EXPECT_EQ(ok, c.ok);
        // The old title goes even when the document is refused, while the free-form "Custom" keeps
        // its earlier value.
        EXPECT_EQ(m.GetTitle(), L""); // always cleared first
        EXPECT_EQ(m.GetArtists(), c.artists);
        EXPECT_EQ(m.GetAlbum(), c.album);
        EXPECT_EQ(m.GetValue(L"Custom"), c.customAfter);
        if (!c.ok)
        {
            // "A" is valid and comes before the bad "Z", so storing values while still checking
            // them would leave it behind.
            EXPECT_EQ(m.GetValue(L"A"), L"");
        }
    }
}

TEST(MediaMetadataTest, CloneIsIndependentOfTheOriginal)
{
    media::MediaMetadata m;
    m.AddArtists(L"A");
    m.AddAttributeValue(media::kUserAttributeCategories, media::UserAttributeValue::Create(L"Tagged", 5));
    m.SetName(L"name");
    auto copy = m.Clone();
    EXPECT_EQ(copy->ToFieldMap(), m.ToFieldMap());
    EXPECT_EQ(copy->GetCategories(), L"Tagged");
    EXPECT_EQ(copy->GetAttributes().at(media::kUserAttributeCategories)->GetValues()[0]->GetTag(), 5);
    copy->AddArtists(L"B");
    // Attributes are reached through pointers, so a clone that copied only the pointers would make
    // this value appear in the original's categories too.
    copy->GetAttributes().at(media::kUserAttributeCategories)->AddValue(media::UserAttributeValue::Create(L"X", 0));
    copy->SetName(L"other");
    EXPECT_EQ(m.GetArtists(), L"A");
    EXPECT_EQ(m.GetCategories(), L"Tagged");
    EXPECT_EQ(m.GetName(), L"name");
    EXPECT_EQ(copy->GetArtists(), L"A;B");
}

TEST(MediaMetadataTest, RecordLoadAndFieldMap)
{
    media::MediaMetadata fresh;
    const media::IMediaMetadata::FieldMap map = fresh.ToFieldMap();
    // The map has its full set of fields even for an object where nothing was set; an unset next
    // play time reads "NULL", unlike the other numbers, which read "0".
    EXPECT_EQ(map.size(), 14u);
    EXPECT_EQ(map.at("Archive"), L"0");
    EXPECT_EQ(map.at("SongYear"), L"0");
    EXPECT_EQ(map.at("ModifyDT"), L"0");
    EXPECT_EQ(map.at("NextPlayTime"), L"NULL");

    auto record = std::make_shared<MapRecord>();
    // The record's text is UTF-8: the two bytes C3 A4 must become the single character U+00E4.
    record->strings = {{"Name", "N\xC3\xA4me"}, {"Headline", "Head"}, {"Album", "Al"}};
    // The year -1 comes out as 4294967295, its 32-bit pattern read as unsigned, and the archive
    // value 2 is reduced to the flag 1.
    record->numbers = {{"SongYear", -1}, {"Archive", 2}, {"ModifyDT", 42}, {"NextPlayTime", 7}};
    media::MediaMetadata m;
    // The record has no "Genre", so the field must end up empty instead of keeping this text.
    m.SetGenre(L"cleared by the load");
    m.LoadFromRecord(record);
    const auto fields = m.ToFieldMap();
    EXPECT_EQ(fields.at("Name"), L"N\u00E4me");
    EXPECT_EQ(fields.at("Headline"), L"Head");
    EXPECT_EQ(fields.at("Genre"), L"");
    EXPECT_EQ(fields.at("SongYear"), L"4294967295");
    EXPECT_EQ(fields.at("Archive"), L"1");
    EXPECT_EQ(fields.at("ModifyDT"), L"42");
    EXPECT_EQ(fields.at("NextPlayTime"), L"7");
}

TEST(MediaMetadataTest, VocabularyTables)
{
    EXPECT_EQ(media::BlockTypeNames().ToStr(0x40000000), L"Regular");
    EXPECT_EQ(media::TransmissionKindNames().ToStr(-1), L"Unknown");
    EXPECT_EQ(media::ContentGroupNames().ToStr(5), L"News");
    EXPECT_EQ(media::ItemKindNames().ToStr(16), L"Movie");
    EXPECT_EQ(media::LevelScaleNames().ToStr(2), L"DBLinear");
    // A number without a name gives an empty string, not the number as text.
    EXPECT_EQ(media::ItemKindNames().ToStr(1), L"");
}
