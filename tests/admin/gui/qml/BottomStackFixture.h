#pragma once
// The bottom stack's work areas in the real main window: the real data
// manager over a small configuration, with the requests it would send
// recorded by the bridge's REST client, and the real control cells and
// remote panels models over one recording list storage, linked to the
// manager as the program links them. A session logs in as the program's
// loading does: the data reported loaded, then the cells and panels read
// back from the stored lists.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerEntryNames.h"
#include "datamanager/DataManagerQmlFixture.h"
#include "datamanager/IntercomDataManager.h"
#include "models/ControlListModel.h"
#include "models/RecordingListStorage.h"
#include "models/RemoteVx6xxModel.h"
#include "rest_api/Group.h"

#include <QtCore/QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bottomstacktest
{
using datamanagertest::json;

// VX-612 panels p1 (a1 "Alpha") and p2 (a2 "Bravo", in the tone test
// mode), both in the matrix group mg1 "Matrix group"; a VX-608 panel p3
// (a3 "Charlie"); a virtual device v1 of two abonents (va "Virtual A", vb
// without a title); a DECT base d1 (h1 "Handset"); a VX-632 desk m1 (m32
// "Desk").
inline void LoadBottomStackConfiguration(OrvAdmin::Ui::IntercomDataManager& manager)
{
    using namespace datamanagertest;
    const auto abonent = [](const char* id, const char* title, json extra = json::object()) {
        extra["Id"] = id;
        extra["Title"] = title;
        return extra;
    };
    const auto device = [](const char* id, const char* type, json abonents) {
        for (json& one : abonents)
            one["DeviceId"] = id;
        return DeviceRecordFromJson(JsonMembers(DeviceJson(id, type, std::move(abonents))));
    };
    manager.ClearAllData();
    RestApi::Group group;
    group.Id = L"mg1";
    group.Name = L"Matrix group";
    group.Color = 0x00ff00;
    manager.LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(1, group));
    manager.LoadDevices(SharedDevices({
        device("p1", "VX612", json::array({abonent("a1", "Alpha", {{"GroupId", "mg1"}})})),
        device("p2", "VX612", json::array({abonent("a2", "Bravo", {{"GroupId", "mg1"}, {"TestMode", "Tone"}})})),
        device("p3", "VX608", json::array({abonent("a3", "Charlie")})),
        device("v1", "Virtual", json::array({abonent("va", "Virtual A"), abonent("vb", "")})),
        device("d1", "DECT", json::array({abonent("h1", "Handset")})),
        device("m1", "VX632", json::array({abonent("m32", "Desk")})),
    }));
}

class BottomStackFixture : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        LoadConfiguration(*manager);
        rest->Clear();
        WorkOn(*manager);
        OrvAdmin::GuiController::LinkControlCells(*cells, *manager);
        OrvAdmin::GuiController::LinkRemotePanels(*panels, *manager);
        contextObjects.emplace_back(QStringLiteral("_control_model"), cells.get());
        contextObjects.emplace_back(QStringLiteral("_remote_vx6xx_model"), panels.get());
        ASSERT_NE(Start(), nullptr);
    }
    // The window goes before the models and the manager whose objects it
    // holds.
    ~BottomStackFixture() override
    {
        Stop();
        matrixGroupsSorted.reset();
        panels.reset();
        cells.reset();
        manager.reset();
    }

    // The configuration the manager holds before the window starts; a test
    // of other devices loads its own.
    virtual void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) { LoadBottomStackConfiguration(into); }

    // A session as the program starts it: the data loaded, then the cells
    // (in controller mode the controlled device's abonents) and the panels
    // read back from the stored lists.
    void LogInAndRestore(OrvanelCommon::Ui::UserRole role = OrvanelCommon::Ui::UserRole::Admin,
                         bool controller = false, const QString& controlledDevice = {})
    {
        LogIn(role, controller);
        cells->ReloadCells();
        if (controller)
            cells->setDeviceAbonentsCells(controlledDevice);
        panels->ReloadPanels();
        Settle();
    }

    quint64 Address(const std::string& name) { return datamanagertest::EntryAddressByName(*manager, name); }
    // The named entry's object as QML reaches it.
    QString Object(const std::string& name)
    {
        return QStringLiteral("_icom_data_manager.getObject(%1)").arg(Address(name));
    }
    // The list storage's calls since the last look.
    std::vector<std::string> TakeStored() { return std::exchange(storage.calls, {}); }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    liststoragetest::RecordingListStorage storage;
    std::unique_ptr<OrvAdmin::Ui::ControlListModel> cells = std::make_unique<OrvAdmin::Ui::ControlListModel>(
        manager->DevAboSlotTree(), *manager,
        static_cast<const OrvAdmin::Ui::IAutomationStateMachineEditDataSource&>(*manager), storage);
    std::unique_ptr<OrvAdmin::Ui::RemoteVx6xxModel> panels =
        std::make_unique<OrvAdmin::Ui::RemoteVx6xxModel>(manager->DevAboSlotTree(), *manager, storage);
};
} // namespace bottomstacktest
