// The trunk properties panel over the real objects of the trunks model: the
// empty trunk's defaults, which editors an existing trunk and a new one
// allow, addresses written only once whole, the lamps of the address fields
// by link state and text, the address check of the whole panel and the
// field it marks, and a channel count the list does not offer.

#include "TrunksFixture.h"

#include <QtGui/QColor>

#include <set>
#include <string>
#include <vector>

namespace
{
using trunkstest::TrunksFixture;

// The host keeps the mode and the trunk in its own properties and the panel binds to them, so
// show() switches both without rebuilding the panel. The mode is set before the trunk, so the new
// trunk arrives with its mode already in place. The tests' expressions reach the panel through the
// ids host and panel.
const char kPanelHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    property bool creation: false
    property var trunk: null

    function show(creation, trunk) {
        host.creation = creation
        host.trunk = trunk
    }

    TrunkPropertiesArea {
        id: panel
        objectName: "panel"
        width: 420
        inTrunkCreationMode: host.creation
        trunkData: host.trunk
    }
}
)";

// An editor of the panel: its part and its own name.
struct PanelEditor
{
    // Object name of the item searched first. It is needed because both sides have fields of the
    // same name, such as aServerIpAddr0.
    const char* part;
    const char* name;
};

// This "part/name" form is also what the check test collects and compares with its expected field,
// so the two must keep the same spelling.
std::string EditorName(const PanelEditor& editor) { return std::string(editor.part) + "/" + editor.name; }

// The twelve address fields, each part's in the order A 1, A 2, B 1, B 2,
// the parts in the order the panel checks them.
const std::vector<PanelEditor>& AddressFields()
{
    static const std::vector<PanelEditor> fields = {
        {"trunkPartnerSide", "aServerIpAddr0"}, {"trunkPartnerSide", "aServerIpAddr1"},
        {"trunkPartnerSide", "bServerIpAddr0"}, {"trunkPartnerSide", "bServerIpAddr1"},
        {"trunkSelfSide", "aServerIpAddr0"},    {"trunkSelfSide", "aServerIpAddr1"},
        {"trunkSelfSide", "bServerIpAddr0"},    {"trunkSelfSide", "bServerIpAddr1"},
        {"trunkSelfProperties", "trunkIpAddrA0"}, {"trunkSelfProperties", "trunkIpAddrA1"},
        {"trunkSelfProperties", "trunkIpAddrB0"}, {"trunkSelfProperties", "trunkIpAddrB1"},
    };
    return fields;
}

class TrunkPropertiesAreaTest : public TrunksFixture
{
protected:
    // Each test starts with a fresh view whose trunk is null, so it has to call ShowEmpty or
    // ShowTrunk before it looks at editors. A fatal failure in Load makes GoogleTest skip the test
    // body.
    void SetUp() override { Load(QString::fromUtf8(kPanelHost)); }

    void ShowEmpty() { Run("show(true, _trunks_model.getEmptyTrunk())"); }
    void ShowTrunk(int row) { Run(QStringLiteral("show(false, _trunks_model.getTrunkObject(%1))").arg(row)); }
    // A missing editor is recorded as a failure but the test runs on with a null result, so
    // callers that use the pointer directly assert on it first.
    QQuickItem* Editor(const PanelEditor& editor)
    {
        QQuickItem* item = In(editor.part, editor.name);
        EXPECT_NE(item, nullptr) << EditorName(editor);
        return item;
    }
    // For a missing editor the invalid QVariant converts to false or an empty string, which could
    // match an expected value; the failure recorded by Editor still fails the test.
    QVariant Property(const PanelEditor& editor, const char* property)
    {
        QQuickItem* item = Editor(editor);
        return item ? item->property(property) : QVariant();
    }
    // Moves the focus out of every field, as a click elsewhere would.
    void FocusAway() { Run("host.forceActiveFocus()"); }
};

TEST_F(TrunkPropertiesAreaTest, TheEmptyTrunkShowsTheDefaultsOfANewTrunk)
{
    ShowEmpty();
    ASSERT_TRUE(Named("panel")->isVisible());
    EXPECT_EQ(Property({"trunkCommonProperties", "uniqueId"}, "text").toString(), QString());
    EXPECT_FALSE(Property({"trunkCommonProperties", "trunkEnabled"}, "checked").toBool());
    EXPECT_EQ(Property({"trunkCommonProperties", "numOfChannels"}, "displayText").toString(), QStringLiteral("16"));
    EXPECT_EQ(Property({"trunkCommonProperties", "operationMode"}, "displayText").toString(),
              QStringLiteral("Conference"));
    // Both servers of a side share one default port, while the sides differ in port and in secure
    // TCP.
    struct SideDefaults
    {
        const char* part;
        const char* port;
        bool secure;
    };
    for (const SideDefaults& side : {SideDefaults{"trunkSelfSide", "15351", false},
                                     SideDefaults{"trunkPartnerSide", "15352", true}})
    {
        SCOPED_TRACE(side.part);
        EXPECT_EQ(Property({side.part, "aServerTcpPort"}, "text").toString(), QString::fromLatin1(side.port));
        EXPECT_EQ(Property({side.part, "bServerTcpPort"}, "text").toString(), QString::fromLatin1(side.port));
        EXPECT_EQ(Property({side.part, "serverSecureTCP"}, "checked").toBool(), side.secure);
    }
    for (const PanelEditor& field : AddressFields())
        EXPECT_EQ(Property(field, "text").toString(), QString()) << EditorName(field);
    // Twelve empty addresses count as valid, and the missing identifier does not affect validCtrl;
    // it is reported separately through hasIdentifier.
    EXPECT_TRUE(Eval("panel.validCtrl").toBool());
    EXPECT_FALSE(Eval("panel.hasIdentifier").toBool());
}

TEST_F(TrunkPropertiesAreaTest, ANewTrunkChoosesItsIdentifierAndModeAnExistingOneKeepsThem)
{
    struct EditorCase
    {
        PanelEditor editor;
        bool inCreation;
        bool forExisting;
    };
    // Only uniqueId and operationMode change between the two modes. Secure TCP of the trunk's own
    // side is locked in both, while the partner's can be edited in both.
    const std::vector<EditorCase> cases = {
        {{"trunkCommonProperties", "trunkEnabled"}, true, true},
        {{"trunkCommonProperties", "uniqueId"}, true, false},
        {{"trunkCommonProperties", "numOfChannels"}, true, true},
        {{"trunkCommonProperties", "operationMode"}, true, false},
        {{"trunkSelfSide", "serverSecureTCP"}, false, false},
        {{"trunkPartnerSide", "serverSecureTCP"}, true, true},
        {{"trunkSelfSide", "aServerIpAddr0"}, true, true},
        {{"trunkSelfSide", "bServerIpAddr1"}, true, true},
        {{"trunkSelfSide", "aServerTcpPort"}, true, true},
        {{"trunkPartnerSide", "aServerIpAddr1"}, true, true},
        {{"trunkPartnerSide", "bServerTcpPort"}, true, true},
        {{"trunkSelfProperties", "trunkIpAddrA0"}, true, true},
        {{"trunkSelfProperties", "trunkIpAddrB1"}, true, true},
    };
    // Both modes run in the same view, so the second pass also shows that the enabled states
    // follow a switch from creation to an existing trunk.
    for (const bool creation : {true, false})
    {
        if (creation)
            ShowEmpty();
        else
            ShowTrunk(0);
        for (const EditorCase& c : cases)
            EXPECT_EQ(Property(c.editor, "enabled").toBool(), creation ? c.inCreation : c.forExisting)
                << EditorName(c.editor) << (creation ? " in creation mode" : " for an existing trunk");
    }
}

TEST_F(TrunkPropertiesAreaTest, AnAddressReachesTheTrunkOnlyOnceItIsWholeOrEmpty)
{
    ShowTrunk(0);
    const QString stored = Eval("host.trunk.dataObj.sideY.aServerIpAddr0").toString();
    // With an empty stored address, a partial text that was ignored could not be told from one
    // that had cleared the address.
    ASSERT_FALSE(stored.isEmpty());
    QQuickItem* field = Editor({"trunkPartnerSide", "aServerIpAddr0"});
    ASSERT_NE(field, nullptr);

    // The unfinished text stays in the field and makes the panel invalid, yet the trunk keeps its
    // old address and stays unmodified.
    harness->ReplaceText(field, QStringLiteral("10.0.0."));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("10.0.0."));
    EXPECT_EQ(Eval("host.trunk.dataObj.sideY.aServerIpAddr0").toString(), stored);
    EXPECT_FALSE(Eval("host.trunk.modified").toBool());
    EXPECT_FALSE(Eval("panel.validCtrl").toBool());

    // The typed digit continues the text already there, "10.0.0." plus "7", and the address is
    // expected in the trunk at once, without the focus leaving the field.
    harness->Type(QStringLiteral("7"));
    EXPECT_EQ(Eval("host.trunk.dataObj.sideY.aServerIpAddr0").toString(), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(Eval("host.trunk.modified").toBool());
    EXPECT_TRUE(Eval("panel.validCtrl").toBool());

    // Clearing the field is a real edit: the empty text is written to the trunk rather than held
    // back like a partial one.
    harness->ReplaceText(field, QString());
    EXPECT_EQ(Eval("host.trunk.dataObj.sideY.aServerIpAddr0").toString(), QString());
}

TEST_F(TrunkPropertiesAreaTest, AnAddressLampShowsTheLinkStateAndALinkWithoutAWholeAddressAsNotConfigured)
{
    struct LampCase
    {
        const char* linkState;
        const char* text;
        const char* colour;
    };
    // The link state decides the colour only beside a whole address. "Connected" with "127.0.0."
    // therefore expects notConfiguredColor, the same as with no text.
    const std::vector<LampCase> cases = {
        {"Connected", "127.0.0.1", "connectedColor"},
        {"Connected", "", "notConfiguredColor"},
        {"Connected", "127.0.0.", "notConfiguredColor"},
        {"Disconnected", "127.0.0.1", "disconnectedColor"},
        {"Disconnected", "", "notConfiguredColor"},
        {"Disconnected", "127.0.0.", "notConfiguredColor"},
        {"NotConfigured", "127.0.0.1", "notConfiguredColor"},
    };
    ShowTrunk(0);
    QQuickItem* field = Editor({"trunkSelfSide", "aServerIpAddr0"});
    ASSERT_NE(field, nullptr);
    QQuickItem* lamp = field->findChild<QQuickItem*>(QStringLiteral("connectionLamp"));
    ASSERT_NE(lamp, nullptr);
    for (const LampCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.linkState) + " / \"" + c.text + "\"");
        // LinkStateA1 of side X drives the lamp of the own side's first A address. The record also
        // carries the trunk's generated configuration, so it is applied before the case's text is
        // entered.
        trunks.OnTrunkChanged(Changed(0, nlohmann::json::object(),
                                      {{"X", {{"LinkStateA1", c.linkState}}}, {"Y", nlohmann::json::object()}}));
        harness->ReplaceText(field, QString::fromLatin1(c.text));
        FocusAway();
        EXPECT_EQ(lamp->property("color").value<QColor>(), StyleColor(c.colour));
    }
}

TEST_F(TrunkPropertiesAreaTest, TheCheckMarksOnlyTheFirstMalformedAddressPartnerBeforeSelfBeforeTheTrunksOwn)
{
    struct CheckCase
    {
        // Entered in this order, which is deliberately not the order of the check: wherever fields
        // are listed, the expected one is the second entered, so marking the first one edited
        // would fail.
        std::vector<PanelEditor> malformed;
        const char* first; // "part/name"; nullptr: none
    };
    const std::vector<CheckCase> cases = {
        {{}, nullptr},
        {{{"trunkSelfSide", "bServerIpAddr1"}, {"trunkPartnerSide", "aServerIpAddr1"},
          {"trunkSelfProperties", "trunkIpAddrA0"}},
         "trunkPartnerSide/aServerIpAddr1"},
        {{{"trunkSelfSide", "bServerIpAddr0"}, {"trunkSelfSide", "aServerIpAddr1"},
          {"trunkSelfProperties", "trunkIpAddrA1"}},
         "trunkSelfSide/aServerIpAddr1"},
        {{{"trunkSelfProperties", "trunkIpAddrB0"}, {"trunkSelfProperties", "trunkIpAddrA1"}},
         "trunkSelfProperties/trunkIpAddrA1"},
        {{{"trunkPartnerSide", "bServerIpAddr1"}, {"trunkPartnerSide", "bServerIpAddr0"}},
         "trunkPartnerSide/bServerIpAddr0"},
    };
    // Held as a plain colour value, so it stays usable after the view it was read from is replaced
    // in the loop.
    const QColor error = StyleColor("errorTextBkgColor");
    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(c.first ? c.first : "none");
        // A new view per case drops the unfinished texts and marks of the case before.
        Load(QString::fromUtf8(kPanelHost));
        ShowTrunk(1);
        for (const PanelEditor& field : c.malformed)
            harness->ReplaceText(Editor(field), QStringLiteral("10.1."));
        // This must come before the colours are reset; otherwise the last edited field would still
        // hold the focus and could mark itself later, mixing its own mark with that of the check.
        FocusAway();
        // The fields mark themselves when the focus leaves them; the check
        // is what is left to mark.
        for (const PanelEditor& field : AddressFields())
            Editor(field)->setProperty("bgColor", QColor(Qt::white));

        // Read before validate() runs, so the property has to be right without an explicit check;
        // both must agree.
        EXPECT_EQ(Eval("panel.validCtrl").toBool(), c.first == nullptr);
        EXPECT_EQ(Eval("panel.validate()").toBool(), c.first == nullptr);
        Settle();
        // Collecting every marked field, not just looking at the expected one, makes a second mark
        // fail the case too.
        std::set<std::string> marked;
        for (const PanelEditor& field : AddressFields())
            if (Property(field, "bgColor").value<QColor>() == error)
                marked.insert(EditorName(field));
        EXPECT_EQ(marked, c.first ? std::set<std::string>{c.first} : std::set<std::string>{});
        EXPECT_FALSE(Eval("host.trunk.modified").toBool()) << "a malformed address reached the trunk";
    }
}

TEST_F(TrunkPropertiesAreaTest, AChannelCountTheListDoesNotOfferShowsAnEmptyBox)
{
    struct ChannelCase
    {
        int channels;
        const char* shown;
    };
    ShowTrunk(1);
    QQuickItem* box = Editor({"trunkCommonProperties", "numOfChannels"});
    ASSERT_NE(box, nullptr);
    // Offered and missing counts alternate, so each empty box follows a shown number: after 32, a
    // count of 12 has to clear the box instead of leaving "32" behind.
    for (const ChannelCase& c : {ChannelCase{32, "32"}, ChannelCase{12, ""}, ChannelCase{8, "8"}, ChannelCase{0, ""}})
    {
        SCOPED_TRACE(c.channels);
        // The change arrives through the model while the panel already shows the trunk, so the box
        // has to follow it without another show().
        trunks.OnTrunkChanged(Changed(1, {{"NumOfChannels", c.channels}}));
        Settle();
        EXPECT_EQ(box->property("displayText").toString(), QString::fromLatin1(c.shown));
        // An empty text has to mean that nothing is selected, index -1, and not an entry with a
        // blank label; a shown count must have a real index.
        EXPECT_EQ(box->property("currentIndex").toInt() == -1, QString::fromLatin1(c.shown).isEmpty());
    }
}
} // namespace
