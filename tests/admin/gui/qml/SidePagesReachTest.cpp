// The pages beside a split, in the real main window of a narrow screen (a
// window shrunk to 800 logical pixels beside another one, the 960 of a
// 1920 x 1200 laptop at scale 2, or the 683 of a 1366 x 768 laptop at
// scale 2): every button and field a person must
// reach on them lies within the window and within each pane that clips it,
// counting the sideways scroll of the panes that scroll (its right edge can
// be brought into view). One table of cases, each a tab and the items on
// it.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerDeviceRecords.h"
#include "datamanager/DataManagerQmlFixture.h"
#include "rest_api/DeviceState.h"
#include "rest_client/RestPollState.h"

#include <QtQuick/QQuickItem>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;

constexpr int kSidePagesReachShrunk = 800;
constexpr int kSidePagesReachLaptop = 683;
constexpr int kSidePagesReachScaledLaptop = 960;
constexpr int kSidePagesReachHeight = 600;
// The Properties page of a Connections side, by its tab's place.
constexpr int kSidePagesReachPropertiesTab = 7;
constexpr int kSidePagesReachFreeAssignmentTab = 6;
// The Settings tab's entries, by their rows in its list.
constexpr int kSidePagesReachAdministrationEntry = 2;
constexpr int kSidePagesReachProfilesEntry = 3;

RestApi::Device SidePagesReachDevice(const char* id, const char* type, std::initializer_list<const char*> abonents)
{
    json list = json::array();
    for (const char* abonent : abonents)
        list.push_back({{"Id", abonent}, {"Title", abonent}});
    return datamanagertest::DeviceRecordFromJson(
        datamanagertest::JsonMembers(datamanagertest::DeviceJson(id, type, std::move(list), {{"Enabled", true}})));
}

// Whether the right edge of `item` can be brought into view: within each
// ancestor that clips it and within the window, where a pane that scrolls
// sideways counts as wide as its content. `why` names the first ancestor
// that cuts it.
bool SidePagesReachRightEdge(QQuickItem* item, std::string& why)
{
    QQuickItem* inner = item;
    for (QQuickItem* outer = item->parentItem(); outer != nullptr; outer = outer->parentItem())
    {
        const bool flickable = outer->inherits("QQuickFlickable");
        if (!flickable && !outer->clip() && outer->parentItem() != nullptr)
            continue;
        QQuickItem* frame = flickable ? outer->property("contentItem").value<QQuickItem*>() : outer;
        const qreal right = inner->mapToItem(frame, QPointF(inner->width(), 0)).x();
        qreal reach = outer->width();
        // Flickable.VerticalFlick is 2: no sideways scroll at all.
        if (flickable && outer->property("flickableDirection").toInt() != 2)
            reach = std::max(reach, outer->property("contentWidth").toReal());
        if (right > reach + 1)
        {
            why = "cut at " + std::to_string(static_cast<int>(reach)) + " px of " + std::to_string(static_cast<int>(right)) +
                  " by " + outer->metaObject()->className() + " '" + outer->objectName().toStdString() + "'";
            return false;
        }
        inner = outer;
    }
    return true;
}

// A VX-604 of four channels on a Dante board, with a mono and a stereo row.
RestApi::Device SidePagesReachLayoutDevice()
{
    json abonents = json::array({{{"Id", "w0"}, {"Title", "Überwachung 0"}, {"AudioIoNum", 0}, {"AudioIoMode", "MonoIo"}},
                                 {{"Id", "w2"}, {"Title", "Pförtner 2"}, {"AudioIoNum", 2}, {"AudioIoMode", "StereoIo"}}});
    json extra = {{"Enabled", true},
                  {"AudioIoCount", 4},
                  {"Vx604Specific", {{"BoardInfoExtended", json::array({{{"Type", "Dante"}, {"Presence", true}}})}}}};
    return datamanagertest::DeviceRecordFromJson(
        datamanagertest::JsonMembers(datamanagertest::DeviceJson("w1", "VX604", std::move(abonents), std::move(extra))));
}

struct SidePagesReachCase
{
    const char* name;
    // The window's width.
    int width;
    // Shows the page.
    std::function<void()> open;
    // The items that must be reached: by objectName, inside the object
    // named `within` when it is given.
    const char* within;
    std::vector<const char*> items;
};

class SidePagesReachTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        manager->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        manager->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        WorkOn(*manager);
    }
    ~SidePagesReachTest() override
    {
        Stop();
        manager.reset();
    }

    // A session of an administrator over a connected panel (p1, shown as
    // its one abonent) and a DECT base with two handsets; the right
    // Connections side shows its Properties page.
    void Open()
    {
        Store(QStringLiteral("Connections_Right_Area"), QStringLiteral("initialized"), true);
        Store(QStringLiteral("Connections_Right_Area"), QStringLiteral("currentTabIndex"), kSidePagesReachPropertiesTab);
        manager->LoadDevices(datamanagertest::SharedDevices({SidePagesReachDevice("p1", "VX612", {"a1"}),
                                                             SidePagesReachDevice("d1", "DECT", {"h1", "h2"}),
                                                             SidePagesReachLayoutDevice()}));
        RestApi::DeviceState connected;
        connected.state = RestApi::DeviceState::LinkState::Connected;
        manager->OnDeviceState(L"p1", connected);
        ASSERT_NE(Start(), nullptr);
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
    }
    void Resize(int width)
    {
        window->resize(width, kSidePagesReachHeight);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return window->width() == width;
        }));
    }

    // Both servers of the pair report, so that their State pages show
    // their details.
    void ServersReport()
    {
        OrvanelCommon::RestPollState poll;
        poll.ServerStateA = 2;
        poll.ServerStateB = 1;
        poll.PartnerStateA = 1;
        poll.PartnerStateB = 2;
        poll.MainLinkStateA = poll.ReserveLinkStateA = poll.MainLinkStateB = poll.ReserveLinkStateB = 3;
        static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).ApplyPollState(poll);
        Settle();
    }

    // Selects the device in the Devices table as a click does and waits
    // until the side pages show it.
    void SelectDevice(const char* id)
    {
        QObject* split = Named("devicesSplitView");
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return EvalIn(split, QStringLiteral("!!ctx.devicesPane")).toBool();
        }));
        EvalIn(split, QStringLiteral("(() => { const p = ctx.devicesPane; "
                                     "p.deviceTable.tableView.clearSelectionAndSetCurrentSelectedRow("
                                     "p.deviceModel.getDevicePersistentModelIndex('%1').row) })()")
                          .arg(QLatin1String(id)));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return EvalIn(split, QStringLiteral("Array.from(side_pages.selectedObjects ?? []).map(o => o.deviceId)"
                                                ".join(',')"))
                       .toString() == QLatin1String(id);
        }));
    }

    // The right Connections side's properties pane shows the panel.
    void ShowInRightProperties(const char* device)
    {
        QObject* loader = Named("connectionsRightArea")->findChild<QObject*>(QStringLiteral("propertiesLoader"));
        ASSERT_NE(loader, nullptr);
        QObject* pane = nullptr;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            pane = loader->property("item").value<QObject*>();
            return pane != nullptr;
        }));
        EvalIn(pane, QStringLiteral("objectSelection.selectedObjects = "
                                    "[_icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById('%1'))]")
                         .arg(QLatin1String(device)));
        Settle();
    }

    // The Devices side shows the page of the tab named `tab`.
    void ChooseDevicesSideTab(const char* tab)
    {
        QObject* button = nullptr;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            button = Item("devicesSplitView", tab);
            return button != nullptr && button->property("visible").toBool();
        }));
        Click(qobject_cast<QQuickItem*>(button));
        Settle();
    }

    // The right Connections side shows the page of its tab `index`.
    void ChooseRightSideTab(int index)
    {
        QObject* bar = Named("connectionsRightArea")->findChild<QObject*>(QStringLiteral("connSideTabBar"));
        ASSERT_NE(bar, nullptr);
        EvalIn(bar, QStringLiteral("checkSetCurrentIndex(%1)").arg(index));
        Settle();
    }

    // The Settings tab shows the page of the entry in `row` of its list.
    void ChooseSettingsEntry(int row)
    {
        QObject* list = nullptr;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            list = window->findChild<QObject*>(QStringLiteral("settingsEntryList"));
            return list != nullptr;
        }));
        EvalIn(list, QStringLiteral("priv.chooseRow(%1)").arg(row));
        Settle();
    }

    QQuickItem* Item(const char* within, const char* name)
    {
        QObject* scope = within ? Named(within) : window;
        return scope ? scope->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
};

TEST_F(SidePagesReachTest, EachButtonAndFieldOfAPageBesideASplitIsWithinReachInANarrowWindow)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<SidePagesReachCase> cases = {
        {"the Devices table's actions over a connected panel (Flash too)", kSidePagesReachShrunk,
         [&] {
             Key(Qt::Key_F2);
             SelectDevice("p1");
         },
         nullptr,
         {"addDeviceButton", "removeDeviceButton", "enableDisableDevicesButton", "restartDevicesButton",
          "replaceDeviceButton", "flashDeviceButton", "devicesApplyButton", "devicesResetButton"}},
        {"the side page of a device with several abonents", kSidePagesReachShrunk, [&] { SelectDevice("d1"); },
         nullptr,
         {"devicesApplyButton", "devicesResetButton", "devicesResetAbonentsTitlesButton"}},
        {"a panel's side page on a laptop", kSidePagesReachLaptop, [&] { SelectDevice("p1"); }, nullptr,
         {"devicesApplyButton", "devicesResetButton", "devicesDeviceAndAbonentArea"}},
        {"a device's I/O layout on a laptop at scale 2", kSidePagesReachScaledLaptop,
         [&] {
             SelectDevice("w1");
             ChooseDevicesSideTab("devicesIoLayoutTab");
         },
         "devicesIoLayoutArea",
         {"audioLayoutChannelBox", "audioLayoutModeBox", "audioLayoutAddButton", "audioLayoutRemoveButton",
          "audioLayoutClearButton", "audioLayoutApplyButton", "audioLayoutResetButton",
          "audioLayoutTableHorizontalScrollBar"}},
        {"a device's I/O layout on a laptop", kSidePagesReachLaptop, [] {}, "devicesIoLayoutArea",
         {"audioLayoutChannelBox", "audioLayoutModeBox", "audioLayoutAddButton", "audioLayoutRemoveButton",
          "audioLayoutClearButton", "audioLayoutApplyButton", "audioLayoutResetButton"}},
        {"a new trunk's properties", kSidePagesReachShrunk,
         [&] {
             Key(Qt::Key_F3);
             Click(Item(nullptr, "addButton"));
         },
         "trunksTabArea",
         {"applyButton", "resetButton", "uniqueId", "numOfChannels", "operationMode", "trunkIpAddrB0",
          "trunkIpAddrB1"}},
        {"server A's state", kSidePagesReachShrunk,
         [&] {
             ServersReport();
             Key(Qt::Key_F7);
         },
         "serverStateGroupA",
         {"serverStateBox", "operationStateField", "buildVersionField", "addressB2Field", "additionalAddressesField",
          "rtpPortsField"}},
        {"server B's state", kSidePagesReachShrunk, [] {}, "serverStateGroupB",
         {"serverStateBox", "operationStateField", "buildVersionField", "addressB2Field", "additionalAddressesField",
          "rtpPortsField"}},
        {"the right Connections side's properties on a laptop", kSidePagesReachLaptop,
         [&] {
             Key(Qt::Key_F1);
             ShowInRightProperties("p1");
         },
         "connectionsRightArea", {"propertiesApplyButton", "propertiesResetButton", "deviceAndAbonentPanel"}},
        {"the right Connections side's free assignment on a laptop at scale 2", kSidePagesReachScaledLaptop,
         [&] {
             Key(Qt::Key_F1);
             ChooseRightSideTab(kSidePagesReachFreeAssignmentTab);
         },
         "connectionsRightArea",
         {"freeAssignmentAbonentCombo", "freeAssignmentAddButton", "freeAssignmentRemoveButton"}},
        {"the sessions beside the users on a laptop", kSidePagesReachLaptop,
         [&] {
             Key(Qt::Key_F5);
             ChooseSettingsEntry(kSidePagesReachAdministrationEntry);
         },
         "administrationArea", {"removeSessionButton", "sessionsTable"}},
        {"the connection profile's form on a laptop", kSidePagesReachLaptop,
         [&] { ChooseSettingsEntry(kSidePagesReachProfilesEntry); }, "connectionProfilesEntry",
         {"applyButton", "ipA2Field", "ipB2Field"}},
    };
    for (const SidePagesReachCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Resize(c.width));
        ASSERT_NO_FATAL_FAILURE(c.open());
        Settle();
        for (const char* name : c.items)
        {
            SCOPED_TRACE(name);
            QQuickItem* item = nullptr;
            ASSERT_TRUE(testsupport::WaitFor([&] {
                Settle();
                item = Item(c.within, name);
                return item != nullptr && item->isVisible() && item->width() > 0;
            }));
            // A page just shown may take a few turns to lay itself out.
            std::string why;
            EXPECT_TRUE(testsupport::WaitFor([&] {
                Settle();
                return SidePagesReachRightEdge(item, why);
            })) << why;
        }
    }
}
} // namespace
