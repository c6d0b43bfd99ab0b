#pragma once
// What the tests of the aggregates and the selection share: real device
// objects over entries whose edits go to a recording REST client, the
// custom attribute titles as the data manager offers them, and a shown view
// whose objects `d0`, `d1`, ... are those devices.

#include "../../entryobjects/DeviceSpecificFixture.h"
#include "../../support/QmlViewHarness.h"
#include "../../support/TempAppSettings.h"

#include "entryobjects/DeviceObjects.h"
#include "uirecords/CustomAttributeData.h"

#include <QtCore/QStringList>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace aggregatetest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

class AggregateRig
{
public:
    // The panels keep their open states in the settings file of `settings`
    // (a temporary folder of this rig's own unless given).
    explicit AggregateRig(std::shared_ptr<guitest::TempAppSettings> settings =
                              std::make_shared<guitest::TempAppSettings>())
        : appSettings(std::move(settings))
    {
        titles.insert(QStringLiteral("deviceCustomAttributesTitles"), QStringList());
        titles.insert(QStringLiteral("abonentCustomAttributesTitles"), QStringList());
        titles.insert(QStringLiteral("groupCustomAttributesTitles"), QStringList());
    }

    // A device of `type` from the server's record with `members` (JSON
    // members, each with a leading comma), changed by `adjust`.
    template <class Adjust = void (*)(DeviceData&)>
    DeviceObject& AddDevice(UiEnums::DeviceType type, Adjust adjust = [](DeviceData&) {},
                            const std::wstring& members = L"")
    {
        const QString id = QStringLiteral("D%1").arg(devices.size());
        DeviceData data = devspectest::ReadDeviceData(id, type, members);
        adjust(data);
        devices.push_back(std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, devices.size()));
        DeviceEntry& entry = *devices.back();
        return static_cast<DeviceObject&>(*entry.GetObject([this, &entry] { return MakeDeviceObject(editor, entry); }));
    }
    DeviceObject& Device(std::size_t index) { return *static_cast<DeviceObject*>(devices[index]->object); }

    // Shows `qml` with the devices made so far as `d0`, `d1`, ...
    QQuickItem* Show(const QString& qml)
    {
        for (std::size_t i = 0; i < devices.size(); ++i)
            harness.SetContextProperty(QStringLiteral("d%1").arg(i), devices[i]->object);
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), &editor.bridge);
        harness.SetContextProperty(QStringLiteral("_icom_data_manager"), &titles);
        root = harness.Load(qml);
        EXPECT_NE(root, nullptr);
        harness.Settle();
        return root;
    }

    // An item below the root by its objectName, through the visual children
    // (a repeater's items have no object parent to search).
    QQuickItem* FindShown(const QString& name, QQuickItem* under = nullptr)
    {
        for (QQuickItem* child : (under ? under : root)->childItems())
        {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = FindShown(name, child))
                return found;
        }
        return nullptr;
    }

    QVariant Eval(const QString& expression) { return harness.Eval(root, expression); }
    std::string Text(const QString& expression)
    {
        return Eval(QStringLiteral("String(%1)").arg(expression)).toString().toStdString();
    }
    // Runs `statement` and lets the deferred collections run.
    void Do(const QString& statement)
    {
        harness.Eval(root, statement);
        harness.Settle();
    }

    // The device change requests sent since the last clear, as JSON text.
    std::vector<std::string> SentDeviceChanges() const
    {
        std::vector<std::string> sent;
        for (const std::wstring& text : editor.Sent(L"ChangeDevice"))
            sent.push_back(QString::fromStdWString(text).toStdString());
        return sent;
    }
    // The ids of the device change requests sent since the last clear.
    std::vector<int> SentDeviceChangeIds() const
    {
        std::vector<int> ids;
        for (const auto& request : editor.client.Requests(L"ChangeDevice"))
            ids.push_back(request.id);
        return ids;
    }
    void FailRequest(int requestId)
    {
        Q_EMIT editor.bridge.requestFailed(requestId, QStringLiteral("t"), QStringLiteral("d"));
    }

    // The server's notification of a new value: the entry first, then the
    // object's refresh.
    template <class Store> void Notify(std::size_t index, Store store, void (DeviceObject::*refresh)())
    {
        store(devices[index]->data);
        (Device(index).*refresh)();
    }

    // The editor outlives the entries and the view; the view (whose engine
    // and aggregates delete the objects they hold) goes first.
    std::shared_ptr<guitest::TempAppSettings> appSettings;
    edittest::TestEditor editor;
    std::vector<std::unique_ptr<DeviceEntry>> devices;
    QQmlPropertyMap titles;
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};
} // namespace aggregatetest
