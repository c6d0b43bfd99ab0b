#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/UserNotify.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
using RestApi::ErrorNotify;
using RestApi::ErrorSeverity;
using RestApi::MailServerNotify;
using RestApi::Notify;
using RestApi::NotifyList;
using RestApi::UserNotify;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

std::vector<std::wstring> TypeNames(const NotifyList& list)
{
    std::vector<std::wstring> names;
    for (const auto& notify : list)
        names.push_back(notify->typeName);
    return names;
}

TEST(ErrorNotify, SeverityReading)
{
    struct Case
    {
        std::wstring severity; // member text, empty: key left out
        ErrorSeverity expected;
        std::wstring writtenBack;
    };
    const std::vector<Case> cases = {
        {L"\"Error\"", ErrorSeverity::Error, L"Error"},
        {L"\"Warning\"", ErrorSeverity::Warning, L"Warning"},
        {L"\"Info\"", ErrorSeverity::Info, L"Info"},
        // A severity the table does not know reads as Error and is written so.
        {L"\"Critical\"", ErrorSeverity::Error, L"Error"},
        {L"\"warning\"", ErrorSeverity::Error, L"Error"},
        {L"1", ErrorSeverity::Error, L"Error"},
        {L"null", ErrorSeverity::Error, L"Error"},
        {L"", ErrorSeverity::Error, L"Error"},
    };
    for (const Case& c : cases)
    {
        const std::wstring text = c.severity.empty() ? L"{\"Type\":\"ErrorNotify\"}"
                                                     : L"{\"Type\":\"ErrorNotify\",\"Severity\":" + c.severity + L"}";
        ErrorNotify notify;
        notify.severity = ErrorSeverity::Info;
        notify.description = L"stale";
        EXPECT_TRUE(notify.FromJson(Parsed(text)));
        EXPECT_EQ(notify.severity, c.expected) << testing::PrintToString(text);
        EXPECT_EQ(notify.description, L"") << testing::PrintToString(text);
        EXPECT_EQ(Written(notify), L"{\"Description\":\"\",\"DescriptionRus\":\"\",\"Severity\":\"" + c.writtenBack +
                                       L"\",\"Type\":\"ErrorNotify\"}");
    }
}

TEST(ErrorNotify, WritesAllKeysAndRoundTrips)
{
    ErrorNotify notify;
    EXPECT_EQ(notify.typeName, L"ErrorNotify");
    notify.severity = ErrorSeverity::Warning;
    notify.description = L"Disk almost full";
    notify.descriptionRus = L"\u0414\u0438\u0441\u043a";
    EXPECT_EQ(Written(notify), L"{\"Description\":\"Disk almost full\",\"DescriptionRus\":\"\u0414\u0438\u0441\u043a\","
                               L"\"Severity\":\"Warning\",\"Type\":\"ErrorNotify\"}");
    const ErrorNotify back = ReadFrom<ErrorNotify>(Written(notify));
    EXPECT_EQ(back.severity, notify.severity);
    EXPECT_EQ(back.description, notify.description);
    EXPECT_EQ(back.descriptionRus, notify.descriptionRus);

    // A severity outside the table has no text.
    notify.severity = static_cast<ErrorSeverity>(7);
    EXPECT_NE(Written(notify).find(L"\"Severity\":\"\","), std::wstring::npos);
}

TEST(ReadNotifications, AnswersWithoutAnArrayGiveAnEmptyList)
{
    for (const wchar_t* text :
         {L"[]", L"{}", L"{\"Type\":\"ErrorNotify\",\"Severity\":\"Info\"}", L"5", L"null", L"\"ErrorNotify\""})
    {
        const RestApi::NotifyBatch batch = RestApi::ReadNotifications(Parsed(text));
        EXPECT_TRUE(batch.notifications.empty()) << testing::PrintToString(std::wstring(text));
        EXPECT_FALSE(batch.ReloadNeeded()) << testing::PrintToString(std::wstring(text));
    }
    // The value of a body that was never parsed.
    EXPECT_TRUE(RestApi::ReadNotifications(JSON::Value()).notifications.empty());
}

TEST(ReadNotifications, SkipsUnknownKindsAndEntriesWithoutTextType)
{
    const RestApi::NotifyBatch batch = RestApi::ReadNotifications(
        Parsed(L"[{\"Type\":\"ErrorNotify\",\"Severity\":\"Warning\",\"Description\":\"d\"},"
               L"{\"Type\":\"DeviceRebootedNotify\",\"DeviceId\":\"x\"},"
               L"{\"DeviceId\":\"no type\"},"
               L"{\"Type\":5},"
               L"{\"Type\":null},"
               L"{\"Type\":\"errornotify\"},"
               L"{\"Type\":\"ErrorNotify \"},"
               L"{\"Type\":\"UserCreateNotify\",\"Info\":{\"Id\":\"u1\",\"Role\":\"Admin\"}},"
               L"{\"Type\":\"MailServerChangeNotify\",\"MailServer\":{\"Id\":\"m1\",\"Port\":465}},"
               L"{\"Type\":\"ErrorNotify\",\"Severity\":\"Critical\"}]"));
    // Kinds this client does not know are not a loss that needs a reload.
    EXPECT_FALSE(batch.ReloadNeeded());
    const NotifyList& list = batch.notifications;
    ASSERT_EQ(TypeNames(list), (std::vector<std::wstring>{L"ErrorNotify", L"UserCreateNotify",
                                                          L"MailServerChangeNotify", L"ErrorNotify"}));

    const auto& error = dynamic_cast<const ErrorNotify&>(*list[0]);
    EXPECT_EQ(error.severity, ErrorSeverity::Warning);
    EXPECT_EQ(error.description, L"d");
    const auto& user = dynamic_cast<const UserNotify&>(*list[1]);
    EXPECT_EQ(user.user.id, L"u1");
    EXPECT_EQ(user.user.role, OrvanelCommon::UserRole::Admin);
    const auto& mail = dynamic_cast<const MailServerNotify&>(*list[2]);
    EXPECT_EQ(mail.mailServer.id, L"m1");
    EXPECT_EQ(mail.mailServer.port, 465u);
    EXPECT_EQ(mail.mailServer.withTls, std::nullopt);
    EXPECT_EQ(dynamic_cast<const ErrorNotify&>(*list[3]).severity, ErrorSeverity::Error);
}

// Reading a damaged answer gives a batch and nothing escapes. Nothing is lost
// unseen: each element that is no object is counted as unreadable, each
// element naming a kind this client reads is either its notification (in
// the answer's order) or counted as unreadable, and the rest are skipped.
// What was read is written again and reads back as the same text.
void ReadDamaged(const JSON::Value& answer, const std::wstring& label)
{
    const std::string name = testing::PrintToString(label);
    RestApi::NotifyBatch batch;
    ASSERT_NO_THROW(batch = RestApi::ReadNotifications(answer)) << name;
    if (answer.GetType() != JSON::Value::kArray)
    {
        EXPECT_TRUE(batch.notifications.empty()) << name;
        EXPECT_EQ(batch.unreadable, 0u) << name;
        return;
    }
    const RestApi::NotifyFactoryTable& factories = RestApi::NotifyFactoryMap();
    std::vector<std::wstring> named;
    std::size_t notObjects = 0;
    for (std::size_t i = 0; i < answer.GetArraySize(); ++i)
    {
        const JSON::Value& element = answer.GetElement(i);
        if (element.GetType() != JSON::Value::kObject)
        {
            ++notObjects;
            continue;
        }
        const JSON::Value* type = element.FindItem(L"Type");
        if (type != nullptr && type->GetType() == JSON::Value::kString && factories.contains(type->GetString()))
            named.push_back(type->GetString());
    }
    EXPECT_EQ(batch.notifications.size() + batch.unreadable, named.size() + notObjects) << name;
    EXPECT_GE(batch.unreadable, notObjects) << name;
    std::size_t next = 0;
    for (const auto& notify : batch.notifications)
    {
        ASSERT_NE(notify, nullptr) << name;
        while (next < named.size() && named[next] != notify->typeName)
            ++next;
        ASSERT_LT(next, named.size()) << name << ": a notification no element names, or out of order";
        ++next;
        JSON::Value written;
        notify->ToJson(written);
        const std::unique_ptr<Notify> again(factories.at(notify->typeName)());
        EXPECT_TRUE(again->FromJson(Parsed(written.ToString()))) << name;
        EXPECT_EQ(Written(*again), written.ToString()) << name;
    }
}

TEST(ReadNotifications, TruncatedAndAlteredAnswersLoseNothingUnseen)
{
    const std::wstring answer =
        L"[{\"Type\":\"ErrorNotify\",\"Severity\":\"Info\",\"Description\":\"d\"},"
        L"{\"Type\":\"UserChangeNotify\",\"Info\":{\"Id\":\"u\",\"Permissions\":[\"Devices\",1],"
        L"\"PasswordHistory\":[\"a\"],\"UnblockTime\":-1}},"
        L"{\"Type\":\"MailServerCreateNotify\",\"MailServer\":{\"Port\":70000,\"WithTLS\":null}},"
        // A payload its reader refuses unless it becomes an object, and an
        // element that is no object.
        L"{\"Type\":\"LayoutChangeNotify\",\"Info\":0},0]";
    for (std::size_t n = 0; n <= answer.size(); ++n)
    {
        // Cut short, and closed again where the parser allows it.
        for (const std::wstring& text : {answer.substr(0, n), answer.substr(0, n) + L"}]", answer.substr(0, n) + L"]"})
        {
            JSON::Value value;
            if (JSON::ParseText(text, value))
                ReadDamaged(value, text);
        }
        // One character replaced by a value of another JSON type.
        if (n < answer.size())
        {
            for (const wchar_t* replacement : {L"5", L"null", L"[]", L"{}"})
            {
                std::wstring text = answer;
                text.replace(n, 1, replacement);
                JSON::Value value;
                if (JSON::ParseText(text, value))
                    ReadDamaged(value, text);
            }
        }
    }
    // Bytes that are not UTF-8 inside a type name: no factory, skipped.
    JSON::Value binary;
    ASSERT_TRUE(JSON::ParseUtf8Text(std::string("[{\"Type\":\"Error\xff\xfeNotify\"}]"), binary));
    EXPECT_TRUE(RestApi::ReadNotifications(binary).notifications.empty());
}

TEST(MailServerNotify, PayloadReadingAndWriting)
{
    // A missing payload reads as a record with all reading defaults.
    RestApi::MailServerCreateNotify created;
    ASSERT_TRUE(created.FromJson(Parsed(L"{\"Type\":\"MailServerCreateNotify\"}")));
    EXPECT_EQ(created.mailServer.id, L"");
    EXPECT_EQ(created.mailServer.port, std::nullopt);

    RestApi::MailServerChangeNotify changed;
    EXPECT_EQ(changed.mailServer.port, 25u);
    EXPECT_EQ(changed.mailServer.withTls, true);
    changed.mailServer.id = L"m2";
    changed.mailServer.password = L"scrambled";
    EXPECT_EQ(Written(changed), L"{\"MailServer\":{\"Id\":\"m2\",\"Password\":\"scrambled\",\"Port\":25,"
                                L"\"WithTLS\":true},\"Type\":\"MailServerChangeNotify\"}");
    const auto back = ReadFrom<RestApi::MailServerChangeNotify>(Written(changed));
    EXPECT_EQ(back.mailServer, changed.mailServer);
    EXPECT_EQ(back.typeName, L"MailServerChangeNotify");
}

TEST(UserNotify, PayloadReadingAndWriting)
{
    RestApi::UserChangeNotify changed;
    ASSERT_TRUE(changed.FromJson(Parsed(L"{\"Type\":\"UserChangeNotify\"}")));
    EXPECT_EQ(changed.user, RestApi::User{});

    RestApi::UserCreateNotify created;
    created.user.id = L"u7";
    created.user.blocked = false;
    EXPECT_EQ(Written(created), L"{\"Info\":{\"Blocked\":false,\"Id\":\"u7\"},\"Type\":\"UserCreateNotify\"}");
    EXPECT_EQ(ReadFrom<RestApi::UserCreateNotify>(Written(created)).user, created.user);
}
} // namespace
