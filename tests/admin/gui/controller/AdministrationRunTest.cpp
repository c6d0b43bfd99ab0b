// The Administration page of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration: an administrator presses F5, clicks the "Administration"
// entry and finds the generated users in the users table, drawn in their
// rows; he then adds a user through the page's form, which the server
// creates and announces, and the table shows the new user once the
// notification has come back.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"
#include "brain/ControllerId.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

const char kAdministrationRunNewUser[] = "Newcomer Lindqvist";
const char kAdministrationRunNewPassword[] = "pw-newcomer-1";

class AdministrationRunTest : public MainWindowRunFixture
{
protected:
    // The users page's item of that objectName (other pages of the window
    // have buttons of the same names).
    static QQuickItem* OnPage(QQuickWindow& window, const char* name)
    {
        return Inside(Named(window, "usersArea"), QString::fromLatin1(name));
    }
    // The texts of the users table's cells that are made now, the logged-in
    // user's mark taken off.
    static std::set<std::string> CellTexts(QQuickWindow& window)
    {
        std::set<std::string> texts;
        QQuickItem* table = OnPage(window, "usersTable");
        if (table == nullptr)
            return texts;
        for (QObject* o : MainWindowRunDescendants(table))
            if (o->objectName().startsWith(QLatin1String("userCell_")))
            {
                QString text = o->property("shownText").toString();
                if (text.endsWith(QLatin1String(" *")))
                    text.chop(2);
                texts.insert(text.toStdString());
            }
        return texts;
    }
    // The made cells whose text is `text`.
    static std::vector<QQuickItem*> CellsOf(QQuickWindow& window, const std::string& text)
    {
        std::vector<QQuickItem*> cells;
        QQuickItem* table = OnPage(window, "usersTable");
        const QString wanted = QString::fromStdString(text);
        if (table != nullptr)
            for (QObject* o : MainWindowRunDescendants(table))
                if (o->objectName().startsWith(QLatin1String("userCell_")) &&
                    o->property("shownText").toString() == wanted)
                    cells.push_back(qobject_cast<QQuickItem*>(o));
        return cells;
    }
    // Clicks into the named field and types `text` there.
    static void TypeIntoField(QQuickWindow& window, const char* name, const QString& text)
    {
        QQuickItem* field = OnPage(window, name);
        ASSERT_NE(field, nullptr) << name;
        Click(window, field);
        ASSERT_TRUE(PumpUntil([&] { return field->hasActiveFocus(); })) << name << " never took the focus";
        Type(window, text);
    }
};

TEST_F(AdministrationRunTest, F5AndTheAdministrationEntryShowTheGeneratedUsersAndAUserAddedThereArrives)
{
    // A user logs in by his name; the test server takes the id for the
    // login, so the administrator's name is his id here.
    json chief = Chief();
    chief["Name"] = chief["Id"];
    const std::string chiefName = chief["Name"].get<std::string>();
    std::vector<std::string> generated;
    ASSERT_TRUE(StartAs(chief, kChiefPassword, [&](testserver::gen::Configuration& config) {
        if (const testserver::gen::Collection* users = config.Find(testserver::gen::names::kUsers))
            for (const json& user : users->records)
                generated.push_back(user.value("Name", ""));
    }));
    ASSERT_GE(generated.size(), 3u) << "the generated configuration has too few users";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        QTest::keyClick(&window, Qt::Key_F5);
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(PumpUntil(
            [&] { return (entry = SettingsEntry(window, QStringLiteral("Administration"))) != nullptr; }))
            << "F5 showed no Settings tab with an \"Administration\" entry";
        Click(window, entry);

        // Every made cell holds a generated user's name (or another column's
        // text); several users are shown by name, the logged-in one too.
        std::set<std::string> shown;
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* table = OnPage(window, "usersTable");
            if (table == nullptr || !table->isVisible())
                return false;
            shown = CellTexts(window);
            int names = 0;
            for (const std::string& name : generated)
                names += shown.count(name) ? 1 : 0;
            return names >= 3;
        })) << "the users table never showed three generated users; it shows " << shown.size() << " texts";
        EXPECT_TRUE(shown.count(chiefName)) << "the logged-in administrator is not listed";
        EXPECT_EQ(CellsOf(window, chiefName + " *").size(), 1u)
            << "the logged-in user's name is not marked; the page knows the login as "
            << Qml(window, OnPage(window, "usersTable"), QStringLiteral("String(_qml_bridge.loginUserName)")).toString().toStdString();

        // Drawn: each of those rows' name cells shows its text on the cell's
        // colour.
        const QImage shot = window.grabWindow();
        int drawn = 0;
        for (const std::string& name : generated)
            for (QQuickItem* cell : CellsOf(window, name == chiefName ? chiefName + " *" : name))
            {
                const QRectF rect = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
                EXPECT_GT(ColoursIn(shot, rect).size(), 2u) << "the cell of " << name << " is blank";
                ++drawn;
            }
        EXPECT_GE(drawn, 3);

        // A new user through the form: "Add", a name and a password, Apply.
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, OnPage(window, "addButton"));
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* password = OnPage(window, "passwordField");
            return password != nullptr && password->isVisible();
        })) << "\"Add\" gave no create form";
        ASSERT_NO_FATAL_FAILURE(TypeIntoField(window, "nameField", QString::fromUtf8(kAdministrationRunNewUser)));
        ASSERT_NO_FATAL_FAILURE(
            TypeIntoField(window, "passwordField", QString::fromUtf8(kAdministrationRunNewPassword)));
        QQuickItem* apply = OnPage(window, "applyButton");
        ASSERT_NE(apply, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return apply->isEnabled(); })) << "Apply stays off for a named user with a password";
        Click(window, apply);

        std::vector<json> created;
        ASSERT_TRUE(PumpUntil([&] { return !(created = RestWrites({"POST"}, "/api/user")).empty(); }))
            << "the server took no new user: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].value("Name", ""), kAdministrationRunNewUser);

        // The server's notification, fetched by the program, brings the user
        // into the table, current, with a clean form.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return !CellsOf(window, kAdministrationRunNewUser).empty();
        })) << "the created user never appeared in the table";
        ASSERT_TRUE(PumpUntil([&] {
            return OnPage(window, "nameField")->property("text").toString() ==
                   QString::fromUtf8(kAdministrationRunNewUser);
        })) << "the form does not show the created user";
        EXPECT_FALSE(OnPage(window, "applyButton")->isEnabled()) << "the form is not clean after the creation";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
