#pragma once
// The diagnostic manager, the data manager with its device tree and the
// recording REST client (DiagnosticManagerFixture) under a shown QML view
// that publishes them as the program does; the brain runs, a server
// connection is chosen, and the devices' link and diagnostic states are set
// as the server's notifications set them.

#include "../../diagnostics/DiagnosticManagerFixture.h"
#include "../../models/DevAboTreeSource.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "config/AdminConfig.h"
#include "entries/DeviceEntry.h"
#include "models/MatrixGroupListSortModel.h"
#include "rest_api/DeviceState.h"
#include "storage/StorageOperationInfo.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace diagnosticuitest
{
using namespace diagnostictest;

class TestsAreaFixture : public DiagnosticManagerFixture
{
protected:
    TestsAreaFixture()
    {
        data->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        data->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        bridge->setSessionId(QStringLiteral("own-session"));
    }
    // The view goes before the managers whose objects it holds.
    ~TestsAreaFixture() override { harness.reset(); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        brain->DoVoidFuncSync([this] {
            auto config = std::make_shared<OrvAdmin::AdminConfigValue>();
            config->Payload().ServerConnectionId = L"C1";
            brain->GetStorage()->SetValue(OrvAdmin::kAdminConfigKey, config, Storage::MakeOperationInfo());
        });
    }

    // Enters the diagnostic mode and waits until the stored results are
    // taken over (every device then shows an overall state).
    void EnterMode()
    {
        for (DeviceEntry* device : data->GetDevices())
            device->diagTestState.reset();
        SetMode(true);
        ASSERT_TRUE(PumpUntil([&] {
            return std::all_of(data->GetDevices().begin(), data->GetDevices().end(),
                               [](const DeviceEntry* device) { return device->diagTestState.has_value(); });
        })) << "the stored values were never taken over";
    }

    // `qml` (with its imports) as the view's content, over the published
    // managers, in a view of `width` by `height`; its root has
    // `showDevice(id)` (an empty id: none).
    void Load(const char* qml, int width = 1300, int height = 1700)
    {
        harness->View().resize(width, height);
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), data.get());
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &data->DevAboSlotTree());
        harness->SetContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_matrix_group_sort_model"), &groups);
        root = harness->Load(QString::fromUtf8(qml));
        ASSERT_NE(root, nullptr);
        harness->Settle();
    }
    void Show(const std::string& id)
    {
        Eval(root, QStringLiteral("showDevice('%1')").arg(QString::fromStdString(id)));
        Settle();
    }
    QVariant Eval(QObject* scope, const QString& expression) { return harness->Eval(scope, expression); }
    void Settle()
    {
        QCoreApplication::processEvents();
        harness->Settle();
    }

    // The device's link as a state notification reports it.
    void SetLink(const std::string& id, RestApi::DeviceState::LinkState link)
    {
        RestApi::DeviceState state;
        state.state = link;
        data->OnDeviceState(Utf8ToWide(id), state);
        Settle();
    }
    // The device's diagnostics as a device notification reports them: by
    // no one, by this session or by another one.
    enum class Diagnostics
    {
        None,
        Own,
        Another,
    };
    void SetDiagnostics(const std::string& members, Diagnostics who)
    {
        std::string extra = ",\"InDiagnostics\":false";
        if (who != Diagnostics::None)
            extra = std::string(",\"InDiagnostics\":true,\"StartDiagnosticsSessionId\":\"") +
                    (who == Diagnostics::Own ? "own-session" : "another-session") + "\"";
        data->OnDeviceChanged(DeviceRecordFromJson(members + extra));
        Settle();
    }

    // The items below `in` (itself included) named `name`, top to bottom.
    static std::vector<QQuickItem*> AllNamed(QQuickItem* in, const char* name)
    {
        std::vector<QQuickItem*> found = guitest::ItemsNamed(in, QString::fromLatin1(name));
        std::stable_sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }
    QQuickItem* Named(const char* name) const
    {
        const std::vector<QQuickItem*> found = guitest::ItemsNamed(root, QString::fromLatin1(name));
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found.front();
    }
    void DoubleClick(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        (void)harness->Grab();
        QTest::mouseDClick(&harness->View(), Qt::LeftButton, {},
                           item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
    }

    // The property panels keep their groups' open states in the settings.
    guitest::TempAppSettings settings;
    OrvAdmin::Ui::MatrixGroupListSortModel groups{data->MatrixGroups()};
    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
};
} // namespace diagnosticuitest
