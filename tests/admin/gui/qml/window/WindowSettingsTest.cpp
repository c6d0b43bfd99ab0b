// The main window's settings in its settings file: the first start's
// defaults, the stored column lists and control mode read back and written
// at exit, the resets of the general and the side settings, the theme, and
// the conversions of roles and control modes to stored texts.

#include "qml/MainWindowFixture.h"

#include <initializer_list>
#include <vector>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using WindowSettingsRole = OrvAdmin::Ui::Role;

// Keeps the given order, and the tests compare the resulting vectors element by element, so a list
// with the right roles in another order fails. The numbers are the form in which the data
// manager's column lists are read and set below.
std::vector<int> WindowSettingsRoles(std::initializer_list<WindowSettingsRole> roles)
{
    std::vector<int> numbers;
    for (WindowSettingsRole role : roles)
        numbers.push_back(static_cast<int>(role));
    return numbers;
}

// Order counts here as much as content. The list is expected on a first start, after a reset, and
// also when a stored list is empty or has no known name left.
const std::vector<int> kWindowSettingsDefaultAbonents =
    WindowSettingsRoles({WindowSettingsRole::TreeTitleOrId, WindowSettingsRole::TreeType,
                         WindowSettingsRole::VuIndicator, WindowSettingsRole::Status,
                         WindowSettingsRole::IcomSelfOperationMode, WindowSettingsRole::IcomSelfConnectState});
const std::vector<int> kWindowSettingsDefaultDevices = WindowSettingsRoles(
    {WindowSettingsRole::TreeTitleOrId, WindowSettingsRole::DeviceId, WindowSettingsRole::TreeType,
     WindowSettingsRole::VuIndicator, WindowSettingsRole::DeviceConnectionStateA1,
     WindowSettingsRole::DeviceConnectionStateA2, WindowSettingsRole::DeviceConnectionStateB1,
     WindowSettingsRole::DeviceConnectionStateB2});
const std::vector<int> kWindowSettingsDefaultSelector = WindowSettingsRoles(
    {WindowSettingsRole::TreeTitleOrId, WindowSettingsRole::IcomSelfRole, WindowSettingsRole::IcomSelfOperationMode,
     WindowSettingsRole::IcomSelfConnectState, WindowSettingsRole::Status, WindowSettingsRole::AbonentInLevel,
     WindowSettingsRole::AbonentInGain});
// These are the first four columns of the selector list above, without the status, level and gain
// columns.
const std::vector<int> kWindowSettingsDefaultSelectorDevices =
    WindowSettingsRoles({WindowSettingsRole::TreeTitleOrId, WindowSettingsRole::IcomSelfRole,
                         WindowSettingsRole::IcomSelfOperationMode, WindowSettingsRole::IcomSelfConnectState});
// One list serves the groups, the autogroups and the proxy groups of a connections side. It is
// checked only through the side settings' stored names, not through a column list of the data
// manager.
const std::vector<int> kWindowSettingsDefaultGroups = WindowSettingsRoles(
    {WindowSettingsRole::TreeTitleOrId, WindowSettingsRole::TreeType, WindowSettingsRole::IcomSelfRole,
     WindowSettingsRole::IcomSelfOperationMode, WindowSettingsRole::IcomSelfConnectState,
     WindowSettingsRole::IcomConnectionSubtype});

// A column list has three forms in these tests: role numbers in the expectations, a QVariantList
// property at the data manager, and role names in the settings file. The helpers convert between
// them. A test stores values, starts the window, looks at or changes the running state, stops the
// window and then reads the file.
class WindowSettingsTest : public MainWindowFixture
{
protected:
    // The expected texts come from the bridge and are not spelled out, so these tests check which
    // roles are stored and in which order, not how a role's name is written.
    QStringList Names(const std::vector<int>& roles)
    {
        QStringList names;
        for (int role : roles)
            names << bridge->roleToStr(role);
        return names;
    }
    // A property that is missing or holds no list yields an empty vector, which fails against the
    // expectations here because none of them is empty.
    std::vector<int> Columns(const char* list)
    {
        std::vector<int> roles;
        for (const QVariant& role : dataManager->property(list).toList())
            roles.push_back(role.toInt());
        return roles;
    }
    // The counterpart of Columns(): it hands over a QVariantList of ints, the same form that
    // Columns() takes apart.
    void SetColumns(const char* list, const std::vector<int>& roles)
    {
        QVariantList values;
        for (int role : roles)
            values << role;
        dataManager->setProperty(list, values);
    }
    // The tests call this before Start(), so that the value is already in the file when the window
    // reads its settings.
    void StoreGeneral(const char* key, const QVariant& value)
    {
        Store(QStringLiteral("General_settings"), QString::fromLatin1(key), value);
    }
    // The tests call this after Stop(), because the column lists and the control mode are written
    // when the window goes.
    QVariant StoredGeneral(const char* key) { return Stored(QStringLiteral("General_settings"), QString::fromLatin1(key)); }
};

// Nothing is stored beforehand, so the window meets settings without any general values.
TEST_F(WindowSettingsTest, TheFirstStartAppliesTheDefaultsAndStoresThatItDid)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Columns("abonentsAvailableColumns"), kWindowSettingsDefaultAbonents);
    EXPECT_EQ(Columns("devicesAvailableColumns"), kWindowSettingsDefaultDevices);
    EXPECT_EQ(Columns("selectorAvailableColumns"), kWindowSettingsDefaultSelector);
    EXPECT_EQ(Columns("selectorDevicesAvailableColumns"), kWindowSettingsDefaultSelectorDevices);
    // Mode 0 is "Default", the text the file is expected to hold at the end of this test.
    EXPECT_EQ(Eval("appWindow.controlMode").toInt(), 0);
    EXPECT_EQ(Eval("Style.colorScheme").toInt(), 1);
    EXPECT_EQ(Eval("OrvCommonUi.Style.colorScheme").toInt(), 1);
    EXPECT_TRUE(Eval("appWindow.generalSettings.initialized").toBool());
    // The running window was checked above; from here on the file is checked, so the window has to
    // be gone first.
    Stop();
    EXPECT_TRUE(StoredGeneral("initialized").toBool());
    EXPECT_EQ(StoredGeneral("storedAbonentsSelectedColumnRoles").toStringList(), Names(kWindowSettingsDefaultAbonents));
    EXPECT_EQ(StoredGeneral("storedControlMode").toString(), "Default");
}

// The expected rule runs in this order: names without a role are dropped, then roles the view does
// not use; if nothing is left, the defaults apply; otherwise the title is appended when it is
// absent. So the single name "noSuchRole" gives the full default list and not a list with the
// title alone.
TEST_F(WindowSettingsTest, StoredColumnListsComeBackWithTheTitleColumnAndOnlyKnownUsedRoles)
{
    const int title = static_cast<int>(WindowSettingsRole::TreeTitleOrId);
    const int type = static_cast<int>(WindowSettingsRole::TreeType);
    const int vu = static_cast<int>(WindowSettingsRole::VuIndicator);
    const int status = static_cast<int>(WindowSettingsRole::Status);
    const int deviceId = static_cast<int>(WindowSettingsRole::DeviceId);
    // `key` names the entry in the file and `list` the data manager's property filled from it.
    // `stored` holds names as the file does, while `expected` holds role numbers.
    struct Case
    {
        const char* name;
        const char* key;
        const char* list;
        QStringList stored;
        std::vector<int> expected;
    };
    const QString bogus = QStringLiteral("noSuchRole");
    // The same two roles show the difference between the views. Status and device id both survive
    // in the selector, which then gets the title as its third column. The devices table drops the
    // status and ends with device id and title; the abonents list drops the device id, and its
    // title stays in front because it was stored there.
    const Case cases[] = {
        {"title appended", "storedAbonentsSelectedColumnRoles", "abonentsAvailableColumns",
         {Names({type, vu})}, {type, vu, title}},
        {"one name", "storedAbonentsSelectedColumnRoles", "abonentsAvailableColumns", {Names({type})}, {type, title}},
        {"empty", "storedAbonentsSelectedColumnRoles", "abonentsAvailableColumns", {}, kWindowSettingsDefaultAbonents},
        {"unknown dropped", "storedAbonentsSelectedColumnRoles", "abonentsAvailableColumns",
         {bogus, Names({type}).first()}, {type, title}},
        {"only unknown", "storedAbonentsSelectedColumnRoles", "abonentsAvailableColumns", {bogus},
         kWindowSettingsDefaultAbonents},
        {"not in the tree", "storedAbonentsSelectedColumnRoles", "abonentsAvailableColumns",
         {Names({title, status, deviceId})}, {title, status}},
        {"not in the devices table", "storedDevicesSelectedColumnRoles", "devicesAvailableColumns",
         {Names({deviceId, status})}, {deviceId, title}},
        {"selector unfiltered", "storedSelectorSelectedColumnRoles", "selectorAvailableColumns",
         {Names({status, deviceId})}, {status, deviceId, title}},
        {"selector devices", "storedSelectorDevicesSelectedColumnRoles", "selectorDevicesAvailableColumns", {},
         kWindowSettingsDefaultSelectorDevices},
    };
    // These fixture fields name the roles that the tree and the devices table report as unused.
    // They are set before the first Start(), so they hold for every case.
    notInTree = {deviceId};
    notInDevicesTable = {status};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one settings file, and each exit writes the lists again. Every case
        // therefore stores its own key anew, even when the stored list is empty; otherwise it
        // would read what the run before it left.
        StoreGeneral("initialized", true);
        StoreGeneral(c.key, c.stored);
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(Columns(c.list), c.expected);
        Stop();
    }
}

// The column lists live in the data manager. Without it there is nothing to read them from, so
// neither a reset nor the exit may replace the stored texts.
TEST_F(WindowSettingsTest, WithoutTheDataManagerTheStoredListsStayAsTheyWere)
{
    StoreGeneral("initialized", true);
    // The status alone is a telling value: loading it into the data manager would add the title,
    // and a reset would turn it into the defaults, so either one reaching the file would change
    // it.
    const QStringList stored = Names({static_cast<int>(WindowSettingsRole::Status)});
    StoreGeneral("storedAbonentsSelectedColumnRoles", stored);
    // All three flags are off, so the window starts without the data manager.
    ASSERT_NE(Start({false, false, false}), nullptr);
    Eval("appWindow.generalSettings.resetDefaults()");
    Stop();
    EXPECT_EQ(StoredGeneral("storedAbonentsSelectedColumnRoles").toStringList(), stored);
}

TEST_F(WindowSettingsTest, TheExitStoresTheColumnListsAndTheControlModeAsTexts)
{
    // The four lists differ from each other, so a list written under another one's key is noticed.
    // Each contains the title, so the second start has no reason to append it and the lists must
    // come back exactly. In two of them the title stands second, which shows that its place is
    // kept.
    const std::vector<int> abonents = WindowSettingsRoles({WindowSettingsRole::TreeTitleOrId, WindowSettingsRole::Status});
    const std::vector<int> devices = WindowSettingsRoles({WindowSettingsRole::DeviceId, WindowSettingsRole::TreeTitleOrId});
    const std::vector<int> selector = WindowSettingsRoles({WindowSettingsRole::TreeTitleOrId});
    const std::vector<int> selectorDevices =
        WindowSettingsRoles({WindowSettingsRole::IcomSelfRole, WindowSettingsRole::TreeTitleOrId});
    ASSERT_NE(Start(), nullptr);
    SetColumns("abonentsAvailableColumns", abonents);
    SetColumns("devicesAvailableColumns", devices);
    SetColumns("selectorAvailableColumns", selector);
    SetColumns("selectorDevicesAvailableColumns", selectorDevices);
    Eval("appWindow.controlMode = Main.ControlMode.Simplified");
    Stop();
    EXPECT_EQ(StoredGeneral("storedAbonentsSelectedColumnRoles").toStringList(), Names(abonents));
    EXPECT_EQ(StoredGeneral("storedDevicesSelectedColumnRoles").toStringList(), Names(devices));
    EXPECT_EQ(StoredGeneral("storedSelectorSelectedColumnRoles").toStringList(), Names(selector));
    EXPECT_EQ(StoredGeneral("storedSelectorDevicesSelectedColumnRoles").toStringList(), Names(selectorDevices));
    EXPECT_EQ(StoredGeneral("storedControlMode").toString(), "Simplified");

    // The second start reads the file that the first exit wrote; nothing is stored by hand in
    // between.
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Columns("abonentsAvailableColumns"), abonents);
    EXPECT_EQ(Columns("devicesAvailableColumns"), devices);
    EXPECT_EQ(Columns("selectorAvailableColumns"), selector);
    EXPECT_EQ(Columns("selectorDevicesAvailableColumns"), selectorDevices);
    EXPECT_EQ(Eval("appWindow.controlMode").toInt(), 2);
}

// The match is exact and case-sensitive: "extended" is not taken as "Extended" but falls back to
// mode 0, whose text is then "Default".
TEST_F(WindowSettingsTest, ControlModesConvertToAndFromTheirStoredTexts)
{
    struct Case
    {
        const char* stored;
        int mode;
        const char* text;
    };
    const Case cases[] = {
        {"Extended", 1, "Extended"}, {"Simplified", 2, "Simplified"}, {"Default", 0, "Default"},
        {"extended", 0, "Default"},  {"", 0, "Default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        StoreGeneral("initialized", true);
        StoreGeneral("storedControlMode", QString::fromLatin1(c.stored));
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(Eval("appWindow.controlMode").toInt(), c.mode);
        EXPECT_EQ(Eval("appWindow.controlModeToStr(appWindow.controlMode)").toString(), c.text);
        // The names of the cell size settings are built from the mode's text. With "Simplified"
        // the height name becomes "controlSimplifiedModeCellHeight", a key of the general
        // settings, so a changed mode text would also change which setting is looked up.
        EXPECT_EQ(Eval("appWindow.controlWidthPropertyName").toString(),
                  QStringLiteral("control%1ModeCellWidth").arg(QLatin1String(c.text)));
        EXPECT_EQ(Eval("appWindow.controlHeightPropertyName").toString(),
                  QStringLiteral("control%1ModeCellHeight").arg(QLatin1String(c.text)));
        Stop();
    }
    ASSERT_NE(Start(), nullptr);
    // A number that is no mode gets the default text, not an empty one.
    EXPECT_EQ(Eval("appWindow.controlModeToStr(7)").toString(), "Default");
    EXPECT_EQ(Eval("appWindow.getAllControlModes().map(m => m.string + '=' + m.number).join(',')").toString(),
              "Default=0,Extended=1,Simplified=2");
    EXPECT_EQ(Eval("appWindow.controlModeToTranslatedStr(2)").toString(), "Simplified");
}

TEST_F(WindowSettingsTest, RolesConvertToNamesAndBackDroppingTheUnknown)
{
    ASSERT_NE(Start(), nullptr);
    const QString title = bridge->roleToStr(static_cast<int>(WindowSettingsRole::TreeTitleOrId));
    // Custom roles are numbered from 1376, so 1376 + 3 = 1379 is "custom3".
    const QString custom = bridge->roleToStr(1376 + 3);
    EXPECT_EQ(custom, "custom3");
    // 277 is the number of the title role and 100 has no name. The unknown entry is left out
    // without a gap, so three numbers give two names.
    EXPECT_EQ(Eval("appWindow.columnRolesListToStringList([277, 100, 1379])").toStringList(),
              (QStringList{title, custom}));
    EXPECT_EQ(Eval(QStringLiteral("appWindow.stringListToColumnRolesList(['%1', 'noSuchRole', 'custom3'])")
                       .arg(title))
                  .toList(),
              (QVariantList{277, 1379}));
    // In the maps the role is the key and the value is carried over unchanged: 277 with 40 becomes
    // the title's name with 40, and the entry under 100 disappears together with its value.
    EXPECT_EQ(Eval("JSON.stringify(appWindow.columnRolesMapToStringMap({ 277: 40, 100: 3 }))").toString(),
              QStringLiteral("{\"%1\":40}").arg(title));
    EXPECT_EQ(Eval(QStringLiteral("JSON.stringify(appWindow.stringMapToColumnRolesMap({ '%1': 40, 'noSuchRole': 3 }))")
                       .arg(title))
                  .toString(),
              "{\"277\":40}");
}

TEST_F(WindowSettingsTest, TheResetRestoresTheDefaultsButKeepsPushToTalk)
{
    ASSERT_NE(Start(), nullptr);
    // Each value is first moved away from its default, so that the checks below can tell a
    // restored value from one that was never touched.
    Eval("const s = appWindow.generalSettings; s.pushToTalkAllowed = true; s.autoApplyChanges = true; "
         "s.showOperatorTab = true; s.appScale = 2; s.controlSimplifiedModeCellHeight = 90; s.storedControlMode = 'X'; "
         "appWindow.controlMode = 2; appWindow.setTheme(2)");
    SetColumns("abonentsAvailableColumns", WindowSettingsRoles({WindowSettingsRole::Status}));
    Eval("appWindow.generalSettings.resetDefaults()");
    EXPECT_TRUE(Eval("appWindow.generalSettings.pushToTalkAllowed").toBool());
    EXPECT_TRUE(Eval("appWindow.pushToTalkAllowed").toBool());
    EXPECT_TRUE(Eval("appWindow.generalSettings.initialized").toBool());
    EXPECT_FALSE(Eval("appWindow.generalSettings.autoApplyChanges").toBool());
    EXPECT_FALSE(Eval("appWindow.generalSettings.showOperatorTab").toBool());
    EXPECT_EQ(Eval("appWindow.generalSettings.appScale").toDouble(), 1.0);
    EXPECT_EQ(Eval("appWindow.generalSettings.controlSimplifiedModeCellHeight").toInt(), 150);
    // The reset sets the running mode back to 0 but leaves the stored text alone. That text is
    // brought up to date from the running mode at exit, so "X" is still there at this point.
    EXPECT_EQ(Eval("appWindow.generalSettings.storedControlMode").toString(), "X");
    EXPECT_EQ(Eval("appWindow.controlMode").toInt(), 0);
    EXPECT_EQ(Eval("appWindow.generalSettings.currentTheme").toInt(), 1);
    EXPECT_EQ(Eval("Style.colorScheme").toInt(), 1);
    EXPECT_EQ(Columns("abonentsAvailableColumns"), kWindowSettingsDefaultAbonents);
}

TEST_F(WindowSettingsTest, AfterASideResetOnlyTheRightSideOffersDynamicPartners)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_FALSE(Eval("appWindow.connectionsLeftAreaSettings.showDynamicPartnersTab").toBool());
    EXPECT_TRUE(Eval("appWindow.connectionsRightAreaSettings.showDynamicPartnersTab").toBool());
    for (const char* side : {"connectionsLeftAreaSettings", "connectionsRightAreaSettings"})
    {
        SCOPED_TRACE(side);
        const QString s = QStringLiteral("appWindow.%1").arg(QLatin1String(side));
        // The partners tab is set to the opposite of what each side should offer: on for the left,
        // off for the right. The reset therefore has to change it on both sides, and a single
        // default shared by the two would fail on one of them.
        Eval(QStringLiteral("const s = %1; s.initialized = true; s.showDynamicPartnersTab = !s.right; "
                            "s.currentTabIndex = 3; s.channelSlotsFilter = 2; s.abonentsFilter = 'x'; "
                            "s.showSelectorTab = true; s.stateFilterSelectedValues = [1]; "
                            "s.storedAbonentsColumnsOrder = ['a']; s.storedGroupsManualColumnWidths = { a: 3 }; "
                            "s.storedSelectorManualColumnWidths = { a: 3 }; s.resetDefaults()")
                 .arg(s));
        // Read after the reset, so this also shows that the reset does not change which side the
        // object stands for.
        const bool right = Eval(s + ".right").toBool();
        EXPECT_EQ(right, QLatin1String(side) == QLatin1String("connectionsRightAreaSettings"));
        EXPECT_EQ(Eval(s + ".showDynamicPartnersTab").toBool(), right);
        EXPECT_TRUE(Eval(s + ".initialized").toBool());
        EXPECT_EQ(Eval(s + ".currentTabIndex").toInt(), 0);
        EXPECT_EQ(Eval(s + ".channelSlotsFilter").toInt(), 1);
        EXPECT_EQ(Eval(s + ".abonentsFilter").toString(), "");
        EXPECT_FALSE(Eval(s + ".showSelectorTab").toBool());
        EXPECT_EQ(Eval(s + ".stateFilterSelectedValues.length").toInt(), 0);
        EXPECT_EQ(Eval(s + ".storedAbonentsColumnRoles").toStringList(), Names(kWindowSettingsDefaultAbonents));
        // The three group lists share one set of defaults, so a change to the default of one needs
        // an expectation of its own here.
        EXPECT_EQ(Eval(s + ".storedGroupsColumnRoles").toStringList(), Names(kWindowSettingsDefaultGroups));
        EXPECT_EQ(Eval(s + ".storedAutogroupsColumnRoles").toStringList(), Names(kWindowSettingsDefaultGroups));
        EXPECT_EQ(Eval(s + ".storedProxyGroupsColumnRoles").toStringList(), Names(kWindowSettingsDefaultGroups));
        EXPECT_EQ(Eval(s + ".storedSelectorDevicesColumnRoles").toStringList(),
                  Names(kWindowSettingsDefaultSelectorDevices));
        EXPECT_TRUE(Eval(s + ".storedAbonentsColumnsOrder").toStringList().isEmpty());
        EXPECT_EQ(Eval(QStringLiteral("JSON.stringify(%1.storedGroupsManualColumnWidths)").arg(s)).toString(), "{}");
        // The selector's widths are expected as an empty array, while the groups' widths above are
        // an empty object; the comparison of JSON texts tells the two apart.
        EXPECT_EQ(Eval(QStringLiteral("JSON.stringify(%1.storedSelectorManualColumnWidths)").arg(s)).toString(), "[]");
    }
    // The defaults object's lists stay as they were.
    EXPECT_EQ(Eval("appWindow.defaultConnectionsSideSettings.stateFilterSelectedValues.length").toInt(), 0);
}

TEST_F(WindowSettingsTest, TheSidesKeepTheirListsAndWidthMapsAcrossStarts)
{
    ASSERT_NE(Start(), nullptr);
    // Only the left side is changed and marked as initialized. The right side must still be
    // uninitialized after the second start, which shows that the two are stored separately.
    Eval("const s = appWindow.connectionsLeftAreaSettings; s.initialized = true; s.currentTabIndex = 2; "
         "s.stateFilterSelectedValues = [1, 2]; s.storedAbonentsColumnsOrder = ['b', 'a']; "
         "s.storedAbonentsManualColumnWidths = { a: 120, b: 40 }; s.abonentsFilter = 'x'");
    Stop();
    ASSERT_NE(Start(), nullptr);
    const QString s = QStringLiteral("appWindow.connectionsLeftAreaSettings");
    EXPECT_TRUE(Eval(s + ".initialized").toBool());
    EXPECT_EQ(Eval(s + ".currentTabIndex").toInt(), 2);
    EXPECT_EQ(Eval(s + ".abonentsFilter").toString(), "x");
    // The JSON text shows that the filter values come back as numbers; texts would read ["1","2"].
    EXPECT_EQ(Eval(QStringLiteral("JSON.stringify(%1.stateFilterSelectedValues)").arg(s)).toString(), "[1,2]");
    EXPECT_EQ(Eval(s + ".storedAbonentsColumnsOrder").toStringList(), (QStringList{"b", "a"}));
    // The widths are read one by one and joined into a text, so the result depends neither on the
    // order of the map's keys nor on whether a width comes back as a number or a text.
    EXPECT_EQ(Eval(QStringLiteral("%1.storedAbonentsManualColumnWidths.a + '/' + "
                                  "%1.storedAbonentsManualColumnWidths.b").arg(s))
                  .toString(),
              "120/40");
    EXPECT_FALSE(Eval("appWindow.connectionsRightAreaSettings.initialized").toBool());
}

TEST_F(WindowSettingsTest, TheThemeGoesToTheHintAndBothStylesLightWhenTheHintStaysUnknown)
{
    struct Case
    {
        int theme;
        int scheme;
    };
    // Theme 0 leaves the hint at 0, and both styles then take scheme 1, the light one. The dark
    // theme comes first because the window starts with scheme 1, so the step to 2 and the step
    // back to 1 are both real changes.
    const Case cases[] = {{2, 2}, {1, 1}, {0, 1}};
    ASSERT_NE(Start(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.theme);
        Eval(QStringLiteral("appWindow.setTheme(%1)").arg(c.theme));
        EXPECT_EQ(Eval("appWindow.generalSettings.currentTheme").toInt(), c.theme);
        EXPECT_EQ(Eval("OrvCommonUi.ColorSchemeHint.colorScheme").toInt(), c.theme);
        EXPECT_EQ(Eval("Style.colorScheme").toInt(), c.scheme);
        EXPECT_EQ(Eval("OrvCommonUi.Style.colorScheme").toInt(), c.scheme);
    }
    // A stored dark theme is applied at the next start.
    Eval("appWindow.setTheme(2)");
    // The loop ended with theme 0, so the scheme 2 seen after this restart can only come from the
    // dark theme set just before the stop.
    Stop();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Eval("OrvCommonUi.Style.colorScheme").toInt(), 2);
    EXPECT_EQ(Eval("Style.colorScheme").toInt(), 2);
}
} // namespace
