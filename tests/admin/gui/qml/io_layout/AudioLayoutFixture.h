#pragma once
// The audio layout editor over the real data manager, whose requests the
// recording REST client keeps, and the bridge whose answers the tests
// emit: devices made of JSON records (VX-604 devices with their channel
// count, boards and abonents on channels), the editor in a host item that
// applies on Apply as the hosts do, read back through QML expressions in the
// editor's scope and driven by clicks and keys.

#include "../../datamanager/DataManagerConnectionRecords.h"
#include "../../datamanager/DataManagerDeviceJson.h"
#include "../../datamanager/DataManagerDeviceRecords.h"
#include "../../datamanager/DataManagerFixture.h"
#include "../../datamanager/DataManagerQmlFixture.h"
#include "../../support/QmlViewHarness.h"

#include "controller/IQmlBridgeCalls.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audiolayouttest
{
using nlohmann::json;

// The mode names in the order of their values.
inline const char* ModeName(int mode)
{
    static const char* const kNames[] = {"Default", "MonoIo", "MonoIn", "MonoOut", "StereoIo", "StereoIn", "StereoOut"};
    return mode >= 0 && mode < 7 ? kNames[mode] : "?";
}
inline int ModeValue(const std::string& name)
{
    for (int mode = 0; mode < 7; ++mode)
        if (name == ModeName(mode))
            return mode;
    ADD_FAILURE() << "no mode " << name;
    return -1;
}

// An abonent on channel `num` in the mode named `mode` (the server's text:
// "MonoIo", "StereoIn", ...), on a board of the type named `board` if any.
inline json LayoutAbonent(const std::string& id, int num, const char* mode, const char* board = nullptr)
{
    json abonent = {{"Id", id}, {"Title", "Title " + id}, {"AudioIoNum", num}, {"AudioIoMode", mode}};
    if (board != nullptr)
        abonent["Vx604Specific"] = {{"BoardType", board}};
    return abonent;
}

// A VX-604 `id` of `count` channels holding `abonents` and the boards named
// in `boards` (board type names, in slot order).
inline RestApi::Device LayoutDevice(const char* id, std::int64_t count, json abonents,
                                    const std::vector<const char*>& boards = {},
                                    const char* type = "VX604")
{
    json extra = {{"Enabled", true}, {"AudioIoCount", count}};
    if (!boards.empty())
    {
        json list = json::array();
        for (const char* board : boards)
            list.push_back({{"Type", board}, {"Presence", true}});
        extra["Vx604Specific"] = {{"BoardInfoExtended", list}};
    }
    return datamanagertest::DeviceRecordFromJson(
        datamanagertest::JsonMembers(datamanagertest::DeviceJson(id, type, std::move(abonents), std::move(extra))));
}

// The host: the editor filling an item of 800 x 600 that answers Apply as
// the hosting views do.
inline QString AudioLayoutHost()
{
    return QStringLiteral(R"(
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    function deviceById(id: string): var {
        return _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }
    DeviceAudioLayoutArea {
        id: area
        objectName: "audioLayoutArea"
        anchors.fill: parent
        onApplyPressed: area.applyAudioIoLayout()
    }
}
)");
}

class AudioLayoutFixture : public datamanagertest::DataManagerFixture
{
protected:
    // The editor goes before the manager whose objects it reads.
    ~AudioLayoutFixture() override { harness.reset(); }

    // Loads `devices` and the host; the editor shows `shown` (none for
    // null).
    void Open(std::vector<RestApi::Device> devices, const char* shown)
    {
        // A host of an earlier case lets its device go first.
        if (root != nullptr)
        {
            Eval("area.device = null");
            harness->Settle();
        }
        manager->LoadDevices(datamanagertest::SharedDevices(std::move(devices)));
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        root = harness->Load(AudioLayoutHost());
        ASSERT_NE(root, nullptr);
        area = harness->Find(QStringLiteral("audioLayoutArea"));
        ASSERT_NE(area, nullptr);
        if (shown != nullptr)
            Show(shown);
        harness->Settle();
    }
    void Show(const char* id)
    {
        harness->Eval(root, QStringLiteral("area.device = host.deviceById('%1')").arg(QLatin1String(id)));
        harness->Settle();
    }

    // An expression in the host's scope (`area`, `host`).
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    // An expression among the editor's own ids (layout_model, channel_box,
    // mode_box, table, grid, priv, ...).
    QVariant InArea(const QString& expression) { return harness->Eval(Named("audioLayoutChannelBox"), expression); }
    QVariant InArea(const char* expression) { return InArea(QString::fromUtf8(expression)); }
    // Among the plug grid's ids (content, in_plugs, out_plugs, shapes, ...).
    QVariant InGrid(const char* expression)
    {
        return harness->Eval(Named("audioLayoutGridContent"), QString::fromUtf8(expression));
    }
    // Among the table's ids (table, header).
    QVariant InTable(const char* expression)
    {
        return harness->Eval(Named("audioLayoutTableView"), QString::fromUtf8(expression));
    }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    QQuickItem* ItemOf(const QVariant& value) { return qobject_cast<QQuickItem*>(value.value<QObject*>()); }

    // The rows as "channel:Mode:id" joined by spaces.
    std::string Rows()
    {
        return InArea("Array.from({ length: layout_model.rowCount }, (_, r) => layout_model.getRow(r))"
                      ".map(x => x.ioNum + ':' + x.ioMode + ':' + x.id).join(' ')")
            .toString()
            .toStdString();
    }
    // The same with the modes named.
    std::string NamedRows()
    {
        std::string out;
        for (const QString& row : QString::fromStdString(Rows()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        {
            const QStringList parts = row.split(QLatin1Char(':'));
            out += (out.empty() ? "" : " ") + parts[0].toStdString() + ":" + ModeName(parts[1].toInt()) +
                   (parts[2].isEmpty() ? "" : ":" + parts[2].toStdString());
        }
        return out;
    }
    // The channels on offer with their modes: "0:MonoIn,MonoOut 1:..."
    std::string Offered()
    {
        const QVariantList channels = Eval("area.availableChannels").toList();
        const QVariantList modes = Eval("area.availableChannelModes").toList();
        std::string out;
        for (int i = 0; i < channels.size(); ++i)
        {
            out += (i == 0 ? "" : " ") + std::to_string(channels[i].toInt()) + ":";
            const QVariantList list = modes.value(i).toList();
            for (int m = 0; m < list.size(); ++m)
                out += (m == 0 ? "" : ",") + std::string(ModeName(list[m].toMap().value(QStringLiteral("ioMode")).toInt()));
        }
        return out;
    }
    // The candidate of the two boxes, "channel:Mode", or "none".
    std::string Candidate()
    {
        if (InArea("channel_box.currentIndex").toInt() < 0 || InArea("mode_box.currentIndex").toInt() < 0)
            return "none";
        return std::to_string(InArea("area.availableChannels[channel_box.currentIndex]").toInt()) + ":" +
               ModeName(InArea("mode_box.currentValue").toInt());
    }
    // Makes `mode` at `channel` the candidate through the boxes.
    void Choose(int channel, const char* mode)
    {
        ASSERT_TRUE(Eval(QStringLiteral("area.tryAddAbonent(%1, %2)").arg(channel).arg(ModeValue(mode))).toBool())
            << channel << " " << mode;
        harness->Settle();
    }
    int SelectedRow() { return InArea("table.selectedRow").toInt(); }

    // A click on the named button, once the window has been polished.
    void Press(const char* button)
    {
        QQuickItem* item = Named(button);
        ASSERT_NE(item, nullptr) << button;
        ASSERT_TRUE(item->isEnabled()) << button;
        harness->Grab();
        harness->Click(item);
    }
    bool Enabled(const char* name)
    {
        QQuickItem* item = Named(name);
        return item != nullptr && item->isEnabled();
    }
    // A click on the input or output plug of `channel`.
    void ClickPlug(int channel, bool input)
    {
        QQuickItem* plug = Plug(channel, input);
        ASSERT_NE(plug, nullptr) << channel;
        harness->Grab();
        harness->Click(plug);
    }
    QQuickItem* Plug(int channel, bool input)
    {
        return ItemOf(InGrid(QStringLiteral("%1.itemAt(%2)")
                                 .arg(QLatin1String(input ? "in_plugs" : "out_plugs"))
                                 .arg(channel)
                                 .toUtf8()
                                 .constData()));
    }
    // A click on the cell of the table's `row` (in its first column).
    void ClickRow(int row)
    {
        harness->Grab();
        QQuickItem* view = Named("audioLayoutTableView");
        ASSERT_NE(view, nullptr);
        const int rowHeight = Eval("area.rowHeight").toInt();
        harness->ClickAt(view, QPointF(20, (rowHeight + 1) * row + rowHeight / 2 - InTable("table.contentY").toReal()));
    }

    // The layout requests sent: the device id and the list of
    // {AudioIoNum, AudioIoMode} per request.
    std::vector<std::pair<std::string, json>> SentLayouts()
    {
        std::vector<std::pair<std::string, json>> sent;
        for (const auto& request : datamanagertest::QmlRequests(client))
        {
            EXPECT_EQ(request.name, L"ChangeDeviceAudioIoLayout");
            if (request.args.size() == 2)
                sent.emplace_back(request.args[0].get<std::string>(),
                                  request.args[1].value("AudioIoLayout", json::array()));
        }
        client.Clear();
        return sent;
    }
    static json Sent(std::initializer_list<std::pair<int, const char*>> rows)
    {
        json list = json::array();
        for (const auto& [num, mode] : rows)
            list.push_back({{"AudioIoNum", num}, {"AudioIoMode", mode}});
        return list;
    }

    OrvAdmin::Ui::IQmlBridgeCalls& BridgeCalls() { return bridge; }

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
    QQuickItem* area = nullptr;
};
} // namespace audiolayouttest
