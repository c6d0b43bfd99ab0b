#pragma once
// The program's own main window run by the GUI controller against the
// loopback test server, for the tests of the whole window: the server and
// the settings folder of the test, a brain whose saved profile points at
// the server, the run with a scenario inside its event loop, and the ways
// to find the window's items and to type and log in as a user does.

#include "GuiControllerFixture.h"
#include "ProcessCaTrust.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "QuickViewHarness.h"
#include "EnvTestDebugLog.h"
#include "brain/ProgramRestClient.h"
#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"
#include "rest_client/ServerPoller.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiEnums.h"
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
        m_caTrust.Trust(m_server);
    }
    void TearDown() override
    {
        EndBrain();
        m_caTrust.Restore();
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
        StartBrain({{profile.Id, value}, {kAdminConfigKey, ConfigSelecting(profile.Id)}},
                   MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
        controller->SetMainViewUrl(QString::fromLatin1(GuiController::kMainQmlUrl));
    }

    // Set before StartAs: what the saved profile holds beyond the server
    // and the login (its control cells, its remote panels).
    std::function<void(ServerConnection&)> profileEdit;

    // The administrator the work tests log in as, and his password.
    static nlohmann::json Chief()
    {
        return {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}};
    }
    static constexpr char kChiefPassword[] = "pw-chief";

    // Loads the generated configuration (of `options`, changed by `edit`)
    // with `user`, whose password is `password`, and starts the program on
    // the loopback profile with that user's login; false when the
    // configuration could not be loaded.
    bool StartAs(const nlohmann::json& user, const std::string& password, const guitest::ConfigurationEdit& edit = {},
                 bool controllerMode = false,
                 const testserver::gen::GeneratorOptions& options = guitest::SmallConfigurationOptions())
    {
        m_password = QString::fromStdString(password);
        const std::string login = guitest::LoadConfigurationWithUser(m_server, user, password, edit, options);
        ServerConnection profile = guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", Utf8ToWide(login));
        profile.ControllerModeEnabled = controllerMode;
        if (profileEdit)
            profileEdit(profile);
        StartWith(profile);
        return !login.empty();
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

    // `expression` evaluated in the scope of `scope`, within the file that
    // declares it (where that file's ids are known).
    static QVariant Qml(QQuickWindow& window, QObject* scope, const QString& expression)
    {
        return qttest::Evaluate(*qmlEngine(&window), scope, expression);
    }

    // The window's item of that objectName, given as UTF-8 (names made of
    // generated ids may hold letters beyond ASCII).
    static QQuickItem* Named(QQuickWindow& window, const char* name)
    {
        return qobject_cast<QQuickItem*>(NamedObject(window, name));
    }
    // The item named `name` below `root` (null for no root).
    static QQuickItem* Inside(QQuickItem* root, const QString& name)
    {
        return qobject_cast<QQuickItem*>(MainWindowRunFind(root, [&](QObject* o) { return o->objectName() == name; }));
    }
    // The Settings tab's entry titled `title` while the tab is shown, else
    // null.
    static QQuickItem* SettingsEntry(QQuickWindow& window, const QString& title)
    {
        QQuickItem* tab = Named(window, "settingsTabArea");
        if (tab == nullptr || !tab->isVisible())
            return nullptr;
        return qobject_cast<QQuickItem*>(MainWindowRunFind(tab, [&](QObject* o) {
            return o->objectName() == QLatin1String("settingsEntry") && o->property("text").toString() == title;
        }));
    }
    // The item's rectangle in the window.
    static QRectF SceneRect(QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // Any object of the window by its objectName (timers and popups too).
    static QObject* NamedObject(QQuickWindow& window, const char* name)
    {
        const QString wanted = QString::fromUtf8(name);
        return MainWindowRunFind(&window, [&wanted](QObject* o) { return o->objectName() == wanted; });
    }
    // A left click at the centre of `item`.
    static void Click(QQuickWindow& window, QQuickItem* item)
    {
        ASSERT_NO_FATAL_FAILURE(qttest::ClickAsShown(window, item));
        QCoreApplication::processEvents();
    }
    // The bodies of the requests `method` `target` among `requests` (the
    // server's log entries), parsed.
    static std::vector<nlohmann::json> Bodies(const std::vector<nlohmann::json>& requests, const std::string& method,
                                              const std::string& target)
    {
        std::vector<nlohmann::json> bodies;
        for (const nlohmann::json& request : requests)
            if (request.value("method", "") == method && request.value("target", "") == target)
                bodies.push_back(nlohmann::json::parse(request.value("body", "{}"), nullptr, false));
        return bodies;
    }

    // The Connections tab's split view, once made: expressions run in its
    // scope reach the tab's two sides as `left_area` and `right_area`.
    static QObject* ConnectionsTab(QQuickWindow& window) { return Named(window, "connectionsSplitView"); }

    // The item named `name` once it is shown with a width (a tab button of
    // a side that has just been offered); null when it never is.
    static QQuickItem* WaitForShown(QQuickWindow& window, const char* name)
    {
        QQuickItem* item = nullptr;
        if (!PumpUntil([&] {
                item = Named(window, name);
                return item && item->isVisible() && item->width() > 0;
            }))
            return nullptr;
        return item;
    }

    // The Connections tab once its left abonents tree shows rows, with its
    // right side (`right`) on the "Properties" tab, the last of eight,
    // clicked where a wide window shows it.
    static void OpenRightProperties(QQuickWindow& window, QObject*& tab, QQuickItem*& right)
    {
        ASSERT_TRUE(PumpUntil([&] {
            tab = ConnectionsTab(window);
            return tab && Qml(window, tab, QStringLiteral("!!left_area.abonentsView && left_area.abonentsView.treeView.rows > 0"))
                              .toBool();
        })) << "the left abonents tree never showed rows";
        right = qvariant_cast<QQuickItem*>(Qml(window, tab, QStringLiteral("right_area")));
        ASSERT_NE(right, nullptr);
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        QQuickItem* propertiesTab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            propertiesTab = qobject_cast<QQuickItem*>(MainWindowRunFind(right, [](QObject* o) {
                auto* item = qobject_cast<QQuickItem*>(o);
                return item && item->isVisible() && MainWindowRunIsOfType(o, "CommonLazyTabButton") &&
                       o->property("text").toString() == QStringLiteral("Properties");
            }));
            return propertiesTab &&
                   propertiesTab->mapToScene(QPointF(propertiesTab->width(), propertiesTab->height())).x() < window.width();
        })) << "the right side shows no \"Properties\" tab inside the window";
        Click(window, propertiesTab);
    }

    // Two rows of the abonents table `view` whose abonents are alike in
    // "Mute In" (of three or more abonents two always are), as [a, b]; empty
    // when there are none.
    static QVariantList AbonentRowsAlikeInMuteIn(QQuickWindow& window, QQuickItem* view)
    {
        return Qml(window, view,
                   QStringLiteral("(function() { const muted = [];"
                                  " for (let r = 0; r < rows; ++r) { const o = _icom_data_manager.getObject("
                                  "model.data(model.index(r, 0), Enums.Role.EntryPtr));"
                                  " muted.push(!!o && o.muteIn === true) }"
                                  " for (let a = 0; a < muted.length; ++a) for (let b = a + 1; b < muted.length; ++b)"
                                  " if (muted[a] === muted[b]) return [a, b];"
                                  " return [] })()"))
            .toList();
    }

    // `body` run in the Connections tab's scope with `view` the tree view
    // `viewExpression` names (the body is not run while it names none),
    // `tree` its table, `model` its model and `objAt(r)` the object of its
    // view row r.
    static QVariant InTree(QQuickWindow& window, QObject* tab, const QString& viewExpression, const QString& body)
    {
        return Qml(window, tab,
                   QStringLiteral("(function() { const view = %1; if (!view) return null;"
                                  " const tree = view.treeView; const model = view.model;"
                                  " const objAt = r => _icom_data_manager.getObject(model.data(tree.modelIndex(0, r), Enums.Role.EntryPtr));"
                                  " %2 })()")
                       .arg(viewExpression, body));
    }
    // As InTree, over the left abonents tree.
    static QVariant InLeftTree(QQuickWindow& window, QObject* tab, const QString& body)
    {
        return InTree(window, tab, QStringLiteral("left_area.abonentsView"), body);
    }
    // The entries (as text) of the left tree's slots that are members of
    // the connection `connectionId`, every row expanded, in row order.
    static QStringList MemberSlots(QQuickWindow& window, QObject* tab, const QString& connectionId)
    {
        return InLeftTree(window, tab,
                          QStringLiteral("view.expandAll(); tree.forceLayout(); const found = [];"
                                         " for (let r = 0; r < tree.rows; ++r) { const o = objAt(r);"
                                         " if (!o || o.type !== Enums.EntryType.Slot) continue;"
                                         " const member = o.getSelfIcomAbonentObject();"
                                         " if (member && member.connectionId === '%1') found.push(String(o.entryPtr)) }"
                                         " return found")
                              .arg(connectionId))
            .toStringList();
    }
    // The scene rectangle of the title cell of the row whose object is the
    // entry `entry` in the tree view `viewExpression` names (the left
    // abonents tree unless said), once the row is scrolled to the middle of
    // the view (a row along its bottom lies under the scroll bar); empty
    // until then.
    static QRectF TitleCell(QQuickWindow& window, QObject* tab, const QString& entry,
                            const QString& viewExpression = QStringLiteral("left_area.abonentsView"))
    {
        const QVariant cell =
            InTree(window, tab, viewExpression,
                       QStringLiteral("let row = -1; for (let r = 0; r < tree.rows && row < 0; ++r) { const o = objAt(r);"
                                      " if (o && String(o.entryPtr) === '%1') row = r }"
                                      " if (row < 0) return null;"
                                      " for (let c = 0; c < tree.columns; ++c) if (view.model.getColumnRole(c) === %2) {"
                                      " tree.positionViewAtCell(Qt.point(c, row), TableView.AlignVCenter); tree.forceLayout();"
                                      " const cell = tree.itemAtCell(c, row); if (!cell) return null;"
                                      " const top = cell.mapToItem(tree, 0, 0).y;"
                                      " return top >= 0 && top + cell.height <= tree.height - 20 ? cell : null }"
                                      " return null")
                           .arg(entry)
                           .arg(static_cast<int>(Ui::Role::TreeTitleOrId)));
        auto* item = qvariant_cast<QQuickItem*>(cell);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    // A click on the entry's title in the left tree, with `modifiers`.
    static void ClickEntry(QQuickWindow& window, QObject* tab, const QString& entry, Qt::KeyboardModifiers modifiers)
    {
        // The tree may still be scrolling the row into view: the cell's
        // place once two looks agree.
        QRectF cell;
        ASSERT_TRUE(PumpUntil([&] {
            const QRectF before = cell;
            cell = TitleCell(window, tab, entry);
            return cell.isValid() && cell == before;
        })) << "the entry " << entry.toStdString() << " shows no title cell";
        QTest::mouseClick(&window, Qt::LeftButton, modifiers, cell.center().toPoint());
        QCoreApplication::processEvents();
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

    // The colours drawn inside `rect` of `shot` (in scene units), every
    // second pixel.
    static std::set<QRgb> ColoursIn(const QImage& shot, const QRectF& rect)
    {
        const qreal ratio = shot.devicePixelRatio();
        const QRect pixels =
            QRectF(rect.topLeft() * ratio, rect.size() * ratio).toRect().adjusted(1, 1, -1, -1).intersected(shot.rect());
        std::set<QRgb> colours;
        for (int y = pixels.top(); y <= pixels.bottom(); y += 2)
            for (int x = pixels.left(); x <= pixels.right(); x += 2)
                colours.insert(shot.pixel(x, y));
        return colours;
    }

    // A click on the tab row's logout button, once it is shown.
    static void ClickLogout(QQuickWindow& window)
    {
        QQuickItem* logout = Named(window, "mainLogoutButton");
        ASSERT_NE(logout, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return logout->isVisible() && logout->width() > 0; }));
        Click(window, logout);
    }

    // Logs out by the tab row's button, answering "No" where the window
    // asks, waits for the form and clicks its password field, where the
    // user's next login starts.
    static void LogOutByTheButton(QQuickWindow& window)
    {
        ASSERT_NO_FATAL_FAILURE(ClickLogout(window));
        if (QObject* asking = MainWindowRunFind(&window, [](QObject* o) {
                return o->objectName() == QLatin1String("logoutDialog") && o->property("opened").toBool();
            }))
            QMetaObject::invokeMethod(asking, "reject");
        QObject* form = Form(window);
        ASSERT_TRUE(PumpUntil([&] { return CurrentPage(window) == form && !window.property("dataLoaded").toBool(); }))
            << "the form never came back";
        Click(window, PasswordField(form));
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
        // The server's password policy comes after it is active; one that
        // hides the literals empties the field when it arrives, as it must
        // for a user who typed before it: type once it is known.
        ASSERT_TRUE(PumpUntil([&] { return !PasswordPolicy(window).isEmpty(); }))
            << "the server's password policy never arrived";
        ASSERT_EQ(window.activeFocusItem(), PasswordField(form)) << "the password field has no focus";
        Type(window, password);
        QTest::keyClick(&window, Qt::Key_Return);
    }

    // Logs in with the password `StartAs` was given and waits until the
    // session has loaded its data.
    void LogInAndLoad(QQuickWindow& window)
    {
        ASSERT_NO_FATAL_FAILURE(LogIn(window, m_password));
        ASSERT_TRUE(PumpUntil([&] { return Loaded(window); }))
            << "the session never loaded: " << WhyNotLoaded(window);
    }

    // The window's QML bridge; null before the window has its engine.
    static Ui::QmlBridge* Bridge(QQuickWindow& window)
    {
        QQmlEngine* engine = qmlEngine(&window);
        return engine ? qobject_cast<Ui::QmlBridge*>(
                            engine->rootContext()->contextProperty(QStringLiteral("_qml_bridge")).value<QObject*>())
                      : nullptr;
    }
    // What the program's event loop does after a user's action: the
    // objects dropped meanwhile are deleted, and frames are laid out and
    // drawn, a few turns over.
    static void Settle(QQuickWindow& window)
    {
        for (int turn = 0; turn < 4; ++turn)
        {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            (void)window.grabWindow();
        }
    }

    // The password policy the bridge holds from the server.
    static QVariantMap PasswordPolicy(QQuickWindow& window)
    {
        Ui::QmlBridge* bridge = Bridge(window);
        return bridge ? bridge->property("passwordPolicyConfig").toMap() : QVariantMap();
    }

    // Whether the main stack shows a loaded session's page.
    static bool Loaded(QQuickWindow& window)
    {
        return window.property("dataLoaded").toBool() && CurrentPage(window) != nullptr &&
               CurrentPage(window) != Form(window);
    }

    // Until the program's JSON-over-TCP client has logged in with its
    // session: the server refuses a login under a session it no longer
    // holds, so a test that ends the session waits for this first.
    void WaitForTheProgramsPeer()
    {
        ASSERT_TRUE(PumpUntil([&] { return !tcptest::OpenPeers(m_server, "audio").empty(); }))
            << "the program never connected its JSON-over-TCP client; the server's peers: "
            << m_server.Control({{"cmd", "tcp.peers"}}).dump() << "; its log: " << TcpLog() << "; the program's log: " << ClientLog();
    }

    // The server announces its queued notifications to the program over the
    // program's JSON-over-TCP connection, once the program holds one: an
    // announcement made before it connected reaches nobody.
    void AnnounceToTheProgram()
    {
        ASSERT_NO_FATAL_FAILURE(WaitForTheProgramsPeer());
        m_server.Control({{"cmd", "announce"}});
    }

    // The program's own debug-log lines of its JSON-over-TCP client: where it
    // connected, lost and retried its peers.
    std::string ClientLog() const
    {
        std::string out;
        for (const envtest::RecordingDebugLog::Record& record : m_clientLog->Records())
            for (const wchar_t* part : {L"JSON", L"Retrying", L"Disconnected", L"Incorrect connection"})
                if (record.text.find(part) != std::wstring::npos)
                {
                    out += WideToUtf8(record.text) + "\n";
                    break;
                }
        return out;
    }

    // The bodies of the REST requests of `methods` (e.g. {"PUT", "POST"})
    // whose target holds `target` that the server took since its log was
    // last cleared, in order; a body that is no JSON is null.
    std::vector<nlohmann::json> RestWrites(const std::set<std::string>& methods, const std::string& target)
    {
        std::vector<nlohmann::json> bodies;
        for (const nlohmann::json& entry : m_server.Control({{"cmd", "log"}}).value("entries", nlohmann::json::array()))
            if (entry.value("source", std::string()) == "rest" && methods.count(entry.value("method", std::string())) != 0 &&
                entry.value("target", std::string()).find(target) != std::string::npos)
                bodies.push_back(nlohmann::json::parse(entry.value("body", std::string()), nullptr, false));
        return bodies;
    }

    // The server's log of the JSON-over-TCP side.
    std::string TcpLog()
    {
        std::string log;
        const nlohmann::json entries = m_server.Control({{"cmd", "log"}})["entries"];
        for (const nlohmann::json& entry : entries)
            if (entry.value("source", "") != "rest")
                log += entry.dump() + "\n";
        return log;
    }

    // What a session that never loaded left behind: the form's state, the
    // texts of its open popups and the REST requests the server answered, so
    // that a failed wait tells where the log-in stopped.
    std::string WhyNotLoaded(QQuickWindow& window)
    {
        std::string why = "dataLoaded=" + std::to_string(window.property("dataLoaded").toBool());
        if (QObject* form = Form(window))
        {
            why += " canLogin=" + std::to_string(form->property("canLogin").toBool()) +
                   " loadingInProgress=" + std::to_string(form->property("loadingInProgress").toBool()) +
                   " typedPasswordLength=" + std::to_string(form->property("password").toString().size()) +
                   " formShown=" + std::to_string(CurrentPage(window) == form);
            if (QObject* error = MainWindowRunFind(
                    form, [](QObject* o) { return o->objectName() == QStringLiteral("authErrorLabel"); }))
                why += " authError=\"" + error->property("text").toString().toStdString() + "\"";
            why += OpenPopups(form);
        }
        return why + " requests:" + AnsweredRequests();
    }

    // The popups open below `root`, but `except`, as " popup:name:"message""
    // each.
    static std::string OpenPopups(QObject* root, const QObject* except = nullptr)
    {
        std::string list;
        for (QObject* o : MainWindowRunDescendants(root))
            if (o != except && o->inherits("QQuickPopup") && o->property("opened").toBool())
                list += " popup:" + o->objectName().toStdString() + ":\"" +
                        o->property("message").toString().toStdString() + "\"";
        return list;
    }

    // The REST requests the server answered since the last look, but the
    // poller's (many a second), as " METHOD target" each.
    std::string AnsweredRequests()
    {
        std::string list;
        for (const nlohmann::json& request : m_server.TakeRequests())
            if (request.value("target", "") != "/api/server/redundancy/state")
                list += " " + request.value("method", "") + " " + request.value("target", "");
        return list;
    }

    // What kept a dialog open: its error line, how much each field holds,
    // which item has the keys, the other popups open over the window, the
    // REST requests the server answered and the program's request failures,
    // so that a failed wait tells whether the typing, the request or its
    // answer went astray.
    std::string WhyDialogStaysOpen(QQuickWindow& window, QObject* dialog)
    {
        std::string why;
        for (QObject* o : MainWindowRunDescendants(dialog))
        {
            const QString name = o->objectName();
            if (name == QStringLiteral("errorLine"))
                why += " error=\"" + o->property("text").toString().toStdString() + "\"";
            else if (name.endsWith(QStringLiteral("Field")) && o->inherits("QQuickTextInput"))
                why += " " + name.toStdString() + "=" + std::to_string(o->property("text").toString().size());
        }
        if (QQuickItem* focus = window.activeFocusItem())
            why += " focus=" + std::string(focus->metaObject()->className()) + ":" + focus->objectName().toStdString();
        why += OpenPopups(&window, dialog);
        why += " requests:" + AnsweredRequests() + " log:";
        for (const envtest::RecordingDebugLog::Record& record : m_clientLog->Records())
            if (record.text.find(L"assword") != std::wstring::npos || record.text.find(L"failed") != std::wstring::npos)
                why += " [" + WideToUtf8(record.text) + "]";
        return why;
    }

    qttest::QmlWarningRecorder m_warnings;
    // Made before the brain, whose clients take the process log as they start.
    std::shared_ptr<envtest::RecordingDebugLog> m_clientLog = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_clientLogScope{m_clientLog};
    resttest::LoopbackServer m_server;
    testsupport::TempDir m_settings;
    ProcessCaTrust m_caTrust;
    // The password of the user `StartAs` started with.
    QString m_password;
};
} // namespace OrvAdmin::testdouble
