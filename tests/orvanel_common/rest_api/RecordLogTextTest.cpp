/*
 * Compares two text forms of REST records: the one LogText makes for logs and the one Written
 * makes for the wire. Small builders fill records with one shared secret, and a case list turns
 * each record into a pair of closures, so a single loop can check different types. The other tests
 * pin exact texts, or require both forms to be equal where the record has no secret to mask.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "records/RecordFields.h"
#include "rest_api/Abonent.h"
#include "rest_api/Device.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/User.h"
#include "rest_api/UserNotify.h"

namespace
{
using namespace RestApi;
using resttest::Written;

// Searched for as raw text, so it must need no JSON escaping: with a quote or backslash in it the
// searches would miss it.
const std::wstring kSecret = L"s3cr3t-value";

MailServerData MailServer()
{
    MailServerData server;
    server.id = L"ms-1";
    server.username = L"alerts";
    server.password = kSecret;
    return server;
}

User UserWithSecrets()
{
    User user;
    user.id = L"u-1";
    user.name = L"operator";
    user.password = kSecret;
    // The older entry contains the secret too, so a leak of either entry is found by the same
    // search.
    user.passwordHistory = std::deque<std::wstring>{L"older-" + kSecret, kSecret};
    return user;
}

AbonentSipProxySpecific SipProxy()
{
    AbonentSipProxySpecific sip;
    sip.login = L"100";
    sip.userName = L"desk";
    sip.password = kSecret;
    return sip;
}

// Every record that holds a secret, alone and inside the records that carry it.
struct Case
{
    const char* name;
    std::function<std::wstring()> log;
    std::function<std::wstring()> wire;
};

// Takes and captures the record by value, since the closures run after the locals of SecretHolders
// are gone.
template <class T> Case CaseOf(const char* name, T record)
{
    return {name, [record] { return LogText(record); }, [record] { return Written(record); }};
}

std::vector<Case> SecretHolders()
{
    MailServerCreateNotify mailNotify;
    mailNotify.mailServer = MailServer();
    UserChangeNotify userNotify;
    userNotify.user = UserWithSecrets();
    Abonent abonent;
    abonent.specific.emplace<1>(SipProxy());
    return {
        CaseOf("MailServerData", MailServer()),
        CaseOf("User", UserWithSecrets()),
        CaseOf("AbonentSipProxySpecific", SipProxy()),
        CaseOf("Abonent", abonent),
        CaseOf("MailServerCreateNotify", mailNotify),
        CaseOf("UserChangeNotify", userNotify),
    };
}

TEST(RecordLogText, NoSecretReachesTheLogFormOfAnyRecord)
{
    for (const Case& c : SecretHolders())
    {
        const std::wstring log = c.log();
        EXPECT_EQ(log.find(kSecret), std::wstring::npos) << c.name << ": " << testing::PrintToString(log);
        // Without this check, a log form that dropped the member altogether would pass.
        EXPECT_NE(log.find(kSecretMask), std::wstring::npos) << c.name;
        // The wire form carries the secret unchanged.
        EXPECT_NE(c.wire().find(kSecret), std::wstring::npos) << c.name;
    }
}

TEST(RecordLogText, UserLogFormMasksPasswordAndHistory)
{
    // Two history entries become one mask, so the log doesn't tell how many there were.
    EXPECT_EQ(LogText(UserWithSecrets()),
              L"{\"Id\":\"u-1\",\"Name\":\"operator\",\"Password\":\"***\",\"PasswordHistory\":\"***\"}");
}

TEST(RecordLogText, RecordsWithoutSecretsLogTheirWireForm)
{
    Device device;
    // A reference into the device: the assignments below fill the device itself.
    auto& panel = device.specific.emplace<5>();
    panel.currentPage = 2u;
    panel.headsetMicGain = 0.5f;
    panel.channelMicGainRange.emplace();
    EXPECT_EQ(LogText(device), Written(device));
}

TEST(RecordLogText, TrunkSectionWithoutItsReferenceLogsAsItIsWritten)
{
    // A trunk section without its reference (which a change must not carry:
    // the editor refuses it) is written and logged alike, the reference left
    // out.
    Abonent abonent;
    abonent.specific.emplace<21>();
    // Pinned as a literal because the equality below would also hold if both forms were wrong
    // alike.
    EXPECT_EQ(Written(abonent),
              L"{\"AbonentTrunkSpecific\":{},\"CustomAttributeValues\":{},\"DeviceId\":\"\",\"Id\":\"\"}");
    EXPECT_EQ(LogText(abonent), Written(abonent));
}
} // namespace
