/*
 * Checks how the records for login, password change, policies, sessions and user filters are read
 * from JSON and written to it. Most tests go through three helpers: Parsed turns text into a
 * value, ReadFrom fills a record from text and Written gives a record's text. The records differ
 * in what they forgive: login parameters, the password policy and sessions accept a document that
 * is not an object, while the shared configuration and the user filters throw. The last test reads
 * generated users, sessions and configuration and expects the same JSON back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/LoginParams.h"
#include "rest_api/PasswordChange.h"
#include "rest_api/ServerSharedConfig.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/UserFilters.h"

namespace
{
using namespace RestApi;
using nlohmann::json;
using OrvanelCommon::UserRole;
using OrvanelCommon::UiLanguage;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// ---------------------------------------------------------------- login and password change

TEST(LoginParams, WritingStartsAfreshAndTheLanguageOnlyWhenSet)
{
    LoginParams params;
    params.workstationId = L"ws-7";
    params.login = L"admin";
    params.password = L"pw";
    // Members the caller put into the value before are dropped.
    JSON::Value value = Parsed(L"{\"Stale\":true}");
    // ToJson replaces the value as a whole, so Stale must vanish. Code that wants to add members
    // of its own has to do so after this call.
    params.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"Login\":\"admin\",\"Password\":\"pw\",\"WorkstationId\":\"ws-7\"}");

    params.language = UiLanguage::Ru;
    EXPECT_EQ(Written(params),
              L"{\"Language\":\"ru\",\"Login\":\"admin\",\"Password\":\"pw\",\"WorkstationId\":\"ws-7\"}");
    EXPECT_EQ(ReadFrom<LoginParams>(Written(params)), params);
    // The three texts are written even when empty; only the language is left out when unset.
    EXPECT_EQ(Written(LoginParams{}), L"{\"Login\":\"\",\"Password\":\"\",\"WorkstationId\":\"\"}");
}

TEST(LoginParams, ReadingIsLenient)
{
    struct Case
    {
        std::wstring text;
        std::wstring login;
        std::optional<UiLanguage> language;
    };
    // Each case gives the text, then the login and language expected after reading. Language codes
    // compare exactly: "en" is read, but "RU" in capitals is not the known "ru" and leaves the
    // language unset. A number in place of a text gives an empty login, and an array gives a
    // record without either.
    const std::vector<Case> cases = {
        {L"{\"Login\":\"a\",\"Language\":\"en\"}", L"a", UiLanguage::En},
        {L"{\"Login\":5,\"Language\":\"RU\"}", L"", std::nullopt},
        {L"{\"Language\":1}", L"", std::nullopt},
        {L"[\"a\"]", L"", std::nullopt},
    };
    for (const Case& c : cases)
    {
        LoginParams params;
        // Old values are put in first so that the cases prove a reset: with Login 5 the result
        // must be "", not "old", and an unknown language must clear Ru.
        params.login = L"old";
        params.language = UiLanguage::Ru;
        EXPECT_TRUE(params.FromJson(Parsed(c.text)));
        EXPECT_EQ(params.login, c.login) << testing::PrintToString(c.text);
        EXPECT_EQ(params.language, c.language) << testing::PrintToString(c.text);
    }
}

// No key depends on its value: a default record still writes all four, each with an empty text.
TEST(PasswordChange, WritesAllFourKeys)
{
    PasswordChange change;
    change.login = L"anna";
    change.oldPassword = L"old";
    change.newPassword = L"new";
    change.workstationId = L"ws";
    EXPECT_EQ(Written(change),
              L"{\"Login\":\"anna\",\"NewPassword\":\"new\",\"OldPassword\":\"old\",\"WorkstationId\":\"ws\"}");
    EXPECT_EQ(Written(PasswordChange{}),
              L"{\"Login\":\"\",\"NewPassword\":\"\",\"OldPassword\":\"\",\"WorkstationId\":\"\"}");
}

// ---------------------------------------------------------------- policies

TEST(PasswordPolicyConfig, ReadingAndWriting)
{
    // Each member is judged alone, so a bad one does not spoil its neighbours. MinLength 70000 is
    // above 65535 and does not fit in 16 bits, and the period -3 is negative, so both stay unset.
    // For the flags, 1 reads as true, while the text "yes" is not taken as a flag.
    const PasswordPolicyConfig policy = ReadFrom<PasswordPolicyConfig>(
        L"{\"MinLength\":70000,\"MaxLength\":64,\"RequireCapital\":1,\"RequireSymbol\":\"yes\","
        L"\"PasswordExpirationPeriod\":-3,\"PasswordHistorySize\":4,\"HideLiterals\":null}");
    EXPECT_EQ(policy.minLength, std::nullopt);
    EXPECT_EQ(policy.maxLength, std::uint16_t{64});
    EXPECT_EQ(policy.requireCapital, true);
    EXPECT_EQ(policy.requireSymbol, std::nullopt);
    EXPECT_EQ(policy.passwordExpirationPeriod, std::nullopt);
    EXPECT_EQ(policy.passwordHistorySize, 4u);
    // Null is not the same as a missing key for a flag: it reads as false, so the member is set
    // and turns up again in the written text.
    EXPECT_EQ(policy.hideLiterals, false);
    EXPECT_EQ(Written(policy),
              L"{\"HideLiterals\":false,\"MaxLength\":64,\"PasswordHistorySize\":4,\"RequireCapital\":true}");
    EXPECT_EQ(ReadFrom<PasswordPolicyConfig>(Written(policy)), policy);
    EXPECT_EQ(Written(PasswordPolicyConfig{}), L"{}");
    // An array in place of the object gives a policy with nothing set and does not throw.
    EXPECT_EQ(ReadFrom<PasswordPolicyConfig>(L"[1]"), PasswordPolicyConfig{});
}

TEST(ServerSharedConfig, GroupsArePresentOnlyWhenTheirKeyHoldsAnObject)
{
    struct Case
    {
        std::wstring text;
        bool password;
        bool login;
        bool applicability;
    };
    // An empty object is enough for a group to be present, as PasswordPolicy {} shows. An array,
    // null or a text under the key counts as no group and is not an error.
    const std::vector<Case> cases = {
        {L"{}", false, false, false},
        {L"{\"PasswordPolicy\":{},\"UserLoginPolicy\":{\"MaxLoginRetries\":3},\"PolicyApplicability\":{}}", true,
         true, true},
        {L"{\"PasswordPolicy\":[],\"UserLoginPolicy\":null,\"PolicyApplicability\":\"x\"}", false, false, false},
        {L"{\"UserLoginPolicy\":{\"UseLoginPolicy\":true}}", false, true, false},
    };
    for (const Case& c : cases)
    {
        ServerSharedConfig config;
        // All three groups are filled before reading, so a false expectation proves that a missing
        // or unusable key clears the group instead of leaving the old one.
        config.passwordPolicy.emplace();
        config.userLoginPolicy.emplace();
        config.policyApplicability.emplace();
        EXPECT_TRUE(config.FromJson(Parsed(c.text)));
        EXPECT_EQ(config.passwordPolicy.has_value(), c.password) << testing::PrintToString(c.text);
        EXPECT_EQ(config.userLoginPolicy.has_value(), c.login) << testing::PrintToString(c.text);
        EXPECT_EQ(config.policyApplicability.has_value(), c.applicability) << testing::PrintToString(c.text);
    }
    // The leniency towards the groups does not extend to the document itself, which must be an
    // object.
    for (const wchar_t* text : {L"[]", L"\"c\"", L"null"})
    {
        ServerSharedConfig config;
        EXPECT_THROW(config.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

TEST(ServerSharedConfig, GroupsWithoutContentAreWrittenAsEmptyObjects)
{
    EXPECT_EQ(Written(ServerSharedConfig{}), L"{}");
    ServerSharedConfig config;
    config.passwordPolicy.emplace();
    config.userLoginPolicy.emplace().blockTimeSec = 60u;
    config.policyApplicability.emplace().clientAppPasswordProtection = false;
    // A group that is set but has no content must still be written as {}. If its key were dropped,
    // reading the text back would give a configuration without the group, and the comparison that
    // follows would fail.
    EXPECT_EQ(Written(config), L"{\"PasswordPolicy\":{},\"PolicyApplicability\":{\"ClientAppPasswordProtection\":"
                               L"false},\"UserLoginPolicy\":{\"BlockTimeSec\":60}}");
    EXPECT_EQ(ReadFrom<ServerSharedConfig>(Written(config)), config);
}

// ---------------------------------------------------------------- sessions

TEST(SessionInfo, UserInfoAndMembersThatKeepTheirValues)
{
    // A missing UserInfo is allowed and gives a default user; the last loop of this test shows
    // that one present with another type is an error.
    const SessionInfo withoutUser = ReadFrom<SessionInfo>(L"{\"Id\":\"s1\",\"CreatedTime\":5}");
    EXPECT_EQ(withoutUser.id, L"s1");
    EXPECT_EQ(withoutUser.userInfo, User{});
    EXPECT_EQ(withoutUser.createdTime, 5u);

    SessionInfo session;
    session.id = L"kept";
    session.createdTime = 10;
    session.lastChangeDataRequestTime = 20;
    session.forDeletion = true;
    session.jsonTcpAudioConnected = true;
    session.userInfo.role = UserRole::Admin;
    // Unreadable members keep what they had: Id 3 and CreatedTime "5" have the wrong type, so
    // "kept" and 10 remain. ForDeletion 0 is readable as false, and the missing audio flag stays
    // true.
    EXPECT_TRUE(session.FromJson(Parsed(L"{\"Id\":3,\"CreatedTime\":\"5\",\"LastChangeDataRequestTime\":-1,"
                                        L"\"ForDeletion\":0,\"UserInfo\":{\"Id\":\"u\"}}")));
    EXPECT_EQ(session.id, L"kept");
    EXPECT_EQ(session.createdTime, 10u);
    // A negative time is unreadable: the time keeps its value, never a huge
    // number from the bit pattern.
    EXPECT_EQ(session.lastChangeDataRequestTime, 20u);
    EXPECT_FALSE(session.forDeletion);
    EXPECT_TRUE(session.jsonTcpAudioConnected);
    EXPECT_EQ(session.userInfo.id, L"u");
    // The user is replaced as a whole, not merged: the new one carries only an Id, so the Admin
    // role set before is gone.
    EXPECT_EQ(session.userInfo.role, std::nullopt);

    // Not an object: the record keeps its values and nothing is thrown.
    SessionInfo same = session;
    EXPECT_TRUE(same.FromJson(Parsed(L"[1,2]")));
    EXPECT_EQ(same.id, L"kept");
    // The user is the exception to keeping old values: it goes back to a default User even when
    // the document is an array.
    EXPECT_EQ(same.userInfo, User{});

    for (const wchar_t* text : {L"{\"UserInfo\":\"admin\"}", L"{\"UserInfo\":[]}", L"{\"UserInfo\":null}"})
    {
        SessionInfo bad;
        EXPECT_THROW(bad.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

// ---------------------------------------------------------------- user filters

TEST(UserFilters, ReadingAndWriting)
{
    using Texts = std::vector<std::wstring>;
    struct Case
    {
        std::wstring text;
        std::optional<Texts> filter;
    };
    // Reading the list stops at the first element that is not a text, so ["d1",2,"d3"] gives just
    // d1. A missing key leaves the filter unset, while a key holding a text or null gives a filter
    // that is set but empty.
    const std::vector<Case> cases = {
        {L"{}", std::nullopt},
        {L"{\"AutomationDevicesFilter\":[\"d1\",\"d2\"]}", Texts{L"d1", L"d2"}},
        {L"{\"AutomationDevicesFilter\":[\"d1\",2,\"d3\"]}", Texts{L"d1"}},
        {L"{\"AutomationDevicesFilter\":\"d1\"}", Texts{}},
        {L"{\"AutomationDevicesFilter\":null}", Texts{}},
    };
    for (const Case& c : cases)
    {
        UserFilters filters;
        // The old entry must not survive any of the cases, neither beside the new entries nor when
        // the key is missing.
        filters.automationDevicesFilter = Texts{L"old"};
        EXPECT_TRUE(filters.FromJson(Parsed(c.text)));
        EXPECT_EQ(filters.automationDevicesFilter, c.filter) << testing::PrintToString(c.text);
    }
    for (const wchar_t* text : {L"[]", L"\"d\"", L"1"})
    {
        UserFilters filters;
        EXPECT_THROW(filters.FromJson(Parsed(text)), JSON::Exception) << text;
    }

    EXPECT_EQ(Written(UserFilters{}), L"{}");
    UserFilters empty;
    // An empty filter and an unset one must stay distinct in the text: the first is written as [],
    // the second leaves no key.
    empty.automationDevicesFilter.emplace();
    EXPECT_EQ(Written(empty), L"{\"AutomationDevicesFilter\":[]}");
}

// ---------------------------------------------------------------- against the generator

TEST(AccountRecords, GeneratedUsersSessionsAndPoliciesWriteBackUnchanged)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 53;
    options.users = 60;
    const testserver::gen::Configuration generated = testserver::gen::Generate(options);
    namespace names = testserver::gen::names;

    const json& users = generated.Find(names::kUsers)->records;
    ASSERT_EQ(users.size(), 60u);
    std::size_t blocked = 0;
    for (std::size_t i = 0; i < users.size(); ++i)
    {
        User user;
        // The call also fills user from the generated record, and the checks further down in the
        // loop use it.
        EXPECT_EQ(resttest::WrittenBack(users[i], user), users[i]) << users[i].dump();
        blocked += user.blockReason.has_value() ? 1 : 0;

        // The times lie far above the 32-bit range, so a narrower member would change them on the
        // way back. The two flags follow i % 3 and i % 2, so the first four users already give all
        // four combinations: both, neither, second only, first only.
        const json generatedSession = testserver::gen::SessionInfo(
            "session-" + std::to_string(i), users[i], 1700000000000 + i, 1700000005000 + i, i % 3 == 0, i % 2 == 0);
        SessionInfo session;
        EXPECT_EQ(resttest::WrittenBack(generatedSession, session), generatedSession) << generatedSession.dump();
        EXPECT_EQ(session.userInfo, user);
    }
    // Guards the data itself: without at least one blocked user, the loop would pass without ever
    // having tried a block reason.
    EXPECT_GT(blocked, 0u);

    const json& shared = generated.Find(names::kSharedConfig)->records;
    ServerSharedConfig sharedConfig;
    EXPECT_EQ(resttest::WrittenBack(shared, sharedConfig), shared);
    // The password policy request answers with the policy group alone.
    const json policy = testserver::gen::ListAnswer(generated, *generated.Find(names::kSharedConfig));
    PasswordPolicyConfig policyConfig;
    EXPECT_EQ(resttest::WrittenBack(policy, policyConfig), policy);
    // The same policy arrives by two routes, inside the shared configuration and as an answer of
    // its own, and must read as equal records.
    EXPECT_EQ(policyConfig, *sharedConfig.passwordPolicy);

    const json& filters = generated.Find(names::kUserFilters)->records;
    UserFilters userFilters;
    EXPECT_EQ(resttest::WrittenBack(filters, userFilters), filters);
}
} // namespace
