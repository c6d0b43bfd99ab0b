/*
 * Pins how attribute records and language codes convert to and from JSON text. A test feeds text
 * to a record's reader, compares the fields, then writes the record and compares the result with
 * exact text or with the JSON it came from. Unusable members fall back to defaults, while a record
 * that is not an object throws. The list reader turns such a bad element into an early end with a
 * false result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/RestJson.h"
#include "rest_api/UiLanguage.h"

namespace
{
using OrvanelCommon::CustomAttribute;
using OrvanelCommon::UiLanguage;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

TEST(UiLanguage, Texts)
{
    using OrvanelCommon::UiLanguageFromOptStr;
    using OrvanelCommon::UiLanguageToStr;
    EXPECT_EQ(UiLanguageToStr(UiLanguage::En), L"en");
    EXPECT_EQ(UiLanguageToStr(UiLanguage::Ru), L"ru");
    // A value outside the two named languages gives an empty text, which the reverse lookup below
    // maps to no language.
    EXPECT_EQ(UiLanguageToStr(static_cast<UiLanguage>(2)), L"");
    EXPECT_EQ(UiLanguageFromOptStr(L"ru"), UiLanguage::Ru);
    EXPECT_EQ(UiLanguageFromOptStr(L"en"), UiLanguage::En);
    // Matching is case-sensitive, so "EN" is not accepted as "en".
    EXPECT_EQ(UiLanguageFromOptStr(L"EN"), std::nullopt);
    EXPECT_EQ(UiLanguageFromOptStr(L""), std::nullopt);
    EXPECT_EQ(UiLanguageFromOptStr(std::nullopt), std::nullopt);
}

TEST(CustomAttribute, TitlesTakeOnlyKnownLanguagesWithTextValues)
{
    struct Case
    {
        const wchar_t* titles;
        std::map<UiLanguage, std::wstring> read;
    };
    // The first case drops "ru" because 3 is no text and "de" because the language is unknown,
    // leaving one title. An array or a plain string in place of the object gives an empty map, not
    // a failure.
    const Case cases[] = {
        {L"{\"en\":\"Floor\",\"ru\":3,\"de\":\"Etage\"}", {{UiLanguage::En, L"Floor"}}},
        {L"{\"en\":\"Floor\",\"ru\":\"\\u042d\\u0442\\u0430\\u0436\"}",
         {{UiLanguage::En, L"Floor"}, {UiLanguage::Ru, L"\u042d\u0442\u0430\u0436"}}},
        {L"{\"\":\"x\",\"En\":\"y\"}", {}},
        {L"[\"en\",\"Floor\"]", {}},
        {L"\"Floor\"", {}},
    };
    for (const Case& c : cases)
    {
        CustomAttribute attribute;
        attribute.titles = {{UiLanguage::Ru, L"old"}}; // reading clears them first
        EXPECT_TRUE(attribute.FromJson(Parsed(std::wstring(L"{\"Id\":\"a\",\"Titles\":") + c.titles + L"}")));
        EXPECT_EQ(attribute.titles, c.read) << c.titles;
    }
}

TEST(CustomAttribute, WritesEveryKeyAndEmptyTitlesAsObject)
{
    CustomAttribute bare;
    EXPECT_EQ(Written(bare), L"{\"EnableFilter\":false,\"EnableForAbonents\":false,\"EnableForDevices\":false,"
                             L"\"EnableForGroups\":false,\"Id\":\"\",\"Titles\":{}}");

    CustomAttribute full;
    full.id = L"attr-1";
    full.enableFilter = true;
    full.enableForGroups = true;
    full.titles = {{UiLanguage::Ru, L"\u0417\u043e\u043d\u0430"}, {UiLanguage::En, L"Zone"}};
    // The Russian title is listed first above, yet "en" is written first: the map is ordered by
    // language, not by insertion.
    EXPECT_EQ(Written(full), L"{\"EnableFilter\":true,\"EnableForAbonents\":false,\"EnableForDevices\":false,"
                             L"\"EnableForGroups\":true,\"Id\":\"attr-1\",\"Titles\":{\"en\":\"Zone\",\"ru\":"
                             L"\"\u0417\u043e\u043d\u0430\"}}");
    EXPECT_EQ(ReadFrom<CustomAttribute>(Written(full)), full);
    EXPECT_EQ(ReadFrom<CustomAttribute>(Written(bare)), bare);

    // A missing or mistyped flag reads as false, a mistyped id as empty.
    const CustomAttribute odd = ReadFrom<CustomAttribute>(L"{\"Id\":7,\"EnableFilter\":\"true\"}");
    EXPECT_EQ(odd, CustomAttribute{});
}

TEST(CustomAttribute, ValueThatIsNotAnObjectThrowsAndEndsTheList)
{
    for (const wchar_t* text : {L"[]", L"1", L"\"a\"", L"null"})
    {
        CustomAttribute attribute;
        attribute.id = L"old";
        EXPECT_THROW(attribute.FromJson(Parsed(text)), JSON::Exception) << text;
        // The id is cleared before the throw, so code that catches the exception cannot count on
        // the earlier contents.
        EXPECT_EQ(attribute.id, L"") << text;
    }

    std::vector<CustomAttribute> list;
    // Reading stops at the third element, an array: "a" and "b" stay in the list, and "c" is not
    // reached although it is valid.
    EXPECT_FALSE(RestApi::ReadRecordList(
        Parsed(L"{\"Attributes\":[{\"Id\":\"a\"},{\"Id\":\"b\"},[],{\"Id\":\"c\"}]}"), L"Attributes", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, L"b");
}

TEST(CustomAttribute, GeneratedAttributesWriteBackUnchanged)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 31;
    options.customAttributes = 40;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const testserver::gen::Collection* attributes =
        configuration.Find(testserver::gen::names::kCustomAttributes);
    ASSERT_NE(attributes, nullptr);
    // With no records the loop below would pass without comparing anything.
    ASSERT_FALSE(attributes->records.empty());
    for (const nlohmann::json& generated : attributes->records)
    {
        CustomAttribute attribute;
        EXPECT_EQ(resttest::WrittenBack(generated, attribute), generated) << generated.dump();
        // Depends on the line above, which fills the attribute. The map holds one title per
        // language, so two entries mean both languages were read.
        EXPECT_EQ(attribute.titles.size(), 2u);
    }
}
} // namespace
