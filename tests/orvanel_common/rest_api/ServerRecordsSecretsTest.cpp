#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "records/RecordFields.h"
#include "rest_api/EventLogQueryServiceList.h"
#include "rest_api/LoginParams.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/PasswordChange.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/TrunkState.h"

namespace
{
using namespace RestApi;
using resttest::Written;

const std::wstring kServerSecret = L"s3cr3t-value";

// The records that carry passwords: each holds kServerSecret in every secret member.
struct SecretCase
{
    const char* name;
    std::function<std::wstring()> log;
    std::function<std::wstring()> wire;
    std::size_t secrets; // members that hold kServerSecret
};

template <class T> SecretCase SecretCaseOf(const char* name, T record, std::size_t secrets)
{
    return {name, [record] { return LogText(record); }, [record] { return Written(record); }, secrets};
}

std::size_t Count(const std::wstring& text, const std::wstring& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::vector<SecretCase> ServerSecretHolders()
{
    LoginParams login;
    login.login = L"admin";
    login.password = kServerSecret;
    login.workstationId = L"ws";

    PasswordChange change;
    change.login = L"admin";
    change.oldPassword = kServerSecret;
    change.newPassword = L"new-" + kServerSecret;

    EventLogQueryServiceConfig service;
    service.url = L"127.0.0.31:8086";
    service.login = L"reader";
    service.password = kServerSecret;
    EventLogQueryServiceList services;
    services.services = {service, service};

    MailServerData server;
    server.id = L"m1";
    server.password = kServerSecret; // the scrambled form, still not for the log
    MailConfigData mail;
    mail.mailServers = std::vector<MailServerData>{server};
    mail.defaultSrvId = L"m1";

    SessionInfo session;
    session.id = L"s1";
    session.userInfo.id = L"u1";
    session.userInfo.password = kServerSecret;
    session.userInfo.passwordHistory = std::deque<std::wstring>{kServerSecret};

    return {
        SecretCaseOf("LoginParams", login, 1),
        SecretCaseOf("PasswordChange", change, 2),
        SecretCaseOf("EventLogQueryServiceConfig", service, 1),
        SecretCaseOf("EventLogQueryServiceList", services, 2),
        SecretCaseOf("MailConfigData", mail, 1),
        SecretCaseOf("SessionInfo", session, 2),
    };
}

TEST(ServerRecordsSecrets, NoSecretReachesTheLogForm)
{
    for (const SecretCase& c : ServerSecretHolders())
    {
        const std::wstring log = c.log();
        EXPECT_EQ(log.find(kServerSecret), std::wstring::npos) << c.name << ": " << testing::PrintToString(log);
        EXPECT_EQ(Count(log, L"\"***\""), c.secrets) << c.name << ": " << testing::PrintToString(log);
        // The wire form carries every secret unchanged.
        EXPECT_EQ(Count(c.wire(), kServerSecret), c.secrets) << c.name;
    }
}

TEST(ServerRecordsSecrets, LogFormsOfTheSecretHolders)
{
    LoginParams login;
    login.login = L"admin";
    login.password = kServerSecret;
    login.language = OrvanelCommon::UiLanguage::En;
    EXPECT_EQ(LogText(login),
              L"{\"Language\":\"en\",\"Login\":\"admin\",\"Password\":\"***\",\"WorkstationId\":\"\"}");

    PasswordChange change;
    change.oldPassword = kServerSecret;
    change.newPassword = kServerSecret;
    EXPECT_EQ(LogText(change),
              L"{\"Login\":\"\",\"NewPassword\":\"***\",\"OldPassword\":\"***\",\"WorkstationId\":\"\"}");
}

TEST(ServerRecordsSecrets, RecordsWithoutSecretsLogTheirWireForm)
{
    TrunkState trunk;
    trunk.config.uniqueId = L"t1";
    trunk.config.x.aServerIpAddr0 = L"127.0.0.11";
    EXPECT_EQ(LogText(trunk), Written(trunk));
}
} // namespace
