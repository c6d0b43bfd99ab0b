// The mail servers page over the GUI controller's sorted mail servers model
// and REST client, against the loopback test server, logged in as an
// administrator: the requests its buttons send (their bodies as the server
// took them: a typed password scrambled, a held one sent back as it came),
// the field rules, the default marked in the list and guarded against
// removal, a created server becoming current, and the current server kept
// across a re-sort. The page sits in a host that holds the Settings tab's
// dialog (`apply_unsaved_dialog`).

#include "../../controller/LoopbackAdminFixture.h"

#include "support/QmlViewHarness.h"

#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"

#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The handlers join the dialog to the page: a test that calls `accept()` or `reject()` on the
// dialog ends up in `page.applyChanges()` or `page.resetChanges()`. The ids and object names are
// looked up by name, so a rename here has to be followed in the fixture.
constexpr char kMailHostQml[] = R"(
import QtQuick
import admin.gui

Item {
    width: 1200
    height: 900
    Common.ApplyUnsavedDialog {
        id: apply_unsaved_dialog
        objectName: "applyUnsavedDialog"
        onAccepted: page.applyChanges()
        onRejected: page.resetChanges()
    }
    MailServerArea {
        id: page
        objectName: "page"
        anchors.fill: parent
    }
}
)";

// SetUp brings the session and the loaded model, but the page comes only when a test calls
// LoadPage, so a test can first change servers through the model and then see how the page starts
// on them. Row numbers belong to the sorted model and go stale with a re-sort or a delete; the
// tests hold on to ids and look rows up again.
class MailServerAreaTest : public LoopbackAdminFixture
{
protected:
    MailServerAreaTest() : LoopbackAdminFixture("mail-admin", "mail-pw") {}

    void SetUp() override
    {
        // The controller makes the mail servers model.
        recording.receivers.mailServers = nullptr;
        // An ASSERT in a helper leaves only that helper. The wrapper makes the caller stop too, so
        // nothing below runs on a half-started session.
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        mail = controller->MailServersSorted();
        ASSERT_NE(mail, nullptr);
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-mail"));
        // The tests need the default and at least one other server; OtherRow picks between rows 0
        // and 1 and relies on both being there.
        ASSERT_GE(mail->rowCount(), 3) << "the load brings the generated mail servers";
        ASSERT_FALSE(mail->getDefaultMailServerGUID().isEmpty());
    }
    void TearDown() override
    {
        // The view goes first, so no binding of the page is left on `mail` while the session ends.
        harness.reset();
        EndBrain();
    }

    void LoadPage()
    {
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1200, 900);
        // Set before Load, because the page's bindings look up `_mail_server_model` as soon as
        // they are first evaluated.
        harness->SetContextProperty(QStringLiteral("_mail_server_model"), mail);
        host = harness->Load(QString::fromUtf8(kMailHostQml));
        ASSERT_NE(host, nullptr);
        // These pointers are taken once per load and go stale when the harness is replaced or
        // reset.
        page = harness->Find(QStringLiteral("page"));
        form = harness->Find(QStringLiteral("mailServerForm"));
        list = harness->Find(QStringLiteral("mailServerList"));
        harness->Grab();
        harness->Settle();
    }

    // An item by its objectName among the visual children (the rows a list
    // makes have no object parent to search).
    static QQuickItem* FindVisual(QQuickItem* in, const QString& name)
    {
        // Depth first, starting with the item itself; the first match wins, so object names have
        // to be unique below the page.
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
        // A missing name fails the test but does not stop it, so callers can chain on the result
        // without a null check. The placeholder reads as enabled and with empty text; checks that
        // follow a "no item named" failure say nothing about the page.
        static QQuickItem placeholder;
        return found ? found : &placeholder;
    }
    std::string Text(const std::string& name) { return Item(name)->property("text").toString().toStdString(); }
    // `isEnabled` gives the effective state: a button below a disabled parent counts as disabled
    // too.
    bool Enabled(const std::string& name) { return Item(name)->isEnabled(); }
    bool Invalid(const std::string& label) { return Item(label)->property("state").toString() == "invalid"; }
    bool Modified() { return page->property("modifiedByUser").toBool(); }
    bool CanApply() { return page->property("canApplyChanges").toBool(); }
    // -1 stands for no current row, which is the state in which the page adds a server.
    int CurrentRow() { return list->property("currentIndex").toInt(); }
    std::string KeptId()
    {
        // The id of the server the form is editing, read apart from the list's current row.
        // Comparing the two shows that form and list agree.
        return form->property("keptMailServer").toMap().value("mailSrvId").toString().toStdString();
    }
    std::string RowText(int row)
    {
        // The model may just have changed, so the view is brought up to date before the row is
        // searched by its number.
        harness->Grab();
        harness->Settle();
        return Text("mailServerRowText_" + std::to_string(row));
    }

    void Press(const std::string& name)
    {
        harness->Grab();
        harness->Click(Item(name));
        harness->Settle();
    }
    // Makes no claim that the row becomes current: with an edit open the click brings up the
    // dialog instead. Callers check the outcome they expect.
    void ClickRow(int row)
    {
        harness->Grab();
        harness->Settle();
        harness->Click(Item("mailServerRowText_" + std::to_string(row)));
        harness->Settle();
    }
    // Replaces the whole content, but the field may refuse characters, so what it holds afterwards
    // can differ from `text`.
    void TypeInto(const std::string& name, const QString& text) { harness->ReplaceText(Item(name), text); }
    // The dialog is a sibling of the page, outside the tree that Item searches, so it is found
    // from the host through the object parents.
    QObject* Dialog() { return host->findChild<QObject*>(QStringLiteral("applyUnsavedDialog")); }

    QVariantMap Record(int row) const { return mail->get(row); }
    std::string IdOf(int row) const { return Record(row).value("mailSrvId").toString().toStdString(); }
    std::string NameOf(int row) const { return Record(row).value("mailSrvUserAssignedName").toString().toStdString(); }
    // Worked out anew on each call, since a rename, a delete or a new default can move it.
    int DefaultRow() const { return mail->findRowById(mail->getDefaultMailServerGUID()); }
    // A row that is not the default one.
    int OtherRow() const { return DefaultRow() == 0 ? 1 : 0; }

    // The bodies of the REST requests `method` on `target` that the server
    // took since the log was cleared.
    std::vector<json> Bodies(const std::string& method, const std::string& target)
    {
        std::vector<json> bodies;
        // The target has to match exactly, so "/api/mail_server" does not pick up
        // "/api/mail_server/test". A body that is not JSON parses to a discarded value instead of
        // throwing, and then fails the comparison in the test.
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == method &&
                entry.value("target", std::string()) == target)
                bodies.push_back(json::parse(entry.value("body", std::string()), nullptr, false));
        return bodies;
    }
    std::vector<std::string> Targets(const std::string& method, const std::string& prefix)
    {
        std::vector<std::string> targets;
        // `rfind` with position 0 matches only at the start of the target. A prefix is needed
        // where the target ends in an id, as for a delete.
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("method", std::string()) == method &&
                entry.value("target", std::string()).rfind(prefix, 0) == 0)
                targets.push_back(entry.value("target", std::string()));
        return targets;
    }
    // Called just before the action under test, so that a check for exactly one request does not
    // count earlier ones.
    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }

    // Presses `button` and follows the server until `done`.
    void PressAndFollow(const std::string& button, const std::function<bool()>& done, const char* what)
    {
        // Counted before the press; counted after it, an answer that came in at once would be
        // missed and the wait would run out.
        const std::size_t completed = CompletedRequests();
        // A click on a disabled button sends nothing, so this fails at once with `what` instead of
        // waiting for an answer that cannot come.
        ASSERT_TRUE(Enabled(button)) << what;
        Press(button);
        ASSERT_NO_FATAL_FAILURE(FollowServer(completed, done, what));
        harness->Settle();
    }
    // Presses `button` and waits until the server has taken the request.
    void PressAndWaitForAnswer(const std::string& button, const char* what)
    {
        const std::size_t completed = CompletedRequests();
        ASSERT_TRUE(Enabled(button)) << what;
        Press(button);
        // For requests that leave the model as it was, such as a test mail: there is no state to
        // wait for, only the growing count of completed requests.
        ASSERT_TRUE(PumpUntil([&] { return CompletedRequests() > completed; }, kServerWait)) << what;
    }

    // Renames the server `id` through the model (its other fields as held)
    // and waits for the notification.
    void RenameOnServer(const std::string& id, const QString& name)
    {
        // The held record supplies the fields that stay, the password among them, so that only the
        // name differs in the change.
        const QVariantMap held = mail->get(mail->findRowById(QString::fromStdString(id)));
        const std::size_t completed = CompletedRequests();
        mail->changeMailServer(QString::fromStdString(id), name, held.value("mailSrvAddress").toString(),
                               held.value("mailSrvLogin").toString(), held.value("mailSrvPort").toInt(),
                               held.value("mailSrvPwd").toString(), held.value("mailSslTlsVersion").toString(), false);
        // The name is the sign that the change has arrived, so it must not be in the model
        // beforehand, or the wait would be met at once.
        ASSERT_NO_FATAL_FAILURE(FollowServer(
            completed, [&] { return mail->findRowByName(name) >= 0; }, "a rename"));
    }

    // The body the page must send for `row` with these edits.
    static json Body(const std::string& id, const std::string& name, const std::string& address,
                     const std::string& login, int port, const std::string& password, const std::string& version)
    {
        // The JSON object keeps its keys sorted, so the order written here does not matter when
        // `dump()` texts are compared. The text comparison is also strict on types: a port sent as
        // "2525" or 2525.0 would not match 2525.
        return json{{"Id", id},        {"UserAssignedName", name}, {"MailServerAddress", address},
                    {"Port", port},    {"Username", login},        {"Password", password},
                    {"WithTLS", true}, {"SslTlsVersion", version}};
    }

    // Taken from the controller in SetUp and not owned here.
    Ui::MailServersSortModel* mail = nullptr;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    // These four point into the harness's view and are null until LoadPage has run.
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
    QQuickItem* form = nullptr;
    QQuickItem* list = nullptr;
};

// Follows one server from the empty form to the selected row: the form state after "add", the
// request, then the selection and the list texts.
TEST_F(MailServerAreaTest, ACreatedServerIsListedByItsAddressAndBecomesCurrent)
{
    LoadPage();
    ASSERT_EQ(CurrentRow(), 0) << "the first server is current at the start";
    EXPECT_EQ(KeptId(), IdOf(0));
    EXPECT_EQ(Text("editTitle"), "Edit mail server");
    const int loaded = mail->rowCount();

    Press("addButton");
    EXPECT_EQ(CurrentRow(), -1);
    EXPECT_EQ(Text("editTitle"), "Add mail server");
    EXPECT_EQ(Text("nameField"), "");
    EXPECT_EQ(Item("versionBox")->property("currentText").toString().toStdString(), "TLS_v12_client");
    EXPECT_FALSE(Modified());
    // With no current row there is nothing to remove.
    EXPECT_FALSE(Enabled("removeButton"));

    // No name: the address names the new server.
    TypeInto("addressField", QStringLiteral("aaa.smtp.invalid"));
    TypeInto("portField", QStringLiteral("2525"));
    TypeInto("loginField", QStringLiteral("mailer@aaa.invalid"));
    TypeInto("passwordField", QStringLiteral("typed-secret"));
    ASSERT_TRUE(Modified());
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "applyButton", [&] { return mail->rowCount() == loaded + 1; }, "a create"));
    const std::vector<json> posts = Bodies("POST", "/api/mail_server");
    ASSERT_EQ(posts.size(), 1u);
    // The id goes out empty, since the server does not exist yet; the name goes out empty too and
    // is not filled with the address. The scrambled password is computed with the application's
    // own function.
    EXPECT_EQ(posts[0].dump(), Body("", "", "aaa.smtp.invalid", "mailer@aaa.invalid", 2525,
                                    Ui::ScrambledMailPassword("typed-secret").toStdString(), "TLS_v12_client")
                                   .dump());

    // The new server sorts first (by its address) and is current.
    ASSERT_TRUE(PumpUntil([&] { return CurrentRow() >= 0; }, kServerWait));
    // The row is found through the id the form holds and then compared with the list's current
    // row, so the test fails if only one of the two moved to the new server.
    const int created = mail->findRowById(QString::fromStdString(KeptId()));
    EXPECT_EQ(CurrentRow(), created);
    EXPECT_EQ(Record(created).value("mailSrvAddress").toString(), "aaa.smtp.invalid");
    EXPECT_EQ(page->property("lastCreatedMailServerName").toString(), "");
    EXPECT_EQ(Text("editTitle"), "Edit mail server");
    EXPECT_EQ(Text("addressField"), "aaa.smtp.invalid");
    EXPECT_FALSE(Modified());

    // The list: the name or the address, " *" on the default, two blanks
    // on the others.
    const int defaultRow = DefaultRow();
    for (int row = 0; row < mail->rowCount() && row < 5; ++row)
    {
        SCOPED_TRACE(row);
        const std::string name = NameOf(row);
        const std::string shown = name.empty() ? Record(row).value("mailSrvAddress").toString().toStdString() : name;
        // Both endings are two characters long: a default named "x" shows as "x *", another server
        // as "x" and two blanks.
        EXPECT_EQ(RowText(row), shown + (row == defaultRow ? " *" : "  "));
    }
    EXPECT_EQ(RowText(created), "aaa.smtp.invalid  ");
}

// Table-driven: each case makes one edit on the same server and checks the field, its label and
// the three buttons that depend on validity and change.
TEST_F(MailServerAreaTest, FieldRules)
{
    // Names that can be typed (the generated ones hold a blank).
    const std::string own = "Own-name";
    const std::string other = "Other.name_2";
    // Both renames come before LoadPage, so the page starts with the final names. The first may
    // re-sort the model, which is why the second asks for DefaultRow again.
    ASSERT_NO_FATAL_FAILURE(RenameOnServer(IdOf(OtherRow()), QString::fromStdString(own)));
    ASSERT_NO_FATAL_FAILURE(RenameOnServer(IdOf(DefaultRow()), QString::fromStdString(other)));
    LoadPage();
    // Looked up by name, because the renames may have moved the server.
    const int row = mail->findRowByName(QString::fromStdString(own));
    ClickRow(row);
    ASSERT_EQ(CurrentRow(), row);
    // Some input is stopped while typing and some only judged afterwards. "2x5" in the port leaves
    // "25" and "123456" leaves "12345", both valid; "70000" has five digits, so it can be typed,
    // but it is above 65535 and marks the label invalid. Names are compared with case:
    // "OTHER.NAME_2" is free although "Other.name_2" is taken.
    const struct
    {
        const char* what;
        const char* field;
        const char* label;
        std::string typed;
        std::string shown; // what the field holds after typing
        bool valid;
        bool modified;
    } cases[] = {
        {"empty name", "nameField", "nameLabel", "", "", true, true},
        {"own unchanged name", "nameField", "nameLabel", own, own, true, false},
        {"another server's name", "nameField", "nameLabel", other, other, false, true},
        {"another server's name in other letters", "nameField", "nameLabel", "OTHER.NAME_2", "OTHER.NAME_2", true,
         true},
        {"a free name", "nameField", "nameLabel", "free-name.1", "free-name.1", true, true},
        {"a name with a blank cannot be typed", "nameField", "nameLabel", "two words", "twowords", true, true},
        {"empty address", "addressField", "addressLabel", "", "", false, true},
        {"an address with a user", "addressField", "addressLabel", "user@smtp.example", "user@smtp.example", true,
         true},
        {"empty login", "loginField", "loginLabel", "", "", false, true},
        {"port 70000", "portField", "portLabel", "70000", "70000", false, true},
        {"port 65535", "portField", "portLabel", "65535", "65535", true, true},
        {"letters cannot be typed into the port", "portField", "portLabel", "2x5", "25", true, true},
        {"no sixth digit", "portField", "portLabel", "123456", "12345", true, true},
        {"empty port", "portField", "portLabel", "", "", false, true},
        // The focus empties the held password: a new one has to be typed.
        {"a focused password", "passwordField", "passwordLabel", "", "", false, true},
        {"a new password", "passwordField", "passwordLabel", "new-pw", "new-pw", true, true},
    };
    for (const auto& c : cases)
    {
        // Each case starts from the held record, so an edit from the case before cannot decide the
        // result.
        SCOPED_TRACE(c.what);
        (void)harness->Eval(page, QStringLiteral("resetChanges()"));
        harness->Settle();
        ASSERT_FALSE(Modified());
        // An untouched form can be applied as far as its values go: `canApplyChanges` speaks of
        // validity alone, and whether anything changed is a separate property.
        ASSERT_TRUE(CanApply());
        TypeInto(c.field, QString::fromStdString(c.typed));
        EXPECT_EQ(Text(c.field), c.shown);
        EXPECT_EQ(Invalid(c.label), !c.valid);
        EXPECT_EQ(CanApply(), c.valid);
        EXPECT_EQ(Modified(), c.modified);
        // Apply needs a valid and changed form, the test mail only a valid one, reset only a
        // changed one. For the unchanged own name that gives apply off, test mail on and reset
        // off.
        EXPECT_EQ(Enabled("applyButton"), c.valid && c.modified);
        EXPECT_EQ(Enabled("sendTestButton"), c.valid);
        EXPECT_EQ(Enabled("resetButton"), c.modified);
    }
}

TEST_F(MailServerAreaTest, ChangeTestMailDefaultAndDeleteRequestsAsTheServerTookThem)
{
    LoadPage();
    // Not the default, so that "use as default" is enabled later in the test and has something to
    // change.
    const int row = OtherRow();
    ClickRow(row);
    const std::string id = IdOf(row);
    const QVariantMap held = Record(row);
    const std::string heldPassword = held.value("mailSrvPwd").toString().toStdString();
    ASSERT_FALSE(heldPassword.empty());
    const std::string address = held.value("mailSrvAddress").toString().toStdString();
    const std::string login = held.value("mailSrvLogin").toString().toStdString();
    const int port = held.value("mailSrvPort").toInt();
    const std::string version = held.value("mailSslTlsVersion").toString().toStdString();
    EXPECT_EQ(Text("passwordField"), heldPassword) << "the held password, masked";

    // The held password goes back as it came, for a change and for a test.
    const std::string renamed = "Renamed-b";
    TypeInto("nameField", QString::fromStdString(renamed));
    ClearServerLog();
    // The test mail goes out while the rename is still unsaved, and the form stays modified, or
    // the apply button would be disabled in the next step.
    ASSERT_NO_FATAL_FAILURE(PressAndWaitForAnswer("sendTestButton", "a test mail"));
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "applyButton", [&] { return mail->findRowByName(QString::fromStdString(renamed)) >= 0; }, "a change"));
    std::vector<json> tests = Bodies("POST", "/api/mail_server/test");
    ASSERT_EQ(tests.size(), 1u);
    // The name is empty here although "Renamed-b" stands in the field: a test request carries no
    // name, while the PUT below does.
    EXPECT_EQ(tests[0].dump(), Body(id, "", address, login, port, heldPassword, version).dump());
    std::vector<json> puts = Bodies("PUT", "/api/mail_server");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].dump(), Body(id, renamed, address, login, port, heldPassword, version).dump());
    EXPECT_FALSE(Modified()) << "the notification reloaded the form";

    // A typed password goes scrambled, for a test and for a change.
    TypeInto("passwordField", QStringLiteral("fresh-secret"));
    // Marks the password in the form as typed and not held. A held one must go back untouched, as
    // scrambling it again would change the stored password.
    ASSERT_TRUE(form->property("pwdChangeInProgress").toBool());
    const std::string scrambled = Ui::ScrambledMailPassword("fresh-secret").toStdString();
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(PressAndWaitForAnswer("sendTestButton", "a test mail"));
    // Waits until the model holds the scrambled text; from then on that is the held password, and
    // the flag checked below is off again.
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "applyButton",
        [&]
        { return mail->get(mail->findRowById(QString::fromStdString(id))).value("mailSrvPwd") == scrambled.c_str(); },
        "a password change"));
    tests = Bodies("POST", "/api/mail_server/test");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].dump(), Body(id, "", address, login, port, scrambled, version).dump());
    puts = Bodies("PUT", "/api/mail_server");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].dump(), Body(id, renamed, address, login, port, scrambled, version).dump());
    EXPECT_FALSE(form->property("pwdChangeInProgress").toBool());

    // "Use as default" while an edit is open: the change of the default
    // reloads the form and drops the edit.
    EXPECT_TRUE(Enabled("useAsDefaultButton"));
    // Left unapplied on purpose: the port must be back at its held value once the default has
    // changed.
    TypeInto("portField", QStringLiteral("2626"));
    ASSERT_TRUE(Modified());
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "useAsDefaultButton", [&] { return mail->getDefaultMailServerGUID().toStdString() == id; }, "a default"));
    // Comparing whole vectors also shows that there was exactly one request and that its body held
    // nothing but the id.
    EXPECT_EQ(Bodies("PUT", "/api/mail_config"), (std::vector<json>{json{{"DefaultSrvId", id}}}));
    EXPECT_EQ(Text("portField"), std::to_string(port));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled("useAsDefaultButton")) << "on the default itself";
    // The rename may have moved the server, so `row` is no longer used.
    const int now = mail->findRowById(QString::fromStdString(id));
    EXPECT_EQ(RowText(now), renamed + " *");

    // Another server goes, by its id.
    const int otherRow = now == 0 ? 1 : 0;
    // Read before the delete; afterwards the same row number means another server or none.
    const std::string otherId = IdOf(otherRow);
    ClickRow(otherRow);
    const int count = mail->rowCount();
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "removeButton", [&] { return mail->rowCount() == count - 1; }, "a delete"));
    // The id is percent-encoded in the path. An id in braces, for example, appears with %7B and
    // %7D around it.
    EXPECT_EQ(Targets("DELETE", "/api/mail_server/"),
              (std::vector<std::string>{"/api/mail_server/" +
                                        QUrl::toPercentEncoding(QString::fromStdString(otherId)).toStdString()}));
    EXPECT_EQ(KeptId(), IdOf(CurrentRow())) << "the form edits the server it shows";
}

// Deletes its way down to one server, checking at each count above one that the default cannot be
// removed.
TEST_F(MailServerAreaTest, TheDefaultIsRemovableOnlyWhenItIsTheLastServer)
{
    LoadPage();
    // The others go; the default stays guarded while any other is left.
    while (mail->rowCount() > 1)
    {
        // Rows shift with each delete, so both are looked up on each pass. With three servers the
        // loop runs twice; a delete that fails ends the test through the ASSERT instead of looping
        // on.
        ClickRow(DefaultRow());
        EXPECT_FALSE(Enabled("removeButton")) << "the default of " << mail->rowCount();
        ClickRow(OtherRow());
        const int count = mail->rowCount();
        ASSERT_NO_FATAL_FAILURE(PressAndFollow(
            "removeButton", [&] { return mail->rowCount() == count - 1; }, "a delete"));
    }
    ClickRow(0);
    ASSERT_EQ(DefaultRow(), 0);
    // The last two characters are the default mark, whatever the name or address before it.
    EXPECT_EQ(RowText(0).substr(RowText(0).size() - 2), " *");
    EXPECT_FALSE(Enabled("useAsDefaultButton"));
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "removeButton", [&] { return mail->rowCount() == 0; }, "the last delete"));
    // Removing the last server also clears the default, and the page falls back to adding a
    // server.
    EXPECT_EQ(mail->getDefaultMailServerGUID(), "");
    EXPECT_EQ(CurrentRow(), -1);
    EXPECT_EQ(Text("editTitle"), "Add mail server");
    EXPECT_FALSE(Enabled("removeButton"));
    // Without a default, even a new server's empty id may be chosen.
    EXPECT_TRUE(Enabled("useAsDefaultButton"));
}

TEST_F(MailServerAreaTest, AReSortKeepsTheCurrentServerAndAnotherRowAsksFirst)
{
    LoadPage();
    const int last = mail->rowCount() - 1;
    ClickRow(last);
    // The id is what stays the same when the rename moves the server from the last row to the
    // first.
    const std::string id = IdOf(last);
    // Renamed to sort first.
    TypeInto("nameField", QStringLiteral("0-first"));
    ASSERT_NO_FATAL_FAILURE(PressAndFollow(
        "applyButton", [&] { return mail->findRowById(QString::fromStdString(id)) == 0; }, "a rename"));
    // The current row has to move with the server: keeping the old number would leave the list on
    // one server and the form on another.
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(KeptId(), id);
    EXPECT_EQ(Text("nameField"), "0-first");
    EXPECT_FALSE(Modified());

    // With an edit open, a click on another row asks; either answer then
    // selects that row.
    const struct
    {
        const char* what;
        bool ok;
    } answers[] = {{"Cancel", false}, {"Ok", true}};
    // The passes build on each other: "Cancel" goes from row 0 to row 1, and "Ok" then goes from
    // row 1 back to row 0.
    for (const auto& answer : answers)
    {
        SCOPED_TRACE(answer.what);
        const int from = CurrentRow();
        const int to = from == 0 ? 1 : 0;
        // Both ids are taken before the answer, since an applied edit reloads the model.
        const std::string toId = IdOf(to);
        const std::string fromId = IdOf(from);
        TypeInto("loginField", QStringLiteral("asked-login"));
        ClickRow(to);
        ASSERT_TRUE(Dialog()->property("visible").toBool());
        // The click alone moves nothing; the list stays on the edited server until the dialog is
        // answered.
        EXPECT_EQ(CurrentRow(), from);
        ClearServerLog();
        const std::size_t completed = CompletedRequests();
        (void)harness->Eval(Dialog(), answer.ok ? QStringLiteral("accept()") : QStringLiteral("reject()"));
        harness->Settle();
        // Checked before the server is followed, so the page must switch rows on the answer itself
        // and not wait for the applied edit to return.
        EXPECT_EQ(KeptId(), toId);
        EXPECT_EQ(CurrentRow(), mail->findRowById(QString::fromStdString(toId)));
        EXPECT_FALSE(Modified());
        if (answer.ok)
        {
            ASSERT_NO_FATAL_FAILURE(FollowServer(
                completed,
                [&] {
                    return mail->get(mail->findRowById(QString::fromStdString(fromId))).value("mailSrvLogin") ==
                           "asked-login";
                },
                "the applied edit"));
            const std::vector<json> puts = Bodies("PUT", "/api/mail_server");
            ASSERT_EQ(puts.size(), 1u);
            // The edit belongs to the server being left, although the form already shows the other
            // one by now.
            EXPECT_EQ(puts[0].value("Id", ""), fromId);
            EXPECT_EQ(puts[0].value("Username", ""), "asked-login");
        }
        else
        {
            // "Cancel" drops the edit without a request.
            EXPECT_TRUE(Bodies("PUT", "/api/mail_server").empty());
        }
    }
}
// Covers a stored version that the version box does not list: the form cannot show it, so it
// differs from the held record before anything is typed.
TEST_F(MailServerAreaTest, AVersionNoEntryNamesSelectsNoneAndCountsAsChanged)
{
    // The default server keeps its listed version, which the last part of the test needs for
    // comparison.
    const int row = OtherRow();
    const std::string id = IdOf(row);
    const QVariantMap held = Record(row);
    const std::size_t completed = CompletedRequests();
    // Sent through the model, as the box offers no such entry; the other fields go back as held.
    mail->changeMailServer(QString::fromStdString(id), held.value("mailSrvUserAssignedName").toString(),
                           held.value("mailSrvAddress").toString(), held.value("mailSrvLogin").toString(),
                           held.value("mailSrvPort").toInt(), held.value("mailSrvPwd").toString(),
                           QStringLiteral("TLSv1.2"), false);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed,
        [&]
        { return mail->get(mail->findRowById(QString::fromStdString(id))).value("mailSslTlsVersion") == "TLSv1.2"; },
        "a version change"));
    LoadPage();
    ClickRow(mail->findRowById(QString::fromStdString(id)));
    EXPECT_EQ(KeptId(), id);
    // No entry is selected, instead of the box falling back to its first one and showing a version
    // the server does not have.
    EXPECT_EQ(Item("versionBox")->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Enabled("applyButton"));
    // A known version is taken as it is.
    ClickRow(DefaultRow());
    ASSERT_TRUE(Dialog()->property("visible").toBool()) << "the unknown version counts as an edit";
    (void)harness->Eval(Dialog(), QStringLiteral("reject()"));
    harness->Settle();
    EXPECT_EQ(KeptId(), IdOf(DefaultRow()));
    // The box must recover from having no selection when a server with a listed version is shown.
    EXPECT_EQ(Item("versionBox")->property("currentText").toString(),
              Record(DefaultRow()).value("mailSslTlsVersion").toString());
    EXPECT_FALSE(Modified());
}
} // namespace
} // namespace OrvAdmin::testdouble
