// Yes to the question about abonents in a test mode, at the logout and at
// the window's close, run by the GUI controller against the loopback test
// server: every abonent of the server is out of its test mode before the
// session ends (or the program does), even when the server takes longer to
// answer all the resets than the window waits for a silent server; a reset
// the server refuses is in the error list and the logout still goes on.

#include "MainWindowRunFixture.h"
#include "bridge/QmlBridge.h"
#include "gen_model/Configuration.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <map>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class TestModesResetRunTest : public MainWindowRunFixture
{
protected:
    // The abonents the server holds in a test mode, by id.
    std::map<std::string, std::string> ServerTestModes()
    {
        std::map<std::string, std::string> modes;
        const json configuration = m_server.Control({{"cmd", "configuration"}}).value("configuration", json::object());
        for (const json& collection : configuration.value("collections", json::array()))
            if (collection.value("name", "") == testserver::gen::names::kAbonents)
                for (const json& abonent : collection.value("records", json::array()))
                    if (const std::string mode = abonent.value("TestMode", "Off"); mode != "Off")
                        modes[abonent.value("Id", "")] = mode;
        return modes;
    }
    // Starts the chief's session with the abonents `inTestMode` (indexes
    // into the configuration's abonents; all of them for none) in the mode
    // Tone, the others in none.
    bool StartWithTestModes(const std::vector<std::size_t>& inTestMode)
    {
        return StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
            testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
            ASSERT_TRUE(abonents && abonents->records.size() > 5);
            for (std::size_t i = 0; i < abonents->records.size(); ++i)
                abonents->records[i]["TestMode"] = inTestMode.empty() ? "Tone" : "Off";
            for (const std::size_t index : inTestMode)
                abonents->records.at(index)["TestMode"] = "Tone";
        });
    }
    // Logs in, waits for the test modes to reach the window and starts
    // recording the error list's errors.
    void LogInWithTestModes(QQuickWindow& window)
    {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, &window, QStringLiteral("_icom_data_manager.enabledTestTones")).toBool();
        }))
            << "the test modes never reached the data manager";
        auto* bridge = qobject_cast<Ui::QmlBridge*>(Qml(window, &window, QStringLiteral("_qml_bridge")).value<QObject*>());
        ASSERT_NE(bridge, nullptr);
        QObject::connect(bridge, &Ui::QmlBridge::newErrorAdded, &window, [this](const QString&, const QString& text, int type) {
            if (type == static_cast<int>(Ui::ErrorType::Error))
                m_errors.push_back(text.toStdString());
        });
    }
    // Answers Yes to the question `dialog`, once it is open.
    static void AnswerYes(QQuickWindow& window, const char* dialog)
    {
        QObject* question = NamedObject(window, dialog);
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return question->property("opened").toBool(); })) << "no question";
        auto* yes = qobject_cast<QQuickItem*>(
            Qml(window, question, QStringLiteral("standardButton(Dialog.Yes)")).value<QObject*>());
        ASSERT_NE(yes, nullptr);
        (void)window.grabWindow(); // the dialog's buttons are laid out
        Click(window, yes);
    }
    bool SessionEnded() { return m_server.Control({{"cmd", "sessions"}})["sessions"].empty(); }

    // Every abonent in a test mode, and each reset answered only after a
    // while: all the answers together take longer than the window waits for
    // a server that answers nothing. Yes at the logout (or at the close)
    // still has every reset done before the session (or the program) ends,
    // with no failure in the error list.
    void ExpectTheWholeLongResetDone(bool close)
    {
        ASSERT_TRUE(StartWithTestModes({}));
        const std::size_t inTestMode = ServerTestModes().size();
        ASSERT_GT(inTestMode, 5u);
        // More than the window's wait of 3 s for all of them together.
        const int delay = 3000 / static_cast<int>(inTestMode) + 100;
        m_server.Control(
            {{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/abonent"}, {"method", "PUT"}, {"ms", delay}});
        const int result = RunScenario([&](QQuickWindow& window) {
            ASSERT_NO_FATAL_FAILURE(LogInWithTestModes(window));
            if (close)
            {
                window.close();
                ASSERT_NO_FATAL_FAILURE(AnswerYes(window, "closingDialog"));
                ASSERT_TRUE(PumpUntil([&] { return window.property("forceClose").toBool(); }))
                    << "the program never went on to its end";
            }
            else
            {
                ASSERT_NO_FATAL_FAILURE(ClickLogout(window));
                ASSERT_NO_FATAL_FAILURE(AnswerYes(window, "logoutDialog"));
                ASSERT_TRUE(PumpUntil([&] { return SessionEnded(); })) << "the session never ended";
                EXPECT_TRUE(PumpUntil([&] { return CurrentPage(window) == Form(window); }))
                    << "the form never came back";
            }
            EXPECT_EQ(ServerTestModes(), (std::map<std::string, std::string>{})) << "left in a test mode";
            EXPECT_EQ(m_errors, std::vector<std::string>{});
        });
        EXPECT_EQ(result, 0);
    }

    // The error list's errors since the login.
    std::vector<std::string> m_errors;
};

TEST_F(TestModesResetRunTest, YesAtTheLogoutResetsEveryTestModeOnTheServerBeforeTheSessionEnds)
{
    ExpectTheWholeLongResetDone(false);
}

TEST_F(TestModesResetRunTest, YesAtTheCloseResetsEveryTestModeOnTheServerBeforeTheProgramEnds)
{
    ExpectTheWholeLongResetDone(true);
}


// The server refuses every reset: the refusals are in the error list, the
// test modes stay on the server, and the logout goes on after the answers
// without waiting for a report that cannot come.
TEST_F(TestModesResetRunTest, AResetTheServerRefusesIsToldAndTheLogoutGoesOnAfterItsAnswer)
{
    ASSERT_TRUE(StartWithTestModes({1, 4}));
    const std::map<std::string, std::string> before = ServerTestModes();
    ASSERT_EQ(before.size(), 2u);
    m_server.Control(
        {{"cmd", "set_fault"}, {"kind", "status"}, {"path", "/api/abonent"}, {"method", "PUT"}, {"status", 500}});
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInWithTestModes(window));
        // Only the answers can end this wait in time.
        QObject* wait = NamedObject(window, "testModesResetTimer");
        ASSERT_NE(wait, nullptr);
        wait->setProperty("interval", 3600 * 1000);

        ASSERT_NO_FATAL_FAILURE(ClickLogout(window));
        ASSERT_NO_FATAL_FAILURE(AnswerYes(window, "logoutDialog"));
        ASSERT_TRUE(PumpUntil([&] { return SessionEnded(); })) << "the logout waits on after the refusals";
        EXPECT_TRUE(PumpUntil([&] { return CurrentPage(window) == Form(window); })) << "the form never came back";
        EXPECT_FALSE(wait->property("running").toBool());
        ASSERT_EQ(m_errors.size(), before.size()) << "one error per refused reset";
        for (const std::string& error : m_errors)
            EXPECT_NE(error.find("AbonentChangeRequest returned status code 500"), std::string::npos) << error;
        EXPECT_EQ(ServerTestModes(), before);
    });
    EXPECT_EQ(result, 0);
}

// The server takes the first reset and answers nothing: the wait runs out,
// the error list says that the test modes may still be on, and the logout
// goes on.
TEST_F(TestModesResetRunTest, AServerThatStopsAnsweringTheResetIsToldAndTheLogoutGoesOnWhenTheWaitRunsOut)
{
    ASSERT_TRUE(StartWithTestModes({1, 4}));
    m_server.Control({{"cmd", "set_fault"}, {"kind", "hold"}, {"path", "/api/abonent"}, {"method", "PUT"}});
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInWithTestModes(window));
        QObject* wait = NamedObject(window, "testModesResetTimer");
        ASSERT_NE(wait, nullptr);
        (void)m_server.TakeRequests();

        ASSERT_NO_FATAL_FAILURE(ClickLogout(window));
        ASSERT_NO_FATAL_FAILURE(AnswerYes(window, "logoutDialog"));
        ASSERT_TRUE(PumpUntil([&] {
            for (const json& request : m_server.TakeRequests())
                if (request.value("method", "") == "PUT" && request.value("target", "") == "/api/abonent")
                    return true;
            return false;
        })) << "no reset reached the server";
        ASSERT_TRUE(wait->property("running").toBool());
        EXPECT_FALSE(SessionEnded()) << "the session ended while the server held the reset";
        // The wait runs out.
        QMetaObject::invokeMethod(wait, "stop");
        QMetaObject::invokeMethod(wait, "triggered");
        ASSERT_TRUE(PumpUntil([&] { return SessionEnded(); })) << "the session never ended";
        EXPECT_TRUE(PumpUntil([&] { return CurrentPage(window) == Form(window); })) << "the form never came back";
        EXPECT_EQ(m_errors, std::vector<std::string>{"The server did not answer the reset of the abonents' test modes: "
                                                     "some of them may still be on"});
        m_server.Control({{"cmd", "release_held"}});
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
