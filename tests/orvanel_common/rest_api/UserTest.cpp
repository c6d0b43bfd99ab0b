#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/User.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using OrvanelCommon::UiPermission;
using OrvanelCommon::UserRole;
using RestApi::User;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

User FullUser()
{
    User user;
    user.id = L"u-1";
    user.name = L"anna";
    user.password = L"secret-as-sent";
    user.role = UserRole::Coordinator;
    user.permissions = std::vector<UiPermission>{UiPermission::Devices, UiPermission::ConnectionsFreeAssigment,
                                                 UiPermission::SettingsCustomAttributes};
    user.blocked = true;
    user.blockReason = L"too many attempts";
    user.unblockTime = 1700000000000;
    user.passwordExpirationTime = -1;
    user.passwordHistory = std::deque<std::wstring>{L"h1", L"h2"};
    return user;
}

TEST(User, NewRecordHasOnlyItsId)
{
    User user;
    user.id = L"u-1";
    EXPECT_EQ(Written(user), L"{\"Id\":\"u-1\"}");
    const User back = ReadFrom<User>(Written(user));
    EXPECT_EQ(back, user);
}

TEST(User, RoleReading)
{
    struct Case
    {
        std::wstring text;
        std::optional<UserRole> expected;
    };
    const std::vector<Case> cases = {
        {L"{}", std::nullopt},
        {L"{\"Role\":\"Admin\"}", UserRole::Admin},
        {L"{\"Role\":\"Abonent\"}", UserRole::Abonent},
        {L"{\"Role\":\"Coordinator\"}", UserRole::Coordinator},
        // A value that is not a string, or a text naming no role: Operator.
        {L"{\"Role\":3}", UserRole::Operator},
        {L"{\"Role\":null}", UserRole::Operator},
        {L"{\"Role\":\"admin\"}", UserRole::Operator},
        {L"{\"Role\":\"\"}", UserRole::Operator},
    };
    for (const Case& c : cases)
    {
        User user = FullUser();
        EXPECT_TRUE(user.FromJson(Parsed(c.text)));
        EXPECT_EQ(user.role, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(User, PermissionsAndPasswordHistoryReading)
{
    using Areas = std::vector<UiPermission>;
    using History = std::deque<std::wstring>;
    struct Case
    {
        std::wstring text;
        std::optional<Areas> permissions;
        std::optional<History> history;
    };
    const std::vector<Case> cases = {
        {L"{}", std::nullopt, std::nullopt},
        // An unknown text becomes area 0; reading stops at the number.
        {L"{\"Permissions\":[\"Devices\",\"NoSuchArea\",3,\"Trunks\"]}",
         Areas{UiPermission::Devices, UiPermission::Connections}, std::nullopt},
        {L"{\"Permissions\":[]}", Areas{}, std::nullopt},
        {L"{\"Permissions\":\"Devices\"}", Areas{}, std::nullopt},
        {L"{\"Permissions\":[\"devices\"]}", Areas{UiPermission::Connections}, std::nullopt},
        {L"{\"PasswordHistory\":[\"a\",\"b\",1,\"c\"]}", std::nullopt, History{L"a", L"b"}},
        {L"{\"PasswordHistory\":{}}", std::nullopt, History{}},
        {L"{\"PasswordHistory\":null}", std::nullopt, History{}},
    };
    for (const Case& c : cases)
    {
        User user = FullUser();
        user.FromJson(Parsed(c.text));
        EXPECT_EQ(user.permissions, c.permissions) << testing::PrintToString(c.text);
        EXPECT_EQ(user.passwordHistory, c.history) << testing::PrintToString(c.text);
    }
}

TEST(User, ScalarMembersReading)
{
    struct Case
    {
        std::wstring text;
        std::wstring id;
        std::optional<bool> blocked;
        std::optional<std::int64_t> unblockTime;
        std::optional<std::wstring> name;
    };
    const std::vector<Case> cases = {
        {L"{\"Id\":\"x\",\"Blocked\":false,\"UnblockTime\":5,\"Name\":\"n\"}", L"x", false, 5, L"n"},
        {L"{\"Id\":7,\"Blocked\":\"no\",\"UnblockTime\":1.5,\"Name\":5}", L"", std::nullopt, std::nullopt,
         std::nullopt},
        // Read as unsigned 64-bit: the pattern of -1 comes back as -1.
        {L"{\"UnblockTime\":-1,\"Blocked\":null}", L"", false, -1, std::nullopt},
        {L"{\"UnblockTime\":\"5\"}", L"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        User user = FullUser();
        user.FromJson(Parsed(c.text));
        EXPECT_EQ(user.id, c.id) << testing::PrintToString(c.text);
        EXPECT_EQ(user.blocked, c.blocked) << testing::PrintToString(c.text);
        EXPECT_EQ(user.unblockTime, c.unblockTime) << testing::PrintToString(c.text);
        EXPECT_EQ(user.name, c.name) << testing::PrintToString(c.text);
    }
}

TEST(User, ValueThatIsNoObjectThrowsAfterTheFirstMembers)
{
    for (const wchar_t* text : {L"[]", L"\"u\"", L"5", L"null"})
    {
        User user = FullUser();
        try
        {
            user.FromJson(Parsed(text));
            ADD_FAILURE() << "no exception for " << testing::PrintToString(std::wstring(text));
        }
        catch (const JSON::Exception& e)
        {
            EXPECT_STREQ(e.what(), "access object{} item for non-object object");
        }
        EXPECT_EQ(user.id, L"");
        EXPECT_EQ(user.name, std::nullopt);
        EXPECT_EQ(user.password, std::nullopt);
    }
}

TEST(User, WritesEverySetMemberByteExact)
{
    EXPECT_EQ(Written(FullUser()),
              L"{\"BlockReason\":\"too many attempts\",\"Blocked\":true,\"Id\":\"u-1\",\"Name\":\"anna\","
              L"\"Password\":\"secret-as-sent\",\"PasswordExpirationTime\":-1,"
              L"\"PasswordHistory\":[\"h1\",\"h2\"],"
              L"\"Permissions\":[\"Devices\",\"ConnectionsFreeAssigment\",\"SettingsCustomAttributes\"],"
              L"\"Role\":\"Coordinator\",\"UnblockTime\":1700000000000}");

    User empties;
    empties.id = L"e";
    empties.permissions = std::vector<UiPermission>{};
    empties.passwordHistory = std::deque<std::wstring>{};
    EXPECT_EQ(Written(empties), L"{\"Id\":\"e\",\"PasswordHistory\":[],\"Permissions\":[]}");

    // A value outside the tables has no text: written as "".
    User odd;
    odd.role = static_cast<UserRole>(9);
    odd.permissions = std::vector<UiPermission>{static_cast<UiPermission>(99)};
    EXPECT_EQ(Written(odd), L"{\"Id\":\"\",\"Permissions\":[\"\"],\"Role\":\"\"}");
}

TEST(User, RoundTrips)
{
    const User full = FullUser();
    EXPECT_EQ(ReadFrom<User>(Written(full)), full);

    // Every role and every permission area survives the trip.
    User all;
    all.permissions.emplace();
    for (std::int32_t area = 0; area <= 35; ++area)
        all.permissions->push_back(static_cast<UiPermission>(area));
    for (const UserRole role : {UserRole::Abonent, UserRole::Operator, UserRole::Coordinator, UserRole::Admin})
    {
        all.role = role;
        EXPECT_EQ(ReadFrom<User>(Written(all)), all);
    }
}
} // namespace
