#pragma once
// The remote panels page of the real main window over the real data manager
// and panel model (BottomStackFixture): a session of an administrator, the
// Manage page shown, and the page's parts by name: the view, a device's row
// ("remotePanel:<device id>") and the items of a row.

#include "qml/BottomStackFixture.h"

#include "datamanager/DataManagerQmlFixture.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <string>
#include <vector>

namespace remotepanelstest
{
class RemoteVx6xxFixture : public bottomstacktest::BottomStackFixture
{
protected:
    // An administrator's session with the stored panels back, on the
    // Manage page.
    void StartSession()
    {
        LogInAndRestore();
        Click(qobject_cast<QQuickItem*>(Named("manageButton")));
        ASSERT_TRUE(Eval(QStringLiteral("vx6xx_area.visible")).toBool());
    }

    // Gives the named device ("p1") a panel through the window, as the
    // tree's menus do.
    void Assign(const std::string& device)
    {
        Eval(QStringLiteral("appWindow.assignOnRemotePanel(%1)").arg(Object("dev:" + device)));
        Settle();
    }

    QObject* Area() { return Named("vx6xxArea"); }
    QQuickItem* View() { return qobject_cast<QQuickItem*>(Named("remotePanelsView")); }
    // An expression over the area's members (model, panelView, panelMenu,
    // warningDialog and its functions), unqualified.
    QVariant InArea(const QString& expression) { return EvalIn(Area(), expression); }
    // An expression over the view's members (count, occupiedSlotMenu,
    // emptySlotMenu, assignMenu, renameDialog and its functions),
    // unqualified.
    QVariant InView(const QString& expression) { return EvalIn(View(), expression); }

    // Lays the window out and paints it, so that the view has made the
    // rows it shows.
    void Grab()
    {
        (void)window->grabWindow();
        Settle();
    }
    // The row of the device's panel (laid out first); null when the view
    // shows none.
    QQuickItem* Row(const QString& deviceId)
    {
        Grab();
        const int count = View()->property("count").toInt();
        for (int i = 0; i < count; ++i)
        {
            auto* row = qvariant_cast<QQuickItem*>(InView(QStringLiteral("itemAtIndex(%1)").arg(i)));
            if (row != nullptr && row->objectName() == QStringLiteral("remotePanel:") + deviceId)
                return row;
        }
        return nullptr;
    }
    // An item of the device's row by its objectName.
    QQuickItem* InRow(const QString& deviceId, const char* name)
    {
        QQuickItem* row = Row(deviceId);
        QQuickItem* found = row ? row->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << deviceId.toStdString() << " " << name;
        return found;
    }
    // The devices of the panel model's rows, in order ("" for a row without
    // one).
    std::vector<std::string> PanelDevices()
    {
        std::vector<std::string> devices;
        for (const auto& panel : panels->Panels())
            devices.push_back(panel ? panel->deviceId.toStdString() : std::string());
        return devices;
    }
    // The requests sent since the last look, by name, and clears them.
    std::vector<std::wstring> TakeRequestNames()
    {
        std::vector<std::wstring> names;
        for (const auto& request : rest->Requests())
            names.push_back(request.name);
        rest->Clear();
        return names;
    }
};
} // namespace remotepanelstest
