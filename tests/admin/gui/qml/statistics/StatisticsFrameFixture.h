#pragma once
// The Logging tab area in a shown view over real models: the QML bridge of
// a recording brain (the user's rights, the error list), the statistics
// model with the event-log query services a test gives, the actions model
// (its buttons per page) and the system-log model. Tests give the area's
// loaders the test page (StatisticsTestPage.h), as the pages' own files
// will be given, and find the page's pieces by name. The view's engine has
// the program's network access, with the options a test gives it.

#include "../../bridge/BridgeFixture.h"
#include "StatisticsTestPage.h"
#include "support/LoggingModels.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "controller/GuardedNetworkAccessFactory.h"
#include "core/StringConvert.h"
#include "intercom/UserRoleTexts.h"
#include "logs/LogsModel.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"
#include "rest_api/EventLogQueryServiceConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace statisticstest
{
using StatisticsRole = OrvanelCommon::Ui::UserRole;
using StatisticsPermission = OrvanelCommon::UiPermission;

// The loaders in the order of the tabs.
inline const char* const kStatisticsLoaders[] = {"statisticsLoader", "actionsLoader", "auditLoader", "systemLoader"};
inline const char* const kStatisticsTabs[] = {"statisticsTab", "actionsTab", "auditTab", "systemTab"};

class StatisticsFrameFixture : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    ~StatisticsFrameFixture() override { harness.reset(); }

    // The Statistics page the area makes keeps its layout in the
    // application's settings: a store of the test's own.
    guitest::TempAppSettings appSettings;

    void SetServices(const std::vector<std::string>& urls)
    {
        std::vector<RestApi::EventLogQueryServiceConfig> services;
        for (const std::string& url : urls)
            services.push_back({Utf8ToWide(url), L"login", L"password"});
        statistics.onServicesChanged(services);
    }
    void SetRights(StatisticsRole role, const QList<int>& permissions = {})
    {
        bridge->setCurrentUserPermissions(permissions);
        bridge->setCurrentUserRole(role);
        Settle();
    }

    // A fresh view with the area (the previous view goes first); with
    // `pages` every loader gets the test page.
    void Open(StatisticsRole role, const QList<int>& permissions = {}, bool pages = true)
    {
        harness.reset();
        SetRights(role, permissions);
        harness = std::make_unique<guitest::QmlViewHarness>();
        networkAccess = std::make_unique<OrvAdmin::Ui::GuardedNetworkAccessFactory>(networkOptions);
        networkAccess->InstallOn(harness->Engine());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        models.PublishIn(*harness->Engine().rootContext());
        // Beside the area a field that can take the focus from it.
        ASSERT_NE(harness->Load(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import admin.gui
Item {
    width: 800
    height: 600
    StatisticsTabArea {
        objectName: "area"
        width: 800
        height: 560
        isCurrent: true
    }
    TextField {
        objectName: "elsewhere"
        y: 565
        width: 100
    }
}
)")),
                  nullptr);
        area = Named("area");
        ASSERT_NE(area, nullptr);
        if (pages)
            for (const char* loader : kStatisticsLoaders)
                GivePage(loader);
        Settle();
    }

    // The page's component is made in the area's context, where the page
    // reaches the chooser, as the area's own page components are.
    void GivePage(const char* loader)
    {
        QQuickItem* slot = Named(loader);
        ASSERT_NE(slot, nullptr);
        const QVariant component = harness->Eval(
            slot, QStringLiteral("Qt.createQmlObject(`%1`, root).page").arg(QString::fromUtf8(kStatisticsTestPage)));
        ASSERT_TRUE(component.value<QObject*>() != nullptr) << loader;
        slot->setProperty("lazyComponent", component);
        // A loader that already made the area's own page shows the test
        // page instead.
        if (slot->property("sourceComponent").value<QObject*>() != nullptr)
            slot->setProperty("sourceComponent", component);
        Settle();
    }

    // Without a view (between two) only the events queued meanwhile run.
    void Settle()
    {
        if (harness)
            harness->Settle();
        else
            QCoreApplication::processEvents();
    }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    QVariant Eval(QObject* scope, const QString& expression) { return harness->Eval(scope, expression); }
    QVariant Eval(QObject* scope, const char* expression) { return Eval(scope, QString::fromUtf8(expression)); }
    std::string Text(QObject* scope, const char* expression)
    {
        return Eval(scope, QStringLiteral("String(%1)").arg(QString::fromUtf8(expression))).toString().toStdString();
    }
    // The page a loader created, null before.
    QQuickItem* Page(const char* loader = "statisticsLoader")
    {
        QQuickItem* slot = Named(loader);
        return slot ? slot->property("item").value<QQuickItem*>() : nullptr;
    }
    // A piece of the page of `loader` by name (popups are no items).
    template <class T = QQuickItem> T* InPage(const char* name, const char* loader = "statisticsLoader")
    {
        QQuickItem* page = Page(loader);
        EXPECT_NE(page, nullptr) << loader;
        return page ? page->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    }
    // The page's filter list as "key=value" texts in order.
    std::vector<std::string> Filters(const char* list = "filters")
    {
        const QStringList texts =
            Eval(Page(),
                 QStringLiteral("Array.from(%1).map(entry => entry.key + '=' + entry.value)").arg(QLatin1String(list)))
                .toStringList();
        std::vector<std::string> filters;
        for (const QString& text : texts)
            filters.push_back(text.toStdString());
        return filters;
    }
    // The tabs shown, as their indexes.
    std::vector<int> ShownTabs()
    {
        std::vector<int> shown;
        for (int tab = 0; tab < 4; ++tab)
        {
            QQuickItem* button = Named(kStatisticsTabs[tab]);
            EXPECT_NE(button, nullptr);
            if (button && button->isVisible())
            {
                EXPECT_GT(button->width(), 0) << kStatisticsTabs[tab];
                shown.push_back(tab);
            }
            else if (button)
            {
                EXPECT_EQ(button->width(), 0) << kStatisticsTabs[tab];
            }
        }
        return shown;
    }
    // The tab whose page the stack shows; -1 for the empty page.
    int ShownPage()
    {
        return Eval(Named("statisticsTabBar"), "(() => { for (let i = 0; i < count; ++i) if (itemAt(i).loader === "
                                               "stack.currentItem) return i; return -1 })()")
            .toInt();
    }
    void ClickTab(int tab)
    {
        harness->Grab();
        harness->Click(Named(kStatisticsTabs[tab]));
        Settle();
    }
    QStringList ErrorLines() { return bridge->ErrorLines(); }

    guitest::LoggingModels models{bridge.get()};
    OrvAdmin::Ui::StatisticsModel& statistics = models.statistics;
    OrvAdmin::Ui::LogsModel& logs = models.logs;
    OrvAdmin::Ui::SystemLogModel& systemLog = models.systemLog;
    // The options of the network access the next Open gives the view: the
    // REST client's unless a test changes them (its trusted CA file, a
    // short time-out, a small cap).
    Web::HttpClientOptions networkOptions;
    std::unique_ptr<OrvAdmin::Ui::GuardedNetworkAccessFactory> networkAccess;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* area = nullptr;
};
} // namespace statisticstest
