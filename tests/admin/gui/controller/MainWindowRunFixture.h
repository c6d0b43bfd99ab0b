#pragma once
// The program's own main window run by the GUI controller against the
// loopback test server, for the tests of the whole window: the server and
// the settings folder of the test, a brain whose saved profile points at
// the server, the run with a scenario inside its event loop, and the ways
// to find the window's items and to type and log in as a user does.

#include "GuiControllerFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "QmlWarningRecorder.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "rest_client/ServerPoller.h"
#include "net/TlsSettings.h"
#include "support/LoopbackSetup.h"
#include "../../../orvanel_common/tcp_client/TcpPeers.h"

namespace OrvAdmin::testdouble
{
// Every object below `root`: the items it shows (their visual children) and
// the objects it owns (popups and dialogs are owned, not shown, by the item
// that declares them).
inline std::vector<QObject*> MainWindowRunDescendants(QObject* root)
{
    std::vector<QObject*> found;
    std::set<QObject*> seen{root};
    std::vector<QObject*> pending{root};
    while (!pending.empty())
    {
        QObject* object = pending.back();
        pending.pop_back();
        std::vector<QObject*> next(object->children().begin(), object->children().end());
        if (auto* item = qobject_cast<QQuickItem*>(object))
            for (QQuickItem* child : item->childItems())
                next.push_back(child);
        if (auto* window = qobject_cast<QQuickWindow*>(object))
            next.push_back(window->contentItem());
        for (QObject* child : next)
            if (child && seen.insert(child).second)
            {
                found.push_back(child);
                pending.push_back(child);
            }
    }
    return found;
}

// Whether `object` is (or derives from) the QML type `type` of a module.
inline bool MainWindowRunIsOfType(const QObject* object, const char* type)
{
    const QByteArray name(type);
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
    {
        const QByteArray className(meta->className());
        if (className == name || className.startsWith(name + "_QMLTYPE_"))
            return true;
    }
    return false;
}

inline QObject* MainWindowRunFind(QObject* root, const std::function<bool(QObject*)>& matches)
{
    if (!root)
        return nullptr;
    for (QObject* object : MainWindowRunDescendants(root))
        if (matches(object))
            return object;
    return nullptr;
}

class MainWindowRunFixture : public GuiControllerFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};
    static constexpr char kProfileTitle[] = "Loopback";

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        // The window's settings go where the program entry would put them,
        // in a folder of the test's own.
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_settings.Utf8()));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // The process's TLS sockets (the JSON-over-TCP client) trust the
        // server's CA, as the program's entry makes them trust its own.
        m_previousTls = Network::GetTlsSettings();
        Network::TlsSettings tls = m_previousTls;
        tls.CaFile = Utf8ToWide(m_server.CaFile());
        Network::SetTlsSettings(tls);
    }
    void TearDown() override
    {
        EndBrain();
        Network::SetTlsSettings(m_previousTls);
        QSettings::setDefaultFormat(QSettings::NativeFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // A brain whose saved profile `profile` is the chosen one, with the GUI
    // controller's own bridge and connection list and the program's main
    // view.
    void StartWith(const ServerConnection& profile)
    {
        recording.receivers = Ui::GuiReceivers();
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload() = profile;
        OrvanelCommon::ServerPollerOptions poller;
        poller.tickPeriod = std::chrono::milliseconds(20);
        poller.hold = std::chrono::milliseconds(0);
        poller.http.caFile = m_server.CaFile();
        StartBrain({{profile.Id, value}, {kAdminConfigKey, ConfigSelecting(profile.Id)}},
                   MakeRestClientFactory(poller));
        controller->SetMainViewUrl(QString::fromLatin1(GuiController::kMainQmlUrl));
    }

    // Runs the main window; `scenario` runs once it is shown and active,
    // then the window is closed. The result of Run.
    int RunScenario(const std::function<void(QQuickWindow&)>& scenario)
    {
        QTimer::singleShot(0, [&] {
            QQuickWindow* window = MainWindow();
            if (!window)
                ADD_FAILURE() << "the main window is not shown";
            else
            {
                window->requestActivate();
                EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the main window never becomes active";
                scenario(*window);
                window->close();
                // With abonents in a test mode the window asks before it
                // closes; No closes it all the same.
                if (QObject* closing = MainWindowRunFind(window, [](QObject* o) {
                        return o->objectName() == QStringLiteral("closingDialog") && o->property("opened").toBool();
                    }))
                    QMetaObject::invokeMethod(closing, "reject");
            }
            QCoreApplication::quit();
        });
        // A window that still refuses to close fails the test rather than
        // holding the run.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] {
            ADD_FAILURE() << "the main window did not close";
            QCoreApplication::exit(1);
        });
        stuck.start(std::chrono::milliseconds(kWait) * 2);
        return controller->Run(nullptr, nullptr);
    }

    static QQuickWindow* MainWindow()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && MainWindowRunIsOfType(quick, "Main"))
                return quick;
        return nullptr;
    }

    static QObject* Form(QQuickWindow& window)
    {
        return MainWindowRunFind(&window, [](QObject* o) { return MainWindowRunIsOfType(o, "LoginForm"); });
    }

    // The page the main stack shows.
    static QQuickItem* CurrentPage(QQuickWindow& window)
    {
        QObject* form = Form(window);
        auto* formItem = qobject_cast<QQuickItem*>(form);
        for (QQuickItem* item = formItem; item; item = item->parentItem())
            if (item->inherits("QQuickStackView"))
                return item->property("currentItem").value<QQuickItem*>();
        return nullptr;
    }

    // The form's password field: its text input that echoes no plain text.
    static QQuickItem* PasswordField(QObject* form)
    {
        return qobject_cast<QQuickItem*>(MainWindowRunFind(form, [](QObject* o) {
            return o->inherits("QQuickTextInput") && o->property("echoMode").toInt() != 0;
        }));
    }

    // An open popup below `root` whose `property` holds `text`.
    static QObject* OpenPopupShowing(QObject* root, const char* property, const QString& text)
    {
        return MainWindowRunFind(root, [&](QObject* o) {
            return o->inherits("QQuickPopup") && o->property("opened").toBool() &&
                   o->property(property).toString().contains(text);
        });
    }

    // Any item below `root` whose text is `text`.
    static QObject* ItemWithText(QObject* root, const QString& text)
    {
        return MainWindowRunFind(root, [&](QObject* o) {
            return qobject_cast<QQuickItem*>(o) && o->property("text").toString() == text;
        });
    }

    static bool PumpUntil(const std::function<bool()>& condition)
    {
        return GuiControllerFixture::PumpUntil(condition, kWait);
    }

    static void Type(QQuickWindow& window, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, &window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Types `password` into the form's password field, which holds the focus,
    // and presses Enter once logging in is possible.
    void LogIn(QQuickWindow& window, const QString& password)
    {
        QObject* form = Form(window);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return form->property("canLogin").toBool(); }))
            << "the server never became active for the form";
        ASSERT_EQ(window.activeFocusItem(), PasswordField(form)) << "the password field has no focus";
        Type(window, password);
        QTest::keyClick(&window, Qt::Key_Return);
    }

    // Whether the main stack shows a loaded session's page.
    static bool Loaded(QQuickWindow& window)
    {
        return window.property("dataLoaded").toBool() && CurrentPage(window) != nullptr &&
               CurrentPage(window) != Form(window);
    }

    qttest::QmlWarningRecorder m_warnings;
    resttest::LoopbackServer m_server;
    testsupport::TempDir m_settings;
    Network::TlsSettings m_previousTls;
};
} // namespace OrvAdmin::testdouble
