// Media metadata user attributes: the kind names, the JSON form of a value
// (golden texts, odd and hostile members, round trips with non-ASCII
// text), the single-or-array walk, and the attribute's value list.

#include "formats/MetadataUserAttributes.h"
#include "formats/UserAttribute.h"
#include "formats/UserAttributeValue.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::UserAttribute;
using media::UserAttributeValue;

using testsupport::ParsedJson;

TEST(UserAttributeNames, KindsByIdentifier)
{
    // The names cover identifiers 1 to 3; the neighbours 0 and 4 and the largest value check that
    // anything outside gives an empty text and no access past a table.
    const std::vector<std::pair<uint32_t, std::wstring>> cases = {
        {0, L""}, {1, L"Categories"}, {2, L"Artists"}, {3, L"Authors"}, {4, L""}, {UINT32_MAX, L""},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(media::GetUserAttributeName(id), name) << id;
}

TEST(UserAttributeValueJson, ReadsMembersWithDefaults)
{
    struct Case
    {
        std::wstring json;
        uint32_t id;
        std::wstring name;
    };
    const std::vector<Case> cases = {
        {LR"({"ID":12,"Name":"Jazz"})", 12, L"Jazz"},
        {LR"({"Name":"Jazz"})", 0, L"Jazz"},
        {LR"({"ID":7})", 7, L""},
        {LR"({"ID":"7","Name":7})", 0, L""},
        {LR"({"ID":4294967295,"Name":""})", UINT32_MAX, L""},
        {LR"({"ID":4294967296})", 0, L""},
        {LR"({"ID":-1})", 0, L""},
        {LR"({"ID":null,"Name":null})", 0, L""},
        {LR"({"ID":[1],"Name":["a"]})", 0, L""},
        {LR"({"id":3,"name":"lower-case keys are other members"})", 0, L""},
        {LR"({"Name":"Zo\u00eb \ud83c\udfb5 \u6f22"})", 0, L"Zo\u00eb \U0001F3B5 \u6f22"},
        // Values that are no object have no members.
        {LR"([{"ID":1,"Name":"a"}])", 0, L""},
        {LR"("Jazz")", 0, L""},
        {LR"(5)", 0, L""},
        {LR"(null)", 0, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        const JSON::Value json = ParsedJson(c.json);
        std::shared_ptr<UserAttributeValue> created;
        // Input of the wrong shape is no error: the factory still returns a value, with 0 and an
        // empty name for what it could not read. The tag is not part of the JSON, so it stays 0.
        ASSERT_NO_THROW(created = UserAttributeValue::CreateFromJson(json));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->GetId(), c.id);
        EXPECT_EQ(created->GetName(), c.name);
        EXPECT_EQ(created->GetTag(), 0);

        // Reading into an existing value replaces both members, keeps the tag.
        const auto existing = UserAttributeValue::Create(L"old", -9);
        // The result is true even for null or a bare number, so it does not tell whether any
        // member was found.
        EXPECT_TRUE(existing->FromJson(json));
        EXPECT_EQ(existing->GetId(), c.id);
        EXPECT_EQ(existing->GetName(), c.name);
        EXPECT_EQ(existing->GetTag(), -9);
    }
    EXPECT_EQ(UserAttributeValue::CreateFromJson(JSON::Value())->GetName(), L"");
}

TEST(UserAttributeValueJson, GoldenTextsAndRoundTrips)
{
    struct Case
    {
        std::shared_ptr<UserAttributeValue> value;
        std::wstring json;
    };
    // Create takes a name and a tag and leaves the ID at 0, so a value with another ID has to be
    // read from JSON.
    const auto fromJson = [](const wchar_t* text) { return UserAttributeValue::CreateFromJson(ParsedJson(text)); };
    // The tag 42 of the first row appears nowhere in its text; a value that is written and read
    // back loses its tag.
    const std::vector<Case> cases = {
        {UserAttributeValue::Create(L"Jane Doe", 42), LR"({"ID":0,"Name":"Jane Doe"})"},
        {UserAttributeValue::Create(L"", 0), LR"({"ID":0,"Name":""})"},
        {fromJson(LR"({"ID":3,"Name":"Authors name"})"), LR"({"ID":3,"Name":"Authors name"})"},
        {fromJson(LR"({"ID":4294967295,"Name":"q\"b\\s"})"), LR"({"ID":4294967295,"Name":"q\"b\\s"})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        JSON::Value written;
        c.value->ToJson(written);
        EXPECT_EQ(written.ToString(), c.json);
        // Reading goes through the text and not through the tree just written, so the escaping of
        // the quote and the backslash in the last row is tested in both directions.
        const auto read = UserAttributeValue::CreateFromJson(ParsedJson(written.ToString()));
        EXPECT_EQ(read->GetId(), c.value->GetId());
        EXPECT_EQ(read->GetName(), c.value->GetName());
    }

    // Non-ASCII text survives the trip through UTF-8 bytes.
    const auto music = UserAttributeValue::Create(L"\u00c5ngstr\u00f6m \U0001F3B5", 1);
    JSON::Value written;
    music->ToJson(written);
    const std::string utf8 = written.ToUtf8String();
    // These four bytes are U+1F3B5 as one UTF-8 sequence; a writer that encoded the two surrogates
    // one by one would give six other bytes.
    EXPECT_NE(utf8.find("\xF0\x9F\x8E\xB5"), std::string::npos);
    JSON::Value reread;
    ASSERT_TRUE(JSON::ParseUtf8Text(utf8, reread));
    EXPECT_EQ(UserAttributeValue::CreateFromJson(reread)->GetName(), music->GetName());

    // Writing into an object keeps its other members.
    JSON::Value object = ParsedJson(LR"({"Other":1,"ID":"x"})");
    // The old "ID" was the text "x" and becomes the number 0. Members are written in key order, so
    // "Other" ends up last although it came first in the input.
    UserAttributeValue::Create(L"n", 5)->ToJson(object);
    EXPECT_EQ(object.ToString(), LR"({"ID":0,"Name":"n","Other":1})");
}

TEST(ForEachJsonItem, SingleItemOrArray)
{
    struct Case
    {
        std::wstring json;
        std::vector<uint32_t> ids;
    };
    // Only the outermost array is taken apart. In the fifth row the inner array with ID 9 is a
    // single item, and as it is no object its ID reads as 0. The deeply nested row likewise gives
    // one call. An empty array gives none, an empty object one.
    const std::vector<Case> cases = {
        {LR"([{"ID":1},{"ID":2}])", {1, 2}},
        {LR"({"ID":1})", {1}},
        {LR"([])", {}},
        {LR"({})", {0}},
        {LR"([{"ID":3},5,"x",null,[{"ID":9}]])", {3, 0, 0, 0, 0}},
        {LR"(5)", {0}},
        {LR"("text")", {0}},
        {LR"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])", {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        std::vector<uint32_t> seen;
        // Collecting the IDs records the number of calls and their order at once.
        media::ForEachJsonItem(ParsedJson(c.json), [&](const JSON::Value& item)
                               { seen.push_back(UserAttributeValue::CreateFromJson(item)->GetId()); });
        EXPECT_EQ(seen, c.ids);
    }
    int calls = 0;
    // A default-constructed value is one item too, so a callback must cope with items that are no
    // objects.
    media::ForEachJsonItem(JSON::Value(), [&](const JSON::Value&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(UserAttribute, ValuesInTheOrderAdded)
{
    const auto attribute = UserAttribute::Create(media::kUserAttributeArtists, L"Artists");
    EXPECT_EQ(attribute->GetId(), 2u);
    EXPECT_EQ(attribute->GetName(), L"Artists");
    EXPECT_TRUE(attribute->GetValues().empty());

    // Added as B, A, B, an order that sorting by name or by tag would change, as would dropping
    // duplicates.
    const auto b = UserAttributeValue::Create(L"B", 1);
    const auto a = UserAttributeValue::Create(L"A", 2);
    attribute->AddValue(b);
    attribute->AddValue(a);
    attribute->AddValue(b); // duplicates stay

    UserAttribute::ValueList values = attribute->GetValues();
    ASSERT_EQ(values.size(), 3u);
    // These compare pointers: the list must hold the same objects, not equal copies.
    EXPECT_EQ(values[0], b);
    EXPECT_EQ(values[1], a);
    EXPECT_EQ(values[2], b);

    // The list is the caller's; the values themselves are shared.
    values.clear();
    values.push_back(UserAttributeValue::Create(L"C", 3));
    ASSERT_EQ(attribute->GetValues().size(), 3u);
    // The change is made through b and seen through the attribute, since both refer to one value
    // object.
    b->FromJson(ParsedJson(LR"({"ID":8,"Name":"B2"})"));
    EXPECT_EQ(attribute->GetValues()[2]->GetName(), L"B2");
}
} // namespace
