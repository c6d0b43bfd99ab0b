#pragma once
// The Connections tab in the real main window over the real data manager of
// a small configuration and its tree models, with the requests it would
// send recorded: an administrator's session whose first tab is Connections.
// Entries are named as in DataManagerEntryNames.h; the helpers select them
// in a side's page view as a user's clicks would, read the sides and press
// the tool bar's buttons.

#include "ConnectionsSideAreaFixture.h"
#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerEntryNames.h"
#include "datamanager/DataManagerQmlFixture.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace connectionstabtest
{
using datamanagertest::json;
using datamanagertest::QmlExpected;

// Panels p1 to p5 with the abonents a1 to a5 (a5 without a title); a
// partner connection pc (a1 and a2 on slot 1), a group grp (a1 on slot 2,
// a3 on a free slot) and two multiabonents: multi (a2 on slot 2, a3 on
// slot 3) and multi2 (a4 on slot 3); `more` devices after the panels.
inline void LoadConnectionsTabConfiguration(OrvAdmin::Ui::IntercomDataManager& manager,
                                            std::vector<RestApi::Device> more = {})
{
    using namespace datamanagertest;
    const auto device = [](const char* id, const char* abonentId, const char* title) {
        return DeviceRecordFromJson(
            JsonMembers(DeviceJson(id, "VX612", json::array({{{"Id", abonentId}, {"Title", title}}}))));
    };
    manager.ClearAllData();
    std::vector<RestApi::Device> devices = {device("p1", "a1", "Alpha"), device("p2", "a2", "Bravo"),
                                            device("p3", "a3", "Charlie"), device("p4", "a4", "Delta"),
                                            device("p5", "a5", "")};
    devices.insert(devices.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    manager.LoadDevices(SharedDevices(std::move(devices)));
    const auto multiabonent = [](const wchar_t* id, std::vector<MemberRecord> members) {
        ConnectionRecord record =
            ConnectionOf(id, std::move(members), OrvanelCommon::IntercomConnectionType::GroupConnection);
        record.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        return record;
    };
    manager.LoadConnections(SharedConnections(
        {ConnectionOf(L"pc", {ConnectionMember(QStringLiteral("a1"), {1}), ConnectionMember(QStringLiteral("a2"), {1})}),
         ConnectionOf(L"grp", {ConnectionMember(QStringLiteral("a1"), {2}), ConnectionMember(QStringLiteral("a3"))},
                      OrvanelCommon::IntercomConnectionType::GroupConnection),
         multiabonent(L"multi", {ConnectionMember(QStringLiteral("a2"), {2}), ConnectionMember(QStringLiteral("a3"), {3})}),
         multiabonent(L"multi2", {ConnectionMember(QStringLiteral("a4"), {3})})}));
}

class ConnectionsTabAreaFixture : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        LoadConfiguration(*manager);
        ownDataManager = manager.get();
        ownTreeModel = &manager->DevAboSlotTree();
        withConnectionsTab = true;
        // The Groups pages' tree; the matrix groups the Properties page's
        // abonent panel offers.
        matrixGroupsSorted = std::make_unique<OrvAdmin::Ui::MatrixGroupListSortModel>(manager->MatrixGroups());
        contextObjects = {{QStringLiteral("_icom_conns_tree_model"), &manager->IcomConnectionsTree()},
                          {QStringLiteral("_matrix_group_sort_model"), matrixGroupsSorted.get()}};
        ASSERT_NE(Start(), nullptr);
        Open();
    }
    // The configuration the manager holds before the window starts.
    virtual void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) { LoadConnectionsTabConfiguration(into); }

    // The window goes before the manager whose objects it holds.
    ~ConnectionsTabAreaFixture() override
    {
        Stop();
        matrixGroupsSorted.reset();
        manager.reset();
    }

    // A session on the Connections tab.
    void Open()
    {
        // The Properties page is offered only once its stand-in is in
        // place, so that no real page is made to be replaced.
        Eval(QStringLiteral("[appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings]"
                            ".forEach(s => { if (!s.initialized) { s.resetDefaults(); s.initialized = true } "
                            "s.showPropertiesTab = false })"));
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
        tab = Named("connectionsTabArea");
        left = Named("connectionsLeftArea");
        right = Named("connectionsRightArea");
        ASSERT_TRUE(tab && left && right);
        ASSERT_TRUE(tab->property("isCurrent").toBool());
        sideStandIns = MakeStandIns(connectionssideareatest::kSideStandInPages);
        for (QObject* side : {left, right})
            GivePage(side, "propertiesLoader", sideStandIns, "properties", false);
        Eval(QStringLiteral("[appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings]"
                            ".forEach(s => s.showPropertiesTab = true)"));
        Settle();
        // A side makes a page when it first shows it: each shows its
        // Properties page once and goes back to the page it opened on.
        for (QObject* side : {left, right})
        {
            QObject* bar = side->findChild<QObject*>(QStringLiteral("connSideTabBar"));
            ASSERT_NE(bar, nullptr);
            const int opened = bar->property("currentIndex").toInt();
            bar->setProperty("currentIndex", 7);
            Settle();
            bar->setProperty("currentIndex", opened);
            Settle();
        }
        for (QObject* side : {left, right})
            ASSERT_NE(side->findChild<QObject*>(QStringLiteral("propertiesLoader"))->property("item").value<QObject*>(),
                      nullptr);
        rest->Clear();
    }
    QObject* MakeStandIns(const char* qml)
    {
        QObject* made =
            Eval(QStringLiteral("Qt.createQmlObject(`%1`, appWindow)").arg(QString::fromLatin1(qml))).value<QObject*>();
        EXPECT_NE(made, nullptr);
        return made;
    }
    // The side's loader gets the stand-in page `page` of `standIns`; the
    // loader makes it while it offers the page (`made`).
    void GivePage(QObject* side, const char* loader, QObject* standIns, const char* page, bool made = true)
    {
        QObject* found = side->findChild<QObject*>(QString::fromLatin1(loader));
        ASSERT_TRUE(found && standIns) << loader;
        ASSERT_EQ(found->property("item").value<QObject*>(), nullptr) << loader << ": a page made already";
        found->setProperty("lazyComponent", standIns->property(page));
        Settle();
        if (made)
        {
            ASSERT_NE(found->property("item").value<QObject*>(), nullptr) << loader;
        }
    }

    quint64 Address(const std::string& name) { return datamanagertest::EntryAddressByName(*manager, name); }
    // The named entry's object as QML reaches it.
    QString Object(const std::string& name)
    {
        return QStringLiteral("_icom_data_manager.getObject(%1)").arg(Address(name));
    }

    QVariant InSide(QObject* side, const QString& expression) { return EvalIn(side, expression); }
    // The side's page that shows the named entry: its view.
    static QString ViewOf(const std::string& name)
    {
        if (name.rfind("conn:", 0) == 0 || name.rfind("member:", 0) == 0)
            return QStringLiteral("groupsView");
        return QStringLiteral("abonentsView");
    }
    // Shows the page of the side and selects the named entries in its view
    // (the first alone, the others added), as clicks would.
    void Select(QObject* side, const std::vector<std::string>& names)
    {
        ASSERT_FALSE(names.empty());
        const QString view = ViewOf(names.front());
        InSide(side, view == QLatin1String("groupsView") ? QStringLiteral("selectGroupsTab()")
                                                          : QStringLiteral("selectAbonentsTab()"));
        Settle();
        ASSERT_TRUE(InSide(side, view + QStringLiteral(" !== null")).toBool()) << view.toStdString();
        InSide(side, QStringLiteral("%1.clearSelectionAndSetCurrentSelectedObject(%2)").arg(view, Object(names.front())));
        for (std::size_t i = 1; i < names.size(); ++i)
            InSide(side, QStringLiteral("%1.treeView.selectionModel.select(%1.model.getPersistentModelIndex(%2), "
                                        "ItemSelectionModel.Select)")
                             .arg(view)
                             .arg(Address(names[i])));
        Settle();
        ASSERT_EQ(InSide(side, QStringLiteral("objectSelection ? objectSelection.selectedObjects.length : -1")).toInt(),
                  static_cast<int>(names.size()));
    }
    // The entry pointer of the single object a side's view has selected,
    // 0 for none.
    quint64 SelectedIn(QObject* side, const QString& view)
    {
        return InSide(side, QStringLiteral("(%1 && %1.objectSelection.singleObject) ? "
                                           "%1.objectSelection.singleObject.entryPtr : 0")
                                .arg(view))
            .toULongLong();
    }

    QQuickItem* Button(const char* name) { return qobject_cast<QQuickItem*>(Named(name)); }
    bool Enabled(const char* name)
    {
        QQuickItem* button = Button(name);
        return button && button->isEnabled();
    }
    void Press(const char* name, Qt::KeyboardModifiers mods = {}) { Click(Button(name), mods); }
    // A click in the middle of the shown item.
    void Click(QQuickItem* item, Qt::KeyboardModifiers mods = {})
    {
        window->grabWindow();
        ASSERT_TRUE(item && item->isVisible());
        QTest::mouseClick(window, Qt::LeftButton, mods,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
    }
    // The named item of a side.
    QQuickItem* InSideNamed(QObject* side, const char* name)
    {
        QQuickItem* found = side->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool Shown(QObject* side, const char* name)
    {
        QQuickItem* item = InSideNamed(side, name);
        return item && item->isVisible() && item->width() > 0;
    }
    void Click(QObject* side, const char* name) { Click(InSideNamed(side, name)); }
    // The group dialog of the tab, made when first opened.
    bool GroupDialogOpen()
    {
        QObject* dialog = window->findChild<QObject*>(QStringLiteral("groupCreateDialog"));
        return dialog && dialog->property("visible").toBool();
    }
    void CloseGroupDialog()
    {
        if (QObject* dialog = Named("groupCreateDialog"))
            QMetaObject::invokeMethod(dialog, "close");
        Settle();
    }
    void ExpectSent(const std::vector<QmlExpected>& expected)
    {
        datamanagertest::ExpectQmlRequests(*rest, expected);
        rest->Clear();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    QObject* sideStandIns = nullptr;
    QObject* tab = nullptr;
    QObject* left = nullptr;
    QObject* right = nullptr;
};
} // namespace connectionstabtest
