// The operator's actions in the matrix layout view, in the real main window
// over the real data manager holding a generated configuration and a
// layout of its own: click sequences on the buttons and the toolbar, and
// the server's answers given as the notification dispatch gives them, with
// the selection, the current connection, the enabled toolbar buttons and
// the requests sent checked after each sequence; the selection timeout and
// the reset shortcut; the context menu in both modes; and the question
// about unapplied properties, which acts on the abonent shown before.

#include "MatrixLayoutsFixture.h"

#include "ParsedJson.h"
#include "core/StringConvert.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entryobjects/IcomConnectionObject.h"
#include "qtsupport/QtText.h"
#include "rest_api/Layout.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;
using OrvanelCommon::Ui::IntercomConnectionType;

// TestLayout gives the layout this id and Open stores the same id as the workstation's default, so
// the view finds the layout only while both use this constant.
constexpr wchar_t kLayoutId[] = L"operator-actions";
// Buttons of the layout: four abonents that can be connected in any pair
// and all together, the first of them once more (on another free slot), and
// an empty button.
constexpr int kFree = 4;
// Equal to kFree because TestLayout appends the repeated abonent right behind the four chosen
// ones. Buttons 0 to 3 are the free ones, 4 repeats the abonent of 0 and 5 is empty, so a change
// of kFree has to move these two numbers as well.
constexpr int kSameAbonent = 4;
constexpr int kEmpty = 5;
// Cell derives the place of a button from this width: button 4 is in column 4 % 3 = 1 and row 4 /
// 3 = 1. The six buttons fill the two rows exactly.
constexpr int kColumns = 3;

// The toolbar buttons, as bits of a set.
enum Bar : unsigned
{
    // The values double from one to the next so that bit n belongs to kBarNames[n]. BarName and
    // EnabledBar both walk the bits 0 to 5 and depend on that.
    Clear = 1,
    Connect = 2,
    Repl = 4,
    Conf = 8,
    Block = 16,
    Disconnect = 32,
};
// The order has to follow the bits of Bar: Block is 16, which is bit 4, and so its name is entry
// 4.
constexpr const char* kBarNames[] = {"matrixLayoutClearButton", "matrixLayoutConnectButton",
                                     "matrixLayoutReplButton",  "matrixLayoutConfButton",
                                     "matrixLayoutBlockButton", "matrixLayoutDisconnectButton"};
const char* BarName(Bar button)
{
    // Only a value with a single bit finds a name. A union such as Clear | Connect, which is 3,
    // equals none of the six and leaves the loop without one.
    for (unsigned bit = 0; bit < 6; ++bit)
        if (button == (1u << bit))
            return kBarNames[bit];
    return "";
}

// One step of a sequence.
struct Step
{
    // The kind has no default and the other fields do, so a step sets just the fields that Run
    // reads for its kind.
    enum Kind
    {
        // A left click on button `button`.
        Click,
        // A click on the toolbar button `bar`.
        Press,
        // The server reports the connection the last creation request asked
        // for, as connection "sent".
        AnswerCreation,
        // The server reports a connection of another administrator,
        // "other", of the buttons `members`.
        OtherCreated,
        // The server reports connection "sent" blocked (`blocked`) or not.
        ServerBlocked,
        // The server reports connection "sent" removed.
        ServerRemoved,
        // The server reports connection "sent" with the buttons `members`.
        ServerMembers,
    } kind;
    int button = -1;
    Bar bar = Clear;
    // These are button numbers used as indexes into the abonent ids, so only 0 to 3 are possible.
    // Button 4 exists in the layout but has no id of its own there, and vector::at would throw for
    // it.
    std::vector<int> members = {};
    bool blocked = false;
};
// The helpers fill Step by position. A field put between the existing ones would shift the values
// that PressOn, Other, Blocked and Members pass.
Step ClickOn(int button)
{
    return {Step::Click, button};
}
Step PressOn(Bar bar)
{
    return {Step::Press, -1, bar};
}
// Needs an earlier step that made the view ask for a connection, because the answer is built from
// that request.
const Step kAnswer{Step::AnswerCreation};
Step Other(std::vector<int> members)
{
    return {Step::OtherCreated, -1, Clear, std::move(members)};
}
Step Blocked(bool blocked)
{
    return {Step::ServerBlocked, -1, Clear, {}, blocked};
}
// Removes the connection by the id that AnswerCreation gave it. Without an answer before it, the
// id "sent" names nothing.
const Step kRemoved{Step::ServerRemoved};
Step Members(std::vector<int> members)
{
    return {Step::ServerMembers, -1, Clear, std::move(members)};
}

// An expected request: its name and a pattern of its argument, where a text
// "@n" stands for the abonent id of button n.
struct Request
{
    // The name has to be equal, while the pattern is matched against the first argument of the
    // request and only after Resolved has put in the real ids.
    std::wstring name;
    json pattern;
};

// Builds one member per button in the order given. MemberPatterns({0, 1, 2}, 1) gives "@0", "@1"
// and "@2", with the role added to the second one alone.
json MemberPatterns(std::vector<int> buttons, int master = -1)
{
    json members = json::array();
    for (const int button : buttons)
    {
        // Only the master names a role; the others have the default one.
        json member = {{"$exact", true},
                       {"AbonentId", "@" + std::to_string(button)},
                       {"Type", "Abonent"},
                       {"Slot", {{"SlotType", "Permanent"}, {"Slots", json::array()}}}};
        // The default master of -1 equals no button number, so a partner connection or a
        // conference gets no role at all.
        if (button == master)
            member["Role"] = "ReplicationMaster";
        members.push_back(member);
    }
    return members;
}
// The request carries a list, hence the array around the single connection. Replication and
// conference share the type "GroupConnection" and are told apart by the master's role alone:
// Creation("GroupConnection", {0, 1, 2}, 1) is the first, the same call without the 1 is the
// second.
Request Creation(const char* type, std::vector<int> buttons, int master = -1)
{
    return {L"CreateOrvIntercomConnections", json::array({{{"ConnectionType", type},
                                                           {"CommutationType", "Admin"},
                                                           {"Abonents", MemberPatterns(buttons, master)}}})};
}
// The id is the one AnswerCreation assigns, so the request can be expected only after that step.
Request BlockRequest(bool blocked)
{
    return {L"ChangeOrvIntercomConnections", json::array({{{"Id", "sent"}, {"Blocked", blocked}}})};
}
const Request kRemoval{L"DeleteOrvIntercomConnections", json::array({"sent"})};

// A case starts from the clean state ResetAll leaves, and the expectations hold after its last
// step. The requests are those of the whole sequence in sending order, since nothing clears the
// log between steps: a case that connects and then blocks lists both.
struct Case
{
    const char* name;
    std::vector<Step> steps;
    // The buttons selected afterwards, in any order.
    std::set<int> selected;
    // The current connection: "", "sent" or "other".
    std::string current;
    // A union of Bar bits compared as one number, so a button that is enabled unexpectedly fails
    // the case just as a disabled one does. Clear | Block | Disconnect is 1 + 16 + 32 = 49.
    unsigned enabled;
    std::vector<Request> requests;
    // In the cases below this is true exactly when buttons are selected and no connection is
    // current, because only such a free selection runs out.
    bool timerRunning;
    // Stands last so that a case can leave it out; only those whose connection has been reported
    // blocked expect "Unblock".
    const char* blockText = "Block";
};

// Open has to come first in a test: it fills the view, the timer and the button tables that the
// helpers read without checking. After that the helpers act like the operator or like the server,
// and the checks read the state back from the view and from the request log.
class MatrixLayoutOperatorTest : public OrvAdmin::testdouble::MatrixLayoutsFixture
{
protected:
    // An administrator's session (or an operator's work place) on the
    // Layouts page with the test's layout as the workstation's default, so
    // that the view shows it.
    void Open(bool operatorOnly = false)
    {
        // The abonents are chosen over a probe layout first.
        manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
        // The question whether abonents connect is put to the data manager with addresses of
        // button entries, so a layout with these abonents has to be loaded before any can be
        // chosen.
        manager->LoadMatrixLayouts(datamanagertest::SharedLayouts({ProbeLayout()}));
        // A failed ASSERT leaves only the function it stands in. This wrapper stops the caller
        // too, and TestLayout below needs the four ids found here.
        ASSERT_NO_FATAL_FAILURE(ChooseAbonents());
        layouts = datamanagertest::GeneratedRecords().layouts;
        layouts.push_back(TestLayout());
        // Stored before the window is opened, so that the view already finds this default when it
        // is created.
        StoreDefault(QString::fromWCharArray(kLayoutId));
        // Qualified because this class hides the fixture's Open with its own. Without the class
        // name the call would not reach the one that builds the window.
        ASSERT_NO_FATAL_FAILURE(MatrixLayoutsFixture::Open(true, operatorOnly));
        view = area;
        ASSERT_EQ(view->property("currentLayoutId").toString(), QString::fromWCharArray(kLayoutId));
        ASSERT_EQ(view->property("onlyOperatorMode").toBool(), operatorOnly);
        // Six buttons in three columns make two rows, which shows that the view's model holds the
        // test's layout.
        ASSERT_EQ(InView("buttonsModel.rowCount()").toInt(), 2);
        buttons.clear();
        // The addresses are stored in the layout's order, so the index in the vector is the button
        // number used by the steps. They point to entries held by the manager and are of use only
        // as long as this loaded layout stays there.
        for (const auto& button : manager->FindMatrixLayout(QString::fromWCharArray(kLayoutId))->buttons)
            buttons.push_back(OrvAdmin::Ui::EntryAddress(&button));
        timer = view->findChild<QObject*>(QStringLiteral("matrixLayoutResetSelectionTimer"));
        ASSERT_NE(timer, nullptr);
        // What the opening itself may have sent is dropped, so that the tests can compare the
        // complete log with their own requests.
        rest->Clear();
    }

    // A layout of one button per abonent of the known generated devices, for
    // finding abonents that connect.
    static RestApi::Layout ProbeLayout()
    {
        // The buttons carry no slot assignment, just like the four free buttons of TestLayout, so
        // the check in ChooseAbonents is made for the same kind of button.
        RestApi::Layout layout;
        layout.Info.Id = L"operator-probe";
        layout.Info.Title = L"Probe";
        layout.BtnFieldColumns = 8;
        layout.BtnFieldRows = 4;
        for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
            for (const auto& abonent : device->abonents)
                layout.Buttons.push_back({abonent.id, std::nullopt});
        return layout;
    }
    // Four buttons of the probe whose abonents the data manager lets connect
    // in any pair and all together.
    void ChooseAbonents()
    {
        const OrvAdmin::Ui::MatrixLayoutEntry* probe = manager->FindMatrixLayout(QStringLiteral("operator-probe"));
        ASSERT_NE(probe, nullptr);
        // Chosen greedily in one pass. With A and B taken, C has to pass the pairs A-C and B-C and
        // then the group A, B, C. A button that fails is skipped and not tried again.
        std::vector<quint64> chosen;
        abonentIds.clear();
        for (const auto& button : probe->buttons)
        {
            const quint64 address = OrvAdmin::Ui::EntryAddress(&button);
            // Once false it stays false, and the short circuit of && spares the further questions
            // to the manager.
            bool fits = true;
            for (const quint64 other : chosen)
                fits = fits && manager->checkConnectMatrixButtons(IntercomConnectionType::PartnerConnection,
                                                                  {other, address}, -1, true);
            QList<quint64> all(chosen.begin(), chosen.end());
            all.append(address);
            // A group is asked about from three abonents on. With one chosen, the candidate makes
            // a pair, which the partner check above has covered already.
            if (chosen.size() >= 2)
                fits =
                    fits && manager->checkConnectMatrixButtons(IntercomConnectionType::GroupConnection, all, -1, true);
            if (!fits)
                continue;
            chosen.push_back(address);
            // The id is what TestLayout needs. The address beside it belongs to the probe's entry
            // and serves only the checks in this loop.
            abonentIds.push_back(button.GetAbonentId().toStdWString());
            if (chosen.size() == kFree)
                break;
        }
        ASSERT_EQ(chosen.size(), static_cast<std::size_t>(kFree)) << "the configuration needs connectable abonents";
        // The manager answers the connection checks from what it has loaded, without asking the
        // server.
        ASSERT_TRUE(rest->Requests().empty());
    }
    // Needs ChooseAbonents to have succeeded, since the first id is read without a check. Its
    // order of buttons is what kSameAbonent and kEmpty count on.
    RestApi::Layout TestLayout() const
    {
        RestApi::Layout layout;
        layout.Info.Id = kLayoutId;
        layout.Info.Title = L"Operator actions";
        layout.BtnFieldColumns = kColumns;
        layout.BtnFieldRows = 2;
        for (const std::wstring& id : abonentIds)
            layout.Buttons.push_back({id, std::nullopt});
        // The temporary free slot makes this a second button with an address of its own for the
        // abonent of button 0. Selection works by button, so the test can show that the abonent is
        // still taken only once.
        layout.Buttons.push_back({abonentIds[0], OrvanelCommon::SlotAssignment::FromFreeSlotType(
                                                     OrvanelCommon::FreeChannelSlotType::Temporary)});
        layout.Buttons.push_back({L"", std::nullopt});
        return layout;
    }

    QVariant InView(const char* expression) { return EvalIn(view, QString::fromUtf8(expression)); }
    // The checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value. A caller may therefore receive null after a recorded failure.
    QQuickItem* Cell(int button)
    {
        auto* table = qobject_cast<QQuickItem*>(view->property("table").value<QObject*>());
        EXPECT_NE(table, nullptr);
        // The point holds the column as x and the row as y. Button 5 is asked for as Qt.point(2,
        // 1).
        auto* cell = qobject_cast<QQuickItem*>(
            EvalIn(table, QStringLiteral("itemAtCell(Qt.point(%1, %2))").arg(button % kColumns).arg(button / kColumns))
                .value<QObject*>());
        EXPECT_NE(cell, nullptr) << "button " << button;
        return cell;
    }
    void ClickCell(int button) { Click(Cell(button)); }
    void RightClickCell(int button)
    {
        QQuickItem* cell = Cell(button);
        ASSERT_NE(cell, nullptr);
        (void)window->grabWindow();
        // The window was grabbed just before to bring the scene up to date, as the centre of the
        // cell is mapped to window coordinates from the current geometry.
        QTest::mouseClick(window, Qt::RightButton, {},
                          cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        Settle();
    }
    // Searches the object names of all descendants of the view. When there is none the failure is
    // recorded and null returned, so the caller still has to cope with null.
    QQuickItem* InViewNamed(const char* name)
    {
        auto* found = view->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QQuickItem* BarButton(Bar bar) { return InViewNamed(BarName(bar)); }
    // Collects the state of the whole toolbar in one number: with only Clear and Connect enabled
    // it is 1 | 2 = 3. A button that is not found counts as disabled, besides the failure
    // InViewNamed records.
    unsigned EnabledBar()
    {
        unsigned enabled = 0;
        for (unsigned bit = 0; bit < 6; ++bit)
            if (QQuickItem* item = BarButton(static_cast<Bar>(1u << bit)); item && item->isEnabled())
                enabled |= 1u << bit;
        return enabled;
    }
    std::set<int> Selected()
    {
        // The script copies the internal ids into a plain array because that converts to a variant
        // list. The internal id of a cell is the address of its button, the same value Open
        // collected.
        const QVariantList ids = InView("(() => { const l = []; const s = selectionModel.selectedIndexes; "
                                        "for (let i = 0; i < s.length; ++i) l.push(s[i].internalId); return l })()")
                                     .toList();
        std::set<int> selected;
        for (const QVariant& id : ids)
        {
            // The position of the address is the button number. An unknown id gives 6, the number
            // of buttons, which no case expects, so the comparison fails as well.
            const auto at = std::find(buttons.begin(), buttons.end(), id.toULongLong());
            EXPECT_NE(at, buttons.end()) << "a selected cell that is no button";
            selected.insert(static_cast<int>(at - buttons.begin()));
        }
        return selected;
    }
    // Read from the view and not from the manager, since a connection can exist there without
    // being the current one, as "other" does in some cases.
    std::string Current() { return view->property("currentConnectionId").toString().toStdString(); }

    // The pattern with "@n" replaced by the abonent ids.
    json Resolved(const json& pattern) const
    {
        // Only a text longer than one character that starts with "@" is replaced: "@2" becomes the
        // id of button 2, while "Abonent" stays. The rest has to be a number from 0 to 3,
        // otherwise stoi or at throws.
        if (pattern.is_string())
        {
            const std::string text = pattern.get<std::string>();
            if (text.size() > 1 && text[0] == '@')
                return WideToUtf8(abonentIds.at(static_cast<std::size_t>(std::stoi(text.substr(1)))));
            return pattern;
        }
        // The copy keeps keys, order and all numbers and booleans. Only the values are resolved
        // recursively, never the keys of an object.
        json out = pattern;
        if (pattern.is_object())
            for (auto& [key, value] : out.items())
                value = Resolved(pattern[key]);
        if (pattern.is_array())
            for (std::size_t i = 0; i < pattern.size(); ++i)
                out[i] = Resolved(pattern[i]);
        return out;
    }

    // The server's notifications.
    void AnswerCreation()
    {
        // Searched from the end, because the log keeps everything since the last Clear and the
        // newest creation request is the one to answer.
        const auto sent = datamanagertest::QmlRequests(*rest);
        const auto request = std::find_if(sent.rbegin(), sent.rend(),
                                          [](const auto& r) { return r.name == L"CreateOrvIntercomConnections"; });
        ASSERT_NE(request, sent.rend()) << "no connection was asked for";
        // The answer is the request itself plus an id, so the connection has the type, members and
        // role that the view asked for, without the test stating them again.
        json record = request->args.at(0).at(0);
        record["Id"] = "sent";
        // Emptied first so that nothing of an earlier case, such as its blocked flag, can remain
        // in the record.
        created = {};
        ASSERT_TRUE(created.FromJson(testsupport::ParsedJson(record.dump())));
        manager->OnConnectionCreated(created, true);
        Settle();
    }
    // Leaves `created` alone, so later steps about "sent" still describe the view's own
    // connection. The other one is a partner connection in all uses.
    void OtherCreated(const std::vector<int>& members)
    {
        std::vector<datamanagertest::MemberRecord> records;
        for (const int member : members)
            records.push_back(datamanagertest::ConnectionMember(QString::fromStdWString(abonentIds.at(member))));
        manager->OnConnectionCreated(
            datamanagertest::ConnectionOf(L"other", records, OrvanelCommon::IntercomConnectionType::PartnerConnection,
                                          OrvanelCommon::IntercomCommutationType::Admin),
            true);
        Settle();
    }
    // The server reports a connection whole. The flag is therefore changed in the kept record, and
    // a later ServerMembers reports it along.
    void ServerBlocked(bool blocked)
    {
        created.blocked = blocked;
        manager->OnConnectionChanged(created);
        Settle();
    }
    // The members the server reports: those it has kept, and new ones on
    // the same kind of slot.
    void ServerMembers(const std::vector<int>& members)
    {
        // With 0, 1 and 2 connected, members {0, 1, 2, 3} reuse three records and make one for 3;
        // {1, 2, 3} after that reuse all three and leave out 0. Reuse keeps the slot and role that
        // a member had.
        std::vector<datamanagertest::MemberRecord> records;
        for (const int member : members)
        {
            const std::wstring& id = abonentIds.at(static_cast<std::size_t>(member));
            const auto kept = std::find_if(created.abonents.begin(), created.abonents.end(),
                                           [&id](const auto& record) { return record.abonentId == id; });
            records.push_back(kept != created.abonents.end()
                                  ? *kept
                                  : datamanagertest::ConnectionMember(QString::fromStdWString(id)));
        }
        // Replaced only after the loop, as the loop still looks up the members in the old list.
        created.abonents = records;
        manager->OnConnectionChanged(created);
        Settle();
    }
    // Takes the id because ResetAll removes "other" with it too. `created` keeps its content, so a
    // removed connection should not be reported changed afterwards.
    void Removed(const wchar_t* id)
    {
        manager->OnConnectionDeleted(id);
        Settle();
    }

    void Run(const Step& step)
    {
        switch (step.kind)
        {
        case Step::Click:
            ClickCell(step.button);
            break;
        case Step::Press:
            // A click on a disabled button would pass without effect and the case would fail later
            // with a misleading difference. This names the button at the step where it was not
            // available.
            ASSERT_TRUE(BarButton(step.bar)->isEnabled()) << BarName(step.bar);
            Click(BarButton(step.bar));
            break;
        case Step::AnswerCreation:
            AnswerCreation();
            break;
        case Step::OtherCreated:
            OtherCreated(step.members);
            break;
        case Step::ServerBlocked:
            ServerBlocked(step.blocked);
            break;
        case Step::ServerRemoved:
            Removed(L"sent");
            break;
        case Step::ServerMembers:
            ServerMembers(step.members);
            break;
        }
    }

    // The requests of one name sent so far.
    std::vector<datamanagertest::QmlSentRequest> SentOf(const std::wstring& name)
    {
        // Works on a copy of the log and keeps the order, for tests in which other requests may be
        // sent alongside the one of interest.
        std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        sent.erase(std::remove_if(sent.begin(), sent.end(), [&name](const auto& r) { return r.name != name; }),
                   sent.end());
        return sent;
    }
    // Opens the properties of the button through its context menu.
    void ShowProperties(int button)
    {
        RightClickCell(button);
        QObject* menu = view->findChild<QObject*>(QStringLiteral("matrixLayoutOperatorMenu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, QStringLiteral("Properties...")));
        // Both checks follow the click: the column is open, and its persistent index belongs to
        // this very button, so it did not stay with the one shown before.
        ASSERT_TRUE(view->property("propertiesExpanded").toBool());
        EXPECT_EQ(view->property("buttonPersistentIndexForProperties").value<QPersistentModelIndex>().internalId(),
                  buttons.at(static_cast<std::size_t>(button)));
    }
    // The texts of a menu's entries, in order (a submenu by its title).
    QStringList MenuTexts(QObject* menu)
    {
        QStringList texts;
        const int count = EvalIn(menu, QStringLiteral("count")).toInt();
        // An entry without a text property, such as a separator, yields an empty text instead of
        // being skipped. The position in the list is thereby the one itemAt takes, which
        // ClickMenuEntry relies on.
        for (int i = 0; i < count; ++i)
            texts.append(EvalIn(menu, QStringLiteral("itemAt(%1).text ?? ''").arg(i)).toString());
        return texts;
    }
    // A click on the menu's entry of the text.
    void ClickMenuEntry(QObject* menu, const QString& text)
    {
        // The whole text has to match, leading blanks included, and the first match is taken. The
        // menu has to be open, for its entries are gone once it is closed.
        const int at = MenuTexts(menu).indexOf(text);
        ASSERT_GE(at, 0) << text.toStdString();
        auto* item = qobject_cast<QQuickItem*>(EvalIn(menu, QStringLiteral("itemAt(%1)").arg(at)).value<QObject*>());
        ASSERT_NE(item, nullptr);
        Click(item);
    }
    // The Layouts page shown, or the Groups page beside it.
    void SetVisibleView(bool visible)
    {
        // Switches by a real click on the tab, 0 for Layouts and 1 for Groups, so the view learns
        // of it the way it does from the operator.
        QObject* bar = Named("operatorTabBar");
        ASSERT_NE(bar, nullptr);
        (void)window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(bar, QStringLiteral("itemAt(%1)").arg(visible ? 0 : 1)).value<QObject*>()));
        ASSERT_EQ(view->property("isCurrent").toBool(), visible);
    }

    // Back to no connection and no selection.
    void ResetAll()
    {
        // Connections go before the selection, because a removed connection leaves its buttons
        // selected as free ones. Clearing first would let the order of later notifications decide
        // what remains.
        for (const wchar_t* id : {L"sent", L"other"})
            if (manager->getIcomConnectionObjectById(QString::fromWCharArray(id)) != nullptr)
                Removed(id);
        // Without a selection the button is disabled and there is nothing to clear.
        if (BarButton(Clear)->isEnabled())
            Click(BarButton(Clear));
        // Emptied here so that the next case counts from zero; the assertions below stop the run
        // if a state was carried over.
        rest->Clear();
        ASSERT_TRUE(Selected().empty());
        ASSERT_EQ(Current(), "");
        ASSERT_EQ(view->property("groupCreateMode").toInt(), 0);
    }

    // The view of the page.
    QObject* view = nullptr;
    // Found once in Open; the tests read its running state and interval directly.
    QObject* timer = nullptr;
    // The abonent ids of the four connectable buttons and the addresses of
    // the layout's buttons.
    std::vector<std::wstring> abonentIds;
    // One entry per button, six in all, whereas the ids above cover only the four free ones. A
    // button number valid here may thus be out of range there.
    std::vector<quint64> buttons;
    // The last connection the server created on the view's request.
    RestApi::OrvIntercomConnection created;
};

TEST_F(MatrixLayoutOperatorTest, ClickSequencesSelectConnectAndFollowTheServer)
{
    // Asking for a connection does not make it current: after Connect alone the buttons stay a
    // free selection and the timeout runs on, and only the answer changes that. A group mode
    // narrows the toolbar. Repl with no master yet leaves just Clear, a click on a selected button
    // then names the master, and after Connect the mode is over and Repl and Conf are offered
    // again.
    const Case cases[] = {
        {"two buttons are connected as partners",
         {ClickOn(0), ClickOn(1), PressOn(Connect)},
         {0, 1},
         "",
         Clear | Connect,
         {Creation("PartnerConnection", {0, 1})},
         true},
        {"three buttons wait for a group mode",
         {ClickOn(0), ClickOn(1), ClickOn(2)},
         {0, 1, 2},
         "",
         Clear | Repl | Conf,
         {},
         true},
        {"Repl waits for a master among the selected buttons",
         {ClickOn(0), ClickOn(1), ClickOn(2), PressOn(Repl), ClickOn(3)},
         {0, 1, 2},
         "",
         Clear,
         {},
         true},
        {"Repl, a master and Connect ask for a replication",
         {ClickOn(0), ClickOn(1), ClickOn(2), PressOn(Repl), ClickOn(1), PressOn(Connect)},
         {0, 1, 2},
         "",
         Clear | Repl | Conf,
         {Creation("GroupConnection", {0, 1, 2}, 1)},
         true},
        {"Conf ignores clicks and connects a conference",
         {ClickOn(0), ClickOn(1), ClickOn(2), PressOn(Conf), ClickOn(3), ClickOn(0), PressOn(Connect)},
         {0, 1, 2},
         "",
         Clear | Repl | Conf,
         {Creation("GroupConnection", {0, 1, 2})},
         true},
        {"one abonent is never selected twice", {ClickOn(0), ClickOn(kSameAbonent)}, {0}, "", Clear, {}, true},
        {"a selected free button is deselected alone", {ClickOn(0), ClickOn(1), ClickOn(0)}, {1}, "", Clear, {}, true},
        {"an empty button takes no click", {ClickOn(kEmpty)}, {}, "", 0, {}, false},
        {"the connection asked for becomes current",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer},
         {0, 1},
         "sent",
         Clear | Block | Disconnect,
         {Creation("PartnerConnection", {0, 1})},
         false},
        {"a connection of some of the selected buttons is shown whole",
         {ClickOn(0), ClickOn(1), ClickOn(2), Other({0, 3})},
         {0, 3},
         "other",
         Clear | Block | Disconnect,
         {},
         false},
        {"a connection of none of the selected buttons changes nothing",
         {ClickOn(0), ClickOn(1), Other({2, 3})},
         {0, 1},
         "",
         Clear | Connect,
         {},
         true},
        {"a connection reported while one is current is ignored",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, Other({2, 3})},
         {0, 1},
         "sent",
         Clear | Block | Disconnect,
         {Creation("PartnerConnection", {0, 1})},
         false},
        {"a click on a connected button selects its connection",
         {ClickOn(0), ClickOn(1), Other({2, 3}), ClickOn(3)},
         {2, 3},
         "other",
         Clear | Block | Disconnect,
         {},
         false},
        {"a click on a free button leaves the connection",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, ClickOn(2)},
         {2},
         "",
         Clear,
         {Creation("PartnerConnection", {0, 1})},
         true},
        {"a click on a selected connected button clears the selection",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, ClickOn(1)},
         {},
         "",
         0,
         {Creation("PartnerConnection", {0, 1})},
         false},
        {"Block asks to block",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, PressOn(Block)},
         {0, 1},
         "sent",
         Clear | Block | Disconnect,
         {Creation("PartnerConnection", {0, 1}), BlockRequest(true)},
         false},
        {"a blocked connection offers Unblock and no Disconnect",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, Blocked(true)},
         {0, 1},
         "sent",
         Clear | Block,
         {Creation("PartnerConnection", {0, 1})},
         false,
         "Unblock"},
        {"Unblock asks to unblock",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, Blocked(true), PressOn(Block)},
         {0, 1},
         "sent",
         Clear | Block,
         {Creation("PartnerConnection", {0, 1}), BlockRequest(false)},
         false,
         "Unblock"},
        {"Disconnect asks for the removal and the connection stays until it is reported",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, PressOn(Disconnect)},
         {0, 1},
         "sent",
         Clear | Block | Disconnect,
         {Creation("PartnerConnection", {0, 1}), kRemoval},
         false},
        {"a removed connection leaves its buttons selected as free ones",
         {ClickOn(0), ClickOn(1), PressOn(Connect), kAnswer, PressOn(Disconnect), kRemoved},
         {0, 1},
         "",
         Clear | Connect,
         {Creation("PartnerConnection", {0, 1}), kRemoval},
         true},
        {"buttons that join or leave the current connection join or leave the selection",
         {ClickOn(0), ClickOn(1), ClickOn(2), PressOn(Conf), PressOn(Connect), kAnswer, Members({0, 1, 2, 3}),
          Members({1, 2, 3})},
         {1, 2, 3},
         "sent",
         Clear | Block | Disconnect,
         {Creation("GroupConnection", {0, 1, 2})},
         false},
        {"a removed group offers a new group",
         {ClickOn(0), ClickOn(1), ClickOn(2), PressOn(Conf), PressOn(Connect), kAnswer, kRemoved},
         {0, 1, 2},
         "",
         Clear | Repl | Conf,
         {Creation("GroupConnection", {0, 1, 2})},
         true},
    };
    // One window serves all cases, so each depends on ResetAll at the end of the one before.
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stops at the first step that fails, since the following ones would act on a state they
        // were not written for.
        for (const Step& step : c.steps)
            ASSERT_NO_FATAL_FAILURE(Run(step));
        // The state is checked with EXPECT so that one run shows every difference of a case
        // together.
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(EnabledBar(), c.enabled);
        EXPECT_EQ(timer->property("running").toBool(), c.timerRunning);
        EXPECT_EQ(BarButton(Block)->property("text").toString().toStdString(), c.blockText);
        const auto sent = datamanagertest::QmlRequests(*rest);
        // Asserted, because the loop below uses one index for both lists.
        ASSERT_EQ(sent.size(), c.requests.size());
        for (std::size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(sent[i].name, c.requests[i].name) << i;
            std::string where;
            EXPECT_TRUE(datamanagertest::QmlJsonMatches(sent[i].args.at(0), Resolved(c.requests[i].pattern), where))
                << i << ": " << where;
        }
        // Run in here, under the same trace, so that a state that cannot be cleared is reported
        // with the name of the case that caused it.
        ASSERT_NO_FATAL_FAILURE(ResetAll());
    }
}
TEST_F(MatrixLayoutOperatorTest, AFreeSelectionIsDroppedOnceTheTimeoutRunsOutFromItsFirstButton)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The string form of the signal is needed since the timer is a QML object known here only as
    // QObject, with no C++ member to point to.
    QSignalSpy starts(timer, SIGNAL(runningChanged()));
    ClickCell(0);
    EXPECT_TRUE(timer->property("running").toBool());
    // The spy counts changes of `running` in both directions. Stopping and starting the timer
    // again would raise it from 1 to 3, so an unchanged count further down shows that it ran
    // through.
    EXPECT_EQ(starts.count(), 1);
    // In milliseconds, thus half a minute.
    EXPECT_EQ(timer->property("interval").toInt(), 30000);
    // Further buttons do not start the timeout again.
    for (const int button : {1, 2, 3})
        ClickCell(button);
    EXPECT_EQ(starts.count(), 1);
    ASSERT_EQ(Selected(), (std::set<int>{0, 1, 2, 3}));
    // A group mode is entered on purpose, to show that the timeout ends the mode along with the
    // selection.
    Click(BarButton(Repl));
    ASSERT_EQ(view->property("groupCreateMode").toInt(), 1);

    // Shortened only after the real interval was checked and the selection made. Earlier, the
    // selection could run out while the buttons were still being clicked.
    timer->setProperty("interval", 1);
    // Polled because the timer fires from the event loop, at a moment the test cannot fix.
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            return Selected().empty();
        }));
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(view->property("groupCreateMode").toInt(), 0);
    EXPECT_EQ(EnabledBar(), 0u);
    EXPECT_FALSE(timer->property("running").toBool());
    // Dropping a free selection concerns the view alone, so the server is asked for nothing.
    EXPECT_TRUE(datamanagertest::QmlRequests(*rest).empty());
}

TEST_F(MatrixLayoutOperatorTest, TheResetShortcutClearsTheSelectionOnlyInTheVisibleView)
{
    struct Case
    {
        const char* name;
        // Whether the Layouts page is shown when the key is pressed.
        bool current;
        std::set<int> selected;
    };
    // The key is the same in both cases and only the visible page differs. With Groups in front
    // the selection {0, 1} has to survive.
    const Case cases[] = {{"visible", true, {}}, {"not visible", false, {0, 1}}};
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickCell(0);
        ClickCell(1);
        ASSERT_EQ(Selected(), (std::set<int>{0, 1}));
        ASSERT_NO_FATAL_FAILURE(SetVisibleView(c.current));
        Key(Qt::Key_Escape);
        // Back to Layouts before ResetAll, which clicks the Clear button and needs the page
        // visible for that.
        ASSERT_NO_FATAL_FAILURE(SetVisibleView(true));
        EXPECT_EQ(Selected(), c.selected);
        ASSERT_NO_FATAL_FAILURE(ResetAll());
    }
}

struct MenuCase
{
    // Becomes part of the test's name through CaseName, so it is limited to letters, digits and
    // underscores, unlike the free texts of the other tables.
    const char* name;
    bool operatorOnly;
    // "Group" and "Properties..." offered.
    bool full;
};

// Adds the parameter to the same fixture in a class of its own, so that the TEST_F tests of the
// base are left without one.
class MatrixLayoutOperatorMenuTest : public MatrixLayoutOperatorTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(MatrixLayoutOperatorMenuTest, OffersGroupAndPropertiesOnlyOutsideTheOperatorsWorkPlace)
{
    const MenuCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.operatorOnly));
    // The menu object exists before it is first shown, so it can be found once and its visibility
    // followed.
    QObject* menu = view->findChild<QObject*>(QStringLiteral("matrixLayoutOperatorMenu"));
    ASSERT_NE(menu, nullptr);
    // A button without an abonent has no menu.
    RightClickCell(kEmpty);
    EXPECT_FALSE(menu->property("visible").toBool());
    RightClickCell(0);
    ASSERT_TRUE(menu->property("visible").toBool());
    // The menu keeps the index of the button it was opened on, and its entries act on that one.
    // The address tells that it is the clicked button.
    EXPECT_TRUE(EvalIn(menu, QStringLiteral("button.internalId === %1").arg(buttons.at(0))).toBool());
    const QStringList texts = MenuTexts(menu);
    EXPECT_EQ(texts.contains(QStringLiteral("Group")), c.full) << texts.join('|').toStdString();
    EXPECT_EQ(texts.contains(QStringLiteral("Properties...")), c.full) << texts.join('|').toStdString();
    // The abonent's own entries are there in both.
    EXPECT_TRUE(texts.contains(QStringLiteral("Control on")) || texts.contains(QStringLiteral("Control off")))
        << texts.join('|').toStdString();
    Key(Qt::Key_Escape);
    // Closing may go through a transition, so the test waits for it instead of checking right
    // after the key.
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            return !menu->property("visible").toBool();
        }));
    // A closed menu lets go of its button and its entries, which is why the texts were read while
    // it was open.
    EXPECT_TRUE(EvalIn(menu, QStringLiteral("button === null && count === 0")).toBool());
    EXPECT_TRUE(datamanagertest::QmlRequests(*rest).empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, MatrixLayoutOperatorMenuTest,
                         ::testing::Values(MenuCase{"administrator", false, true},
                                           MenuCase{"operator_only", true, false}),
                         datamanagertest::CaseName<MenuCase>);

TEST_F(MatrixLayoutOperatorTest, TheGroupMenuPutsTheAbonentIntoTheChosenGroup)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto& groups = datamanagertest::GeneratedRecords().groups;
    // The second entry is chosen below, so that the result does not come from taking the first one
    // by chance.
    ASSERT_GE(groups.size(), 2u);
    RightClickCell(0);
    QObject* menu = view->findChild<QObject*>(QStringLiteral("matrixLayoutOperatorMenu"));
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, QStringLiteral("Group")));
    QObject* groupMenu = view->findChild<QObject*>(QStringLiteral("matrixLayoutGroupMenu"));
    ASSERT_NE(groupMenu, nullptr);
    // The submenu has to be fully open before its entries are clicked, as they may still move
    // until then.
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            return groupMenu->property("opened").toBool();
        }));
    // One entry per group, in the sorted list's order.
    ASSERT_EQ(EvalIn(groupMenu, QStringLiteral("count")).toInt(), static_cast<int>(groups.size()));
    // Name and id are read from row 1 of the sorted model that feeds the menu. The order of the
    // generated records need not be the same, so groups[1] could be another group.
    const QString secondName =
        EvalIn(groupMenu, QStringLiteral("(() => { const m = _matrix_group_sort_model; "
                                         "return m.data(m.index(1, 0), %1) })()")
                              .arg(static_cast<int>(OrvAdmin::Ui::MatrixGroupListModel::NameRole)))
            .toString();
    const QString secondId = EvalIn(groupMenu, QStringLiteral("(() => { const m = _matrix_group_sort_model; "
                                                              "return m.data(m.index(1, 0), %1) })()")
                                                   .arg(static_cast<int>(OrvAdmin::Ui::MatrixGroupListModel::IdRole)))
                                 .toString();
    EXPECT_EQ(MenuTexts(groupMenu).at(1), secondName);
    // The entries follow the groups while the menu is open.
    RestApi::Group added;
    added.Id = L"operator-added";
    // The leading blanks put this name before the others in the sorted list, so the entry is
    // expected at position 0 and everything else moves down by one.
    added.Name = L"  added first";
    added.Color = 0x336699;
    manager->OnGroupCreated(added, true);
    Settle();
    EXPECT_EQ(EvalIn(groupMenu, QStringLiteral("count")).toInt(), static_cast<int>(groups.size()) + 1);
    EXPECT_EQ(MenuTexts(groupMenu).at(0).toStdString(), "  added first");
    // Taken away again before the choice, so that the count and the second place are what they
    // were when the name was read.
    manager->OnGroupDeleted(L"operator-added");
    Settle();
    ASSERT_EQ(EvalIn(groupMenu, QStringLiteral("count")).toInt(), static_cast<int>(groups.size()));
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(groupMenu, secondName));
    const auto sent = datamanagertest::QmlRequests(*rest);
    // Exactly one request: neither opening the menus nor the group that came and went may have
    // sent another.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"ChangeAbonent");
    std::string where;
    // The abonent is that of button 0, on which the menu was opened, and the group is the one
    // whose name was clicked.
    EXPECT_TRUE(datamanagertest::QmlJsonMatches(sent[0].args.at(0),
                                                Resolved({{"Id", "@0"}, {"GroupId", secondId.toStdString()}}), where))
        << where;
}

TEST_F(MatrixLayoutOperatorTest, PropertiesOfAnotherButtonAskAboutTheEditsOfThePreviousAbonent)
{
    struct Case
    {
        const char* name;
        const char* button;
        bool applied;
    };
    // The dialog's standard buttons by their values (Dialog.Ok, Dialog.Cancel).
    const Case cases[] = {{"OK applies them", "0x400", true}, {"Cancel drops them", "0x400000", false}};
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ShowProperties(0));
        // Kept beyond the switch to the other button, because the answer to the question has to
        // act on this object and not on the one shown by then.
        QObject* first = view->property("abonentObjectForProperties").value<QObject*>();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->property("abonentId").toString().toStdWString(), abonentIds[0]);
        // The text before the edit, which Cancel has to bring back.
        const QString comment = first->property("comment").toString();
        first->setProperty("comment", QStringLiteral("Edited here"));
        Settle();
        // Without a change there is nothing to ask about, so the dialog further down depends on
        // this.
        ASSERT_TRUE(first->property("modified").toBool());

        ASSERT_NO_FATAL_FAILURE(ShowProperties(1));
        QObject* dialog = view->findChild<QObject*>(QStringLiteral("matrixLayoutApplyUnsavedDialog"));
        ASSERT_NE(dialog, nullptr);
        // During an opening transition the dialog is visible but not yet reported as opened, so
        // either one will do.
        EXPECT_TRUE(dialog->property("opened").toBool() || dialog->property("visible").toBool());
        // The properties do not wait for the answer.
        QObject* second = view->property("abonentObjectForProperties").value<QObject*>();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->property("abonentId").toString().toStdWString(), abonentIds[1]);

        (void)window->grabWindow();
        // The dialog hands out its button by the enum value, which goes into the expression as the
        // text of a number.
        Click(qobject_cast<QQuickItem*>(
            EvalIn(dialog, QStringLiteral("standardButton(%1)").arg(QLatin1String(c.button))).value<QObject*>()));
        EXPECT_FALSE(dialog->property("visible").toBool());
        // The device changes alone: the panel's level sliders send gains of
        // their own.
        const auto sent = SentOf(L"ChangeDevice");
        if (c.applied)
        {
            // The abonent has no request of its own here: the comment travels inside the device's
            // list of abonents, with the id saying which one. "@0" shows that the previous abonent
            // is meant, although button 1 is displayed.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].name, L"ChangeDevice");
            std::string where;
            EXPECT_TRUE(datamanagertest::QmlJsonMatches(
                sent[0].args.at(0), Resolved({{"Abonents", {{{"Id", "@0"}, {"Comment", "Edited here"}}}}}), where))
                << where;
            // The server's answer is not part of this: the edit is dropped
            // so that the next case starts clean.
            QMetaObject::invokeMethod(first, "resetChanges");
        }
        else
        {
            // Cancel restores the text locally and leaves the server out of it.
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(first->property("comment").toString(), comment);
        }
        EXPECT_FALSE(first->property("modified").toBool());
        // Whatever the answer, the column stays on the second button.
        EXPECT_EQ(view->property("abonentObjectForProperties").value<QObject*>(), second);
        rest->Clear();
    }
}

TEST_F(MatrixLayoutOperatorTest, ThePropertiesColumnFollowsTheButtonsChannelAndActsOnPress)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ShowProperties(2));
    QObject* abonent = view->property("abonentObjectForProperties").value<QObject*>();
    ASSERT_NE(abonent, nullptr);
    EXPECT_EQ(abonent->property("abonentId").toString().toStdWString(), abonentIds[2]);
    QQuickItem* deviceArea = InViewNamed("matrixLayoutDeviceAndAbonentArea");
    QQuickItem* connectionArea = InViewNamed("matrixLayoutConnectionAndAbonentArea");
    QQuickItem* apply = InViewNamed("matrixLayoutPropertiesApplyButton");
    QQuickItem* reset = InViewNamed("matrixLayoutPropertiesResetButton");
    ASSERT_TRUE(apply->isVisible());
    EXPECT_TRUE(deviceArea->isVisible());
    EXPECT_EQ(deviceArea->property("showChannelsProperties").toBool(), false);
    // A free button has no connection and hence no channel, which is why the connection area is
    // hidden while the device area is shown.
    EXPECT_EQ(view->property("icomAbonentObjectForProperties").value<QObject*>(), nullptr);
    EXPECT_FALSE(connectionArea->isVisible());
    // Both buttons wait for an edit; opening the column alone must not count as one.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(reset->isEnabled());

    // A connection of the button gives it a channel, shown at once.
    ClickCell(2);
    ClickCell(3);
    Click(BarButton(Connect));
    // The properties are not opened again after this. The column has to take up the channel from
    // the notification alone.
    ASSERT_NO_FATAL_FAILURE(AnswerCreation());
    QObject* channel = view->property("icomAbonentObjectForProperties").value<QObject*>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->property("abonentId").toString().toStdWString(), abonentIds[2]);
    EXPECT_TRUE(connectionArea->isVisible());
    OrvAdmin::Ui::IcomConnectionObject* connection = nullptr;
    // Qt looks up the method by name and needs the return type spelled as the method declares it,
    // so the full type stands in the macro.
    ASSERT_TRUE(QMetaObject::invokeMethod(channel, "getParentConnectionObject",
                                          Q_RETURN_ARG(OrvAdmin::Ui::IcomConnectionObject*, connection)));
    ASSERT_NE(connection, nullptr);
    // The creation request is dropped, because the Reset cases below expect the whole log to be
    // empty.
    rest->Clear();

    struct Case
    {
        const char* name;
        // The objects are used across all cases, so the connection must not be removed before the
        // loop is over.
        QObject* object;
        const char* property;
        QQuickItem* button;
        // The request an Apply sends; none for Reset.
        std::wstring request;
        json pattern;
    };
    // Reset and Apply are tried on both objects, as one pair of buttons serves the abonent and the
    // connection. Each case leaves its object unmodified for the next.
    const Case cases[] = {
        {"Reset drops an abonent edit", abonent, "comment", reset, L"", {}},
        {"Apply sends an abonent edit with its device",
         abonent,
         "comment",
         apply,
         L"ChangeDevice",
         {{"Abonents", {{{"Id", "@2"}, {"Comment", "Panel edit"}}}}}},
        {"Reset drops a connection edit", connection, "name", reset, L"", {}},
        {"Apply sends a connection edit", connection, "name", apply, L"ChangeOrvIntercomConnections",
         json::array({{{"Id", "sent"}, {"Name", "Panel edit"}}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString before = c.object->property(c.property).toString();
        c.object->setProperty(c.property, QStringLiteral("Panel edit"));
        Settle();
        // An edit of either object enables both buttons.
        ASSERT_TRUE(apply->isEnabled());
        ASSERT_TRUE(reset->isEnabled());
        // It acts on the press: the release comes after the check.
        (void)window->grabWindow();
        // Computed once and used for the press and the release, so that both hit the same spot
        // even if the column changes in between.
        const QPoint at = c.button->mapToScene(QPointF(c.button->width() / 2, c.button->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        Settle();
        // A Reset case looks at the complete log, as nothing at all may be sent. An Apply case
        // picks out the requests of its name and passes over others.
        const auto sent = c.request.empty() ? datamanagertest::QmlRequests(*rest) : SentOf(c.request);
        if (!c.request.empty())
        {
            ASSERT_EQ(sent.size(), 1u);
            std::string where;
            EXPECT_TRUE(datamanagertest::QmlJsonMatches(sent[0].args.at(0), Resolved(c.pattern), where)) << where;
            // The server's answer is not part of this: the edit is dropped
            // so that the next case starts clean.
            QMetaObject::invokeMethod(c.object, "resetChanges");
        }
        else
        {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(c.object->property(c.property).toString(), before);
        }
        EXPECT_FALSE(c.object->property("modified").toBool());
        // Ends the press, so that the next case starts with the mouse button up.
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        Settle();
        EXPECT_FALSE(apply->isEnabled());
        rest->Clear();
    }

    // The connection gone, the channel goes from the column.
    Removed(L"sent");
    // Only the connection's part leaves the column: the abonent of button 2 stays shown, as the
    // last check confirms.
    EXPECT_EQ(view->property("icomAbonentObjectForProperties").value<QObject*>(), nullptr);
    EXPECT_FALSE(connectionArea->isVisible());
    EXPECT_EQ(view->property("abonentObjectForProperties").value<QObject*>(), abonent);
}
} // namespace
