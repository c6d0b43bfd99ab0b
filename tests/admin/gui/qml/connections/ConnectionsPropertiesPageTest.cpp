// The Properties page of a Connections side, the real properties pane in the
// real main window over the real data manager, its requests recorded: the
// panel it shows for every kind of selection the other side hands over
// (and that the panels it does not show hold no objects), what counts as an
// unsaved edit and what Apply and Reset send for each panel, the automatic
// application, a refused application, and the window's shortcuts reaching
// only the panel shown.

#include "ConnectionsSideAreaFixture.h"

#include "datamanager/DataManagerConnectionRecords.h"
#include "datamanager/DataManagerEntryNames.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "core/StringConvert.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace connectionssideareatest;

// One-abonent panels p1 to p3 (abonents a1 to a3) and a VX-604 m1 with two
// abonents (m1a, m1b); a partner connection pc (a1 and a2 on slot 1), the
// groups grp (a1 on slot 2, a3 on a free slot) and grp2 (a2 and a3 on slot
// 2) and a multiabonent connection multi (a2 and a3 on slot 3).
void LoadPropertiesPageConfiguration(OrvAdmin::Ui::IntercomDataManager& manager)
{
    using namespace datamanagertest;
    const auto device = [](const char* id, const char* type, json abonents) {
        return DeviceRecordFromJson(JsonMembers(DeviceJson(id, type, std::move(abonents))));
    };
    manager.ClearAllData();
    manager.LoadDevices(SharedDevices(
        {device("p1", "VX612", json::array({{{"Id", "a1"}, {"Title", "Alpha"}}})),
         device("p2", "VX612", json::array({{{"Id", "a2"}, {"Title", "Bravo"}}})),
         device("p3", "VX612", json::array({{{"Id", "a3"}, {"Title", "Charlie"}}})),
         device("m1", "VX604",
                json::array({{{"Id", "m1a"}, {"Title", "Mic A"}, {"AudioIoNum", 0}},
                             {{"Id", "m1b"}, {"Title", "Mic B"}, {"AudioIoNum", 1}}}))}));
    const auto group = [](const wchar_t* id, std::vector<MemberRecord> members) {
        return ConnectionOf(id, std::move(members), OrvanelCommon::IntercomConnectionType::GroupConnection);
    };
    ConnectionRecord multi = group(L"multi", {ConnectionMember(QStringLiteral("a2"), {3}),
                                              ConnectionMember(QStringLiteral("a3"), {3})});
    multi.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
    manager.LoadConnections(SharedConnections(
        {ConnectionOf(L"pc", {ConnectionMember(QStringLiteral("a1"), {1}), ConnectionMember(QStringLiteral("a2"), {1})}),
         group(L"grp", {ConnectionMember(QStringLiteral("a1"), {2}), ConnectionMember(QStringLiteral("a3"))}),
         group(L"grp2", {ConnectionMember(QStringLiteral("a2"), {2}), ConnectionMember(QStringLiteral("a3"), {2})}),
         multi}));
}

// The inputs of each panel, by its loader's name.
const std::map<std::string, std::vector<const char*>> kPanelInputs = {
    {"deviceAndAbonentPanel", {"device", "abonent"}},
    {"connectionAndAbonentPanel", {"icomAbonent", "icomConnection"}},
    {"connectionAndMembersPanel", {"icomConnection", "icomAbonentAggrObject"}},
    {"multiDeviceAndAbonentPanel", {"deviceAggrObject", "abonentAggrObject", "icomAbonentAggrObject"}},
    {"multiDevicePanel", {"aggrObject"}},
    {"multiAbonentPanel", {"abonentAggrObject", "icomAbonentAggrObject"}},
    {"multiMemberPanel", {"aggrObject"}},
    {"multiConnectionPanel", {"icomConnectionAggrObject", "icomAbonentAggrObject"}},
};

class ConnectionsPropertiesPageTest : public ConnectionsSideAreaFixture
{
protected:
    void SetUp() override
    {
        LoadPropertiesPageConfiguration(*manager);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        Prepare(true, QStringLiteral("s.resetDefaults(); s.initialized = true; s.currentTabIndex = 7"));
        ASSERT_NO_FATAL_FAILURE(MakeSide(true));
        ASSERT_EQ(ShownTab(), 7);
        pane = InNamed("propertiesLoader", QStringLiteral("item")).value<QObject*>();
        ASSERT_NE(pane, nullptr);
        rest->Clear();
    }
    void TearDown() override
    {
        rest->SetRefusing(false);
        Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = false"));
    }

    // The QML expression of the named entry's object ("null" for none).
    std::string Object(const std::string& name)
    {
        if (name == "null")
            return name;
        return "_icom_data_manager.getObject(" + std::to_string(datamanagertest::EntryAddressByName(*manager, name)) +
               ")";
    }
    // The other side selects the named objects; the pane has them once the
    // side has handed them over.
    void SelectOpposite(const std::vector<std::string>& names)
    {
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") + Object(name);
        EvalIn(host, QStringLiteral("opposite = [%1]").arg(QString::fromStdString(list)));
        Settle();
        Settle();
    }
    // The recording client confirms nothing: the edits still held by the
    // selected objects, their abonents and their members go before the
    // next case, and the selection with them.
    void ForgetEdits()
    {
        RunInPane(QStringLiteral(
            "(() => { const reset = o => { if (o && o.valid && o.modified) o.resetChanges() }; "
            "for (const o of objectSelection.selectedObjects) { if (!o) continue; reset(o); "
            "if (o.getAbonentObject) reset(o.getAbonentObject()); "
            "if (o.getSelfIcomAbonentObject) reset(o.getSelfIcomAbonentObject()); "
            "if (o.getIcomConnectionObject) reset(o.getIcomConnectionObject()); "
            "if (o.getAllIcomAbonentObjects) for (const m of o.getAllIcomAbonentObjects()) reset(m) } "
            "resetChanges() })()"));
        SelectOpposite({});
        rest->Clear();
    }
    QVariant InPane(const QString& expression) { return EvalIn(pane, expression); }
    bool PaneFlag(const QString& expression) { return InPane(expression).toBool(); }
    void RunInPane(const QString& statement)
    {
        InPane(statement);
        Settle();
    }
    // The loader the stack shows, by its name ("propertiesEmpty" for the
    // empty panel).
    std::string ShownPanel()
    {
        for (const auto& [loader, inputs] : kPanelInputs)
            if (QObject* found = pane->findChild<QObject*>(QString::fromStdString(loader));
                found != nullptr && found->property("current").toBool())
                return loader;
        return "propertiesEmpty";
    }
    // Statements in the pane, or after "panel:" in the panel shown.
    void Edit(const char* statements)
    {
        const std::string text = statements;
        if (text.rfind("panel:", 0) == 0)
        {
            EvalIn(Panel(ShownPanel()), QString::fromStdString(text.substr(6)));
            Settle();
        }
        else
            RunInPane(QString::fromStdString(text));
    }
    QQuickItem* PaneItem(const char* name) { return pane->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    QObject* Panel(const std::string& loader)
    {
        QObject* found = pane->findChild<QObject*>(QString::fromStdString(loader));
        return found != nullptr ? found->property("item").value<QObject*>() : nullptr;
    }
    // The names of the requests sent since the last call, in order.
    std::vector<std::string> SentNames()
    {
        std::vector<std::string> names;
        for (const auto& request : rest->Requests())
            names.push_back(WideToUtf8(request.name));
        rest->Clear();
        return names;
    }
    // The open states of the group boxes inside a panel, in their order.
    std::string OpenGroups(QObject* panel)
    {
        std::string open;
        if (panel == nullptr)
            return open;
        for (QQuickItem* item : panel->findChildren<QQuickItem*>())
            if (item->metaObject()->indexOfProperty("expanded") >= 0 &&
                item->metaObject()->indexOfProperty("borderType") >= 0)
                open += item->property("expanded").toBool() ? '1' : '0';
        return open;
    }

    QObject* pane = nullptr;
};

// Every kind of selection the other side can hand over, and the panel it
// gets: its inputs bound to the selection, every other panel made so far
// holding no objects, the header and its title only over a panel.
TEST_F(ConnectionsPropertiesPageTest, ThePanelFitsTheSelectionAndPanelsNotShownHoldNoObjects)
{
    const struct
    {
        const char* what;
        std::vector<std::string> selected;
        const char* panel;
        const char* title;
        const char* holds; // an expression in the shown panel that must hold
    } cases[] = {
        {"nothing", {}, "propertiesEmpty", "", "true"},
        {"one object that is gone", {"null"}, "propertiesEmpty", "", "true"},
        {"a one-abonent device", {"dev:p1"}, "deviceAndAbonentPanel", "", "device.id === 'p1' && abonent.id === 'a1'"},
        {"a device of several abonents", {"dev:m1"}, "deviceAndAbonentPanel", "", "device.id === 'm1' && abonent === null"},
        {"an abonent alone", {"ab:m1a"}, "deviceAndAbonentPanel", "", "device === null && abonent.id === 'm1a'"},
        {"a slot that is a member", {"slot:a1:1"}, "connectionAndAbonentPanel", "",
         "icomConnection.id === 'pc' && icomAbonent.abonentId === 'a1'"},
        {"a slot in no connection", {"slot:a1:0"}, "propertiesEmpty", "", "true"},
        {"a member", {"member:grp:a3"}, "connectionAndAbonentPanel", "",
         "icomConnection.id === 'grp' && icomAbonent.abonentId === 'a3'"},
        {"a connection", {"conn:grp"}, "connectionAndMembersPanel", "",
         "icomConnection.id === 'grp' && icomAbonentAggrObject.objects.length === 2"},
        {"one-abonent devices", {"dev:p1", "dev:p2"}, "multiDeviceAndAbonentPanel", "",
         "deviceAggrObject.objects.length === 2 && abonentAggrObject.objects.length === 2"},
        {"devices that differ", {"dev:p1", "dev:m1"}, "multiDevicePanel", "Multiple devices' properties",
         "aggrObject.objects.length === 2"},
        {"abonents", {"ab:m1a", "ab:m1b"}, "multiAbonentPanel", "", "abonentAggrObject.objects.length === 2"},
        {"an abonent and a one-abonent device", {"ab:m1a", "dev:p3"}, "multiAbonentPanel", "",
         "abonentAggrObject.objects.length === 2 && icomAbonentAggrObject.objects.length === 3"},
        {"slots of one device", {"slot:a1:1", "slot:a1:2"}, "multiMemberPanel", "Multiple channels' properties",
         "aggrObject.objects.length === 2"},
        {"members of one connection", {"member:grp:a1", "member:grp:a3"}, "multiMemberPanel",
         "Multiple channels' properties", "aggrObject.objects.length === 2"},
        {"groups", {"conn:grp", "conn:grp2"}, "multiConnectionPanel", "",
         "onlyGroups && icomConnectionAggrObject.objects.length === 2"},
        {"a group and a multiabonent connection", {"conn:grp", "conn:multi"}, "multiConnectionPanel", "",
         "!onlyGroups && icomAbonentAggrObject.objects.length === 4"},
        {"a device and a connection", {"dev:p1", "conn:grp"}, "propertiesEmpty", "", "true"},
        {"an abonent and a device of several abonents", {"ab:a1", "dev:m1"}, "propertiesEmpty", "", "true"},
        {"members of two connections", {"member:grp:a1", "member:pc:a1"}, "propertiesEmpty", "", "true"},
        {"slots of two devices", {"slot:a1:1", "slot:a2:1"}, "propertiesEmpty", "", "true"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectOpposite(c.selected);
        ASSERT_EQ(ShownPanel(), c.panel);
        const bool empty = std::string(c.panel) == "propertiesEmpty";
        EXPECT_EQ(PaneItem("propertiesHeader")->isVisible(), !empty);
        EXPECT_EQ(PaneItem("propertiesTitle")->property("text").toString().toStdString(), c.title);
        EXPECT_EQ(PaneItem("propertiesEmpty")->isVisible(), empty);
        EXPECT_FALSE(PaneFlag(QStringLiteral("modifiedByUser")));
        if (!empty)
        {
            EXPECT_TRUE(EvalIn(Panel(c.panel), QString::fromLatin1(c.holds)).toBool()) << c.holds;
        }
        for (const auto& [loader, inputs] : kPanelInputs)
        {
            QObject* panel = Panel(loader);
            if (panel == nullptr || loader == c.panel)
                continue;
            for (const char* input : inputs)
                EXPECT_FALSE(panel->property(input).value<QObject*>() != nullptr) << loader << "." << input;
        }
    }
    EXPECT_EQ(PaneItem("propertiesEmpty")->property("text").toString().toStdString(),
              "Please, select an entry to view its properties");
    EXPECT_TRUE(SentNames().empty());
}

// One edit per panel: it counts as unsaved and enables Apply and Reset;
// Apply sends it (a connection with its members in one request, the
// aggregates object by object), Reset drops it and sends nothing.
TEST_F(ConnectionsPropertiesPageTest, ApplySendsAndResetDropsTheEditsOfThePanelShown)
{
    const struct
    {
        const char* what;
        std::vector<std::string> selected;
        const char* edit;      // statements in the pane
        const char* unchanged; // an expression that holds again after Reset
        std::vector<std::string> sent;
    } cases[] = {
        {"a one-abonent device", {"dev:p1"}, "objectSelection.device.title = 'Edited'",
         "objectSelection.device.title !== 'Edited'", {"ChangeDevice"}},
        {"an abonent alone", {"ab:m1a"}, "objectSelection.abonent.title = 'Edited'",
         "objectSelection.abonent.title === 'Mic A'", {"ChangeAbonent"}},
        {"a one-abonent device's channels", {"dev:p1"}, "panel:icomAbonentAggrObject.inGain = 5",
         "objectSelection.abonent.allIcomAbonents.every(m => m.inGain === 1.5)",
         {"ChangeOrvIntercomConnections", "ChangeOrvIntercomConnections"}},
        {"a slot's connection and member", {"slot:a1:1"},
         "objectSelection.icomConnection.name = 'Edited'; objectSelection.icomAbonent.inGain = 4",
         "objectSelection.icomConnection.name === 'pc name' && objectSelection.icomAbonent.inGain === 1.5",
         {"ChangeOrvIntercomConnections"}},
        {"a connection", {"conn:grp"}, "objectSelection.icomConnection.name = 'Edited'",
         "objectSelection.icomConnection.name === 'grp name'", {"ChangeOrvIntercomConnections"}},
        {"a connection's members", {"conn:grp"}, "objectSelection.multiIntercomAbonentObject.inGain = 4",
         "!objectSelection.multiIntercomAbonentObject.modified",
         {"ChangeOrvIntercomConnections", "ChangeOrvIntercomConnections"}},
        {"devices that differ", {"dev:p1", "dev:m1"}, "objectSelection.multiDeviceObject.signalActivationLevel = -20",
         "!objectSelection.multiDeviceObject.modified", {"ChangeDevice", "ChangeDevice"}},
        {"one-abonent devices' abonents", {"dev:p1", "dev:p2"}, "objectSelection.multiAbonentObject.inGain = 3",
         "!objectSelection.multiAbonentObject.modified", {"ChangeAbonent", "ChangeAbonent"}},
        {"abonents", {"ab:m1a", "ab:m1b"}, "objectSelection.multiAbonentObject.inGain = 3",
         "!objectSelection.multiAbonentObject.modified", {"ChangeAbonent", "ChangeAbonent"}},
        {"members", {"member:grp:a1", "member:grp:a3"}, "objectSelection.multiIntercomAbonentObject.inGain = 3",
         "!objectSelection.multiIntercomAbonentObject.modified",
         {"ChangeOrvIntercomConnections", "ChangeOrvIntercomConnections"}},
        {"connections", {"conn:grp", "conn:grp2"}, "objectSelection.multiIntercomConnectionObject.description = 'D'",
         "!objectSelection.multiIntercomConnectionObject.modified",
         {"ChangeOrvIntercomConnections", "ChangeOrvIntercomConnections"}},
    };
    for (const auto& c : cases)
        for (const bool apply : {true, false})
        {
            SCOPED_TRACE(testing::Message() << c.what << (apply ? ": Apply" : ": Reset"));
            SelectOpposite(c.selected);
            Edit(c.edit);
            ASSERT_TRUE(PaneFlag(QStringLiteral("modifiedByUser")));
            EXPECT_TRUE(PaneItem("propertiesApplyButton")->isEnabled());
            EXPECT_TRUE(PaneItem("propertiesResetButton")->isEnabled());
            EXPECT_TRUE(SentNames().empty()) << "nothing goes before Apply";
            Click(PaneItem(apply ? "propertiesApplyButton" : "propertiesResetButton"));
            Settle();
            EXPECT_EQ(SentNames(), apply ? c.sent : std::vector<std::string>{});
            if (!apply)
            {
                EXPECT_FALSE(PaneFlag(QStringLiteral("modifiedByUser")));
                EXPECT_TRUE(PaneFlag(QString::fromLatin1(c.unchanged))) << c.unchanged;
            }
            ForgetEdits();
        }
}

// With automatic application an edit is applied once, on the next turn of
// the event loop, however many changes the turn made; a single object's
// second edit, made before the server confirmed the first, waits, while an
// aggregate is applied again at each edit.
TEST_F(ConnectionsPropertiesPageTest, AutomaticApplicationAppliesEachEditOnceOnTheNextTurn)
{
    Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = true"));
    const struct
    {
        const char* what;
        std::vector<std::string> selected;
        const char* edit;
        const char* again;
        std::vector<std::string> first;
        std::vector<std::string> second;
    } cases[] = {
        {"a slot's connection and member", {"slot:a1:1"},
         "objectSelection.icomConnection.name = 'One'; objectSelection.icomAbonent.inGain = 4",
         "objectSelection.icomConnection.name = 'Two'", {"ChangeOrvIntercomConnections"}, {}},
        {"a one-abonent device, applied by the pane alone", {"dev:p1"},
         "objectSelection.device.title = 'One'; objectSelection.abonent.title = 'One'",
         "objectSelection.device.title = 'Two'", {"ChangeDevice"}, {}},
        {"members", {"member:grp:a1", "member:grp:a3"}, "objectSelection.multiIntercomAbonentObject.inGain = 3",
         "objectSelection.multiIntercomAbonentObject.inGain = 2",
         {"ChangeOrvIntercomConnections", "ChangeOrvIntercomConnections"},
         {"ChangeOrvIntercomConnections", "ChangeOrvIntercomConnections"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectOpposite(c.selected);
        InPane(QString::fromLatin1(c.edit));
        EXPECT_TRUE(SentNames().empty()) << "not within the edit's own turn";
        Settle();
        EXPECT_EQ(SentNames(), c.first);
        RunInPane(QString::fromLatin1(c.again));
        Settle();
        EXPECT_EQ(SentNames(), c.second);
        ForgetEdits();
    }
}

// An application the server refuses leaves a single object's edits to try
// again; the objects an aggregate wrote drop theirs.
TEST_F(ConnectionsPropertiesPageTest, ARefusedApplicationKeepsASingleObjectsEditsAndAnAggregatesObjectsDropTheirs)
{
    const struct
    {
        const char* what;
        std::vector<std::string> selected;
        const char* edit;
        const char* kept; // holds while the edit is kept
        bool keeps;
    } cases[] = {
        {"an abonent alone", {"ab:m1a"}, "objectSelection.abonent.title = 'Edited'",
         "objectSelection.abonent.title === 'Edited' && objectSelection.abonent.modified", true},
        {"abonents", {"ab:m1a", "ab:m1b"}, "objectSelection.multiAbonentObject.muteInState = Qt.Checked",
         "objectSelection.selectedObjects.every(a => a.muteIn)", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectOpposite(c.selected);
        RunInPane(QString::fromLatin1(c.edit));
        ASSERT_TRUE(PaneFlag(QStringLiteral("modifiedByUser")));
        RunInPane(QStringLiteral("applyChanges()"));
        const auto requests = rest->Requests();
        ASSERT_FALSE(requests.empty()) << "asked for";
        // The server refuses each request.
        for (const auto& request : requests)
            Q_EMIT bridge->requestFailed(request.id, QStringLiteral("Refused"), QStringLiteral("by the test"));
        Settle();
        EXPECT_EQ(PaneFlag(QString::fromLatin1(c.kept)), c.keeps) << c.kept;
        if (c.keeps)
        {
            EXPECT_TRUE(PaneFlag(QStringLiteral("modifiedByUser"))) << "Apply stays offered";
        }
        ForgetEdits();
    }
}

// The window's shortcuts open and close the groups of the panel shown and
// leave the panels made earlier as they are.
TEST_F(ConnectionsPropertiesPageTest, TheWindowsShortcutsReachOnlyThePanelShown)
{
    // Both panels made, each with its groups closed.
    for (const std::vector<std::string>& selected :
         {std::vector<std::string>{"conn:grp"}, std::vector<std::string>{"dev:p1"}})
    {
        SelectOpposite(selected);
        QObject* panel = Panel(ShownPanel());
        ASSERT_NE(panel, nullptr);
        if (OpenGroups(panel).find('1') != std::string::npos)
        {
            EvalIn(panel, QStringLiteral("collapseExpandAll()"));
            if (OpenGroups(panel).find('0') == std::string::npos)
                EvalIn(panel, QStringLiteral("collapseExpandAll()"));
        }
        Settle();
    }
    const struct
    {
        std::vector<std::string> selected;
        const char* signal;
        const char* shown;
    } cases[] = {
        {{"dev:p1"}, "collapseExpandAllPropertiesAreasShortcut", "deviceAndAbonentPanel"},
        {{"dev:p1"}, "expandLevelsAreaShortcut", "deviceAndAbonentPanel"},
        {{"conn:grp"}, "collapseExpandAllPropertiesAreasShortcut", "connectionAndMembersPanel"},
        {{"conn:grp"}, "expandDevicePropertiesAreaShortcut", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.signal << " over " << c.selected.front());
        SelectOpposite(c.selected);
        std::map<std::string, std::string> before;
        for (const char* loader : {"deviceAndAbonentPanel", "connectionAndMembersPanel"})
            before[loader] = OpenGroups(Panel(loader));
        Eval(QStringLiteral("appWindow.%1()").arg(QLatin1String(c.signal)));
        Settle();
        for (const char* loader : {"deviceAndAbonentPanel", "connectionAndMembersPanel"})
            EXPECT_EQ(OpenGroups(Panel(loader)) != before[loader], std::string(loader) == c.shown)
                << loader << ": " << before[loader] << " -> " << OpenGroups(Panel(loader));
    }
}
} // namespace
