#pragma once
// The page of a device with several abonents over the real data manager of a
// small configuration and its device tree, its requests recorded: a DECT
// base d1 with a handset registered to a device channel (h1), one that is
// not (h2), one disabled on the server (h3) and a router (r1, which the table
// leaves out); a virtual device v1 with a mapped abonent va and vb; a VX-604
// m1 with two channels. The page fills the view (800 x 600); rows are selected
// as the table's clicks select them.

#include "AbonentPanelFixture.h"
#include "support/TempAppSettings.h"

#include "core/StringConvert.h"

#include "WaitFor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devabostest
{
using abonentpaneltest::AbonentJson;
using abonentpaneltest::DeviceOf;
using abonentpaneltest::json;

inline constexpr double kDeviceAbonentsHostWidth = 800;
inline const char* const kDeviceAbonentsHost = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property alias area: area
    DeviceAndMultipleAbonentsArea {
        id: area
        objectName: "area"
        anchors.fill: parent
    }
}
)";

// A DECT handset record: `channel` the device channel it is registered to
// ("" for none), `type` "Unit" or "Router".
inline json DeviceAbonentsHandset(const char* id, const char* channel, const char* type = "Unit", bool enabled = true)
{
    return AbonentJson(id, {{"Enabled", enabled},
                            {"Available", true},
                            {"DectSpecific",
                             {{"DectUnitId", std::string("unit-") + id},
                              {"DectUnitType", "VX606"},
                              {"DeviceId", *channel != '\0' ? "d1" : ""},
                              {"DeviceChannelId", channel},
                              {"AbonentType", type},
                              {"ConnectionState", "Connected"}}}});
}

class DeviceAbonentsAreaFixture : public abonentpaneltest::AbonentPanelFixture
{
protected:
    void LoadConfiguration(std::vector<json> extra = {})
    {
        std::vector<json> devices = {
            DeviceOf("d1", "DECT",
                     json::array({DeviceAbonentsHandset("h1", "ch-1"), DeviceAbonentsHandset("h2", ""),
                                  DeviceAbonentsHandset("h3", "", "Unit", false),
                                  DeviceAbonentsHandset("r1", "", "Router")})),
            DeviceOf("v1", "Virtual",
                     json::array({AbonentJson("va", {{"Enabled", true}, {"AbonentVirtualSpecific", {{"MappedAboId", "vb"}}}}),
                                  AbonentJson("vb", {{"Enabled", true}, {"AbonentVirtualSpecific", {{"MappedAboId", ""}}}})})),
            DeviceOf("m1", "VX604",
                     json::array({AbonentJson("m1a", {{"Enabled", true}, {"AudioIoNum", 0}}),
                                  AbonentJson("m1b", {{"Enabled", true}, {"AudioIoNum", 1}})})),
        };
        for (json& device : extra)
            devices.push_back(std::move(device));
        Load(devices);
    }
    // Loads the configuration and shows the page.
    void ShowArea(std::vector<json> extra = {})
    {
        LoadConfiguration(std::move(extra));
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        ASSERT_NE(Show(QString::fromUtf8(kDeviceAbonentsHost)), nullptr);
    }
    // The page shows the device `id` ("" for none) and its rows are made.
    void ShowDevice(const char* id)
    {
        const QString object = *id == '\0'
                                   ? QStringLiteral("null")
                                   : QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById('%1'))")
                                         .arg(QString::fromUtf8(id));
        Run(QStringLiteral("host.area.device = %1").arg(object));
        harness->Grab();
        Settle();
    }
    void Settle()
    {
        harness->Settle();
        harness->Settle();
    }

    // An expression among the table panel's members (`table`, `model`, ...).
    QVariant InPanel(const QString& expression) { return harness->Eval(Find("deviceAbonentsMiddlePanel"), expression); }
    // An expression among the page's own ids (`create_dialog`, `priv`, ...).
    QVariant InArea(const QString& expression) { return harness->Eval(Find("deviceAbonentsSplitView"), expression); }
    // An item of the create-abonent dialog by its objectName.
    QQuickItem* DialogPart(const char* name)
    {
        auto* content = qobject_cast<QQuickItem*>(InArea(QStringLiteral("create_dialog.contentItem")).value<QObject*>());
        return content != nullptr ? Find(name, content) : nullptr;
    }
    int Rows() { return InPanel(QStringLiteral("model.rowCount()")).toInt(); }
    // The ids of the selected objects, in their order, joined by ",".
    std::string Selected()
    {
        return Text(QStringLiteral("Array.from(host.area.abonents).map(o => o.id).join(',')"));
    }
    // Selects the rows of the abonents, the first alone and the others
    // added, and waits until the page has them.
    void Select(const std::vector<const char*>& ids)
    {
        QString script = QStringLiteral("(() => { const v = table.tableView; "
                                        "const row = id => model.getPersistentModelIndex("
                                        "_icom_data_manager.getAbonentEntryPtrById(id)).row; ");
        if (ids.empty())
            script += QStringLiteral("v.clearSelectionAndSetCurrentSelectedIndex(model.index(-1, -1)); ");
        for (std::size_t i = 0; i < ids.size(); ++i)
            script += QString::fromLatin1(i == 0 ? "v.clearSelectionAndSetCurrentSelectedRow(row('%1')); "
                                                 : "v.toggleSelectionAndSetCurrentRow(row('%1')); ")
                          .arg(QLatin1String(ids[i]));
        InPanel(script + QStringLiteral("})()"));
        QStringList expected;
        for (const char* id : ids)
            expected.append(QString::fromLatin1(id));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return Selected() == expected.join(',').toStdString();
        })) << Selected();
    }
    static QString AbonentOf(const char* id)
    {
        return QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById('%1'))")
            .arg(QString::fromUtf8(id));
    }
    // The names of the requests sent since the last call, in order.
    std::vector<std::string> SentNames()
    {
        std::vector<std::string> names;
        for (const auto& request : client.Requests())
            names.push_back(WideToUtf8(request.name));
        client.Clear();
        return names;
    }

    guitest::TempAppSettings settings;
};
} // namespace devabostest
