// The program's own main window at work, run by the GUI controller against
// the loopback test server with a generated configuration: an
// administrator's session shows the main area with the tabs offered, the
// chosen one marked in the highlight colour; the status tool bar shows the
// servers' redundancy states as the server changes them; a failure the
// server answers comes into the error list, whose Errors button is painted
// in the error colours until the list is shown with the failure's time and
// text. A coordinator sees the tabs of exactly the permissions the server
// gives. Yes to the logout's question about abonents in a test mode resets
// them on the server before the session ends; the controller panel's
// Microphone button toggles the speak part of the session's PFL.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"
#include "gen_model/Configuration.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class MainWindowWorkRunTest : public MainWindowRunFixture
{
protected:
    static QString Text(QQuickWindow& window, const char* name)
    {
        QQuickItem* item = Named(window, name);
        return item ? item->property("text").toString() : QString();
    }
    // The texts of the main area's tab buttons that are shown.
    static std::vector<std::string> ShownTabs(QQuickWindow& window)
    {
        std::vector<std::string> texts;
        QQuickItem* bar = Named(window, "mainTabBar");
        if (bar == nullptr)
            return texts;
        for (QObject* o : MainWindowRunDescendants(bar))
            if (auto* button = qobject_cast<QQuickItem*>(o);
                button && MainWindowRunIsOfType(o, "CommonLazyTabButton") && button->isVisible() && button->width() > 0)
                texts.push_back(button->property("text").toString().toStdString());
        return texts;
    }
    static QQuickItem* TabButton(QQuickWindow& window, const QString& text)
    {
        QQuickItem* bar = Named(window, "mainTabBar");
        return bar ? qobject_cast<QQuickItem*>(MainWindowRunFind(bar, [&](QObject* o) {
            return MainWindowRunIsOfType(o, "CommonLazyTabButton") && o->property("text").toString() == text;
        }))
                   : nullptr;
    }
    // The main area shows exactly the tabs `expected` (once laid out).
    static void ExpectShownTabs(QQuickWindow& window, const std::vector<std::string>& expected)
    {
        EXPECT_TRUE(GuiControllerFixture::PumpUntil([&] { return ShownTabs(window) == expected; }))
            << ShownTabs(window).size() << " tabs shown";
    }
    // Switches the general setting on that offers the Operator tab (the
    // settings page that does so is not there yet).
    static void OfferTheOperatorTab(QQuickWindow& window)
    {
        Qml(window, &window, QStringLiteral("appWindow.generalSettings.showOperatorTab = true"));
    }
};

TEST_F(MainWindowWorkRunTest, TheStatusBarFollowsTheServersStatesAndShowsTheFailuresTheyAnswer)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // The main area offers the tabs whose pages exist; the one chosen is
        // marked by its strip in the highlight colour.
        OfferTheOperatorTab(window);
        ExpectShownTabs(window, {"Connections", "Devices", "Trunks", "Automation", "Logging", "Audio processing",
                                 "Operator", "Servers", "Settings"});
        QQuickItem* operatorTab = TabButton(window, QStringLiteral("Operator"));
        ASSERT_NE(operatorTab, nullptr);
        // The buttons are wider than the test screen's window: the bar is
        // scrolled to the tab first, as a person flicks it.
        Qml(window, Named(window, "mainTabBar"), QStringLiteral("contentItem.positionViewAtIndex(6, ListView.Contain)"));
        Click(window, operatorTab);
        ASSERT_TRUE(PumpUntil([&] { return operatorTab->property("checked").toBool(); }));
        {
            const QColor highlight = Qml(window, operatorTab, QStringLiteral("palette.highlight")).value<QColor>();
            const QImage tabs = window.grabWindow();
            const QRect tab = operatorTab->mapRectToScene(QRectF(0, 0, operatorTab->width(), operatorTab->height()))
                                  .toRect();
            for (int y = tab.top(); y < tab.top() + 3; ++y)
                EXPECT_EQ(QColor(tabs.pixel(tab.center().x(), y)).rgb(), highlight.rgb()) << "row " << y - tab.top();
            EXPECT_NE(QColor(tabs.pixel(tab.center().x(), tab.top() + 4)).rgb(), highlight.rgb()) << "the strip is 3 pixels";
        }

        QQuickItem* labelA = Named(window, "serverAState");
        QQuickItem* labelB = Named(window, "serverBState");
        ASSERT_TRUE(labelA && labelB);
        EXPECT_TRUE(PumpUntil([&] {
            return Text(window, "serverAState") == QStringLiteral("Active (net 1)") &&
                   Text(window, "serverBState") == QStringLiteral("Standby (net 1)");
        })) << Text(window, "serverAState").toStdString() << " | " << Text(window, "serverBState").toStdString();
        EXPECT_TRUE(Named(window, "serverALabel")->property("font").value<QFont>().underline());

        // The server answers the next request for notifications with a
        // failure; the announcement makes the program ask.
        QQuickItem* errors = Named(window, "errorsButton");
        QObject* errorArea = MainWindowRunFind(&window, [](QObject* o) { return MainWindowRunIsOfType(o, "ErrorArea"); });
        ASSERT_TRUE(errors && errorArea);
        m_server.Control({{"cmd", "set_fault"},
                          {"kind", "status"},
                          {"path", "/api/notify"},
                          {"method", "GET"},
                          {"status", 500},
                          {"nth", 1}});
        ASSERT_NO_FATAL_FAILURE(AnnounceToTheProgram());
        // The load may have listed warnings already (ids the automation
        // cannot name): the failure is the list's first error.
        ASSERT_TRUE(PumpUntil([&] { return errorArea->property("errorOccured").toBool(); })) << "no failure in the list";
        EXPECT_TRUE(errors->property("errorIndication").toBool());
        const QColor errorColour = Qml(window, errors, QStringLiteral("Style.errorButtonBkgColor")).value<QColor>();
        QImage image = window.grabWindow();
        EXPECT_GT(PixelsOf(image, errors, errorColour), static_cast<int>(errors->width() * errors->height() / 3))
            << "the Errors button is not painted in the error colour";

        // A click shows the list with the failure's time and text, and the
        // button in its ordinary colours.
        Click(window, errors);
        QQuickItem* bottomStack = Named(window, "bottomStack");
        ASSERT_NE(bottomStack, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return bottomStack->property("currentIndex").toInt() == 1; }));
        EXPECT_FALSE(errors->property("errorIndication").toBool());
        EXPECT_FALSE(errorArea->property("errorOccured").toBool());
        const QRegularExpression shape(QStringLiteral(
            R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d: NotificationsRequest returned status code 500)"));
        auto* entry = qobject_cast<QQuickItem*>(MainWindowRunFind(&window, [&shape](QObject* o) {
            return o->objectName() == QLatin1String("errorText") &&
                   shape.match(o->property("text").toString()).hasMatch();
        }));
        ASSERT_NE(entry, nullptr) << "no entry with the failure's time and text";
        ASSERT_TRUE(PumpUntil([&] { return entry->isVisible() && entry->width() > 0; }));
        image = window.grabWindow();
        EXPECT_EQ(PixelsOf(image, errors, errorColour), 0) << "the Errors button keeps the error colour";
        EXPECT_EQ(Qml(window, errors, QStringLiteral("Qt.colorEqual(background.color, palette.mid)")).toBool(), true);
        std::set<QRgb> colours;
        const QRect row = entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height())).toRect() & image.rect();
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 2u) << "the failure's row is not painted";

        // B becomes the active server, A its standby: the labels follow and
        // B is the current one.
        m_server.Control({{"cmd", "set_redundancy"}, {"server", "A"}, {"ServerState", "Standby"}});
        m_server.Control({{"cmd", "set_redundancy"}, {"server", "B"}, {"ServerState", "Active"}});
        EXPECT_TRUE(PumpUntil([&] {
            return Text(window, "serverAState") == QStringLiteral("Standby (net 1)") &&
                   Text(window, "serverBState") == QStringLiteral("Active (net 1)");
        })) << Text(window, "serverAState").toStdString() << " | " << Text(window, "serverBState").toStdString();
        EXPECT_TRUE(PumpUntil([&] { return Named(window, "serverBLabel")->property("font").value<QFont>().underline(); }));
        EXPECT_FALSE(Named(window, "serverALabel")->property("font").value<QFont>().underline());
        EXPECT_EQ(Qml(window, labelB, QStringLiteral("Qt.colorEqual(color, Style.colorGroup.greenText)")).toBool(), true);
        EXPECT_EQ(Qml(window, labelA, QStringLiteral("Qt.colorEqual(color, palette.text)")).toBool(), true);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(MainWindowWorkRunTest, FullscreenAndLogoutInTheTabRowActOnTheWindowAndTheSession)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QQuickItem* fullscreen = Named(window, "mainFullscreenButton");
        QQuickItem* logout = Named(window, "mainLogoutButton");
        ASSERT_TRUE(fullscreen && logout);
        ASSERT_TRUE(PumpUntil([&] { return fullscreen->isVisible() && fullscreen->width() > 0; }));
        const QString enterIcon = Qml(window, fullscreen, QStringLiteral("icon.source")).toString();

        // Full screen, with the exit picture; a second click leaves it.
        Click(window, fullscreen);
        EXPECT_TRUE(PumpUntil([&] { return window.visibility() == QWindow::FullScreen; }))
            << "visibility " << window.visibility();
        EXPECT_EQ(Qml(window, fullscreen, QStringLiteral("icon.source == Icons.fullscreenExitIcon")).toBool(), true);
        EXPECT_NE(Qml(window, fullscreen, QStringLiteral("icon.source")).toString(), enterIcon);
        Click(window, fullscreen);
        EXPECT_TRUE(PumpUntil([&] { return window.visibility() == QWindow::Windowed; }))
            << "visibility " << window.visibility();

        // Logout ends the session on the server and brings the form back.
        ASSERT_EQ(m_server.Control({{"cmd", "sessions"}})["sessions"].size(), 1u);
        Click(window, logout);
        // The generated configuration has abonents in a test mode: the
        // window asks whether to reset them first; No logs out as they are.
        if (QObject* asking = MainWindowRunFind(&window, [](QObject* o) {
                return o->objectName() == QLatin1String("logoutDialog") && o->property("opened").toBool();
            }))
            QMetaObject::invokeMethod(asking, "reject");
        QObject* form = Form(window);
        ASSERT_TRUE(PumpUntil([&] { return CurrentPage(window) == form; })) << "the form never came back";
        EXPECT_FALSE(window.property("dataLoaded").toBool());
        EXPECT_TRUE(PumpUntil([&] { return m_server.Control({{"cmd", "sessions"}})["sessions"].empty(); }))
            << m_server.Control({{"cmd", "sessions"}}).dump();
    });
    EXPECT_EQ(result, 0);
}

TEST_F(MainWindowWorkRunTest, ACoordinatorSeesTheTabsOfItsPermissionsOnly)
{
    ASSERT_TRUE(StartAs({{"Id", "coord"},
                         {"Name", "Coord"},
                         {"Role", "Coordinator"},
                         {"Permissions", json::array({"Devices", "Operator"})}},
                        "pw-coord"));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // The tabs of the two; none of the others.
        OfferTheOperatorTab(window);
        ExpectShownTabs(window, {"Devices", "Operator"});
        QQuickItem* bar = Named(window, "mainTabBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Qml(window, bar, QStringLiteral("['Devices', 'Operator', 'Connections', 'Settings']"
                                                  ".map(k => _qml_bridge.isCurrentUserPermission(k)).join()"))
                      .toString(),
                  QStringLiteral("true,true,false,false"));
        EXPECT_TRUE(Named(window, "manageButton")->isVisible()) << "a coordinator manages panels";
    });
    EXPECT_EQ(result, 0);
}
// Two abonents of the configuration in a test mode: the logout asks first,
// and Yes sends each of them back to no test mode; the server's
// confirmations, not the wait running out, end the session.
TEST_F(MainWindowWorkRunTest, YesToTheLogoutQuestionResetsTheTestModesOnTheServerBeforeTheLogout)
{
    std::map<std::string, std::string> inTestMode;
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword,
            [&](testserver::gen::Configuration& config) {
                testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
                ASSERT_TRUE(abonents && abonents->records.size() > 5);
                for (json& abonent : abonents->records)
                    abonent["TestMode"] = "Off";
                const std::pair<std::size_t, const char*> modes[] = {{1, "Tone"}, {5, "Loop"}};
                for (const auto& [index, mode] : modes)
                {
                    abonents->records[index]["TestMode"] = mode;
                    inTestMode[abonents->IdOf(abonents->records[index])] = "Off";
                }
            }));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, &window, QStringLiteral("_icom_data_manager.enabledTestTones")).toBool();
        }))
            << "the test modes never reached the data manager";
        // Only the server's confirmations can end this wait in time.
        QObject* wait = NamedObject(window, "testModesResetTimer");
        ASSERT_NE(wait, nullptr);
        wait->setProperty("interval", 3600 * 1000);
        (void)m_server.TakeRequests();

        ASSERT_NO_FATAL_FAILURE(ClickLogout(window));
        QObject* question = NamedObject(window, "logoutDialog");
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return question->property("opened").toBool(); })) << "no question";
        EXPECT_EQ(m_server.Control({{"cmd", "sessions"}})["sessions"].size(), 1u) << "logged out before the answer";
        auto* yes = qobject_cast<QQuickItem*>(
            Qml(window, question, QStringLiteral("standardButton(Dialog.Yes)")).value<QObject*>());
        ASSERT_NE(yes, nullptr);
        (void)window.grabWindow(); // the dialog's buttons are laid out
        Click(window, yes);

        QObject* form = Form(window);
        ASSERT_TRUE(PumpUntil([&] { return m_server.Control({{"cmd", "sessions"}})["sessions"].empty(); }))
            << "the session never ended";
        EXPECT_TRUE(PumpUntil([&] { return CurrentPage(window) == form; })) << "the form never came back";
        EXPECT_FALSE(wait->property("running").toBool());

        // One change per abonent that was in a test mode, each back to none,
        // all before the logout.
        const std::vector<json> requests = m_server.TakeRequests();
        std::map<std::string, std::string> reset;
        std::size_t changes = 0;
        std::size_t lastChange = 0;
        std::size_t logoutAt = requests.size();
        for (std::size_t i = 0; i < requests.size(); ++i)
        {
            const std::string method = requests[i].value("method", "");
            const std::string target = requests[i].value("target", "");
            if (method == "PUT" && target == "/api/abonent")
            {
                const json body = json::parse(requests[i].value("body", "{}"), nullptr, false);
                reset[body.value("Id", "")] = body.value("TestMode", "");
                ++changes;
                lastChange = i;
            }
            if (method == "DELETE" && target == "/api/authorization" && logoutAt == requests.size())
                logoutAt = i;
        }
        EXPECT_EQ(reset, inTestMode);
        EXPECT_EQ(changes, inTestMode.size());
        ASSERT_LT(logoutAt, requests.size()) << "no logout request";
        EXPECT_LT(lastChange, logoutAt) << "the logout went before the reset";
    });
    EXPECT_EQ(result, 0);
}

// The controller panel's Microphone button toggles the speak part of the
// client's own PFL: each click sends the next PFL type of the listened
// abonent, and the button follows the server's report of it.
TEST_F(MainWindowWorkRunTest, TheMicrophoneButtonTogglesTheSpeakPartOfTheClientsPflOnTheServer)
{
    std::string listened;
    ASSERT_TRUE(StartAs({{"Id", "desk"}, {"Name", "Desk"}, {"Role", "Operator"}, {"Permissions", json::array()}}, "pw-desk",
            [&](testserver::gen::Configuration& config) {
                const testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
                testserver::gen::Collection* pfl = config.Find(testserver::gen::names::kPfl);
                ASSERT_TRUE(abonents && pfl && abonents->records.size() > 2);
                listened = abonents->IdOf(abonents->records[2]);
                pfl->records = {{"AbonentId", listened}, {"PflType", "Listen"}};
            },
            true));
    struct Step
    {
        const char* sent;
        bool microphone;
    };
    const Step steps[] = {{"MixDialog", true}, {"Listen", false}};
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_TRUE(window.property("controllerMode").toBool());
        ASSERT_FALSE(window.property("pushToTalkAllowed").toBool()) << "the button is a key, not a toggle";
        QQuickItem* microphone = Named(window, "microphoneButton");
        ASSERT_NE(microphone, nullptr);
        // The session's PFL comes with the load: it listens to the abonent,
        // and the microphone can be switched on without waiting for the
        // server's next session data.
        ASSERT_TRUE(PumpUntil(
            [&] { return microphone->isEnabled() && microphone->isVisible() && microphone->width() > 0; }))
            << "the PFL the load fetched never enabled the microphone";
        EXPECT_FALSE(microphone->property("checked").toBool());
        EXPECT_FALSE(window.property("micEnabled").toBool());
        (void)m_server.TakeRequests();
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.sent);
            Click(window, microphone);
            EXPECT_TRUE(PumpUntil([&] {
                return window.property("micEnabled").toBool() == step.microphone &&
                       microphone->property("checked").toBool() == step.microphone;
            })) << "the microphone does not follow the server";
            const json sent = {{"AbonentId", listened}, {"PflType", step.sent}};
            EXPECT_EQ(Bodies(m_server.TakeRequests(), "PUT", "/api/pfl"), std::vector<json>{sent});
        }
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
