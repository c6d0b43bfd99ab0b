// The mail servers list and its sort model: rows as the server reports
// them, the default server and its announcements, the whole-configuration
// notification, the removal rule, the order by name and address, the
// requests of the page's calls as the server gets them (the typed password
// scrambled so that the server's key reads it back), and the sort model's
// row mapping.

#include "ParsedJson.h"
#include "SettingsRequestTexts.h"
#include "RecordingRequestClient.h"

#include "core/Cypher.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MailServerPasswordKey.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;

RestApi::MailServerData MailRecord(const char* json)
{
    RestApi::MailServerData server;
    EXPECT_TRUE(server.FromJson(testsupport::ParsedJson(std::string_view(json))));
    return server;
}

RestApi::MailConfigData MailConfig(const char* json)
{
    RestApi::MailConfigData config;
    EXPECT_TRUE(config.FromJson(testsupport::ParsedJson(std::string_view(json))));
    return config;
}

// The password the server reads from a scrambled one.
QString MailUnscrambled(const QString& hex)
{
    QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    CYPHER cypher(MailServerPasswordKey().c_str());
    cypher.Process(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size()), true);
    return QString::fromUtf8(bytes);
}

class MailServersModelTest : public ::testing::Test
{
protected:
    MailServersModelTest()
    {
        model.AddMailServer(MailRecord(R"({"Id":"A","UserAssignedName":"Alpha","MailServerAddress":"z.example",
            "Username":"mailer","Password":"0a0b","Port":587,"SslTlsVersion":"TLSv1.2","WithTLS":true})"));
        model.AddMailServer(MailRecord(R"({"Id":"B","UserAssignedName":"beta","MailServerAddress":"x.example"})"));
        model.SetDefaultServer(L"A");
    }

    std::vector<std::wstring> Sent() { return settingsmodeltest::TakeRequests(client); }

    QStringList Ids() const
    {
        QStringList ids;
        for (const MailServerRow& row : model.Rows())
            ids.append(row.id);
        return ids;
    }

    RestApi::testdouble::RecordingRequestClient client;
    MailServersModel model{client};
    MailServersSortModel sorted{&model};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester sortedTester{&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(MailServersModelTest, RowsHoldTheServersAsReportedUnderTheirNamedRoles)
{
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 7);
    const QVariantMap a = model.get(0);
    const QVariantMap expected{{"mailSrvId", "A"},
                               {"mailSrvUserAssignedName", "Alpha"},
                               {"mailSrvAddress", "z.example"},
                               {"mailSrvPort", 587u},
                               {"mailSrvLogin", "mailer"},
                               {"mailSrvPwd", "0a0b"},
                               {"mailSslTlsVersion", "TLSv1.2"}};
    EXPECT_EQ(a, expected);
    EXPECT_EQ(a.value("mailSrvPort").metaType(), QMetaType::fromType<quint32>());
    // A server that left fields out shows them empty, port 0.
    EXPECT_EQ(model.get(1).value("mailSrvLogin").toString(), "");
    EXPECT_EQ(model.get(1).value("mailSrvPort").toUInt(), 0u);
    EXPECT_TRUE(model.get(-1).isEmpty());
    EXPECT_TRUE(model.get(2).isEmpty());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::UserRole + 7).isValid());
    EXPECT_EQ(model.findRowById("B"), 1);
    EXPECT_EQ(model.findRowById("b"), -1);
    EXPECT_EQ(model.findRowByName("Alpha"), 0);
    EXPECT_EQ(model.findRowByName("alpha"), -1);
    EXPECT_EQ(model.getDefaultMailServerGUID(), "A");
}

TEST_F(MailServersModelTest, TheDefaultServerGoesOnlyWhenItIsTheLast)
{
    EXPECT_FALSE(model.canBeRemoved(0));
    EXPECT_TRUE(model.canBeRemoved(1));
    EXPECT_FALSE(model.canBeRemoved(-1));
    EXPECT_FALSE(model.canBeRemoved(2));
    model.OnMailServerDeleted(L"B");
    EXPECT_TRUE(model.canBeRemoved(0));
}

TEST_F(MailServersModelTest, DeletingTheDefaultClearsItAndAnnouncesTheEmptyDefault)
{
    QSignalSpy announced(&model, &MailServersModel::defaultChanged);
    QSignalSpy relayed(&sorted, &MailServersSortModel::defaultChanged);
    model.OnMailServerDeleted(L"B");
    EXPECT_EQ(announced.count(), 0);
    model.OnMailServerDeleted(L"nobody");
    EXPECT_EQ(announced.count(), 0);
    model.OnMailServerDeleted(L"A");
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced[0][0].toString(), "");
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed[0][0].toString(), "");
    EXPECT_EQ(model.getDefaultMailServerGUID(), "");
    EXPECT_FALSE(sorted.hasDefault());
}

TEST_F(MailServersModelTest, AConfigurationReplacesTheListAndItsDefaultOnlyWithWhatItCarries)
{
    QSignalSpy announced(&model, &MailServersModel::defaultChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.OnMailConfigChanged(MailConfig(R"({"MailServers":[
        {"Id":"B","UserAssignedName":"beta","MailServerAddress":"y.example"},
        {"Id":"C","UserAssignedName":"gamma","MailServerAddress":"c.example","Port":25}]})"));
    EXPECT_EQ(Ids(), QStringList({"B", "C"}));
    EXPECT_EQ(model.Rows()[0].address, "y.example") << "B changed in place";
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::UserRole + 2});
    // The default was A, which is gone: cleared and announced.
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(model.getDefaultMailServerGUID(), "");

    announced.clear();
    model.OnMailConfigChanged(MailConfig(R"({"DefaultSrvId":"C"})"));
    EXPECT_EQ(Ids(), QStringList({"B", "C"}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced[0][0].toString(), "C");
    model.OnMailConfigChanged(MailConfig(R"({"MailServers":[{"Id":"B"},{"Id":"C"}]})"));
    EXPECT_EQ(model.getDefaultMailServerGUID(), "C") << "a configuration without a default keeps it";
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(MailServersModelTest, StoringADefaultAnnouncesItEvenWhenItStaysOrTheListIsEmpty)
{
    QSignalSpy announced(&model, &MailServersModel::defaultChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetDefaultServer(L"A");
    EXPECT_EQ(announced.count(), 1);
    ASSERT_EQ(changed.count(), 1) << "the delegates mark the default row";
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 0));
    EXPECT_TRUE(changed[0][2].value<QList<int>>().isEmpty());
    model.Clear();
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(model.rowCount(), 0);
    model.SetDefaultServer(L"Z");
    EXPECT_EQ(announced.count(), 3);
    EXPECT_EQ(announced[2][0].toString(), "Z");
}

TEST_F(MailServersModelTest, AChangeReportsTheRolesOfTheFieldsItChanged)
{
    const struct
    {
        const char* record;
        QList<int> roles;
    } cases[] = {
        {R"({"Id":"A","Port":465})", {Qt::UserRole + 3}},
        {R"({"Id":"A","Port":465})", {}},
        {R"({"Id":"A"})", {}},
        {R"({"Id":"A","UserAssignedName":"A2","Password":"ff","SslTlsVersion":"TLSv1.3"})",
         {Qt::UserRole + 1, Qt::UserRole + 5, Qt::UserRole + 6}},
        {R"({"Id":"A","Username":"m2","MailServerAddress":"w.example","Port":25})",
         {Qt::UserRole + 2, Qt::UserRole + 4, Qt::UserRole + 3}},
        {R"({"Id":"nobody","Port":1})", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.OnMailServerChanged(MailRecord(c.record));
        if (c.roles.isEmpty())
        {
            EXPECT_EQ(changed.count(), 0);
            continue;
        }
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
        EXPECT_EQ(changed[0][2].value<QList<int>>(), c.roles);
    }
    EXPECT_EQ(model.get(0).value("mailSrvLogin").toString(), "m2");
    // A create of a known id is taken as a change.
    model.AddMailServer(MailRecord(R"({"Id":"B","Port":2525})"));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.get(1).value("mailSrvPort").toUInt(), 2525u);
}

TEST_F(MailServersModelTest, TheSortModelOrdersByNameThenAddressIgnoringCase)
{
    const struct
    {
        const char* what;
        std::vector<const char*> records;
        QStringList order;
    } cases[] = {
        {"names first, case ignored",
         {R"({"Id":"1","UserAssignedName":"beta","MailServerAddress":"x"})",
          R"({"Id":"2","UserAssignedName":"Alpha","MailServerAddress":"z"})"},
         {"2", "1"}},
        {"without names by address",
         {R"({"Id":"1","MailServerAddress":"mail.b"})", R"({"Id":"2","MailServerAddress":"mail.a"})"},
         {"2", "1"}},
        {"no separator between name and address",
         {R"({"Id":"1","UserAssignedName":"a","MailServerAddress":"c"})",
          R"({"Id":"2","UserAssignedName":"ab","MailServerAddress":"d"})"},
         {"2", "1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        model.Clear();
        for (const char* record : c.records)
            model.AddMailServer(MailRecord(record));
        QStringList order;
        for (int row = 0; row < sorted.rowCount(); ++row)
            order.append(sorted.get(row).value("mailSrvId").toString());
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(sorted.findRowById(c.order[0]), 0);
        EXPECT_EQ(sorted.findRowById(c.order[1]), 1);
    }
}

TEST_F(MailServersModelTest, TheSortModelPassesItsRowsAndCallsOn)
{
    // Alpha (A, the default) first, beta (B) second, in both.
    model.AddMailServer(MailRecord(R"({"Id":"C","UserAssignedName":"Able"})"));
    ASSERT_EQ(sorted.rowCount(), 3);
    EXPECT_EQ(sorted.get(0).value("mailSrvId").toString(), "C");
    EXPECT_EQ(sorted.findRowById("A"), 1);
    EXPECT_EQ(sorted.findRowByName("beta"), 2);
    EXPECT_EQ(sorted.findRowById("none"), -1);
    EXPECT_EQ(sorted.findRowByName("none"), -1);
    EXPECT_FALSE(sorted.canBeRemoved(1)) << "the default";
    EXPECT_TRUE(sorted.canBeRemoved(0));
    EXPECT_FALSE(sorted.canBeRemoved(-1));
    EXPECT_FALSE(sorted.canBeRemoved(3));
    EXPECT_TRUE(sorted.get(3).isEmpty());
    EXPECT_TRUE(sorted.hasDefault());
    EXPECT_EQ(sorted.getDefaultMailServerGUID(), "A");
    EXPECT_TRUE(sorted.doesIdExist("C"));
    EXPECT_FALSE(sorted.doesIdExist("c"));
}

TEST_F(MailServersModelTest, EveryRequestCarriesWhatTheServerExpects)
{
    const QString scrambled = ScrambledMailPassword("pässword");
    EXPECT_EQ(MailUnscrambled(scrambled), "pässword");
    EXPECT_EQ(scrambled, scrambled.toLower());
    EXPECT_EQ(scrambled.size(), QString("pässword").toUtf8().size() * 2);
    const std::wstring hex = scrambled.toStdWString();
    const struct
    {
        const char* what;
        std::function<void()> call;
        std::vector<std::wstring> sent;
    } cases[] = {
        {"a create scrambles the password",
         [this] { model.createMailServer("", "New", "n.example", "me", 587, "pässword", "TLSv1.2"); },
         {LR"(CreateMailServer {"Id":"","UserAssignedName":"New","MailServerAddress":"n.example","Port":587,)"
          LR"("Username":"me","Password":")" + hex + LR"(","WithTLS":true,"SslTlsVersion":"TLSv1.2"})"}},
        {"a change of a typed password scrambles it",
         [this] { model.changeMailServer("A", "Alpha", "z.example", "mailer", 25, "pässword", "", true); },
         {LR"(ChangeMailServer {"Id":"A","UserAssignedName":"Alpha","MailServerAddress":"z.example","Port":25,)"
          LR"("Username":"mailer","Password":")" + hex + LR"(","WithTLS":true,"SslTlsVersion":""})"}},
        {"a change of the row's password sends it as it is",
         [this] { model.changeMailServer("A", "Alpha", "z.example", "mailer", 25, "0a0b", "", false); },
         {LR"(ChangeMailServer {"Id":"A","UserAssignedName":"Alpha","MailServerAddress":"z.example","Port":25,)"
          LR"("Username":"mailer","Password":"0a0b","WithTLS":true,"SslTlsVersion":""})"}},
        {"a test mail carries no name",
         [this] { sorted.sendTestMail("A", "z.example", "mailer", 25, "0a0b", "SSLv3", false); },
         {LR"(SendTestMail {"Id":"A","UserAssignedName":"","MailServerAddress":"z.example","Port":25,)"
          LR"("Username":"mailer","Password":"0a0b","WithTLS":true,"SslTlsVersion":"SSLv3"})"}},
        {"the sort model passes a create on",
         [this] { sorted.createMailServer("", "", "a", "b", 1, "", "t"); },
         {LR"(CreateMailServer {"Id":"","UserAssignedName":"","MailServerAddress":"a","Port":1,)"
          LR"("Username":"b","Password":"","WithTLS":true,"SslTlsVersion":"t"})"}},
        {"and a change",
         [this] { sorted.changeMailServer("B", "beta", "x", "", 2, "p", "", false); },
         {LR"(ChangeMailServer {"Id":"B","UserAssignedName":"beta","MailServerAddress":"x","Port":2,)"
          LR"("Username":"","Password":"p","WithTLS":true,"SslTlsVersion":""})"}},
        {"delete", [this] { sorted.deleteMailServer("B"); }, {L"DeleteMailServer B"}},
        {"the default is asked for", [this] { sorted.setDefault("B"); },
         {LR"(ChangeMailConfig {"DefaultSrvId":"B"})"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QSignalSpy announced(&model, &MailServersModel::defaultChanged);
        c.call();
        EXPECT_EQ(Sent(), settingsmodeltest::CanonicalRequests(c.sent));
        EXPECT_EQ(announced.count(), 0) << "the default waits for the server";
    }
    EXPECT_EQ(Ids(), QStringList({"A", "B"}));
    EXPECT_EQ(model.getDefaultMailServerGUID(), "A");
}
} // namespace
