// The single-object device and abonent area over the real data manager of
// a small configuration, its requests recorded: which groups it shows for a
// device with several abonents, an abonent alone, a one-abonent device with
// its abonent, DECT, virtual and service devices; a DECT handset's level
// control off and its level reset sending nothing; the collapse and expand
// functions over all eight groups; the open states kept per category,
// shared by areas of one category and restored by a new engine; one
// application of the device with its abonent, and one request per edit with
// automatic application on, whichever host applies it.

#include "AbonentPanelFixture.h"
#include "WaitFor.h"
#include "support/TempAppSettings.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace abonentpaneltest;

// `%1`: the first area's category, `%2`: the second area's.
const char* const kAreaHost = R"(
import QtQuick
import admin.gui

Item {
    width: 640
    height: 2400
    property alias area: first
    property alias second: second
    Column {
        DeviceAndAbonentPropertiesArea {
            id: first
            objectName: "area"
            width: 600
            settingsCategory: "%1"
        }
        DeviceAndAbonentPropertiesArea {
            id: second
            objectName: "second"
            width: 600
            settingsCategory: "%2"
        }
    }
}
)";

const char* const kGroups[] = {"deviceGroup", "abonentGroup", "channelsGroup", "levelsGroup",
                               "soundProcessingGroup", "specificGroup", "audioGroup", "voxGroup"};

class DeviceAndAbonentPropertiesAreaTest : public AbonentPanelFixture
{
protected:
    DeviceAndAbonentPropertiesAreaTest()
    {
        const auto abonents = [](std::initializer_list<const char*> ids) {
            json list = json::array();
            int channel = 0;
            for (const char* id : ids)
                list.push_back(AbonentJson(id, {{"AudioIoNum", channel++}}));
            return list;
        };
        Load({
            DeviceOf("p1", "VX612", abonents({"a1"})),
            DeviceOf("m1", "VX604", abonents({"m1a", "m1b"})),
            DeviceOf("d1", "DECT", abonents({"h1"})),
            DeviceOf("v1", "Virtual", abonents({"va"})),
            DeviceOf("sp", "SipProxy", abonents({"spa"})),
            DeviceOf("s1", "MERIVO", abonents({"sa"}), {{"MerivoSpecific", {{"ServiceType", "Logging"}}}}),
        });
    }

    void LoadArea(const char* first = "DeviceAndAbonentPropertiesArea", const char* second = "Other")
    {
        ASSERT_NE(Show(QString::fromUtf8(kAreaHost).arg(QLatin1String(first), QLatin1String(second))), nullptr);
    }
    // Shows `deviceId`'s device and `abonentId`'s abonent (empty: none).
    void Give(const std::string& deviceId, const std::string& abonentId, const char* area = "area")
    {
        const auto object = [](const char* lookup, const std::string& id) {
            return id.empty() ? QStringLiteral("null")
                              : QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.%1('%2'))")
                                    .arg(QLatin1String(lookup), QString::fromStdString(id));
        };
        Run(QStringLiteral("%1.device = %2; %1.abonent = %3")
                .arg(QLatin1String(area), object("getDeviceEntryPtrById", deviceId),
                     object("getAbonentEntryPtrById", abonentId)));
    }
    // The group of that objectName in `area`.
    QQuickItem* Group(const char* area, const char* name)
    {
        QQuickItem* group = Find(name, qvariant_cast<QQuickItem*>(Eval(QString::fromLatin1(area))));
        EXPECT_NE(group, nullptr) << area << " " << name;
        return group;
    }
    // The shown groups, in their order, joined by ",".
    std::string ShownGroups(const char* area = "area")
    {
        std::string shown;
        for (const char* name : kGroups)
            if (QQuickItem* group = Group(area, name); group && group->isVisible())
                shown += (shown.empty() ? "" : ",") + std::string(name);
        return shown;
    }
    // The open groups, as a text of 0 and 1 in the groups' order.
    std::string OpenGroups(const char* area = "area")
    {
        std::string open;
        for (const char* name : kGroups)
        {
            QQuickItem* group = Group(area, name);
            open += group && group->property("expanded").toBool() ? '1' : '0';
        }
        return open;
    }

    guitest::TempAppSettings settings;
};

TEST_F(DeviceAndAbonentPropertiesAreaTest, TheGroupsShownFollowWhatIsGiven)
{
    struct Case
    {
        const char* what;
        std::string device;
        std::string abonent;
        const char* shown;
    };
    const Case cases[] = {
        {"a device with several abonents", "m1", "", "deviceGroup,specificGroup,audioGroup,voxGroup"},
        {"an abonent alone", "", "a1", "abonentGroup,levelsGroup,soundProcessingGroup,voxGroup"},
        {"a one-abonent device with its abonent", "p1", "a1",
         "deviceGroup,abonentGroup,levelsGroup,soundProcessingGroup,specificGroup,audioGroup,voxGroup"},
        {"a DECT base alone", "d1", "", "deviceGroup,voxGroup"},
        {"a DECT handset", "", "h1", "abonentGroup,levelsGroup,soundProcessingGroup,specificGroup,voxGroup"},
        {"a virtual device", "v1", "", "deviceGroup,voxGroup"},
        {"a SIP proxy abonent", "", "spa", "abonentGroup,levelsGroup,specificGroup,voxGroup"},
        {"a service device without its abonent", "s1", "", "deviceGroup,audioGroup"},
        {"nothing", "", "", ""},
    };
    ASSERT_NO_FATAL_FAILURE(LoadArea());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Give(c.device, c.abonent);
        EXPECT_EQ(ShownGroups(), c.shown);
    }
}
} // namespace

namespace
{
// A DECT handset's gains are not the administrator's: its level control is
// off, and the reset to 0 dB the area makes on showing it sends nothing.
TEST_F(DeviceAndAbonentPropertiesAreaTest, ADectHandsetsLevelControlIsOffAndItsResetSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(LoadArea());
    Give("", "a1");
    QQuickItem* levels = Find("volumeLevels");
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->property("enableLevelControl").toBool());
    client.Clear();
    Give("", "h1");
    EXPECT_FALSE(levels->property("enableLevelControl").toBool());
    // Both sliders at 0 dB with no send pending: a slider sends a gain
    // only through its delay timer.
    for (const char* name : {"inSlider", "outSlider"})
    {
        SCOPED_TRACE(name);
        QQuickItem* slider = Find(name, levels);
        ASSERT_NE(slider, nullptr);
        EXPECT_FALSE(slider->isEnabled());
        EXPECT_DOUBLE_EQ(slider->property("gain").toDouble(), 0.0);
        for (QObject* timer : slider->findChildren<QObject*>())
        {
            if (timer->inherits("QQmlTimer"))
            {
                EXPECT_FALSE(timer->property("running").toBool()) << "a gain is about to be sent";
            }
        }
    }
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(DeviceAndAbonentPropertiesAreaTest, CollapseOrExpandAllAndTheExpandOnlyFunctionsSetAllEightGroups)
{
    ASSERT_NO_FATAL_FAILURE(LoadArea());
    Give("m1", "");
    EXPECT_EQ(OpenGroups(), "00000000");
    Run(QStringLiteral("area.collapseExpandAll()"));
    EXPECT_EQ(OpenGroups(), "11111111") << "hidden groups are set too";
    Run(QStringLiteral("area.collapseExpandAll()"));
    EXPECT_EQ(OpenGroups(), "00000000");
    Group("area", "voxGroup")->setProperty("expanded", true);
    Run(QStringLiteral("area.collapseExpandAll()"));
    EXPECT_EQ(OpenGroups(), "11111111") << "one group open is not all";
    const struct
    {
        const char* function;
        const char* open;
    } only[] = {{"expandDeviceProperties", "10000000"}, {"expandLevels", "00010000"},
                {"expandVx6xxSpecificProperties", "00000100"}};
    for (const auto& c : only)
    {
        SCOPED_TRACE(c.function);
        Run(QStringLiteral("area.%1()").arg(QLatin1String(c.function)));
        EXPECT_EQ(OpenGroups(), c.open);
    }
}

// The open states are kept per category: areas of one category share them,
// another category keeps its own, and a new engine reads them back.
TEST_F(DeviceAndAbonentPropertiesAreaTest, TheOpenStatesAreKeptPerCategory)
{
    ASSERT_NO_FATAL_FAILURE(LoadArea("DevicePropertiesArea", "AbonentPropertiesArea"));
    Run(QStringLiteral("area.expandLevels()"));
    EXPECT_EQ(OpenGroups("second"), "00000000") << "another category followed";
    harness.reset();
    harness = std::make_unique<guitest::QmlViewHarness>();
    ASSERT_NO_FATAL_FAILURE(LoadArea("DevicePropertiesArea", "DevicePropertiesArea"));
    EXPECT_EQ(OpenGroups("area"), "00010000");
    EXPECT_EQ(OpenGroups("second"), "00010000");
}

TEST_F(DeviceAndAbonentPropertiesAreaTest, ApplySendsTheDeviceWithItsAbonentOnceAndResetDropsBoth)
{
    ASSERT_NO_FATAL_FAILURE(LoadArea());
    Give("p1", "a1");
    Run(QStringLiteral("area.device.title = 'Panel'; area.abonent.title = 'Desk'"));
    EXPECT_TRUE(Flag(QStringLiteral("area.modifiedByUser")));
    Run(QStringLiteral("area.applyChanges()"));
    const std::vector<std::string> sent = client.ArgumentTexts(L"ChangeDevice");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Panel"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("Desk"), std::string::npos) << sent[0] << ": the abonent's edit went apart";
    EXPECT_TRUE(client.Requests(L"ChangeAbonent").empty());

    Run(QStringLiteral("area.device.comment = 'x'; area.abonent.title = 'Other'"));
    Run(QStringLiteral("area.resetChanges()"));
    EXPECT_FALSE(Flag(QStringLiteral("area.device.modified || area.abonent.modified")));
}

// With automatic application on, one edit makes one request: the area
// applies it where it is its own host's only applier, and leaves it to a
// host that applies it.
TEST_F(DeviceAndAbonentPropertiesAreaTest, AutomaticApplicationSendsOneRequestPerEdit)
{
    ASSERT_NO_FATAL_FAILURE(LoadArea());
    Run(QStringLiteral("appWindow.generalSettings.autoApplyChanges = true"));
    for (const bool itself : {true, false})
    {
        SCOPED_TRACE(itself ? "the area applies" : "its host applies");
        client.Clear();
        Run(QStringLiteral("area.appliesChangesItself = %1").arg(itself ? "true" : "false"));
        Give("p1", "a1");
        Run(QStringLiteral("area.device.title = 'Auto %1'").arg(itself ? 1 : 0));
        EXPECT_EQ(client.Requests(L"ChangeDevice").size(), itself ? 1u : 0u);
        Run(QStringLiteral("area.resetChanges(); area.device = null; area.abonent = null"));
    }
}
} // namespace

namespace
{
// The area in a scrolling page as the properties pane holds it; the test
// moves the page's height and width across the point where the page needs
// its scroll bar.
const char* const kScrolledAreaHost = R"(
import QtQuick
import admin.gui

Item {
    width: 400
    height: 3000
    property alias area: area
    CommonScrollFlickable {
        anchors.fill: parent
        DeviceAndAbonentPropertiesArea {
            id: area
            objectName: "area"
        }
    }
}
)";

// A read-only field that wraps its text takes the width its grid gives it,
// whatever width and height the page has: its own width never feeds back
// into its implicit width (Qt reports a binding loop where it did), and its
// text stays on one line where the grid has room for it.
TEST_F(DeviceAndAbonentPropertiesAreaTest, WrappingReadOnlyFieldsKeepTheGridsWidthAsThePageResizes)
{
    const struct
    {
        const char* what;
        const char* abonent;
        const char* field;
    } cases[] = {
        {"a virtual abonent's channel mode", "xa", "audioIoMode"},
        {"a DECT handset's connection state", "xh", "dectConnectionState"},
        {"a DECT handset's abonent type", "xh", "dectAbonentType"},
        {"a SIP proxy abonent's status", "xs", "sipStatus"},
    };
    Load({
        DeviceOf("x1", "Virtual", json::array({AbonentJson("xa", {{"AudioIoMode", "StereoIo"}, {"AudioIoNum", 2}})})),
        DeviceOf("xd", "DECT", json::array({AbonentJson("xh", {{"AudioIoMode", "MonoIo"}})})),
        DeviceOf("xp", "SipProxy", json::array({AbonentJson("xs", {{"AudioIoMode", "MonoIn"}})})),
    });
    ASSERT_NE(Show(QString::fromUtf8(kScrolledAreaHost)), nullptr);
    // Every group open, as a user who opened them finds them again.
    Run(QStringLiteral("area.collapseExpandAll()"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Run(QStringLiteral("area.abonent = null; width = 400; height = 3000"));
        Give("", c.abonent);
        QQuickItem* field = Find(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        // The area takes its content's height once its groups are laid out,
        // which a loaded machine may take some turns of the event loop for.
        double contentHeight = 0;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            contentHeight = Eval(QStringLiteral("area.height")).toDouble();
            return contentHeight > 400;
        })) << "the area's height stays " << contentHeight;
        for (const auto& [width, height] : {std::pair{400.0, contentHeight + 50}, std::pair{400.0, contentHeight - 50},
                                            std::pair{400.0, 300.0}, std::pair{300.0, 300.0},
                                            std::pair{600.0, contentHeight + 50}, std::pair{400.0, contentHeight - 50}})
        {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            Run(QStringLiteral("width = %1; height = %2").arg(width).arg(height));
            // The field fills its column, as wide as the column beside it
            // (the grid's label column): the grid's own share.
            QQuickItem* grid = field->parentItem();
            EXPECT_NEAR(field->width(), grid->width() - field->x(), 0.5);
            EXPECT_NEAR(field->width(), (grid->width() - grid->property("columnSpacing").toDouble()) / 2, 1.0);
            // The text whole on one line where it fits.
            const double room = field->width() - field->property("leftPadding").toDouble() -
                                field->property("rightPadding").toDouble();
            EXPECT_LE(field->property("contentWidth").toDouble(), room + 0.01);
        }
        EXPECT_TRUE(harness->Warnings().isEmpty()) << harness->Warnings().join(QLatin1Char('\n')).toStdString();
    }
}
} // namespace
