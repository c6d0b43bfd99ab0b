#pragma once
// A data manager over the recording REST client and a bridge on a brain
// that is never started, and the records of a generated configuration as
// the loading hands them over (the device list, the whole layouts).

#include "../entries/ConfigEntries.h"
#include "../entries/GeneratedConfig.h"
#include "../models/DevAboTreeSource.h"

#include "RecordingRequestClient.h"
#include "TestTempDir.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "datamanager/IntercomDataManager.h"

#include <QtCore/QList>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace datamanagertest
{
using namespace OrvAdmin::Ui;

// The generated configuration of the default options, read once.
// The roles a tree row's dataChanged names, without the display and edit
// roles the tree adds when a column shows one of them; a signal of the
// display role alone keeps it.
inline QList<int> NamedRowRoles(const QList<int>& roles)
{
    QList<int> named;
    for (const int role : roles)
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            named.append(role);
    return named.isEmpty() ? roles : named;
}

inline const entrytest::ConfigRecords& GeneratedRecords()
{
    static const entrytest::ConfigRecords records = [] {
        const std::string text = entrytest::GeneratedConfigJson(testserver::gen::GeneratorOptions{}).dump();
        JSON::Value value;
        EXPECT_TRUE(entrytest::ParseConfigText(text, value));
        return entrytest::ReadConfigRecords(value);
    }();
    return records;
}

// The generated devices of the types this client knows, in list order:
// the others (the server's types 9 to 11) are left out of the manager.
inline const std::vector<const RestApi::Device*>& KnownGeneratedDevices()
{
    static const std::vector<const RestApi::Device*> known = [] {
        std::vector<const RestApi::Device*> devices;
        for (const RestApi::Device& record : GeneratedRecords().devices)
            if (DeviceData(record).deviceType != OrvanelCommon::Ui::DeviceType::None)
                devices.push_back(&record);
        return devices;
    }();
    return known;
}

inline SharedRecords<RestApi::Device> SharedDevices(std::vector<RestApi::Device> devices)
{
    return std::make_shared<const std::vector<RestApi::Device>>(std::move(devices));
}

inline SharedRecords<RestApi::Layout> SharedLayouts(std::vector<RestApi::Layout> layouts)
{
    return std::make_shared<const std::vector<RestApi::Layout>>(std::move(layouts));
}

class DataManagerFixture : public ::testing::Test
{
protected:
    static Core::BaseBrainParams BrainParams(const testsupport::TempDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.Wide();
        return params;
    }

    // The columns and role names the tree gets once custom attributes are
    // loaded, so that its rows have cells.
    void InstallTreeColumns()
    {
        manager->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        manager->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
    }

    // The generated devices and layouts, loaded as the controller hands
    // them over.
    void LoadGenerated()
    {
        manager->LoadDevices(SharedDevices(GeneratedRecords().devices));
        manager->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
    }

    // A tester per model of the manager, reporting a fault as fatal; they go
    // before the manager.
    void AttachTesters()
    {
        const auto add = [this](QAbstractItemModel& model) {
            testers.push_back(
                std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        };
        add(manager->DevAboSlotTree());
        add(manager->IcomConnectionsTree());
        add(manager->Gpio());
        add(manager->MatrixGroups());
        add(manager->MatrixLayouts());
    }

    ~DataManagerFixture() override
    {
        testers.clear();
        manager.reset();
    }

    RestApi::testdouble::RecordingRequestClient client;
    testsupport::TempDir brainFolder;
    OrvAdmin::AdminBrain brain{BrainParams(brainFolder), [](Sync::IEventSender&) { return nullptr; }};
    QmlBridge bridge{brain};
    std::unique_ptr<IntercomDataManager> manager = std::make_unique<IntercomDataManager>(client, bridge);
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
// The name of a table's case: its `name` field.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}
} // namespace datamanagertest
