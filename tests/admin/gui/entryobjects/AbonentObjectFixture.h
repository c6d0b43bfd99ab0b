#pragma once
// The ground of the abonent object tests: the recording editor, a device
// entry whose abonents are read from server records, the objects made by the
// abonent factory, and a QML engine that reads and writes them as the
// property panels do.

#include "../objects/EditTestSupport.h"

#include "QtTestApp.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "uirecords/CustomAttributeData.h"

#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace abonobjtest
{
using namespace edittest;

// The custom attributes of abonents the fixture's editor lists, in order.
inline const wchar_t* const kAttributeKeys[] = {L"Room", L"Owner"};

// A server record as the server sends it.
inline RestApi::Abonent ReadRecord(const std::wstring& json)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseString(json, value)) << "unreadable record";
    RestApi::Abonent record;
    (void)record.FromJson(value);
    return record;
}

class AbonentObjectFixture : public ::testing::Test
{
protected:
    explicit AbonentObjectFixture(UiEnums::DeviceType type = UiEnums::DeviceType::VX604)
        : device(std::make_unique<DeviceEntry>(entrytest::MakeDevice(QStringLiteral("D1"), type), DeviceStateData{}, 0))
    {
        for (const wchar_t* key : kAttributeKeys)
        {
            CustomAttributeData attribute;
            attribute.id = QString::fromWCharArray(key);
            attribute.enableForAbonents = true;
            attributes.push_back(attribute);
        }
        UseAttributes(attributes.size());
    }

    // Objects that QML never took are not the engine's to delete.
    ~AbonentObjectFixture() override
    {
        for (AbonentEntry& abonent : device->abonents)
            delete abonent.object;
    }

    // The editor lists the first `count` attributes.
    void UseAttributes(std::size_t count)
    {
        editor.abonentAttributes.clear();
        for (std::size_t i = 0; i < count && i < attributes.size(); ++i)
            editor.abonentAttributes.push_back(&attributes[i]);
    }

    // An abonent of the device read from `json`; its custom attribute values
    // follow the editor's keys, as the data manager stores them.
    AbonentEntry& AddAbonent(const std::wstring& json)
    {
        const RestApi::Abonent record = ReadRecord(json);
        AbonentData data(record, device->data.deviceType);
        AbonentEntry& entry = device->abonents.emplace_back(*device, std::move(data), device->abonents.size());
        for (const CustomAttributeData* attribute : editor.abonentAttributes)
        {
            const auto found = record.customAttributeValues.find(QtCommon::ToStdWString(attribute->id));
            entry.customAttributeValues.push_back(found != record.customAttributeValues.end()
                                                      ? QtCommon::ToQString(found->second)
                                                      : QString());
        }
        return entry;
    }

    AbonentObject& ObjectOf(AbonentEntry& entry) { return *GetAbonentObject(editor, entry); }

    QVariant Run(QObject* object, const QString& expression) { return qttest::Evaluate(*engine, object, expression); }

    // The records of the abonent change requests sent so far, as JSON text.
    std::vector<std::wstring> SentAbonentChanges() const { return editor.Sent(L"ChangeAbonent"); }

    // The editor outlives the entries, the entries the engine (which deletes
    // the objects it owns).
    TestEditor editor;
    std::vector<CustomAttributeData> attributes;
    std::unique_ptr<DeviceEntry> device;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};
} // namespace abonobjtest
