#pragma once
// Device records for the device notification tests, read from small JSON
// texts as the REST client reads them, and a manager fixture that loads
// such devices and reports what its device rows were told.

#include "DataManagerFixture.h"

#include "EnvTestDebugLog.h"
#include "core/StringConvert.h"
#include "entryobjects/DeviceObjects.h"
#include "json/JsonText.h"
#include "rest_api/Device.h"

#include <QtTest/QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace datamanagertest
{
// A device record read from the members of its JSON object ("Id" and the
// rest, without the braces).
inline RestApi::Device DeviceRecordFromJson(const std::string& members)
{
    JSON::Value value;
    RestApi::Device record;
    EXPECT_TRUE(JSON::ParseString(Utf8ToWide("{" + members + "}"), value)) << members;
    EXPECT_TRUE(record.FromJson(value)) << members;
    return record;
}

class DeviceRecordsFixture : public DataManagerFixture
{
protected:
    DeviceRecordsFixture()
    {
        // The manager takes the process debug log when it is made.
        manager = std::make_unique<IntercomDataManager>(client, bridge);
    }

    // Loads the devices as the device list of a load.
    void LoadDevices(const std::vector<std::string>& devices)
    {
        std::vector<RestApi::Device> records;
        for (const std::string& members : devices)
            records.push_back(DeviceRecordFromJson(members));
        manager->LoadDevices(SharedDevices(std::move(records)));
    }

    // The device's object, made as the views make it; it goes with the
    // fixture, before the manager.
    DeviceObject& ObjectOf(const QString& id)
    {
        DeviceEntry* device = manager->FindDevice(id);
        EXPECT_NE(device, nullptr) << id.toStdString();
        auto* object = static_cast<DeviceObject*>(device->GetObject([this, device] {
            return MakeDeviceObject(*manager, *device, {});
        }));
        objects.emplace_back(object);
        return *object;
    }

    // The roles the tree's dataChanged named for the device's row since the
    // spy started, each once.
    static QList<int> RowRoles(const QSignalSpy& spy, const QModelIndex& row)
    {
        QList<int> roles;
        for (const QList<QVariant>& call : spy)
        {
            const auto first = call.at(0).value<QModelIndex>();
            if (first.row() != row.row() || first.parent() != row.parent())
                continue;
            for (const int role : call.at(2).value<QList<int>>())
                if (!roles.contains(role))
                    roles.append(role);
        }
        return roles;
    }

    ~DeviceRecordsFixture() override { objects.clear(); }

    // Debug-log lines at the level that begin with the manager's prefix and
    // `text`.
    std::size_t LogLines(const std::wstring& text, int level) const
    {
        const std::wstring line = L"IntercomDataManager: " + text;
        std::size_t count = 0;
        for (const auto& record : log->Records())
            count += record.level == level && record.text.rfind(line, 0) == 0;
        return count;
    }

    std::shared_ptr<envtest::RecordingDebugLog> log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scopedLog{log};
    std::vector<std::unique_ptr<QObject>> objects;
};
} // namespace datamanagertest
