/*
 * Checks how a custom attribute definition becomes a request record and how it comes back from a
 * server record. Titles are keyed by a plain int on the interface side and by UiLanguage in the
 * record, where 0 is En and 1 is Ru. ToRest drops titles that are empty or of unknown languages,
 * and fromRest returns false when the id or a usable title is missing.
 */
#include "uirecords/CustomAttributeData.h"

#include "RecordTestSupport.h"
#include "rest_api/CustomAttribute.h"

#include <gtest/gtest.h>

namespace
{
using namespace OrvAdmin::Ui;
using OrvanelCommon::UiLanguage;

CustomAttributeData Attribute(std::map<int, QString> titles)
{
    CustomAttributeData data;
    data.id = QStringLiteral("attr1");
    data.titles = std::move(titles);
    data.enableFilter = true;
    data.enableForAbonents = true;
    return data;
}

TEST(CustomAttributeData, RequestTakesTheNonEmptyTitlesOfKnownLanguages)
{
    OrvanelCommon::CustomAttribute record;
    record.titles[UiLanguage::Ru] = L"stale";
    // Of the four titles only "Colour" is kept: title 1 is empty, and 5 and -1 are no languages.
    // The stale Ru title must vanish too, so ToRest replaces the map and does not merge into it.
    Attribute({{0, QStringLiteral("Colour")}, {1, QString()}, {5, QStringLiteral("x")}, {-1, QStringLiteral("y")}})
        .ToRest(record);
    EXPECT_EQ(record.id, L"attr1");
    EXPECT_EQ(record.titles, (std::map<UiLanguage, std::wstring>{{UiLanguage::En, L"Colour"}}));
    EXPECT_TRUE(record.enableFilter && record.enableForAbonents);
    EXPECT_FALSE(record.enableForDevices || record.enableForGroups);
}

TEST(CustomAttributeData, DefinitionComesBackFromItsRequest)
{
    const CustomAttributeData cases[] = {
        Attribute({{0, QStringLiteral("Colour")}, {1, QStringLiteral("Цвет")}}),
        Attribute({{1, QStringLiteral("Только русский")}}),
    };
    for (const CustomAttributeData& data : cases)
    {
        OrvanelCommon::CustomAttribute record;
        data.ToRest(record);
        CustomAttributeData back;
        ASSERT_TRUE(back.fromRest(record));
        EXPECT_EQ(back, data);
        EXPECT_EQ(back.titles, data.titles);

        // Through the request's JSON too.
        JSON::Value json;
        record.ToJson(json);
        OrvanelCommon::CustomAttribute reread;
        (void)reread.FromJson(json);
        JSON::Value again;
        CustomAttributeData fromJson;
        ASSERT_TRUE(fromJson.fromRest(reread));
        fromJson.ToRest(reread);
        reread.ToJson(again);
        EXPECT_EQ(again.ToString(), json.ToString());
    }
}

TEST(CustomAttributeData, ServerRecordWithoutIdOrTitleGivesNoDefinition)
{
    OrvanelCommon::CustomAttribute record;
    record.titles[UiLanguage::En] = L"t";
    CustomAttributeData data;
    EXPECT_FALSE(data.fromRest(record));
    record.id = L"a";
    record.titles[UiLanguage::En] = L"";
    record.titles[static_cast<UiLanguage>(9)] = L"unknown language";
    EXPECT_FALSE(data.fromRest(record));
    // One usable title is enough: the empty En title and the unknown language 9 are still in the
    // record and are left out of the result.
    record.titles[UiLanguage::Ru] = L"р";
    EXPECT_TRUE(data.fromRest(record));
    EXPECT_EQ(data.titles, (std::map<int, QString>{{1, QStringLiteral("р")}}));
}
} // namespace
