// The bridge as QML and the GUI controller use it: every property read (and
// the writable ones written) from QML, the session requests it sends, the
// loading statuses, the sessions list, the permission test, the error list
// and the signals the controller has it emit.

#include "BridgeFixture.h"
#include "QmlWarningRecorder.h"

#include "rest_api/PasswordChange.h"
#include "rest_api/SessionInfo.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RestPollState.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaProperty>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>
#include <set>

#include "controller/ControllerLog.h"
#include "controller/RequestOutcomes.h"
#include "qtsupport/DesktopHelpers.h"
#include "qtsupport/QtText.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace OrvAdmin::testdouble
{
namespace
{
using Ui::ErrorType;
using Ui::IQmlBridgeCalls;

// Exercises the bridge from both of its sides: QML expressions run through the fixture's Qml
// helper, and direct calls on the interface the controller uses. What comes out is compared as
// text, signals with TakeSignals and requests with TakeRequests. Both hand over what has gathered
// since the last take and empty the record, so tests call them once before a measured step to drop
// the effects of the setup. Request ids and bridge state start afresh in each test, which is why
// exact ids such as 1 and 2 can be expected.
class QmlBridgeSessionTest : public BridgeFixture
{
};

// One row of the property table below. A valid written value marks the property as writable, and
// it must differ from initial, otherwise the assignment would emit nothing and the count of one
// signal would fail.
struct PropertyCase
{
    // Serves three lookups: the QML path, the meta-object property and the expected signal name,
    // so "sessionId" must notify through "sessionIdChanged".
    const char* name;
    QVariant initial;
    // Invalid for a read-only property.
    QVariant written;
};

TEST_F(QmlBridgeSessionTest, QmlReadsEveryPropertyAndWritesTheWritableOnesWithOneSignalPerChange)
{
    const QVariantMap policy{{QStringLiteral("HideLiterals"), true}, {QStringLiteral("ShowLastLiteral"), false}};
    // Keep dataLoaded as the first row: the last check of this test takes the front of the
    // recorded signals and expects it to come from that row's write.
    const std::vector<PropertyCase> cases = {
        {"dataLoaded", false, true},
        {"loadingStep", QString(), {}},
        {"currentServer", 0, {}},
        {"currentServerState", 0, {}},
        {"serverStateA", 0, {}},
        {"partnerStateA", 0, {}},
        {"mainLinkStateA", 0, {}},
        {"reserveLinkStateA", 0, {}},
        {"serverStorageSyncStateA", false, {}},
        {"serverNetIdxA", 0, {}},
        {"serverStateB", 0, {}},
        {"partnerStateB", 0, {}},
        {"mainLinkStateB", 0, {}},
        {"reserveLinkStateB", 0, {}},
        {"serverStorageSyncStateB", false, {}},
        {"serverNetIdxB", 0, {}},
        {"serverCertificateRefusal", QString(), {}},
        {"devicesDiagnosticMode", false, {}},
        {"disableAutoGainControl", true, {}},
        {"loginUserName", QString(), QStringLiteral("op1")},
        {"currentUserId", QString(), QStringLiteral("user-7")},
        {"sessionId", QString(), QStringLiteral("s-1")},
        {"currentUserRole", 1, {}},
        {"userRightsRevision", 0, {}},
        {"dectRegistrationMode", 1, {}},
        {"buildRelease", QStringLiteral("v1.12.0.79"), {}},
        {"buildDate", QStringLiteral(" Dec  2 2025 04:39:29"), {}},
        {"buildFullInfo", QString::fromLatin1(kBuildText), {}},
        {"controllerModeEnabled", false, {}},
        {"controllerModeDeviceId", QString(), {}},
        {"passwordPolicyConfig", QVariantMap(), policy},
        {"serverConnectionId", QString(), QStringLiteral("c-2")},
        {"outputDeviceName", QString(), QStringLiteral("Speakers")},
        {"playbackQueueSizeMs", 0, 80},
        {"inputDeviceName", QString(), QStringLiteral("Mic")},
        {"recordQueueSizeMs", 0, 60},
        {"treeViewShowDeviceName", true, false},
        {"treeViewShowAbonentName", true, false},
        {"locale", QStringLiteral("en_DE"), {}},
        {"interceptSpace", false, true},
        {"uiLanguage", 0, QVariant::fromValue(OrvanelCommon::Ui::UiLanguage::ru_RU)},
    };
    const QMetaObject* meta = bridge->metaObject();
    std::set<std::string> declared;
    // Counting from propertyOffset leaves out what QObject itself declares, such as objectName, so
    // that only the bridge's own properties have to be listed.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        declared.insert(meta->property(i).name());
    // These four hold objects, not plain values, so they have no row here;
    // TheOwnedObjectsAreTheSameOnEveryRead reads them instead.
    std::set<std::string> covered = {"serversState", "mixerConfig", "serverIntercomConfig", "debugLogger"};
    for (const PropertyCase& c : cases)
        covered.insert(c.name);
    // Comparing the sets fails in both directions: for a property added to the bridge without a
    // row, and for a row whose property was removed or renamed.
    EXPECT_EQ(declared, covered) << "every property is read below";

    for (const PropertyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("_qml_bridge.") + QString::fromLatin1(c.name);
        const QMetaProperty property = meta->property(meta->indexOfProperty(c.name));
        // Converted forms are compared, not the variants themselves, so a row can hold a plain 1
        // where the bridge uses an enum such as UserRole.
        EXPECT_EQ(Qml(name).toString(), c.initial.toString());
        EXPECT_EQ(Qml(name).toBool(), c.initial.toBool());
        // This stops the test instead of going on, because the notify signal is used for the spy
        // below. A name the bridge does not have gives an invalid QMetaProperty and ends here too.
        ASSERT_TRUE(property.hasNotifySignal());
        EXPECT_EQ(property.notifySignal().name().toStdString(), std::string(c.name) + "Changed");
        // Ties the table to the declaration: a property that gains or loses its setter fails until
        // its row gains or loses a written value.
        EXPECT_EQ(property.isWritable(), c.written.isValid());
        if (!c.written.isValid())
            continue;
        // The spy listens to this property's own signal only, so other signals set off by the same
        // write would not disturb the count.
        QSignalSpy spy(bridge.get(), property.notifySignal());
        // Passing the value as a context property lets maps and enum values be assigned without
        // writing them as JavaScript literals.
        engine->rootContext()->setContextProperty(QStringLiteral("written"), c.written);
        // The same assignment runs twice: the first must emit and the second must stay silent, so
        // the count after both is 1.
        Qml(name + QStringLiteral(" = written"));
        Qml(name + QStringLiteral(" = written"));
        EXPECT_EQ(spy.count(), 1) << "an equal value emits nothing";
        EXPECT_EQ(property.read(bridge.get()), c.written);
    }
    EXPECT_EQ(TakeSignals().front(), "dataLoadedChanged(true)") << "the new value travels with the signal";
}

TEST_F(QmlBridgeSessionTest, TheOwnedObjectsAreTheSameOnEveryRead)
{
    const std::pair<const char*, QObject*> objects[] = {{"serversState", bridge->serversState()},
                                                        {"mixerConfig", bridge->mixerConfig()},
                                                        {"serverIntercomConfig", bridge->serverIntercomConfig()},
                                                        {"debugLogger", bridge->debugLogger()}};
    for (const auto& [name, object] : objects)
    {
        SCOPED_TRACE(name);
        const QString read = QStringLiteral("_qml_bridge.") + QString::fromLatin1(name);
        EXPECT_EQ(Qml(read).value<QObject*>(), object);
        // A getter that built a new object for each read would fail here, and anything QML had
        // connected to the earlier object would no longer hear the current one.
        EXPECT_TRUE(Qml(read + QStringLiteral(" === ") + read).toBool());
    }
}

TEST_F(QmlBridgeSessionTest, TheSessionCallsSendTheirRequestsAndReturnTheirIds)
{
    // Ids count up from 1, so the first login gets 1 and the repeated one gets 2; QML uses them to
    // match later answers to its calls.
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.logIn('op1', 'secret')")).toInt(), 1);
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.logIn('op1', 'secret', true)")).toInt(), 2)
        << "after the kick-out question";
    Qml(QStringLiteral("_qml_bridge.requestSessionsInfo()"));
    Qml(QStringLiteral("_qml_bridge.requestDeleteSession('s-9')"));
    // The new password comes before the old one in this call. The expected body below is filled by
    // field name, so swapped arguments would show up in the comparison.
    Qml(QStringLiteral("_qml_bridge.sendPasswordToServer('op1', 'new-pass', 'old-pass')"));
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.boolToString(true) + '/' + _qml_bridge.boolToString(false)")).toString(),
              QStringLiteral("Yes/No"));

    RestApi::PasswordChange change;
    change.login = L"op1";
    change.oldPassword = L"old-pass";
    change.newPassword = L"new-pass";
    // QML never passes a workstation id; the bridge has to add it itself, from the same identity
    // hash.
    change.workstationId = QtCommon::ToStdWString(QtCommon::GetClientIdentityHash());
    JSON::Value changeJson;
    change.ToJson(changeJson);
    EXPECT_EQ(TakeRequests(), (Texts{"Login(op1)", "Login(op1)", "GetSessions()", "MarkSessionForDeletion(s-9)",
                                     "ChangePassword(" + WideToUtf8(changeJson.ToString()) + ")"}));
    // Sending alone tells QML nothing: these calls emit no signal before an answer arrives.
    EXPECT_TRUE(TakeSignals().empty());
}

// The user's answer to the kick-out question is kept, but the login body
// has no member for it: the body is the same either way.
TEST_F(QmlBridgeSessionTest, TheKickOutAnswerIsKeptButTheLoginBodyHasNoMemberForIt)
{
    EXPECT_FALSE(bridge->kickOutOldSession()) << "before any login";
    struct Case
    {
        const char* call;
        bool kickOut;
    };
    // The answers alternate so that each false has to overwrite a true left by the call before.
    // The second row shows that leaving the argument out also resets the answer to false.
    const Case cases[] = {
        {"_qml_bridge.logIn('op1', 'secret', true)", true},
        {"_qml_bridge.logIn('op1', 'secret')", false},
        {"_qml_bridge.logIn('op1', 'secret', true)", true},
        {"_qml_bridge.logIn('op1', 'secret', false)", false},
    };
    std::wstring firstBody;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_NE(Qml(QString::fromLatin1(c.call)).toInt(), -1);
        EXPECT_EQ(bridge->kickOutOldSession(), c.kickOut);
        const std::wstring body = rest->LastLoginLogText();
        JSON::Value value;
        ASSERT_TRUE(JSON::ParseString(body, value)) << WideToUtf8(body);
        std::vector<std::wstring> keys;
        // The member names are gathered in the order the parsed body gives them, so an extra
        // member, for instance one for the kick-out answer, breaks the comparison.
        value.ForEachMember([&keys](const std::wstring& key, const JSON::Value&) { keys.push_back(key); });
        EXPECT_EQ(keys, (std::vector<std::wstring>{L"Language", L"Login", L"Password", L"WorkstationId"}));
        // The first body, sent with the answer true, becomes the reference; the two later calls
        // with false and the repeated true must produce exactly the same text.
        if (firstBody.empty())
            firstBody = body;
        EXPECT_EQ(body, firstBody);
    }
    EXPECT_EQ(TakeRequests(), (Texts{"Login(op1)", "Login(op1)", "Login(op1)", "Login(op1)"}));
}

// A login answered "password expired" also fails its own request id, so a
// view waiting on that id stops waiting; then the password change is asked
// for.
TEST_F(QmlBridgeSessionTest, AnExpiredPasswordEndsTheWaitOnTheLoginAndAsksForTheChange)
{
    // Plays the part of a login view. QtObject has no default property for children, so the
    // Connections object is held in a property of its own. The failure handler clears waitingFor
    // when the id matches, and the expiry handler notes whether the view was still waiting at that
    // moment, which makes the order of the two signals visible.
    const auto view = qttest::CreateFromQml(*engine, QStringLiteral(R"(
import QtQml
QtObject {
    property int waitingFor: -1
    property string failure
    property string expiredLogin
    property bool waitedWhenExpired: false
    function logIn() { waitingFor = _qml_bridge.logIn('op1', 'old') }
    property Connections outcomes: Connections {
        target: _qml_bridge
        function onRequestFailed(id, title, detail) {
            if (id === waitingFor) { waitingFor = -1; failure = title + '/' + detail }
        }
        function onPasswordExpired(login) { expiredLogin = login; waitedWhenExpired = waitingFor !== -1 }
    }
}
)"));
    ASSERT_NE(view, nullptr);
    QMetaObject::invokeMethod(view.get(), "logIn");
    const int id = view->property("waitingFor").toInt();
    ASSERT_NE(id, -1);
    TakeSignals();

    RestApi::ServiceException error;
    error.Status = 401;
    error.Title = L"Password expired";
    error.Detail = L"change it first";
    // Filling in the expiry information is what turns an ordinary failure into two reports:
    // requestFailed for the id, then passwordExpired with the login.
    error.passwordExpiration = RestApi::PasswordExpirationInfo{L"op1", true};
    const Ui::ControllerLog log;
    // The id must be the one the view stored, otherwise its handler ignores the failure and goes
    // on waiting.
    Ui::ReportRequestError(*bridge, OrvanelCommon::Event::RestClientRequestError(id, 1, error), log);

    EXPECT_EQ(view->property("waitingFor").toInt(), -1);
    EXPECT_EQ(view->property("failure").toString(), QStringLiteral("Password expired/change it first"));
    EXPECT_EQ(view->property("expiredLogin").toString(), QStringLiteral("op1"));
    // False proves that the failure arrived first: in the reverse order waitingFor would still
    // hold the id and this would be true. The expiredLogin check above shows that the expiry
    // handler did run, so this is not just the starting value.
    EXPECT_FALSE(view->property("waitedWhenExpired").toBool());
    EXPECT_EQ(TakeSignals(), (Texts{"requestFailed(" + std::to_string(id) + ",Password expired,change it first)",
                                    "passwordExpired(op1)"}));
}

TEST_F(QmlBridgeSessionTest, LogOutAnnouncesItselfBeforeTheRequestGoesOut)
{
    // A count that cannot occur here, so a signal that never fires is told apart from one that
    // fires with nothing sent.
    std::size_t sentAtSignal = 99;
    QObject::connect(bridge.get(), &Bridge::loggedOut, [&] { sentAtSignal = rest->Requests().size(); });
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.logOut()")).toInt(), 1);
    // Zero requests at the moment of the signal means that listeners hear of the logout before the
    // request is handed to the REST client.
    EXPECT_EQ(sentAtSignal, 0u);
    EXPECT_EQ(TakeRequests(), (Texts{"Logout()"}));
    EXPECT_EQ(TakeSignals(), (Texts{"loggedOut()"}));
}

TEST_F(QmlBridgeSessionTest, ARefusedRequestGivesMinusOne)
{
    // With the client refusing, no request id exists. The bridge answers -1, a value that real
    // ids, counting from 1, do not take, so QML can use it to mean "not waiting".
    rest->SetRefusing(true);
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.logIn('op1', 'secret')")).toInt(), -1);
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.logOut()")).toInt(), -1);
}

TEST(QmlBridgeWithoutRestClientTest, SendsNothingAndGivesMinusOne)
{
    // The brain is built by hand here instead of by the fixture, because the fixture always brings
    // a REST client along.
    testsupport::TempDir dir;
    Core::BaseBrainParams params;
    params.baseFolder = dir.Wide();
    AdminBrain brain(params, {}, RtpAudioControlFactory());
    Ui::QmlBridge bridge(brain);
    EXPECT_EQ(bridge.logIn(QStringLiteral("op1"), QStringLiteral("pw")), -1);
    QSignalSpy loggedOut(&bridge, &Ui::QmlBridge::loggedOut);
    EXPECT_EQ(bridge.logOut(), -1);
    // The logout is announced even though nothing could be sent, so the views still leave the
    // logged-in state.
    EXPECT_EQ(loggedOut.count(), 1);
    // The password dialog waits on its change: one never sent is reported.
    QSignalSpy changeFailed(&bridge, &Ui::QmlBridge::changePassExceptReturned);
    bridge.sendPasswordToServer(QStringLiteral("op1"), QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_EQ(changeFailed.count(), 1);
    EXPECT_EQ(changeFailed.at(0).at(0).toString(), QStringLiteral("The password change was not sent"));
    // These three have no result to compare; the point is that they return normally without a REST
    // client.
    bridge.requestSessionsInfo();
    bridge.updateMixerConfig();
    bridge.updateServerIntercomConfig();
    EXPECT_TRUE(bridge.buildRelease().isEmpty()) << "no build text given";
    EXPECT_TRUE(bridge.buildDate().isEmpty());
}

TEST_F(QmlBridgeSessionTest, EachLoadingStatusHasItsAnswer)
{
    struct Case
    {
        int status;
        // The type of request the status is about. It selects the text of a failure or of a
        // loading step; without a type, or with one that has no text of its own such as 18, a
        // failure reads "Loading error".
        std::optional<int> type;
        // Whether the data already counted as loaded when the status arrived. It decides several
        // answers: status 4 with type 5 emits loadingSlow() when this is false and nothing when it
        // is true.
        bool loadedBefore;
        Texts emitted;
    };
    // Statuses 0 and 6 take back dataLoaded before reporting the failure, and
    // dataLoadedChanged(false) appears only if it was true before. Status 1 sets it, so a repeated
    // 1 emits nothing. Status 2 asks the kick-out question only while nothing is loaded, and 8
    // gets no answer.
    const Case cases[] = {
        {0, 1, true, {"dataLoadedChanged(false)", "loadingInitialDataFailed(Authentication error)"}},
        {0, 5, true, {"dataLoadedChanged(false)", "loadingInitialDataFailed(Error loading devices list)"}},
        {0, 9, false, {"loadingInitialDataFailed(Error loading custom attributes config)"}},
        {0, 63, false, {"loadingInitialDataFailed(Error loading mixer config)"}},
        {0, 65, false, {"loadingInitialDataFailed(Error loading server intercom config)"}},
        {0, 67, false, {"loadingInitialDataFailed(Error loading dect config)"}},
        {0, 18, false, {"loadingInitialDataFailed(Loading error)"}},
        {0, std::nullopt, false, {"loadingInitialDataFailed(Loading error)"}},
        {1, std::nullopt, false, {"dataLoadedChanged(true)"}},
        {1, std::nullopt, true, {}},
        {2, std::nullopt, false, {"tryKickOutOldSession()"}},
        {2, std::nullopt, true, {}},
        {3, std::nullopt, true, {"sessionWasKickedOut()"}},
        // The load waits long: only a login under way hears of it.
        {4, 5, false, {"loadingSlow()"}},
        {4, 5, true, {}},
        {5, 5, false, {"loadingInitialDataFailed(The server answered too slowly; loading stopped)"}},
        {6, 1, true, {"dataLoadedChanged(false)", "loadingInitialDataFailed(Loading stopped)"}},
        // A step begins: a login under way names what it loads.
        {7, 5, false, {"loadingStepChanged(Loading the devices)"}},
        {7, 7, false, {"loadingStepChanged(Loading the connections)"}},
        {7, 5, true, {}},
        {8, std::nullopt, true, {}},
    };
    IQmlBridgeCalls& calls = *bridge;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.type.value_or(-1)));
        bridge->setDataLoaded(c.loadedBefore);
        // Setting the starting state may itself emit dataLoadedChanged, which must not be counted
        // as part of the answer to the status.
        TakeSignals();
        calls.ApplyLoadingStatus(c.status, c.type);
        EXPECT_EQ(TakeSignals(), c.emitted);
    }
    // The role was never changed from its initial 1, so even the two rows with status 1 must not
    // ask for a server configuration.
    EXPECT_TRUE(TakeRequests().empty()) << "an operator asks for no server state";
}

TEST_F(QmlBridgeSessionTest, LoadedDataAsksForTheStateOfEachActiveServerUnlessTheUserIsAnOperator)
{
    OrvanelCommon::RestPollState poll;
    // State 2 counts as active and 1 does not, so with A at 2 and B at 1 only server index 0 is
    // asked for below.
    poll.ServerStateA = 2;
    poll.ServerStateB = 1;
    bridge->setRedundancyState(poll);
    TakeRequests(); // the password policy of the newly active server

    // The role has to be in place before status 1 arrives, since the bridge decides at that moment
    // whether to ask.
    bridge->setCurrentUserRole(3);
    bridge->onLoadingStatus(1, std::nullopt);
    EXPECT_EQ(TakeRequests(), (Texts{"GetServerConfig(0)"}));

    // Now both servers are active and both are asked. Nothing is drained between the new state and
    // the status, so the exact list also shows that B becoming active sent no request of its own.
    poll.ServerStateB = 2;
    bridge->setRedundancyState(poll);
    bridge->onLoadingStatus(1, std::nullopt);
    EXPECT_EQ(TakeRequests(), (Texts{"GetServerConfig(0)", "GetServerConfig(1)"}));

    bridge->setCurrentUserRole(1);
    bridge->onLoadingStatus(1, std::nullopt);
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(QmlBridgeSessionTest, TheLoggedOutResetLeavesAnOperatorWithoutRights)
{
    // What the GUI controller does on login, loaded user and logout.
    IQmlBridgeCalls& calls = *bridge;
    calls.setLoginUserName(QStringLiteral("co1"));
    calls.setSessionId(QStringLiteral("s-1"));
    calls.setCurrentUserId(QStringLiteral("user-2"));
    calls.setCurrentUserRole(2);
    // The list holds a single value that is not Devices, so for role 2 the permission test below
    // gives false.
    calls.SetUserPermissions({0});
    calls.setDataLoaded(true);
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.currentUserRole")).toInt(), 2);
    EXPECT_FALSE(Qml(QStringLiteral("_qml_bridge.isCurrentUserPermission('Devices')")).toBool());
    TakeSignals();

    // The expected signals follow the order of these calls, one for each property that changes;
    // the emptied permission list adds no entry to the recorded text.
    calls.setDataLoaded(false);
    calls.setCurrentUserId(QString());
    calls.setLoginUserName(QString());
    calls.SetUserPermissions({});
    calls.setCurrentUserRole(1);
    calls.setSessionId(QString());
    EXPECT_EQ(TakeSignals(), (Texts{"dataLoadedChanged(false)", "currentUserIdChanged()", "loginUserNameChanged()",
                                    "currentUserRoleChanged()", "sessionIdChanged()"}));
    EXPECT_EQ(bridge->currentUserRole(), Ui::QmlBridge::UserRole::Operator);
    // Only role 2 is measured against the list. Once the role is back to 1, a known area is
    // granted although the list is now empty.
    EXPECT_TRUE(Qml(QStringLiteral("_qml_bridge.isCurrentUserPermission('Connections')")).toBool());

    calls.setCurrentUserRole(1);
    // 42 is mapped to Operator, which is already the current role, so the setter sees no change
    // and stays silent.
    calls.setCurrentUserRole(42);
    EXPECT_TRUE(TakeSignals().empty()) << "a number without a role is taken as Operator";
}

TEST_F(QmlBridgeSessionTest, PermissionsAreTestedByNameAndOnlyACoordinatorIsLimitedToHisList)
{
    struct Case
    {
        int role;
        const char* permission;
        bool held;
    };
    // For roles other than 2 the list is not consulted: role 1 holds SettingsUsers, which is not
    // in the list set below. A name that matches no permission is refused even for role 3.
    const Case cases[] = {
        {3, "Devices", true}, {3, "NoSuchArea", false},  {1, "SettingsUsers", true}, {0, "NoSuchArea", false},
        {2, "Devices", true}, {2, "Connections", false}, {2, "NoSuchArea", false},   {2, "SettingsServers", true},
    };
    // Set once and left alone while the loop switches roles, so changing the role must not alter
    // the stored list.
    bridge->setCurrentUserPermissions({static_cast<int>(OrvanelCommon::UiPermission::Devices),
                                       static_cast<int>(OrvanelCommon::UiPermission::SettingsServers)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.role) + " " + c.permission);
        bridge->setCurrentUserRole(c.role);
        EXPECT_EQ(
            Qml(QStringLiteral("_qml_bridge.isCurrentUserPermission('%1')").arg(QLatin1String(c.permission))).toBool(),
            c.held);
    }
}

// A binding that asks for a permission rests on the revision of the
// user's rights: it moves once with every change of the role or of the
// permission list, and not with an equal one.
TEST_F(QmlBridgeSessionTest, TheRevisionOfTheUsersRightsMovesWithEachChangeOfTheRoleOrThePermissions)
{
    const qttest::QmlWarningRecorder warnings;
    QSignalSpy revision(bridge.get(), &Ui::QmlBridge::userRightsRevisionChanged);
    QQmlComponent component(engine.get());
    // The comparison with the revision holds from the start; it is there so that the binding
    // depends on a property with a notify signal. The permission test is a plain function call,
    // and without the revision QML would never evaluate the binding again.
    component.setData(R"(
        import QtQuick
        QtObject {
            readonly property bool devices: _qml_bridge.userRightsRevision >= 0
                                            && _qml_bridge.isCurrentUserPermission("Devices")
        })",
                      QUrl());
    const std::unique_ptr<QObject> probe(component.create());
    ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
    const int devices = static_cast<int>(OrvanelCommon::UiPermission::Devices);
    // The steps build on each other, each starting from the role and list the one before left. The
    // first counts as a change because the role starts at 1, and the last shows an administrator
    // holding the permission with an empty list.
    const struct
    {
        const char* name;
        std::function<void()> change;
        // Used twice: as the number of signals expected and as the distance the revision must
        // move, so the counter cannot advance silently.
        int signals;
        bool devicesHeld;
    } steps[] = {
        {"a coordinator without it", [&] { bridge->setCurrentUserRole(2); }, 1, false},
        {"the same role again", [&] { bridge->setCurrentUserRole(2); }, 0, false},
        {"the permission listed", [&] { bridge->setCurrentUserPermissions({devices}); }, 1, true},
        {"the same list again", [&] { bridge->setCurrentUserPermissions({devices}); }, 0, true},
        {"the list emptied", [&] { bridge->setCurrentUserPermissions({}); }, 1, false},
        {"an administrator", [&] { bridge->setCurrentUserRole(3); }, 1, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The revision is compared relative to the start of the step, so the check does not depend
        // on how many changes came earlier.
        const int before = bridge->userRightsRevision();
        revision.clear();
        step.change();
        EXPECT_EQ(revision.count(), step.signals);
        EXPECT_EQ(bridge->userRightsRevision(), before + step.signals);
        // The binding is evaluated again directly when the signal is emitted, so no event loop has
        // to run before this read.
        EXPECT_EQ(probe->property("devices").toBool(), step.devicesHeld) << "the binding follows";
    }
}

// Both times are milliseconds since the epoch. Leaving out name and role gives a session without a
// known user.
RestApi::SessionInfo Session(const wchar_t* id, std::optional<std::wstring> name,
                             std::optional<OrvanelCommon::UserRole> role, std::uint64_t created,
                             std::uint64_t lastActivity)
{
    RestApi::SessionInfo session;
    session.id = id;
    session.userInfo.name = std::move(name);
    session.userInfo.role = role;
    session.createdTime = created;
    session.lastChangeDataRequestTime = lastActivity;
    return session;
}

TEST_F(QmlBridgeSessionTest, TheSessionsListLeavesTheOwnSessionOutAndShowsTheLeastRecentlyActiveFirst)
{
    using OrvanelCommon::UserRole;
    // The own id has to be known before the list is applied, since it is what the entries are
    // filtered by.
    bridge->setSessionId(QStringLiteral("own"));
    QSignalSpy spy(bridge.get(), &Bridge::sessionsInfoChanged);
    const std::uint64_t t0 = 1765000000000;
    IQmlBridgeCalls& calls = *bridge;
    // The rows are arranged so that a wrong rule shows. "own" has the earliest activity and would
    // lead the list if it were not dropped. The rest must sort by activity as +2000, +5000, +9000:
    // older, newer, anonymous. Sorting by creation would put "older" last, as it was created 100
    // ms after the others.
    calls.ApplySessionsInfo(std::make_shared<const std::vector<RestApi::SessionInfo>>(std::vector<RestApi::SessionInfo>{
        Session(L"newer", L"op2", UserRole::Operator, t0, t0 + 5000),
        Session(L"own", L"admin", UserRole::Admin, t0, t0 + 1000),
        Session(L"older", L"admin", UserRole::Admin, t0 + 100, t0 + 2000),
        Session(L"anonymous", std::nullopt, std::nullopt, t0, t0 + 9000),
    }));
    ASSERT_EQ(spy.count(), 1);
    const QVariantList list = spy.front().front().toList();
    ASSERT_EQ(list.size(), 3);
    // The expected times are formatted in local time here as well, so the test passes in any time
    // zone.
    const auto text = [](std::uint64_t ms)
    { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), Qt::LocalTime).toString(Qt::TextDate); };
    EXPECT_EQ(list[0].toMap(), (QVariantMap{{QStringLiteral("id"), QStringLiteral("older")},
                                            {QStringLiteral("name"), QStringLiteral("admin")},
                                            {QStringLiteral("role"), QStringLiteral("Admin")},
                                            {QStringLiteral("time_of_creation"), text(t0 + 100)},
                                            {QStringLiteral("last_activity_time"), text(t0 + 2000)}}));
    EXPECT_EQ(list[1].toMap().value(QStringLiteral("id")), QStringLiteral("newer"));
    EXPECT_EQ(list[1].toMap().value(QStringLiteral("role")), QStringLiteral("Operator"));
    const QVariantMap anonymous = list[2].toMap();
    EXPECT_EQ(anonymous.value(QStringLiteral("id")), QStringLiteral("anonymous"));
    EXPECT_EQ(anonymous.value(QStringLiteral("name")), QString()) << "shown, so that it can be closed";
    EXPECT_EQ(anonymous.value(QStringLiteral("role")), QString());

    // A null list is taken as an empty one and still announced, so QML clears what it was showing.
    calls.ApplySessionsInfo(nullptr);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.back().front().toList().isEmpty());
}

TEST_F(QmlBridgeSessionTest, AnErrorIsAnnouncedWithItsTimeAndTheListKeepsOnlyTheNewestLines)
{
    QSignalSpy spy(bridge.get(), &Bridge::newErrorAdded);
    Qml(QStringLiteral("_qml_bridge.logError('first')"));
    // QML passes the kind of error as a plain number; the controller's call on the next line
    // passes the ErrorType itself, and Notification arrives in the signal as 0.
    Qml(QStringLiteral("_qml_bridge.logError('second', 2)"));
    static_cast<IQmlBridgeCalls&>(*bridge).logError(QStringLiteral("third"), ErrorType::Notification);
    ASSERT_EQ(spy.count(), 3);
    const QString time = spy[0][0].toString();
    // Ten characters for the date, one space and eight for the time.
    EXPECT_EQ(time.size(), 19);
    EXPECT_TRUE(QDateTime::fromString(time, QStringLiteral("dd.MM.yyyy hh:mm:ss")).isValid()) << time.toStdString();
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral("first"));
    EXPECT_EQ(spy[0][2].toInt(), 1) << "a warning unless said otherwise";
    EXPECT_EQ(spy[1][2].toInt(), 2);
    EXPECT_EQ(spy[2][2].toInt(), 0);
    // The stored line carries the same time text as the signal, followed by a colon, a space and
    // the message.
    EXPECT_EQ(bridge->ErrorLines().front(), time + QStringLiteral(": first"));

    // Three lines are already stored, so kMaxErrorLines + 8 have been added in the end and the
    // eight oldest are gone: the three from above and the numbers 0 to 4. The list therefore
    // starts at 5 and ends at kMaxErrorLines + 4.
    for (int i = 0; i < Bridge::kMaxErrorLines + 5; ++i)
        bridge->logError(QString::number(i));
    ASSERT_EQ(bridge->ErrorLines().size(), Bridge::kMaxErrorLines);
    EXPECT_TRUE(bridge->ErrorLines().front().endsWith(QStringLiteral(": 5")));
    EXPECT_TRUE(
        bridge->ErrorLines().back().endsWith(QStringLiteral(": ") + QString::number(Bridge::kMaxErrorLines + 4)));
}

TEST_F(QmlBridgeSessionTest, TheControllersAnnouncementsBecomeTheBridgesSignals)
{
    IQmlBridgeCalls& calls = *bridge;
    // Each call must give one signal with its arguments unchanged and in the same order; the
    // paired texts differ so that a swap would be noticed.
    calls.EmitRequestCompleted(4);
    calls.EmitChangePassRequestCompleted();
    calls.EmitRequestFailed(5, QStringLiteral("Bad"), QStringLiteral("no such device"));
    calls.EmitChangePassExceptReturned(QStringLiteral("too short"), QStringLiteral("Refused"));
    calls.EmitPasswordExpired(QStringLiteral("op1"));
    calls.EmitManagementEnabled(QStringLiteral("D1"), true);
    calls.EmitScreenCleared(QStringLiteral("D1"), -1);
    calls.EmitShowAutomationMessage(QStringLiteral("Door"), QStringLiteral("Open"));
    EXPECT_EQ(TakeSignals(),
              (Texts{"requestCompleted(4)", "changePassRequestCompleted()", "requestFailed(5,Bad,no such device)",
                     "changePassExceptReturned(too short,Refused)", "passwordExpired(op1)",
                     "managementEnabled(D1,true)", "screenCleared(D1,-1)", "showAutomationMessage(Door,Open)"}));
}

TEST_F(QmlBridgeSessionTest, TheSavedLoginsAndTheSelectedConnectionAreWhatQmlReads)
{
    IQmlBridgeCalls& calls = *bridge;
    calls.SetConnectionLogins({{QStringLiteral("c1"), QStringLiteral("op1")}, {QStringLiteral("c2"), QString()}});
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.getLoginByServerConnectionId('c1')")).toString(), QStringLiteral("op1"));
    // An unknown connection id gives empty text, just as a known one without a saved login would,
    // so QML needs no separate check.
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.getLoginByServerConnectionId('c3')")).toString(), QString());

    auto connection = std::make_shared<ServerConnectionValue>();
    connection->Payload().ControllerModeEnabled = true;
    connection->Payload().ControllerModeDeviceId = L"D7";
    calls.SetCurrentServerConnection(connection);
    EXPECT_TRUE(Qml(QStringLiteral("_qml_bridge.controllerModeEnabled")).toBool());
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.controllerModeDeviceId")).toString(), QStringLiteral("D7"));
    // Both values differ from the initial false and empty text, so each has its own signal.
    EXPECT_EQ(TakeSignals(), (Texts{"controllerModeEnabledChanged()", "controllerModeDeviceIdChanged()"}));

    // A new object with the same controller mode values must stay silent: the bridge compares the
    // values, not the pointers. The edit is made on a copy so that the connection handed over
    // before stays as it was.
    auto same = std::make_shared<ServerConnectionValue>(*connection);
    same->Payload().Title = L"another title";
    calls.SetCurrentServerConnection(same);
    EXPECT_TRUE(TakeSignals().empty());
    same = std::make_shared<ServerConnectionValue>(*same);
    // Only the device id moves from D7 to D8, so the signal for the enabled flag must not come
    // along with it.
    same->Payload().ControllerModeDeviceId = L"D8";
    calls.SetCurrentServerConnection(same);
    EXPECT_EQ(TakeSignals(), (Texts{"controllerModeDeviceIdChanged()"}));

    // Without a connection both values fall back to false and empty text; as both were set before,
    // both changes are signalled.
    calls.SetCurrentServerConnection(nullptr);
    EXPECT_FALSE(calls.controllerModeEnabled());
    EXPECT_EQ(calls.controllerModeDeviceId(), QString());
    EXPECT_EQ(TakeSignals(), (Texts{"controllerModeEnabledChanged()", "controllerModeDeviceIdChanged()"}));
}
} // namespace
} // namespace OrvAdmin::testdouble
