// "Send test message" on the Mail servers page of the program's own main
// window, run by the GUI controller against the loopback test server: an
// administrator logs in, presses F5, opens "Mail servers" and sends a test
// mail through the current server. The form tells him what became of it:
// sent through the server, or, when the server refuses (no mail server
// answers on port 0), why not, in the text the error list shows as well.

#include "MainWindowRunFixture.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class MailTestMessageRunTest : public MainWindowRunFixture
{
protected:
    static QQuickItem* OnMailPage(QQuickWindow& window, const char* name)
    {
        return Inside(Named(window, "mailServerArea"), QString::fromLatin1(name));
    }

    // Logs in, opens the Mail servers page and waits until its form edits
    // the first server of the list; that server's id.
    std::string OpenTheMailPage(QQuickWindow& window)
    {
        EXPECT_NO_FATAL_FAILURE(LogInAndLoad(window));
        window.resize(1600, 900);
        QTest::keyClick(&window, Qt::Key_F5);
        QQuickItem* entry = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (entry = SettingsEntry(window, QStringLiteral("Mail servers"))) != nullptr; }))
            << "F5 showed no Settings tab with a \"Mail servers\" entry";
        if (entry == nullptr)
            return {};
        Click(window, entry);
        QQuickItem* form = nullptr;
        EXPECT_TRUE(PumpUntil([&] {
            QQuickItem* area = Named(window, "mailServerArea");
            form = OnMailPage(window, "mailServerForm");
            QQuickItem* send = OnMailPage(window, "sendTestButton");
            return area && area->isVisible() && form && !form->property("mailSrvId").toString().isEmpty() && send &&
                   send->isVisible() && send->isEnabled();
        })) << "the Mail servers page never showed a server to test";
        return form ? form->property("mailSrvId").toString().toStdString() : std::string();
    }

    // The port field of the form, its text replaced as a user types it.
    static void TypePort(QQuickWindow& window, const QString& port)
    {
        QQuickItem* field = OnMailPage(window, "portField");
        ASSERT_NE(field, nullptr);
        Click(window, field);
        ASSERT_TRUE(PumpUntil([&] { return field->hasActiveFocus(); })) << "the port field takes no keys";
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Delete);
        Type(window, port);
        ASSERT_TRUE(PumpUntil([&] { return field->property("text").toString() == port; }))
            << field->property("text").toString().toStdString();
    }

    // Presses "Send test message" and waits for the form to show an outcome.
    static QQuickItem* SendAndWaitForTheOutcome(QQuickWindow& window)
    {
        QQuickItem* send = OnMailPage(window, "sendTestButton");
        QQuickItem* outcome = OnMailPage(window, "testMailOutcomeLabel");
        EXPECT_TRUE(send && outcome);
        if (!send || !outcome)
            return nullptr;
        EXPECT_FALSE(outcome->isVisible()) << "an outcome before any test mail";
        Click(window, send);
        EXPECT_TRUE(PumpUntil([&] { return outcome->isVisible() && !outcome->property("text").toString().isEmpty(); }))
            << "the form shows nothing of the test mail";
        return outcome;
    }

    // The error list's entries made now, by their text.
    static std::vector<std::string> ErrorEntries(QQuickWindow& window)
    {
        std::vector<std::string> entries;
        for (QObject* o : MainWindowRunDescendants(&window))
            if (o->objectName() == QLatin1String("errorText"))
                entries.push_back(o->property("text").toString().toStdString());
        return entries;
    }
    static QObject* ErrorArea(QQuickWindow& window)
    {
        return MainWindowRunFind(&window, [](QObject* o) { return MainWindowRunIsOfType(o, "ErrorArea"); });
    }

    // The bodies of the test mails the server took.
    std::vector<json> TestMails() { return RestWrites({"POST"}, "/api/mail_server/test"); }
};

TEST_F(MailTestMessageRunTest, ATestMailTheServerSendsIsReportedAsSentThroughTheServer)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        const std::string id = OpenTheMailPage(window);
        ASSERT_FALSE(id.empty());
        QObject* errors = ErrorArea(window);
        ASSERT_NE(errors, nullptr);
        const int entriesBefore = errors->property("count").toInt();
        m_server.Control({{"cmd", "clear_log"}});

        QQuickItem* outcome = SendAndWaitForTheOutcome(window);
        ASSERT_NE(outcome, nullptr);
        EXPECT_EQ(outcome->property("text").toString().toStdString(),
                  "Test mail has been sent to the server: " + id + ".");
        const std::vector<json> mails = TestMails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].value("Id", ""), id);
        EXPECT_EQ(errors->property("count").toInt(), entriesBefore) << "a sent mail is no error";
        EXPECT_FALSE(errors->property("errorOccured").toBool());
        EXPECT_NE(outcome->property("color").value<QColor>(), Qml(window, outcome, QStringLiteral("Style.redText")).value<QColor>())
            << "a sent mail is drawn as a failure";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

TEST_F(MailTestMessageRunTest, ATestMailTheServerRefusesShowsWhyInTheFormAndInTheErrorList)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        const std::string id = OpenTheMailPage(window);
        ASSERT_FALSE(id.empty());
        QObject* errors = ErrorArea(window);
        ASSERT_NE(errors, nullptr);
        QQuickItem* address = OnMailPage(window, "addressField");
        ASSERT_NE(address, nullptr);
        const std::string host = address->property("text").toString().toStdString();
        // No mail server answers on port 0: the server refuses the test,
        // also for settings not yet saved.
        ASSERT_NO_FATAL_FAILURE(TypePort(window, QStringLiteral("0")));
        m_server.Control({{"cmd", "clear_log"}});

        QQuickItem* outcome = SendAndWaitForTheOutcome(window);
        ASSERT_NE(outcome, nullptr);
        const std::string why = "MailServerSendTestRequest returned status code 502: Bad Gateway: The mail server " +
                                host + " does not answer on port 0";
        EXPECT_EQ(outcome->property("text").toString().toStdString(), why);
        EXPECT_EQ(outcome->property("color").value<QColor>(), Qml(window, outcome, QStringLiteral("Style.redText")).value<QColor>())
            << "a refused mail is not drawn as a failure";
        const std::vector<json> mails = TestMails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].value("Id", ""), id);
        EXPECT_EQ(mails[0].value("Port", -1), 0);

        // The error list holds the same text, time-stamped, as an error; a
        // click on the Errors button shows it.
        ASSERT_TRUE(PumpUntil([&] { return errors->property("errorOccured").toBool(); })) << "no error in the list";
        QQuickItem* errorsButton = Named(window, "errorsButton");
        QQuickItem* bottomStack = Named(window, "bottomStack");
        ASSERT_TRUE(errorsButton && bottomStack);
        Click(window, errorsButton);
        ASSERT_TRUE(PumpUntil([&] { return bottomStack->property("currentIndex").toInt() == 1; }))
            << "the Errors button did not show the list";
        const QRegularExpression entry(QStringLiteral(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d: )") +
                                       QRegularExpression::escape(QString::fromStdString(why)) + QStringLiteral("$"));
        std::vector<std::string> shown;
        ASSERT_TRUE(PumpUntil([&] {
            shown = ErrorEntries(window);
            for (const std::string& text : shown)
                if (entry.match(QString::fromStdString(text)).hasMatch())
                    return true;
            return false;
        })) << "the error list does not hold the refusal; it holds " << shown.size() << " entries";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
