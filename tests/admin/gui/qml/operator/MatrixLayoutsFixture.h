#pragma once
// The operator's Layouts page in the real main window over the real data
// manager holding the devices, groups and layouts of a generated
// configuration (or layouts a test gives), with the requests it sends
// recorded: the Operator tab shown, logged in as an administrator (or as an
// operator without controller mode, whose window is the operator's work
// place). The default layout a test stores before the start is the one the
// page reads.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerFixture.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "datamanager/IntercomDataManager.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
class MatrixLayoutsFixture : public MainWindowFixture
{
protected:
    void SetUp() override { WorkOn(*manager); }
    // The window goes before the manager whose objects it holds.
    ~MatrixLayoutsFixture() override
    {
        Stop();
        manager.reset();
    }

    // The layouts the manager holds before the window starts: the generated
    // ones unless a test gives others.
    std::vector<RestApi::Layout> layouts = datamanagertest::GeneratedRecords().layouts;

    // Stores the workstation's default layout for the next start.
    void StoreDefault(const QString& id)
    {
        Store(QStringLiteral("MatrixLayoutTabArea"), QStringLiteral("defaultLayoutId"), id);
    }

    // An administrator's session (or an operator's work place) on the
    // Operator tab's Layouts page; `loadLayouts` false leaves the list
    // empty until `LoadLayouts`.
    void Open(bool loadLayouts = true, bool operatorOnly = false)
    {
        manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
        manager->LoadMatrixGroups(
            std::make_shared<const std::vector<RestApi::Group>>(datamanagertest::GeneratedRecords().groups));
        if (loadLayouts)
            LoadLayouts();
        Store(QStringLiteral("MainArea"), QStringLiteral("currentIndex"), 6);
        ASSERT_NE(Start(), nullptr);
        // Wide enough for the list beside the field's toolbar.
        window->resize(1400, 800);
        Eval(QStringLiteral("appWindow.generalSettings.showOperatorTab = true"));
        LogIn(operatorOnly ? OrvanelCommon::Ui::UserRole::Operator : OrvanelCommon::Ui::UserRole::Admin);
        window->grabWindow();
        page = Named("operatorLayoutsPage")->property("item").value<QObject*>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(qobject_cast<QQuickItem*>(page)->isVisible());
        area = page->findChild<QObject*>(QStringLiteral("matrixLayoutButtonsArea"));
        ASSERT_NE(area, nullptr);
        rest->Clear();
    }
    void LoadLayouts() { manager->LoadMatrixLayouts(datamanagertest::SharedLayouts(layouts)); }

    QQuickItem* Item(const char* name)
    {
        auto* found = page->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QVariant InPage(const QString& expression) { return EvalIn(page, expression); }
    QVariant InArea(const QString& expression) { return EvalIn(area, expression); }
    std::string CurrentLayoutId() { return page->property("currentLayoutId").toString().toStdString(); }
    void ClickButton(const char* name)
    {
        ASSERT_TRUE(Item(name)->isEnabled()) << name;
        Click(Item(name));
    }

    bool DialogOpen(const char* dialog)
    {
        QObject* found = Named(dialog);
        return found != nullptr && found->property("opened").toBool();
    }
    void Answer(const char* dialog, const char* button)
    {
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(Named(dialog), QStringLiteral("standardButton(%1)").arg(QLatin1String(button))).value<QObject*>()));
        Settle();
    }

    std::vector<datamanagertest::QmlSentRequest> Sent()
    {
        std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        rest->Clear();
        return sent;
    }

    std::unique_ptr<Ui::IntercomDataManager> manager = std::make_unique<Ui::IntercomDataManager>(*rest, *bridge);
    QObject* page = nullptr;
    // The button field of the current layout.
    QObject* area = nullptr;
};
} // namespace OrvAdmin::testdouble
