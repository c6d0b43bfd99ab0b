// The General page's tab visibility sections over settings objects of the
// test that record every change of a flag: the boxes load the flags, each
// box alone makes the section (and a side's area) modified and back, the
// last ticked box of a side cannot be unticked (the hidden proxy flag
// counting), the administrator-only rows are hidden from other roles and
// their flags stored unchanged, the pending "Operator" and "Connections"
// boxes are reported, the sides and the other flags are written apart in
// their order, and reset and a side's restored defaults load the boxes
// again. Last, the section over the real window's stores.

#include "../MainWindowFixture.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tabvisibilitysectiontest
{
struct Flag
{
    const char* key;
    const char* label;
    bool stored;
    bool adminOnly;
};

// The window's flags in the order they are written, with the values the
// test stores (not all the defaults, so that loading is seen).
const std::vector<Flag> kGeneralFlags = {
    {"lazyLoadTabs", "Lazy loading (for developers)", true, false},
    {"showConnectionsTab", "Connections", true, false},
    {"showDevicesTab", "Devices", false, false},
    {"showTrunksTab", "Trunks", true, false},
    {"showAutomationTab", "Automation", true, false},
    {"showStatisticsTab", "Logging", false, true},
    {"showAudioProcessingTab", "Audio processing", true, false},
    {"showOperatorTab", "Operator", true, false},
    {"showServerStateTab", "Servers", false, false},
    {"showSettingsServerConfigTab", "Complex parameters", true, false},
    {"showSettingsUsersTab", "Administration", false, true},
    {"showSettingsServersTab", "Connection profiles", true, false},
    {"showSettingsMailServersTab", "Mail servers", true, true},
    {"showSettingsCustomAttributesTab", "Custom attributes", false, false},
    {"showDevicesServicesTab", "Services", true, false},
};

// A side's flags in the order they are written, with the side defaults
// (`stored` left, `adminOnly` standing for the right side's default).
const std::vector<Flag> kSideFlags = {
    {"showAbonentsTab", "Abonents", true, true},
    {"showGroupsTab", "Groups", true, true},
    {"showAutogroupsTab", "Autogroups", false, false},
    {"showSelectorTab", "Selector groups", false, false},
    {"showSelectorDevicesTab", "Selector devices", false, false},
    {"showProxyGroupsTab", "Proxy", false, false},
    {"showDynamicPartnersTab", "Free assignment", false, true},
    {"showPropertiesTab", "Properties", true, true},
};

QString TrueFalse(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString ChangedHandler(const char* key)
{
    QString name = QString::fromLatin1(key);
    name[0] = name[0].toUpper();
    return QStringLiteral("on") + name + QStringLiteral("Changed");
}

// A settings object whose every change of a flag is recorded in the host's
// `writes` as "<name>.<key>"; a side's also restores its defaults.
QString StoreQml(const QString& name, const std::vector<Flag>& flags, bool right)
{
    QString qml = QStringLiteral("    QtObject {\n        id: %1\n").arg(name);
    QString defaults;
    for (const Flag& flag : flags)
    {
        const bool sideDefault = right ? flag.adminOnly : flag.stored;
        qml += QStringLiteral("        property bool %1: %2\n").arg(QLatin1String(flag.key), TrueFalse(flag.stored));
        qml += QStringLiteral("        %1: host.writes.push(\"%2.%3\")\n")
                   .arg(ChangedHandler(flag.key), name, QLatin1String(flag.key));
        defaults += QStringLiteral("            %1 = %2\n").arg(QLatin1String(flag.key), TrueFalse(sideDefault));
    }
    if (name != QLatin1String("general"))
        qml += QStringLiteral("        function resetDefaults() {\n            host.writes.push(\"%1.resetDefaults()\")\n%2"
                              "        }\n")
                   .arg(name, defaults);
    return qml + QStringLiteral("    }\n");
}

QString SectionHostQml()
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1000
    height: 1100
    property var writes: []
    property bool administrator: true
    property bool developerBuild: true
%1%2%3
    TabVisibilitySettingsSection {
        objectName: "section"
        generalSettings: general
        leftSideSettings: left
        rightSideSettings: right
        administrator: host.administrator
        developerBuild: host.developerBuild
        sectionWidth: 800
    }
}
)")
        .arg(StoreQml(QStringLiteral("general"), kGeneralFlags, false),
             StoreQml(QStringLiteral("left"), kSideFlags, false), StoreQml(QStringLiteral("right"), kSideFlags, true));
}

class TabVisibilitySettingsSectionTest : public ::testing::Test
{
protected:
    void Load()
    {
        harness.View().resize(1000, 1100);
        host = harness.Load(SectionHostQml());
        ASSERT_NE(host, nullptr);
        harness.Settle();
        section = harness.Find(QStringLiteral("section"));
        leftArea = harness.Find(QStringLiteral("connectionsLeftTabsArea"));
        rightArea = harness.Find(QStringLiteral("connectionsRightTabsArea"));
        ASSERT_TRUE(section && leftArea && rightArea);
    }

    QQuickItem* Box(const char* key) { return harness.Find(QStringLiteral("tabBox_") + QLatin1String(key)); }
    static QQuickItem* SideBox(QQuickItem* area, const char* key)
    {
        return area->findChild<QQuickItem*>(QStringLiteral("sideTabBox_") + QLatin1String(key));
    }
    // The label in the same grid whose text is `text`.
    static QQuickItem* LabelBeside(QQuickItem* box, const char* text)
    {
        for (QQuickItem* sibling : box->parentItem()->childItems())
            if (sibling->property("text").toString() == QLatin1String(text) && sibling != box)
                return sibling;
        return nullptr;
    }
    static bool Checked(QQuickItem* box) { return box->property("checked").toBool(); }
    bool Modified() { return section->property("modified").toBool(); }
    QStringList TakeWrites()
    {
        const QStringList writes = host->property("writes").toStringList();
        harness.Eval(host, QStringLiteral("writes = []"));
        return writes;
    }
    QVariant Store(const char* store, const char* key)
    {
        return harness.Eval(host, QString::fromLatin1(store) + QLatin1Char('.') + QLatin1String(key));
    }
    void SetStore(const char* store, const char* key, bool value)
    {
        harness.Eval(host, QStringLiteral("%1.%2 = %3").arg(QLatin1String(store), QLatin1String(key), TrueFalse(value)));
        harness.Settle();
    }
    void Call(const char* function)
    {
        harness.Eval(section, QString::fromLatin1(function));
        harness.Settle();
    }
    // Ticks the side's boxes of `keys` only, through the stored flags.
    void StoreSideTicks(const char* side, const std::vector<const char*>& keys)
    {
        for (const Flag& flag : kSideFlags)
            SetStore(side, flag.key, std::find_if(keys.begin(), keys.end(), [&](const char* key) {
                                         return std::string(key) == flag.key;
                                     }) != keys.end());
        harness.Eval(section, QString::fromLatin1(side) + QStringLiteral("Area.resetChanges()"));
        harness.Settle();
    }

    guitest::QmlViewHarness harness;
    QQuickItem* host = nullptr;
    QQuickItem* section = nullptr;
    QQuickItem* leftArea = nullptr;
    QQuickItem* rightArea = nullptr;
};

TEST_F(TabVisibilitySettingsSectionTest, TheBoxesShowTheStoredFlagsAndTheSectionIsNotModified)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const Flag& flag : kGeneralFlags)
    {
        SCOPED_TRACE(flag.key);
        QQuickItem* box = Box(flag.key);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Checked(box), flag.stored);
        EXPECT_TRUE(box->isVisible());
        EXPECT_NE(LabelBeside(box, flag.label), nullptr) << "the row's text";
    }
    for (QQuickItem* area : {leftArea, rightArea})
        for (const Flag& flag : kSideFlags)
        {
            SCOPED_TRACE(std::string(flag.key) + (area == rightArea ? " right" : " left"));
            QQuickItem* box = SideBox(area, flag.key);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(Checked(box), flag.stored) << "both stores start from the left defaults";
            EXPECT_EQ(box->isVisible(), std::string(flag.key) != "showProxyGroupsTab");
            ASSERT_NE(LabelBeside(box, flag.label), nullptr);
            EXPECT_EQ(LabelBeside(box, flag.label)->isVisible(), box->isVisible());
        }
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(leftArea->property("modified").toBool());
    EXPECT_EQ(leftArea->property("tabsCount").toInt(), 3);
    EXPECT_TRUE(section->property("operatorTabShown").toBool());
    EXPECT_TRUE(section->property("connectionsTabShown").toBool());
    EXPECT_TRUE(TakeWrites().empty()) << "loading writes nothing";
}

TEST_F(TabVisibilitySettingsSectionTest, EachBoxAloneMakesTheSectionModifiedAndBack)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case
    {
        QQuickItem* area; // null for the window's flags
        const char* key;
    };
    std::vector<Case> cases;
    for (const Flag& flag : kGeneralFlags)
        cases.push_back({nullptr, flag.key});
    for (QQuickItem* area : {leftArea, rightArea})
        for (const Flag& flag : kSideFlags)
            cases.push_back({area, flag.key});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + (c.area == nullptr ? "" : c.area == leftArea ? " left" : " right"));
        QQuickItem* box = c.area ? SideBox(c.area, c.key) : Box(c.key);
        const bool before = Checked(box);
        // The hidden proxy box cannot be clicked.
        if (box->isVisible())
            harness.Click(box);
        else
            box->setProperty("checked", !before);
        harness.Settle();
        ASSERT_EQ(Checked(box), !before);
        EXPECT_TRUE(Modified());
        if (c.area)
        {
            EXPECT_TRUE(c.area->property("modified").toBool());
            QQuickItem* other = c.area == leftArea ? rightArea : leftArea;
            EXPECT_FALSE(other->property("modified").toBool());
        }
        if (box->isVisible())
            harness.Click(box);
        else
            box->setProperty("checked", before);
        harness.Settle();
        EXPECT_FALSE(Modified()) << "the stored value again";
    }
    EXPECT_TRUE(TakeWrites().empty());
}

// A side keeps one tab: its last ticked box is disabled, and the hidden
// proxy flag counts as a ticked one.
TEST_F(TabVisibilitySettingsSectionTest, TheLastTickedBoxOfASideIsDisabledTheHiddenProxyCounting)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case
    {
        std::vector<const char*> ticked;
        int count;
        std::vector<const char*> disabled;
    };
    const Case cases[] = {
        {{"showAbonentsTab"}, 1, {"showAbonentsTab"}},
        {{"showSelectorDevicesTab"}, 1, {"showSelectorDevicesTab"}},
        {{"showPropertiesTab"}, 1, {"showPropertiesTab"}},
        {{"showAbonentsTab", "showProxyGroupsTab"}, 2, {}},
        {{"showProxyGroupsTab"}, 1, {"showProxyGroupsTab"}},
        {{"showAbonentsTab", "showGroupsTab"}, 2, {}},
    };
    for (const char* side : {"left", "right"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(side) + " " + c.ticked.front() + " +" + std::to_string(c.ticked.size() - 1));
            QQuickItem* area = std::string(side) == "left" ? leftArea : rightArea;
            StoreSideTicks(side, c.ticked);
            EXPECT_EQ(area->property("tabsCount").toInt(), c.count);
            for (const Flag& flag : kSideFlags)
            {
                const bool disabled = std::find_if(c.disabled.begin(), c.disabled.end(), [&](const char* key) {
                                          return std::string(key) == flag.key;
                                      }) != c.disabled.end();
                EXPECT_EQ(SideBox(area, flag.key)->isEnabled(), !disabled) << flag.key;
            }
            // A click on the last visible ticked box leaves it ticked.
            QQuickItem* first = SideBox(area, c.ticked.front());
            if (!first->isEnabled() && first->isVisible())
            {
                harness.Click(first);
                EXPECT_TRUE(Checked(first));
                EXPECT_FALSE(Modified());
            }
        }

    // Ticking another enables both, unticking it disables the first again.
    StoreSideTicks("left", {"showAbonentsTab"});
    QQuickItem* abonents = SideBox(leftArea, "showAbonentsTab");
    QQuickItem* groups = SideBox(leftArea, "showGroupsTab");
    harness.Click(groups);
    EXPECT_TRUE(abonents->isEnabled());
    EXPECT_TRUE(groups->isEnabled());
    harness.Click(abonents);
    EXPECT_FALSE(Checked(abonents));
    EXPECT_FALSE(groups->isEnabled()) << "Groups is the last one now";
}

// Another role sees neither "Logging" nor "Administration" nor "Mail
// servers"; applying keeps their flags as they were stored, whatever they
// were.
TEST_F(TabVisibilitySettingsSectionTest, ANonAdministratorSeesNoAdministratorRowsAndTheirFlagsStayAsStored)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    harness.Eval(host, QStringLiteral("administrator = false"));
    harness.Settle();
    for (const Flag& flag : kGeneralFlags)
    {
        SCOPED_TRACE(flag.key);
        QQuickItem* box = Box(flag.key);
        EXPECT_EQ(box->isVisible(), !flag.adminOnly);
        EXPECT_EQ(LabelBeside(box, flag.label)->isVisible(), !flag.adminOnly);
        // Every visible box turned over; the hidden ones cannot be.
        if (!flag.adminOnly)
            harness.Click(box);
    }
    Call("applyTabBoxes()");
    for (const Flag& flag : kGeneralFlags)
        EXPECT_EQ(Store("general", flag.key).toBool(), flag.adminOnly ? flag.stored : !flag.stored) << flag.key;
    EXPECT_FALSE(Modified());

    harness.Eval(host, QStringLiteral("administrator = true"));
    harness.Settle();
    for (const Flag& flag : kGeneralFlags)
        EXPECT_TRUE(Box(flag.key)->isVisible()) << flag.key;
}

TEST_F(TabVisibilitySettingsSectionTest, TheLazyLoadingRowIsShownOnlyInADeveloperBuildWithItsToolTip)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    QQuickItem* frame = harness.Find(QStringLiteral("lazyLoadingFrame"));
    QQuickItem* box = Box("lazyLoadTabs");
    EXPECT_TRUE(frame->isVisible());
    QTest::mouseMove(&harness.View(), box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness.Settle();
        return harness.Eval(box, QStringLiteral("ToolTip.toolTip.visible")).toBool()
               && harness.Eval(box, QStringLiteral("ToolTip.toolTip.text")).toString()
                      == QStringLiteral("Restart for changes to take effect");
    }));
    EXPECT_TRUE(box->property("hovered").toBool());

    harness.Eval(host, QStringLiteral("developerBuild = false"));
    harness.Settle();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(box->isVisible());
}

// The page hides its operator section while "Operator" is unticked and
// reloads it then: the pending box is reported, before anything is stored.
TEST_F(TabVisibilitySettingsSectionTest, ThePendingOperatorAndConnectionsBoxesAreReported)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case
    {
        const char* key;
        const char* reported;
    };
    const Case cases[] = {{"showOperatorTab", "operatorTabShown"}, {"showConnectionsTab", "connectionsTabShown"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(section->property(c.reported).toBool());
        harness.Click(Box(c.key));
        EXPECT_FALSE(section->property(c.reported).toBool());
        EXPECT_TRUE(Store("general", c.key).toBool()) << "not stored before apply";
        harness.Click(Box(c.key));
        EXPECT_TRUE(section->property(c.reported).toBool());
        // A reset to an unticked flag reports it too.
        SetStore("general", c.key, false);
        Call("resetChanges()");
        EXPECT_FALSE(section->property(c.reported).toBool());
    }
}

TEST_F(TabVisibilitySettingsSectionTest, TheSidesAndTheOtherFlagsAreWrittenApartInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const Flag& flag : kGeneralFlags)
        harness.Click(Box(flag.key));
    // Every side box turned over: each side keeps five ticked.
    for (QQuickItem* area : {leftArea, rightArea})
        for (const Flag& flag : kSideFlags)
        {
            QQuickItem* box = SideBox(area, flag.key);
            box->setProperty("checked", !Checked(box));
        }
    harness.Settle();
    ASSERT_TRUE(Modified());
    EXPECT_TRUE(TakeWrites().empty());

    QStringList sides;
    for (const char* side : {"left", "right"})
        for (const Flag& flag : kSideFlags)
            sides << QString::fromLatin1(side) + QLatin1Char('.') + QLatin1String(flag.key);
    Call("applySideAreas()");
    EXPECT_EQ(TakeWrites(), sides);
    EXPECT_FALSE(leftArea->property("modified").toBool());
    EXPECT_FALSE(rightArea->property("modified").toBool());
    EXPECT_TRUE(Modified()) << "the window's flags are not written yet";

    QStringList general;
    for (const Flag& flag : kGeneralFlags)
        general << QStringLiteral("general.") + QLatin1String(flag.key);
    Call("applyTabBoxes()");
    EXPECT_EQ(TakeWrites(), general);
    EXPECT_FALSE(Modified());
    for (const Flag& flag : kGeneralFlags)
        EXPECT_EQ(Store("general", flag.key).toBool(), !flag.stored) << flag.key;

    Call("applySideAreas()");
    Call("applyTabBoxes()");
    EXPECT_TRUE(TakeWrites().empty()) << "nothing differs any more";
}

TEST_F(TabVisibilitySettingsSectionTest, ResetAndASidesRestoredDefaultsLoadTheBoxesAgain)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Ticked, unticked, reset: ticked again and not modified.
    StoreSideTicks("left", {"showAbonentsTab", "showSelectorDevicesTab"});
    QQuickItem* selectorDevices = SideBox(leftArea, "showSelectorDevicesTab");
    harness.Click(selectorDevices);
    ASSERT_FALSE(Checked(selectorDevices));
    harness.Click(Box("showTrunksTab"));
    harness.Click(SideBox(rightArea, "showGroupsTab"));
    ASSERT_TRUE(Modified());
    Call("resetChanges()");
    EXPECT_TRUE(Checked(selectorDevices));
    EXPECT_TRUE(Checked(Box("showTrunksTab")));
    EXPECT_TRUE(Checked(SideBox(rightArea, "showGroupsTab")));
    EXPECT_FALSE(Modified());

    // A flag another part of the client changes shows on the next reset;
    // until then the section counts as modified.
    SetStore("general", "showDevicesServicesTab", false);
    EXPECT_TRUE(Checked(Box("showDevicesServicesTab")));
    EXPECT_TRUE(Modified());
    Call("resetChanges()");
    EXPECT_FALSE(Checked(Box("showDevicesServicesTab")));
    EXPECT_FALSE(Modified());
    TakeWrites();

    // The page restores a side's defaults, then reloads that side's area.
    harness.Eval(host, QStringLiteral("right.resetDefaults()"));
    harness.Eval(section, QStringLiteral("rightArea.resetChanges()"));
    harness.Settle();
    for (const Flag& flag : kSideFlags)
        EXPECT_EQ(Checked(SideBox(rightArea, flag.key)), flag.adminOnly) << flag.key;
    EXPECT_FALSE(Modified());
    const QStringList writes = TakeWrites();
    ASSERT_FALSE(writes.isEmpty());
    EXPECT_EQ(writes.front(), QStringLiteral("right.resetDefaults()")) << "the section itself wrote nothing";
}

// Over the window's own stores: every flag the section edits is a flag of
// the window's settings and of both sides, and an applied flag takes effect.
class TabVisibilityInTheWindowTest : public OrvAdmin::testdouble::MainWindowFixture
{
};

TEST_F(TabVisibilityInTheWindowTest, TheSectionEditsTheWindowsStores)
{
    ASSERT_NE(Start(), nullptr);
    QStringList generalKeys;
    for (const Flag& flag : kGeneralFlags)
        generalKeys << QStringLiteral("\"%1\"").arg(QLatin1String(flag.key));
    QStringList sideKeys;
    for (const Flag& flag : kSideFlags)
        sideKeys << QStringLiteral("\"%1\"").arg(QLatin1String(flag.key));
    // The keys a store lacks.
    const QString missing = Eval(QStringLiteral(R"((function() {
        const missing = []
        for (const key of [%1])
            if (typeof appWindow.generalSettings[key] !== "boolean")
                missing.push(key)
        for (const store of [appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings])
            for (const key of [%2])
                if (typeof store[key] !== "boolean")
                    missing.push(key)
        return missing.join(",")
    })())")
                                     .arg(generalKeys.join(QLatin1Char(',')), sideKeys.join(QLatin1Char(','))))
                                .toString();
    EXPECT_EQ(missing, QString());

    auto* section = qvariant_cast<QObject*>(Eval(QStringLiteral(
        "Qt.createQmlObject('import admin.gui; TabVisibilitySettingsSection {'"
        " + ' generalSettings: appWindow.generalSettings;'"
        " + ' leftSideSettings: appWindow.connectionsLeftAreaSettings;'"
        " + ' rightSideSettings: appWindow.connectionsRightAreaSettings;'"
        " + ' administrator: true; developerBuild: true; sectionWidth: 600 }', appWindow.contentItem)")));
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->property("modified").toBool());
    EXPECT_TRUE(Eval(QStringLiteral("appWindow.generalSettings.showTrunksTab")).toBool());
    auto* trunks = section->findChild<QObject*>(QStringLiteral("tabBox_showTrunksTab"));
    ASSERT_NE(trunks, nullptr);
    trunks->setProperty("checked", false);
    EXPECT_TRUE(section->property("modified").toBool());
    EvalIn(section, QStringLiteral("applySideAreas(), applyTabBoxes()"));
    EXPECT_FALSE(Eval(QStringLiteral("appWindow.generalSettings.showTrunksTab")).toBool());
    EXPECT_FALSE(section->property("modified").toBool());
    delete section;
}
} // namespace tabvisibilitysectiontest
