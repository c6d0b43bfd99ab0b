// The two panels that stack the panel of several abonents with others, over
// the selection's aggregates of the real data manager's objects: the panel
// of several devices that each keep one abonent (devices, abonents,
// channels) and the panel of several abonents with their connection members
// (abonents, channels). The groups shown by their aggregates, collapse or
// expand all with or without the nested panels' groups, expanding the
// devices' group alone, and the open states kept across engines, the nested
// devices' panel sharing its states with the panel of several devices.

#include "MultiAbonentPanelFixture.h"

#include "../../datamanager/DataManagerConnectionRecords.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using multiabonenttest::json;

// Both panels over one selection: `combined` the devices with their
// abonents, `abonents` the abonents with their members.
const QString kMultiAreasPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 600
    height: 4000
    property alias selection: object_selection
    property alias combined: combined_area
    property alias abonents: abonents_area
    ObjectSelection {
        id: object_selection
    }
    Column {
        width: 560
        MultiDeviceAndMultiAbonentPropertiesArea {
            id: combined_area
            objectName: "combined"
            width: parent.width
            deviceAggrObject: object_selection.multiDeviceObject
            abonentAggrObject: object_selection.multiAbonentObject
            icomAbonentAggrObject: object_selection.multiIntercomAbonentObject
        }
        MultiAbonentAndMultiIntercomAbonentPropertiesArea {
            id: abonents_area
            objectName: "abonents"
            width: parent.width
            abonentAggrObject: object_selection.multiAbonentObject
            icomAbonentAggrObject: object_selection.multiIntercomAbonentObject
            borderType: 2
            layoutSpacing: 0
        }
    }
}
)");

// The panel of several devices alone.
const QString kStandAloneDevicesPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 600
    height: 2000
    property alias selection: object_selection
    ObjectSelection {
        id: object_selection
    }
    MultiDevicePropertiesArea {
        objectName: "standAlone"
        width: 560
        aggrObject: object_selection.multiDeviceObject
    }
}
)");

class MultiDeviceAndAbonentAreasTest : public multiabonenttest::MultiAbonentPanelFixture
{
protected:
    // Four panels; the abonents of the first two are members of one
    // connection, those of the last two of none.
    MultiDeviceAndAbonentAreasTest()
    {
        LoadPanels({json::object(), json::object(), json::object(), json::object()});
        manager->LoadConnections(datamanagertest::SharedConnections({datamanagertest::ConnectionOf(
            L"c1", {datamanagertest::ConnectionMember(QStringLiteral("a1")),
                    datamanagertest::ConnectionMember(QStringLiteral("a2"))})}));
        client.Clear();
    }

    QQuickItem* Area(const char* area) { return qvariant_cast<QQuickItem*>(Eval(QString::fromLatin1(area))); }
    // The shown ones of the named groups of `area`, joined by ",".
    std::string ShownIn(const char* area, std::initializer_list<const char*> groups)
    {
        std::string shown;
        for (const char* group : groups)
            if (QQuickItem* item = Find(group, Area(area)); item != nullptr && item->isVisible())
                shown += (shown.empty() ? "" : ",") + std::string(group);
        return shown;
    }
    // The open states of the named groups of `area`, "1" open, in order.
    std::string OpenIn(const char* area, std::initializer_list<const char*> groups)
    {
        std::string states;
        for (const char* group : groups)
        {
            QQuickItem* item = Find(group, Area(area));
            EXPECT_NE(item, nullptr) << area << " " << group;
            states += item != nullptr && item->property("expanded").toBool() ? '1' : '0';
        }
        return states;
    }
    void SetOpen(const char* area, const char* group, bool open)
    {
        QQuickItem* item = Find(group, Area(area));
        ASSERT_NE(item, nullptr) << area << " " << group;
        item->setProperty("expanded", open);
        harness->Settle();
    }
    void Call(const char* area, const char* function)
    {
        Run(QStringLiteral("host.%1.%2()").arg(QLatin1String(area), QLatin1String(function)));
    }
};

const std::initializer_list<const char*> kCombinedGroups = {"devicesGroup", "abonentsGroup", "channelsGroup"};
const std::initializer_list<const char*> kAbonentsGroups = {"abonentsGroup", "channelsGroup"};
// The groups of the nested panels of several devices and of abonents.
const std::initializer_list<const char*> kNestedDeviceGroups = {"deviceGroup", "voxGroup", "specificGroup",
                                                                "audioGroup"};
const std::initializer_list<const char*> kNestedAbonentGroups = {"abonentGroup", "soundProcessingGroup"};

TEST_F(MultiDeviceAndAbonentAreasTest, EachGroupIsShownWhileItsAggregateHoldsObjects)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const char*> selected;
        const char* combined;
        const char* abonents;
    };
    const Case cases[] = {
        {"devices whose abonents are in a connection", {"p1", "p2"}, "devicesGroup,abonentsGroup,channelsGroup",
         "abonentsGroup,channelsGroup"},
        {"devices whose abonents are in none", {"p3", "p4"}, "devicesGroup,abonentsGroup", "abonentsGroup"},
        {"abonents in a connection", {"a1", "a2"}, "abonentsGroup,channelsGroup", "abonentsGroup,channelsGroup"},
        {"abonents in none", {"a3", "a4"}, "abonentsGroup", "abonentsGroup"},
        {"nothing", {}, "", ""},
    };
    ASSERT_NE(Show(kMultiAreasPage), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Select(c.selected);
        // The layouts measure their shown groups when the window polishes
        // them for a frame, which no event loop pass waits for: a frame is
        // drawn before the heights are read.
        (void)harness->Grab();
        EXPECT_EQ(ShownIn("combined", kCombinedGroups), c.combined);
        EXPECT_EQ(ShownIn("abonents", kAbonentsGroups), c.abonents);
        EXPECT_EQ(Text("host.combined.height === 0"), *c.combined == '\0' ? "true" : "false");
        EXPECT_EQ(Text("host.abonents.height === 0"), *c.abonents == '\0' ? "true" : "false");
    }
    // The devices' group holds the four groups of the panel of several
    // devices.
    Select({"p1", "p2"});
    SetOpen("combined", "devicesGroup", true);
    EXPECT_EQ(ShownIn("combined", kNestedDeviceGroups), "deviceGroup,voxGroup,specificGroup,audioGroup");
    // Shown, the panels wrote nothing into the objects.
    Run(QStringLiteral("host.selection.multiDeviceObject.apply(); host.selection.multiAbonentObject.apply(); "
                       "host.selection.multiIntercomAbonentObject.apply()"));
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(MultiDeviceAndAbonentAreasTest, CollapseExpandAllOfTheDevicesPanelLeavesTheNestedGroupsAlone)
{
    ASSERT_NE(Show(kMultiAreasPage), nullptr);
    Select({"p1", "p2"});
    SetOpen("combined", "voxGroup", true);
    SetOpen("combined", "soundProcessingGroup", true);
    const char* const nested = "0100";
    Call("combined", "collapseExpandAll");
    EXPECT_EQ(OpenIn("combined", kCombinedGroups), "111");
    Call("combined", "collapseExpandAll");
    EXPECT_EQ(OpenIn("combined", kCombinedGroups), "000");
    SetOpen("combined", "channelsGroup", true);
    Call("combined", "collapseExpandAll");
    EXPECT_EQ(OpenIn("combined", kCombinedGroups), "111") << "one open: all open";
    EXPECT_EQ(OpenIn("combined", kNestedDeviceGroups), nested);
    EXPECT_EQ(OpenIn("combined", kNestedAbonentGroups), "01");
    // Hidden groups count and follow like shown ones.
    Select({"p3", "p4"});
    Call("combined", "collapseExpandAll");
    EXPECT_EQ(OpenIn("combined", kCombinedGroups), "000");
}

TEST_F(MultiDeviceAndAbonentAreasTest, ExpandingTheDevicesGroupAloneKeepsTheChannelsGroup)
{
    ASSERT_NE(Show(kMultiAreasPage), nullptr);
    Select({"p1", "p2"});
    for (const bool channelsOpen : {true, false})
    {
        SCOPED_TRACE(channelsOpen ? "channels open" : "channels closed");
        SetOpen("combined", "devicesGroup", false);
        SetOpen("combined", "abonentsGroup", true);
        SetOpen("combined", "channelsGroup", channelsOpen);
        Call("combined", "expandDeviceProperties");
        EXPECT_EQ(OpenIn("combined", kCombinedGroups), channelsOpen ? "101" : "100");
    }
}

TEST_F(MultiDeviceAndAbonentAreasTest, CollapseExpandAllOfTheAbonentsPanelAlsoSetsTheAbonentsGroups)
{
    ASSERT_NE(Show(kMultiAreasPage), nullptr);
    Select({"a1", "a2"});
    Call("abonents", "collapseExpandAll");
    EXPECT_EQ(OpenIn("abonents", kAbonentsGroups), "11");
    EXPECT_EQ(OpenIn("abonents", kNestedAbonentGroups), "11");
    Call("abonents", "collapseExpandAll");
    EXPECT_EQ(OpenIn("abonents", kAbonentsGroups), "00");
    EXPECT_EQ(OpenIn("abonents", kNestedAbonentGroups), "00");
    // Each panel applies the rule to its own groups.
    SetOpen("abonents", "abonentsGroup", true);
    SetOpen("abonents", "channelsGroup", true);
    SetOpen("abonents", "soundProcessingGroup", true);
    Call("abonents", "collapseExpandAll");
    EXPECT_EQ(OpenIn("abonents", kAbonentsGroups), "00");
    EXPECT_EQ(OpenIn("abonents", kNestedAbonentGroups), "11");
}

TEST_F(MultiDeviceAndAbonentAreasTest, TheOpenStatesSurviveANewEngineAndTheDevicesPanelSharesItsOwn)
{
    ASSERT_NE(Show(kMultiAreasPage), nullptr);
    Select({"p1", "p2"});
    SetOpen("combined", "devicesGroup", true);
    SetOpen("combined", "channelsGroup", true);
    SetOpen("combined", "voxGroup", true);
    SetOpen("abonents", "channelsGroup", true);

    ASSERT_NO_FATAL_FAILURE(Reopen(kMultiAreasPage));
    Select({"p1", "p2"});
    EXPECT_EQ(OpenIn("combined", kCombinedGroups), "101");
    EXPECT_EQ(OpenIn("combined", kNestedDeviceGroups), "0100");
    EXPECT_EQ(OpenIn("abonents", kAbonentsGroups), "01");

    ASSERT_NO_FATAL_FAILURE(Reopen(kStandAloneDevicesPage));
    Select({"p1", "p2"});
    std::string standAlone;
    for (const char* group : kNestedDeviceGroups)
        standAlone += Value(group, "expanded") == "true" ? '1' : '0';
    EXPECT_EQ(standAlone, "0100") << "the panel of several devices alone";
}
} // namespace
