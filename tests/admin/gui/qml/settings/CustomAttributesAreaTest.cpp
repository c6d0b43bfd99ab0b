// The custom attributes page over the GUI controller's data manager and REST
// client, against the loopback test server, logged in as an administrator:
// the create, change and remove requests the page sends (their bodies as the
// server took them), the form's validity rules, the first attribute of each
// new list taking the selection, and a move of the selection while the form
// holds edits going through the hosting tab's dialog (Ok applying the page,
// Cancel resetting it, as the Settings tab does).

#include "../../controller/LoopbackAdminFixture.h"
#include "support/LoopbackSetup.h"
#include "support/QmlViewHarness.h"

#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"

#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// Hosts the custom attributes page in a small QML scene and works it by clicks and typing, while a
// loopback server takes the requests. Each test calls Start, which fills the server and logs in,
// and then LoadPage, which shows the page over the controller's data manager. FormInput ties the
// steps together: it is typed into the form, compared with what the form or the data manager
// holds, and turned into the expected request body. What was sent is judged from the server's log,
// and waits for an answer start from a request count taken before the action.
constexpr char kCustomAttributesHostQml[] = R"(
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
    CustomAttributesArea {
        id: page
        objectName: "page"
        anchors.fill: parent
    }
}
)";

// What the form holds: the texts typed and the boxes ticked.
struct FormInput
{
    // The tests fill this struct by position, so the order matters: {"fresh", "Свежий", "", false,
    // false, true, false} is a Russian title with the devices box alone ticked.
    std::string id;
    std::string titleRu;
    std::string titleEn;
    bool filter = false;
    bool abonents = false;
    bool devices = false;
    bool groups = false;
};

// Start must come before LoadPage, which hands the manager to the page; the helpers that read or
// click the page need both.
class CustomAttributesAreaTest : public LoopbackAdminFixture
{
protected:
    CustomAttributesAreaTest() : LoopbackAdminFixture("attrs-admin", "attrs-pw") {}

    void TearDown() override
    {
        // The view goes first, because its page reads the data manager through a context property.
        // Resetting is also fine when a test stopped before LoadPage, as the pointer is then null.
        harness.reset();
        EndBrain();
    }

    // The server with the small configuration holding `attributes` custom
    // attributes (the generator's, ordered by id), logged in and loaded.
    void Start(std::size_t attributes)
    {
        // The controller makes the data manager and the models over it.
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        // An ASSERT inside a helper returns from that helper alone, so calls to such helpers are
        // wrapped to stop the caller as well.
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.customAttributes = attributes;
        // The user's Id is set to the login itself, which is why the returned id is compared with
        // m_login.
        ASSERT_EQ(
            guitest::LoadConfigurationWithUser(
                m_server,
                {{"Id", m_login}, {"Name", "Attributes admin"}, {"Role", "Admin"}, {"Permissions", json::array()}},
                m_password, {}, options),
            m_login);
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-attrs"));
        manager = controller->DataManager();
        ASSERT_NE(manager, nullptr);
        // Checked before the page exists, so that a list that is not loaded fails here and not as
        // a puzzling state of the form.
        ASSERT_EQ(manager->customAttributesList().size(), static_cast<qsizetype>(attributes));
    }

    void LoadPage()
    {
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1400, 900);
        // Set before Load, since the page's bindings look this name up while the page is being
        // created.
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager);
        host = harness->Load(QString::fromUtf8(kCustomAttributesHostQml));
        ASSERT_NE(host, nullptr);
        page = harness->Find(QStringLiteral("page"));
        listView = harness->Find(QStringLiteral("attributeList"));
        harness->Grab();
        harness->Settle();
    }

    // The data manager's attributes.
    QVariantMap Attr(int row) const { return manager->customAttributesList().at(row).toMap(); }
    std::string IdAt(int row) const { return Attr(row).value("id").toString().toStdString(); }
    int Count() const { return static_cast<int>(manager->customAttributesList().size()); }
    // The match is exact, including case. Gives -1 for an unknown id, which must not be passed on
    // to Attr, because QList::at needs a valid index.
    int RowOf(const std::string& id) const
    {
        for (int row = 0; row < Count(); ++row)
            if (IdAt(row) == id)
                return row;
        return -1;
    }

    QQuickItem* Item(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    // isEnabled and isVisible report the effective state: an item also counts as disabled or
    // hidden when one of its parents is.
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    bool Visible(const char* name) { return Item(name)->isVisible(); }
    bool Checked(const char* name) { return Item(name)->property("checked").toBool(); }
    // Separate from CanApply: an untouched form may be valid, yet the "Apply" button needs both a
    // valid form and a change.
    bool Modified() { return page->property("modifiedByUser").toBool(); }
    bool CanApply() { return page->property("canApplyChanges").toBool(); }
    // -1 means that the form is in create mode and no list row is selected.
    int CurrentRow() { return page->property("currentIndex").toInt(); }

    // What the form shows.
    FormInput Shown()
    {
        // Listed in the field order of FormInput; the four boxes are all bool, so a swap here
        // would compile unnoticed.
        return {Text("idField"),        Text("titleRuField"),  Text("titleEnField"), Checked("filterBox"),
                Checked("abonentsBox"), Checked("devicesBox"), Checked("groupsBox")};
    }
    static FormInput OfAttribute(const QVariantMap& attr)
    {
        // Takes the two titles as stored, not the "title" key, which holds the text shown in the
        // list. A missing key reads as an empty text or an unticked box.
        return {attr.value("id").toString().toStdString(),      attr.value("titleRu").toString().toStdString(),
                attr.value("titleEn").toString().toStdString(), attr.value("enableFilter").toBool(),
                attr.value("enableForAbonents").toBool(),       attr.value("enableForDevices").toBool(),
                attr.value("enableForGroups").toBool()};
    }
    static void ExpectSame(const FormInput& shown, const FormInput& expected)
    {
        // Compared field by field, so a failure names the field that differs and the rest are
        // still checked.
        EXPECT_EQ(shown.id, expected.id);
        EXPECT_EQ(shown.titleRu, expected.titleRu);
        EXPECT_EQ(shown.titleEn, expected.titleEn);
        EXPECT_EQ(shown.filter, expected.filter);
        EXPECT_EQ(shown.abonents, expected.abonents);
        EXPECT_EQ(shown.devices, expected.devices);
        EXPECT_EQ(shown.groups, expected.groups);
    }
    // The request body the server takes for `input`.
    static json Body(const FormInput& input)
    {
        // Begins as an empty object, so a form without titles gives {} and not null. An empty
        // title is left out instead of sent as "": with only "Fresh" typed in English the result
        // is {"en": "Fresh"}.
        json titles = json::object();
        if (!input.titleEn.empty())
            titles["en"] = input.titleEn;
        if (!input.titleRu.empty())
            titles["ru"] = input.titleRu;
        return {{"Id", input.id},
                {"EnableFilter", input.filter},
                {"EnableForDevices", input.devices},
                {"EnableForAbonents", input.abonents},
                {"EnableForGroups", input.groups},
                {"Titles", titles}};
    }

    void Press(const char* name)
    {
        harness->Grab();
        harness->Click(Item(name));
        harness->Settle();
    }
    void TypeInto(const char* name, const std::string& text)
    {
        harness->ReplaceText(Item(name), QString::fromStdString(text));
    }
    void SetBox(const char* name, bool on)
    {
        // A click toggles the box, so it is pressed only when its state differs. The check
        // afterwards catches a click that did not change it.
        if (Checked(name) != on)
            Press(name);
        ASSERT_EQ(Checked(name), on) << name;
    }
    // Types and ticks `input` as a user does; the id only in create mode.
    void Fill(const FormInput& input, bool withId = true)
    {
        if (withId)
            TypeInto("idField", input.id);
        // Each text replaces what the field held and an empty one clears it, so `input` describes
        // the whole form and not just additions to it.
        TypeInto("titleRuField", input.titleRu);
        TypeInto("titleEnField", input.titleEn);
        SetBox("filterBox", input.filter);
        SetBox("abonentsBox", input.abonents);
        SetBox("devicesBox", input.devices);
        SetBox("groupsBox", input.groups);
    }

    // The delegate of list row `row`, once laid out.
    QQuickItem* Row(int row)
    {
        harness->Grab();
        harness->Settle();
        // itemAtIndex gives null for a row that has no delegate at the moment, so callers check
        // the result.
        return qobject_cast<QQuickItem*>(
            harness->Eval(listView, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
    }
    std::string RowText(int row)
    {
        QQuickItem* entry = Row(row);
        // The placeholder texts make a missing row or label show up as a readable mismatch instead
        // of a null access.
        if (entry == nullptr)
            return "<no row>";
        auto* label = entry->findChild<QQuickItem*>(QStringLiteral("attributeRowText"));
        return label ? label->property("text").toString().toStdString() : "<no text>";
    }
    void ClickRow(int row)
    {
        QQuickItem* entry = Row(row);
        ASSERT_NE(entry, nullptr) << "no row " << row;
        // The selection is not checked here, because with edits in the form the click opens the
        // dialog and the current row stays.
        harness->Click(entry);
        harness->Settle();
    }

    // Searches all objects below the host, so it finds both the host's own applyUnsavedDialog and
    // the page's removeAttributeDialog. The type is QObject because a dialog need not be a visual
    // item.
    QObject* Dialog(const char* name) { return host->findChild<QObject*>(QString::fromUtf8(name)); }
    bool Open(const char* name) { return Dialog(name)->property("visible").toBool(); }
    // `how` is a QML call evaluated on the dialog, such as "accept()", "reject()" or "close()".
    // The dialog must be open before it and closed after it.
    void Answer(const char* name, const char* how)
    {
        ASSERT_TRUE(Open(name)) << name;
        (void)harness->Eval(Dialog(name), QString::fromUtf8(how));
        harness->Settle();
        ASSERT_FALSE(Open(name)) << name;
    }

    // The REST requests `method` on the custom attributes that the server
    // took since its log was cleared: their targets and bodies.
    std::vector<std::pair<std::string, json>> Requests(const std::string& method)
    {
        // Sessions are not told apart here: the log is filtered by source, method and target
        // alone.
        std::vector<std::pair<std::string, json>> requests;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
        {
            // The prefix admits both "/api/custom_attribute" and "/api/custom_attribute/<id>", and
            // the plural target is excluded by name because it shares that prefix. A body that is
            // not JSON, such as an empty one, becomes a discarded value instead of throwing.
            const std::string target = entry.value("target", std::string());
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == method &&
                target.rfind("/api/custom_attribute", 0) == 0 && target != "/api/custom_attributes")
                requests.emplace_back(target, json::parse(entry.value("body", std::string()), nullptr, false));
        }
        return requests;
    }
    // Called after Start, so that requests made while loading do not count.
    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }

    // Presses "Apply" and follows the server until `done`.
    void ApplyAndFollow(const std::function<bool()>& done, const char* what)
    {
        // Read before the press, so that an answer arriving while Press settles is still counted
        // as new.
        const std::size_t completed = CompletedRequests();
        // A click on a disabled button would send nothing, and the wait below would then run to
        // its limit.
        ASSERT_TRUE(Enabled("applyButton")) << what;
        Press("applyButton");
        ASSERT_NO_FATAL_FAILURE(FollowServer(completed, done, what));
        harness->Settle();
    }

    // Has the client fetch the server's notifications until `done`; for
    // changes the client did not ask for itself.
    void FollowNotifications(const std::function<bool()>& done, const char* what)
    {
        // The first event is due at once and the later ones a second apart, while `done` is tested
        // on each pass, so the wait ends as soon as the change is in.
        auto next = std::chrono::steady_clock::now();
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                if (std::chrono::steady_clock::now() >= next)
                {
                    brain->PostEvent(kNotificationsReadyEventId);
                    next += std::chrono::seconds(1);
                }
                return done();
            },
            kServerWait))
            << what;
        harness->Settle();
    }

    // One request of another administrator's session (the test's login from
    // another workstation), which logs out after.
    void InOtherSession(const wchar_t* method, const std::wstring& path, std::optional<json> body = std::nullopt)
    {
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        ASSERT_NE(http, nullptr);
        // The client under test is logged in as "ws-attrs", so this login has to name another
        // workstation.
        const json login = {{"Login", m_login}, {"Password", m_password}, {"WorkstationId", "ws-other"}};
        const json session = ServerAnswer(*http, L"POST", L"/api/authorization", L"", Utf8ToWide(login.dump()));
        ASSERT_TRUE(session.is_string()) << session.dump();
        // The login answers with a bare JSON string, the session id, which the next two requests
        // carry. Their answers are dropped: the caller sees the effect when the client's list
        // changes.
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        (void)ServerAnswer(*http, method, path, id,
                           body ? std::optional<std::wstring>(Utf8ToWide(body->dump())) : std::nullopt);
        (void)ServerAnswer(*http, L"DELETE", L"/api/authorization", id);
    }

    // Obtained from the controller and not owned here.
    Ui::IntercomDataManager* manager = nullptr;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    // These three point into the scene that `harness` holds and are of no use once it is reset.
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
    QQuickItem* listView = nullptr;
};

TEST_F(CustomAttributesAreaTest, WithNoAttributesTheCreateFormMakesOneOnTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    LoadPage();
    EXPECT_EQ(CurrentRow(), -1);
    EXPECT_EQ(Text("editTitle"), "Create attribute");
    // An empty FormInput stands for the blank create form: no texts and no box ticked.
    ExpectSame(Shown(), {});
    EXPECT_TRUE(Visible("noIdMessage"));
    // An empty id is reported as missing, not as already used.
    EXPECT_FALSE(Visible("idExistsMessage"));
    EXPECT_TRUE(Visible("noTitleMessage"));
    EXPECT_TRUE(Visible("noneEnabledMessage"));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled("applyButton"));
    EXPECT_FALSE(Enabled("resetButton"));
    EXPECT_FALSE(Enabled("removeButton"));

    // Only a Russian title: valid.
    const FormInput made{"made-here", "Сделан здесь", "", false, true, false, true};
    Fill(made);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(CanApply());
    ClearServerLog();
    // The steps of ApplyAndFollow are written out here, because the form is also checked between
    // the press and the server's answer.
    const std::size_t completed = CompletedRequests();
    Press("applyButton");
    // Until the server's answer changes the list, the form keeps the values.
    if (Count() == 0)
    {
        // Passed over when the answer already came during Press, since the form then shows the new
        // list.
        EXPECT_EQ(Text("editTitle"), "Create attribute");
        ExpectSame(Shown(), made);
    }
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return Count() == 1; }, "the create"));
    harness->Settle();

    const auto posts = Requests("POST");
    // Fatal, because the next lines read posts[0].
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, "/api/custom_attribute");
    EXPECT_EQ(posts[0].second, Body(made));
    // The new list's first attribute, in edit mode; without an English
    // title the English interface names it by its id.
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(Text("editTitle"), "Edit attribute");
    // The same values as before, but now read back from the attribute that the server returned.
    ExpectSame(Shown(), made);
    EXPECT_EQ(RowText(0), "made-here");
    EXPECT_TRUE(Item("idField")->property("readOnly").toBool());
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(Enabled("removeButton"));
}

TEST_F(CustomAttributesAreaTest, TheFormIsValidWithAFreeIdATitleAndADataType)
{
    ASSERT_NO_FATAL_FAILURE(Start(4));
    LoadPage();
    const std::string used = IdAt(1);
    // Each row gives a form and the messages it must raise. "Enable filter" does not count as a
    // data type, and an id is compared exactly: a trailing blank or other capitals make it a free
    // one. The capitals row computes its expectation, because an id without letters is unchanged
    // by toUpper and stays a used one.
    const struct
    {
        const char* what;
        FormInput input;
        bool noId;
        bool idExists;
        bool noTitle;
        bool noneEnabled;
    } cases[] = {
        {"nothing typed", {}, true, false, true, true},
        {"only a Russian title", {"fresh", "Свежий", "", false, false, true, false}, false, false, false, false},
        {"only an English title", {"fresh", "", "Fresh", false, false, false, true}, false, false, false, false},
        {"no title", {"fresh", "", "", false, true, false, false}, false, false, true, false},
        {"no id", {"", "Без", "Without", false, true, true, true}, true, false, false, false},
        {"only \"Enable filter\"", {"fresh", "", "Filter", true, false, false, false}, false, false, false, true},
        {"a used id", {used, "", "Used", false, true, false, false}, false, true, false, false},
        {"a used id in capitals",
         {QString::fromStdString(used).toUpper().toStdString(), "", "Upper", false, true, false, false},
         false,
         QString::fromStdString(used).toUpper().toStdString() == used,
         false,
         false},
        {"a used id and a blank", {used + " ", "", "Blank", false, false, false, true}, false, false, false, false},
    };
    Press("addButton");
    ASSERT_EQ(CurrentRow(), -1);
    // Cleared once for the whole table, so a request sent by any invalid case would still show in
    // the counts at the end.
    ClearServerLog();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fill(c.input);
        // The form is valid exactly when none of the four messages is due.
        const bool valid = !c.noId && !c.idExists && !c.noTitle && !c.noneEnabled;
        // The create form starts blank, so anything typed or ticked is a change, even the filter
        // box, which does not make the form valid.
        const bool modified = c.input.id != "" || c.input.titleRu != "" || c.input.titleEn != "" || c.input.filter ||
                              c.input.abonents || c.input.devices || c.input.groups;
        EXPECT_EQ(Visible("noIdMessage"), c.noId);
        EXPECT_EQ(Visible("idExistsMessage"), c.idExists);
        EXPECT_EQ(Visible("noTitleMessage"), c.noTitle);
        EXPECT_EQ(Visible("noneEnabledMessage"), c.noneEnabled);
        EXPECT_EQ(CanApply(), valid);
        EXPECT_EQ(Modified(), modified);
        EXPECT_EQ(Enabled("applyButton"), valid && modified);
        EXPECT_EQ(Enabled("resetButton"), modified);
        // Applied from elsewhere (the tab's dialog) an invalid form sends
        // nothing either: the create below is the first the server sees.
        if (!valid)
            (void)harness->Eval(page, QStringLiteral("applyChanges()"));
        // Brings the form back to blank for the next case, on which the computed `modified`
        // relies. In the first case the button is disabled and the form is blank already.
        Press("resetButton");
        ExpectSame(Shown(), {});
    }

    // In edit mode the id stays, and the same rules hold for the rest.
    ClickRow(2);
    // Taken from the data manager and not from the form, so the later comparisons do not test the
    // form against itself.
    const FormInput kept = OfAttribute(Attr(2));
    TypeInto("idField", "typed-over");
    EXPECT_EQ(Text("idField"), kept.id) << "the id of an attribute is fixed";
    FormInput untitled = kept;
    untitled.titleRu = untitled.titleEn = "";
    // The id is skipped, since its field is read-only for an existing attribute.
    Fill(untitled, false);
    EXPECT_TRUE(Visible("noTitleMessage"));
    EXPECT_FALSE(Visible("idExistsMessage")) << "its own id is no other attribute's";
    EXPECT_FALSE(CanApply());
    (void)harness->Eval(page, QStringLiteral("applyChanges()"));
    Press("resetButton");
    ExpectSame(Shown(), kept);

    Press("addButton");
    const FormInput fresh{"fresh", "Свежий", "", false, false, true, false};
    Fill(fresh);
    // Four attributes from Start and the new one make five.
    ASSERT_NO_FATAL_FAILURE(ApplyAndFollow([&] { return Count() == 5; }, "the create"));
    // The untitled edit above would have gone out as a PUT, so an empty list shows that
    // applyChanges() held it back.
    EXPECT_TRUE(Requests("PUT").empty());
    const auto posts = Requests("POST");
    ASSERT_EQ(posts.size(), 1u) << "nothing invalid was sent";
    EXPECT_EQ(posts[0].second, Body(fresh));
}

TEST_F(CustomAttributesAreaTest, ChangeAndConfirmedRemovalGoToTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Start(5));
    LoadPage();
    // The list shows the manager's "title", the text already chosen for the interface language.
    for (int row = 0; row < Count(); ++row)
        EXPECT_EQ(RowText(row), Attr(row).value("title").toString().toStdString()) << row;
    ClearServerLog();

    // A change of the third attribute: the seven keys of the form.
    ClickRow(2);
    ASSERT_EQ(CurrentRow(), 2);
    EXPECT_EQ(Text("editTitle"), "Edit attribute");
    const std::string changedId = IdAt(2);
    // Starts from the stored values, so just the fields altered below differ.
    FormInput changed = OfAttribute(Attr(2));
    changed.titleEn = "Renamed here";
    changed.filter = !changed.filter;
    changed.groups = !changed.groups;
    // Flipping the groups box may clear the last data type and make the form invalid. With groups
    // alone ticked all three would be off, so devices is ticked instead.
    if (!changed.abonents && !changed.devices && !changed.groups)
        changed.devices = true;
    Fill(changed, false);
    ASSERT_TRUE(Modified());
    // The row is looked up by id each time, so the check does not rely on the attribute's position
    // in the new list.
    ASSERT_NO_FATAL_FAILURE(ApplyAndFollow(
        [&] { return Attr(RowOf(changedId)).value("titleEn").toString() == "Renamed here"; }, "the change"));
    const auto puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].first, "/api/custom_attribute");
    // The body holds the complete attribute, including the fields that were not changed.
    EXPECT_EQ(puts[0].second, Body(changed));
    ExpectSame(OfAttribute(Attr(RowOf(changedId))), changed);
    // The new list puts the selection on its first attribute.
    EXPECT_EQ(CurrentRow(), 0);
    ExpectSame(Shown(), OfAttribute(Attr(0)));
    EXPECT_FALSE(Modified());

    // A removal of the fourth, which holds an edit: Cancel keeps both.
    ClickRow(3);
    const std::string removedId = IdAt(3);
    // The edit is there to show that removal does not bring up the dialog for unsaved changes.
    TypeInto("titleEnField", "Edited before removal");
    ASSERT_TRUE(Modified());
    Press("removeButton");
    ASSERT_TRUE(Open("removeAttributeDialog"));
    EXPECT_EQ(Dialog("removeAttributeDialog")->property("title").toString().toStdString(), "Remove attribute");
    EXPECT_EQ(Dialog("removeAttributeDialog")->property("message").toString().toStdString(),
              "Please confirm removing attribute " + removedId + ".\nAll the associated data will be erased.");
    ASSERT_NO_FATAL_FAILURE(Answer("removeAttributeDialog", "reject()"));
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_TRUE(Modified());
    EXPECT_FALSE(Open("applyUnsavedDialog"));

    // Ok removes it; the edit goes with it.
    const std::size_t completed = CompletedRequests();
    Press("removeButton");
    ASSERT_NO_FATAL_FAILURE(Answer("removeAttributeDialog", "accept()"));
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return Count() == 4; }, "the removal"));
    harness->Settle();
    // Looked up by id, because a count of 4 alone would not tell which attribute went.
    EXPECT_EQ(RowOf(removedId), -1);
    const auto deletes = Requests("DELETE");
    ASSERT_EQ(deletes.size(), 1u) << "Cancel sent nothing";
    // The id travels percent-encoded in the path.
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(deletes[0].first)).toStdString(),
              "/api/custom_attribute/" + removedId);
    EXPECT_EQ(CurrentRow(), 0);
    ExpectSame(Shown(), OfAttribute(Attr(0)));
    EXPECT_FALSE(Modified());
    // The one PUT is the earlier rename, still in the log because it was not cleared in between.
    EXPECT_EQ(Requests("PUT").size(), 1u) << "the removed attribute's edit was not applied";
}

TEST_F(CustomAttributesAreaTest, ANewListSelectsItsFirstAttributeAndDropsTheEdits)
{
    ASSERT_NO_FATAL_FAILURE(Start(4));
    LoadPage();
    // Opened on the first attribute.
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(Text("editTitle"), "Edit attribute");
    ExpectSame(Shown(), OfAttribute(Attr(0)));

    // The order of the rows matters: the second removes the "other-made" that the first created,
    // so the count goes from 4 to 5 and back to 4.
    const struct
    {
        const char* what;
        bool createMode;
        const wchar_t* method;
        std::wstring path;
        std::optional<json> body;
        int count;
    } cases[] = {
        {"an edit, and another administrator creates one", false, L"POST", L"/api/custom_attribute",
         Body({"other-made", "", "Other", false, true, false, false}), 5},
        {"a create form, and another administrator removes one", true, L"DELETE", L"/api/custom_attribute/other-made",
         std::nullopt, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.createMode)
        {
            // Here the page starts from create mode with no row selected, and still has to end on
            // row 0.
            Press("addButton");
            Fill({"typed-id", "", "Typed", false, true, false, false});
        }
        else
        {
            ClickRow(3);
            TypeInto("titleEnField", "Not applied");
        }
        // Without an edit in the form the later check for dropped edits would prove nothing.
        ASSERT_TRUE(Modified());
        ASSERT_NO_FATAL_FAILURE(InOtherSession(c.method, c.path, c.body));
        // The client sent no request of its own, so there is no completed request to wait for; the
        // change comes in through notifications.
        ASSERT_NO_FATAL_FAILURE(FollowNotifications([&] { return Count() == c.count; }, "the other change"));
        EXPECT_EQ(CurrentRow(), 0);
        EXPECT_EQ(Text("editTitle"), "Edit attribute");
        ExpectSame(Shown(), OfAttribute(Attr(0)));
        EXPECT_FALSE(Modified()) << "the edits are dropped";
        EXPECT_FALSE(Open("applyUnsavedDialog")) << "without a question";
    }
}

TEST_F(CustomAttributesAreaTest, MovingTheSelectionWithEditsGoesThroughTheTabsDialog)
{
    ASSERT_NO_FATAL_FAILURE(Start(5));
    LoadPage();
    enum class Edit
    {
        none,
        valid,
        invalid
    };
    // The selection moves on after Ok and after Cancel, even when Ok meets an invalid form, whose
    // edit is dropped. Closing the dialog without an answer keeps row 1 and its edit.
    const struct
    {
        const char* what;
        Edit edit;
        int target;         // -1: "Add"
        const char* answer; // null: no dialog
        int row;            // selected after the answer
        bool modified;      // after the answer
    } cases[] = {
        {"no edit", Edit::none, 3, nullptr, 3, false},
        {"Cancel, to a row", Edit::valid, 3, "reject()", 3, false},
        {"Cancel, to Add", Edit::valid, -1, "reject()", -1, false},
        {"closed without an answer", Edit::valid, 3, "close()", 1, true},
        {"Ok with an invalid form", Edit::invalid, 3, "accept()", 3, false},
        {"Ok, to a row", Edit::valid, 4, "accept()", 4, false},
    };
    ClearServerLog();
    // Noted before the loop, to show at the end which attribute the change was sent for.
    const std::string editedId = IdAt(1);
    FormInput applied;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case closed without an answer leaves its edit behind, and ClickRow(1) has to start
        // from a form without edits.
        if (Modified())
            Press("resetButton");
        ClickRow(1);
        ASSERT_EQ(CurrentRow(), 1);
        FormInput edited = OfAttribute(Attr(1));
        // The text is unique to the case, as in "Edited: Ok, to a row", so finding it in the data
        // manager means that this very edit came back from the server.
        if (c.edit == Edit::valid)
            edited.titleEn = std::string("Edited: ") + c.what;
        // Without a data type the form is changed but cannot be applied.
        if (c.edit == Edit::invalid)
            edited.abonents = edited.devices = edited.groups = false;
        Fill(edited, false);
        ASSERT_EQ(Modified(), c.edit != Edit::none);
        ASSERT_EQ(CanApply(), c.edit != Edit::invalid);

        // Taken before the move, so it also precedes the request that an Ok sends.
        const std::size_t completed = CompletedRequests();
        if (c.target < 0)
            Press("addButton");
        else
            ClickRow(c.target);
        EXPECT_EQ(Open("applyUnsavedDialog"), c.answer != nullptr);
        if (c.answer == nullptr)
        {
            EXPECT_EQ(CurrentRow(), c.row);
            continue;
        }
        EXPECT_EQ(CurrentRow(), 1) << "the selection waits for the answer";
        ASSERT_NO_FATAL_FAILURE(Answer("applyUnsavedDialog", c.answer));
        // Ok on an invalid form sends nothing, so there is no answer to wait for.
        const bool sends = c.edit == Edit::valid && std::string(c.answer) == "accept()";
        // Until the server's change arrives.
        if (!sends || Attr(1).value("titleEn").toString().toStdString() != edited.titleEn)
        {
            // Once the change has arrived the new list has put the selection on row 0, so row 4 of
            // the last case can be seen only before that.
            EXPECT_EQ(CurrentRow(), c.row);
            EXPECT_EQ(Modified(), c.modified);
            if (c.row >= 0 && !c.modified)
                ExpectSame(Shown(), OfAttribute(Attr(c.row)));
            // After a move to "Add" the form is the blank create form.
            if (c.row < 0)
                ExpectSame(Shown(), {});
        }
        if (sends)
        {
            // Kept for the comparison with the logged PUT after the loop; the last case is the one
            // that gets here.
            applied = edited;
            ASSERT_NO_FATAL_FAILURE(FollowServer(
                completed, [&] { return Attr(1).value("titleEn").toString().toStdString() == edited.titleEn; },
                "the applied edit"));
            harness->Settle();
            EXPECT_EQ(CurrentRow(), 0) << "the new list";
        }
    }
    // Only the one Ok with a valid form sent a change.
    const auto puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].second, Body(applied));
    // The change belongs to the attribute that was left, row 1, and not to row 4, which the click
    // chose.
    EXPECT_EQ(applied.id, editedId);
    EXPECT_TRUE(Requests("POST").empty());
}
} // namespace
} // namespace OrvAdmin::testdouble
