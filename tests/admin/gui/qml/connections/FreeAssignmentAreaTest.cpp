// The Free assignment page on the right side of the Connections tab, in the
// real main window over the real data manager and device tree, with the
// requests recorded: the abonents it offers, the partner sets that "Add
// selected", the left side's Connect and drops send (never the current
// abonent, nothing for an unchanged set), the removals by button, menu and
// the tree's disconnect, and which drags it accepts.

#include "ConnectionsTabAreaFixture.h"

#include <QtQuick/QQuickItem>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using connectionstabtest::ConnectionsTabAreaFixture;
using datamanagertest::json;

class FreeAssignmentAreaTest : public ConnectionsTabAreaFixture
{
protected:
    // Panels p1 (Alpha, managing, partners Bravo, Foxtrot and Golf), p2
    // (Bravo), p3 (Charlie)
    // and a virtual device v1 of three abonents: Echo (managing), Foxtrot
    // and Golf. The right side shows its Free assignment page.
    void SetUp() override
    {
        ConnectionsTabAreaFixture::SetUp();
        // Room for both sides' tools.
        window->resize(1400, 800);
        using namespace datamanagertest;
        const auto panel = [](const char* id, json abonent) {
            return DeviceRecordFromJson(JsonMembers(DeviceJson(id, "VX612", json::array({std::move(abonent)}))));
        };
        manager->ClearAllData();
        manager->LoadDevices(SharedDevices(
            {panel("p1", {{"Id", "a1"}, {"Title", "Alpha"}, {"CanManageDynamicConnections", true},
                          {"DynamicPartners", json::array({"a2", "e2", "e3"})}}),
             panel("p2", {{"Id", "a2"}, {"Title", "Bravo"}}), panel("p3", {{"Id", "a3"}, {"Title", "Charlie"}}),
             DeviceRecordFromJson(JsonMembers(DeviceJson(
                 "v1", "Virtual",
                 json::array({{{"Id", "e1"}, {"Title", "Echo"}, {"CanManageDynamicConnections", true}},
                              {{"Id", "e2"}, {"Title", "Foxtrot"}},
                              {{"Id", "e3"}, {"Title", "Golf"}}}))))}));
        manager->LoadConnections(SharedConnections({}));
        Settle();
        for (int step = 0; step < 8 && InSide(right, QStringLiteral("currentAreaType")).toInt() != 6; ++step)
        {
            InSide(right, QStringLiteral("selectNextTab()"));
            Settle();
        }
        ASSERT_EQ(InSide(right, QStringLiteral("currentAreaType")).toInt(), 6);
        page = right->findChild<QObject*>(QStringLiteral("dynamicPartnersLoader"))->property("item").value<QObject*>();
        ASSERT_NE(page, nullptr);
        // The page was made with the tab's configuration: its list is read
        // again as its popup opens.
        OpenAndCloseCombo();
        rest->Clear();
    }

    void OpenAndCloseCombo()
    {
        QQuickItem* combo = PageItem("freeAssignmentAbonentCombo");
        ASSERT_NE(combo, nullptr);
        EvalIn(combo, QStringLiteral("popup.open()"));
        Settle();
        EvalIn(combo, QStringLiteral("popup.close()"));
        Settle();
    }

    QVariant InPage(const QString& expression) { return EvalIn(page, expression); }
    QQuickItem* PageItem(const char* name)
    {
        QQuickItem* found = page->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The combo box's abonent at `index` becomes current.
    void Choose(int index)
    {
        PageItem("freeAssignmentAbonentCombo")->setProperty("currentIndex", index);
        Settle();
    }
    // The right tree selects the named entries alone.
    void SelectPartners(const std::vector<std::string>& names)
    {
        InSide(right, QStringLiteral("dynamicPartnersView.treeView.selectionModel.clear()"));
        for (const std::string& name : names)
            InSide(right, QStringLiteral("dynamicPartnersView.treeView.selectionModel.select("
                                         "dynamicPartnersView.model.getPersistentModelIndex(%1), "
                                         "ItemSelectionModel.Select)")
                              .arg(Address(name)));
        Settle();
        ASSERT_EQ(InPage(QStringLiteral("dynamicPartnersAreaView.objectSelection.selectedObjects.length")).toInt(),
                  static_cast<int>(names.size()));
    }
    void Click(const char* name) { ConnectionsTabAreaFixture::Click(PageItem(name)); }
    // The partner sets sent, one "a,b" a request, and forgets them.
    std::vector<std::string> SentPartnerSets()
    {
        std::vector<std::string> sets;
        for (const datamanagertest::QmlSentRequest& sent : datamanagertest::QmlRequests(*rest))
        {
            EXPECT_EQ(sent.name, L"ChangeAbonent");
            std::vector<std::string> ids;
            if (!sent.args.empty() && sent.args[0].contains("DynamicPartners"))
                for (const json& id : sent.args[0]["DynamicPartners"])
                    ids.push_back(id.get<std::string>());
            std::sort(ids.begin(), ids.end());
            std::string joined;
            for (const std::string& id : ids)
                joined += (joined.empty() ? "" : ",") + id;
            sets.push_back(joined);
        }
        rest->Clear();
        return sets;
    }

    // The devices the tree shows, by entry address, sorted.
    std::vector<quint64> ShownDevices()
    {
        std::vector<quint64> shown;
        const QVariantList rows =
            InPage(QStringLiteral("(m => { const out = []; for (let r = 0; r < m.rowCount(); ++r) "
                                  "out.push(m.data(m.index(r, 0), Enums.Role.EntryPtr)); return out })"
                                  "(dynamicPartnersAreaModel)"))
                .toList();
        for (const QVariant& row : rows)
            shown.push_back(row.toULongLong());
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // An object of the named entry as QML reaches it ("null" for "none").
    QString ObjectOrNull(const std::string& name)
    {
        return name == "none" ? QStringLiteral("null") : Object(name);
    }

    QObject* page = nullptr;
};

TEST_F(FreeAssignmentAreaTest, TheComboBoxOffersTheManagingAbonentsAndTheTreeShowsThePartners)
{
    QQuickItem* combo = PageItem("freeAssignmentAbonentCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(EvalIn(combo, QStringLiteral("Array.from(model).map(item => item.title + '=' + item.id).join(',')"))
                  .toString()
                  .toStdString(),
              "Alpha=a1,Echo=e1");
    // The first is current, its partner shown.
    EXPECT_EQ(InPage(QStringLiteral("currentAbonent.abonentId")).toString().toStdString(), "a1");
    std::vector<quint64> partners{Address("dev:p2"), Address("dev:v1")};
    std::sort(partners.begin(), partners.end());
    EXPECT_EQ(ShownDevices(), partners);
    // Echo has none: an empty tree.
    Choose(1);
    EXPECT_EQ(InPage(QStringLiteral("currentAbonent.abonentId")).toString().toStdString(), "e1");
    EXPECT_TRUE(ShownDevices().empty());
    EXPECT_TRUE(rest->Requests().empty());
}

// "Add selected" and the left side's Connect send the partner set with the
// left selection's abonents, never the current abonent; an unchanged set
// sends nothing.
TEST_F(FreeAssignmentAreaTest, TheOppositeSelectionsAbonentsBecomePartnersButNeverTheCurrentAbonent)
{
    struct Case
    {
        const char* name;
        int current;  // 0 Alpha, 1 Echo
        const char* selected;
        bool addEnabled;
        const char* sent;  // nullptr: nothing
    };
    const Case cases[] = {
        {"a three-abonent device opposite one of its own: the other two", 1, "dev:v1", true, "e2,e3"},
        {"the same device opposite Alpha: all three", 0, "dev:v1", true, "a2,e1,e2,e3"},
        {"a new partner", 0, "dev:p3", true, "a2,a3,e2,e3"},
        {"a partner already: the set is unchanged", 0, "dev:p2", true, nullptr},
        {"the current abonent alone: nothing to add", 0, "dev:p1", false, nullptr},
    };
    for (const bool byConnect : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (byConnect ? " (the left side's Connect)" : " (Add selected)"));
            Choose(c.current);
            Select(left, {c.selected});
            EXPECT_EQ(PageItem("freeAssignmentAddButton")->isEnabled(), c.addEnabled);
            if (byConnect)
                InSide(left, QStringLiteral("abonentsView.createIcomConnection()"));
            else if (c.addEnabled)
                Click("freeAssignmentAddButton");
            Settle();
            EXPECT_EQ(SentPartnerSets(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
            if (!c.sent)
            {
                EXPECT_EQ(InPage(QStringLiteral("oppositeConnectRequestHandler()")).toInt(), -1);
            }
        }
    EXPECT_TRUE(rest->Requests().empty());
}

TEST_F(FreeAssignmentAreaTest, PartnersGoByTheButtonTheMenusRemoveAndTheTreesDisconnect)
{
    struct Case
    {
        const char* name;
        const char* object;
        // The way: "button" (the object selected), "menu" (the object's
        // menu), "disconnect".
        const char* way;
        const char* remaining;  // the partner set sent
    };
    const Case cases[] = {
        {"Remove selected", "dev:p2", "button", "e2,e3"},
        {"a panel's menu: its abonent", "dev:p2", "menu", "e2,e3"},
        {"a device's menu: its abonents", "dev:v1", "menu", "a2"},
        {"the tree's disconnect", "dev:v1", "disconnect", "a2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string way = c.way;
        if (way == "button")
        {
            SelectPartners({c.object});
            Click("freeAssignmentRemoveButton");
        }
        else if (way == "menu")
        {
            InSide(right, QStringLiteral("dynamicPartnersView.menus().openContextMenu(Qt.point(5, 5), false, %1, 0)")
                              .arg(Object(c.object)));
            Settle();
            const QString open = QStringLiteral("[dynamicPartnersView.deviceMenu, dynamicPartnersView.abonentMenu]"
                                                ".find(menu => menu.visible)");
            ASSERT_TRUE(InSide(right, open + QStringLiteral(" !== undefined")).toBool());
            // "Remove" is the last entry.
            EXPECT_EQ(InSide(right, open + QStringLiteral(".menuItems[%1.menuItems.length - 1].object.text").arg(open))
                          .toString()
                          .toStdString(),
                      "Remove");
            // Triggering closes the menu.
            InSide(right, open + QStringLiteral(".menuItems[%1.menuItems.length - 1].object.triggered()").arg(open));
        }
        else
            InSide(right, QStringLiteral("dynamicPartnersView.disconnectObjects([%1])").arg(Object(c.object)));
        Settle();
        EXPECT_EQ(SentPartnerSets(), std::vector<std::string>{c.remaining});
    }
    // Nothing of the partners selected: Remove selected sends nothing.
    InSide(right, QStringLiteral("dynamicPartnersView.treeView.selectionModel.clear()"));
    Settle();
    ASSERT_TRUE(PageItem("freeAssignmentRemoveButton")->isEnabled());
    Click("freeAssignmentRemoveButton");
    EXPECT_TRUE(SentPartnerSets().empty());
}

// A drag over the tree widens its border only while its objects carry
// abonents besides the current one that are no partners yet; only such a
// drag adds them when dropped.
TEST_F(FreeAssignmentAreaTest, OnlyDragsThatAddPartnersAreAcceptedWithAWideBorder)
{
    struct Case
    {
        const char* name;
        const char* objects;  // the source's draggedObjects; nullptr: no such member
        int border;
        const char* sent;  // nullptr: nothing
    };
    const Case cases[] = {
        {"a partner already", "dev:p2", 1, nullptr},
        {"the current abonent", "dev:p1", 1, nullptr},
        {"a source without objects", nullptr, 1, nullptr},
        {"a null object", "none", 1, nullptr},
        {"a new abonent beside a partner", "dev:p3,dev:p2", 2, "a2,a3,e2,e3"},
        {"a device with one abonent new", "dev:v1", 2, "a2,e1,e2,e3"},
    };
    QQuickItem* frame = PageItem("freeAssignmentFrame");
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QString objects;
        if (c.objects)
        {
            QStringList listed;
            for (const QString& name : QString::fromLatin1(c.objects).split(QLatin1Char(',')))
                listed << ObjectOrNull(name.toStdString());
            objects = QStringLiteral("property var draggedObjects: [%1];").arg(listed.join(QLatin1Char(',')));
        }
        QObject* source =
            InSide(right, QStringLiteral("Qt.createQmlObject('import QtQuick; Item { %1 width: 4; height: 4; "
                                         "x: parent.width / 2; y: parent.height / 2 }', dynamicPartnersView)")
                              .arg(objects))
                .value<QObject*>();
        ASSERT_NE(source, nullptr);
        EvalIn(source, QStringLiteral("Drag.active = true"));
        Settle();
        EXPECT_TRUE(page->findChild<QObject*>(QStringLiteral("freeAssignmentDropArea"))->property("containsDrag").toBool());
        EXPECT_EQ(frame->property("border").value<QObject*>()->property("width").toInt(), c.border);
        EvalIn(source, QStringLiteral("Drag.drop()"));
        Settle();
        EXPECT_EQ(frame->property("border").value<QObject*>()->property("width").toInt(), 1);
        EXPECT_EQ(SentPartnerSets(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        delete source;
        Settle();
    }
}
} // namespace
