// The program's own main window, run by the GUI controller against the
// loopback test server: the login form shows the saved profile and its
// login, a password typed with Enter logs in, an operator whose profile has
// controller mode gets the controller panel full screen, an expired password
// brings the password dialog and the changed one logs in, and a session the
// server kicks out brings the form back with its notice. The items are read
// through the engine's root window; keys and clicks go to the window as a
// user's would.

#include "MainWindowRunFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <set>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class MainWindowRunTest : public MainWindowRunFixture
{
};

TEST_F(MainWindowRunTest, TheOperatorOfAControllerProfileGetsTheControllerPanelFullScreen)
{
    const std::string login = guitest::LoadConfigurationWithOperator(m_server, "pw-op");
    ServerConnection profile = guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", Utf8ToWide(login));
    profile.ControllerModeEnabled = true;
    StartWith(profile);
    const int result = RunScenario([&](QQuickWindow& window) {
        QObject* form = Form(window);
        ASSERT_NE(form, nullptr) << "no login form";
        EXPECT_EQ(CurrentPage(window), form) << "the form is the first page";
        // The saved profile and its login, the password empty.
        QObject* box = MainWindowRunFind(form, [](QObject* o) { return o->inherits("QQuickComboBox"); });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("displayText").toString(), QString::fromLatin1(kProfileTitle));
        EXPECT_EQ(form->property("login").toString(), QString::fromStdString(login));
        EXPECT_EQ(form->property("password").toString(), QString());

        ASSERT_NO_FATAL_FAILURE(LogIn(window, QStringLiteral("pw-op")));
        ASSERT_TRUE(PumpUntil([&] { return Loaded(window); }))
            << "the operator's session never loaded: " << WhyNotLoaded(window);
        EXPECT_EQ(window.visibility(), QWindow::FullScreen);
        EXPECT_TRUE(window.property("controllerMode").toBool());
        QQuickItem* panel = CurrentPage(window);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(ItemWithText(panel, QStringLiteral("Microphone")), nullptr) << "not the controller panel";

        // The panel is painted: its rectangle holds more than one colour.
        const QImage image = window.grabWindow();
        const QRectF area = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        ASSERT_FALSE(area.isEmpty());
        std::set<QRgb> colours;
        for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()) && y < image.height(); ++y)
            for (int x = static_cast<int>(area.left()); x < static_cast<int>(area.right()) && x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 2u) << "the controller panel is not painted";
    });
    EXPECT_EQ(result, 0);
}

TEST_F(MainWindowRunTest, AnExpiredPasswordBringsTheDialogAndTheChangedPasswordLogsIn)
{
    // The server reports the password of "admin" expired at the first login.
    m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "admin"}, {"Password", "old-pw"}}})}});
    m_server.Control({{"cmd", "set_fault"},
                      {"kind", "status"},
                      {"path", "/api/authorization"},
                      {"method", "POST"},
                      {"status", 401},
                      {"body", "password_expiration"},
                      {"nth", 1}});
    StartWith(guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", L"admin"));
    const int result = RunScenario([&](QQuickWindow& window) {
        QObject* form = Form(window);
        ASSERT_NE(form, nullptr) << "no login form";
        ASSERT_NO_FATAL_FAILURE(LogIn(window, QStringLiteral("old-pw")));
        QObject* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            QObject* host = MainWindowRunFind(
                &window, [](QObject* o) { return MainWindowRunIsOfType(o, "LoginPasswordDialogWindow"); });
            dialog = host ? MainWindowRunFind(host, [](QObject* o) {
                return o->inherits("QQuickPopup") && o->property("opened").toBool();
            })
                          : nullptr;
            return dialog != nullptr;
        })) << "no password dialog";
        (void)m_server.TakeRequests();

        // Old, new and its confirmation, from the old-password field on.
        Type(window, QStringLiteral("old-pw"));
        QTest::keyClick(&window, Qt::Key_Tab);
        Type(window, QStringLiteral("new-pw-1"));
        QTest::keyClick(&window, Qt::Key_Tab);
        Type(window, QStringLiteral("new-pw-1"));
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !dialog->property("opened").toBool(); }))
            << "the dialog stays open after the change:" << WhyDialogStaysOpen(window, dialog);
        json change;
        for (const json& request : m_server.TakeRequests())
            if (request.value("target", "") == "/api/change_password")
                change = json::parse(request.value("body", "{}"), nullptr, false);
        EXPECT_EQ(change.value("Login", ""), "admin") << change.dump();
        EXPECT_EQ(change.value("OldPassword", ""), "old-pw") << change.dump();
        EXPECT_EQ(change.value("NewPassword", ""), "new-pw-1") << change.dump();
        EXPECT_TRUE(PumpUntil([&] { return ItemWithText(form, QStringLiteral("Please enter a new password")); }));
        EXPECT_EQ(form->property("password").toString(), QString());
        EXPECT_FALSE(window.property("dataLoaded").toBool());

        // The server now takes the new password; the user logs in with it.
        m_server.Control(
            {{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "admin"}, {"Password", "new-pw-1"}}})}});
        QQuickItem* password = PasswordField(form);
        ASSERT_NE(password, nullptr);
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          password->mapToScene(QPointF(password->width() / 2, password->height() / 2)).toPoint());
        ASSERT_NO_FATAL_FAILURE(LogIn(window, QStringLiteral("new-pw-1")));
        EXPECT_TRUE(PumpUntil([&] { return Loaded(window); }))
            << "the new password did not log in: " << WhyNotLoaded(window);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(MainWindowRunTest, ASessionTheServerKicksOutBringsTheFormBackWithItsNotice)
{
    m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "admin"}, {"Password", "pw"}}})}});
    StartWith(guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", L"admin"));
    const int result = RunScenario([&](QQuickWindow& window) {
        QObject* form = Form(window);
        ASSERT_NE(form, nullptr) << "no login form";
        ASSERT_NO_FATAL_FAILURE(LogIn(window, QStringLiteral("pw")));
        ASSERT_TRUE(PumpUntil([&] { return Loaded(window); }))
            << "the session never loaded: " << WhyNotLoaded(window);
        EXPECT_EQ(OpenPopupShowing(form, "message", QStringLiteral("kicked out")), nullptr);

        // The server kicks the session out and announces it over the
        // program's JSON-over-TCP connection; the program's next request
        // for notifications hears of it. Its client logs in with the session
        // after the load, on its own time: kicked before, the session would
        // refuse that login and the announcement reach nobody. A request of
        // the program's own may be on its way at the kick (a notification
        // fetch, a filter it stores): answered first, it brings the form
        // back and the program's peers rightly go with the session, so the
        // announcement is made without waiting for a peer again.
        ASSERT_NO_FATAL_FAILURE(WaitForTheProgramsPeer());
        const json sessions = m_server.Control({{"cmd", "sessions"}})["sessions"];
        ASSERT_EQ(sessions.size(), 1u) << sessions.dump();
        m_server.Control({{"cmd", "kick_session"}, {"session", sessions[0]["Id"]}});
        m_server.Control({{"cmd", "announce"}});
        ASSERT_TRUE(PumpUntil([&] { return CurrentPage(window) == form; })) << "the form never came back";
        EXPECT_FALSE(window.property("dataLoaded").toBool());
        EXPECT_TRUE(PumpUntil([&] {
            return OpenPopupShowing(form, "message", QStringLiteral("The session was kicked out by administrator"));
        })) << "no session notice";
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
