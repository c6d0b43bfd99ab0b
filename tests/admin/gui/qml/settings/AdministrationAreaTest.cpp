// The Administration page in the Settings tab over the real bridge and an
// empty users model: the sessions view is current only while the entry and
// the tab are, a narrow window scrolls the pages sideways, and leaving the
// entry with unapplied user edits asks nothing and keeps them; the two
// pages' titles follow the interface language.

#include "../../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"
#include "support/UnstoredProfiles.h"

#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/UsersModel.h"
#include "qtsupport/UiEnums.h"

#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

namespace OrvAdmin::testdouble
{
namespace
{
// `%1` takes the window width. The tab's `isCurrent` is bound to the host's `current`, so a test
// leaves or re-enters the tab by setting that one property, with no tab bar needed.
QString AdministrationHostQml(int width)
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: %1
    height: 700
    property bool current: true
    SettingsTabArea {
        objectName: "tab"
        anchors.fill: parent
        isCurrent: host.current
    }
}
)")
        .arg(width);
}

// The tests share one order of use: the constructor hands the models to QML, Load creates the page
// and looks up its items, and only then may the helpers below run, as they read those items
// unchecked.
class AdministrationAreaTest : public BridgeFixture
{
protected:
    // The context properties are set before any Load, so the page's bindings find them when they
    // are first evaluated.
    AdministrationAreaTest()
    {
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness.SetContextProperty(QStringLiteral("_server_conn_model"), &m_adminProfiles.sorted);
        harness.SetContextProperty(QStringLiteral("_users_model"), &m_adminUsers);
        // The Mail servers page lists the servers' mail servers.
        harness.SetContextProperty(QStringLiteral("_mail_server_model"), &m_adminMailSorted);
        harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), false);
    }

    // May be called again within a test: it loads a new host and looks up every item anew. Its
    // ASSERT ends only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE. On return the
    // Administration entry has been clicked.
    void Load(int width = 1600)
    {
        harness.View().resize(width, 700);
        host = harness.Load(AdministrationHostQml(width));
        ASSERT_NE(host, nullptr);
        harness.Settle();
        harness.Grab();
        list = harness.Find(QStringLiteral("settingsEntryList"));
        sessions = harness.Find(QStringLiteral("sessionManagementArea"));
        users = harness.Find(QStringLiteral("usersArea"));
        // The General page comes first.
        ChooseEntry(QStringLiteral("Administration"));
    }

    bool SessionsCurrent() { return sessions->property("isCurrent").toBool(); }
    // The expression is evaluated in the list's own QML scope, so it depends on the name `stack`
    // being visible there.
    QString Shown() { return harness.Eval(list, QStringLiteral("stack.currentItem.objectName")).toString(); }

    // A click on the entry list's row titled `title`.
    void ChooseEntry(const QString& title)
    {
        harness.Grab();
        const int count = list->property("count").toInt();
        for (int row = 0; row < count; ++row)
        {
            auto* item = qobject_cast<QQuickItem*>(
                harness.Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
            // itemAtIndex gives null for a row that has no delegate at the moment. Rows are
            // matched by the text they display, so an English title finds its row only while the
            // interface is English.
            if (item && item->property("text").toString() == title)
            {
                harness.Click(item);
                harness.Settle();
                return;
            }
        }
        // Not fatal: the caller runs on with the old entry still shown, which is why the tests
        // check Shown() after a choice.
        ADD_FAILURE() << "no entry " << title.toStdString();
    }

    // The view's settings file lies in the test's folder; the models
    // outlive the view that shows them.
    guitest::TempAppSettings m_adminAppSettings;
    guitest::UnstoredProfiles m_adminProfiles;
    Ui::UsersModel m_adminUsers{*rest};
    // Declared before the sort model, which takes its address: members are made in this order and
    // destroyed in reverse.
    Ui::MailServersModel m_adminMail{*rest};
    Ui::MailServersSortModel m_adminMailSorted{&m_adminMail};
    guitest::QmlViewHarness harness;
    // These four point into the loaded scene and own nothing; they are null until Load.
    QQuickItem* host = nullptr;
    QQuickItem* list = nullptr;
    QQuickItem* sessions = nullptr;
    QQuickItem* users = nullptr;
};

TEST_F(AdministrationAreaTest, TheSessionsViewIsCurrentOnlyWhileTheEntryAndTheTabAre)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(Shown(), "administrationEntry");
    EXPECT_TRUE(SessionsCurrent());

    ChooseEntry(QStringLiteral("Connection profiles"));
    ASSERT_EQ(Shown(), "connectionProfilesEntry");
    EXPECT_FALSE(SessionsCurrent());

    ChooseEntry(QStringLiteral("Administration"));
    ASSERT_EQ(Shown(), "administrationEntry");
    EXPECT_TRUE(SessionsCurrent());

    // The entry stays chosen here, so the tab's flag alone has to turn the view off.
    host->setProperty("current", false);
    harness.Settle();
    EXPECT_FALSE(SessionsCurrent()) << "the Settings tab is left";
    host->setProperty("current", true);
    harness.Settle();
    EXPECT_TRUE(SessionsCurrent());
}

TEST_F(AdministrationAreaTest, ANarrowWindowScrollsThePagesSideways)
{
    // Each page is at least 600 wide and they stand side by side, so the row needs 1200 or more:
    // too much for 700, while 1600 can hold it.
    const struct
    {
        int width;
        bool scrolls;
    } cases[] = {{700, true}, {1600, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        ASSERT_NO_FATAL_FAILURE(Load(c.width));
        QQuickItem* scroll = harness.Find(QStringLiteral("administrationScroll"));
        const qreal contentWidth = scroll->property("contentWidth").toReal();
        EXPECT_EQ(contentWidth > scroll->width(), c.scrolls) << contentWidth << " in " << scroll->width();
        // Both pages stay at the left, side by side.
        const QPointF usersAt = users->mapToItem(scroll, QPointF(0, 0));
        // Mapped to the viewport, not to the scrolled content, so this x shrinks as the row
        // scrolls.
        const QPointF sessionsAt = sessions->mapToItem(scroll, QPointF(0, 0));
        EXPECT_EQ(usersAt.x(), 0);
        EXPECT_GE(sessionsAt.x(), users->width());
        EXPECT_GE(users->width(), 600);
        EXPECT_GE(sessions->width(), 600);
        if (c.scrolls)
        {
            // The rightmost position: content 1200 wide in a view of 700 would give 500.
            scroll->setProperty("contentX", contentWidth - scroll->width());
            harness.Settle();
            EXPECT_LT(sessions->mapToItem(scroll, QPointF(0, 0)).x(), sessionsAt.x()) << "the row moved";
        }
    }
}

TEST_F(AdministrationAreaTest, LeavingTheEntryWithUnappliedUserEditsAsksNothingAndKeepsThem)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    QQuickItem* name = harness.Find(QStringLiteral("nameField"));
    // Typed keys go to the item with active focus.
    name->forceActiveFocus();
    harness.Type(QStringLiteral("new-operator"));
    harness.Settle();
    // Without a registered edit the checks below would prove nothing, as there would be nothing to
    // ask about.
    ASSERT_TRUE(users->property("modifiedByUser").toBool());

    ChooseEntry(QStringLiteral("Connection profiles"));
    EXPECT_EQ(Shown(), "connectionProfilesEntry") << "switched at once";
    for (const char* dialogName : {"applyUnsavedDialog", "usersApplyUnsavedDialog"})
    {
        QObject* dialog = host->findChild<QObject*>(QString::fromLatin1(dialogName));
        // A dialog that is missing or renamed must fail here, not pass as one that is hidden.
        ASSERT_NE(dialog, nullptr) << dialogName;
        EXPECT_FALSE(dialog->property("visible").toBool()) << dialogName << ": nothing is asked";
    }
    EXPECT_TRUE(users->property("modifiedByUser").toBool());

    ChooseEntry(QStringLiteral("Administration"));
    EXPECT_EQ(Shown(), "administrationEntry");
    // `name` is the item found before the entry was left, so the page has to stay alive while
    // another entry is shown.
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("new-operator"));
    EXPECT_TRUE(users->property("modifiedByUser").toBool());
}

// Russian comes first because Load leaves the interface in English: an English case at the start
// would pass without any switch. The second case then proves the way back.
TEST_F(AdministrationAreaTest, ThePagesTitlesReadRussianInTheRussianInterface)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const struct
    {
        OrvanelCommon::Ui::UiLanguage language;
        const char* users;
        const char* sessions;
    } cases[] = {
        {OrvanelCommon::Ui::UiLanguage::ru_RU, "Пользователи", "Управление сеансами"},
        {OrvanelCommon::Ui::UiLanguage::en_US, "Users", "Sessions management"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        bridge->setUiLanguage(c.language);
        // Has the engine evaluate the bindings with translated strings again, so the titles change
        // in the page already loaded.
        harness.Engine().retranslate();
        harness.Settle();
        // The users area's own title: every settings page has one.
        QQuickItem* title = users->findChild<QQuickItem*>(QStringLiteral("pageTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(c.users));
        EXPECT_EQ(harness.Find(QStringLiteral("sessionsTitle"))->property("text").toString(),
                  QString::fromUtf8(c.sessions));
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
