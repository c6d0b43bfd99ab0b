#pragma once
// The connection profiles page over the real profile list, whose storage is
// the GUI controller's over a brain with a temporary settings storage, and a
// real bridge whose login state the test scripts. The page sits in a host
// that holds the Settings tab's dialog (`apply_unsaved_dialog`, Ok applying
// the page and Cancel resetting it, as the tab does); the view's settings
// file lies in the test's folder.

#include "../../bridge/BridgeFixture.h"
#include "../../controller/GuiControllerFixture.h"
#include "../../models/DevAboTreeSource.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "controller/ConnectionStorage.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"
#include "qtsupport/QtText.h"

#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
inline constexpr char kServerConnectionsHostQml[] = R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 900
    Common.ApplyUnsavedDialog {
        id: apply_unsaved_dialog
        objectName: "applyUnsavedDialog"
        onAccepted: page.applyChanges()
        onRejected: page.resetChanges()
    }
    ServerConnectionsArea {
        id: page
        objectName: "page"
        anchors.fill: parent
    }
}
)";

class ServerConnectionsFixture : public GuiControllerFixture
{
protected:
    ~ServerConnectionsFixture() override
    {
        harness.reset();
        sorted.reset();
        list.reset();
        bridge.reset();
    }

    // A stored profile `id` titled `title` with the defaults of a new one,
    // the login `login` and the JSON-over-TCP ports 1111 and 2222.
    static std::shared_ptr<ServerConnectionValue> Profile(const std::wstring& id, const std::wstring& title,
                                                          const std::wstring& login = L"operator")
    {
        auto value = Connection(id, login);
        value->Payload().Title = title;
        value->Payload().ServerJsonTcpPortA = 1111;
        value->Payload().ServerJsonTcpPortB = 2222;
        return value;
    }

    // The brain over `profiles` with `inUse` the connection chosen last, the
    // bridge following it, and the list as the program's start reads it.
    void StartWith(std::vector<std::shared_ptr<ServerConnectionValue>> profiles, const std::wstring& inUse = L"")
    {
        harness.reset();
        sorted.reset();
        list.reset();
        bridge.reset();
        StartBrain();
        // The storage folder outlives a brain: exactly these profiles.
        OnBrainThread([&] {
            for (const Storage::KeyValuePair& pair : Ui::ConnectionStorage(Store(), m_log).ReadConnections())
                (void)Store().SetValue(pair.first, nullptr, nullptr);
            for (const auto& profile : profiles)
                Storage::StoreValue(Store(), profile->Payload().Id, profile, nullptr);
            if (inUse.empty())
                (void)Store().SetValue(kAdminConfigKey, nullptr, nullptr);
            else
                Storage::StoreValue(Store(), kAdminConfigKey, ConfigSelecting(inUse), nullptr);
        });
        bridge = std::make_unique<Ui::QmlBridge>(*brain, kBuildText);
        list = std::make_unique<Ui::ServerConnectionsListModel>(controller);
        sorted = std::make_unique<Ui::ServerConnectionsSortModel>(list.get());
        Storage::KeyValuePairs connections;
        OnBrainThread([&] { connections = Ui::ConnectionStorage(Store(), m_log).ReadConnections(); });
        for (const Storage::KeyValuePair& pair : connections)
            list->AppendConnection(Storage::CastValue<ServerConnectionValue>(pair.second));
        if (!inUse.empty())
            (void)bridge->doSetServerConnectionId(QtCommon::ToQString(inUse), false);
    }

    // The page in its host, with an empty device tree published as the
    // program publishes the data manager's.
    void LoadPage() { LoadPageWith({{QStringLiteral("_dev_abo_slot_tree_model"), &m_emptyTree}}); }

    // The page in its host; `extra` names further root-context objects.
    void LoadPageWith(const std::map<QString, QObject*>& extra)
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1400, 900);
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness->SetContextProperty(QStringLiteral("_server_conn_model"), sorted.get());
        for (const auto& [name, object] : extra)
            harness->SetContextProperty(name, object);
        host = harness->Load(QString::fromUtf8(kServerConnectionsHostQml));
        ASSERT_NE(host, nullptr);
        page = harness->Find(QStringLiteral("page"));
        form = harness->Find(QStringLiteral("connectionForm"));
        listView = harness->Find(QStringLiteral("connectionList"));
        harness->Grab();
    }

    // Logged in (data loaded) as `user` with `role`, or logged out.
    void LoggedIn(bool loaded, int role = 3, const QString& user = QStringLiteral("alice"))
    {
        bridge->setCurrentUserRole(role);
        bridge->setLoginUserName(loaded ? user : QString());
        bridge->setDataLoaded(loaded);
        if (harness)
            harness->Settle();
    }

    QQuickItem* Item(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    QObject* Dialog() { return host->findChild<QObject*>(QStringLiteral("applyUnsavedDialog")); }
    bool DialogOpen() { return Dialog()->property("visible").toBool(); }
    void Answer(bool ok)
    {
        ASSERT_TRUE(DialogOpen());
        (void)harness->Eval(Dialog(), ok ? QStringLiteral("accept()") : QStringLiteral("reject()"));
        harness->Settle();
    }

    int CurrentRow() { return listView->property("currentIndex").toInt(); }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    std::string EditTitle() { return Text("editTitle"); }
    bool Modified() { return page->property("modifiedByUser").toBool(); }
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    bool Visible(const char* name) { return Item(name)->isVisible(); }

    // A click on the row of the sorted list; the rows are laid out first.
    void ClickRow(int row)
    {
        QQuickItem* entry = Row(row);
        ASSERT_NE(entry, nullptr) << "no row " << row;
        harness->Click(entry);
        harness->Settle();
    }
    // The delegate of a row of the sorted list, once laid out.
    QQuickItem* Row(int row)
    {
        harness->Grab();
        harness->Settle();
        return qobject_cast<QQuickItem*>(
            harness->Eval(listView, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
    }
    void ClickButton(const char* name)
    {
        harness->Grab();
        harness->Click(Item(name));
        harness->Settle();
    }

    // Replaces the field's text as a user does: focus, select all, type.
    void TypeInto(const char* name, const QString& text) { harness->ReplaceText(Item(name), text); }

    // The titles of the sorted list as the rows show them.
    std::vector<std::string> RowTitles()
    {
        std::vector<std::string> titles;
        for (int row = 0; row < sorted->rowCount(); ++row)
            titles.push_back(sorted->get(row).value(QStringLiteral("serverTitle")).toString().toStdString());
        return titles;
    }

    // Every stored connection by id, once the brain has written all.
    std::map<std::wstring, OrvAdmin::ServerConnection> Stored()
    {
        std::map<std::wstring, OrvAdmin::ServerConnection> stored;
        OnBrainThread([&] {
            for (const Storage::KeyValuePair& pair : Ui::ConnectionStorage(Store(), m_log).ReadConnections())
                if (const auto value = Storage::CastValue<ServerConnectionValue>(pair.second))
                    stored[value->Payload().Id] = value->Payload();
        });
        return stored;
    }

    // Whether the field shows the error background.
    bool Marked(const char* name)
    {
        const QColor shown = Item(name)->property("bgColor").value<QColor>();
        const QColor error = harness->Eval(Item(name), QStringLiteral("Style.errorTextBkgColor")).value<QColor>();
        return shown == error;
    }

    std::unique_ptr<Ui::QmlBridge> bridge;
    std::unique_ptr<Ui::ServerConnectionsListModel> list;
    std::unique_ptr<Ui::ServerConnectionsSortModel> sorted;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
    QQuickItem* form = nullptr;
    QQuickItem* listView = nullptr;

private:
    // The page's stored view settings, in the test's folder.
    guitest::TempAppSettings m_appSettings;
    devabotest::DevAboTreeSource m_emptySource;
    Ui::DevAboSlotTreeModel m_emptyTree{m_emptySource};
    Ui::ControllerLog m_log;
};
} // namespace OrvAdmin::testdouble
