// The program's own main window at work, run by the GUI controller against
// the loopback test server with a generated configuration: an
// administrator's session shows the servers' redundancy states in the
// status tool bar as the server changes them, a failure the server answers
// comes into the error list, whose Errors button is painted in the error
// colours until the list is shown with the failure's time and text.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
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

class MainWindowWorkRunTest : public MainWindowRunFixture
{
protected:
    // The window's item of that objectName.
    static QQuickItem* Named(QQuickWindow& window, const char* name)
    {
        return qobject_cast<QQuickItem*>(MainWindowRunFind(
            &window, [name](QObject* o) { return o->objectName() == QLatin1String(name); }));
    }
    static QVariant Qml(QQuickWindow& window, QObject* scope, const QString& expression)
    {
        return qttest::Evaluate(*qmlEngine(&window), scope, expression);
    }
    static QString Text(QQuickWindow& window, const char* name)
    {
        QQuickItem* item = Named(window, name);
        return item ? item->property("text").toString() : QString();
    }
    // How many pixels of `item`'s rectangle in `image` are `colour`.
    static int PixelsOf(const QImage& image, QQuickItem* item, const QColor& colour)
    {
        const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect() &
                           image.rect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += QColor(image.pixel(x, y)).rgb() == colour.rgb();
        return count;
    }
    static void ClickOn(QQuickWindow& window, QQuickItem* item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

TEST_F(MainWindowWorkRunTest, TheStatusBarFollowsTheServersStatesAndShowsTheFailuresTheyAnswer)
{
    const std::string login = guitest::LoadConfigurationWithUser(
        m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", json::array()}}, "pw-chief");
    StartWith(guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", Utf8ToWide(login)));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogIn(window, QStringLiteral("pw-chief")));
        ASSERT_TRUE(PumpUntil([&] { return Loaded(window); })) << "the session never loaded";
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
        m_server.Control({{"cmd", "announce"}});
        ASSERT_TRUE(PumpUntil([&] { return errorArea->property("count").toInt() > 0; })) << "no failure in the list";
        EXPECT_TRUE(errors->property("errorIndication").toBool());
        const QColor errorColour = Qml(window, errors, QStringLiteral("Style.errorButtonBkgColor")).value<QColor>();
        QImage image = window.grabWindow();
        EXPECT_GT(PixelsOf(image, errors, errorColour), static_cast<int>(errors->width() * errors->height() / 3))
            << "the Errors button is not painted in the error colour";

        // A click shows the list with the failure's time and text, and the
        // button in its ordinary colours.
        ClickOn(window, errors);
        QQuickItem* bottomStack = Named(window, "bottomStack");
        ASSERT_NE(bottomStack, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return bottomStack->property("currentIndex").toInt() == 1; }));
        EXPECT_FALSE(errors->property("errorIndication").toBool());
        EXPECT_FALSE(errorArea->property("errorOccured").toBool());
        QQuickItem* entry = Named(window, "errorText");
        ASSERT_NE(entry, nullptr);
        const QRegularExpression shape(QStringLiteral(
            R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d: NotificationsRequest returned status code 500)"));
        EXPECT_TRUE(shape.match(entry->property("text").toString()).hasMatch())
            << entry->property("text").toString().toStdString();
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
} // namespace
} // namespace OrvAdmin::testdouble
