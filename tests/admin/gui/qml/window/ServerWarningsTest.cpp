// The main window's server warnings and password change over a real QML
// bridge fed with poll states: the two warnings queue instead of covering
// each other, a change of the current server within the planned wait warns
// nobody and ends the wait, nothing warns before a configuration is loaded,
// a warning raised again while open takes the new role and stays open once;
// an expired password opens the password dialog under the server's policy,
// a refusal keeps it open with the server's text (else its title, else a
// text of its own), completion closes it, and one change typed into the
// dialog reaches the REST client once with no password in the debug log.

#include "../../bridge/BridgeFixture.h"
#include "../common/CommonDialogTestSupport.h"
#include "EnvTestDebugLog.h"
#include "WaitFor.h"
#include "rest_client/RestPollState.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The window's piece, its remote panel requests logged as
// "closeRemotePanels".
QString ServerWarningsHost()
{
    // The head leaves the host object open, so the closing brace after ServerWarnings ends it. The
    // wait of 600000 ms, ten minutes, keeps a planned wait from running out during a test; a test
    // about expiry sets its own value first.
    return commondialogtest::LoggingHostHead() + QStringLiteral(R"qml(
    ServerWarnings {
        id: warnings

        objectName: "warnings"
        anchors.fill: parent
        plannedServerChangeWait: 600000
        onCloseRemotePanelWindowsRequested: host.log.push("closeRemotePanels")
    }
}
)qml");
}

// Server states: 0 inactive, 1 passive, 2 active.
OrvanelCommon::RestPollState ServerWarningsPoll(int stateA, int stateB)
{
    // Sets just the two server states; the rest of the poll keeps the values RestPollState starts
    // with.
    OrvanelCommon::RestPollState poll;
    poll.ServerStateA = stateA;
    poll.ServerStateB = stateB;
    return poll;
}

// Joins the base class's bridge to a loaded ServerWarnings item. Tests push states in through the
// bridge and read the outcome from dialog properties, the host's log and the recorded signals and
// requests.
class ServerWarningsTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    // An ASSERT that fails here makes GoogleTest skip the test body, so the tests use the pointers
    // found here without checking them again.
    void SetUp() override
    {
        // Must come before Load: the QML looks the bridge up by this name while it is being
        // created.
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        root = harness.Load(ServerWarningsHost());
        ASSERT_NE(root, nullptr);
        warnings = harness.Find(QStringLiteral("warnings"));
        ASSERT_NE(warnings, nullptr);
        // The dialogs are found by objectName, so renaming one in the QML fails the setup.
        unavailable = warnings->findChild<QObject*>(QStringLiteral("serverUnavailableDialog"));
        changed = warnings->findChild<QObject*>(QStringLiteral("currentServerChangedDialog"));
        passwordDialog = warnings->findChild<QQuickItem*>(QStringLiteral("passwordChangeDialog"));
        ASSERT_TRUE(unavailable && changed && passwordDialog);
        // Server A active and current, before any configuration is loaded.
        Poll(2, 1);
        // Drops what setup itself caused, so a test that compares signals or requests starts from
        // an empty record with A current.
        TakeSignals();
        TakeRequests();
    }

    // Evaluates in the scope of the loaded root, which is why expressions can use the ids host and
    // warnings directly.
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    // The host's log since the last call, joined by commas.
    std::string TakeLog() { return Run(QStringLiteral("host.take()")).toString().toStdString(); }
    // Feeds one poll and settles before returning, so a test can read dialogs and messages on the
    // next line. The bridge compares with the poll before: after (2, 1), Poll(1, 2) makes B
    // current, while a following Poll(0, 2) changes only A's state.
    void Poll(int stateA, int stateB)
    {
        static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).ApplyPollState(ServerWarningsPoll(stateA, stateB));
        harness.Settle();
    }
    // Reads "visible", so a dialog still on its way out counts as open; Acknowledge therefore
    // waits for this to turn false.
    static bool Open(QObject* dialog) { return dialog->property("visible").toBool(); }
    static std::string Message(QObject* dialog) { return dialog->property("message").toString().toStdString(); }
    // Answers the open warning with Ok from the keyboard.
    void Acknowledge(QObject* dialog)
    {
        ASSERT_TRUE(Open(dialog));
        harness.Key(Qt::Key_Return);
        // Closing may take several rounds of events, so it is polled. The settle after it gives a
        // queued warning time to open before the caller looks. A failed ASSERT here leaves this
        // helper but not the calling test.
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness.Settle();
                return !Open(dialog);
            }));
        harness.Settle();
    }
    // The password dialog's content item named `name`.
    QQuickItem* PasswordPart(const char* name)
    {
        // The fields belong to the inner popup, so the search goes through it and not through the
        // outer dialog item.
        auto* popup = passwordDialog->findChild<QObject*>(QStringLiteral("loginPasswordDialog"));
        QQuickItem* found = popup ? popup->findChild<QQuickItem*>(QString::fromUtf8(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool PasswordDialogOpen() { return passwordDialog->property("opened").toBool(); }
    // Checks the focus before typing, since key presses go to whichever item holds it and would
    // otherwise land in another field unnoticed.
    void TypeInto(const char* field, const QString& text)
    {
        harness.Grab();
        harness.Click(PasswordPart(field));
        ASSERT_TRUE(PasswordPart(field)->hasActiveFocus()) << field;
        harness.Type(text);
    }

    // The pointers below refer to objects in the QML tree this harness loaded; findChild hands
    // over no ownership, so they are not to be deleted. As a member of the derived class the
    // harness is destroyed before the members of the base.
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
    QQuickItem* warnings = nullptr;
    QObject* unavailable = nullptr;
    QObject* changed = nullptr;
    QQuickItem* passwordDialog = nullptr;
};

TEST_F(ServerWarningsTest, TheSecondWarningWaitsUntilTheFirstIsClosed)
{
    bridge->setDataLoaded(true);
    Poll(1, 2);
    EXPECT_TRUE(Open(changed));
    EXPECT_EQ(Message(changed), "Unplanned transition A-B!");
    EXPECT_FALSE(Open(unavailable));

    // Clears the transition's signals so that the comparison below covers the second poll alone.
    TakeSignals();
    // B stays active and current, so this poll raises an unavailability warning and no second
    // transition.
    Poll(0, 2);
    EXPECT_EQ(TakeSignals(), (OrvAdmin::testdouble::Texts{"serverStateAChanged(0)", "serverWentIntoInactiveState(0)"}));
    // The request to close the panels goes out at once, although its warning still waits in the
    // queue. The single entry also shows that the transition before it asked for none.
    EXPECT_EQ(TakeLog(), "closeRemotePanels");
    EXPECT_FALSE(Open(unavailable)) << "not on top of the open warning";
    EXPECT_TRUE(Open(changed));

    Acknowledge(changed);
    EXPECT_TRUE(Open(unavailable));
    EXPECT_EQ(Message(unavailable), "Server A is unavailable!");
    Acknowledge(unavailable);
    EXPECT_FALSE(Open(changed)) << "nothing was queued behind the second";
}

TEST_F(ServerWarningsTest, AnUnavailableServerWarnsAtOnceAndAnUnplannedTransitionWaitsBehindIt)
{
    bridge->setDataLoaded(true);
    Poll(2, 0);
    EXPECT_TRUE(Open(unavailable));
    EXPECT_EQ(Message(unavailable), "Server B is unavailable!");
    EXPECT_EQ(TakeLog(), "closeRemotePanels");

    // B comes back as the active server while the warning about it is still open. That does not
    // withdraw the warning; it has to be answered before the transition shows.
    Poll(1, 2);
    EXPECT_FALSE(Open(changed)) << "waits for the unavailability warning";
    Acknowledge(unavailable);
    EXPECT_TRUE(Open(changed));
    EXPECT_EQ(Message(changed), "Unplanned transition A-B!");
    // The log was emptied above, so this covers the transition and both stages of the queue: none
    // of them closes remote panels.
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ServerWarningsTest, AChangeWithinThePlannedWaitWarnsNobodyAndEndsTheWait)
{
    bridge->setDataLoaded(true);
    EXPECT_EQ(Run(QStringLiteral("warnings.waitingForServerChange")).toBool(), false);
    Run(QStringLiteral("warnings.startWaitCurrentServerChanged()"));
    EXPECT_EQ(Run(QStringLiteral("warnings.waitingForServerChange")).toBool(), true);
    // The same poll that warns in other tests is swallowed here. With a ten minute wait the flag
    // can't have dropped by timeout, so the change itself must have ended it.
    Poll(1, 2);
    EXPECT_FALSE(Open(changed));
    EXPECT_EQ(Run(QStringLiteral("warnings.waitingForServerChange")).toBool(), false) << "the planned change ends it";

    // One wait covers one change: going back from B to A straight afterwards is unplanned again.
    Poll(2, 1);
    EXPECT_TRUE(Open(changed)) << "the next change was not asked for";
    EXPECT_EQ(Message(changed), "Unplanned transition B-A!");
}

TEST_F(ServerWarningsTest, AChangeAfterThePlannedWaitHasRunOutWarns)
{
    bridge->setDataLoaded(true);
    EXPECT_EQ(Run(QStringLiteral("warnings.plannedServerChangeWait")).toInt(), 600000);
    // One millisecond lets the wait run out by itself. No poll is sent meanwhile, so only the
    // expiry can clear the flag that the loop below watches.
    Run(QStringLiteral("warnings.plannedServerChangeWait = 1"));
    Run(QStringLiteral("warnings.startWaitCurrentServerChanged()"));
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            harness.Settle();
            return !Run(QStringLiteral("warnings.waitingForServerChange")).toBool();
        }));
    Poll(1, 2);
    EXPECT_TRUE(Open(changed));
}

TEST_F(ServerWarningsTest, ThePlannedWaitLastsTenSecondsUnlessSetOtherwise)
{
    // The fixture's item overrides the wait, so a second one without settings is created to read
    // the default. The string is compiled as a document of its own and needs its own import.
    EXPECT_EQ(Run(QStringLiteral("Qt.createQmlObject('import admin.gui; ServerWarnings {}', host)"
                                 ".plannedServerChangeWait"))
                  .toInt(),
              10000);
}

TEST_F(ServerWarningsTest, NothingWarnsBeforeAConfigurationIsLoaded)
{
    Poll(1, 2);
    Poll(0, 2);
    Poll(2, 1);
    // The bridge still tracks and reports changes before loading; what is absent is
    // "serverWentIntoInactiveState(0)" for the second poll, which the loaded bridge does send. The
    // second poll gives one entry because B's state and the current server stay the same.
    EXPECT_EQ(TakeSignals(), (OrvAdmin::testdouble::Texts{"currentServerChanged(1)", "serverStateAChanged(1)",
                                                          "serverStateBChanged(2)", "serverStateAChanged(0)",
                                                          "currentServerChanged(0)", "serverStateAChanged(2)",
                                                          "serverStateBChanged(1)"}));
    EXPECT_FALSE(Open(changed));
    EXPECT_FALSE(Open(unavailable));
    EXPECT_EQ(TakeLog(), "");

    // The last poll left A current, so the next one is a real A-B change and not a repeat.
    bridge->setDataLoaded(true);
    Poll(1, 2);
    EXPECT_TRUE(Open(changed));
}

TEST_F(ServerWarningsTest, AWarningRaisedAgainWhileOpenTakesTheNewRoleAndStaysOpenOnce)
{
    bridge->setDataLoaded(true);
    Poll(1, 2);
    ASSERT_TRUE(Open(changed));
    // Replaces the text of the open warning instead of queueing a second one: A-B becomes B-A, and
    // one answer is enough.
    Poll(2, 1);
    EXPECT_TRUE(Open(changed));
    EXPECT_EQ(Message(changed), "Unplanned transition B-A!");
    Acknowledge(changed);
    EXPECT_FALSE(Open(changed)) << "opened once, closed by one answer";
    EXPECT_FALSE(Open(unavailable));

    Poll(2, 0);
    ASSERT_TRUE(Open(unavailable));
    EXPECT_EQ(Message(unavailable), "Server B is unavailable!");
    // Server A goes too, and B, back, becomes the current server.
    Poll(0, 2);
    EXPECT_TRUE(Open(unavailable));
    EXPECT_EQ(Message(unavailable), "Server A is unavailable!");
    // One entry for each server that went inactive. The log has not been taken since setup, so the
    // three transitions so far added nothing.
    EXPECT_EQ(TakeLog(), "closeRemotePanels,closeRemotePanels");
    // The transition came while the unavailability warning was open: it
    // waits behind it.
    EXPECT_FALSE(Open(changed));
    Acknowledge(unavailable);
    EXPECT_TRUE(Open(changed));
    EXPECT_EQ(Message(changed), "Unplanned transition A-B!");
    Acknowledge(changed);
    EXPECT_FALSE(Open(unavailable));
}

TEST_F(ServerWarningsTest, AnExpiredPasswordOpensTheDialogUnderTheServersPolicy)
{
    struct Case
    {
        const char* name;
        QVariantMap policy;
        bool hideLiterals;
        bool showLastLiteral;
    };
    // A key missing from the policy counts as false. The third case follows one that hid literals
    // and sets the key to false, so a value left over from the second would show.
    const Case cases[] = {
        {"no policy", {}, false, false},
        {"hiding", {{QStringLiteral("HideLiterals"), true}}, true, false},
        {"last literal",
         {{QStringLiteral("ShowLastLiteral"), true}, {QStringLiteral("HideLiterals"), false}},
         false,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bridge->setPasswordPolicyConfig(c.policy);
        static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).EmitPasswordExpired(QStringLiteral("op1"));
        harness.Settle();
        ASSERT_TRUE(PasswordDialogOpen());
        EXPECT_EQ(passwordDialog->property("dialogLabel").toString(),
                  QStringLiteral("Your password is expired! Please enter a new password!"));
        EXPECT_EQ(passwordDialog->property("userlogin").toString(), QStringLiteral("op1"));
        EXPECT_FALSE(passwordDialog->property("needAuthorization").toBool());
        EXPECT_EQ(passwordDialog->property("passwordPolicyHideLiterals").toBool(), c.hideLiterals);
        EXPECT_EQ(passwordDialog->property("passwordPolicyShowLastLiteral").toBool(), c.showLastLiteral);
        // Called while the dialog is open: label and login are replaced in place, and the single
        // Escape below still closes it, leaving it shut for the next case.
        Run(QStringLiteral("warnings.changePassword('op2', 'Change password')"));
        EXPECT_EQ(passwordDialog->property("dialogLabel").toString(), QStringLiteral("Change password"))
            << "the user's request takes the open dialog";
        EXPECT_EQ(passwordDialog->property("userlogin").toString(), QStringLiteral("op2"));
        harness.Key(Qt::Key_Escape);
        EXPECT_FALSE(PasswordDialogOpen());
    }
}

TEST_F(ServerWarningsTest, OnePasswordChangeReachesTheRestClientOnceAndNeverTheDebugLog)
{
    // Attached before anything is typed, so the record covers the typing, the request, the
    // refusals and the completion.
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog attached(log);
    const QColor background = passwordDialog->property("popupBackgroundColor").value<QColor>();
    EXPECT_EQ(background, Run(QStringLiteral("Style.pageBackgroundColor")).value<QColor>());
    EXPECT_EQ(passwordDialog->property("commonButtonColor").value<QColor>(),
              Run(QStringLiteral("Style.palette.button")).value<QColor>());

    Run(QStringLiteral("warnings.changePassword('op1', 'Change password')"));
    harness.Settle();
    ASSERT_TRUE(PasswordDialogOpen());
    // Typed without a click: the dialog is expected to open with the focus in the old password's
    // field, and the request body below proves it.
    harness.Type(QStringLiteral("Old-Secret-1"));
    TypeInto("newPasswordField", QStringLiteral("New-Secret-2"));
    TypeInto("confirmPasswordField", QStringLiteral("New-Secret-2"));
    harness.Key(Qt::Key_Return);
    const auto sent = rest->Requests(L"ChangePassword");
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_EQ(sent[0].args.size(), 1U);
    // The quotes are part of the search, so each value must appear whole and not as a piece of a
    // longer string.
    const std::wstring& body = sent[0].args[0];
    for (const wchar_t* part : {L"\"op1\"", L"\"Old-Secret-1\"", L"\"New-Secret-2\""})
        EXPECT_NE(body.find(part), std::wstring::npos) << ::WideToUtf8(body);
    EXPECT_TRUE(PasswordDialogOpen()) << "open until the server answers";

    // The server refuses: the dialog stays with its reason; a second try
    // is a second request.
    // The line is never empty: a failure without the server's detail shows
    // its title, one without either a text of its own.
    struct Refusal
    {
        QString detail;
        QString title;
        QString shown;
    };
    // Each round emits a refusal into the dialog left open by the one before, so the line must
    // also replace its earlier text. The last case has neither detail nor title and falls through
    // to the built-in sentence.
    for (const Refusal& refusal : {Refusal{QStringLiteral("The password was used before"), QStringLiteral("Refused"),
                                           QStringLiteral("The password was used before")},
                                   Refusal{QString(), QStringLiteral("Refused"), QStringLiteral("Refused")},
                                   Refusal{QString(), QString(), QStringLiteral("The password was not changed")}})
    {
        SCOPED_TRACE(refusal.shown.toStdString());
        static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).EmitChangePassExceptReturned(refusal.detail,
                                                                                          refusal.title);
        harness.Settle();
        EXPECT_TRUE(PasswordDialogOpen());
        EXPECT_EQ(PasswordPart("errorLine")->property("text").toString(), refusal.shown);
    }
    // Requests returns what was recorded without removing it, so this is the total: three refusals
    // caused no automatic resend.
    EXPECT_EQ(rest->Requests(L"ChangePassword").size(), 1U);

    static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).EmitChangePassRequestCompleted();
    harness.Settle();
    EXPECT_FALSE(PasswordDialogOpen());
    // The field can still be found after closing because the popup is kept, so its text has to be
    // cleared explicitly rather than vanish with it.
    EXPECT_EQ(PasswordPart("passwordField")->property("text").toString(), QString()) << "nothing kept";
    EXPECT_EQ(rest->Requests(L"ChangePassword").size(), 1U);

    for (const auto& record : log->Records())
        for (const wchar_t* secret : {L"Old-Secret-1", L"New-Secret-2"})
            EXPECT_EQ(record.text.find(secret), std::wstring::npos) << ::WideToUtf8(record.text);
}
TEST_F(ServerWarningsTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    // Installing a translator does not refresh bindings already evaluated; retranslate makes the
    // engine evaluate them again with the new catalogue.
    harness.Engine().retranslate();
    bridge->setDataLoaded(true);
    Poll(2, 0);
    EXPECT_EQ(Message(unavailable), "Сервер B недоступен!");
    Poll(1, 2);
    Acknowledge(unavailable);
    EXPECT_EQ(Message(changed), "Незапланированный переход A-B!");
    static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).EmitPasswordExpired(QStringLiteral("op1"));
    harness.Settle();
    EXPECT_EQ(passwordDialog->property("dialogLabel").toString().toStdString(),
              "Срок действия вашего пароля истек! Необходимо обновить пароль!");
    // The application object outlives this test, so the catalogue is taken out again; otherwise
    // later tests in the same process would read Russian texts where they compare English ones.
    QCoreApplication::removeTranslator(&translator);
    harness.Engine().retranslate();
}
} // namespace
