/*
 * Checks the small records that audit events carry as JSON text, and the role and permission
 * lookups beside them. FromJsonText reads the keys in a fixed order and stops at the first one
 * that is missing or mistyped, so a false result can leave earlier fields already changed.
 * ToJsonText goes the other way, and most of its output is compared literally. The permission
 * tests pin the areas of each role and what unknown texts turn into.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParsedJson.h"
#include "intercom/AuditValues.h"
#include "intercom/UserRoleTexts.h"

namespace
{
using namespace OrvanelCommon;
using namespace OrvanelCommon::IcomEventLogging;

TEST(AuditValues, EmptyObjectTextGivesFalseAndChangesNothing)
{
    AbonentEnableDBLoggingValues abonent;
    abonent.AbonentId = L"a-1";
    abonent.Enable = true;
    EXPECT_FALSE(abonent.FromJsonText(L"{}"));
    EXPECT_EQ(abonent.AbonentId, L"a-1");
    EXPECT_TRUE(abonent.Enable);

    ChangeUserRoleValues roles;
    roles.OldRole = UserRole::Admin;
    EXPECT_FALSE(roles.FromJsonText(L"{}"));
    EXPECT_EQ(roles.OldRole, UserRole::Admin);
    // NewRole was never set here, so it shows the marker that a new record starts with.
    EXPECT_EQ(roles.NewRole, kUnsetUserRole);

    // With a blank it is parsed, and the first key is missing.
    CreateUserValues user;
    user.Login = L"kept";
    EXPECT_FALSE(user.FromJsonText(L"{ }"));
    EXPECT_EQ(user.Login, L"kept");
}

TEST(AuditValues, FieldsReadInOrderUntilTheFirstMissingOrMistypedKey)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        std::wstring id;
        // Every row starts with true, so true beside a false result means that the field was left
        // alone.
        bool enable;
    };
    const Case cases[] = {
        {LR"({"AbonentId":"12","Enable":true})", true, L"12", true},
        {LR"({"AbonentId":"12","Enable":false})", true, L"12", false},
        // Missing "Enable": the id is already read.
        {LR"({"AbonentId":"12"})", false, L"12", true},
        // A number, a text and null are no booleans.
        {LR"({"AbonentId":"13","Enable":1})", false, L"13", true},
        {LR"({"AbonentId":"14","Enable":"true"})", false, L"14", true},
        {LR"({"AbonentId":"15","Enable":null})", false, L"15", true},
        // The id of another type stops before anything is stored.
        {LR"({"AbonentId":12,"Enable":false})", false, L"old", true},
        {L"not json", false, L"old", true},
        {LR"({"AbonentId":"1")", false, L"old", true},
        {L"[1,2]", false, L"old", true},
        {L"", false, L"old", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        AbonentEnableDBLoggingValues values;
        // Both fields get a value before the read, to show which of them it reached. For
        // {"AbonentId":"12"} the id changes from old to 12 and Enable stays true, although the
        // result is false. A false result therefore does not mean an unchanged record.
        values.AbonentId = L"old";
        values.Enable = true;
        EXPECT_EQ(values.FromJsonText(c.text), c.ok);
        EXPECT_EQ(values.AbonentId, c.id);
        EXPECT_EQ(values.Enable, c.enable);
    }
}

TEST(AuditValues, RolesReadAsTextsAndUnknownTextsGiveOperator)
{
    ChangeUserRoleValues roles;
    // An unknown role name is no read failure: Superuser is a text, so the result is true and the
    // role becomes Operator. The caller cannot tell this from a stored Operator.
    EXPECT_TRUE(roles.FromJsonText(LR"({"OldRole":"Admin","NewRole":"Superuser"})"));
    EXPECT_EQ(roles.OldRole, UserRole::Admin);
    EXPECT_EQ(roles.NewRole, UserRole::Operator);

    // A role that is not a text stops the reading.
    ChangeUserRoleValues second;
    // OldRole is read first and kept; the number 3 then ends the read before NewRole is stored.
    EXPECT_FALSE(second.FromJsonText(LR"({"OldRole":"Coordinator","NewRole":3})"));
    EXPECT_EQ(second.OldRole, UserRole::Coordinator);
    EXPECT_EQ(second.NewRole, kUnsetUserRole);

    // An unset role prints as the empty text.
    std::wstring text;
    // NewRole is written before OldRole, although reading takes them the other way round.
    second.ToJsonText(text);
    EXPECT_EQ(text, LR"({"NewRole":"","OldRole":"Coordinator"})");
}

TEST(AuditValues, WrittenTextsReadBackEqual)
{
    // One string serves all the writers in turn. The literal comparisons hold only if each writer
    // replaces what the one before it left there.
    std::wstring text;

    CreateUserValues user;
    user.Login = L"ann";
    user.Role = UserRole::Coordinator;
    user.ToJsonText(text);
    EXPECT_EQ(text, LR"({"Login":"ann","Role":"Coordinator"})");
    CreateUserValues userBack;
    EXPECT_TRUE(userBack.FromJsonText(text));
    EXPECT_EQ(userBack.Login, L"ann");
    EXPECT_EQ(userBack.Role, UserRole::Coordinator);

    ChangeUserNameValues names;
    // A quote and a character beyond ASCII have to survive the trip. The result is compared with
    // the source fields and not with a literal text, which leaves open how the writer escapes
    // them.
    names.OldName = L"Ann \"A\"";
    names.NewName = L"Anna\x4e2d";
    names.ToJsonText(text);
    ChangeUserNameValues namesBack;
    EXPECT_TRUE(namesBack.FromJsonText(text));
    EXPECT_EQ(namesBack.OldName, names.OldName);
    EXPECT_EQ(namesBack.NewName, names.NewName);

    AbonentEnableDBLoggingValues abonent;
    abonent.AbonentId = L"ab-7";
    abonent.Enable = true;
    abonent.ToJsonText(text);
    EXPECT_EQ(text, LR"({"AbonentId":"ab-7","Enable":true})");

    LoginDoppelgangerVx6xxValues device;
    device.DeviceId = L"VX-1";
    device.ToJsonText(text);
    EXPECT_EQ(text, LR"({"DeviceId":"VX-1"})");
    LoginDoppelgangerVx6xxValues deviceBack;
    EXPECT_TRUE(deviceBack.FromJsonText(text));
    EXPECT_EQ(deviceBack.DeviceId, L"VX-1");
}

TEST(AuditValues, HostileTextsAreRefusedAndChangeNothing)
{
    // A parser that recursed once per bracket without a limit could run out of stack on these two
    // texts. The test expects a plain false and an unchanged field.
    std::wstring deep(100000, L'[');
    std::wstring deepObject;
    for (int i = 0; i < 50000; ++i)
        deepObject += L"{\"DeviceId\":";
    struct Case
    {
        std::wstring text;
        bool read;
        std::wstring deviceId; // afterwards
    };
    // The row with the control character passes the length 18, because a string built from the
    // bare literal would end at the NUL. The surrogate row takes its expected value from the
    // parser itself, so it does not depend on how the parser represents it.
    const Case cases[] = {
        // Beyond the nesting the parser takes, and unterminated: no text.
        {deep, false, L"kept"},
        {deepObject, false, L"kept"},
        // A lone surrogate is kept as the parser gives it.
        {L"{\"DeviceId\":\"\\ud800\"}", true, testsupport::ParsedJson(L"\"\\ud800\"").GetString()},
        // A raw control character inside a text does not parse.
        {std::wstring(L"{\"DeviceId\":\"a\0b\"}", 18), false, L"kept"},
        // A number where the text belongs: refused, the field as it was.
        {L"{\"DeviceId\":99999999999999999999999}", false, L"kept"},
        {L"{\"DeviceId\":[\"x\"]}", false, L"kept"},
    };
    for (const Case& c : cases)
    {
        // Prints at most 40 characters, since the two deep texts run to 100000 and 600000.
        const std::string name = testing::PrintToString(c.text.substr(0, 40));
        LoginDoppelgangerVx6xxValues device;
        device.DeviceId = L"kept";
        EXPECT_EQ(device.FromJsonText(c.text), c.read) << name;
        EXPECT_EQ(device.DeviceId, c.deviceId) << name;
    }
}

TEST(UserRolePermissions, RolesHoldTheirAreas)
{
    using P = UiPermission;
    std::vector<P> all;
    // Admin is expected to hold every number from 0 to 35, which makes 36 areas without a gap. A
    // further area for Admin means raising this bound.
    for (int area = 0; area <= 35; ++area)
        all.push_back(static_cast<P>(area));
    struct Case
    {
        UserRole role;
        // Vectors compare element by element, so the order of the areas is checked as well as
        // their presence.
        std::vector<P> areas;
    };
    // The last two rows cast 5 and -1 to a role; like Abonent, they must get no areas.
    const Case cases[] = {
        {UserRole::Admin, all},
        {UserRole::Coordinator,
         {P::Connections,
          P::ConnectionsAbonents,
          P::ConnectionsGroups,
          P::ConnectionsAutoGroups,
          P::ConnectionsSelector,
          P::ConnectionsSelectorDevices,
          P::ConnectionsFreeAssigment,
          P::ConnectionsProperties,
          P::Devices,
          P::Trunks,
          P::Automation,
          P::Logging,
          P::LoggingStatistics,
          P::LoggingActions,
          P::AudioProcessing,
          P::Operator,
          P::Servers,
          P::SettingsServersState,
          P::SettingsServersStatistics,
          P::Settings,
          P::SettingsGeneral,
          P::SettingsServers,
          P::SettingsServerConfig,
          P::SettingsTableColumns,
          P::SettingsShortcuts,
          P::SettingsCustomAttributes}},
        {UserRole::Operator, {P::Operator, P::OperatorLayouts}},
        {UserRole::Abonent, {}},
        {static_cast<UserRole>(5), {}},
        {static_cast<UserRole>(-1), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_EQ(GetUserRolePermissions(c.role), c.areas);
    }
    // Checks the number separately, so that dropping an area from both the function and the row
    // above still fails.
    EXPECT_EQ(GetUserRolePermissions(UserRole::Coordinator).size(), 26u);
}

TEST(UserRolePermissions, TextHelpers)
{
    EXPECT_EQ(FindUiPermission(L"SettingsCustomAttributes"), UiPermission::SettingsCustomAttributes);
    EXPECT_EQ(FindUiPermission(L"Connections"), UiPermission::Connections);
    EXPECT_EQ(FindUiPermission(L"connections"), std::nullopt);
    EXPECT_EQ(FindUiPermission(L""), std::nullopt);
    // Where FindUiPermission returns nothing, StrToUiPermission falls back to Connections, so its
    // result does not show whether the text was known.
    EXPECT_EQ(StrToUiPermission(L"Nowhere"), UiPermission::Connections);
    EXPECT_EQ(StrToUserRole(L"Nobody"), UserRole::Operator);
    EXPECT_EQ(StrToUserRole(L"Admin"), UserRole::Admin);
}
} // namespace
