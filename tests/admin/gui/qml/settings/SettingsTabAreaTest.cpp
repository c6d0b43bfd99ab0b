// The Settings tab over the real QML bridge (the user's role and
// permissions), the main window's stand-in (the page flags and automatic
// apply) and a settings file in a temporary folder, with stub pages given to
// the tab in place of the program's: which entries are offered, the
// remembered entry, the rebuild when a flag changes, pre-session mode, the
// resolution of unsaved edits before another page is shown, and the Russian
// entry titles.

#include "../../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"
#include "support/UnstoredProfiles.h"

#include "intercom/UserRoleTexts.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/UsersModel.h"


#include <QtCore/QAbstractItemModel>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using SettingsTabPermission = OrvanelCommon::UiPermission;
using SettingsTabTitles = std::vector<std::string>;

const SettingsTabTitles kSettingsTabAllTitles{"General",      "Complex parameters", "Administration",
                                              "Connection profiles", "Mail servers", "Table columns",
                                              "Shortcuts",    "Custom attributes"};

// The settings permissions of a Coordinator who holds them all.
const std::vector<SettingsTabPermission> kSettingsTabAllPermissions{
    SettingsTabPermission::SettingsGeneral,     SettingsTabPermission::SettingsServerConfig,
    SettingsTabPermission::SettingsUsers,       SettingsTabPermission::SettingsServers,
    SettingsTabPermission::SettingsMailServers, SettingsTabPermission::SettingsTableColumns,
    SettingsTabPermission::SettingsShortcuts,   SettingsTabPermission::SettingsCustomAttributes};

// The general settings' page flags of the tab.
const char* const kSettingsTabFlags[] = {"showSettingsServerConfigTab", "showSettingsUsersTab",
                                         "showSettingsServersTab", "showSettingsMailServersTab",
                                         "showSettingsCustomAttributesTab"};

// The tab in a host. With `stubPages` each entry's page is a stub named
// "page<position>": the Administration page (2) offers none of the four page
// members, as the real one; the others offer all four and log their calls
// (and the host's continuations) in their `log`.
QString SettingsTabHost(bool preSession, bool stubPages)
{
    QString qml = QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: host
    width: 800
    height: 600

    component StubPage: FocusScope {
        property bool modifiedByUser: false
        property bool canApplyChanges: true
        property var log: []
        function applyChanges() { log.push("apply"); modifiedByUser = false }
        function resetChanges() { log.push("reset"); modifiedByUser = false }
    }
    component MemberlessPage: FocusScope {}
)");
    QString pages;
    for (int position = 0; stubPages && position < 8; ++position)
    {
        qml += QStringLiteral("    Component { id: page%1; %2 { objectName: \"page%1\" } }\n")
                   .arg(position)
                   .arg(position == 2 ? QStringLiteral("MemberlessPage") : QStringLiteral("StubPage"));
        pages += (position ? QStringLiteral(", page") : QStringLiteral("page")) + QString::number(position);
    }
    qml += QStringLiteral(R"(
    SettingsTabArea {
        id: tab
        objectName: "tab"
        anchors.fill: parent
        focus: true
        isCurrent: true
        showPreSession: %1
        %2
    }
}
)")
               .arg(preSession ? QStringLiteral("true") : QStringLiteral("false"),
                    stubPages ? QStringLiteral("pageComponents: [") + pages + QStringLiteral("]") : QString());
    return qml;
}

class SettingsTabAreaTest : public BridgeFixture
{
protected:
    SettingsTabAreaTest()
    {
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness.SetContextProperty(QStringLiteral("_server_conn_model"), &m_profiles.sorted);
        harness.SetContextProperty(QStringLiteral("_users_model"), &m_settingsTabUsers);
        // The Mail servers page lists the servers' mail servers.
        harness.SetContextProperty(QStringLiteral("_mail_server_model"), &m_settingsTabMailSorted);
        harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), false);
    }

    void Load(bool preSession = false, bool stubPages = true)
    {
        host = harness.Load(SettingsTabHost(preSession, stubPages));
        ASSERT_NE(host, nullptr);
        tab = harness.Find(QStringLiteral("tab"));
        list = harness.Find(QStringLiteral("settingsEntryList"));
        stack = harness.Find(QStringLiteral("settingsPages"));
        harness.Settle();
    }

    QVariant Run(QObject* scope, const QString& expression) { return harness.Eval(scope, expression); }

    // The titles of the list's rows, as drawn.
    SettingsTabTitles Titles()
    {
        // The list lays its rows out for the next frame.
        harness.Grab();
        SettingsTabTitles titles;
        const int count = list->property("count").toInt();
        for (int row = 0; row < count; ++row)
        {
            QQuickItem* item = Row(row);
            titles.push_back(item ? item->property("text").toString().toStdString() : "(no row)");
        }
        return titles;
    }
    QQuickItem* Row(int row)
    {
        return qobject_cast<QQuickItem*>(Run(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
    }
    void ClickRow(int row)
    {
        harness.Grab();
        QQuickItem* item = Row(row);
        ASSERT_NE(item, nullptr) << "no row " << row;
        harness.Click(item);
    }
    int Highlighted() { return list->property("currentIndex").toInt(); }
    // The loader the page stack shows, by its name ("generalEntry", ...).
    std::string Shown()
    {
        auto* shown = stack->property("currentItem").value<QObject*>();
        return shown ? shown->objectName().toStdString() : "(none)";
    }
    // The page the stack shows ("page3"; "" for a loader with none).
    QObject* ShownPage()
    {
        auto* shown = stack->property("currentItem").value<QObject*>();
        return shown ? shown->property("item").value<QObject*>() : nullptr;
    }
    QObject* Page(int position) { return harness.Find(QStringLiteral("page%1").arg(position)); }
    std::string PageLog(int position)
    {
        return Run(Page(position), QStringLiteral("log.join(',')")).toString().toStdString();
    }
        // The tab's own names are reached in the scope of one of its items.
    QObject* Dialog() { return Run(list, QStringLiteral("apply_unsaved_dialog")).value<QObject*>(); }
    void ClickDialogButton(const char* button)
    {
        harness.Grab();
        harness.Click(qobject_cast<QQuickItem*>(
            Run(list, QStringLiteral("apply_unsaved_dialog.standardButton(%1)").arg(QLatin1String(button)))
                .value<QObject*>()));
    }

    QObject* General() { return harness.AppWindow()->property("generalSettings").value<QObject*>(); }
    void SetFlag(const char* flag, bool on) { General()->setProperty(flag, on); }

    void Coordinator(const std::vector<SettingsTabPermission>& permissions)
    {
        QList<int> numbers;
        for (SettingsTabPermission permission : permissions)
            numbers.append(static_cast<int>(permission));
        bridge->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Coordinator);
        bridge->setCurrentUserPermissions(numbers);
    }

    // The remembered entry in the settings file, as another reader sees it.
    QVariant Stored()
    {
        QSettings settings;
        return settings.value(QStringLiteral("SettingsTabArea/currentAllEntriesIndex"));
    }
    void Store(const QVariant& value)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("SettingsTabArea/currentAllEntriesIndex"), value);
        settings.sync();
    }
    bool SettingsFileHasTabGroup()
    {
        QSettings settings;
        return settings.childGroups().contains(QStringLiteral("SettingsTabArea"));
    }

    // The settings file the program would use, in the test's folder.
    guitest::TempAppSettings m_appSettings;
    // The profiles the Connection profiles page reads.
    guitest::UnstoredProfiles m_profiles;
    Ui::UsersModel m_settingsTabUsers{*rest};
    Ui::MailServersModel m_settingsTabMail{*rest};
    Ui::MailServersSortModel m_settingsTabMailSorted{&m_settingsTabMail};
    // Declared last: the view goes before the models and the bridge.
    guitest::QmlViewHarness harness;
    QQuickItem* host = nullptr;
    QQuickItem* tab = nullptr;
    QQuickItem* list = nullptr;
    QQuickItem* stack = nullptr;
};

TEST_F(SettingsTabAreaTest, TheOfferedEntriesFollowTheRolePermissionsAndPageFlags)
{
    const auto P = [](std::initializer_list<SettingsTabPermission> list) {
        return std::vector<SettingsTabPermission>(list);
    };
    const struct
    {
        const char* what;
        bool coordinator;
        std::vector<SettingsTabPermission> permissions; // a Coordinator's
        std::vector<const char*> flagsOff;
        SettingsTabTitles titles;
    } cases[] = {
        {"another role: every permission", false, {}, {}, kSettingsTabAllTitles},
        {"Coordinator with every settings permission", true, kSettingsTabAllPermissions, {}, kSettingsTabAllTitles},
        {"Coordinator without any", true, {}, {}, {}},
        {"Coordinator with some",
         true,
         P({SettingsTabPermission::SettingsGeneral, SettingsTabPermission::SettingsServers,
            SettingsTabPermission::SettingsShortcuts, SettingsTabPermission::Settings}),
         {},
         {"General", "Connection profiles", "Shortcuts"}},
        {"Coordinator with the others",
         true,
         P({SettingsTabPermission::SettingsServerConfig, SettingsTabPermission::SettingsUsers,
            SettingsTabPermission::SettingsMailServers, SettingsTabPermission::SettingsTableColumns,
            SettingsTabPermission::SettingsCustomAttributes}),
         {},
         {"Complex parameters", "Administration", "Mail servers", "Table columns", "Custom attributes"}},
        {"server configuration flag off",
         false,
         {},
         {"showSettingsServerConfigTab"},
         {"General", "Administration", "Connection profiles", "Mail servers", "Table columns", "Shortcuts",
          "Custom attributes"}},
        {"users flag off",
         false,
         {},
         {"showSettingsUsersTab"},
         {"General", "Complex parameters", "Connection profiles", "Mail servers", "Table columns", "Shortcuts",
          "Custom attributes"}},
        {"servers flag off",
         false,
         {},
         {"showSettingsServersTab"},
         {"General", "Complex parameters", "Administration", "Mail servers", "Table columns", "Shortcuts",
          "Custom attributes"}},
        {"mail servers flag off",
         false,
         {},
         {"showSettingsMailServersTab"},
         {"General", "Complex parameters", "Administration", "Connection profiles", "Table columns", "Shortcuts",
          "Custom attributes"}},
        {"custom attributes flag off",
         false,
         {},
         {"showSettingsCustomAttributesTab"},
         {"General", "Complex parameters", "Administration", "Connection profiles", "Mail servers", "Table columns",
          "Shortcuts"}},
        {"every flag off", false, {}, std::vector<const char*>(std::begin(kSettingsTabFlags), std::end(kSettingsTabFlags)),
         {"General", "Table columns", "Shortcuts"}},
        {"flag on, permission missing",
         true,
         P({SettingsTabPermission::SettingsGeneral, SettingsTabPermission::SettingsMailServers}),
         {"showSettingsMailServersTab"},
         {"General"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.coordinator)
            Coordinator(c.permissions);
        else
            bridge->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);
        for (const char* flag : kSettingsTabFlags)
            SetFlag(flag, true);
        for (const char* flag : c.flagsOff)
            SetFlag(flag, false);
        Load();
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(Highlighted(), c.titles.empty() ? -1 : 0);
        if (c.titles.empty())
        {
            EXPECT_EQ(Shown(), "generalEntry") << "the stack keeps its first loader";
            EXPECT_EQ(ShownPage(), nullptr) << "which shows nothing";
        }
    }
    for (const char* flag : kSettingsTabFlags)
        SetFlag(flag, true);
}

TEST_F(SettingsTabAreaTest, TheProgramOffersEveryEntryWithItsPageAndBeforeLoginOnlyThoseThatNeedNoSession)
{
    for (const bool preSession : {false, true})
    {
        SCOPED_TRACE(preSession ? "pre-session" : "main window");
        Load(preSession, false);
        // Complex parameters, Administration, Mail servers and Custom
        // attributes work only in a session.
        const SettingsTabTitles offered =
            preSession ? SettingsTabTitles{"General", "Connection profiles", "Table columns", "Shortcuts"}
                       : SettingsTabTitles{"General", "Complex parameters", "Administration", "Connection profiles",
                                           "Mail servers", "Table columns", "Shortcuts", "Custom attributes"};
        EXPECT_EQ(Titles(), offered);
        EXPECT_EQ(Highlighted(), preSession ? 1 : 0);
        EXPECT_EQ(Shown(), preSession ? "connectionProfilesEntry" : "generalEntry");
        EXPECT_NE(ShownPage(), nullptr);
        if (preSession)
            for (const char* absent : {"serverConfigEntry", "administrationEntry", "mailServersEntry",
                                       "customAttributesEntry"})
            {
                SCOPED_TRACE(absent);
                QQuickItem* loader = harness.Find(QString::fromLatin1(absent));
                EXPECT_FALSE(loader->property("isAvailable").toBool());
                EXPECT_EQ(loader->property("item").value<QObject*>(), nullptr);
            }
    }
    EXPECT_EQ(Stored().toInt(), 0) << "the main window's tab remembers the position in the whole table";
}

TEST_F(SettingsTabAreaTest, TheTabOpensOnTheRememberedEntryAndRemembersEachChoiceAtOnce)
{
    const struct
    {
        const char* what;
        QVariant stored; // invalid: none stored
        int row;
        const char* shown;
    } cases[] = {
        {"none stored", QVariant(), 0, "generalEntry"},
        {"Connection profiles", 3, 3, "connectionProfilesEntry"},
        {"Custom attributes", 7, 7, "customAttributesEntry"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.stored.isValid())
            Store(c.stored);
        Load();
        EXPECT_EQ(Highlighted(), c.row);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Stored().toInt(), c.row);
    }

    // Mail servers, then Shortcuts: each choice is in the file before the
    // tab goes.
    ClickRow(4);
    EXPECT_EQ(Stored().toInt(), 4);
    EXPECT_EQ(Shown(), "mailServersEntry");
    ClickRow(6);
    EXPECT_EQ(Stored().toInt(), 6);
    EXPECT_EQ(Highlighted(), 6);
    Load();
    EXPECT_EQ(Shown(), "shortcutsEntry");
    EXPECT_EQ(Highlighted(), 6);
}

TEST_F(SettingsTabAreaTest, AWithdrawnOrUnreadableRememberedEntryFallsToTheFirstOfferedOneAndIsOverwritten)
{
    const struct
    {
        const char* what;
        QVariant stored;
        const char* flagOff; // null: none
        std::vector<SettingsTabPermission> permissions; // empty: another role
        const char* shown;
        int position; // stored after the start
    } cases[] = {
        {"page flag off", 4, "showSettingsMailServersTab", {}, "generalEntry", 0},
        {"permission withdrawn",
         0,
         nullptr,
         {SettingsTabPermission::SettingsServers, SettingsTabPermission::SettingsShortcuts},
         "connectionProfilesEntry",
         3},
        {"position past the table", 12, nullptr, {}, "generalEntry", 0},
        {"not a number", QStringLiteral("mail"), nullptr, {}, "generalEntry", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Store(c.stored);
        if (c.flagOff)
            SetFlag(c.flagOff, false);
        if (c.permissions.empty())
            bridge->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);
        else
            Coordinator(c.permissions);
        Load();
        EXPECT_EQ(Highlighted(), 0);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Stored().toInt(), c.position);
        if (c.flagOff)
            SetFlag(c.flagOff, true);
    }
}

TEST_F(SettingsTabAreaTest, FlagsSwitchedOffAndOnRebuildTheListOncePerTurnInTableOrder)
{
    Store(6);
    Load();
    ASSERT_EQ(Shown(), "shortcutsEntry");
    auto* model = list->property("model").value<QAbstractItemModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy cleared(model, &QAbstractItemModel::rowsRemoved);

    // Two flags in one turn: nothing changes inside the handlers, one
    // rebuild follows.
    SetFlag("showSettingsServerConfigTab", false);
    SetFlag("showSettingsMailServersTab", false);
    EXPECT_EQ(model->rowCount(), 8) << "no rebuild inside the handler";
    EXPECT_EQ(cleared.count(), 0);
    harness.Settle();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(Titles(), (SettingsTabTitles{"General", "Administration", "Connection profiles", "Table columns",
                                           "Shortcuts", "Custom attributes"}));
    EXPECT_EQ(Highlighted(), 4) << "the highlight stays on Shortcuts";
    EXPECT_EQ(Shown(), "shortcutsEntry");

    SetFlag("showSettingsMailServersTab", true);
    SetFlag("showSettingsServerConfigTab", true);
    harness.Settle();
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_EQ(Titles(), kSettingsTabAllTitles) << "back at their places, not at the end";
    EXPECT_EQ(Highlighted(), 6);
    EXPECT_EQ(Shown(), "shortcutsEntry");
    EXPECT_EQ(Stored().toInt(), 6);

    // A page made once stays while its entry is withdrawn.
    QPointer<QObject> mail(Page(4));
    SetFlag("showSettingsMailServersTab", false);
    harness.Settle();
    EXPECT_FALSE(mail.isNull());
    SetFlag("showSettingsMailServersTab", true);
    harness.Settle();
}

TEST_F(SettingsTabAreaTest, PreSessionModeOffersOnlyItsEntriesHighlightsConnectionProfilesAndWritesNothing)
{
    const struct
    {
        const char* what;
        const char* flagOff; // null: none
        SettingsTabTitles titles;
        int row;
    } cases[] = {
        {"all offered", nullptr, {"General", "Connection profiles", "Table columns", "Shortcuts"}, 1},
        {"no Connection profiles: the second row",
         "showSettingsServersTab",
         {"General", "Table columns", "Shortcuts"},
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.flagOff)
            SetFlag(c.flagOff, false);
        Load(true);
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(Highlighted(), c.row);
        EXPECT_EQ(Shown(), "connectionProfilesEntry") << "the page shown does not follow the highlight";
        if (c.flagOff)
            SetFlag(c.flagOff, true);
    }

    // Connection profiles without General: its own row.
    Coordinator({SettingsTabPermission::SettingsServers, SettingsTabPermission::SettingsShortcuts});
    Load(true);
    EXPECT_EQ(Titles(), (SettingsTabTitles{"Connection profiles", "Shortcuts"}));
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(Shown(), "connectionProfilesEntry");
    bridge->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);

    // A remembered entry is neither read nor written.
    Load(true);
    EXPECT_EQ(Page(3), ShownPage());
    ClickRow(3);
    EXPECT_EQ(Shown(), "shortcutsEntry");
    ClickRow(0);
    EXPECT_EQ(Shown(), "generalEntry");
    Load(true);
    harness.Load(QStringLiteral("import QtQuick\nItem {}"));
    harness.Settle();
    EXPECT_FALSE(SettingsFileHasTabGroup());
    Store(6);
    Load(true);
    EXPECT_EQ(Highlighted(), 1);
    ClickRow(2);
    EXPECT_EQ(Stored().toInt(), 6);
}

TEST_F(SettingsTabAreaTest, ResolvingUnsavedEditsRunsTheContinuationExactlyOnce)
{
    enum class Answer
    {
        None,
        Ok,
        Cancel,
    };
    const struct
    {
        const char* what;
        bool modified;
        bool canApply;
        bool autoApply;
        Answer answer;
        const char* log; // the page's calls and the continuation, in order
    } cases[] = {
        {"not modified", false, true, true, Answer::None, "then"},
        {"cannot apply, even with automatic apply", true, false, true, Answer::None, "reset,then"},
        {"automatic apply", true, true, true, Answer::None, "apply,then"},
        {"dialog, Ok", true, true, false, Answer::Ok, "apply,then"},
        {"dialog, Cancel", true, true, false, Answer::Cancel, "reset,then"},
    };
    Load();
    QObject* page = Page(0);
    ASSERT_EQ(ShownPage(), page);
    QObject* window = harness.AppWindow();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Run(page, QStringLiteral("log = []"));
        page->setProperty("modifiedByUser", c.modified);
        page->setProperty("canApplyChanges", c.canApply);
        Run(window, QStringLiteral("generalSettings.autoApplyChanges = %1")
                        .arg(c.autoApply ? QStringLiteral("true") : QStringLiteral("false")));
        EXPECT_EQ(tab->property("modifiedByUser").toBool(), c.modified);
        EXPECT_EQ(tab->property("canApplyChanges").toBool(), c.canApply);

        // The continuation writes into the page's own log.
        Run(page, QStringLiteral("tab.resolveUnsavedChangesAndThen(() => log.push('then'))"));
        harness.Settle();
        const bool asked = c.answer != Answer::None;
        EXPECT_EQ(Dialog()->property("visible").toBool(), asked);
        if (asked)
        {
            EXPECT_EQ(PageLog(0), "") << "nothing before the answer";
            ClickDialogButton(c.answer == Answer::Ok ? "Dialog.Ok" : "Dialog.Cancel");
        }
        harness.Settle();
        EXPECT_EQ(PageLog(0), c.log);
        EXPECT_FALSE(Dialog()->property("visible").toBool());
    }
    Run(window, QStringLiteral("generalSettings.autoApplyChanges = false"));
}

TEST_F(SettingsTabAreaTest, ChoosingAnotherEntryResolvesThePageBeingLeftBeforeItIsShown)
{
    Load();
    Page(0)->setProperty("modifiedByUser", true);
    ClickRow(6);
    EXPECT_TRUE(Dialog()->property("visible").toBool());
    EXPECT_EQ(Shown(), "generalEntry") << "not before the answer";
    EXPECT_EQ(Stored().toInt(), 6) << "the choice is remembered before the answer";
    ClickDialogButton("Dialog.Ok");
    EXPECT_EQ(Shown(), "shortcutsEntry");
    EXPECT_EQ(PageLog(0), "apply");
    EXPECT_EQ(Highlighted(), 6);

    Page(6)->setProperty("modifiedByUser", true);
    ClickRow(2);
    ClickDialogButton("Dialog.Cancel");
    EXPECT_EQ(Shown(), "administrationEntry");
    EXPECT_EQ(PageLog(6), "reset");

    // The Administration page offers no members: never modified, nothing to
    // apply or reset, and leaving it never asks.
    EXPECT_FALSE(tab->property("modifiedByUser").toBool());
    EXPECT_TRUE(tab->property("canApplyChanges").toBool());
    Run(tab, QStringLiteral("applyChanges(); resetChanges()"));
    ClickRow(0);
    EXPECT_FALSE(Dialog()->property("visible").toBool());
    EXPECT_EQ(Shown(), "generalEntry");
    EXPECT_EQ(PageLog(0), "apply");
}

TEST_F(SettingsTabAreaTest, TheListHasTheFocusFirstAndTheArrowKeysChooseEntriesWhosePagesTakeIt)
{
    Load();
    EXPECT_TRUE(list->hasActiveFocus());
    harness.Key(Qt::Key_Up);
    EXPECT_EQ(Highlighted(), 0) << "no row above the first";
    harness.Key(Qt::Key_Down);
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_EQ(Shown(), "serverConfigEntry");
    EXPECT_EQ(Stored().toInt(), 1);
    EXPECT_TRUE(stack->property("currentItem").value<QQuickItem*>()->hasActiveFocus()) << "the page takes the focus";

    ClickRow(7);
    EXPECT_EQ(Shown(), "customAttributesEntry");
    list->forceActiveFocus();
    harness.Key(Qt::Key_Down);
    EXPECT_EQ(Highlighted(), 7) << "no row below the last";
    harness.Key(Qt::Key_Up);
    EXPECT_EQ(Shown(), "shortcutsEntry");
}

TEST_F(SettingsTabAreaTest, PagesAreMadeAtOnceOrWhenFirstShownInADevelopmentBuildThatAsksForIt)
{
    const struct
    {
        const char* what;
        bool debug;
        bool lazy;
        int madeAtStart;
    } cases[] = {
        {"release build", false, true, 8},
        {"development build", true, false, 8},
        {"development build, lazy pages", true, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), c.debug);
        General()->setProperty("lazyLoadTabs", c.lazy);
        Store(0);
        Load();
        const auto made = [&] {
            int count = 0;
            for (int position = 0; position < 8; ++position)
                count += host->findChild<QObject*>(QStringLiteral("page%1").arg(position)) != nullptr;
            return count;
        };
        EXPECT_EQ(made(), c.madeAtStart);
        ClickRow(5);
        EXPECT_EQ(made(), c.madeAtStart == 8 ? 8 : 2);
        EXPECT_NE(ShownPage(), nullptr);
    }
    General()->setProperty("lazyLoadTabs", false);
    harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), false);
}

TEST_F(SettingsTabAreaTest, TheEntryTitlesReadRussianInTheRussianInterface)
{
    Load();
    const struct
    {
        OrvanelCommon::Ui::UiLanguage language;
        SettingsTabTitles titles;
    } cases[] = {
        {OrvanelCommon::Ui::UiLanguage::ru_RU,
         {"Общие", "Комплексные параметры", "Администрирование", "Профили подключений", "Почтовые серверы",
          "Столбцы таблиц", "Горячие клавиши", "Пользовательские атрибуты"}},
        {OrvanelCommon::Ui::UiLanguage::en_US, kSettingsTabAllTitles},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        bridge->setUiLanguage(c.language);
        harness.Engine().retranslate();
        harness.Settle();
        EXPECT_EQ(Titles(), c.titles);
        // The list is as wide as its longest title: none is cut.
        for (int row = 0; row < static_cast<int>(c.titles.size()); ++row)
        {
            QQuickItem* item = Row(row);
            ASSERT_NE(item, nullptr);
            for (QQuickItem* label : item->childItems())
                EXPECT_FALSE(label->property("truncated").toBool()) << c.titles[static_cast<std::size_t>(row)];
        }
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
