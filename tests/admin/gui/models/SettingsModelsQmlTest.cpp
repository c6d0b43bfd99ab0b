// The users, mail servers and trunks models as the settings views reach
// them ("_users_model", "_mail_server_model" and its source model,
// "_trunks_model"): every invokable and slot called from QML in the order
// the classes declare them, each short form with its defaults, its answer
// as QML reads it and the requests the client took as JSON text; every
// signal received by a QML `Connections` with its argument.

#include "../controller/RecordingReceivers.h"
#include "../objects/EditTestSupport.h"

#include "ParsedJson.h"
#include "QmlCallOrder.h"
#include "SettingsRequestTexts.h"
#include "RecordingRequestClient.h"

#include "entries/TrunkStateEntry.h"
#include "entryobjects/TrunkStateObject.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"
#include "rest_api/MailServerData.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QMetaObject>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;

// The signal is watched on the sort model and on its source, and each sighting is tagged with
// where it was heard, so a signal passed on can be told from the original. take() hands over the
// collected texts and starts a new list, so a reading covers what came since the last one.
const char kSettingsQmlView[] = R"(
import QtQuick

Item {
    id: root
    property var seen: []
    function take() { const s = root.seen; root.seen = []; return s }
    Connections {
        target: _mail_server_model
        function onDefaultChanged(id) { root.seen.push("sorted:" + id) }
    }
    Connections {
        target: _mail_server_model.sourceModel
        function onDefaultChanged(id) { root.seen.push("source:" + id) }
    }
}
)";

// A text that does not parse fails the test but does not stop it; the record is returned as far as
// it was filled.
template <class Record> Record SettingsQmlRecord(std::string_view json)
{
    Record record;
    EXPECT_NO_THROW(record.FromJson(testsupport::ParsedJson(json)));
    return record;
}

// One call from QML: the method and the form (its signature), the
// expression, what JSON.stringify gives for its answer, and the requests
// the client took ("Operation {json}").
struct SettingsQmlCall
{
    // As the meta-object writes it.
    const char* signature;
    // Empty for signals, and for a slot or method that is not called from the table; such an entry
    // counts for the order check but runs nothing.
    QString call;
    QString answer;
    std::vector<std::wstring> sent;
};

class SettingsModelsQmlTest : public ::testing::Test
{
protected:
    SettingsModelsQmlTest()
    {
        // The ids do not follow the row numbers ("u-1" is row 2), so an id taken for a row would
        // be noticed. Bob alone is marked as blocked, which lets unlockUser be tried with and
        // without effect.
        for (const char* json : {R"({"Id":"u-2","Name":"alice","Role":"Admin"})",
                                 R"({"Id":"u-0","Name":"bob","Role":"Coordinator","Permissions":["Devices"],
                                     "Blocked":true})",
                                 R"({"Id":"u-1","Name":"carol","Role":"Operator"})"})
            users.AddUser(SettingsQmlRecord<RestApi::User>(json));
        // Added against their name order: A, "beta", is row 0 here and row 1 in the sort model, so
        // a row number that is not mapped gives the other server.
        for (const char* json : {R"({"Id":"A","UserAssignedName":"beta","MailServerAddress":"b.example","Port":25})",
                                 R"({"Id":"B","UserAssignedName":"Alpha","MailServerAddress":"a.example"})"})
            mail.AddMailServer(SettingsQmlRecord<RestApi::MailServerData>(json));
        mail.SetDefaultServer(L"A");
        auto trunkList = std::make_shared<std::vector<RestApi::TrunkState>>();
        for (const char* json : {R"({"Config":{"UniqueId":"T1","Title":"North","NumOfChannels":4}})",
                                 R"({"Config":{"UniqueId":"T2","Title":"South","NumOfChannels":2}})"})
            trunkList->push_back(SettingsQmlRecord<RestApi::TrunkState>(json));
        trunks.LoadTrunks(trunkList);
        // Requests left by the set-up are dropped, so the tests start from an empty client.
        editor.client.Clear();

        // The view's Connections look up the mail model by name for their targets, so the names
        // must be set before it is loaded.
        harness.SetContextProperty(QStringLiteral("_users_model"), &users);
        harness.SetContextProperty(QStringLiteral("_mail_server_model"), &sorted);
        harness.SetContextProperty(QStringLiteral("_trunks_model"), &trunks);
        // A constructor cannot use a fatal assertion, so a failed load is left as null in root for
        // each test to check first.
        root = harness.Load(QString::fromUtf8(kSettingsQmlView));
    }

    // Taking the requests also empties the client's record, which RunCalls uses to discard what
    // came before a call.
    std::vector<std::wstring> Sent() { return settingsmodeltest::TakeRequests(editor.client); }

    // The trunks model hands row objects to QML as plain numbers, so the expected answer is the
    // address in decimal. JavaScript numbers are exact up to 2^53, which covers ordinary
    // user-space addresses. The tables are filled before their calls run, so the row objects must
    // stay the same ones until the calls are done.
    QString Address(int row) const { return QString::number(reinterpret_cast<quintptr>(trunks.Rows()[row])); }

    // The calls follow the class's methods (signals and slots included) as
    // declared, then each is made from QML.
    void RunCalls(const QObject& model, const std::vector<SettingsQmlCall>& calls)
    {
        // A method added to the class, or moved within it, fails here until the table follows. The
        // meta-object lists a method with a default argument a second time without that argument,
        // so the short form needs its own entry after the full one.
        EXPECT_EQ(qmlcallorder::CalledMethods(calls), qmlcallorder::DeclaredMethods(*model.metaObject()))
            << model.metaObject()->className();

        for (const SettingsQmlCall& c : calls)
        {
            SCOPED_TRACE(c.call.toStdString());
            Sent();
            if (!c.call.isEmpty())
            {
                const QString expression = QStringLiteral("String(JSON.stringify(%1))").arg(c.call);
                EXPECT_EQ(harness.Eval(root, expression).toString(), c.answer);
            }
            // Also checked for entries without an expression; nothing was called there, so their
            // expected list has to be empty.
            EXPECT_EQ(Sent(), settingsmodeltest::CanonicalRequests(c.sent));
        }
    }

    // Members are made in this order. The editor holds the client that the models refer to, the
    // sort model refers to the mail model, and the trunks model takes the bridge. The harness
    // comes after the models, so the view is gone before the objects its names point to.
    std::shared_ptr<OrvAdmin::testdouble::CallLog> log = std::make_shared<OrvAdmin::testdouble::CallLog>();
    OrvAdmin::testdouble::RecordingBridge bridge{log};
    edittest::TestEditor editor;
    UsersModel users{editor.client};
    MailServersModel mail{editor.client};
    MailServersSortModel sorted{&mail};
    TrunksModel trunks{editor.client, bridge, editor};
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(SettingsModelsQmlTest, TheUsersModelAnswersEveryCallAsDeclared)
{
    ASSERT_NE(root, nullptr);
    const QString u = QStringLiteral("_users_model.");
    // The role numbers read 1 for Operator, 2 for Coordinator and 3 for Admin. An empty password
    // leaves its key out of the request. A tab becomes a permission if its value is true:
    // {Connections: true, Trunks: false} sends ["Connections"] for the Coordinator, while the
    // Operator gets an empty list although the map asks for one tab. Unlocking bob sends his id
    // and the flag alone; for carol, who is not blocked, nothing is sent.
    const std::vector<SettingsQmlCall> calls = {
        {"get(int)", u + "get(1).usrName", "\"bob\"", {}},
        {"get(int)", u + "get(1).usrVisibleTabs.Devices", "true", {}},
        {"get(int)", "Object.keys(_users_model.get(1)).sort()",
         R"(["display","id","usrBlockReason","usrBloked","usrName","usrPasswordExpirationTime","usrRole","usrVisibleTabs"])",
         {}},
        {"get(int)", "Object.keys(_users_model.get(3)).length", "0", {}},
        {"findRowByName(QString)", u + "findRowByName(\"carol\")", "2", {}},
        {"findRowByName(QString)", u + "findRowByName(\"Carol\")", "-1", {}},
        {"canBeRemoved(int)", u + "canBeRemoved(0)", "false", {}},
        {"canBeRemoved(int)", u + "canBeRemoved(2)", "true", {}},
        {"canBeRemoved(int)", u + "canBeRemoved(-1)", "false", {}},
        {"canBeAdded(QString)", u + "canBeAdded(\"alice\")", "false", {}},
        {"canBeAdded(QString)", u + "canBeAdded(\"dave\")", "true", {}},
        {"createUser(QString,int,QString,QVariantMap)", u + "createUser(\"dave\", 2, \"pw\", {Connections: true, Trunks: false})", "undefined",
         {LR"(CreateUser {"Id":"","Name":"dave","Password":"pw","Role":"Coordinator","Permissions":["Connections"]})"}},
        {"createUser(QString,int,QString)", u + "createUser(\"dave\", 2, \"\")", "undefined",
         {LR"(CreateUser {"Id":"","Name":"dave","Role":"Coordinator","Permissions":[]})"}},
        {"changeUser(QString,QString,int,QString,QVariantMap)", u + "changeUser(\"u-1\", \"carol\", 1, \"\", {Connections: true})", "undefined",
         {LR"(ChangeUser {"Id":"u-1","Name":"carol","Role":"Operator","Permissions":[]})"}},
        {"changeUser(QString,QString,int,QString)", u + "changeUser(\"u-1\", \"carol\", 3, \"new\")", "undefined",
         {LR"(ChangeUser {"Id":"u-1","Name":"carol","Password":"new","Role":"Admin","Permissions":[]})"}},
        {"deleteUser(QString)", u + "deleteUser(\"u-1\")", "undefined", {L"DeleteUser u-1"}},
        {"unlockUser(QString)", u + "unlockUser(\"u-0\")", "undefined", {LR"(ChangeUser {"Id":"u-0","Blocked":false})"}},
        {"unlockUser(QString)", u + "unlockUser(\"u-1\")", "undefined", {}},
        {"getUserRole(QString)", u + "getUserRole(\"bob\")", "2", {}},
        {"getUserRole(QString)", u + "getUserRole(\"nobody\")", "undefined", {}},
        {"getPersistentModelIndexById(QString)", u + "getPersistentModelIndexById(\"u-1\").row", "2", {}},
        {"getPersistentModelIndexById(QString)", u + "getPersistentModelIndexById(\"u-9\").valid", "false", {}},
        {"getAllUserVisibleTabs(int)", "Object.keys(_users_model.getAllUserVisibleTabs(2)).length", "26", {}},
        {"getAllUserVisibleTabs(int)", u + "getAllUserVisibleTabs(2).SettingsShortcuts", "true", {}},
        {"getAllUserVisibleTabs(int)", "Object.keys(_users_model.getAllUserVisibleTabs(3)).length", "0", {}},
    };
    RunCalls(users, calls);
    // The table relies on this too: after the deletion of u-1 has been sent, the lookup of its
    // index still finds it at row 2.
    EXPECT_EQ(users.rowCount(), 3) << "the rows wait for the server";
}

TEST_F(SettingsModelsQmlTest, TheMailModelsAnswerEveryCallAsDeclaredAndPassTheDefaultOn)
{
    ASSERT_NE(root, nullptr);
    const QString s = QStringLiteral("_mail_server_model.");
    const QString m = QStringLiteral("_mail_server_model.sourceModel.");
    // Taken from the function itself, so the tables say where a password goes out scrambled and
    // where as given, without fixing what the scrambled text looks like.
    const std::wstring scrambled = ScrambledMailPassword("pw").toStdWString();
    // Builds the expected text of a create, change or test request. Address, port, user name and
    // TLS parts are fixed because the calls in both tables pass the same values for them.
    const auto server = [](const wchar_t* op, const wchar_t* id, const wchar_t* name, const std::wstring& password) {
        return std::wstring(op) + LR"( {"Id":")" + id + LR"(","UserAssignedName":")" + name +
               LR"(","MailServerAddress":"m.example","Port":587,"Username":"me","Password":")" + password +
               LR"(","WithTLS":true,"SslTlsVersion":"TLSv1.2"})";
    };
    // The last flag of changeMailServer and sendTestMail decides the password: true sends it
    // scrambled, false as given; createMailServer has no such flag and scrambles it. sendTestMail
    // takes no name, so the name goes out empty. Row 0 is the default server and cannot be
    // removed; row 1 can.
    const std::vector<SettingsQmlCall> source = {
        {"defaultChanged(QString)", "", "", {}},
        {"testMailSent(QString)", "", "", {}},
        {"testMailFailed(QString,QString)", "", "", {}},
        {"get(int)", m + "get(1).mailSrvUserAssignedName", "\"Alpha\"", {}},
        {"get(int)", "Object.keys(_mail_server_model.sourceModel.get(-1)).length", "0", {}},
        {"findRowById(QString)", m + "findRowById(\"B\")", "1", {}},
        {"findRowByName(QString)", m + "findRowByName(\"beta\")", "0", {}},
        {"canBeRemoved(int)", m + "canBeRemoved(0)", "false", {}},
        {"canBeRemoved(int)", m + "canBeRemoved(1)", "true", {}},
        {"createMailServer(QString,QString,QString,QString,int,QString,QString)", m + R"(createMailServer("", "n", "m.example", "me", 587, "pw", "TLSv1.2"))",
         "undefined", {server(L"CreateMailServer", L"", L"n", scrambled)}},
        {"changeMailServer(QString,QString,QString,QString,int,QString,QString,bool)", m + R"(changeMailServer("A", "n", "m.example", "me", 587, "pw", "TLSv1.2", true))",
         "undefined", {server(L"ChangeMailServer", L"A", L"n", scrambled)}},
        {"deleteMailServer(QString)", m + "deleteMailServer(\"B\")", "undefined", {L"DeleteMailServer B"}},
        {"sendTestMail(QString,QString,QString,int,QString,QString,bool)", m + R"(sendTestMail("A", "m.example", "me", 587, "pw", "TLSv1.2", false))", "undefined",
         {server(L"SendTestMail", L"A", L"", L"pw")}},
        {"setDefault(QString)", m + "setDefault(\"B\")", "undefined", {LR"(ChangeMailConfig {"DefaultSrvId":"B"})"}},
        {"getDefaultMailServerGUID()", m + "getDefaultMailServerGUID()", "\"A\"", {}},
    };
    // Setting B as the default and deleting B send requests and leave the model alone: the last
    // entry still answers "A". The second table therefore starts from the same two servers and the
    // same default.
    RunCalls(mail, source);

    // The sort model's rows: Alpha (B) first, beta (A) second.
    const std::vector<SettingsQmlCall> proxy = {
        {"defaultChanged(QString)", "", "", {}},
        {"testMailSent(QString)", "", "", {}},
        {"testMailFailed(QString,QString)", "", "", {}},
        {"onDefaultChanged(QString)", "", "", {}},
        {"get(int)", s + "get(0).mailSrvId", "\"B\"", {}},
        {"get(int)", "Object.keys(_mail_server_model.get(2)).length", "0", {}},
        {"findRowById(QString)", s + "findRowById(\"A\")", "1", {}},
        {"findRowById(QString)", s + "findRowById(\"C\")", "-1", {}},
        {"findRowByName(QString)", s + "findRowByName(\"Alpha\")", "0", {}},
        {"canBeRemoved(int)", s + "canBeRemoved(1)", "false", {}},
        {"canBeRemoved(int)", s + "canBeRemoved(0)", "true", {}},
        {"canBeRemoved(int)", s + "canBeRemoved(5)", "false", {}},
        {"createMailServer(QString,QString,QString,QString,int,QString,QString)", s + R"(createMailServer("", "n", "m.example", "me", 587, "pw", "TLSv1.2"))",
         "undefined", {server(L"CreateMailServer", L"", L"n", scrambled)}},
        {"changeMailServer(QString,QString,QString,QString,int,QString,QString,bool)", s + R"(changeMailServer("A", "n", "m.example", "me", 587, "pw", "TLSv1.2", false))",
         "undefined", {server(L"ChangeMailServer", L"A", L"n", L"pw")}},
        {"deleteMailServer(QString)", s + "deleteMailServer(\"A\")", "undefined", {L"DeleteMailServer A"}},
        {"hasDefault()", s + "hasDefault()", "true", {}},
        {"setDefault(QString)", s + "setDefault(\"B\")", "undefined", {LR"(ChangeMailConfig {"DefaultSrvId":"B"})"}},
        {"getDefaultMailServerGUID()", s + "getDefaultMailServerGUID()", "\"A\"", {}},
        {"doesIdExist(QString)", s + "doesIdExist(\"B\")", "true", {}},
        {"doesIdExist(QString)", s + "doesIdExist(\"b\")", "false", {}},
        {"sendTestMail(QString,QString,QString,int,QString,QString,bool)", s + R"(sendTestMail("A", "m.example", "me", 587, "pw", "TLSv1.2", true))", "undefined",
         {server(L"SendTestMail", L"A", L"", scrambled)}},
    };
    // The rows are swapped against the first table: the default server is row 1 here, so
    // canBeRemoved refuses 1 and allows 0. Row 5 does not exist and is refused too. Ids compare
    // case-sensitively, as "b" is not found.
    RunCalls(sorted, proxy);

    // The default reaches the views from both; the slot passes it on.
    harness.Eval(root, QStringLiteral("take()"));
    // A is the default server, so its deletion leaves the model without a default, and the signal
    // carries an empty id.
    mail.OnMailServerDeleted(L"A");
    // The source's signal is heard first, then the one the sort model passes on; both texts end at
    // the colon because the id is empty.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("take()")).toStringList(), QStringList({"source:", "sorted:"}));
    EXPECT_EQ(harness.Eval(root, QStringLiteral("_mail_server_model.hasDefault()")).toBool(), false);
    harness.Eval(root, QStringLiteral("_mail_server_model.onDefaultChanged(\"X\")"));
    // Calling the slot makes the sort model emit and leaves the source silent, so there is no
    // "source:X".
    EXPECT_EQ(harness.Eval(root, QStringLiteral("take()")).toStringList(), QStringList({"sorted:X"}));
}

TEST_F(SettingsModelsQmlTest, TheTrunksModelAnswersEveryCallAsDeclared)
{
    ASSERT_NE(root, nullptr);
    const QString t = QStringLiteral("_trunks_model.");
    // The two getObject forms are told apart by what QML passes, a number for an address and a
    // text for an id. The comparisons with === show that QML gets the very same object, not an
    // equal one, and that getEmptyTrunk gives one object on repeated calls. What is not found is
    // null as an object, 0 as an address and -1 as a column role. A null object makes createTrunk
    // send nothing.
    const std::vector<SettingsQmlCall> calls = {
        {"getTrunkObject(int)", t + "getTrunkObject(1).dataObj.title", "\"South\"", {}},
        {"getTrunkObject(int)", t + "getTrunkObject(2)", "null", {}},
        {"getObject(qulonglong)", t + "getObject(" + Address(0) + ") === _trunks_model.getTrunkObject(0)", "true", {}},
        {"getObject(qulonglong)", t + "getObject(0)", "null", {}},
        {"getObject(QString)", t + "getObject(\"T2\") === _trunks_model.getTrunkObject(1)", "true", {}},
        {"getObject(QString)", t + "getObject(\"T9\")", "null", {}},
        {"getEmptyTrunk()", t + "getEmptyTrunk().dataObj.numOfChannels", "16", {}},
        {"getEmptyTrunk()", t + "getEmptyTrunk() === _trunks_model.getEmptyTrunk()", "true", {}},
        {"getTrunkObjectPtrById(QString)", t + "getTrunkObjectPtrById(\"T1\")", Address(0), {}},
        {"getTrunkObjectPtrById(QString)", t + "getTrunkObjectPtrById(\"\")", "0", {}},
        // QML cannot make the record: the C++ call below stands for it.
        {"createTrunk(OrvAdmin::Ui::TrunkData)", "", "", {}},
        {"createTrunk(OrvAdmin::Ui::TrunkStateObject*)", t + "createTrunk(_trunks_model.getTrunkObject(0))", "undefined",
         {LR"(CreateTrunk {"UniqueId":"T1","Title":"North","Comment":"","NumOfChannels":4,"Enabled":false,)"
          LR"("OperationMode":"Conference","X":{"AServerIpAddr0":"","AServerIpAddr1":"","AServerTcpPort":0,)"
          LR"("BServerIpAddr0":"","BServerIpAddr1":"","BServerTcpPort":0,"ServerSecureTCP":false,"TrunkIpAddrA0":"",)"
          LR"("TrunkIpAddrA1":"","TrunkIpAddrB0":"","TrunkIpAddrB1":""},"Y":{"AServerIpAddr0":"","AServerIpAddr1":"",)"
          LR"("AServerTcpPort":0,"BServerIpAddr0":"","BServerIpAddr1":"","BServerTcpPort":0,"ServerSecureTCP":false}})"}},
        {"createTrunk(OrvAdmin::Ui::TrunkStateObject*)", t + "createTrunk(null)", "undefined", {}},
        {"deleteTrunk(QString)", t + "deleteTrunk(\"T2\")", "undefined", {L"DeleteTrunk T2"}},
        {"getColumnRole(int)", t + "getColumnRole(0)", "262", {}},
        {"getColumnRole(int)", t + "getColumnRole(6)", "-1", {}},
        {"getSwitchToCreatedIdPtr()", t + "getSwitchToCreatedIdPtr()", Address(1), {}},
    };
    RunCalls(trunks, calls);

    TrunkData record;
    record.uniqueId = QStringLiteral("R1");
    // The type name in Q_ARG picks the overload, so it is written with its namespaces just as in
    // the table's signature; with no matching method invokeMethod returns false.
    ASSERT_TRUE(QMetaObject::invokeMethod(&trunks, "createTrunk", Q_ARG(OrvAdmin::Ui::TrunkData, record)));
    const std::vector<std::wstring> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 can match at the start alone, so this checks the prefix.
    EXPECT_EQ(sent[0].rfind(L"CreateTrunk {", 0), 0u);
    EXPECT_NE(sent[0].find(LR"("UniqueId":"R1")"), std::wstring::npos);
    EXPECT_EQ(trunks.rowCount(), 2) << "the rows wait for the server";
}
} // namespace
