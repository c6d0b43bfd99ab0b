#pragma once
// Device records for the device notification tests, read from small JSON
// texts as the REST client reads them, and a manager fixture that loads
// such devices and reports what its device rows were told.

#include "DataManagerFixture.h"

#include "EnvTestDebugLog.h"
#include "core/StringConvert.h"
#include "entryobjects/DeviceObjects.h"
#include "json/JsonText.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/Device.h"

#include <QtCore/QList>
#include <QtCore/QMetaMethod>
#include <QtCore/QModelIndex>
#include <QtCore/QVariant>
#include <QtTest/QSignalSpy>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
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

// One custom attribute that devices and abonents carry, the first column of
// the device tree's custom ones, as a load hands it over.
inline const std::wstring kTableAttributeId = L"table-attribute";
inline constexpr int kTableAttributeRole = static_cast<int>(Role::FirstCustom);

inline void LoadTableAttribute(IntercomDataManager& manager)
{
    OrvanelCommon::CustomAttribute attribute;
    attribute.id = kTableAttributeId;
    attribute.enableForDevices = true;
    attribute.enableForAbonents = true;
    attribute.titles[OrvanelCommon::UiLanguage::En] = L"Table";
    manager.LoadCustomAttributes(std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(
        std::vector<OrvanelCommon::CustomAttribute>{attribute}));
}

// The roles a tree's dataChanged named for a row since the spy started,
// each once; the display and edit refreshes of its shown cells are left out.
inline QList<int> RowRoles(const QSignalSpy& spy, const QModelIndex& row)
{
    QList<int> roles;
    for (const QList<QVariant>& call : spy)
    {
        const auto first = call.at(0).value<QModelIndex>();
        if (first.row() != row.row() || first.parent() != row.parent())
            continue;
        for (const int role : call.at(2).value<QList<int>>())
            if (role != Qt::DisplayRole && role != Qt::EditRole && !roles.contains(role))
                roles.append(role);
    }
    return roles;
}

// The names of the signals objects emitted since the recorder was made
// (each object's own, not QObject's).
class ObjectSignalRecorder
{
public:
    explicit ObjectSignalRecorder(std::initializer_list<QObject*> objects)
    {
        for (QObject* object : objects)
            if (object != nullptr)
                Watch(*object);
    }

    std::set<QString> Heard() const
    {
        std::set<QString> names;
        for (const auto& [name, spy] : m_spies)
            if (!spy->isEmpty())
                names.insert(name);
        return names;
    }

private:
    void Watch(QObject& object)
    {
        const QMetaObject* meta = object.metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
        {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const QByteArray signature = QByteArray("2") + method.methodSignature();
            m_spies.emplace_back(QString::fromLatin1(method.name()),
                                 std::make_unique<QSignalSpy>(&object, signature.constData()));
        }
    }

    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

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
