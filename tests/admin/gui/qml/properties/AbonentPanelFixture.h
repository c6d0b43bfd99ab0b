#pragma once
// What the tests of the single-abonent panels share: the real data manager
// over devices read from JSON records as a load hands them over, its
// requests recorded, and a shown view whose items are bound to the
// manager's own objects (`host.abonent`, `host.sipList`), as the panels
// get them from a selection.

#include "../../datamanager/DataManagerConnectionRecords.h"
#include "../../datamanager/DataManagerDeviceJson.h"
#include "../../datamanager/DataManagerDeviceRecords.h"
#include "support/QmlViewHarness.h"

#include "entries/EntryBase.h"
#include "models/MatrixGroupListSortModel.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace abonentpaneltest
{
using nlohmann::json;

// An abonent record of `id` titled "Title <id>" with the members of `extra`.
inline json AbonentJson(const char* id, json extra = json::object())
{
    extra["Id"] = id;
    if (!extra.contains("Title"))
        extra["Title"] = std::string("Title ") + id;
    return extra;
}

// A device record of `id` and `type` with `abonents` and `extra` members.
inline json DeviceOf(const char* id, const char* type, json abonents, json extra = json::object())
{
    if (!extra.contains("Enabled"))
        extra["Enabled"] = true;
    return datamanagertest::DeviceJson(id, type, std::move(abonents), std::move(extra));
}

// A trunk abonent linked to `linked` (none for "").
inline json TrunkAbonentJson(const char* id, const char* linked)
{
    json specific = json::object();
    if (*linked != '\0')
        specific["LinkedAbonentRef"] = {{"Type", "Abonent"}, {"Id", linked}};
    return AbonentJson(id, {{"AbonentTrunkSpecific", specific}});
}
// The device members of a trunk of `role`.
inline json TrunkOfRole(const char* role)
{
    return json{{"TrunkSpecific", {{"Role", role}, {"OperationMode", "Conference"}}}};
}

class AbonentPanelFixture : public datamanagertest::DeviceRecordsFixture
{
protected:
    AbonentPanelFixture() { InstallTreeColumns(); }
    // The view goes before the manager whose objects it shows.
    ~AbonentPanelFixture() override { harness.reset(); }

    void Load(const std::vector<json>& devices)
    {
        std::vector<std::string> records;
        for (const json& device : devices)
            records.push_back(datamanagertest::JsonMembers(device));
        LoadDevices(records);
        client.Clear();
    }

    // Shows `qml`, whose root is `host` (with `property var abonent` and,
    // where a test needs it, `property var sipList`); `qmlBridge` stands in
    // for the bridge where given.
    QQuickItem* Show(const QString& qml, QObject* qmlBridge = nullptr)
    {
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), qmlBridge != nullptr ? qmlBridge : &bridge);
        harness->SetContextProperty(QStringLiteral("_matrix_group_sort_model"), &groups);
        root = harness->Load(qml);
        EXPECT_NE(root, nullptr);
        harness->Settle();
        return root;
    }

    // The manager's object of the abonent, as `host.abonent`; null for "".
    void Bind(const char* abonentId)
    {
        Run(QStringLiteral("host.abonent = %1").arg(AbonentObject(abonentId)));
    }
    static QString AbonentObject(const char* abonentId)
    {
        if (*abonentId == '\0')
            return QStringLiteral("null");
        return QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById('%1'))")
            .arg(QString::fromUtf8(abonentId));
    }
    // The manager's object of a loaded connection.
    QString ConnectionObject(const char* connectionId)
    {
        for (OrvAdmin::Ui::IcomConnectionEntry* connection : manager->GetIcomConnectionsList())
            if (connection->data.connectionId == QString::fromUtf8(connectionId))
                return QStringLiteral("_icom_data_manager.getObject(%1)")
                    .arg(OrvAdmin::Ui::EntryAddress(connection));
        ADD_FAILURE() << "no connection " << connectionId;
        return QStringLiteral("null");
    }

    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    std::string Text(const QString& expression)
    {
        return Eval(QStringLiteral("String(%1)").arg(expression)).toString().toStdString();
    }
    bool Flag(const QString& expression) { return Eval(expression).toBool(); }
    void Run(const QString& statement)
    {
        harness->Eval(root, statement);
        harness->Settle();
    }
    // An item by its objectName through the visual children (a view's
    // delegates have no object parent to search); null when there is none.
    QQuickItem* Find(const char* name, QQuickItem* under = nullptr)
    {
        for (QQuickItem* child : (under != nullptr ? under : root)->childItems())
        {
            if (child->objectName() == QString::fromUtf8(name))
                return child;
            if (QQuickItem* found = Find(name, child))
                return found;
        }
        return nullptr;
    }
    bool Shown(const char* name)
    {
        QQuickItem* item = Find(name);
        return item != nullptr && item->isVisible();
    }
    bool Enabled(const char* name)
    {
        QQuickItem* item = Find(name);
        return item != nullptr && item->isEnabled();
    }
    // A click in the middle of the named item.
    void Press(const char* name)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness->Click(item);
        harness->Settle();
    }
    // Gives the field the focus and types `text` at its end.
    void TypeInto(const char* name, const QString& text)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness->Eval(item, QStringLiteral("forceActiveFocus()"));
        harness->Key(Qt::Key_End);
        harness->Type(text);
        harness->Settle();
    }
    std::string Property(const char* name, const char* property)
    {
        QQuickItem* item = Find(name);
        return item != nullptr ? item->property(property).toString().toStdString() : std::string("<none>");
    }

    // The arguments of the requests named `name`, joined, in UTF-8.
    std::vector<std::string> Sent(const wchar_t* name) const { return client.ArgumentTexts(name); }

    OrvAdmin::Ui::MatrixGroupListSortModel groups{manager->MatrixGroups()};
    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
};
} // namespace abonentpaneltest
