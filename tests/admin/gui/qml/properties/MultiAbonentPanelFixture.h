#pragma once
// What the tests of the panels of several abonents share: the real data
// manager over VX-612 panels "p1", "p2", ... whose one abonent each is "a1",
// "a2", ... (given per test as JSON members), a selection of the manager's
// own objects as the properties pane holds one (`host.selection`), the
// panels' settings in a temporary folder that outlives the engine, so that
// a new engine reads back what the last one kept.

#include "AbonentPanelFixture.h"

#include "support/TempAppSettings.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace multiabonenttest
{
using abonentpaneltest::AbonentJson;
using abonentpaneltest::DeviceOf;
using abonentpaneltest::json;

class MultiAbonentPanelFixture : public abonentpaneltest::AbonentPanelFixture
{
protected:
    // The view keeps its settings on destruction: it goes while their
    // folder is still there.
    ~MultiAbonentPanelFixture() override { harness.reset(); }

    // One panel per entry, "p<n>" holding the abonent "a<n>" with the
    // members of that entry; the panel's type is the entry's of
    // `deviceTypes`, VX-612 where it names none.
    void LoadPanels(const std::vector<json>& abonents, const std::vector<const char*>& deviceTypes = {})
    {
        std::vector<json> devices;
        for (std::size_t i = 0; i < abonents.size(); ++i)
        {
            const std::string n = std::to_string(i + 1);
            const std::string abonentId = "a" + n;
            const std::string deviceId = "p" + n;
            const char* deviceType = i < deviceTypes.size() ? deviceTypes[i] : "VX612";
            devices.push_back(DeviceOf(deviceId.c_str(), deviceType,
                                       json::array({AbonentJson(abonentId.c_str(), abonents[i])})));
        }
        Load(devices);
    }

    // The selection holds the manager's objects of `ids`: abonents "a...",
    // devices "p...".
    void Select(std::initializer_list<const char*> ids)
    {
        QStringList objects;
        for (const char* id : ids)
        {
            const char* lookup = id[0] == 'p' ? "getDeviceEntryPtrById" : "getAbonentEntryPtrById";
            objects << QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.%1('%2'))")
                           .arg(QLatin1String(lookup), QString::fromUtf8(id));
        }
        Run(QStringLiteral("host.selection.selectedObjects = [%1]").arg(objects.join(QStringLiteral(", "))));
    }

    // A new engine, the last one gone first (one harness at a time).
    void FreshView()
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
    }
    // The same view in a new engine.
    void Reopen(const QString& qml)
    {
        FreshView();
        ASSERT_NE(Show(qml), nullptr);
    }

    // A property of the named item as text ("2" for a checked box).
    std::string Value(const char* name, const char* property)
    {
        QQuickItem* item = Find(name);
        if (item == nullptr)
            return "<none>";
        return harness->Eval(item, QStringLiteral("String(%1)").arg(QLatin1String(property)))
            .toString()
            .toStdString();
    }
    // The open states of the named groups, "1" open, "0" closed, in order.
    std::string OpenStates(std::initializer_list<const char*> groups)
    {
        std::string states;
        for (const char* group : groups)
            states += Value(group, "expanded") == "true" ? '1' : '0';
        return states;
    }
    // The shown ones of the named items, joined by ",".
    std::string ShownOf(std::initializer_list<const char*> names)
    {
        std::string shown;
        for (const char* name : names)
            if (Shown(name))
                shown += (shown.empty() ? "" : ",") + std::string(name);
        return shown;
    }
    // Focus on the named item, then `key`.
    void KeyInto(const char* name, int key)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        harness->Eval(item, QStringLiteral("forceActiveFocus()"));
        harness->Key(key);
        harness->Settle();
    }
    // The abonent change requests sent since the last clear.
    std::size_t AbonentChanges() const { return client.Requests(L"ChangeAbonent").size(); }

    guitest::TempAppSettings settings;
};
} // namespace multiabonenttest
