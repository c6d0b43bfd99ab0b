#include <gtest/gtest.h>

#include <string>

#include "intercom/IntercomAbonentRef.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

using namespace OrvanelCommon;

namespace
{
using testsupport::ParsedJson;

TEST(IntercomAbonentRef, ReadsTypeAndIdWithTheirDefaults)
{
    struct Case
    {
        const wchar_t* json;
        AbonentType type;
        const wchar_t* id;
    };
    const Case cases[] = {
        {L"{}", AbonentType::Abonent, L""},
        {L"{\"Type\":\"Group\",\"Id\":\"g1\"}", AbonentType::Group, L"g1"},
        // An older name of an abonent.
        {L"{\"Type\":\"GatewayChannel\",\"Id\":\"x\"}", AbonentType::Abonent, L"x"},
        // Unknown texts and members of other types count as missing.
        {L"{\"Type\":\"group\",\"Id\":\"x\"}", AbonentType::Abonent, L"x"},
        {L"{\"Type\":\"NetDisconnected\"}", AbonentType::Abonent, L""},
        {L"{\"Type\":1,\"Id\":5}", AbonentType::Abonent, L""},
        {L"{\"Type\":[\"Group\"],\"Id\":null}", AbonentType::Abonent, L""},
        // Not an object: the cleared reference.
        {L"[\"Group\",\"g\"]", AbonentType::Abonent, L""},
        {L"\"Group\"", AbonentType::Abonent, L""},
    };
    for (const Case& c : cases)
    {
        const std::string name = testing::PrintToString(std::wstring(c.json));
        IntercomAbonentRef ref{AbonentType::Group, L"before"};
        EXPECT_TRUE(ref.FromJson(ParsedJson(c.json))) << name;
        EXPECT_EQ(ref.Type, c.type) << name;
        EXPECT_EQ(ref.Id, c.id) << name;
    }
}

TEST(IntercomAbonentRef, WritesBothMembersAndReadsBackEqual)
{
    struct Case
    {
        IntercomAbonentRef ref;
        const wchar_t* json;
    };
    const Case cases[] = {
        {{AbonentType::Abonent, L"a1"}, L"{\"Id\":\"a1\",\"Type\":\"Abonent\"}"},
        {{AbonentType::Group, L""}, L"{\"Id\":\"\",\"Type\":\"Group\"}"},
        {{AbonentType::Group, L"\u0416\u00e9"}, L"{\"Id\":\"\u0416\u00e9\",\"Type\":\"Group\"}"},
    };
    for (const Case& c : cases)
    {
        // The writer replaces whatever the value held.
        JSON::Value value = ParsedJson(L"{\"Old\":true}");
        c.ref.ToJson(value);
        EXPECT_EQ(value.ToString(), c.json);
        IntercomAbonentRef back;
        back.FromJson(value);
        EXPECT_EQ(back, c.ref);
    }

    // A type without a text is written as "".
    JSON::Value value;
    IntercomAbonentRef{static_cast<AbonentType>(2), L"x"}.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"Id\":\"x\",\"Type\":\"\"}");
}

TEST(IntercomAbonentRef, EqualityAndClear)
{
    IntercomAbonentRef ref{AbonentType::Group, L"g"};
    EXPECT_NE(ref, (IntercomAbonentRef{AbonentType::Abonent, L"g"}));
    EXPECT_NE(ref, (IntercomAbonentRef{AbonentType::Group, L"g "}));
    EXPECT_EQ(ref, (IntercomAbonentRef{AbonentType::Group, L"g"}));
    ref.Clear();
    EXPECT_EQ(ref, IntercomAbonentRef{});
    EXPECT_EQ(ref.Type, AbonentType::Abonent);
    EXPECT_TRUE(ref.Id.empty());
}

TEST(IntercomAbonentRef, TypeTexts)
{
    EXPECT_EQ(AbonentTypeToStr(AbonentType::Abonent), L"Abonent");
    EXPECT_EQ(AbonentTypeToStr(AbonentType::Group), L"Group");
    EXPECT_EQ(AbonentTypeFromStr(L"GatewayChannel"), AbonentType::Abonent);
    EXPECT_EQ(AbonentTypeFromStr(L"Group"), AbonentType::Group);
    EXPECT_EQ(AbonentTypeFromStr(L""), std::nullopt);
    EXPECT_EQ(AbonentTypeFromStr(L"Abonent "), std::nullopt);
}
} // namespace
