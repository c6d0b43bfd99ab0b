// The users page over the GUI controller's users model and REST client,
// against the loopback test server, logged in as an administrator: the
// create form from "Add" and Insert, the name rule, the coordinator's tabs,
// the requests Apply, "Unlock" and a confirmed removal send (their bodies as
// the server took them), the removal guards, a created user becoming current,
// the form after a removal editing the user it shows, invalid input that
// neither automatic application nor Ok sends or leaves, and a half-typed new
// user that another user's change leaves alone, and the blocked state read
// in Russian while blocking and unlocking still follow it.

#include "../../controller/LoopbackAdminFixture.h"
#include "../../bridge/BridgeFixture.h"
#include "support/LiveLanguageSwitch.h"
#include "support/QmlViewHarness.h"

#include "bridge/QmlBridge.h"
#include "models/UsersModel.h"
#include "rest_api/User.h"

#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The host is sized like the view in LoadPage, and the page fills it. "page" is the object name
// LoadPage looks up, and Item() and Dialog() both search beneath that item.
constexpr char kUsersHostQml[] = R"(
import QtQuick
import admin.gui

Item {
    width: 1000
    height: 900
    UsersArea {
        objectName: "page"
        anchors.fill: parent
    }
}
)";

// The permission keys a new coordinator gets, in the order the request lists
// them (the permissions' numbers: "SettingsServers" before
// "SettingsServerConfig", whose rows stand the other way round).
const std::vector<std::string> kUsersCoordinatorKeys = {
    "Connections", "ConnectionsAbonents", "ConnectionsGroups", "ConnectionsAutoGroups", "ConnectionsSelector",
    "ConnectionsSelectorDevices", "ConnectionsFreeAssigment", "ConnectionsProperties", "Devices", "Trunks",
    "Automation", "Logging", "LoggingStatistics", "LoggingActions", "AudioProcessing", "Operator", "Servers",
    "SettingsServersState", "SettingsServersStatistics", "Settings", "SettingsGeneral", "SettingsServers",
    "SettingsServerConfig", "SettingsTableColumns", "SettingsShortcuts", "SettingsCustomAttributes"};
// A subset of the coordinator's keys: the rows that unticking "Connections" must disable.
// "Connections" itself is left out, because its own box stays clickable.
const std::vector<std::string> kUsersConnectionsChildren = {
    "ConnectionsAbonents",        "ConnectionsGroups",        "ConnectionsAutoGroups", "ConnectionsSelector",
    "ConnectionsSelectorDevices", "ConnectionsFreeAssigment", "ConnectionsProperties"};

// Tests drive the real page with clicks and keys, then check it from three sides: QML properties
// for what the user sees, the users model for what the client knows, and the server's log for what
// was sent. SetUp does not load the page. Each test calls LoadPage itself, so it can first change
// the model or the login name.
class UsersAreaTest : public LoopbackAdminFixture
{
protected:
    UsersAreaTest() : LoopbackAdminFixture("users-admin", "users-pw") {}

    void SetUp() override
    {
        // The controller makes the users model.
        recording.receivers.users = nullptr;
        // An ASSERT in a called function returns from that function only, so calls that may fail
        // fatally are wrapped to stop the caller as well.
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        users = controller->Users();
        ASSERT_NE(users, nullptr);
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-users"));
        // Most tests edit row 1 while row 0 stays the logged-in administrator, so one user would
        // not be enough.
        ASSERT_GT(users->rowCount(), 1);
        ASSERT_EQ(Record(0).value("usrRole").toString(), "Administrator") << "the server acts as its first admin";
        bridge = std::make_unique<Ui::QmlBridge>(*brain, kBuildText);
        // Row 0 becomes the logged-in user for the page's removal guard. The guard test names
        // another user before it loads the page.
        bridge->setLoginUserName(Record(0).value("usrName").toString());
    }
    void TearDown() override
    {
        // The view goes first because its QML context holds plain pointers to the bridge and the
        // model. The bridge was built on *brain, so it has to go before the brain ends.
        harness.reset();
        bridge.reset();
        EndBrain();
    }

    void LoadPage()
    {
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1000, 900);
        // Both context properties are set before Load, so the page's bindings find them the first
        // time they are evaluated.
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness->SetContextProperty(QStringLiteral("_users_model"), users);
        ASSERT_NE(harness->Load(QString::fromUtf8(kUsersHostQml)), nullptr);
        // page and form belong to the loaded view, so they dangle once harness is reset.
        page = harness->Find(QStringLiteral("page"));
        form = harness->Find(QStringLiteral("userForm"));
        harness->Grab();
        harness->Settle();
    }

    // Reads the model and not the page, so comparing Text("nameField") with NameOf(row) sets what
    // the form shows against what the client holds.
    QVariantMap Record(int row) const { return users->get(row); }
    // An item by its objectName among the visual children (the rows that
    // repeaters and tables make have no object parent to search).
    static QQuickItem* FindVisual(QQuickItem* in, const QString& name)
    {
        // The search is depth first and starts with the item itself. The first match wins, so
        // object names have to be unique below the page.
        if (in->objectName() == name)
            return in;
        for (QQuickItem* child : in->childItems())
            if (QQuickItem* found = FindVisual(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* Item(const std::string& name)
    {
        QQuickItem* found = FindVisual(page, QString::fromStdString(name));
        if (found == nullptr)
            ADD_FAILURE() << "no item named " << name;
        // A missing item has already failed the test through ADD_FAILURE, which does not return.
        // The placeholder only lets helpers such as Text() go on without a null check, so what
        // they then read from it means nothing.
        static QQuickItem placeholder;
        return found ? found : &placeholder;
    }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    // isEnabled() and isVisible() give the effective state in Qt Quick: an item inside a disabled
    // or hidden parent reads false, whatever its own property says.
    bool Enabled(const std::string& name) { return Item(name)->isEnabled(); }
    bool Visible(const std::string& name) { return Item(name)->isVisible(); }
    bool Checked(const std::string& name) { return Item(name)->property("checked").toBool(); }
    // Validity is read from the state of the label beside a field, so callers pass "nameLabel" or
    // "passwordLabel" and not the field's name.
    bool Invalid(const char* label) { return Item(label)->property("state").toString() == "invalid"; }
    bool Modified() { return page->property("modifiedByUser").toBool(); }
    // -1 means that no user is current and the form is creating one. Otherwise it is a row of the
    // users model, usable with Record().
    int CurrentRow() { return page->property("currentSourceRow").toInt(); }
    // The name in the record the form keeps, as opposed to the text in its field. The two differ
    // while a rename is being typed.
    std::string KeptName()
    {
        return form->property("keptUser").toMap().value("usrName").toString().toStdString();
    }

    void Press(const std::string& name)
    {
        harness->Grab();
        harness->Click(Item(name));
        harness->Settle();
    }
    // The cell of table row `row` and column `column`, once laid out.
    QQuickItem* Cell(int row, int column = 0)
    {
        // A TableView creates its cells while it is laid out, and itemAtCell gives null for a cell
        // that is not loaded. Qt.point takes x first, so row 1, column 2 is asked for as
        // Qt.point(2, 1).
        harness->Grab();
        harness->Settle();
        return qobject_cast<QQuickItem*>(
            harness->Eval(Item("usersTable"), QStringLiteral("itemAtCell(Qt.point(%1, %2))").arg(column).arg(row))
                .value<QObject*>());
    }
    // A click on the first cell of table row `row`.
    void ClickRow(int row)
    {
        QQuickItem* cell = Cell(row);
        ASSERT_NE(cell, nullptr) << "no row " << row;
        harness->Click(cell);
        harness->Settle();
    }
    void TypeInto(const char* name, const QString& text) { harness->ReplaceText(Item(name), text); }
    // The role chosen from the keyboard, as a user steps through the box.
    void ChooseRole(int role)
    {
        // At most one of the loops runs: from index 0 to role 2 it sends Down twice. The loops end
        // only when the index is reached, so role must be an index the box offers.
        QQuickItem* box = Item("roleBox");
        box->forceActiveFocus();
        while (box->property("currentIndex").toInt() > role)
            harness->Key(Qt::Key_Up);
        while (box->property("currentIndex").toInt() < role)
            harness->Key(Qt::Key_Down);
        harness->Settle();
    }
    // Dialogs are not visual items, so FindVisual would miss them. They are searched for in the
    // QObject tree and come back null if absent.
    QObject* Dialog(const char* name) { return page->findChild<QObject*>(QString::fromUtf8(name)); }

    // The bodies of the REST requests `method` on `target` (exactly, or a
    // prefix ending in '/') that the server took since the log was cleared.
    std::vector<json> Bodies(const std::string& method, const std::string& target)
    {
        std::vector<json> bodies;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
        {
            const std::string at = entry.value("target", std::string());
            // The last character of target chooses the comparison. "/api/user" matches that path
            // alone and not "/api/user/7", while "/api/user/" matches "/api/user/7". target must
            // not be empty.
            const bool matches = target.back() == '/' ? at.rfind(target, 0) == 0 : at == target;
            // Only entries that came in over REST count. A body that is not JSON is still added,
            // as a discarded value, because parse is told not to throw, so the number of bodies
            // stays the number of requests.
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == method &&
                matches)
                bodies.push_back(json::parse(entry.value("body", std::string()), nullptr, false));
        }
        return bodies;
    }
    // For requests that carry their data in the path, such as a DELETE with the user's id. The
    // target is always compared as a prefix here, and is returned whole and still percent-encoded.
    std::vector<std::string> Targets(const std::string& method, const std::string& prefix)
    {
        std::vector<std::string> targets;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("method", std::string()) == method &&
                entry.value("target", std::string()).rfind(prefix, 0) == 0)
                targets.push_back(entry.value("target", std::string()));
        return targets;
    }
    // Called right before the action under test, so that a check for exactly one request is not
    // upset by earlier ones.
    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }

    // Presses "Apply" and follows the server until `done`.
    void ApplyAndFollow(const std::function<bool()>& done, const char* what)
    {
        // Counted before the click, so that a request which completes quickly is still seen as new
        // by FollowServer.
        const std::size_t completed = CompletedRequests();
        // A click on a disabled button sends nothing, and the wait below would only run out.
        // Failing here names the real cause.
        ASSERT_TRUE(Enabled("applyButton")) << what;
        Press("applyButton");
        ASSERT_NO_FATAL_FAILURE(FollowServer(completed, done, what));
        harness->Settle();
    }

    // Callers take a result of 0 or more as found.
    int RowOf(const std::string& name) { return users->findRowByName(QString::fromStdString(name)); }
    std::string IdOf(int row) { return Record(row).value("id").toString().toStdString(); }
    std::string NameOf(int row) { return Record(row).value("usrName").toString().toStdString(); }

    // Borrowed from the controller; the fixture must not delete it.
    Ui::UsersModel* users = nullptr;
    std::unique_ptr<Ui::QmlBridge> bridge;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* page = nullptr;
    QQuickItem* form = nullptr;
};

// Both ways of starting a new user have to leave the same form: no current row, empty fields, role
// index 0 and a visible password field.
TEST_F(UsersAreaTest, AddAndInsertGiveAnEmptyCreateForm)
{
    LoadPage();
    const struct
    {
        const char* how;
        bool key;
    } cases[] = {{"Add", false}, {"Insert", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Each case starts from an existing user being edited, so a form that failed to clear
        // would still show that user's name and title.
        ClickRow(1);
        ASSERT_EQ(CurrentRow(), 1);
        EXPECT_EQ(Text("editTitle"), "Edit user");
        EXPECT_EQ(Text("nameField"), NameOf(1));
        EXPECT_FALSE(Visible("passwordField"));
        if (c.key)
            harness->Key(Qt::Key_Insert);
        else
            Press("addButton");
        harness->Settle();
        EXPECT_EQ(CurrentRow(), -1);
        EXPECT_EQ(Text("editTitle"), "Create user");
        EXPECT_EQ(Text("nameField"), "");
        EXPECT_EQ(Item("roleBox")->property("currentIndex").toInt(), 0);
        EXPECT_TRUE(Visible("passwordField"));
        // An empty password already makes the new user invalid, but nothing has been typed, so the
        // form does not count as modified and leaving it needs no question.
        EXPECT_TRUE(Invalid("passwordLabel"));
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(Enabled("removeButton"));
    }
}

TEST_F(UsersAreaTest, TheNameMustBeNonEmptyAndNoOtherUsersOwnName)
{
    LoadPage();
    const std::string own = NameOf(1);
    const std::string other = NameOf(0);
    // The rows run in order on one form. "own unchanged" follows two edits and must read as
    // unmodified again, so modification is a comparison with the kept user and not a flag set by
    // typing. The last row shows that names are compared with case: "admin" typed as "ADMIN" is a
    // different, valid name. If upper case changes nothing, the row expects the name to be refused
    // as a duplicate.
    const struct
    {
        const char* what;
        std::string typed;
        bool valid;
        bool modified;
    } cases[] = {
        {"empty", "", false, true},
        {"another user's", other, false, true},
        {"own unchanged", own, true, false},
        {"free", "nobody-has-this-name", true, true},
        {"another user's in another case", QString::fromStdString(other).toUpper().toStdString(),
         QString::fromStdString(other).toUpper() != QString::fromStdString(other), true},
    };
    ClickRow(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TypeInto("nameField", QString::fromStdString(c.typed));
        EXPECT_EQ(Invalid("nameLabel"), !c.valid);
        EXPECT_EQ(page->property("canApplyChanges").toBool(), c.valid);
        EXPECT_EQ(Modified(), c.modified);
        // Apply needs both conditions. The user's own name is valid but changes nothing, and an
        // empty name is a change but not valid.
        EXPECT_EQ(Enabled("applyButton"), c.valid && c.modified);
    }
}

TEST_F(UsersAreaTest, ApplyIsOffForInvalidInputAndNothingInvalidIsSent)
{
    LoadPage();
    const int loaded = users->rowCount();
    Press("addButton");
    TypeInto("nameField", QStringLiteral("no-password-user"));
    ASSERT_TRUE(Modified());
    EXPECT_TRUE(Invalid("passwordLabel"));
    EXPECT_FALSE(Enabled("applyButton")) << "a new user needs a password";
    // Reset depends only on there being edits to drop, so it stays available while the input is
    // invalid.
    EXPECT_TRUE(Enabled("resetButton"));
    ClearServerLog();
    // Applying from elsewhere (the host's dialog, auto-apply) sends nothing
    // either: the next request is the first the server sees.
    (void)harness->Eval(page, QStringLiteral("applyChanges()"));
    TypeInto("passwordField", QStringLiteral("pw-1"));
    ASSERT_NO_FATAL_FAILURE(ApplyAndFollow([&] { return users->rowCount() == loaded + 1; }, "a create"));
    // Had the direct applyChanges() call sent anything, its POST would stand in the log beside
    // this one and the count would be 2.
    const std::vector<json> posts = Bodies("POST", "/api/user");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].value("Name", ""), "no-password-user");
    EXPECT_EQ(posts[0].value("Password", ""), "pw-1");
}

// Leaving the page with an incomplete user must keep the host waiting, whether changes are applied
// automatically or by the dialog's Ok. Once the password is filled in, the same step must send the
// user and let the host go on.
TEST_F(UsersAreaTest, InvalidInputIsSentNeitherAutomaticallyNorOnOkAndTheHostWaits)
{
    const struct
    {
        const char* how;
        bool autoApply;
    } cases[] = {{"automatic application", true}, {"Ok", false}};
    LoadPage();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        (void)harness->Eval(harness->AppWindow(),
                            QStringLiteral("generalSettings.autoApplyChanges = %1").arg(c.autoApply ? "true" : "false"));
        const int loaded = users->rowCount();
        // The names differ because the first case really creates its user. Using that name again
        // would make the second case invalid for a duplicate name, and the missing password would
        // no longer be the only reason.
        const std::string name = std::string("invalid-until-") + (c.autoApply ? "auto" : "ok");
        Press("addButton");
        TypeInto("nameField", QString::fromStdString(name));
        ASSERT_TRUE(Modified());
        ASSERT_TRUE(Invalid("passwordLabel")) << "a new user needs a password";
        ClearServerLog();
        // The host's callback is recorded on the application window as "left()". Calls add up over
        // both cases, so each one compares with the count taken at its start.
        const auto leftTimes = [&] { return harness->AppWindowCalls().count(QStringLiteral("left()")); };
        const qsizetype leftBefore = leftTimes();
        QObject* dialog = Dialog("usersApplyUnsavedDialog");
        // The host leaves only once the edits are settled.
        const auto leave = [&] {
            (void)harness->Eval(page, QStringLiteral("resolveUnsavedChangesAndThen(() => appWindow.record('left', []))"));
            harness->Settle();
            // With automatic application there is no question to answer: the page applies the
            // edits or refuses on its own, and the dialog has to stay closed.
            if (c.autoApply)
            {
                EXPECT_FALSE(dialog->property("visible").toBool());
                return;
            }
            ASSERT_TRUE(dialog->property("visible").toBool());
            harness->Grab();
            harness->Click(qobject_cast<QQuickItem*>(
                harness->Eval(dialog, QStringLiteral("standardButton(Dialog.Ok)")).value<QObject*>()));
            harness->Settle();
            // Ok closes the dialog even if the input is invalid. The refusal shows only in the
            // host not being called and the form staying as it was.
            EXPECT_FALSE(dialog->property("visible").toBool());
        };
        ASSERT_NO_FATAL_FAILURE(leave());
        EXPECT_EQ(leftTimes(), leftBefore) << "the host went on";
        EXPECT_EQ(Text("nameField"), name);
        EXPECT_EQ(Text("editTitle"), "Create user");
        EXPECT_TRUE(Modified());

        // Mended, the same way sends the user and the host goes on: the
        // request is the first the server sees since the invalid try.
        TypeInto("passwordField", QStringLiteral("pw-mended"));
        // Taken before leave(), because this time leave() sends the request.
        const std::size_t completed = CompletedRequests();
        ASSERT_NO_FATAL_FAILURE(leave());
        // Checked before the server is followed: the host goes on once the request is handed over
        // and does not wait for the user to appear in the model.
        EXPECT_EQ(leftTimes(), leftBefore + 1);
        ASSERT_NO_FATAL_FAILURE(
            FollowServer(completed, [&] { return users->rowCount() == loaded + 1; }, "the mended create"));
        const std::vector<json> posts = Bodies("POST", "/api/user");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].value("Name", ""), name);
        EXPECT_EQ(posts[0].value("Password", ""), "pw-mended");
        // Lets the page take in the created user before the next case presses "Add".
        harness->Settle();
    }
}

TEST_F(UsersAreaTest, AnotherUsersChangeLeavesTheHalfTypedNewUser)
{
    LoadPage();
    Press("addButton");
    TypeInto("nameField", QStringLiteral("half-typed-new"));
    TypeInto("passwordField", QStringLiteral("pw-half"));
    // Any role but the first will do: a form that was reset would go back to index 0 and show it.
    ChooseRole(1);
    ASSERT_TRUE(Modified());

    const std::size_t before = CompletedRequests();
    // Goes through the model and past the form, as a change made elsewhere would. Waiting for the
    // new name in row 1 makes sure the notification has arrived before the form is checked.
    users->changeUser(QString::fromStdString(IdOf(1)), "changed-meanwhile", 1, "", {});
    ASSERT_NO_FATAL_FAILURE(FollowServer(before, [&] { return NameOf(1) == "changed-meanwhile"; }, "a change"));
    harness->Settle();
    EXPECT_EQ(Text("editTitle"), "Create user");
    EXPECT_EQ(Text("nameField"), "half-typed-new");
    EXPECT_EQ(Text("passwordField"), "pw-half");
    EXPECT_TRUE(Visible("passwordField"));
    EXPECT_EQ(Item("roleBox")->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(CurrentRow(), -1);
}

TEST_F(UsersAreaTest, ACoordinatorGetsEveryOfferedTabAndAParentRowGatesItsChildren)
{
    LoadPage();
    // Also the row the created user will take, since rows count from 0: with 4 users in rows 0 to
    // 3, the new one lands in row 4.
    const int loaded = users->rowCount();
    Press("addButton");
    // The new form starts at role index 0, for which no tabs are offered. Index 2 is the
    // coordinator, as the role in the request confirms below.
    EXPECT_FALSE(Visible("visibleTabsTitle"));
    ChooseRole(2);
    ASSERT_TRUE(Visible("visibleTabsTitle"));
    for (const std::string& key : kUsersCoordinatorKeys)
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Visible("tabRow_" + key));
        EXPECT_TRUE(Checked("tabBox_" + key));
    }
    for (const char* key : {"DevicesProperties", "LoggingAudit", "SettingsUsers", "SettingsMailServers"})
        EXPECT_FALSE(Visible(std::string("tabRow_") + key)) << key << " is not offered to a coordinator";

    // Unticking "Connections" disables its rows and keeps their flags.
    Press("tabBox_ConnectionsGroups");
    ASSERT_FALSE(Checked("tabBox_ConnectionsGroups"));
    // One child was unticked beforehand, so that keeping the flags can be told from clearing or
    // ticking them all: just "ConnectionsGroups" may read unticked while the rows are disabled.
    Press("tabBox_Connections");
    for (const std::string& key : kUsersConnectionsChildren)
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Enabled("tabRow_" + key));
        EXPECT_EQ(Checked("tabBox_" + key), key != "ConnectionsGroups");
    }
    EXPECT_TRUE(Enabled("tabRow_Devices"));
    // Ticked again before applying, since the expected request lists "Connections" and its
    // remaining children.
    Press("tabBox_Connections");
    for (const std::string& key : kUsersConnectionsChildren)
        EXPECT_TRUE(Enabled("tabRow_" + key)) << key;
    // A tab of its own, so that the request leaves out both a child row and a top-level one.
    Press("tabBox_Trunks");

    TypeInto("nameField", QStringLiteral("new-coordinator"));
    TypeInto("passwordField", QStringLiteral("pw-c"));
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(ApplyAndFollow([&] { return users->rowCount() == loaded + 1; }, "a create"));
    const std::vector<json> posts = Bodies("POST", "/api/user");
    ASSERT_EQ(posts.size(), 1u);
    // JSON arrays compare in order, so this checks the sequence as well as the contents: 26 keys
    // less the two unticked ones leaves 24.
    json permissions = json::array();
    for (const std::string& key : kUsersCoordinatorKeys)
        if (key != "ConnectionsGroups" && key != "Trunks")
            permissions.push_back(key);
    EXPECT_EQ(posts[0].value("Permissions", json()), permissions) << posts[0].dump();
    EXPECT_EQ(posts[0].value("Name", ""), "new-coordinator");
    // The role travels as its name and not as the box's index.
    EXPECT_EQ(posts[0].value("Role", json()), json("Coordinator")) << posts[0].dump();

    // The created user is current, and the form edits it without changes.
    ASSERT_TRUE(PumpUntil([&] { return CurrentRow() == loaded; }, kServerWait));
    EXPECT_EQ(Text("editTitle"), "Edit user");
    // The kept record is checked as well as the field. A field that merely still held the typed
    // text would pass without the form having moved on to the created user.
    EXPECT_EQ(KeptName(), "new-coordinator");
    EXPECT_EQ(Text("nameField"), "new-coordinator");
    EXPECT_FALSE(Visible("passwordField"));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Checked("tabBox_Trunks"));

    // Ticking a row and unticking it again leaves nothing to apply.
    Press("tabBox_Devices");
    EXPECT_TRUE(Modified());
    Press("tabBox_Devices");
    EXPECT_FALSE(Modified());
}

TEST_F(UsersAreaTest, AnEditSendsThePasswordOnlyAfterChangeAndUnlockSendsOnlyTheId)
{
    LoadPage();
    const int row = 1;
    const std::string id = IdOf(row);
    ClickRow(row);
    // The role is compared only if row 1 is an operator. For another role this stays null and the
    // check below is skipped.
    const json role = Record(row).value("usrRole").toString() == "Operator" ? json("Operator") : json();

    TypeInto("nameField", QStringLiteral("renamed-one"));
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(ApplyAndFollow([&] { return NameOf(row) == "renamed-one"; }, "a rename"));
    std::vector<json> puts = Bodies("PUT", "/api/user");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].value("Id", ""), id);
    EXPECT_EQ(puts[0].value("Name", ""), "renamed-one");
    // The key itself has to be missing: an empty "Password" would also fail here.
    EXPECT_FALSE(puts[0].contains("Password")) << puts[0].dump();
    if (!role.is_null())
    {
        EXPECT_EQ(puts[0].value("Role", json()), role);
    }
    EXPECT_FALSE(Modified()) << "the notification reloaded the form";

    Press("changePasswordButton");
    EXPECT_TRUE(Visible("passwordField"));
    EXPECT_FALSE(Enabled("applyButton")) << "an empty password is not sent";
    TypeInto("passwordField", QStringLiteral("new-secret"));
    ClearServerLog();
    // The model shows nothing of a password change, so there is no state to wait for. The test
    // waits for one more completed request instead.
    const std::size_t completed = CompletedRequests();
    Press("applyButton");
    // The field closes as soon as Apply is pressed, before the server's answer has been waited
    // for.
    EXPECT_FALSE(Visible("passwordField"));
    ASSERT_TRUE(PumpUntil([&] { return CompletedRequests() > completed; }, kServerWait));
    puts = Bodies("PUT", "/api/user");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].value("Password", ""), "new-secret");
    EXPECT_EQ(puts[0].value("Id", ""), id);

    // Blocked by the server; "Unlock" follows the selection.
    auto block = std::make_shared<RestApi::User>();
    // Sent with the REST client and not through the page, so the block reaches the page only as a
    // change from the server.
    block->id = Utf8ToWide(id);
    block->blocked = true;
    block->blockReason = L"locked out";
    std::size_t before = CompletedRequests();
    ASSERT_NE(brain->GetRestClient()->ChangeUser(block), -1);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        before, [&] { return Record(row).value("usrBloked").toString() == "blocked"; }, "a block"));
    harness->Settle();
    // A blocked user in the list is not enough: with none selected there is nobody to unlock.
    // Going to row 0 and back then shows that the button follows the current row.
    Press("addButton");
    EXPECT_FALSE(Enabled("unlockButton"));
    ClickRow(row);
    EXPECT_TRUE(Enabled("unlockButton"));
    ClickRow(0);
    EXPECT_FALSE(Enabled("unlockButton"));
    ClickRow(row);
    ClearServerLog();
    before = CompletedRequests();
    Press("unlockButton");
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        before, [&] { return Record(row).value("usrBloked").toString() == "unblocked"; }, "an unlock"));
    puts = Bodies("PUT", "/api/user");
    ASSERT_EQ(puts.size(), 1u);
    // The whole body is compared, so a name, role or password sent along with the unlock would
    // fail the test.
    EXPECT_EQ(puts[0], (json{{"Id", id}, {"Blocked", false}}));
    harness->Settle();
    EXPECT_FALSE(Enabled("unlockButton"));
}

// The Blocked column in the Russian interface reads Russian, for a blocked
// and an unblocked account; the page's state of the current user follows a
// block and an unlock all the same, and a switch back reads English again.
TEST_F(UsersAreaTest, TheBlockedColumnReadsInTheUsersLanguageAndBlockingStillFollows)
{
    LoadPage();
    // Made after LoadPage because it needs the engine. As a local it is gone before TearDown
    // resets the harness and the bridge it was given.
    guitest::LiveLanguageSwitch language(*bridge, harness->Engine());
    language.To(OrvanelCommon::Ui::UiLanguage::ru_RU);
    harness->Settle();
    const int row = 1;
    const int blockedColumn = 2;
    // The cell is looked up anew on each call, because the table may replace its items. A missing
    // cell gives a text that matches none of the expected ones and reads clearly in the failure.
    const auto shown = [&] {
        QQuickItem* cell = Cell(row, blockedColumn);
        return cell ? cell->property("shownText").toString().toStdString() : std::string("(no cell)");
    };
    // The model's value keeps its English word while the interface is Russian. Translation happens
    // only in what the cell shows, so waiting on "blocked" and "unblocked" works in either
    // language.
    ASSERT_EQ(Record(row).value("usrBloked").toString(), "unblocked");
    EXPECT_EQ(shown(), "не заблокирован");

    auto block = std::make_shared<RestApi::User>();
    block->id = Utf8ToWide(IdOf(row));
    block->blocked = true;
    std::size_t before = CompletedRequests();
    ASSERT_NE(brain->GetRestClient()->ChangeUser(block), -1);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        before, [&] { return Record(row).value("usrBloked").toString() == "blocked"; }, "a block"));
    harness->Settle();
    EXPECT_EQ(shown(), "заблокирован");
    ClickRow(row);
    EXPECT_TRUE(page->property("currentUserBloked").toBool());
    EXPECT_TRUE(Enabled("unlockButton"));

    before = CompletedRequests();
    Press("unlockButton");
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        before, [&] { return Record(row).value("usrBloked").toString() == "unblocked"; }, "an unlock"));
    harness->Settle();
    EXPECT_EQ(shown(), "не заблокирован");
    // The page's own flag is checked beside the cell's text: code that compared the translated
    // word would get it wrong here, even with the column reading correctly.
    EXPECT_FALSE(page->property("currentUserBloked").toBool());
    EXPECT_FALSE(Enabled("unlockButton"));

    language.To(OrvanelCommon::Ui::UiLanguage::en_US);
    harness->Settle();
    EXPECT_EQ(shown(), "unblocked");
}

TEST_F(UsersAreaTest, NeitherTheLoggedInUserNorTheLastAdministratorCanBeRemoved)
{
    // Logged in as the operator, so that the sole administrator and the
    // logged-in user are different rows; other administrators go first.
    const std::string operatorName = NameOf(1);
    bridge->setLoginUserName(QString::fromStdString(operatorName));
    // Runs from the last row down, because a removal shifts only the rows after it. Deleting row 3
    // of 5 moves old row 4 to 3, and that one has been looked at already. Row 0 is never reached
    // and stays as the sole administrator.
    for (int row = users->rowCount() - 1; row > 0; --row)
    {
        if (Record(row).value("usrRole").toString() != "Administrator")
            continue;
        {
            const std::size_t before = CompletedRequests();
            const int count = users->rowCount();
            // Done through the model before the page exists. Each deletion is awaited before the
            // next row is read, so row numbers and count are up to date.
            users->deleteUser(QString::fromStdString(IdOf(row)));
            ASSERT_NO_FATAL_FAILURE(FollowServer(before, [&] { return users->rowCount() == count - 1; }, "a delete"));
        }
    }
    LoadPage();

    // The page marks the logged-in user with " *" in the shown text only; the name in the model
    // stays plain.
    EXPECT_EQ(Cell(1)->property("shownText").toString().toStdString(), operatorName + " *");
    EXPECT_EQ(Cell(0)->property("shownText").toString().toStdString(), NameOf(0));
    const struct
    {
        const char* what;
        int row;
        bool removable;
    } cases[] = {{"the sole administrator", 0, false}, {"the logged-in user", 1, false}, {"another user", 2, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClickRow(c.row);
        EXPECT_EQ(Enabled("removeButton"), c.removable);
        // The Delete key has to obey the same guard as the button, so the dialog may open only for
        // the removable user.
        harness->Key(Qt::Key_Delete);
        harness->Settle();
        QObject* dialog = Dialog("deleteUserDialog");
        EXPECT_EQ(dialog->property("visible").toBool(), c.removable);
        // Rejected so that the user stays and the next case starts with no dialog open.
        if (dialog->property("visible").toBool())
            (void)harness->Eval(dialog, QStringLiteral("reject()"));
        harness->Settle();
    }

    // A second administrator makes the first removable.
    ClickRow(2);
    // Index 3 is the administrator, the role the wait below looks for. The guard depends on how
    // many administrators there are, so row 0 becomes removable although nothing about it has
    // changed.
    ChooseRole(3);
    ASSERT_NO_FATAL_FAILURE(
        ApplyAndFollow([&] { return Record(2).value("usrRole").toString() == "Administrator"; }, "a promotion"));
    ClickRow(0);
    EXPECT_TRUE(Enabled("removeButton"));
}

TEST_F(UsersAreaTest, AfterARemovalTheFormEditsTheUserItShows)
{
    LoadPage();
    const int loaded = users->rowCount();
    // Two users are removed, and neither may be row 0, the logged-in one. With 3 rows the first
    // case removes row 1 and leaves 2, and the second removes the last, again row 1.
    ASSERT_GE(loaded, 3);
    const struct
    {
        const char* what;
        bool lastRow; // remove the last row, else the middle one
    } cases[] = {{"a middle row", false}, {"the last row", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int count = users->rowCount();
        const int row = c.lastRow ? count - 1 : 1;
        // Read before the removal, since the row afterwards belongs to another user or no longer
        // exists.
        const std::string removedId = IdOf(row);
        ClickRow(row);
        ASSERT_TRUE(Enabled("removeButton"));
        Press("removeButton");
        QObject* dialog = Dialog("deleteUserDialog");
        ASSERT_TRUE(dialog->property("visible").toBool());
        EXPECT_EQ(dialog->property("message").toString().toStdString(),
                  "Please confirm deleting user " + NameOf(row));
        ClearServerLog();
        const std::size_t before = CompletedRequests();
        (void)harness->Eval(dialog, QStringLiteral("accept()"));
        ASSERT_NO_FATAL_FAILURE(FollowServer(before, [&] { return users->rowCount() == count - 1; }, "a delete"));
        harness->Settle();
        // Exactly one DELETE is expected. The id is percent-encoded in the path, so the expected
        // target encodes it the same way.
        EXPECT_EQ(Targets("DELETE", "/api/user/"), (std::vector<std::string>{"/api/user/" + QUrl::toPercentEncoding(QString::fromStdString(removedId)).toStdString()}));

        // The form shows the current row's user and applies to it.
        const int current = CurrentRow();
        // Which row becomes current is left open. It only has to be a real one, with the form, the
        // kept record and the next request agreeing on it.
        ASSERT_GE(current, 0);
        EXPECT_EQ(Text("nameField"), NameOf(current));
        EXPECT_EQ(KeptName(), NameOf(current));
        EXPECT_FALSE(Modified());
        const std::string newName = std::string("after-removal-") + (c.lastRow ? "b" : "a");
        const std::string currentId = IdOf(current);
        TypeInto("nameField", QString::fromStdString(newName));
        ClearServerLog();
        ASSERT_NO_FATAL_FAILURE(ApplyAndFollow([&] { return RowOf(newName) >= 0; }, "a rename"));
        const std::vector<json> puts = Bodies("PUT", "/api/user");
        ASSERT_EQ(puts.size(), 1u);
        // The id is the decisive check: a form that showed the new user but still kept the removed
        // one would send the wrong id here.
        EXPECT_EQ(puts[0].value("Id", ""), currentId);
    }
}

TEST_F(UsersAreaTest, AChangeNotificationReloadsTheFormAndLeavingKeepsUnappliedEdits)
{
    LoadPage();
    ClickRow(1);
    TypeInto("nameField", QStringLiteral("half-typed"));
    ASSERT_TRUE(Modified());
    // The host may leave without asking: the edits stay.
    (void)harness->Eval(page, QStringLiteral("resolveUnsavedChangesAndThen(() => {})"));
    harness->Settle();
    QObject* dialog = Dialog("usersApplyUnsavedDialog");
    ASSERT_TRUE(dialog->property("visible").toBool()) << "a host that resolves is asked";
    (void)harness->Eval(dialog, QStringLiteral("close()"));
    harness->Settle();
    EXPECT_EQ(Text("nameField"), "half-typed");
    EXPECT_TRUE(Modified());

    // Another user's change arrives: the form is reloaded from its row.
    const std::size_t before = CompletedRequests();
    // Row 2 changes while the form edits row 1. Unlike a half-typed new user, unapplied edits of
    // an existing user are dropped, and the form goes back to what the model holds for row 1.
    users->changeUser(QString::fromStdString(IdOf(2)), "changed-elsewhere", 1, "", {});
    ASSERT_NO_FATAL_FAILURE(FollowServer(before, [&] { return NameOf(2) == "changed-elsewhere"; }, "a change"));
    harness->Settle();
    EXPECT_EQ(Text("nameField"), NameOf(1));
    EXPECT_FALSE(Modified());
}

TEST_F(UsersAreaTest, EveryValueAndHeadingIsReadWholeAndTheNameColumnTakesTheFreeWidth)
{
    LoadPage();
    QQuickItem* table = Item("usersTable");
    // Expressions are evaluated on the table, so bare names such as columns, rows and width are
    // its own properties.
    const auto eval = [&](const QString& expression) { return harness->Eval(table, expression); };
    const int columns = eval(QStringLiteral("columns")).toInt();
    const int rows = eval(QStringLiteral("rows")).toInt();
    ASSERT_EQ(columns, 5);
    ASSERT_GT(rows, 1);
    const auto cut = [&](int column, int row) {
        return eval(QStringLiteral("itemAtCell(Qt.point(%1, %2)).textItem.truncated").arg(column).arg(row)).toBool();
    };
    QQuickItem* header = Item("usersHeader");
    // A heading is cut if the width it wants, rounded up, is more than its column gets: 80.2
    // counts as 81 and does not fit into 80.
    const auto headingCut = [&](int column) {
        const int wanted =
            harness->Eval(header, QStringLiteral("Math.ceil(itemAtCell(Qt.point(%1, 0)).desiredWidth())").arg(column))
                .toInt();
        return wanted > eval(QStringLiteral("columnWidthProvider(%1)").arg(column)).toInt();
    };
    // The values arrive after the page shows: every cell whole once fitted.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        // The null test comes first, because cut() reads a property of the cell and needs one that
        // is loaded.
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
                if (Cell(row, column) == nullptr || cut(column, row))
                    return false;
        return true;
    }));
    // Checked again cell by cell after the wait, so that a failure names the column and row
    // instead of only reporting that time ran out.
    for (int column = 0; column < columns; ++column)
    {
        SCOPED_TRACE(testing::Message() << "column " << column);
        EXPECT_FALSE(headingCut(column));
        for (int row = 0; row < rows; ++row)
            EXPECT_FALSE(cut(column, row)) << "row " << row;
    }
    // No strip left empty and nothing beyond the pane: the columns span the
    // table, the name column (0) taking what the others leave.
    const double span = eval(QStringLiteral("Array.from({length: columns}, (_, c) => columnWidthProvider(c))"
                                            ".reduce((a, b) => a + b, 0) + (columns - 1) * columnSpacing"))
                            .toDouble();
    // Five columns have four gaps between them, hence columns - 1 in the sum. One pixel of
    // tolerance allows for rounded widths.
    EXPECT_NEAR(span, eval(QStringLiteral("width - rightMargin")).toDouble(), 1.0);
    // Taking what the others leave must not squeeze the name column below what its first row
    // needs.
    EXPECT_GE(eval(QStringLiteral("columnWidthProvider(0)")).toDouble(),
              eval(QStringLiteral("itemAtCell(Qt.point(0, 0)).getDesiredWidth()")).toDouble());
}
} // namespace
} // namespace OrvAdmin::testdouble
