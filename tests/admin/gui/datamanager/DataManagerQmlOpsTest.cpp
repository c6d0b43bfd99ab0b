// What the views ask of the manager beyond its lists: the requests that
// create, remove or replace one thing (each compared as the JSON the client
// would send), the look-ups by id and by kind, the identifier pattern, and
// the QML objects of each kind of entry, kept while an engine holds them.

#include "DataManagerQmlFixture.h"

#include "entries/AutomationStateMachineEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/MatrixGroupObject.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotIoNodeObject.h"
#include "entryobjects/SlotObject.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <functional>
#include <optional>
#include <set>

namespace datamanagertest
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// What a request invokable answers: the id of the last request it sent,
// -1, 0, or nothing (an invokable without result).
enum class QmlOpsResult
{
    LastId,
    Refused,
    Zero,
    None,
};

// One row of the request test: call runs against the shared manager, its answer is judged by
// result, and what the client recorded meanwhile is compared with sent.
struct QmlOpsRequestCase
{
    const char* name;
    // An invokable without result is wrapped in a lambda that returns 0 as a filler, so that all
    // rows fit one signature; such rows are marked None and their number is not looked at.
    std::function<int(IntercomDataManager&)> call;
    QmlOpsResult result;
    // Empty where nothing may go out, as in the refused rows and in the removal of an empty list.
    std::vector<QmlExpected> sent;
};

class QmlOpsTest : public QmlFixture
{
protected:
    // Objects made for the test; deleted once each, before the manager.
    template <class O> O* Keep(O* object)
    {
        // insert() reports true for a new pointer only. getObject hands out the same object again
        // for the same entry, so without this test a repeated Keep would give one object two
        // owners and delete it twice. Null passes through unrecorded, which leaves the check to
        // the caller.
        if (object != nullptr && kept.insert(object).second)
            objects.emplace_back(object);
        return object;
    }
    // Pointers already taken into objects; used to recognise repeats, not to own or reach the
    // objects.
    std::set<QObject*> kept;
};

// Table test of the request invokables: each row clears the client, makes its call, then checks
// both the requests sent and the number answered. The rows share one manager and run in order, and
// p1 is still named by rows after the one that asks for its removal.
TEST_F(QmlOpsTest, RequestsGoOutAsTheRecordsTheServerTakes)
{
    // The whole record expected for an abonent of a panel, with no DectSpecific part. Expected
    // records without the $exact entry name just some fields, as the short-form handset does with
    // DectSpecific alone.
    const json noDect = {{"$exact", true}, {"Id", "x1"}, {"Title", "Panel"}, {"DeviceId", "p1"}};
    const std::vector<QmlOpsRequestCase> cases = {
        {"device with abonents",
         [](IntercomDataManager& m) { return m.createDevice("n1", UiEnums::DeviceType::VX612, "New", 2); },
         QmlOpsResult::LastId,
         {{L"CreateDevice",
           {{{"$exact", true}, {"Type", "VX612"}, {"Id", "n1"}, {"Title", "New"}, {"AudioIoCount", 2}}}}}},
        {"device, short form",
         [](IntercomDataManager& m) { return m.createDevice("n2", UiEnums::DeviceType::DECT, "Base"); },
         QmlOpsResult::LastId,
         {{L"CreateDevice",
           {{{"$exact", true}, {"Type", "DECT"}, {"Id", "n2"}, {"Title", "Base"}, {"AudioIoCount", 0}}}}}},
        {"device with a negative count",
         [](IntercomDataManager& m) { return m.createDevice("n3", UiEnums::DeviceType::VX612, "New", -1); },
         QmlOpsResult::Refused,
         {}},
        {"remove device", [](IntercomDataManager& m) { return m.removeDevice("p1"); }, QmlOpsResult::LastId,
         {{L"DeleteDevice", {"p1"}}}},
        {"remove no devices", [](IntercomDataManager& m) { return m.removeDevices({}); }, QmlOpsResult::Zero, {}},
        {"remove three devices",
         [](IntercomDataManager& m) { return m.removeDevices({"p1", "p2", "gone"}); },
         QmlOpsResult::LastId,
         {{L"DeleteDevice", {"p1"}}, {L"DeleteDevice", {"p2"}}, {L"DeleteDevice", {"gone"}}}},
        {"replace device", [](IntercomDataManager& m) { return m.replaceDevice("p1", "p9"); }, QmlOpsResult::LastId,
         {{L"ReplaceDevice", {"p1", "p9"}}}},
        {"handset of a DECT base",
         [](IntercomDataManager& m) {
             // The handset type travels as text inside DectSpecific: DECT_606M becomes VX606M. The
             // short form in the next row gives no type and is expected to send VX606.
             return m.createAbonent("d1", "h2", "Second", UiEnums::DectCtrlType::DECT_606M);
         },
         QmlOpsResult::LastId,
         {{L"CreateAbonent",
           {{{"$exact", true},
             {"Id", "h2"},
             {"Title", "Second"},
             {"DeviceId", "d1"},
             {"DectSpecific", {{"$exact", true}, {"DectUnitType", "VX606M"}}}}}}}},
        {"handset, short form", [](IntercomDataManager& m) { return m.createAbonent("d1", "h3", "Third"); },
         QmlOpsResult::LastId, {{L"CreateAbonent", {{{"DectSpecific", {{"DectUnitType", "VX606"}}}}}}}},
        {"abonent of a panel",
         [](IntercomDataManager& m) {
             // A handset type is passed although p1 is a panel. The expected record is noDect, so
             // the kind of the device decides whether DectSpecific is sent, not the argument.
             return m.createAbonent("p1", "x1", "Panel", UiEnums::DectCtrlType::DECT_606M2);
         },
         QmlOpsResult::LastId, {{L"CreateAbonent", {noDect}}}},
        {"abonent of an unknown device",
         [](IntercomDataManager& m) { return m.createAbonent("zz", "x1", "Panel"); }, QmlOpsResult::LastId,
         {{L"CreateAbonent", {{{"$exact", true}, {"Id", "x1"}, {"Title", "Panel"}, {"DeviceId", "zz"}}}}}},
        {"remove abonent", [](IntercomDataManager& m) { return m.removeAbonent("p1", "a1"); },
         QmlOpsResult::LastId, {{L"DeleteAbonent", {{{"$exact", true}, {"Id", "a1"}, {"DeviceId", "p1"}}}}}},
        {"custom attribute",
         [](IntercomDataManager& m) {
             // The flat map of the view becomes a nested record: titleEn and titleRu move under
             // Titles as en and ru. Switches left out here, those for abonents and groups, are
             // sent as false, whereas a title left out is not sent at all, as the rows below show
             // with an empty or one-language Titles.
             return m.createCustomAttribute({{"id", "colour"},
                                             {"titleEn", "Colour"},
                                             {"titleRu", QStringLiteral("Цвет")},
                                             {"enableFilter", true},
                                             {"enableForDevices", true}});
         },
         QmlOpsResult::LastId,
         {{L"CreateCustomAttribute",
           {{{"$exact", true},
             {"Id", "colour"},
             {"EnableFilter", true},
             {"EnableForDevices", true},
             {"EnableForAbonents", false},
             {"EnableForGroups", false},
             {"Titles", {{"$exact", true}, {"en", "Colour"}, {"ru", "Цвет"}}}}}}}},
        {"custom attribute of an id alone",
         [](IntercomDataManager& m) { return m.createCustomAttribute({{"id", "bare"}, {"enableForGroups", true}}); },
         QmlOpsResult::LastId,
         {{L"CreateCustomAttribute",
           {{{"Id", "bare"}, {"EnableForGroups", true}, {"Titles", {{"$exact", true}}}}}}}},
        {"custom attribute without id",
         [](IntercomDataManager& m) { return m.createCustomAttribute({{"titleEn", "Colour"}}); },
         QmlOpsResult::Refused, {}},
        {"custom attribute change with an empty id",
         [](IntercomDataManager& m) { return m.changeCustomAttribute({{"id", ""}, {"titleEn", "Colour"}}); },
         QmlOpsResult::Refused, {}},
        {"custom attribute change",
         [](IntercomDataManager& m) { return m.changeCustomAttribute({{"id", "colour"}, {"titleRu", "Цвет"}}); },
         QmlOpsResult::LastId,
         {{L"ChangeCustomAttribute", {{{"Id", "colour"}, {"Titles", {{"$exact", true}, {"ru", "Цвет"}}}}}}}},
        {"remove custom attribute", [](IntercomDataManager& m) { return m.removeCustomAttribute("colour"); },
         QmlOpsResult::LastId, {{L"DeleteCustomAttribute", {"colour"}}}},
        {"remove custom attribute without id", [](IntercomDataManager& m) { return m.removeCustomAttribute(""); },
         QmlOpsResult::Refused, {}},
        {"remove connection", [](IntercomDataManager& m) { return m.removeConnection("pc"); },
         QmlOpsResult::LastId, {{L"DeleteOrvIntercomConnections", {json::array({"pc"})}}}},
        {"remove matrix layout", [](IntercomDataManager& m) { return m.removeMatrixLayout("L1"); },
         QmlOpsResult::LastId, {{L"DeleteMatrixLayout", {"L1"}}}},
        {"remove matrix layout without id", [](IntercomDataManager& m) { return m.removeMatrixLayout(""); },
         QmlOpsResult::Refused, {}},
        {"identify a panel",
         [](IntercomDataManager& m) {
             m.panelIdentification("p1");
             return 0;
         },
         QmlOpsResult::None, {{L"IdentifyDevice", {{{"$exact", true}, {"Id", "p1"}}}}}},
        {"firmware update",
         [](IntercomDataManager& m) {
             // The id goes as a bare parameter here, while the identification above wraps it in a
             // record with an Id field.
             m.flashVx6xxDevice("p1");
             return 0;
         },
         QmlOpsResult::None, {{L"UpdateDeviceFirmware", {"p1"}}}},
        {"restart panels",
         [](IntercomDataManager& m) {
             // Both ids travel in one request, as a single array parameter; removeDevices, by
             // contrast, sends one request for each id.
             m.restartVx6xxDevices({"p1", "p2"});
             return 0;
         },
         QmlOpsResult::None, {{L"RestartDevices", {json::array({"p1", "p2"})}}}},
        {"SIP call",
         [](IntercomDataManager& m) {
             m.requestMakeSipCall("a1", "sip:desk@host");
             return 0;
         },
         QmlOpsResult::None, {{L"MakeSipCall", {"a1", "sip:desk@host"}}}},
        {"SIP call without address",
         [](IntercomDataManager& m) {
             // Two calls, each lacking one of the two values; the row expects that neither sends
             // anything.
             m.requestMakeSipCall("a1", "");
             m.requestMakeSipCall("", "sip:desk@host");
             return 0;
         },
         QmlOpsResult::None, {}},
        {"SIP hang-up",
         [](IntercomDataManager& m) {
             m.requestSipAbonentHangup("a1");
             // The empty id adds no request, so the row expects one hang-up from two calls.
             m.requestSipAbonentHangup("");
             return 0;
         },
         QmlOpsResult::None, {{L"SipHangup", {"a1"}}}},
    };
    for (const QmlOpsRequestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the requests of the row before, so that the comparison and sent.back() below see
        // this row's alone.
        client.Clear();
        const int result = c.call(*manager);
        // Runs for every kind of result, so a refused call is also held to having sent nothing.
        ExpectQmlRequests(client, c.sent);
        const auto sent = client.Requests();
        switch (c.result)
        {
        case QmlOpsResult::LastId:
            // back() on an empty vector is undefined, so a row without requests must stop here.
            // The assertion ends the whole test, not just the row.
            ASSERT_FALSE(sent.empty());
            // With several requests the last one counts: removing p1, p2 and gone sends three, and
            // the answer is the id of the third.
            EXPECT_EQ(result, sent.back().id);
            // Keeps real ids apart from -1 for a refusal and 0 for nothing to do.
            EXPECT_GT(result, 0);
            break;
        case QmlOpsResult::Refused:
            EXPECT_EQ(result, -1);
            break;
        case QmlOpsResult::Zero:
            EXPECT_EQ(result, 0);
            break;
        case QmlOpsResult::None:
            break;
        }
    }
}

// A count QML cannot send unsigned is refused as a value, not cut.
TEST_F(QmlOpsTest, ANegativeAbonentCountIsRefusedAsAnInvalidValue)
{
    // The spy records only what is emitted after it is made, and the failure is reported during
    // the call, so it has to come first.
    QSignalSpy failed(&bridge, &QmlBridge::requestFailed);
    EXPECT_EQ(manager->createDevice("n3", UiEnums::DeviceType::VX612, "New", -5), -1);
    // Must hold before at(0) is read below.
    ASSERT_EQ(failed.count(), 1);
    // The signal carries an id, a title and a detail text. No request was made, so the id is the
    // same -1 that the call returned.
    EXPECT_EQ(failed.at(0).at(0).toInt(), -1);
    EXPECT_EQ(failed.at(0).at(1).toString(), QStringLiteral("Invalid value"));
    // The detail has to name the offending field, as abonents_cnt.
    EXPECT_TRUE(failed.at(0).at(2).toString().contains(QStringLiteral("abonents_cnt"))) << failed.at(0).at(2).toString().toStdString();
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(QmlOpsTest, LookUpsAnswerForTheLoadedEntriesOnly)
{
    EXPECT_TRUE(manager->deviceIdExists("p1"));
    EXPECT_FALSE(manager->deviceIdExists("P1")) << "exact ids";
    EXPECT_FALSE(manager->deviceIdExists(""));
    EXPECT_TRUE(manager->abonentIdExists("vb"));
    EXPECT_FALSE(manager->abonentIdExists("p1")) << "a device is no abonent";
    // Views refer to entries by address, passed as a plain number; 0 stands for no entry.
    EXPECT_EQ(manager->getDeviceEntryPtrById("d1"), Address(*manager->FindDevice("d1")));
    // a1 is loaded, but as an abonent, so the look-up among devices misses it.
    EXPECT_EQ(manager->getDeviceEntryPtrById("a1"), 0u);
    EXPECT_EQ(manager->getDeviceEntryPtrById(""), 0u);
    EXPECT_EQ(manager->getAbonentEntryPtrById("a1"), Address(Abonent("a1")));
    EXPECT_EQ(manager->getAbonentEntryPtrById("gone"), 0u);
    EXPECT_EQ(manager->getAbonentEntryPtrById(""), 0u);

    EXPECT_TRUE(manager->groupNameTaken("grp name"));
    EXPECT_FALSE(manager->groupNameTaken("pc name")) << "a partner connection is no group";
    // Names are compared with case, like the ids above.
    EXPECT_FALSE(manager->groupNameTaken("GRP NAME"));

    // The colour comes back as text in the #rrggbb form, and an unknown group gives an empty
    // string instead of a default colour.
    EXPECT_EQ(manager->GetMatrixGroupColor("mg1"), QStringLiteral("#00ff00"));
    EXPECT_EQ(manager->GetMatrixGroupColor("gone"), QString());

    // By title, not by id or device order.
    const QVariantList dynamic = manager->getAbonentsThatCanManageDynamicConnections();
    // Guards the two index accesses below. Ordered by id, a1 (Bravo) would come first; ordered by
    // title, a2 (Alpha) does.
    ASSERT_EQ(dynamic.size(), 2);
    EXPECT_EQ(dynamic[0].toMap(), (QVariantMap{{"title", "Alpha"}, {"id", "a2"}}));
    EXPECT_EQ(dynamic[1].toMap(), (QVariantMap{{"title", "Bravo"}, {"id", "a1"}}));

    // A string comes through unchanged; the number and the map give an empty string, not their
    // JSON text.
    EXPECT_EQ(manager->getJsonStringFromVariant(QStringLiteral("text")), QStringLiteral("text"));
    EXPECT_EQ(manager->getJsonStringFromVariant(42), QString());
    EXPECT_EQ(manager->getJsonStringFromVariant(QVariantMap{{"a", "b"}}), QString());
}

TEST_F(QmlOpsTest, SpecialAbilitiesMenusBelongToTheirPanels)
{
    using UiEnums::DeviceType;
    // The last two rows cover values that are no panel: None, and 99 as a number outside the
    // listed types. Both must fall to false.
    const std::vector<std::pair<DeviceType, bool>> cases = {
        {DeviceType::VX608, true},   {DeviceType::VX612, true},  {DeviceType::VX616, true},
        {DeviceType::VX620, true},   {DeviceType::VX624, true},  {DeviceType::VX640, true},
        {DeviceType::VX640T, true},  {DeviceType::VX632, true},  {DeviceType::VX610, false},
        {DeviceType::VX616S, false}, {DeviceType::VX602, false}, {DeviceType::DECT, false},
        {DeviceType::None, false},   {static_cast<DeviceType>(99), false},
    };
    // The type is printed as its number, which identifies the failing row.
    for (const auto& [type, menu] : cases)
        EXPECT_EQ(manager->hasDeviceSpecialAbilitiesMenu(type), menu) << static_cast<int>(type);
}

TEST_F(QmlOpsTest, TheIdPatternTakesLettersDigitsAndFourSigns)
{
    const QRegularExpression pattern = manager->regexIdPattern();
    // An invalid expression matches nothing, so without this check the cases to be rejected would
    // pass for the wrong reason.
    ASSERT_TRUE(pattern.isValid());
    // A second call must yield the same pattern.
    EXPECT_EQ(pattern.pattern(), manager->regexIdPattern().pattern());
    const std::vector<std::pair<QString, bool>> cases = IdRuleCases();
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(pattern.match(text).hasMatch(), accepted) << text.left(20).toStdString() << " of " << text.size();
}

// The two settings of the tree's titles reach each single-abonent panel,
// and the tree is read anew.
TEST_F(QmlOpsTest, TitleFormattingFollowsTheBridgesSettings)
{
    struct Case
    {
        bool showDevice;
        bool showAbonent;
        // The panelState expected: 1 for the device name alone, 2 for the abonent name alone, 0
        // when both or neither are shown.
        int state;
    };
    // The order matters: the third row follows a state of 2 and expects 0, so a value left over
    // from the row before would be noticed.
    const Case cases[] = {{true, false, 1}, {false, true, 2}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.showDevice) + std::to_string(c.showAbonent));
        bridge.setTreeViewShowDeviceName(c.showDevice);
        bridge.setTreeViewShowAbonentName(c.showAbonent);
        // Made after the two setters, so the single reset counted below is the one caused by
        // updateAbonentsTitleFormatting().
        QSignalSpy reset(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
        manager->updateAbonentsTitleFormatting();
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(Abonent("a1").panelState, c.state);
        EXPECT_EQ(Abonent("s1a").panelState, c.state);
        EXPECT_EQ(Abonent("va").panelState, 0) << "not a panel";
    }
}

TEST_F(QmlOpsTest, EachKindOfEntryHandsOutItsObject)
{
    // Held by reference, as are the entries below: the address identifies an entry, and a copy
    // would have a different one.
    AbonentEntry& a1 = Abonent("a1");
    IcomAbonentEntry& member = Member("grp", "a1");
    const SlotEntry& slot = a1.channelSlots[2];
    // Slot 0 of s1a shows a member of a connection, while slot 2 has a layout key that no member
    // stands behind; the table expects an object for the first and null for the second.
    const SlotEntry& layoutKey = Abonent("s1a").channelSlots[0];
    ASSERT_TRUE(layoutKey.selectorLayout);
    ASSERT_TRUE(Abonent("s1a").channelSlots[2].selectorLayout);
    // front() is taken of this list in the table, which needs at least one place.
    ASSERT_FALSE(slot.ioNode.slotsInConnection.empty());
    MatrixButtonEntry button(L"layout", MatrixButtonData(QStringLiteral("a1"), 1));
    // This entry is a local of the test and in no list of the manager, yet getObject is expected
    // to find it by its address while it lives.
    AutomationStateMachineEntry machine(RestApi::AutomationStateMachine{}, 0);
    const auto* group = manager->GetMatrixGroups().front();

    struct Case
    {
        const char* name;
        quint64 address;
        // The object's class, or null for none.
        const char* className;
    };
    // The last four rows end in null for different reasons: a button entry has no object class, 0
    // names nothing, and a1's address plus one lies inside the entry but starts none, so the
    // number has to be checked against live entries before it is used as a pointer.
    const Case cases[] = {
        {"device", Address(*manager->FindDevice("p1")), "OrvAdmin::Ui::DeviceObject"},
        {"abonent", Address(a1), "OrvAdmin::Ui::AbonentObject"},
        {"slot", Address(slot), "OrvAdmin::Ui::SlotObject"},
        {"node", Address(slot.ioNode), "OrvAdmin::Ui::SlotIoNodeObject"},
        {"place", Address(slot.ioNode.slotsInConnection.front()), "OrvAdmin::Ui::SlotInConnectionObject"},
        {"layout key of a member", Address(*layoutKey.selectorLayout), "OrvAdmin::Ui::IcomAbonentObject"},
        {"layout key of no member", Address(*Abonent("s1a").channelSlots[2].selectorLayout), nullptr},
        {"member", Address(member), "OrvAdmin::Ui::IcomAbonentObject"},
        {"connection", ConnectionAddress("grp"), "OrvAdmin::Ui::IcomConnectionObject"},
        {"matrix group", Address(*group), "OrvAdmin::Ui::MatrixGroupObject"},
        {"state machine", Address(machine), "OrvAdmin::Ui::AutomationStateMachineObject"},
        {"matrix button", Address(button), nullptr},
        {"none", 0, nullptr},
        {"no live entry", Address(a1) + 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Kept before any assertion, so that the object is deleted even if the test stops at this
        // row. No engine has wrapped it, so its JavaScript ownership alone would not free it.
        OrvBaseObject* object = Keep(manager->getObject(c.address));
        if (c.className == nullptr)
        {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        // The name is compared with the one in the meta-object, namespaces included.
        EXPECT_TRUE(object->inherits(c.className)) << object->metaObject()->className();
        EXPECT_TRUE(object->valid());
        // Lets an engine that wraps the object delete it once no script refers to it.
        EXPECT_EQ(QJSEngine::objectOwnership(object), QJSEngine::JavaScriptOwnership);
        EXPECT_EQ(manager->getObject(c.address), object) << "the entry keeps its object";
    }
    // A layout key stands for the member it shows.
    EXPECT_EQ(manager->getObject(Address(*layoutKey.selectorLayout)),
              manager->getObject(Address(*LinkedEntry(layoutKey.selectorLayout->link))));

    // By id, and through the entries that stand for an abonent.
    EXPECT_EQ(manager->getIcomConnectionObjectById("grp"), manager->getObject(ConnectionAddress("grp")));
    EXPECT_EQ(manager->getIcomConnectionObjectById("gone"), nullptr);
    EXPECT_EQ(manager->getIcomConnectionObjectById(""), nullptr);
    // Needs no Keep: the abonent row of the table has already kept this object.
    AbonentObject* abonentObject = manager->getAbonentObjectFromEntryPtr(Address(a1));
    ASSERT_NE(abonentObject, nullptr);
    EXPECT_EQ(abonentObject, manager->getObject(Address(a1)));
    // p1 has a1 as its one abonent, and the slot, its node and the place in a connection all
    // belong to a1, so each of the four addresses must lead to the same object.
    for (const quint64 address : {Address(*manager->FindDevice("p1")), Address(slot), Address(slot.ioNode),
                                  Address(slot.ioNode.slotsInConnection.front())})
        EXPECT_EQ(manager->getAbonentObjectFromEntryPtr(address), abonentObject);
    EXPECT_EQ(manager->getAbonentObjectFromEntryPtr(Address(*manager->FindDevice("v1"))), nullptr)
        << "a device of two abonents stands for neither";
    // The member refers to a1 as well, but a member of a connection is not taken as standing for
    // its abonent.
    EXPECT_EQ(manager->getAbonentObjectFromEntryPtr(Address(member)), nullptr);
    EXPECT_EQ(manager->getAbonentObjectFromEntryPtr(0), nullptr);
    const quint64 virtualAbonent = Address(Abonent("vb"));
    // No table row asked for this abonent, so its object is new here and has to be kept.
    EXPECT_NE(Keep(manager->getAbonentObjectFromEntryPtr(virtualAbonent)), nullptr);

    // Forms of new things: a new object on every call, of no entry.
    for (const auto make : {&IntercomDataManager::getEmptyAutomationStateMachineObject,
                            &IntercomDataManager::getEmptyMatrixGroupObject})
    {
        // Smart pointers have no ->* operator, hence the plain pointer from get().
        OrvBaseObject* first = Keep((manager.get()->*make)());
        OrvBaseObject* second = Keep((manager.get()->*make)());
        ASSERT_NE(first, nullptr);
        // Both objects are alive at this point, so different addresses do prove two objects.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->entryPtr(), 0u);
        EXPECT_EQ(QJSEngine::objectOwnership(first), QJSEngine::JavaScriptOwnership);
    }
    // Covers the whole test: handing out objects sends nothing to the server.
    EXPECT_TRUE(client.Requests().empty());
}

// The object an engine holds is handed out again; once the engine has
// taken it away, the entry makes a new one.
TEST_F(QmlOpsTest, AnObjectLivesAsLongAsItsEngineHoldsIt)
{
    const quint64 address = ConnectionAddress("pc");
    // On the heap so that the engine can be destroyed in the middle of the test.
    auto engine = std::make_unique<QQmlEngine>();
    // A QPointer turns null when its object is deleted, which is how the end of the object is seen
    // below. It is not passed to Keep, since the engine will delete it and a second owner would
    // delete it again.
    QPointer<OrvBaseObject> first = manager->getObject(address);
    ASSERT_FALSE(first.isNull());
    // The global property keeps the wrapper referenced, so garbage collection cannot take the
    // object while the engine lives.
    engine->globalObject().setProperty("connection", engine->newQObject(first));
    EXPECT_EQ(engine->evaluate("connection.id").toString(), QStringLiteral("pc"));
    EXPECT_EQ(manager->getObject(address), first.data());
    engine.reset();
    // Deletions posted with deleteLater() wait for an event loop, and none runs here, so they are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull()) << "the engine owned the object";
    // The entry must have forgotten the deleted object; a remembered pointer would dangle. This
    // one is given to no engine, so the test keeps it.
    OrvBaseObject* second = Keep(manager->getObject(address));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->valid());
    // The connection entry itself outlived its first object, and the new one shows the same data.
    EXPECT_EQ(second->id(), QStringLiteral("pc"));
}
} // namespace
} // namespace datamanagertest
