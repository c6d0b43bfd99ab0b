// The remote panels view on the Manage page of the real main window, over
// the real data manager and panel model: the panel place and row height of
// each device type, the control bar (lamps, the server's Speak and Listen),
// rows marking themselves managed, selection and Delete, right taps and the
// panel's signals, the key menus by slot, assigning and renaming a key's
// slot, and drops on keys.

#include "qml/RemoteVx6xxFixture.h"

#include "datamanager/DataManagerConnectionRecords.h"
#include "rest_api/DeviceState.h"
#include "rest_api/PflParams.h"

#include <QtCore/QPointF>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace remotepanelsviewtest
{
using datamanagertest::json;
using remotepanelstest::RemoteVx6xxFixture;

// The window's configuration plus a VX-612 panel p4 without an abonent and
// two connections: a partner connection pc (a1 and a2 on their slot 1) and
// a group grp (a1 on slot 2, a3 on slot 2, the desk's m32 on slot 3, a2 on
// a free slot).
void LoadViewConfiguration(OrvAdmin::Ui::IntercomDataManager& manager)
{
    using namespace datamanagertest;
    // The window's configuration goes in first because the connections below name abonents a1, a2,
    // a3 and the desk's m32, which come from it.
    bottomstacktest::LoadBottomStackConfiguration(manager);
    // The empty array leaves p4 with no abonent, which the last part of the Speak and Listen test
    // depends on.
    manager.OnDeviceCreated(DeviceRecordFromJson(JsonMembers(DeviceJson("p4", "VX612", json::array()))), true);
    // a1 gets slots 1 and 2 and nothing on slot 3, so keys 1 and 2 of p1 open the occupied-slot
    // menu and key 3 the empty one. Many cases below use that free key 3; giving a1 a third slot
    // here would break them.
    manager.LoadConnections(SharedConnections({
        ConnectionOf(L"pc", {ConnectionMember(QStringLiteral("a1"), {1}), ConnectionMember(QStringLiteral("a2"), {1})}),
        ConnectionOf(L"grp",
                     {ConnectionMember(QStringLiteral("a1"), {2}), ConnectionMember(QStringLiteral("a3"), {2}),
                      ConnectionMember(QStringLiteral("m32"), {3}), ConnectionMember(QStringLiteral("a2"))},
                     OrvanelCommon::IntercomConnectionType::GroupConnection),
    }));
}

// Tests begin with StartWithPanels, drive the view through QML expressions or real mouse and key
// events, and then read either the view's properties or the requests kept by rest. Requests pile
// up until cleared, so a test that counts them clears them between its steps.
class RemoteVx6xxPanelsViewTest : public RemoteVx6xxFixture
{
protected:
    void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) override { LoadViewConfiguration(into); }

    // A session with panels of p1, p3 and the desk m1, nothing sent yet.
    void StartWithPanels()
    {
        // The order of assignment fixes the rows: p1 is row 0, p3 row 1 and m1 row 2. Tests
        // position the view by these indexes, and a panel assigned later, such as p4, comes after
        // them.
        StartSession();
        for (const char* device : {"p1", "p3", "m1"})
            Assign(device);
        // Starts from a known place: the first row is current and scrolled into view, so its items
        // exist when a test looks them up.
        InView(QStringLiteral("currentIndex = 0; positionViewAtBeginning()"));
        (void)TakeStored();
        // Assigning the panels leaves stored actions and possibly requests behind. Both are
        // dropped so that later checks, such as a single "RemovePanel 1" or exactly one request,
        // see only what the test itself caused.
        rest->Clear();
    }

    // The texts of the open key menu ("|" a separator), or "none".
    std::string OpenMenuEntries()
    {
        // The menus are made on first opening, so the property may still be null. The double
        // negation keeps the expression a plain boolean in that case.
        if (InView(QStringLiteral("!!occupiedSlotMenu && occupiedSlotMenu.visible")).toBool())
            return InView(QStringLiteral("occupiedSlotMenu.menuItems.map(r => 'text' in r.object ? r.object.text : "
                                         "'|').join(',')"))
                .toString()
                .toStdString();
        // The prefix keeps the two menus apart in the expected texts: a free key gives
        // "empty:Assign...", an occupied one a comma-separated list. The first entry alone is read
        // here.
        if (InView(QStringLiteral("!!emptySlotMenu && emptySlotMenu.visible")).toBool())
            return "empty:" + InView(QStringLiteral("emptySlotMenu.itemAt(0).text")).toString().toStdString();
        return "none";
    }
    void CloseMenus()
    {
        // The optional calls let this run before either menu has been made, for example after a
        // key that opens none.
        InView(QStringLiteral("occupiedSlotMenu?.close(); emptySlotMenu?.close()"));
        Settle();
    }
    // The entry of the open occupied-slot menu with that text.
    QQuickItem* OccupiedEntry(const QString& text)
    {
        Grab();
        // The text must match exactly. When no entry has it, find gives undefined, which is turned
        // into null so that the cast yields a null pointer.
        return qvariant_cast<QQuickItem*>(InView(
            QStringLiteral("occupiedSlotMenu.menuItems.map(r => r.object).find(o => o.text === '%1') ?? null").arg(text)));
    }
    void OpenKeyMenu(const QString& device, int screen, int key)
    {
        // Calls the view's function directly with a point in the view, so no key has to be found
        // or clicked. The click that comes with a screen position goes through onRightMouseClicked
        // instead.
        InView(QStringLiteral("openContextMenu(Qt.point(20, 20), '%1', %2, %3)").arg(device).arg(screen).arg(key));
        Settle();
    }
    void NotifyPfl(const char* abonentId, OrvanelCommon::PflType type)
    {
        // Hands the talk state to the data manager as news from the server. This is separate from
        // the requests the buttons send: a sent request does not by itself change what the manager
        // holds.
        RestApi::PflParams params;
        params.AbonentId = QString::fromLatin1(abonentId).toStdWString();
        params.PflType = type;
        manager->ApplySessionData(params);
        Settle();
    }
    // The arguments of each request named `name`, joined.
    std::vector<std::string> Sent(const std::wstring& name) { return rest->ArgumentTexts(name); }
    // A list of the named entries' objects in QML.
    QString Objects(const std::vector<std::string>& names)
    {
        // Builds the source text of a JavaScript array to paste into a call. An empty list gives
        // "[]", the case of a drop that carries nothing, and the name "null" gives a null element.
        QStringList objects;
        for (const std::string& name : names)
            objects << (name == "null" ? QStringLiteral("null") : Object(name));
        return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // A stand-in for the row's emulated panel, with the panels' signals; the
    // row takes its signals from it.
    QObject* StandInPanel(const QString& deviceId)
    {
        // The test emits the panel's signals itself, without needing real keys under the mouse.
        // The signal names and parameters have to match what the row connects to.
        QQuickItem* row = Row(deviceId);
        // A fatal assertion needs a function returning void, so a missing row is reported here and
        // then returned as null. Callers must check the result.
        EXPECT_NE(row, nullptr);
        if (row == nullptr)
            return nullptr;
        auto* panel = qvariant_cast<QObject*>(EvalIn(
            row, QStringLiteral(
                     "Qt.createQmlObject('import QtQuick; Item {"
                     " signal contextMenuAction(string device_id, int screenId, int joystick_id, point point);"
                     " signal screenJoystickAction(string device_id, int screenId, int joystick_id, var d, var a);"
                     " signal dropObjectsAction(string device_id, int screenId, int joystick_id, var objects) }',"
                     " contentItem)")));
        EXPECT_NE(panel, nullptr);
        // Setting the row's own property is what makes the row listen to the new object. It is
        // made under the row's contentItem, so it belongs to that row.
        row->setProperty("panel", QVariant::fromValue(panel));
        return panel;
    }
    void RightClick(QQuickItem* item)
    {
        // A fatal failure here leaves this helper only; the calling test goes on.
        ASSERT_NE(item, nullptr);
        // The click lands at (30, 15) of the item, which for a row is near its top edge, away from
        // the keys. The panel menu test works out its expected point from the same offset, so the
        // two must change together.
        QTest::mouseClick(window, Qt::RightButton, {}, item->mapToScene(QPointF(30, 15)).toPoint());
        Settle();
    }
};

// A device of each type, one abonent each, for the panel table: the panel
// component its row makes (null: none), the row's height and the panel
// column's width.
struct PanelTypeCase
{
    // A null component stands for a type whose row is hidden and has zero height; its rowHeight
    // and columnWidth are 0.
    const char* type;
    const char* component;
    int rowHeight;
    int columnWidth;
};

// The position in the table is also the device's number and its row: VX601 is device t0 in row 0,
// VX612 is t8 in row 8. The loading, the assigning and the checks all count through the table in
// this order, so a new type needs a line here and nothing else.
const PanelTypeCase kRemoteVx6xxPanelTypeCases[] = {
    {"VX601", "ControllessArea", 209, 632}, {"VX603", "Vx603Area", 209, 870},
    {"VX603BP", "Vx603BPArea", 209, 908},   {"VX604", "Vx604Area", 409, 1600},
    {"VX605", "ControllessArea", 209, 852}, {"VX607", "Vx607Area", 409, 1152},
    {"VX608", "Vx608Area", 364, 540},       {"VX610", "Vx610Area", 209, 792},
    {"VX612", "Vx612Area", 209, 1408},      {"VX616", "Vx616Area", 364, 810},
    {"VX620", "Vx620Area", 209, 1552},      {"VX624", "Vx624Area", 364, 1396},
    {"VX632", "Vx632Area", 349, 1320},      {"VX640", "Vx640Area", 349, 1320},
    {"VX640T", "Vx640TArea", 349, 1342},    {"VX602", nullptr, 0, 0},
    {"VX616S", nullptr, 0, 0},              {"Virtual", nullptr, 0, 0},
    {"DECT", nullptr, 0, 0},                {"Desktop", nullptr, 0, 0},
};

// Has a configuration of its own, made from the table, so that each type appears exactly once with
// known ids.
class RemoteVx6xxPanelTypesTest : public RemoteVx6xxFixture
{
protected:
    void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) override
    {
        using namespace datamanagertest;
        // Whatever the manager held before is dropped, leaving the devices of the table alone.
        into.ClearAllData();
        std::vector<RestApi::Device> devices;
        int n = 0;
        for (const PanelTypeCase& one : kRemoteVx6xxPanelTypeCases)
        {
            // Entry 8 becomes device "t8" with the title "t8" and one abonent "t8a".
            const std::string id = "t" + std::to_string(n++);
            devices.push_back(DeviceRecordFromJson(JsonMembers(
                DeviceJson(id.c_str(), one.type, json::array({{{"Id", id + "a"}, {"Title", id}}})))));
        }
        into.LoadDevices(SharedDevices(devices));
    }
};

// Assigns one panel per table entry plus one without a device, then walks the rows in order. Rows
// with a panel are checked down to the panel's own properties, the others for being hidden and
// flat.
TEST_F(RemoteVx6xxPanelTypesTest, EachListedTypeHasItsPanelPlaceAndRowHeightAndOthersShowNothing)
{
    StartSession();
    const int count = static_cast<int>(std::size(kRemoteVx6xxPanelTypeCases));
    for (int n = 0; n < count; ++n)
        Assign("t" + std::to_string(n));
    // A panel row without a device.
    panels->addPanels(1);
    Settle();
    // With 20 types the view has 21 rows; the hidden ones count too, since they are rows of zero
    // height and not filtered out.
    ASSERT_EQ(View()->property("count").toInt(), count + 1);
    for (int n = 0; n < count; ++n)
    {
        const PanelTypeCase& one = kRemoteVx6xxPanelTypeCases[n];
        SCOPED_TRACE(one.type);
        const QString id = QStringLiteral("t%1").arg(n);
        // A ListView makes rows around its visible part only, so each one is scrolled to before it
        // is looked up.
        InView(QStringLiteral("positionViewAtIndex(%1, ListView.Beginning)").arg(n));
        QQuickItem* row = Row(id);
        ASSERT_NE(row, nullptr);
        // Checked for both kinds of type: a type with no component must give an invisible row of
        // height 0, so that it leaves no gap in the list.
        EXPECT_EQ(row->isVisible(), one.component != nullptr);
        EXPECT_EQ(row->height(), one.rowHeight);
        // Types without a panel have nothing further to check, and what follows would find no
        // panel in their place.
        if (!one.component)
            continue;
        EXPECT_TRUE(InRow(id, "speakButton")->isVisible());
        EXPECT_TRUE(InRow(id, "lampA1")->isVisible());
        QQuickItem* place = InRow(id, "panelPlace");
        EXPECT_EQ(place->width(), one.columnWidth);
        // The place fills what the control bar and the sideways scroll bar
        // leave of the row.
        EXPECT_GT(place->height(), one.rowHeight - 30 - 20);
        // Each model's panel, made with the row's device and the bridge, as
        // high as the place.
        auto* panel = qvariant_cast<QQuickItem*>(place->property("panel"));
        ASSERT_NE(panel, nullptr);
        // The class name of a type written in QML carries a generated suffix, so only its
        // beginning is compared. The names in the table stay distinct this way: "Vx603BPArea" does
        // not begin with "Vx603Area".
        EXPECT_TRUE(QString::fromLatin1(panel->metaObject()->className()).startsWith(QLatin1String(one.component)))
            << panel->metaObject()->className();
        if (panel)
        {
            EXPECT_EQ(panel->property("deviceId").toString(), id);
            EXPECT_NE(qvariant_cast<QObject*>(panel->property("bridgeObj")), nullptr);
            EXPECT_EQ(panel->height(), place->height());
            EXPECT_EQ(panel->parentItem(), place);
        }
        // Nothing in the test marks the panel, so the flag must come from the row being made when
        // the view scrolled to it.
        EXPECT_TRUE(panels->getManaged(id)) << "a row made marks its panel managed";
    }
    InView(QStringLiteral("positionViewAtEnd()"));
    Grab();
    // The last row has no device id to search by, so it is taken by its index, which equals the
    // number of table entries.
    auto* empty = qvariant_cast<QQuickItem*>(InView(QStringLiteral("itemAtIndex(%1)").arg(count)));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(empty->height(), 0);
}

TEST_F(RemoteVx6xxPanelsViewTest, TheLampsShowTheDeviceLinks)
{
    StartWithPanels();
    // The four links get different states where possible, so that a lamp wired to the wrong link
    // shows: A1 and B2 are connected, A2 is disconnected, B1 is not configured.
    RestApi::DeviceState state;
    state.state = OrvanelCommon::DeviceConnectionState::Connected;
    state.connectionStateA1 = OrvanelCommon::DeviceConnectionState::Connected;
    state.connectionStateA2 = OrvanelCommon::DeviceConnectionState::Disconnected;
    state.connectionStateB1 = OrvanelCommon::DeviceConnectionState::NotConfigured;
    state.connectionStateB2 = OrvanelCommon::DeviceConnectionState::Connected;
    manager->OnDeviceState(L"p1", state);
    Settle();
    const struct
    {
        const char* lamp;
        int state;
        const char* colour;
    } cases[] = {{"lampA1", 2, "Style.lampGreen"},
                 {"lampA2", 1, "Style.highlightBaseRed"},
                 {"lampB1", 0, "Style.lampGrey"},
                 {"lampB2", 2, "Style.lampGreen"}};
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.lamp);
        QQuickItem* lamp = InRow(QStringLiteral("p1"), one.lamp);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->property("connectionState").toInt(), one.state);
        // The coloured part is a child with its own object name. Both the state number and the
        // colour are checked, since a right state could still be painted wrongly.
        auto* bulb = lamp->findChild<QObject*>(QStringLiteral("connectionLamp"));
        ASSERT_NE(bulb, nullptr);
        EXPECT_EQ(bulb->property("color"), Eval(QString::fromLatin1(one.colour)));
    }
}

// The cases run one after another on the same row, each replacing the talk state before it. Plain
// Listen lights neither button, because only the server's own directions count. In the last case
// a1 is still at Listen, so a lit button could come only from a3, whose talk must not show on p1.
TEST_F(RemoteVx6xxPanelsViewTest, SpeakAndListenAreLitByTheServersTalkWithTheAbonent)
{
    StartWithPanels();
    const struct
    {
        const char* abonent;
        OrvanelCommon::PflType type;
        bool speak;
        bool listen;
    } cases[] = {
        {"a1", OrvanelCommon::PflType::Off, false, false},
        {"a1", OrvanelCommon::PflType::ServerSpeak, true, false},
        {"a1", OrvanelCommon::PflType::ServerListen, false, true},
        {"a1", OrvanelCommon::PflType::ServerDialog, true, true},
        {"a1", OrvanelCommon::PflType::Listen, false, false},
        {"a3", OrvanelCommon::PflType::ServerDialog, false, false},
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(std::string(one.abonent) + " " + std::to_string(static_cast<int>(one.type)));
        NotifyPfl(one.abonent, one.type);
        // Whether a button is lit is read from its icon, compared with the icon the theme gives
        // for that state.
        const QString speak = EvalIn(InRow(QStringLiteral("p1"), "speakButton"), QStringLiteral("icon.source")).toString();
        const QString listen = EvalIn(InRow(QStringLiteral("p1"), "listenButton"), QStringLiteral("icon.source")).toString();
        EXPECT_EQ(speak, Eval(one.speak ? QStringLiteral("Icons.managedPanelSpeakingOn")
                                        : QStringLiteral("Icons.managedPanelSpeakingOff")).toString());
        EXPECT_EQ(listen, Eval(one.listen ? QStringLiteral("Icons.managedPanelListeningOn")
                                          : QStringLiteral("Icons.managedPanelListeningOff")).toString());
    }
}

TEST_F(RemoteVx6xxPanelsViewTest, APressOnSpeakOrListenTogglesThatDirectionAndNothingWithoutAnAbonent)
{
    StartWithPanels();
    // p4 joins after the three usual panels and becomes the last row. Its assigning may leave
    // requests, so the record is cleared again.
    Assign("p4");
    rest->Clear();
    InView(QStringLiteral("positionViewAtBeginning()"));
    QQuickItem* speak = InRow(QStringLiteral("p1"), "speakButton");
    ASSERT_NE(speak, nullptr);
    // Press and release are sent apart to show that the request goes with the press and that the
    // release neither repeats nor undoes it.
    QTest::mousePress(window, Qt::LeftButton, {}, speak->mapToScene(QPointF(5, 5)).toPoint());
    Settle();
    EXPECT_EQ(Sent(L"SetPflParams").size(), 1u) << "sent on the press";
    QTest::mouseRelease(window, Qt::LeftButton, {}, speak->mapToScene(QPointF(5, 5)).toPoint());
    Settle();
    ASSERT_EQ(Sent(L"SetPflParams").size(), 1u) << "nothing more on the release";
    // The request is searched as text: from no talk at all, Speak asks for ServerSpeak with
    // abonent a1.
    EXPECT_NE(Sent(L"SetPflParams")[0].find("ServerSpeak"), std::string::npos) << Sent(L"SetPflParams")[0];
    EXPECT_NE(Sent(L"SetPflParams")[0].find("a1"), std::string::npos) << Sent(L"SetPflParams")[0];
    rest->Clear();

    // The abonent is in the server's listening now: Speak makes it a dialog.
    NotifyPfl("a1", OrvanelCommon::PflType::ServerListen);
    Click(speak);
    ASSERT_EQ(Sent(L"SetPflParams").size(), 1u);
    EXPECT_NE(Sent(L"SetPflParams")[0].find("ServerDialog"), std::string::npos) << Sent(L"SetPflParams")[0];
    rest->Clear();
    // No news from the server followed the Speak request, so a1 still counts as ServerListen.
    // Taking Listen away from that leaves Off; had the view believed its own request for
    // ServerDialog, ServerSpeak would be left instead.
    Click(InRow(QStringLiteral("p1"), "listenButton"));
    ASSERT_EQ(Sent(L"SetPflParams").size(), 1u);
    EXPECT_NE(Sent(L"SetPflParams")[0].find("Off"), std::string::npos) << Sent(L"SetPflParams")[0];
    rest->Clear();

    // p4 is the last row, and its buttons can be clicked only once the view has scrolled there.
    InView(QStringLiteral("positionViewAtEnd()"));
    for (const char* button : {"speakButton", "listenButton"})
        Click(InRow(QStringLiteral("p4"), button));
    EXPECT_TRUE(rest->Requests().empty()) << "a panel without an abonent sends nothing";
}

TEST_F(RemoteVx6xxPanelsViewTest, ALeftTapSelectsTheRowAndDeleteRemovesItsPanel)
{
    StartWithPanels();
    // With no row current beforehand, an index of 1 afterwards can come only from the tap. Row 1
    // is p3.
    InView(QStringLiteral("currentIndex = -1; positionViewAtIndex(1, ListView.Beginning)"));
    QQuickItem* row = Row(QStringLiteral("p3"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(200, 15)).toPoint());
    Settle();
    EXPECT_EQ(InView(QStringLiteral("currentIndex")).toInt(), 1);
    // The current row has a border of 2, any other of 1. p1 is checked as well, to show that the
    // tap did not mark more than one row.
    EXPECT_EQ(EvalIn(row, QStringLiteral("background.border.width")).toInt(), 2);
    InView(QStringLiteral("positionViewAtBeginning()"));
    EXPECT_EQ(EvalIn(Row(QStringLiteral("p1")), QStringLiteral("background.border.width")).toInt(), 1);
    // Brings p3 back into view after the look at p1, so the key press finds the list as the tap
    // left it.
    InView(QStringLiteral("positionViewAtIndex(1, ListView.Beginning)"));
    Grab();

    // The row after it is made in the background (a removal while it is
    // being made has Qt warn of the shifted row): its making ends first.
    EXPECT_TRUE(testsupport::WaitFor([this] {
        Settle();
        return InView(QStringLiteral("itemAtIndex(2) !== null")).toBool();
    }));
    // The key goes to the window and not to a row; the view removes the panel at its current
    // index, 1, and stores that single removal.
    Key(Qt::Key_Delete);
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p1", "m1"}));
    EXPECT_EQ(TakeStored(), (std::vector<std::string>{"RemovePanel 1"}));
    EXPECT_EQ(Row(QStringLiteral("p3")), nullptr);
}

// A detached window's bar names its device as the page's does: where no
// window manager draws the window's title, nothing else would.
TEST_F(RemoteVx6xxPanelsViewTest, AWindowedViewDrawsNoCurrentBorderAndItsBarStillNamesTheDevice)
{
    StartWithPanels();
    const struct
    {
        bool windowed;
        int border;
    } cases[] = {{false, 2}, {true, 1}};
    // The row is current in both cases, so the border going from 2 to 1 is due to the windowed
    // flag alone. The title checks run in both as well.
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.windowed);
        InView(QStringLiteral("windowed = %1; currentIndex = 0").arg(one.windowed ? "true" : "false"));
        QQuickItem* row = Row(QStringLiteral("p1"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(EvalIn(row, QStringLiteral("background.border.width")).toInt(), one.border);
        QQuickItem* title = InRow(QStringLiteral("p1"), "panelTitle");
        EXPECT_TRUE(title->isVisible());
        EXPECT_GT(title->width(), 0);
        // The bar's text is the device type's name, a space and the title: Alpha belongs to p1.
        EXPECT_EQ(title->property("text").toString(),
                  Eval(QStringLiteral("OrvCommonUi.EnumConvert.deviceTypeToStr(10) + ' Alpha'")).toString());
    }
}

// Each lamp stands right after its own label, nearer to it than to the
// next label: "A1 ●  A2 ●", never "A1 ●A2".
TEST_F(RemoteVx6xxPanelsViewTest, EachLampStandsNearerToItsOwnLabelThanToTheNext)
{
    StartWithPanels();
    const char* const links[] = {"A1", "A2", "B1", "B2"};
    // Gives an item's rectangle in scene coordinates, so that items with different parents can be
    // compared. A missing item is reported and gives an empty rectangle, since a function that
    // returns a value cannot stop the test.
    const auto place = [this](const std::string& name)
    {
        QQuickItem* item = InRow(QStringLiteral("p1"), name.c_str());
        EXPECT_NE(item, nullptr) << name;
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    };
    for (std::size_t i = 0; i < std::size(links); ++i)
    {
        SCOPED_TRACE(links[i]);
        const QRectF label = place(std::string("lampLabel") + links[i]);
        const QRectF lamp = place(std::string("lamp") + links[i]);
        // The label's text may be padded with spaces, so it is trimmed before it is compared with
        // the link's name.
        EXPECT_EQ(InRow(QStringLiteral("p1"), (std::string("lampLabel") + links[i]).c_str())
                      ->property("text")
                      .toString()
                      .trimmed()
                      .toStdString(),
                  links[i]);
        EXPECT_GE(lamp.left(), label.right()) << "the lamp stands after its label";
        // B2 is the last link and has no next label, so just its place after its own label is
        // checked.
        if (i + 1 < std::size(links))
        {
            const QRectF next = place(std::string("lampLabel") + links[i + 1]);
            // Compares the two gaps around the lamp. If a label ended at 20, the lamp covered 24
            // to 34 and the next label began at 44, the gaps would be 4 and 10, and the check
            // would hold.
            EXPECT_LT(lamp.left() - label.right(), next.left() - lamp.right())
                << "the lamp stands as near to the next label as to its own";
        }
    }
}

TEST_F(RemoteVx6xxPanelsViewTest, ARightTapAwayFromTheKeysAsksForThePanelMenuWithAWindowsGeometry)
{
    StartWithPanels();
    // The signal is declared in QML and has no C++ member to point to, so it is named by its text
    // signature. That text must follow the declaration's parameter types.
    QSignalSpy asked(View(), SIGNAL(openSingleContextMenu(QPointF, QString, QVariant)));
    RightClick(Row(QStringLiteral("p1")));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][1].toString(), QStringLiteral("p1"));
    // The window's properties arrive as a list with one map in it, here for the single device p1.
    const QVariantList props = asked[0][2].toList();
    ASSERT_EQ(props.size(), 1);
    const QVariantMap window = props[0].toMap();
    EXPECT_EQ(window.value(QStringLiteral("x")).toInt(), 100);
    EXPECT_EQ(window.value(QStringLiteral("y")).toInt(), 100);
    // The width and height are p1's panel column and row from the type table, 1408 and 209, with
    // 20 added to each: 1428 by 229. A change of the VX612 sizes has to be made in both places.
    EXPECT_EQ(window.value(QStringLiteral("width")).toInt(), 1408 + 20);
    EXPECT_EQ(window.value(QStringLiteral("height")).toInt(), 209 + 20);
    EXPECT_EQ(window.value(QStringLiteral("title")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(window.value(QStringLiteral("type")).toString(),
              Eval(QStringLiteral("OrvCommonUi.EnumConvert.deviceTypeToStr(10)")).toString());
    // The point is the tap in the view.
    const QPointF tap = View()->mapFromScene(Row(QStringLiteral("p1"))->mapToScene(QPointF(30, 15)));
    EXPECT_NEAR(asked[0][0].toPointF().x(), tap.x(), 1);
    EXPECT_NEAR(asked[0][0].toPointF().y(), tap.y(), 1);
    // The view only sends the signal; the area around it opens the menu in answer.
    EXPECT_TRUE(InArea(QStringLiteral("panelMenu.visible")).toBool()) << "the area answers with its menu";
}

TEST_F(RemoteVx6xxPanelsViewTest, AKeyActionOrAKeysMenuOnThePanelTakesTheNextRightTap)
{
    StartWithPanels();
    QSignalSpy asked(View(), SIGNAL(openSingleContextMenu(QPointF, QString, QVariant)));
    QObject* panel = StandInPanel(QStringLiteral("p1"));
    ASSERT_NE(panel, nullptr);
    // The panel reports a key click in screen coordinates, so the test has to supply a global
    // point as well.
    const QPoint global = window->mapToGlobal(QPoint(40, 40));

    // A right click on a key: the key's menu, and the tap that follows opens
    // no panel menu.
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "contextMenuAction", Q_ARG(QString, QStringLiteral("p1")),
                                          Q_ARG(int, 0), Q_ARG(int, 3), Q_ARG(QPointF, QPointF(global))));
    Settle();
    EXPECT_EQ(OpenMenuEntries(), "empty:Assign...");
    CloseMenus();
    // This tap follows the key's menu and is swallowed: the view sends no signal for it. The mark
    // is used up by one tap, so the next one counts again.
    RightClick(Row(QStringLiteral("p1")));
    EXPECT_EQ(asked.size(), 0);
    // Closes the panel menu if there is one, so that the next tap starts with no menu open.
    InArea(QStringLiteral("panelMenu?.close()"));
    RightClick(Row(QStringLiteral("p1")));
    EXPECT_EQ(asked.size(), 1) << "the next right tap opens the panel menu";
    InArea(QStringLiteral("panelMenu?.close()"));
    Settle();

    // A key action the panel sent takes the next right tap too.
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "screenJoystickAction", Q_ARG(QString, QStringLiteral("p1")),
                                          Q_ARG(int, 0), Q_ARG(int, 3), Q_ARG(QVariant, 1), Q_ARG(QVariant, 0)));
    Settle();
    // The count stays at 1 because the key action takes this tap; the one after it raises the
    // count to 2.
    RightClick(Row(QStringLiteral("p1")));
    EXPECT_EQ(asked.size(), 1);
    RightClick(Row(QStringLiteral("p1")));
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(RemoteVx6xxPanelsViewTest, ThePanelsDropsReachTheKeysButNotOnTheDesk)
{
    StartWithPanels();
    for (const char* device : {"p1", "m1"})
    {
        SCOPED_TRACE(device);
        // p1 is row 0 and the desk m1 is row 2. The device is compared as a std::string so that
        // the characters and not the pointers are compared.
        InView(QStringLiteral("positionViewAtIndex(%1, ListView.Beginning)").arg(device == std::string("p1") ? 0 : 2));
        QObject* panel = StandInPanel(QString::fromLatin1(device));
        ASSERT_NE(panel, nullptr);
        // Calling a signal as a function in QML emits it. The row must pass it on to the view's
        // handling of drops.
        EvalIn(panel, QStringLiteral("dropObjectsAction('%1', 0, 3, %2)")
                          .arg(QString::fromLatin1(device), Objects({"ab:a3"})));
        Settle();
        // For p1 a request must have been sent, for m1 none: the record is empty exactly when the
        // device is not p1. It is cleared afterwards so that p1's request does not count for m1.
        EXPECT_EQ(rest->Requests().empty(), device != std::string("p1"));
        rest->Clear();
    }
}

struct KeyMenuCase
{
    const char* device;
    int screen;
    int key;
    // The text OpenMenuEntries must give, with "none" when no menu may open.
    const char* entries;
};

// VX-612: control screen 6, service keys 12 and 13; VX-608: screen 4,
// keys 8 and 9; the desk: screen 4, key 12.
const KeyMenuCase kRemoteVx6xxKeyMenuCases[] = {
    {"p1", 0, 1, "Remove slot assignment,Disconnect,|,Rename channel..."},
    {"p1", 0, 2, "Remove slot assignment,Disconnect,|,Rename channel..."},
    {"p1", 0, 3, "empty:Assign..."},
    {"p1", 6, 12, "none"},
    {"p1", 6, 13, "none"},
    {"p1", 6, 11, "empty:Assign..."},
    {"p1", 5, 12, "empty:Assign..."},
    {"p1", 0, 99, "none"},
    {"p3", 0, 2, "Remove slot assignment,Disconnect,|,Rename channel..."},
    {"p3", 4, 8, "none"},
    {"p3", 4, 9, "none"},
    {"m1", 0, 3, "Remove slot assignment,Disconnect,|,Rename channel..."},
    {"m1", 0, 4, "none"},
    {"p2", 0, 1, "none"},
    {"zz", 0, 1, "none"},
};

// The cases near the service keys differ in one number at a time: p1's screen 6 key 12 opens
// nothing, while screen 6 key 11 and screen 5 key 12 offer Assign, so both screen and key must
// match. A free key offers Assign on p1 but nothing on the desk m1. Key 99, the device p2 without
// a row here and the unknown id zz open nothing.
TEST_F(RemoteVx6xxPanelsViewTest, AKeysMenuFollowsItsSlot)
{
    StartWithPanels();
    for (const KeyMenuCase& one : kRemoteVx6xxKeyMenuCases)
    {
        SCOPED_TRACE(std::string(one.device) + " " + std::to_string(one.screen) + " " + std::to_string(one.key));
        OpenKeyMenu(QString::fromLatin1(one.device), one.screen, one.key);
        EXPECT_EQ(OpenMenuEntries(), one.entries);
        CloseMenus();
        // Runs after each case, including those that opened nothing. A menu not yet made counts as
        // having no slot.
        EXPECT_TRUE(InView(QStringLiteral("(occupiedSlotMenu?.slotObject ?? null) === null && "
                                          "(emptySlotMenu?.slotObject ?? null) === null"))
                        .toBool())
            << "a closed menu forgets its slot";
    }
    // A right click on a key is mapped from the screen into the view.
    const QPoint global = View()->mapToGlobal(QPointF(15, 25)).toPoint();
    // Starts from the view's point (15, 25) turned into a screen position. The view has to turn it
    // back, so the menu should stand at 15 and 25 again.
    InView(QStringLiteral("onRightMouseClicked('p1', 0, 3, Qt.point(%1, %2))").arg(global.x()).arg(global.y()));
    Settle();
    EXPECT_EQ(OpenMenuEntries(), "empty:Assign...");
    // Within the rounding of the view's place in the window.
    EXPECT_NEAR(InView(QStringLiteral("emptySlotMenu.x")).toDouble(), 15, 1);
    EXPECT_NEAR(InView(QStringLiteral("emptySlotMenu.y")).toDouble(), 25, 1);
    CloseMenus();
}

TEST_F(RemoteVx6xxPanelsViewTest, AFreeSlotInAConnectionOffersOnlyItsRenaming)
{
    StartWithPanels();
    // The menu is made on its first opening.
    OpenKeyMenu(QStringLiteral("p1"), 0, 1);
    CloseMenus();
    // The free slot sits on no key, so the menu is opened for its object directly. With no slot
    // number there is no assignment to remove, and what is left is the separator and the renaming.
    InView(QStringLiteral("occupiedSlotMenu.openFor(%1, null, Qt.point(10, 10))").arg(Object("free:a2:0")));
    Settle();
    EXPECT_EQ(OpenMenuEntries(), "|,Rename channel...");
}

TEST_F(RemoteVx6xxPanelsViewTest, TheOccupiedSlotsEntriesRemoveDisconnectAndRename)
{
    StartWithPanels();
    OpenKeyMenu(QStringLiteral("p1"), 0, 1);
    Click(OccupiedEntry(QStringLiteral("Remove slot assignment")));
    EXPECT_EQ(rest->Requests().size(), 1u) << "the assignment removed";
    rest->Clear();

    // The request just sent was recorded and did not change the manager's data, so the same key is
    // still occupied and its menu can be opened again for the next entry.
    OpenKeyMenu(QStringLiteral("p1"), 0, 1);
    Click(OccupiedEntry(QStringLiteral("Disconnect")));
    EXPECT_EQ(rest->Requests().size(), 1u) << "the slot leaves its connection";
    rest->Clear();

    OpenKeyMenu(QStringLiteral("p1"), 0, 1);
    Click(OccupiedEntry(QStringLiteral("Rename channel...")));
    ASSERT_TRUE(InView(QStringLiteral("renameDialog.visible")).toBool());
    EXPECT_EQ(InView(QStringLiteral("renameDialog.title")).toString(), QStringLiteral("Rename channel"));
    // The dialog must start with the slot's present name, read here from the tree model by the
    // address of a1's slot 1.
    const QString old = InView(QStringLiteral("renameDialog.nameField.text")).toString();
    EXPECT_EQ(old, Eval(QStringLiteral("_dev_abo_slot_tree_model.data(_dev_abo_slot_tree_model.getPersistentModelIndex("
                                       "%1), Enums.Role.SlotName)")
                            .arg(Address("slot:a1:1")))
                       .toString());
    // The field has the focus without a click, so the key presses below go straight into it.
    EXPECT_TRUE(InView(QStringLiteral("renameDialog.nameField.activeFocus")).toBool());

    // The old name again sends nothing.
    Key(Qt::Key_Return);
    EXPECT_FALSE(InView(QStringLiteral("renameDialog.visible")).toBool());
    EXPECT_TRUE(rest->Requests().empty());

    // A semicolon cannot be typed; the new name goes once.
    InView(QStringLiteral("renameDialog.openFor(%1)").arg(Object("slot:a1:1")));
    Settle();
    // Selecting the old name makes the typed characters replace it and not add to it.
    InView(QStringLiteral("renameDialog.nameField.selectAll()"));
    // Five keys are sent, and the field must drop the semicolon as it is typed, leaving the four
    // letters of "News".
    for (const char typed : std::string("Ne;ws"))
        QTest::keyClick(window, typed);
    Settle();
    EXPECT_EQ(InView(QStringLiteral("renameDialog.nameField.text")).toString(), QStringLiteral("News"));
    Key(Qt::Key_Enter);
    const auto renames = rest->Requests();
    ASSERT_EQ(renames.size(), 1u);
    bool named = false;
    // The name may stand in any of the request's arguments, so they are all searched.
    for (const std::wstring& arg : renames[0].args)
        named = named || arg.find(L"News") != std::wstring::npos;
    EXPECT_TRUE(named) << "the request carries the new name";
}

TEST_F(RemoteVx6xxPanelsViewTest, AssignOnAnEmptyKeyConnectsTheChosenAbonentToItsSlot)
{
    StartWithPanels();
    OpenKeyMenu(QStringLiteral("p1"), 0, 3);
    Grab();
    // The first item of the empty-slot menu is the Assign entry. The view returns it as a plain
    // object, so it is cast to an item before it is clicked.
    Click(qobject_cast<QQuickItem*>(qvariant_cast<QObject*>(InView(QStringLiteral("emptySlotMenu.itemAt(0)")))));
    ASSERT_TRUE(InView(QStringLiteral("assignMenu.visible")).toBool());
    // While the pop-up is open its model holds the index of the slot to connect to, here a1's slot
    // 3, the one behind the pressed key.
    EXPECT_EQ(InView(QStringLiteral("assignMenu.model.sourceModelIdxForCheckCanConnect.internalId")).toULongLong(),
              Address("slot:a1:3"));
    // The pop-up's own choice, as its rows make it.
    InView(QStringLiteral("assignMenu.choose(%1)").arg(Address("ab:a3")));
    Settle();
    const auto connects = rest->Requests();
    ASSERT_EQ(connects.size(), 1u) << "the abonent connected to the slot";
    bool both = false;
    // Both ids must stand in the same argument, so that a3 and a1's slot are known to be joined in
    // one connection.
    for (const std::wstring& arg : connects[0].args)
        both = both || (arg.find(L"a3") != std::wstring::npos && arg.find(L"a1") != std::wstring::npos);
    EXPECT_TRUE(both) << "the request joins a3 and a1's slot";
    EXPECT_FALSE(InView(QStringLiteral("assignMenu.visible")).toBool());
    EXPECT_FALSE(InView(QStringLiteral("assignMenu.model.sourceModelIdxForCheckCanConnect.valid")).toBool())
        << "the check index is given back on closing";
}

// One drop on one key: where it lands, what it carries by the fixture's object names, and whether
// anything may be sent.
struct KeyDropCase
{
    const char* device;
    int screen;
    int key;
    std::vector<std::string> objects;
    // Whether a request goes.
    bool sends;
};

const std::vector<KeyDropCase>& RemoteVx6xxKeyDropCases()
{
    // Built on the first call and kept, so the returned reference stays valid. Of p1's two service
    // keys, 13 accepts the abonent a3, while 12 accepts one channel slot but neither two slots nor
    // an abonent. On the free key 3 the abonent m32 is refused, and adding it to a3 stops the
    // whole drop. An empty device id, an unknown one and an empty list send nothing.
    static const std::vector<KeyDropCase> cases = {
        {"p1", 0, 3, {"ab:a3"}, true},
        {"p1", 6, 13, {"ab:a3"}, true},
        {"p1", 6, 12, {"slot:a1:1"}, true},
        {"p1", 6, 12, {"slot:a1:1", "slot:a2:1"}, false},
        {"p1", 6, 12, {"ab:a3"}, false},
        {"p1", 0, 3, {"ab:m32"}, false},
        {"p1", 0, 3, {"ab:a3", "ab:m32"}, false},
        {"m1", 0, 4, {"ab:a3"}, false},
        {"", 0, 3, {"ab:a3"}, false},
        {"p1", 0, 3, {}, false},
        {"zz", 0, 3, {"ab:a3"}, false},
    };
    return cases;
}

TEST_F(RemoteVx6xxPanelsViewTest, DropsOnAKeyFollowTheirSteps)
{
    StartWithPanels();
    for (const KeyDropCase& one : RemoteVx6xxKeyDropCases())
    {
        std::string objects;
        for (const std::string& name : one.objects)
            objects += name + " ";
        SCOPED_TRACE(std::string(one.device) + " " + std::to_string(one.screen) + " " + std::to_string(one.key) +
                     " " + objects);
        // The objects' text is filled in last, so no later argument can replace anything inside
        // it.
        InView(QStringLiteral("onDropObjects('%1', %2, %3, %4)")
                   .arg(QString::fromLatin1(one.device))
                   .arg(one.screen)
                   .arg(one.key)
                   .arg(Objects(one.objects)));
        Settle();
        // Only whether something was sent is checked here; what is sent is the matter of the tests
        // around this one. Clearing afterwards lets each case start from an empty record.
        EXPECT_EQ(!rest->Requests().empty(), one.sends);
        rest->Clear();
    }
}

TEST_F(RemoteVx6xxPanelsViewTest, ADropOfAChannelSlotOnTheServiceKeyRemovesItsAssignment)
{
    StartWithPanels();
    InView(QStringLiteral("onDropObjects('p1', 6, 12, %1)").arg(Objects({"slot:a2:1"})));
    Settle();
    // Taking the names also empties the record, so the second taking below holds only what the
    // menu entry sent.
    const std::vector<std::wstring> removal = TakeRequestNames();
    // Opening a key's menu once makes the occupied-slot menu, which is then opened for a2's slot,
    // the one that was dropped.
    OpenKeyMenu(QStringLiteral("p1"), 0, 1);
    CloseMenus();
    InView(QStringLiteral("occupiedSlotMenu.openFor(%1, null, Qt.point(10, 10))").arg(Object("slot:a2:1")));
    Settle();
    Click(OccupiedEntry(QStringLiteral("Remove slot assignment")));
    EXPECT_EQ(removal, TakeRequestNames()) << "the drop sends what removing the assignment sends";
    // Without this check two empty lists would also be equal, and the comparison would pass with
    // nothing sent.
    EXPECT_EQ(removal.size(), 1u);
}

TEST_F(RemoteVx6xxPanelsViewTest, TheViewFollowsTheCtrlKey)
{
    StartWithPanels();
    // Key events go to the item with the focus; without it the view would not see them.
    View()->forceActiveFocus();
    // As the platforms report it: the Ctrl key's press without the
    // modifier, its release with it.
    const struct
    {
        bool press;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool held;
    } steps[] = {
        {true, Qt::Key_Control, Qt::NoModifier, true},    {false, Qt::Key_Control, Qt::ControlModifier, false},
        {true, Qt::Key_A, Qt::ControlModifier, true},     {false, Qt::Key_A, Qt::NoModifier, false},
        {true, Qt::Key_Control, Qt::ControlModifier, true}, {true, Qt::Key_A, Qt::NoModifier, false},
    };
    // The steps build on each other. For the Ctrl key itself the press or release decides and the
    // modifier is ignored: a press without it gives true, a release with it false. For another key
    // the modifier decides, so the last step, A pressed without Ctrl, clears a state left on by
    // the step before, as when the release was not seen.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.key) + (step.press ? " pressed" : " released"));
        if (step.press)
            QTest::keyPress(window, step.key, step.modifiers);
        else
            QTest::keyRelease(window, step.key, step.modifiers);
        EXPECT_EQ(InView(QStringLiteral("withCtrlModifier")).toBool(), step.held);
    }
}

TEST_F(RemoteVx6xxPanelsViewTest, ADropWithCtrlHeldAsksToCopyTheSlot)
{
    StartWithPanels();
    View()->forceActiveFocus();
    // Ctrl is pressed before the drop because the drop takes no modifier of its own; the view uses
    // the state it has followed from the keys.
    QTest::keyPress(window, Qt::Key_Control, Qt::NoModifier);
    InView(QStringLiteral("onDropObjects('p1', 0, 3, %1)").arg(Objects({"slot:a1:1"})));
    Settle();
    const auto copied = rest->Requests();
    // The requests were copied into a local first, so clearing the record keeps them and leaves
    // the second drop's requests to stand alone.
    rest->Clear();
    QTest::keyRelease(window, Qt::Key_Control, Qt::ControlModifier);
    InView(QStringLiteral("onDropObjects('p1', 0, 3, %1)").arg(Objects({"slot:a1:1"})));
    Settle();
    const auto moved = rest->Requests();
    ASSERT_EQ(copied.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    // Each request must have a single argument, the connection as JSON text, before that text is
    // searched for a1's slots.
    ASSERT_EQ(copied[0].args.size(), 1u);
    ASSERT_EQ(moved[0].args.size(), 1u);
    // A copy keeps a1 on its slot 1 too; a move takes it to slot 3 alone.
    EXPECT_NE(copied[0].args[0].find(LR"("Slots":[1,3])"), std::wstring::npos);
    EXPECT_NE(moved[0].args[0].find(LR"("Slots":[3])"), std::wstring::npos);
}
} // namespace remotepanelsviewtest
