#pragma once
// A device entry with its object made by the device object factory, a QML
// engine, and a small panel component that binds to the object, writes its
// properties in a given order and applies them, as a property panel does.

#include "../objects/EditTestSupport.h"

#include "QtTestApp.h"
#include "entryobjects/DeviceObjects.h"
#include "entryobjects/DeviceVx6xxObject.h"
#include "rest_api/Device.h"

#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace devobjtest
{
using namespace edittest;

// Binds to `device`, writes `[name, value]` pairs in order and applies.
inline const QString kDevicePanel = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject device
    property string shownTitle: device ? device.title : ""
    property bool shownModified: device ? device.modified : false
    property bool shownValid: device ? device.valid : false
    property string shownUptime: device ? device.deviceUptime : ""
    function edit(pairs) {
        for (var i = 0; i < pairs.length; ++i)
            device[pairs[i][0]] = pairs[i][1];
    }
    function apply(withAbonents) {
        return withAbonents ? device.applyDeviceAndAbonentsChanges() : device.applyChanges(false);
    }
}
)");

// One property write of a panel.
using Edit = std::pair<const char*, QVariant>;

class DeviceObjectFixture : public ::testing::Test
{
protected:
    // The entry with one abonent per id (abonent objects are the test's
    // stand-ins), and its object from the factory.
    DeviceObject& Make(DeviceData data, const std::vector<QString>& abonentIds = {})
    {
        entry = std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0);
        for (const QString& id : abonentIds)
        {
            AbonentEntry& abonent = entrytest::AddAbonent(*entry, id);
            abonent.data.deviceId = entry->data.deviceId;
        }
        object = static_cast<DeviceObject*>(entry->GetObject([this] {
            return MakeDeviceObject(editor, *entry, [](IUiDataEditor& editor, AbonentEntry& abonent) {
                return new TestAbonentObject(editor, abonent);
            });
        }));
        panel = qttest::CreateFromQml(*engine, kDevicePanel);
        panel->setProperty("device", QVariant::fromValue(static_cast<QObject*>(object)));
        return *object;
    }

    // Writes the pairs through the panel, in order.
    void EditThroughQml(const std::vector<Edit>& edits)
    {
        QVariantList pairs;
        for (const auto& [name, value] : edits)
            pairs.push_back(QVariantList{QString::fromLatin1(name), value});
        QMetaObject::invokeMethod(panel.get(), "edit", Q_ARG(QVariant, QVariant(pairs)));
    }
    int ApplyThroughQml(bool withAbonents)
    {
        QVariant result;
        QMetaObject::invokeMethod(panel.get(), "apply", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, withAbonents));
        return result.toInt();
    }
    QVariant Run(const QString& expression) { return qttest::Evaluate(*engine, object, expression); }

    // The one device change request sent, as canonical JSON text; empty when
    // not exactly one was sent.
    std::wstring SentDeviceChange() const
    {
        const auto sent = editor.Sent(L"ChangeDevice");
        return sent.size() == 1 ? sent.front() : std::wstring();
    }

    // The editor outlives the entries, the entries the engine (which deletes
    // the objects it owns).
    TestEditor editor;
    std::unique_ptr<DeviceEntry> entry;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    DeviceObject* object = nullptr;
    std::unique_ptr<QObject> panel;
};

// A device's UI record from the server's record in JSON text.
inline DeviceData DeviceFromJson(const std::wstring& text)
{
    JSON::Value value;
    RestApi::Device record;
    if (!JSON::ParseString(text, value) || !record.FromJson(value))
        ADD_FAILURE() << "unreadable device record";
    return DeviceData(record, 0);
}
} // namespace devobjtest
