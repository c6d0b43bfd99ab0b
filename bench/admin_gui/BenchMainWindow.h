#pragma once
// The program's own main window (1500 x 800, an administrator's session)
// over the largest generated configuration's data manager, for the
// benchmarks of whole tabs: the measured item is made in the window's
// context and laid over its content, so that it reaches `appWindow`, its
// settings and the root-context names as the tab does in the program.

#include "LargestDataManager.h"

#include "BenchQmlView.h"

#include "GuiController.h"
#include "controller/IServerConnectionsStorage.h"
#include "models/MatrixGroupListSortModel.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"
#include "qtsupport/PlainResourceUrlInterceptor.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlIncubator>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace benchsupport
{
class BenchMainWindow
{
public:
    // `contextNames`: root-context names beyond the manager's, its trees'
    // and the bridge's; `prepare` runs on the manager before the
    // configuration is loaded into it, `publish` after it, before the
    // window loads: it names objects made over the loaded manager, which
    // the window keeps (they go after the window, before the manager).
    using Published = std::vector<std::pair<QString, std::unique_ptr<QObject>>>;
    explicit BenchMainWindow(std::initializer_list<std::pair<const char*, QObject*>> contextNames = {},
                             const std::function<void(Manager&)>& prepare = {},
                             const std::function<Published(Manager&)>& publish = {})
    {
        UseProgramStyle();
        // The window's settings in the manager's own folder, never the user's.
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_made.folder.path());
        if (prepare)
            prepare(m_made);
        LoadAll(m_made, Largest());
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlContext* context = m_engine.rootContext();
        context->setContextProperty(QStringLiteral("_qml_bridge"), &m_made.bridge);
        context->setContextProperty(QStringLiteral("_icom_data_manager"), &m_made.manager);
        context->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &m_made.manager.DevAboSlotTree());
        context->setContextProperty(QStringLiteral("_icom_conns_tree_model"), &m_made.manager.IcomConnectionsTree());
        context->setContextProperty(QStringLiteral("_server_conn_model"), &m_sorted);
        context->setContextProperty(QStringLiteral("_matrix_group_sort_model"), &m_matrixGroups);
        context->setContextProperty(QStringLiteral("_debug"), false);
        for (const auto& [name, object] : contextNames)
            context->setContextProperty(QString::fromLatin1(name), object);
        if (publish)
            for (auto& [name, object] : publish(m_made))
            {
                context->setContextProperty(name, object.get());
                m_published.push_back(std::move(object));
            }
        m_made.bridge.setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);
        m_engine.load(QUrl(QString::fromLatin1(OrvAdmin::GuiController::kMainQmlUrl)));
        // As the program does after its load.
        QtCommon::PlainResourceUrlInterceptor::Install(m_engine);
        m_window =
            m_engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(m_engine.rootObjects().first());
        if (m_window == nullptr)
        {
            m_error = QStringLiteral("the main window does not load");
            return;
        }
        m_window->resize(1500, 800);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            m_error = QStringLiteral("the window is never shown");
        Frame();
        // What the window makes in the background is made before any
        // change of its state can cut it off (see `FinishIncubation`).
        FinishIncubation();
    }
    ~BenchMainWindow()
    {
        Drop();
        m_engine.clearComponentCache();
    }
    BenchMainWindow(const BenchMainWindow&) = delete;
    BenchMainWindow& operator=(const BenchMainWindow&) = delete;

    const QString& Error() const { return m_error; }
    Manager& Made() { return m_made; }
    QQuickItem* Item() const { return m_item.get(); }
    QQuickWindow* Window() const { return m_window; }

    // `qml` made in the window's context and laid over its content, with
    // the initial `properties` in place of those it declares. `name` only
    // tells the texts apart in QML messages.
    void Make(const QByteArray& qml, const QString& name, const QVariantMap& properties = {})
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/admin_gui_bench/%1.qml").arg(name)));
        QObject* made = component.beginCreate(QQmlEngine::contextForObject(m_window));
        m_item.reset(qobject_cast<QQuickItem*>(made));
        if (!m_item)
        {
            delete made;
            if (m_error.isEmpty())
                m_error = component.errorString();
            return;
        }
        if (!properties.isEmpty())
            component.setInitialProperties(m_item.get(), properties);
        m_item->setParentItem(m_window->contentItem());
        m_item->setSize(m_window->contentItem()->size());
        component.completeCreate();
    }
    void Drop()
    {
        FinishIncubation();
        m_item.reset();
        Frame();
    }
    void Frame()
    {
        if (m_window)
            DrawFrame(*m_window);
    }
    // A function of the made item.
    QVariant Call(const char* method, const QVariant& argument = {})
    {
        return m_item ? CallQml(m_item.get(), method, argument) : QVariant();
    }
    // Lets the delegates views still make in the background (those of
    // their cache buffers) finish: a control cut off half made, as its view
    // goes or changes its delegate, stays counted by Qt 6.4 as a creation in
    // progress, which the engine reports at its end. Bounded, as a view that
    // never stops making delegates is a fault the run's frames show anyway.
    void FinishIncubation()
    {
        QQmlIncubationController* controller = m_engine.incubationController();
        for (int round = 0; controller != nullptr && controller->incubatingObjectCount() > 0 && round < 100; ++round)
            controller->incubateFor(50);
    }

    // An object of the made item by its object name, or null.
    QObject* Named(const char* name) const
    {
        return m_item ? m_item->findChild<QObject*>(QLatin1String(name)) : nullptr;
    }

private:
    struct NoStorage : OrvAdmin::Ui::IServerConnectionsStorage
    {
        void StoreServerConnection(std::shared_ptr<OrvAdmin::Ui::ServerConnection>) override {}
        void StoreServerConnection(std::shared_ptr<OrvAdmin::ServerConnectionValue>) override {}
        void RemoveServerConnection(QString) override {}
    };

    Manager m_made;
    // The operator matrix groups sorted for display, as the program gives them.
    OrvAdmin::Ui::MatrixGroupListSortModel m_matrixGroups{m_made.manager.MatrixGroups()};
    // The objects `publish` named.
    std::vector<std::unique_ptr<QObject>> m_published;
    NoStorage m_storage;
    OrvAdmin::Ui::ServerConnectionsListModel m_connections{&m_storage};
    OrvAdmin::Ui::ServerConnectionsSortModel m_sorted{&m_connections};
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
    std::unique_ptr<QQuickItem> m_item;
    QString m_error;
};
} // namespace benchsupport
