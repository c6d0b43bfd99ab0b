// The login form over a real QML bridge (whose REST client records what is
// sent) and the real sorted list of connection profiles: which profile, login
// and field it starts with, choosing a profile, the selection while the list
// re-sorts or loses rows, when a login may be sent and how often, how each of
// the bridge's events ends a login and sets the message, the session notice,
// the password's echo by policy, and the Caps Lock and keyboard-language hints
// read again after a key is released.

#include "../../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"
#include "support/UnstoredProfiles.h"

#include "brain/IAdminGuiController.h"
#include "config/ServerConnection.h"
#include "controller/IKeyboardLanguageSource.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"
#include "rest_client/RestPollState.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
// The brain's GUI controller as the bridge asks it about the keyboard: the
// layout's language and Caps Lock are what the test sets.
class LoginFormKeyboard final : public IAdminGuiController, public Ui::IKeyboardLanguageSource
{
public:
    using IAdminGuiController::IAdminGuiController;

    int Run(std::unique_ptr<QGuiApplication>&&, std::unique_ptr<QtCommon::UiDebugLogSniffer>&&) override { return 0; }
    // The test sets these members straight on the double, so the bridge sees a new value as soon
    // as it asks again. No signal goes with a change, which is why the form needs an occasion of
    // its own, such as a key release, to ask.
    QString GetCurrentKeyboardLanguage() const override { return language; }
    bool IsCapsLockOn() const override { return capsLock; }

    QString language;
    bool capsLock = false;
};

// The fixture's constructor takes this function's address. Keyboard() casts the brain's controller
// back to LoginFormKeyboard, so the type made here and the type named in that cast must stay the
// same.
IAdminGuiController* LoginFormMakeKeyboard(AdminBrain&, int controllerId)
{
    return new LoginFormKeyboard(controllerId);
}

// The login of the profile the client makes when none is saved.
QString LoginFormDefaultLogin()
{
    // Taken from the defaults rather than written out, so the login saved for the default profile
    // follows SetDefaults(). The test of the development password also expects it to read "admin".
    OrvAdmin::ServerConnection defaults;
    defaults.SetDefaults();
    return QString::fromStdWString(defaults.Login);
}

// LoadForm() puts the development password in place of %1, between the quotes, so an empty one
// becomes an empty QML string. The stack here has no size and no page: it only gives the form's
// stackView property a value, and the form itself fills the host.
const char* const kLoginFormHost = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    width: 800
    height: 600
    StackView {
        id: stack
    }
    LoginForm {
        objectName: "form"
        anchors.fill: parent
        focus: true
        stackView: stack
        developmentPassword: "%1"
    }
}
)";

// The form as the main window holds it: the first page of a stack that
// fills the window.
const char* const kLoginFormStackHost = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    width: 800
    height: 600
    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: LoginForm {
            objectName: "form"
            stackView: stack
            developmentPassword: "%1"
        }
    }
}
)";

// A test first adds its profiles, then calls LoadForm(), then sets the server's state and types or
// clicks. The order matters: LoadForm() is what gives the saved logins to the bridge and fills the
// item pointers that the other helpers use.
class LoginFormTest : public BridgeFixture
{
protected:
    LoginFormTest() : BridgeFixture(true, {}, &LoginFormMakeKeyboard) {}

    // The settings pages the form opens store view settings of their own.
    guitest::TempAppSettings appSettings;

    // The cast is to a reference, so a controller of another type throws std::bad_cast here
    // instead of giving a null that fails later.
    LoginFormKeyboard& Keyboard() { return dynamic_cast<LoginFormKeyboard&>(*Brain().GetGuiController()); }

    // A saved profile and, when not empty, the login saved with it.
    void AddProfile(const QString& id, const QString& title, const QString& login = {})
    {
        // The defaults go in first and the id and title over them; the other way round,
        // SetDefaults() could overwrite both. The login is not written to the payload but to the
        // `logins` map under the same id, and it reaches the bridge only at the next LoadForm().
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload().SetDefaults();
        value->Payload().Id = id.toStdWString();
        value->Payload().Title = title.toStdWString();
        list.AppendConnection(value);
        if (!login.isEmpty())
            logins[id] = login;
    }

    // The form as the program starts it with the profile `chosen`.
    void LoadForm(const QString& chosen, bool debug = false, const QString& developmentPassword = {},
                  const char* hostText = kLoginFormHost)
    {
        // Logins and the chosen id are on the bridge before the QML is loaded, because the form
        // picks its row, its login and its first focused field while it starts.
        bridge->setServerConnectionLogins(logins);
        (void)bridge->doSetServerConnectionId(chosen, false);
        // The context properties must exist before Load(): the form's bindings are evaluated as it
        // is created and look these names up then.
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness.SetContextProperty(QStringLiteral("_server_conn_model"), &sorted);
        harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), debug);
        QQuickItem* host = harness.Load(QString::fromUtf8(hostText).arg(developmentPassword));
        ASSERT_NE(host, nullptr);
        // Looked up again on every load, since many tests load the form once per case and the
        // items of the earlier form must not be used for the new one. The items belong to the QML
        // scene, not to the fixture.
        form = harness.Find(QStringLiteral("form"));
        box = harness.Find(QStringLiteral("connBox"));
        loginInput = harness.Find(QStringLiteral("loginInput"));
        passwordInput = harness.Find(QStringLiteral("passwordInput"));
        loginButton = harness.Find(QStringLiteral("loginButton"));
        message = harness.Find(QStringLiteral("authErrorLabel"));
    }

    // Server A in `state` (0 Inactive, 1 Standby, 2 Active), B inactive: A is
    // the current server.
    void ServerState(int state)
    {
        // Only A's state is set; B keeps the value a new RestPollState has. Besides allowing or
        // forbidding a login, a change of state ends a running one and clears its message, so
        // tests also use ServerState(0) to tidy up between cases.
        OrvanelCommon::RestPollState poll;
        poll.ServerStateA = state;
        bridge->setRedundancyState(poll);
        harness.Settle();
    }

    // The login requests the REST client was given.
    std::size_t LoginsSent() { return rest->Requests(L"Login").size(); }

    // Types into the field after giving it the focus.
    void TypeInto(QQuickItem* field, const QString& text)
    {
        // The text is added to what the field holds and does not replace it: typing "x" into a
        // login field with "alice" gives "alicex".
        field->forceActiveFocus();
        harness.Type(text);
    }

    // Server Active, a password typed and Enter pressed: the form waits for
    // the bridge.
    void StartLogin()
    {
        // The state comes first because Enter sends a login only while the server is Active. The
        // password is typed so that a test can see afterwards whether an event kept "secret" or
        // emptied the field.
        ServerState(2);
        TypeInto(passwordInput, QStringLiteral("secret"));
        harness.Key(Qt::Key_Return);
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(form->property("loadingInProgress").toBool()) << "the login never started";
    }

    // Opens the profile box and clicks the row of the sorted list.
    void Choose(int row)
    {
        // `row` counts in title order, not in the order the profiles were added. With Alpha, Beta
        // and Gamma, Choose(1) clicks Beta.
        harness.Click(box);
        auto* popup = box->property("popup").value<QObject*>();
        ASSERT_NE(popup, nullptr);
        // While a popup plays its opening transition it is already visible but not yet opened, so
        // either one is enough.
        ASSERT_TRUE(popup->property("opened").toBool() || popup->property("visible").toBool());
        // The list lays its rows out for the next frame.
        harness.Grab();
        harness.Settle();
        auto* view = popup->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(view, nullptr);
        // itemAtIndex() gives null for a row whose delegate has not been created, which is why a
        // frame is drawn before this call. The null then ends in the assertion with the row's
        // number.
        auto* entry =
            qobject_cast<QQuickItem*>(harness.Eval(view, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
        ASSERT_NE(entry, nullptr) << "no row " << row;
        harness.Click(entry);
    }

    // These getters return std::string so that a failed comparison prints readable text. They read
    // the properties at the moment of the call, so after a change that is not applied at once the
    // test settles first.
    static std::string Text(QQuickItem* item) { return item->property("text").toString().toStdString(); }
    std::string Login() { return form->property("login").toString().toStdString(); }
    std::string Password() { return form->property("password").toString().toStdString(); }
    // The value is the profile's id, while displayText is its title. The id stays the same when
    // the list re-sorts, so it tells whether the same profile is selected even though BoxRow() has
    // changed.
    std::string Chosen() { return box->property("currentValue").toString().toStdString(); }
    int BoxRow() { return box->property("currentIndex").toInt(); }
    QObject* Notice() { return form->findChild<QObject*>(QStringLiteral("sessionNotice")); }

    // Keyed by profile id. A profile missing here has no saved login, which the form treats
    // differently from a saved one: it starts in the login field, and choosing such a profile
    // keeps the typed login.
    Ui::ConnectionLogins logins;
    // The form's tests store no profile.
    guitest::UnstoredProfiles profiles;
    // References into `profiles`, which must therefore be declared before them. `list` takes whole
    // connection values, while `sorted` is what the form shows and what tests edit by sorted row.
    Ui::ServerConnectionsListModel& list = profiles.list;
    Ui::ServerConnectionsSortModel& sorted = profiles.sorted;
    // Declared last: the view goes before the models and the bridge.
    guitest::QmlViewHarness harness;
    // Null until LoadForm() has run.
    QQuickItem* form = nullptr;
    QQuickItem* box = nullptr;
    QQuickItem* loginInput = nullptr;
    QQuickItem* passwordInput = nullptr;
    QQuickItem* loginButton = nullptr;
    QQuickItem* message = nullptr;
};

TEST_F(LoginFormTest, StartUpSelectsTheChosenProfileFillsItsLoginAndFocusesTheNextField)
{
    // Added against the order of their titles, so a sorted row cannot be mistaken for the order of
    // adding: C1 "Plant B" is added first but sits in row 1, behind C2 "Plant A" in row 0.
    AddProfile(QStringLiteral("C1"), QStringLiteral("Plant B"), QStringLiteral("alice"));
    AddProfile(QStringLiteral("C2"), QStringLiteral("Plant A"));
    const struct
    {
        const char* chosen;
        int row; // in the sorted list
        const char* login;
        const char* focused; // the field that has the active focus
    } cases[] = {
        {"C1", 1, "alice", "passwordInput"},
        {"C2", 0, "", "loginInput"},
        {"gone", -1, "", "loginInput"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        LoadForm(QString::fromUtf8(c.chosen));
        EXPECT_EQ(BoxRow(), c.row);
        EXPECT_EQ(Login(), c.login);
        EXPECT_EQ(Password(), "");
        // The focus goes to the first field still to be filled: the password when the profile
        // brought a login, otherwise the login. An id that matches no profile counts as having no
        // login.
        EXPECT_TRUE(harness.Find(QString::fromUtf8(c.focused))->hasActiveFocus());
    }
    EXPECT_EQ(Text(box->property("contentItem").value<QQuickItem*>()), "") << "no profile shown for an unknown id";
    LoadForm(QStringLiteral("C1"));
    EXPECT_EQ(box->property("displayText").toString().toStdString(), "Plant B");
    // The frame is drawn so that the layout has given the box its final height before it is
    // compared with the height of the font.
    harness.Grab();
    EXPECT_GE(box->height(), QFontMetricsF(box->property("font").value<QFont>()).height())
        << "the profile's title fits the box";
    EXPECT_EQ(Text(message), " ") << "the blank keeps the message's line";
    QQuickItem* settings = harness.Find(QStringLiteral("connSettingsButton"));
    EXPECT_EQ(Text(settings), "...");
    EXPECT_TRUE(settings->isEnabled());
    EXPECT_GT(settings->width(), 0);
}

TEST_F(LoginFormTest, TheDevelopmentPasswordIsFilledOnlyForTheDefaultAdministratorInADevelopmentBuild)
{
    list.createDefaultConnection();
    // The default profile's id is made by the model, so it is read back. Row 0 is certain to be
    // that profile only while it is the only one, hence before "Operators" is added.
    const QString defaultId = sorted.get(0).value(QStringLiteral("id")).toString();
    ASSERT_FALSE(defaultId.isEmpty());
    logins[defaultId] = LoginFormDefaultLogin();
    AddProfile(QStringLiteral("OP"), QStringLiteral("Operators"), QStringLiteral("operator"));
    // The first case meets every condition and each other case changes just one of them, so an
    // empty password in a later row points to that single condition.
    const struct
    {
        const char* what;
        bool defaultProfile;
        bool debug;
        const char* developmentPassword;
        bool hideLiterals;
        const char* password;
    } cases[] = {
        {"development build", true, true, "dev-pass", false, "dev-pass"},
        {"release build", true, false, "dev-pass", false, ""},
        {"literals hidden", true, true, "dev-pass", true, ""},
        {"another login", false, true, "dev-pass", false, ""},
        {"none given", true, true, "", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set before the load, because the form decides at start-up whether to fill in the
        // password. The value is written for every case, so the hiding of one case does not reach
        // the next.
        harness.AppWindow()->setProperty("passwordPolicyHideLiterals", c.hideLiterals);
        LoadForm(c.defaultProfile ? defaultId : QStringLiteral("OP"), c.debug, QString::fromUtf8(c.developmentPassword));
        EXPECT_EQ(Login(), c.defaultProfile ? "admin" : "operator");
        EXPECT_EQ(Password(), c.password);
    }
}

TEST_F(LoginFormTest, ChoosingAProfileStoresItAndTakesItsSavedLoginOrKeepsTheTypedOne)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    AddProfile(QStringLiteral("C2"), QStringLiteral("Beta"));
    AddProfile(QStringLiteral("C3"), QStringLiteral("Gamma"), QStringLiteral("gina"));
    LoadForm(QStringLiteral("C1"));
    // The added "x" makes the typed login differ from the saved "alice"; without it, keeping the
    // typed login and taking C1's saved one again would look the same.
    TypeInto(loginInput, QStringLiteral("x"));
    TypeInto(passwordInput, QStringLiteral("secret"));
    ASSERT_EQ(Login(), "alicex");

    Choose(1);
    EXPECT_EQ(bridge->serverConnectionId().toStdString(), "C2");
    EXPECT_EQ(Chosen(), "C2");
    EXPECT_EQ(Login(), "alicex") << "no login saved: the typed one stays";
    EXPECT_EQ(Password(), "");

    // The previous choice emptied the password, so a new one is typed; otherwise the check after
    // Choose(2) would pass without anything being cleared.
    TypeInto(passwordInput, QStringLiteral("other"));
    Choose(2);
    EXPECT_EQ(bridge->serverConnectionId().toStdString(), "C3");
    EXPECT_EQ(Chosen(), "C3");
    EXPECT_EQ(box->property("displayText").toString().toStdString(), "Gamma");
    EXPECT_EQ(Login(), "gina");
    EXPECT_EQ(Password(), "");
}

TEST_F(LoginFormTest, TheChosenProfileStaysSelectedWhileTheListReSorts)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"));
    AddProfile(QStringLiteral("C2"), QStringLiteral("Mike"), QStringLiteral("mike"));
    AddProfile(QStringLiteral("C3"), QStringLiteral("Zulu"));
    LoadForm(QStringLiteral("C2"));
    ASSERT_EQ(BoxRow(), 1);

    // The cases build on one another and must run in this order. Alpha, Mike, Zulu becomes Alpha,
    // Zulu, Zz, with C2 in row 2. Alpha in row 0 turns into Zzz, giving Zulu, Zz, Zzz and row 1.
    // Bravo comes in front, so row 2, and removing Zulu (C3) brings C2 back to row 1.
    const struct
    {
        const char* what;
        // Each change captures by reference and looks its rows up when the loop calls it, so the
        // row numbers passed to set() are those left by the cases before.
        std::function<void()> change;
        int row;
        const char* shown;
    } cases[] = {
        {"the chosen one renamed to the end", [&] { sorted.set(1, {{"title", "Zz"}}); }, 2, "Zz"},
        {"another renamed past it", [&] { sorted.set(0, {{"title", "Zzz"}}); }, 1, "Zz"},
        {"a profile added before it", [&] { (void)sorted.append({{"title", "Bravo"}}); }, 2, "Zz"},
        {"one before it removed", [&] { sorted.remove(sorted.findRowById(QStringLiteral("C3"))); }, 1, "Zz"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        harness.Settle();
        EXPECT_EQ(Chosen(), "C2");
        EXPECT_EQ(BoxRow(), c.row);
        EXPECT_EQ(box->property("displayText").toString().toStdString(), c.shown);
    }
    EXPECT_EQ(Login(), "mike") << "the fields stay while profiles remain";
}

TEST_F(LoginFormTest, RemovingTheChosenProfileLeavesNoneAndRemovingTheLastEmptiesBothFields)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    AddProfile(QStringLiteral("C2"), QStringLiteral("Beta"));
    LoadForm(QStringLiteral("C1"));
    TypeInto(passwordInput, QStringLiteral("secret"));

    sorted.remove(sorted.findRowById(QStringLiteral("C1")));
    harness.Settle();
    EXPECT_EQ(BoxRow(), -1) << "the chosen profile has gone";
    // Beta is still in the list, so the typed data stays although the selected profile has gone.
    // Only an empty list clears the fields, as the end of the test shows.
    EXPECT_EQ(Login(), "alice");
    EXPECT_EQ(Password(), "secret");

    // Without a selection the box is not moved to another profile.
    (void)sorted.append({{"title", "Aardvark"}});
    harness.Settle();
    // Aardvark sorts ahead of Beta and so takes row 0, yet the box keeps -1.
    EXPECT_EQ(BoxRow(), -1);

    sorted.remove(sorted.findRowById(QStringLiteral("C2")));
    harness.Settle();
    EXPECT_EQ(Login(), "alice") << "a profile remains";
    // Aardvark was added with a title only, so the test has no id for it. By now it is the sole
    // row, which makes row 0 the right one to remove.
    sorted.remove(0);
    harness.Settle();
    EXPECT_EQ(sorted.rowCount(), 0);
    EXPECT_EQ(Login(), "");
    EXPECT_EQ(Password(), "");
}

TEST_F(LoginFormTest, ALoginIsSentOnlyWhileTheCurrentServerIsActive)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    const struct
    {
        const char* what;
        int state;
        bool sent;
    } cases[] = {
        {"Inactive", 0, false},
        {"Standby", 1, false},
        {"Active", 2, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadForm(QStringLiteral("C1"));
        // Set after the load in every case, so the form has to follow a change of state and not
        // just read it at start-up.
        ServerState(c.state);
        EXPECT_EQ(form->property("canLogin").toBool(), c.sent);
        EXPECT_EQ(loginButton->isEnabled(), c.sent);
        // The password field has the focus, as the profile has a saved login, and it is empty. An
        // Active server gets the login all the same: an empty password does not hold it back.
        harness.Key(Qt::Key_Enter);
        EXPECT_EQ(LoginsSent(), c.sent ? 1u : 0u) << "Enter";
        // Clearing here lets the next check count the click alone. When Active, the login sent by
        // Enter is still running, so the button is disabled and the click adds nothing.
        rest->Clear();
        harness.Click(loginButton);
        EXPECT_EQ(LoginsSent(), 0u) << "the button, while the first login runs or never";
        EXPECT_EQ(form->property("loadingInProgress").toBool(), c.sent);
        // Going back to Inactive ends the login that the Active case left running. The requests
        // are cleared after that, so the next case starts from none.
        ServerState(0);
        rest->Clear();
    }
}

TEST_F(LoginFormTest, TheSettingsButtonPushesThePreSessionSettingsAndBackTakesThemOffAgain)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Beta"), QStringLiteral("alice"));
    // This test needs the host whose stack fills the window and has the form as its first page:
    // depth 1 is the form, depth 2 the settings view above it.
    LoadForm(QStringLiteral("C1"), false, {}, kLoginFormStackHost);
    QQuickItem* stack = harness.Find(QStringLiteral("stack"));
    harness.Click(harness.Find(QStringLiteral("connSettingsButton")));
    ASSERT_EQ(stack->property("depth").toInt(), 2);
    // A QPointer turns null when its object is deleted, which lets the test see after going back
    // that the view was destroyed and not merely hidden.
    QPointer<QQuickItem> view = stack->property("currentItem").value<QQuickItem*>();
    ASSERT_NE(view, nullptr);
    QQuickItem* tab = harness.Find(QStringLiteral("preSessionSettingsTab"));
    EXPECT_TRUE(tab->property("showPreSession").toBool());
    EXPECT_TRUE(tab->property("isCurrent").toBool());
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(form->isVisible()) << "the view covers the form";

    // A profile saved while the view is shown is in the form's box at once.
    (void)sorted.append({{"title", "Alpha"}});
    harness.Click(harness.Find(QStringLiteral("preSessionBackButton")));
    harness.Settle();
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_EQ(stack->property("currentItem").value<QQuickItem*>(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(view.isNull()) << "the view is destroyed with its pages";
    // Read through the box itself, not the model, to show what the user is offered. Alpha was
    // added later but sorts first, so C1 has moved from row 0 to row 1 and must still be the
    // chosen one.
    std::vector<std::string> offered;
    for (int row = 0; row < box->property("count").toInt(); ++row)
        offered.push_back(harness.Eval(box, QStringLiteral("textAt(%1)").arg(row)).toString().toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Chosen(), "C1") << "the chosen profile stays";

    // The view comes again, new, as often as asked.
    harness.Click(harness.Find(QStringLiteral("connSettingsButton")));
    EXPECT_EQ(stack->property("depth").toInt(), 2);
    harness.Click(harness.Find(QStringLiteral("preSessionBackButton")));
    EXPECT_EQ(stack->property("depth").toInt(), 1);
}

TEST_F(LoginFormTest, ASecondEnterWhileTheLoginRunsSendsNothing)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Plant A"), QStringLiteral("alice"));
    LoadForm(QStringLiteral("C1"));
    ServerState(2);
    TypeInto(passwordInput, QStringLiteral("secret"));
    harness.Key(Qt::Key_Return);
    harness.Key(Qt::Key_Return);
    // The list of requests is kept so that both their number and the arguments of the single one
    // can be checked.
    const auto sent = rest->Requests(L"Login");
    ASSERT_EQ(sent.size(), 1u);
    // The recorded arguments hold the login and no password, and the line after this one checks
    // the log text for the password too.
    EXPECT_EQ(sent[0].args, (std::vector<std::wstring>{L"alice"}));
    EXPECT_EQ(rest->LastLoginLogText().find(L"secret"), std::wstring::npos) << "no password in the log";
    EXPECT_TRUE(form->property("loadingInProgress").toBool());
    EXPECT_FALSE(loginButton->isEnabled());
    EXPECT_EQ(harness.AppWindow()->property("connTitle").toString(), bridge->buildRelease() + " Plant A");
    // Keeps the comparison of the title meaningful: with an empty release text, it would also hold
    // for a title that lacks the release.
    EXPECT_FALSE(bridge->buildRelease().isEmpty());

    // The answer ends the wait: the next Enter logs in again.
    bridge->setDataLoaded(true);
    harness.Settle();
    harness.Key(Qt::Key_Return);
    // The requests were not cleared, so 2 is the first login plus this one.
    EXPECT_EQ(LoginsSent(), 2u);
}

TEST_F(LoginFormTest, ARefusedLoginEndsTheLoggingInStateAtOnce)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    LoadForm(QStringLiteral("C1"));
    ServerState(2);
    // Puts an old failure on the form first. Without it, the blank message expected after the
    // refusal would prove nothing, since the form starts with a blank.
    bridge->onLoadingStatus(0, 1);
    harness.Settle();
    ASSERT_EQ(Text(message), "Authentication error");
    TypeInto(passwordInput, QStringLiteral("secret"));

    // A refusing client still records the request, so the count goes up to 1 although no login is
    // under way. The form has to leave its waiting state by itself, as no bridge event follows.
    rest->SetRefusing(true);
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(LoginsSent(), 1u) << "asked, and refused";
    EXPECT_FALSE(form->property("loadingInProgress").toBool()) << "no answer will come";
    EXPECT_TRUE(loginButton->isEnabled());
    EXPECT_EQ(Text(message), " ") << "neither progress nor the old failure";

    rest->SetRefusing(false);
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(LoginsSent(), 2u) << "the user can try again";
    EXPECT_TRUE(form->property("loadingInProgress").toBool());
}

TEST_F(LoginFormTest, EachBridgeEventEndsTheLoginAndSetsTheMessage)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    const char* const hiding = "Literal hiding mode is enabled";
    // Every case starts from a running login with "secret" typed. Loaded data empties the
    // password, except in a development build, while a failure or a change of server state keeps
    // it. Two events do not end the wait: a completed password change and switching the hiding on,
    // which both set a message and empty the password.
    const struct
    {
        const char* what;
        bool debug;
        bool hideLiterals;
        std::function<void()> event;
        bool loading; // after the event
        const char* message;
        const char* password;
    } cases[] = {
        {"loading failed", false, false, [&] { bridge->onLoadingStatus(0, 5); }, false, "Error loading devices list",
         "secret"},
        {"data loaded", false, false, [&] { bridge->setDataLoaded(true); }, false, " ", ""},
        {"data loaded, development build", true, false, [&] { bridge->setDataLoaded(true); }, false, " ", "secret"},
        {"data unloaded",
         false,
         false,
         [&] {
             bridge->setDataLoaded(true);
             bridge->setDataLoaded(false);
         },
         false, " ", ""},
        {"data unloaded, development build",
         true,
         false,
         [&] {
             bridge->setDataLoaded(true);
             bridge->setDataLoaded(false);
         },
         false, " ", "secret"},
        {"data loaded, literals hidden", false, true, [&] { bridge->setDataLoaded(true); }, false, hiding, ""},
        {"password changed", false, false, [&] { bridge->EmitChangePassRequestCompleted(); }, true,
         "Please enter a new password", ""},
        {"current server state changed", false, false, [&] { ServerState(1); }, false, " ", "secret"},
        {"hiding switched on",
         false,
         false,
         [&] { harness.AppWindow()->setProperty("passwordPolicyHideLiterals", true); },
         true, hiding, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The bridge and the window outlive each case's form, so what the last case left is undone
        // before the load: loaded data here, the hiding policy just after. With data still marked
        // as loaded, a case's setDataLoaded(true) would not be a change.
        bridge->setDataLoaded(false);
        harness.AppWindow()->setProperty("passwordPolicyHideLiterals", c.hideLiterals);
        LoadForm(QStringLiteral("C1"), c.debug);
        ASSERT_NO_FATAL_FAILURE(StartLogin());
        c.event();
        harness.Settle();
        EXPECT_EQ(form->property("loadingInProgress").toBool(), c.loading);
        EXPECT_EQ(Text(message), c.message);
        EXPECT_EQ(Password(), c.password);
        // The cases that do not end the login leave it running; the change of state stops it
        // before the next form is loaded.
        ServerState(0);
    }
    // The last case switched the hiding on, and its message would take the place of the failure
    // text expected below.
    harness.AppWindow()->setProperty("passwordPolicyHideLiterals", false);
    // A failure leaves the message until the state of the server changes.
    bridge->setDataLoaded(false);
    LoadForm(QStringLiteral("C1"));
    ASSERT_NO_FATAL_FAILURE(StartLogin());
    // A failure without an error code gives the general text; codes 1 and 5 give "Authentication
    // error" and "Error loading devices list".
    bridge->onLoadingStatus(0, std::nullopt);
    harness.Settle();
    EXPECT_EQ(Text(message), "Loading error");
    EXPECT_TRUE(loginButton->isEnabled()) << "the server is still Active";
    ServerState(1);
    EXPECT_EQ(Text(message), " ");
}

TEST_F(LoginFormTest, AKickedOutSessionOpensTheNoticeWithItsTimeInUsEnglish)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    // The tests after this one read numbers in the locale the process had.
    const QLocale previous;
    // Puts the locale back even when an ASSERT leaves the test early. The default locale belongs
    // to the whole process, not to this test.
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    // A default locale other than the expected en_US, so a notice that took its language from the
    // process would be formatted with the wrong one.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    LoadForm(QStringLiteral("C1"));
    QObject* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->property("visible").toBool());

    const QLocale english(QStringLiteral("en_US"));
    const QString format = QStringLiteral(" dd.MM.yyyy hh:mm");
    // The notice shows minutes, and the clock may pass to the next one during the event. The time
    // is taken before and after, and either is accepted: started at 10:59 and read at 11:00, both
    // texts are valid.
    const QString before = english.toString(QDateTime::currentDateTime(), format);
    // Status 3 is the one that opens the notice; status 0, used in the other tests, reports a
    // failed login in the message line.
    bridge->onLoadingStatus(3, std::nullopt);
    harness.Settle();
    const QString after = english.toString(QDateTime::currentDateTime(), format);
    QLocale::setDefault(previous);
    EXPECT_TRUE(notice->property("visible").toBool());
    EXPECT_EQ(notice->property("title").toString().toStdString(), "Session disconnected");
    const QString text = notice->property("message").toString();
    const QString lead = QStringLiteral("The session was kicked out by administrator");
    EXPECT_TRUE(text == lead + before || text == lead + after) << text.toStdString();
    // Ok closes it.
    harness.Key(Qt::Key_Return);
    EXPECT_FALSE(notice->property("visible").toBool());
}

TEST_F(LoginFormTest, ThePasswordIsEchoedAsThePolicyAsks)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    QObject* window = nullptr;
    // Echo mode 2 is TextInput.Password and 1 is TextInput.NoEcho. The delay depends only on the
    // last-literal policy, so "hidden wins" expects 250 and still shows nothing, because NoEcho
    // displays no character whatever the delay.
    const struct
    {
        const char* what;
        bool hideLiterals;
        bool showLastLiteral;
        int echoMode; // TextInput.EchoMode
        int maskDelay;
        const char* shown; // after typing "ab"; '*' for the mask character
    } cases[] = {
        {"masked", false, false, 2, 0, "**"},
        {"last literal shown", false, true, 2, 250, "*b"},
        {"hidden", true, false, 1, 0, ""},
        {"hidden wins", true, true, 1, 250, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadForm(QStringLiteral("C1"));
        window = harness.AppWindow();
        // The policies are changed after the load, so the field must follow them while the form is
        // open.
        window->setProperty("passwordPolicyHideLiterals", c.hideLiterals);
        window->setProperty("passwordPolicyShowLastLiteral", c.showLastLiteral);
        harness.Settle();
        EXPECT_EQ(passwordInput->property("echoMode").toInt(), c.echoMode);
        EXPECT_EQ(passwordInput->property("passwordMaskDelay").toInt(), c.maskDelay);
        // Long enough that the last character is still shown when read.
        window->setProperty("passwordMaskDelay", 600000);
        TypeInto(passwordInput, QStringLiteral("ab"));
        // The mask character depends on the platform's style, so the expected text is built from
        // the style hints: "*b" becomes one mask character and then "b".
        const QString shown = QString::fromUtf8(c.shown).replace(
            QLatin1Char('*'), QGuiApplication::styleHints()->passwordMaskCharacter());
        EXPECT_EQ(passwordInput->property("displayText").toString(), shown);
        // The policy changes only what is displayed; the typed password is complete even when
        // nothing is shown.
        EXPECT_EQ(Password(), "ab");
        // The window's delay is what the field uses when the last literal is shown, so it must be
        // 250 again before the next case compares it.
        window->setProperty("passwordMaskDelay", 250);
        window->setProperty("passwordPolicyHideLiterals", false);
        window->setProperty("passwordPolicyShowLastLiteral", false);
    }
    // A login field shows what is typed.
    TypeInto(loginInput, QStringLiteral("z"));
    EXPECT_EQ(loginInput->property("displayText").toString().toStdString(), "alicez");
}

TEST_F(LoginFormTest, CapsLockAndTheKeyboardLanguageAreReadAgainAfterAKeyRelease)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    // Set before the load, as the form reads the language once when it starts and "en" is expected
    // without any key.
    Keyboard().language = QStringLiteral("en");
    LoadForm(QStringLiteral("C1"));
    QQuickItem* caps = harness.Find(QStringLiteral("capsLockLabel"));
    QQuickItem* language = harness.Find(QStringLiteral("keyboardLanguageText"));
    EXPECT_EQ(Text(language), "en");
    EXPECT_FALSE(caps->isVisible());
    // Drawn first so that the password field has its final place. This position, without the
    // warning, is compared with the later one.
    harness.Grab();
    const double passwordY = passwordInput->mapToScene({0, 0}).y();

    // A layout switch and Caps Lock: shown once the keys are released.
    Keyboard().language = QStringLiteral("ru");
    Keyboard().capsLock = true;
    // Press and release are sent apart, not through harness.Key(), so that the test can look at
    // the labels while the key is still down.
    QTest::keyPress(&harness.View(), Qt::Key_CapsLock);
    harness.Settle();
    EXPECT_EQ(Text(language), "en") << "nothing is read on a press";
    EXPECT_FALSE(caps->isVisible());
    QTest::keyRelease(&harness.View(), Qt::Key_CapsLock);
    harness.Settle();
    EXPECT_EQ(Text(language), "ru");
    EXPECT_TRUE(caps->isVisible());
    EXPECT_EQ(Text(caps), "CapsLock is ON");
    // Layouts place their items when the window is drawn.
    harness.Grab();
    const double capsY = caps->mapToScene({0, 0}).y();
    EXPECT_LT(loginInput->mapToScene({0, 0}).y(), capsY);
    EXPECT_GT(passwordInput->mapToScene({0, 0}).y(), capsY) << "the warning lies between login and password";
    // The hidden warning takes no room in the layout: once it appears, the password field moves
    // down from where it was.
    EXPECT_GT(passwordInput->mapToScene({0, 0}).y(), passwordY);

    // Also when the release comes while typing the login.
    Keyboard().capsLock = false;
    TypeInto(loginInput, QStringLiteral("q"));
    // Typing "q" includes a release, and that release makes the form read Caps Lock again, though
    // the key was not Caps Lock and the focus was in a text field.
    EXPECT_FALSE(caps->isVisible());
    EXPECT_EQ(Login(), "aliceq");
}

TEST_F(LoginFormTest, ArrowKeysAndTabMoveTheFocusThroughTheForm)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    AddProfile(QStringLiteral("C2"), QStringLiteral("Beta"));
    LoadForm(QStringLiteral("C1"));
    // The login button is enabled only while the server is Active, and a disabled button cannot
    // take the focus, so the moves to and from it need this state.
    ServerState(2);
    const struct
    {
        const char* from;
        int key;
        const char* to;
    } moves[] = {
        {"connBox", Qt::Key_Down, "loginInput"},       {"loginInput", Qt::Key_Up, "connBox"},
        {"loginInput", Qt::Key_Down, "passwordInput"}, {"passwordInput", Qt::Key_Up, "loginInput"},
        {"passwordInput", Qt::Key_Down, "loginButton"}, {"loginButton", Qt::Key_Up, "passwordInput"},
        {"connBox", Qt::Key_Tab, "loginInput"},        {"loginInput", Qt::Key_Tab, "passwordInput"},
        {"passwordInput", Qt::Key_Tab, "loginButton"},
    };
    for (const auto& m : moves)
    {
        SCOPED_TRACE(std::string(m.from) + " -> " + m.to);
        // Each move sets its own starting field, so the rows do not depend on one another or on
        // their order.
        harness.Find(QString::fromUtf8(m.from))->forceActiveFocus();
        harness.Key(m.key);
        EXPECT_TRUE(harness.Find(QString::fromUtf8(m.to))->hasActiveFocus());
    }
    EXPECT_EQ(Chosen(), "C1") << "Down on the box moves the focus, not the choice";
    EXPECT_EQ(LoginsSent(), 0u);

    // Enter on the box: its open list takes it, a closed box lets it log in.
    harness.Click(box);
    auto* popup = box->property("popup").value<QObject*>();
    ASSERT_TRUE(popup->property("visible").toBool());
    // This Enter only closes the list. The focus must stay on the box, because the second Enter is
    // sent to it and is the one that logs in.
    harness.Key(Qt::Key_Return);
    EXPECT_FALSE(popup->property("visible").toBool());
    EXPECT_EQ(LoginsSent(), 0u);
    EXPECT_TRUE(box->hasActiveFocus());
    harness.Key(Qt::Key_Enter);
    EXPECT_EQ(LoginsSent(), 1u);
}

TEST_F(LoginFormTest, TheTextsReadRussianInTheRussianInterface)
{
    AddProfile(QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("alice"));
    // Set before the load so that the Caps Lock warning is on from the start, like the other texts
    // compared here.
    Keyboard().capsLock = true;
    LoadForm(QStringLiteral("C1"));
    const char* const names[] = {"serverLabel", "loginLabel", "passwordLabel", "loginButton", "capsLockLabel"};
    const struct
    {
        OrvanelCommon::Ui::UiLanguage language;
        std::vector<std::string> texts; // in the order of `names`
        const char* hiding;
        const char* title;
    } cases[] = {
        {OrvanelCommon::Ui::UiLanguage::ru_RU,
         {"Сервер", "Логин", "Пароль", "Войти", "Включён CapsLock"},
         "Включён режим скрытия символов",
         "Сеанс отключён"},
        {OrvanelCommon::Ui::UiLanguage::en_US,
         {"Server", "Login", "Password", "Login", "CapsLock is ON"},
         "Literal hiding mode is enabled",
         "Session disconnected"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        bridge->setUiLanguage(c.language);
        // Translated texts are evaluated again only when the engine is told to, so changing the
        // bridge's language must be followed by this call. English comes second, so the way back
        // from Russian is covered as well.
        harness.Engine().retranslate();
        harness.Settle();
        std::vector<std::string> texts;
        for (const char* name : names)
            texts.push_back(Text(harness.Find(QString::fromUtf8(name))));
        EXPECT_EQ(texts, c.texts);
        // The notice is never opened here; its title is translated while it is closed.
        EXPECT_EQ(Notice()->property("title").toString().toStdString(), c.title);
        // The message is blank until something sets it, so the policy is switched on to bring up a
        // text that can be compared. It is switched off again so that the next language has to set
        // the text anew.
        harness.AppWindow()->setProperty("passwordPolicyHideLiterals", true);
        EXPECT_EQ(Text(message), c.hiding);
        harness.AppWindow()->setProperty("passwordPolicyHideLiterals", false);
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
