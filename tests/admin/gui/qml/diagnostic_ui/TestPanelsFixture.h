#pragma once
// One piece of the diagnostic tests view (the configuration block or a test
// panel) shown alone, as the tests view hosts it: over a TestsViewState of
// the fixture's device diagnostic manager (diagnostic mode on, brain
// running) and the object of a device the data manager holds, in a shown
// Qt Quick view that records every QML warning.

#include "../../diagnostics/DiagnosticManagerFixture.h"
#include "../../support/QmlViewHarness.h"

#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/DeviceState.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testpanelstest
{
using LinkState = RestApi::DeviceState::LinkState;

class TestPanelsFixture : public diagnostictest::DiagnosticManagerFixture
{
protected:
    // The devices loaded and the diagnostic mode entered, its stored
    // values read.
    void Enter(const std::vector<std::string>& devices)
    {
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        LoadDevices(devices);
        SetMode(true);
        Settle();
    }
    // The files the server has opened for playing, as its tests state
    // names them.
    void OpenWaveFiles(const std::vector<std::wstring>& files)
    {
        auto state = std::make_shared<RestApi::DeviceDiagnosticTestsState>();
        state->OpenedWaveFiles = files;
        manager->ApplyTestsState(state);
    }
    void SetLink(const std::string& deviceId, LinkState link)
    {
        RestApi::DeviceState state;
        state.state = link;
        data->OnDeviceState(std::wstring(deviceId.begin(), deviceId.end()), state);
        if (harness)
            harness->Settle();
    }

    // Shows `piece` (a type of the module, given `members` as further
    // lines) as `piece` over the tests view state `tests_view`, whose device
    // is the object of `deviceId` (none for an empty id), in place of the
    // piece shown before.
    QQuickItem* Show(const QString& piece, const std::string& deviceId, const QString& members = {})
    {
        harness.reset();
        root = nullptr;
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->SetContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), data.get());
        harness->View().resize(1100, 300);
        root = harness->Load(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 1100
    height: 300
    TestsViewState {
        id: tests_view
        manager: _device_diagnostic_manager
        device: "%2" === "" ? null : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById("%2"))
    }
    %1 {
        objectName: "piece"
        width: parent.width
        view: tests_view
        %3
    }
}
)")
                                 .arg(piece, QString::fromStdString(deviceId), members));
        return root != nullptr ? harness->Find(QStringLiteral("piece")) : nullptr;
    }

    // The items below `top` whose objectName is `name`, in tree order
    // (a Repeater's items follow it).
    static std::vector<QQuickItem*> AllNamed(QQuickItem* top, const QString& name)
    {
        std::vector<QQuickItem*> found = guitest::ItemsNamed(top, name);
        if (!found.empty() && found.front() == top)
            found.erase(found.begin());
        return found;
    }
    // The visible items' texts, as the user reads them.
    static std::vector<std::string> VisibleTexts(const std::vector<QQuickItem*>& items)
    {
        std::vector<std::string> texts;
        for (const QQuickItem* item : items)
            if (item->isVisible())
                texts.push_back(item->property("text").toString().toStdString());
        return texts;
    }
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    static std::string Text(const QQuickItem* item) { return item->property("text").toString().toStdString(); }

    // Goes before the manager the pieces call.
    ~TestPanelsFixture() override { harness.reset(); }

    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* root = nullptr;
};
} // namespace testpanelstest
