// The General settings page in the program's real main window, over the
// real bridge and a settings file of the test's own, with the platform's
// sound devices fixed: nothing is modified after it is made, each control
// alone makes it modified and back, Apply writes the stores in the order
// they rely on, the restart notice comes once for what acts only at the next
// start, auto-apply stores on the next turn, Reset reloads, Restore defaults
// keeps the language and the connection, and the rules between controls
// hold. Every settings page's texts read whole in either language.

#include "../MainWindowFixture.h"
#include "FixedAudioDevices.h"
#include "StoreWriteLog.h"

#include "config/AdminConfig.h"
#include "core/StringConvert.h"
#include "intercom/UserRoleTexts.h"
#include "models/UsersModel.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/User.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using OrvanelCommon::Ui::UiLanguage;
using OrvanelCommon::Ui::UserRole;

const QString kGeneralGroup = QStringLiteral("General_settings");
const QStringList kBridgeStores = {QStringLiteral("uiLanguage"),
                                   QStringLiteral("inputDeviceName"),
                                   QStringLiteral("recordQueueSizeMs"),
                                   QStringLiteral("outputDeviceName"),
                                   QStringLiteral("playbackQueueSizeMs"),
                                   QStringLiteral("treeViewShowDeviceName"),
                                   QStringLiteral("treeViewShowAbonentName")};

class GeneralSettingsAreaTest : public MainWindowFixture
{
protected:
    GeneralSettingsAreaTest()
    {
        bridge->setInputDeviceName(QStringLiteral("Desk Mic"));
        bridge->setOutputDeviceName(QStringLiteral("Speakers"));
        bridge->setRecordQueueSizeMs(50);
        bridge->setPlaybackQueueSizeMs(60);
    }

    // The window with a session of `role` (a coordinator may use the
    // Settings tab), the Settings tab on its General page, and every store
    // the page edits followed. `before` runs in the window before the
    // session, while the page is not yet made.
    void OpenPage(UserRole role = UserRole::Admin, const std::function<void()>& before = {})
    {
        // A window follows the data being loaded, not loaded data it finds.
        bridge->setDataLoaded(false);
        ASSERT_NE(Start(), nullptr);
        if (before)
            before();
        if (role == UserRole::Coordinator)
        {
            QList<int> permissions;
            for (const wchar_t* name : {L"Settings", L"SettingsGeneral"})
                permissions.append(static_cast<int>(*OrvanelCommon::FindUiPermission(name)));
            bridge->setCurrentUserPermissions(permissions);
        }
        LogIn(role);
        Key(Qt::Key_F5);
        page = Named("generalSettingsArea");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(qobject_cast<QQuickItem*>(page)->isVisible());
        FollowStores();
    }

    // The window before any login, with the login form's settings view on
    // its General page.
    void OpenPreSessionPage()
    {
        ASSERT_NE(Start(), nullptr);
        Click(qobject_cast<QQuickItem*>(Named("connSettingsButton")));
        // The view opens on the connection profiles; General is its first
        // entry.
        QObject* entries = Named("settingsEntryList");
        ASSERT_NE(entries, nullptr);
        Click(qobject_cast<QQuickItem*>(EvalIn(entries, QStringLiteral("itemAtIndex(0)")).value<QObject*>()));
        page = Named("generalSettingsArea");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(qobject_cast<QQuickItem*>(page)->isVisible());
        FollowStores();
    }

    void FollowStores()
    {
        writes.Follow(Eval(QStringLiteral("appWindow.generalSettings")).value<QObject*>(), QStringLiteral("general."));
        writes.Follow(Eval(QStringLiteral("appWindow.connectionsLeftAreaSettings")).value<QObject*>(),
                      QStringLiteral("left."));
        writes.Follow(Eval(QStringLiteral("appWindow.connectionsRightAreaSettings")).value<QObject*>(),
                      QStringLiteral("right."));
        writes.Follow(bridge.get(), QStringLiteral("bridge."), kBridgeStores);
        writes.Follow(window, QStringLiteral("window."), {QStringLiteral("controlMode")});
    }

    // A control of the page by its object name, inside the item named
    // `inside` when given (the two Connections sides share their names).
    QObject* Control(const char* name, const char* inside = nullptr)
    {
        QObject* scope = inside ? Named(inside) : page;
        QObject* found = scope ? scope->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Set(QObject* control, const char* property, const QVariant& value)
    {
        ASSERT_NE(control, nullptr);
        control->setProperty(property, value);
        Settle();
    }
    bool Modified() { return page->property("modifiedByUser").toBool(); }
    // The writes since the last look, as one text.
    std::string Writes() { return writes.Take().join(' ').toStdString(); }
    bool ButtonsOn()
    {
        return Control("generalApplyButton")->property("enabled").toBool()
               && Control("generalResetButton")->property("enabled").toBool();
    }
    // The entry of a combo box whose text is `text`.
    int EntryOf(QObject* box, const QString& text)
    {
        return EvalIn(box, QStringLiteral("find(\"%1\", Qt.MatchExactly)").arg(text)).toInt();
    }
    // The entry of a value list box whose value is `value`.
    int EntryOfValue(QObject* box, int value)
    {
        return EvalIn(box, QStringLiteral("model.findIndex(entry => entry.number === %1)").arg(value)).toInt();
    }
    // A settings label, or an item of a type made from one.
    static bool IsSettingsLabel(const QObject* item)
    {
        for (const QMetaObject* type = item->metaObject(); type; type = type->superClass())
            if (QString::fromLatin1(type->className()).startsWith(QLatin1String("SettingsLabel")))
                return true;
        return false;
    }
    void ClickButton(const char* name) { Click(qobject_cast<QQuickItem*>(Control(name))); }
    bool NoticeShown() { return Named("restartNoticeDialog")->property("visible").toBool(); }

    OrvAdmin::testdouble::audiosection::ScopedFixedWaveAudio devices;
    guitest::StoreWriteLog writes;
    QObject* page = nullptr;
};

// A control and a change of it: a box's tick turned over, or a value.
struct ControlChange
{
    const char* name;
    const char* inside;
    const char* property;
    QVariant changed; // invalid: the tick turned over
};

TEST_F(GeneralSettingsAreaTest, NothingIsModifiedAfterCreationAndEachControlAloneModifiesThePageAndBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(ButtonsOn());
    EXPECT_TRUE(Control("generalRestoreDefaultsButton")->property("enabled").toBool());
    EXPECT_EQ(Writes(), "") << "making the page writes nothing";

    const ControlChange changes[] = {
        {"languageBox", nullptr, "currentIndex", 1},
        {"themeBox", nullptr, "currentIndex", 1},
        {"scaleSlider", nullptr, "value", 1.5},
        {"graphicsApiBox", nullptr, "currentIndex", 4},
        {"flagBox_showAudioIndicatorTickmarks", nullptr, "checked", {}},
        {"flagBox_saveBottomStackState", nullptr, "checked", {}},
        {"flagBox_compactMode", nullptr, "checked", {}},
        {"flagBox_autoApplyChanges", nullptr, "checked", {}},
        {"flagBox_confirmConnect", nullptr, "checked", {}},
        {"flagBox_confirmDisconnect", nullptr, "checked", {}},
        {"flagBox_showConnectionsToolbar", nullptr, "checked", {}},
        {"showDeviceNameBox", nullptr, "checked", {}},
        {"showAbonentNameBox", nullptr, "checked", {}},
        {"inputDeviceBox", nullptr, "currentIndex", 3},
        {"inputQueueField", nullptr, "text", QStringLiteral("120")},
        {"outputDeviceBox", nullptr, "currentIndex", 2},
        {"outputQueueField", nullptr, "text", QStringLiteral("130")},
        {"operatorButtonsTextSizeBox", nullptr, "value", 20},
        {"operatorGroupsTextSizeBox", nullptr, "value", 21},
        {"operatorForcedFullScreenBox", nullptr, "checked", {}},
        {"operatorForcedControlAreaBox", nullptr, "checked", {}},
        {"controlModeBox", nullptr, "currentIndex", 1},
        {"controlCellWidthField", nullptr, "text", QStringLiteral("400")},
        {"controlCellHeightField", nullptr, "text", QStringLiteral("500")},
        {"tabBox_lazyLoadTabs", nullptr, "checked", {}},
        {"tabBox_showConnectionsTab", nullptr, "checked", {}},
        {"tabBox_showDevicesTab", nullptr, "checked", {}},
        {"tabBox_showTrunksTab", nullptr, "checked", {}},
        {"tabBox_showAutomationTab", nullptr, "checked", {}},
        {"tabBox_showStatisticsTab", nullptr, "checked", {}},
        {"tabBox_showAudioProcessingTab", nullptr, "checked", {}},
        {"tabBox_showOperatorTab", nullptr, "checked", {}},
        {"tabBox_showServerStateTab", nullptr, "checked", {}},
        {"tabBox_showSettingsServerConfigTab", nullptr, "checked", {}},
        {"tabBox_showSettingsUsersTab", nullptr, "checked", {}},
        {"tabBox_showSettingsServersTab", nullptr, "checked", {}},
        {"tabBox_showSettingsMailServersTab", nullptr, "checked", {}},
        {"tabBox_showSettingsCustomAttributesTab", nullptr, "checked", {}},
        {"tabBox_showDevicesServicesTab", nullptr, "checked", {}},
        {"sideTabBox_showAbonentsTab", "connectionsLeftTabsArea", "checked", {}},
        {"sideTabBox_showPropertiesTab", "connectionsLeftTabsArea", "checked", {}},
        {"sideTabBox_showGroupsTab", "connectionsRightTabsArea", "checked", {}},
        {"sideTabBox_showDynamicPartnersTab", "connectionsRightTabsArea", "checked", {}},
    };
    for (const ControlChange& c : changes)
    {
        SCOPED_TRACE(c.inside ? std::string(c.inside) + "/" + c.name : std::string(c.name));
        QObject* control = Control(c.name, c.inside);
        ASSERT_NE(control, nullptr);
        const QVariant loaded = control->property(c.property);
        const QVariant changed = c.changed.isValid() ? c.changed : QVariant(!loaded.toBool());
        ASSERT_NE(loaded, changed) << "the change must differ from what was loaded";
        Set(control, c.property, changed);
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(ButtonsOn());
        Set(control, c.property, loaded);
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(ButtonsOn());
    }
    EXPECT_EQ(Writes(), "") << "no control writes before Apply";
}

// Every section is as wide as the first, and its labels keep the room of
// their column beside wide boxes and short fields alike.
TEST_F(GeneralSettingsAreaTest, EverySectionIsAsWideAsTheFirstAndItsLabelsKeepTheirColumn)
{
    ASSERT_NO_FATAL_FAILURE(
        OpenPage(UserRole::Admin, [this] { Eval(QStringLiteral("appWindow.generalSettings.showOperatorTab = true")); }));
    auto* first = qobject_cast<QQuickItem*>(Control("commonClientSettingsSection"));
    ASSERT_NE(first, nullptr);
    for (const char* name : {"commonClientSettingsSection", "generalInfoSection", "audioDeviceSettingsSection",
                             "operatorInterfaceSettingsSection", "controlAreaSettingsSection"})
    {
        SCOPED_TRACE(name);
        auto* section = qobject_cast<QQuickItem*>(Control(name));
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(section->isVisible());
        EXPECT_EQ(section->width(), first->width());
        int labels = 0;
        for (QQuickItem* item : section->findChildren<QQuickItem*>())
        {
            if (!item->isVisible() || !IsSettingsLabel(item))
                continue;
            ++labels;
            const qreal room = std::min<qreal>(item->implicitWidth(), 150);
            EXPECT_GE(item->width(), room) << item->property("text").toString().toStdString();
        }
        EXPECT_GE(labels, 3);
    }
}

// The page's title reads whole beside its buttons in either language: the
// Russian button texts are much longer than the English ones. Where all of
// it fits, the buttons end with the first section below them.
TEST_F(GeneralSettingsAreaTest, ThePageTitleIsNeverCoveredByItsButtons)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    auto* title = qobject_cast<QQuickItem*>(Control("pageTitle"));
    ASSERT_NE(title, nullptr);
    auto* section = qobject_cast<QQuickItem*>(Control("commonClientSettingsSection"));
    ASSERT_NE(section, nullptr);
    for (const UiLanguage language : {UiLanguage::ru_RU, UiLanguage::en_US})
    {
        SCOPED_TRACE(static_cast<int>(language));
        bridge->setUiLanguage(language);
        Settle();
        // The text's own extent, wherever the label is laid out.
        const QRectF text = title->mapRectToScene(QRectF(0, 0, title->implicitWidth(), title->height()));
        EXPECT_GE(title->width(), title->implicitWidth()) << title->property("text").toString().toStdString();
        for (const char* name : {"generalApplyButton", "generalResetButton", "generalRestoreDefaultsButton"})
        {
            auto* button = qobject_cast<QQuickItem*>(Control(name));
            ASSERT_NE(button, nullptr);
            const QRectF place = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            EXPECT_FALSE(text.intersects(place)) << name << " covers \""
                                                 << title->property("text").toString().toStdString() << "\"";
        }
        auto* restore = qobject_cast<QQuickItem*>(Control("generalRestoreDefaultsButton"));
        ASSERT_NE(restore, nullptr);
        const qreal rowEnd = restore->mapToScene(QPointF(restore->width(), 0)).x();
        const qreal sectionEnd = section->mapToScene(QPointF(section->width(), 0)).x();
        if (title->parentItem()->implicitWidth() <= section->width())
        {
            EXPECT_LE(rowEnd, sectionEnd + 1) << "the buttons run past the first section";
        }
    }
}

TEST_F(GeneralSettingsAreaTest, ApplyWritesTheStoresInTheirOrderAndReformatsTheTitlesOnTheNextTurn)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    (void)DataManagerCalls();
    Set(Control("languageBox"), "currentIndex", EntryOfValue(Control("languageBox"), 1));
    Set(Control("themeBox"), "currentIndex", 1);
    Set(Control("scaleSlider"), "value", 1.5);
    Set(Control("graphicsApiBox"), "currentIndex", 1);
    Set(Control("inputDeviceBox"), "currentIndex", EntryOf(Control("inputDeviceBox"), QStringLiteral("Headset Mic")));
    Set(Control("inputQueueField"), "text", QStringLiteral("120"));
    Set(Control("outputDeviceBox"), "currentIndex", EntryOf(Control("outputDeviceBox"), QStringLiteral("Headphones")));
    Set(Control("outputQueueField"), "text", QStringLiteral("130"));
    Set(Control("sideTabBox_showGroupsTab", "connectionsLeftTabsArea"), "checked", false);
    Set(Control("sideTabBox_showAbonentsTab", "connectionsRightTabsArea"), "checked", false);
    Set(Control("flagBox_confirmConnect"), "checked", true);
    Set(Control("showDeviceNameBox"), "checked", false);
    Set(Control("controlModeBox"), "currentIndex", 1);
    Set(Control("controlCellWidthField"), "text", QStringLiteral("400"));
    Set(Control("operatorGroupsTextSizeBox"), "value", 16);
    Set(Control("tabBox_showTrunksTab"), "checked", false);
    Set(Control("tabBox_showSettingsMailServersTab"), "checked", false);
    Set(Control("tabBox_showDevicesServicesTab"), "checked", true);
    ASSERT_EQ(Writes(), "");

    QSignalSpy notices(Named("restartNoticeDialog"), SIGNAL(opened()));
    EvalIn(page, QStringLiteral("applyChanges()"));
    EXPECT_EQ(Writes(), "bridge.uiLanguage general.currentTheme general.appScale general.graphicsAPI "
                        "bridge.inputDeviceName bridge.recordQueueSizeMs bridge.outputDeviceName "
                        "bridge.playbackQueueSizeMs left.showGroupsTab right.showAbonentsTab general.confirmConnect "
                        "bridge.treeViewShowDeviceName window.controlMode general.controlExtendedModeCellWidth "
                        "general.operatorLayoutGroupsTextPixelSize general.showTrunksTab "
                        "general.showSettingsMailServersTab general.showDevicesServicesTab");
    EXPECT_TRUE(DataManagerCalls().isEmpty()) << "the titles are formatted once control returns";
    Settle();
    EXPECT_EQ(DataManagerCalls(), QStringList{QStringLiteral("updateAbonentsTitleFormatting()")});
    EXPECT_EQ(notices.count(), 1);
    EXPECT_FALSE(Modified());

    EXPECT_EQ(bridge->uiLanguage(), UiLanguage::ru_RU);
    EXPECT_EQ(bridge->inputDeviceName(), QStringLiteral("Headset Mic"));
    EXPECT_EQ(bridge->recordQueueSizeMs(), 120);
    EXPECT_EQ(bridge->playbackQueueSizeMs(), 130);
    EXPECT_FALSE(bridge->treeViewShowDeviceName());
    EXPECT_TRUE(bridge->treeViewShowAbonentName());
    Stop();
    EXPECT_EQ(Stored(kGeneralGroup, QStringLiteral("appScale")).toDouble(), 1.5);
    EXPECT_EQ(Stored(kGeneralGroup, QStringLiteral("graphicsAPI")).toInt(), 1);
    EXPECT_EQ(Stored(kGeneralGroup, QStringLiteral("currentTheme")).toInt(), 2);
    EXPECT_EQ(Stored(kGeneralGroup, QStringLiteral("storedControlMode")).toString(), QStringLiteral("Extended"));
    EXPECT_EQ(Stored(kGeneralGroup, QStringLiteral("controlExtendedModeCellWidth")).toInt(), 400);
    EXPECT_FALSE(Stored(QStringLiteral("Connections_Left_Area"), QStringLiteral("showGroupsTab")).toBool());
    EXPECT_FALSE(Stored(QStringLiteral("Connections_Right_Area"), QStringLiteral("showAbonentsTab")).toBool());
}

TEST_F(GeneralSettingsAreaTest, TheRestartNoticeComesOnceForWhatActsAtTheNextStartAndNeverForTheRest)
{
    struct Change
    {
        const char* name;
        const char* property;
        QVariant value;
    };
    const struct
    {
        const char* what;
        std::vector<Change> changes;
        int notices;
    } cases[] = {
        {"language", {{"languageBox", "currentIndex", 1}}, 1},
        {"scale", {{"scaleSlider", "value", 1.5}}, 1},
        {"graphics interface", {{"graphicsApiBox", "currentIndex", 2}}, 1},
        {"language, scale and graphics interface",
         {{"languageBox", "currentIndex", 1}, {"scaleSlider", "value", 2.0}, {"graphicsApiBox", "currentIndex", 3}},
         1},
        {"theme", {{"themeBox", "currentIndex", 2}}, 0},
        {"devices", {{"inputDeviceBox", "currentIndex", 3}, {"outputDeviceBox", "currentIndex", 2}}, 0},
        {"a flag", {{"flagBox_confirmDisconnect", "checked", true}}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenPage());
        QSignalSpy notices(Named("restartNoticeDialog"), SIGNAL(opened()));
        for (const Change& change : c.changes)
            Set(Control(change.name), change.property, change.value);
        ClickButton("generalApplyButton");
        EXPECT_EQ(notices.count(), c.notices);
        EXPECT_EQ(NoticeShown(), c.notices > 0);
        EXPECT_FALSE(Modified());
        Stop();
    }
}

TEST_F(GeneralSettingsAreaTest, AutoApplyStoresOnTheNextTurnOnlyOnceItIsStoredOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // Ticked on the page but not yet stored: applied by hand once.
    Set(Control("flagBox_autoApplyChanges"), "checked", true);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Writes(), "");
    ClickButton("generalApplyButton");
    EXPECT_EQ(Writes(), "general.autoApplyChanges");

    // From now on each edit stores itself once control returns.
    QObject* box = Control("flagBox_confirmConnect");
    box->setProperty("checked", true);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Writes(), "") << "not within the edit";
    Settle();
    EXPECT_EQ(Writes(), "general.confirmConnect");
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(ButtonsOn());
    EXPECT_TRUE(Eval(QStringLiteral("appWindow.generalSettings.confirmConnect")).toBool());
}

// The page lives from login to logout: a store another part of the client
// writes meanwhile must not be written back by auto-apply; the page loads it
// instead, and the user's own edits still apply themselves.
TEST_F(GeneralSettingsAreaTest, AutoApplyNeverWritesBackWhatAnotherPartOfTheClientWrote)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(
        UserRole::Admin, [this] { Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = true")); }));
    Set(Control("graphicsApiBox"), "currentIndex", 2);
    ASSERT_EQ(Writes(), "general.graphicsAPI");

    // As the window does after a scene graph error, and as another view
    // might change the others.
    Eval(QStringLiteral("appWindow.generalSettings.graphicsAPI = 0"));
    Eval(QStringLiteral("appWindow.generalSettings.confirmConnect = true"));
    Eval(QStringLiteral("appWindow.connectionsLeftAreaSettings.showGroupsTab = false"));
    Eval(QStringLiteral("appWindow.controlMode = 2"));
    bridge->setTreeViewShowAbonentName(false);
    Settle();
    EXPECT_EQ(Writes(), "general.graphicsAPI general.confirmConnect left.showGroupsTab window.controlMode "
                        "bridge.treeViewShowAbonentName")
        << "only the changes made elsewhere";
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.graphicsAPI")).toInt(), 0);
    EXPECT_TRUE(Eval(QStringLiteral("appWindow.generalSettings.confirmConnect")).toBool());
    EXPECT_EQ(Eval(QStringLiteral("appWindow.controlMode")).toInt(), 2);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Control("graphicsApiBox")->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(Control("flagBox_confirmConnect")->property("checked").toBool());
    EXPECT_FALSE(Control("sideTabBox_showGroupsTab", "connectionsLeftTabsArea")->property("checked").toBool());
    EXPECT_EQ(Control("controlModeBox")->property("currentIndex").toInt(), 2);
    EXPECT_FALSE(Control("showAbonentNameBox")->property("checked").toBool());

    Set(Control("flagBox_confirmDisconnect"), "checked", true);
    EXPECT_EQ(Writes(), "general.confirmDisconnect");

    // Without auto-apply the page keeps its edits and counts as modified.
    Set(Control("flagBox_autoApplyChanges"), "checked", false);
    EXPECT_EQ(Writes(), "general.autoApplyChanges");
    Set(Control("flagBox_saveBottomStackState"), "checked", true);
    Eval(QStringLiteral("appWindow.generalSettings.confirmConnect = false"));
    Settle();
    EXPECT_EQ(Writes(), "general.confirmConnect");
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Control("flagBox_saveBottomStackState")->property("checked").toBool());
    EXPECT_TRUE(Control("flagBox_confirmConnect")->property("checked").toBool()) << "shown at the next reset";
}

TEST_F(GeneralSettingsAreaTest, ResetReloadsEveryControlFromItsStore)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    Set(Control("themeBox"), "currentIndex", 1);
    Set(Control("inputQueueField"), "text", QStringLiteral("333"));
    Set(Control("flagBox_confirmDisconnect"), "checked", true);
    Set(Control("controlCellHeightField"), "text", QStringLiteral("777"));
    Set(Control("tabBox_showAutomationTab"), "checked", false);
    QObject* selector = Control("sideTabBox_showSelectorTab", "connectionsRightTabsArea");
    const bool selectorStored = selector->property("checked").toBool();
    Set(selector, "checked", !selectorStored);
    // A store changed elsewhere while the page is open shows on the reset.
    Eval(QStringLiteral("appWindow.generalSettings.confirmConnect = true"));
    ASSERT_TRUE(Modified());

    ClickButton("generalResetButton");
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(ButtonsOn());
    EXPECT_EQ(Control("themeBox")->property("currentIndex").toInt(), 0);
    EXPECT_EQ(Control("inputQueueField")->property("text").toString(), QStringLiteral("50"));
    EXPECT_FALSE(Control("flagBox_confirmDisconnect")->property("checked").toBool());
    EXPECT_TRUE(Control("flagBox_confirmConnect")->property("checked").toBool());
    EXPECT_EQ(Control("controlCellHeightField")->property("text").toString(), QStringLiteral("300"));
    EXPECT_TRUE(Control("tabBox_showAutomationTab")->property("checked").toBool());
    EXPECT_EQ(selector->property("checked").toBool(), selectorStored);
    EXPECT_EQ(Writes(), "general.confirmConnect") << "only the test's own write";
}

TEST_F(GeneralSettingsAreaTest, RestoreDefaultsKeepsLanguageAndConnectionAndCancelChangesNothing)
{
    // Stores away from their defaults, in Russian.
    ASSERT_NE(Start(), nullptr);
    Stop();
    Store(kGeneralGroup, QStringLiteral("appScale"), 2.0);
    Store(kGeneralGroup, QStringLiteral("confirmConnect"), true);
    Store(kGeneralGroup, QStringLiteral("showTrunksTab"), false);
    Store(kGeneralGroup, QStringLiteral("controlDefaultModeCellWidth"), 640);
    Store(QStringLiteral("Connections_Left_Area"), QStringLiteral("showGroupsTab"), false);
    bridge->setUiLanguage(UiLanguage::ru_RU);
    bridge->setTreeViewShowAbonentName(false);
    bridge->setRecordQueueSizeMs(400);
    bridge->setServerConnectionId(QStringLiteral("profile-7"));
    // Before a login, from the login form: the defaults bring back tabs
    // that a session here could not fill.
    ASSERT_NO_FATAL_FAILURE(OpenPreSessionPage());
    const QString connection = bridge->serverConnectionId();
    ASSERT_FALSE(connection.isEmpty());
    ASSERT_FALSE(Modified());

    ClickButton("generalRestoreDefaultsButton");
    QObject* dialog = Named("restoreDefaultsDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->property("visible").toBool());
    EvalIn(dialog, QStringLiteral("reject()"));
    Settle();
    EXPECT_EQ(Writes(), "") << "Cancel changes nothing";
    EXPECT_EQ(Control("scaleSlider")->property("value").toDouble(), 2.0);

    QSignalSpy notices(Named("restartNoticeDialog"), SIGNAL(opened()));
    ClickButton("generalRestoreDefaultsButton");
    EvalIn(dialog, QStringLiteral("accept()"));
    Settle();
    const QStringList restored = writes.Take();
    for (const char* store : {"general.appScale", "general.confirmConnect", "general.showTrunksTab",
                              "general.controlDefaultModeCellWidth", "left.showGroupsTab",
                              "bridge.treeViewShowAbonentName", "bridge.recordQueueSizeMs"})
        EXPECT_TRUE(restored.contains(QString::fromLatin1(store))) << store << " in " << restored.join(' ').toStdString();
    EXPECT_FALSE(restored.contains(QStringLiteral("bridge.uiLanguage")));
    EXPECT_EQ(bridge->uiLanguage(), UiLanguage::ru_RU);
    EXPECT_EQ(bridge->serverConnectionId(), connection);
    EXPECT_EQ(bridge->recordQueueSizeMs(), OrvAdmin::AdminConfig().RecordQueueSizeMs);
    EXPECT_TRUE(bridge->treeViewShowAbonentName());
    EXPECT_EQ(notices.count(), 0) << "no restart notice, though the scale changed";
    // The page shows the defaults and counts as not modified.
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Control("scaleSlider")->property("value").toDouble(), 1.0);
    EXPECT_FALSE(Control("flagBox_confirmConnect")->property("checked").toBool());
    EXPECT_TRUE(Control("tabBox_showTrunksTab")->property("checked").toBool());
    EXPECT_TRUE(Control("sideTabBox_showGroupsTab", "connectionsLeftTabsArea")->property("checked").toBool());
    EXPECT_EQ(Control("controlCellWidthField")->property("text").toString(), QStringLiteral("150"));
    EXPECT_EQ(Control("languageBox")->property("currentIndex").toInt(), EntryOfValue(Control("languageBox"), 1));
}

TEST_F(GeneralSettingsAreaTest, OneTitleOptionStaysTickedWhoeverUnticksTheOther)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QObject* device = Control("showDeviceNameBox");
    QObject* abonent = Control("showAbonentNameBox");
    const struct
    {
        const char* what;
        bool deviceBefore, abonentBefore;
        QObject* unticked;
        bool deviceAfter, abonentAfter;
    } cases[] = {
        {"device name off, abonent name on", true, true, device, false, true},
        {"abonent name off, device name on", true, true, abonent, true, false},
        {"device name off while abonent name is off", true, false, device, false, true},
        {"abonent name off while device name is off", false, true, abonent, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Set(device, "checked", true);
        Set(abonent, "checked", true);
        Set(device, "checked", c.deviceBefore);
        Set(abonent, "checked", c.abonentBefore);
        Set(c.unticked, "checked", false);
        EXPECT_EQ(device->property("checked").toBool(), c.deviceAfter);
        EXPECT_EQ(abonent->property("checked").toBool(), c.abonentAfter);
    }

    // A reset over both options stored off (device name first, then
    // abonent name) ticks the device name again, and Apply then never
    // stores both off.
    bridge->setTreeViewShowDeviceName(false);
    bridge->setTreeViewShowAbonentName(false);
    ClickButton("generalResetButton");
    EXPECT_TRUE(device->property("checked").toBool());
    EXPECT_FALSE(abonent->property("checked").toBool());
    ClickButton("generalApplyButton");
    EXPECT_TRUE(bridge->treeViewShowDeviceName());
    EXPECT_FALSE(bridge->treeViewShowAbonentName());
}

TEST_F(GeneralSettingsAreaTest, TheOperatorBoxHidesAndReloadsItsSectionAndTheConnectionsBoxHidesTheToolbarRow)
{
    ASSERT_NO_FATAL_FAILURE(
        OpenPage(UserRole::Admin, [this] { Eval(QStringLiteral("appWindow.generalSettings.showOperatorTab = true")); }));
    auto* operatorSection = qobject_cast<QQuickItem*>(Control("operatorInterfaceSettingsSection"));
    ASSERT_NE(operatorSection, nullptr);
    EXPECT_TRUE(operatorSection->isVisible());
    Set(Control("operatorGroupsTextSizeBox"), "value", 22);
    Set(Control("tabBox_showOperatorTab"), "checked", false);
    EXPECT_FALSE(operatorSection->isVisible());
    EXPECT_EQ(Control("operatorGroupsTextSizeBox")->property("value").toInt(),
              Eval(QStringLiteral("appWindow.generalSettings.operatorLayoutGroupsTextPixelSize")).toInt())
        << "the hidden section's edits are dropped";
    Set(Control("tabBox_showOperatorTab"), "checked", true);
    EXPECT_TRUE(operatorSection->isVisible());
    EXPECT_FALSE(Modified());

    // Leaving the page for another entry keeps the section's edits.
    Set(Control("operatorGroupsTextSizeBox"), "value", 22);
    Key(Qt::Key_F1);
    Key(Qt::Key_F5);
    EXPECT_EQ(Control("operatorGroupsTextSizeBox")->property("value").toInt(), 22);
    ClickButton("generalResetButton");

    // The toolbar row follows the pending Connections box; its box is
    // written all the same.
    auto* toolbar = qobject_cast<QQuickItem*>(Control("flagBox_showConnectionsToolbar"));
    Set(Control("tabBox_showConnectionsTab"), "checked", true);
    EXPECT_TRUE(toolbar->isVisible());
    Set(toolbar, "checked", false);
    Set(Control("tabBox_showConnectionsTab"), "checked", false);
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(toolbar->property("checked").toBool()) << "the hidden box keeps its value";
    ClickButton("generalApplyButton");
    EXPECT_FALSE(Eval(QStringLiteral("appWindow.generalSettings.showConnectionsToolbar")).toBool());
}

TEST_F(GeneralSettingsAreaTest, ChoosingSystemStoresZeroAndAStoredValueNoBoxListsShowsNoChoiceAndIsKept)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QObject* theme = Control("themeBox");
    Set(theme, "currentIndex", EntryOf(theme, QStringLiteral("System")));
    ClickButton("generalApplyButton");
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.currentTheme")).toInt(), 0);
    Stop();

    // A graphics interface this program does not know, from another file.
    Store(kGeneralGroup, QStringLiteral("graphicsAPI"), 9);
    Store(kGeneralGroup, QStringLiteral("currentTheme"), 7);
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    EXPECT_EQ(Control("graphicsApiBox")->property("currentIndex").toInt(), -1);
    EXPECT_EQ(Control("themeBox")->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(Modified()) << "a graphics interface is always to be chosen";
    ClickButton("generalApplyButton");
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.graphicsAPI")).toInt(), 9) << "nothing chosen, nothing written";
    EXPECT_TRUE(Modified());
    Set(Control("graphicsApiBox"), "currentIndex", 0);
    ClickButton("generalApplyButton");
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.graphicsAPI")).toInt(), 0);
    EXPECT_FALSE(Modified());
}

// A new language gives the boxes of translated entries new lists. The theme
// the user chose stays chosen through it, on the page and in the store,
// whether the language is applied alone or with the theme.
TEST_F(GeneralSettingsAreaTest, ALanguageSwitchKeepsTheThemeChosenAndStored)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // The program retranslates every binding on a new language.
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    QObject* language = Control("languageBox");
    QObject* theme = Control("themeBox");
    const int dark = EntryOfValue(theme, 2);
    const int system = EntryOfValue(theme, 0);
    ASSERT_GT(dark, 0) << "Dark is not the first entry, to which a new list falls back";
    // The user's choice, as the box reports it.
    const auto choose = [&](int entry) { EvalIn(theme, QStringLiteral("currentIndex = %1; activated(%1)").arg(entry)); };
    choose(dark);
    ClickButton("generalApplyButton");
    ASSERT_EQ(Eval(QStringLiteral("appWindow.generalSettings.currentTheme")).toInt(), 2);

    struct Case
    {
        const char* name;
        int language;
        int themeEntry; // -1: the theme left as it is
        int stored;
    };
    const Case cases[] = {
        {"Russian alone", 1, -1, 2},
        {"English with System", 0, system, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Set(language, "currentIndex", EntryOfValue(language, c.language));
        if (c.themeEntry >= 0)
            choose(c.themeEntry);
        ClickButton("generalApplyButton");
        Settle();
        EXPECT_EQ(static_cast<int>(bridge->uiLanguage()), c.language);
        EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.currentTheme")).toInt(), c.stored);
        EXPECT_EQ(EvalIn(theme, QStringLiteral("currentValue")).toInt(), c.stored);
        EXPECT_FALSE(Modified());
        // The restart notice of the language.
        EvalIn(Named("restartNoticeDialog"), QStringLiteral("close()"));
        Settle();
    }
}

// The rows for administrators and the session's own rows: the password
// change for every user of a loaded session (a coordinator here: operators
// have no Settings tab), the debug log, the data folder
// and three tab rows for administrators only, none before a login.
TEST_F(GeneralSettingsAreaTest, TheSessionsAndTheAdministratorsRowsShowOnlyForThem)
{
    const struct
    {
        const char* what;
        bool loggedIn;
        UserRole role;
        bool password, adminRows;
    } cases[] = {
        {"administrator", true, UserRole::Admin, true, true},
        {"coordinator", true, UserRole::Coordinator, true, false},
        {"before a login", false, UserRole::Admin, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.loggedIn)
        {
            ASSERT_NO_FATAL_FAILURE(OpenPage(c.role));
        }
        else
        {
            bridge->setDataLoaded(false);
            bridge->setCurrentUserRole(c.role);
            ASSERT_NO_FATAL_FAILURE(OpenPreSessionPage());
        }
        const auto shown = [this](const char* name) { return qobject_cast<QQuickItem*>(Control(name))->isVisible(); };
        EXPECT_EQ(shown("changePasswordButton"), c.password);
        EXPECT_EQ(shown("logsLink"), c.adminRows);
        EXPECT_EQ(shown("dataFolderLink"), c.adminRows);
        for (const char* row : {"tabBox_showStatisticsTab", "tabBox_showSettingsUsersTab",
                                "tabBox_showSettingsMailServersTab"})
            EXPECT_EQ(shown(row), c.adminRows) << row;
        EXPECT_FALSE(Modified());
        Stop();
    }
}

TEST_F(GeneralSettingsAreaTest, ChangePasswordOpensTheWindowsDialogForTheLoggedInUserUnderTheButtonsText)
{
    bridge->setLoginUserName(QStringLiteral("harbour"));
    ASSERT_NO_FATAL_FAILURE(OpenPage(UserRole::Coordinator));
    ClickButton("changePasswordButton");
    QObject* dialog = Named("passwordChangeDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("opened").toBool());
    EXPECT_EQ(dialog->property("userlogin").toString(), QStringLiteral("harbour"));
    EXPECT_EQ(dialog->property("dialogLabel").toString(), QStringLiteral("Change password"));
}

// Every text of every settings page reads whole in either language, in the
// window of a 1366 x 768 laptop at scale 1 and in the 960 x 600 logical
// pixels of a 1920 x 1200 one at scale 2: no label, caption or heading is
// elided or wider than its item (a page wider than the window scrolls
// sideways). The tables that show rows have one each: a user, a session.
TEST_F(GeneralSettingsAreaTest, EveryTextOfEverySettingsPageReadsWholeInEitherLanguage)
{
    OrvAdmin::Ui::UsersModel users{*rest};
    RestApi::User user;
    user.id = L"u-1";
    user.name = L"shift-coordinator";
    user.role = OrvanelCommon::UserRole::Coordinator;
    user.blocked = true;
    user.blockReason = L"Too many attempts";
    user.passwordExpirationTime = 1735689600000;
    users.AddUser(user);
    contextObjects = {{QStringLiteral("_users_model"), &users}};
    // The window goes before the model it shows.
    const auto stop = qScopeGuard([this] { Stop(); });
    const QVariantList sessions = {
        QVariantMap{{QStringLiteral("id"), QStringLiteral("s-1")},
                    {QStringLiteral("name"), QStringLiteral("shift-coordinator")},
                    {QStringLiteral("role"), QStringLiteral("Coordinator")},
                    {QStringLiteral("time_of_creation"), QStringLiteral("Wed Jan 1 08:00:00 2025")},
                    {QStringLiteral("last_activity_time"), QStringLiteral("Wed Jan 1 09:30:00 2025")}}};
    const char* const pages[] = {
        "generalEntry",     "serverConfigEntry", "administrationEntry", "connectionProfilesEntry",
        "mailServersEntry", "tableColumnsEntry", "shortcutsEntry",      "customAttributesEntry"};
    const struct
    {
        const char* what;
        UiLanguage language;
        QSize window;
    } cases[] = {
        {"Russian, 1366 x 768 at scale 1", UiLanguage::ru_RU, {1366, 768}},
        {"Russian, 1920 x 1200 at scale 2", UiLanguage::ru_RU, {960, 600}},
        {"English, 1366 x 768 at scale 1", UiLanguage::en_US, {1366, 768}},
        {"English, 1920 x 1200 at scale 2", UiLanguage::en_US, {960, 600}},
    };
    for (const auto& c : cases)
    {
        // The pages made in their language, as after a start in it.
        bridge->setUiLanguage(c.language);
        ASSERT_NO_FATAL_FAILURE(OpenPage());
        Q_EMIT bridge->sessionsInfoChanged(sessions);
        window->resize(c.window);
        Settle();
        QObject* entries = Named("settingsEntryList");
        ASSERT_NE(entries, nullptr);
        for (int entry = 0; entry < static_cast<int>(std::size(pages)); ++entry)
        {
            SCOPED_TRACE(std::string(c.what) + ", " + pages[entry]);
            Click(qobject_cast<QQuickItem*>(
                EvalIn(entries, QStringLiteral("itemAtIndex(%1)").arg(entry)).value<QObject*>()));
            auto* shown = Named(pages[entry])->property("item").value<QQuickItem*>();
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(shown->isVisible());
            // The items as drawn: a table's cells and a repeater's rows have
            // no object parent.
            std::vector<QQuickItem*> items{shown};
            for (std::size_t next = 0; next < items.size(); ++next)
                for (QQuickItem* child : items[next]->childItems())
                    items.push_back(child);
            int texts = 0;
            for (const QQuickItem* item : items)
            {
                const QVariant truncated = item->property("truncated");
                const QString text = item->property("text").toString();
                if (!truncated.isValid() || text.isEmpty() || !item->isVisible())
                    continue;
                ++texts;
                EXPECT_FALSE(truncated.toBool()) << "\"" << text.toStdString() << "\" is elided";
                EXPECT_LE(item->property("contentWidth").toReal(), item->width() + 0.5)
                    << "\"" << text.toStdString() << "\" is wider than its item";
            }
            EXPECT_GE(texts, 3);
        }
        // The tab opens on the entry it showed last: General for the next.
        Click(qobject_cast<QQuickItem*>(EvalIn(entries, QStringLiteral("itemAtIndex(0)")).value<QObject*>()));
        Stop();
    }
}
} // namespace
