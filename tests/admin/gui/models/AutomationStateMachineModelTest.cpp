// The automation state machine table: its rows, cells and headers, the
// server's create, change and delete notifications, the views' create and
// remove requests, and the marks of the connection members the running
// machines name, which must always read as a fresh load gives them.

#include "StateMachineWorld.h"

#include "../entries/GeneratedConfig.h"
#include "../entryobjects/EntryObjectTestSupport.h"
#include "../objects/EditTestSupport.h"

#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "core/StringConvert.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "qtsupport/EnumConvert.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtCore/QPointer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using smmodeltest::SmWorld;
using SmRecord = RestApi::AutomationStateMachine;
using SmRecords = std::vector<SmRecord>;
using SmR = AutomationStateMachineRole;

constexpr int SmRoleOf(SmR role) { return static_cast<int>(role); }

// The generated configuration as text. The seed is fixed, so each world built from it holds the
// same connections, members and devices; comparing the marks of two worlds depends on that.
const std::string& SmConfigText()
{
    // Generated on the first call and then kept, because the tests build many worlds from the same
    // text.
    static const std::string text = [] {
        testserver::gen::GeneratorOptions options;
        options.seed = 7;
        return entrytest::GeneratedConfigJson(options).dump();
    }();
    return text;
}

// A member that some slot shows, with its connection's automation id.
struct SmTarget
{
    // The first two ids go into the texts by which a machine names the member, while memberId is
    // its key in the map that Marks() returns.
    QString abonentId;
    QString automationId;
    QString memberId;
};

// Collects the members a machine can name and whose marks reach a slot. The tests index into the
// result, so they first check that it is long enough.
std::vector<SmTarget> SmPlacedTargets(SmWorld& world)
{
    std::vector<SmTarget> targets;
    for (IcomConnectionEntry* connection : world.connections->GetIcomConnectionsList())
    {
        // The automation id is part of each text a machine names a member with, so a connection
        // without one cannot be a target.
        if (connection->data.automationId.isEmpty())
            continue;
        // The emptiness test must come first, because front() on an empty list is undefined. The
        // link itself may still lead to no entry.
        for (const IcomAbonentEntry& member : connection->members)
            if (!member.slotsInConnection.empty() && LinkedEntry(member.slotsInConnection.front()) != nullptr)
                targets.push_back({member.data.abonentId, connection->data.automationId, member.id});
    }
    return targets;
}

// For an abonent "a" in a connection "c" this gives "AbonentState:Speak:a:c"; SmEvent appends
// ":On" to it. SmAction names the same member in the form "SetAbonentState:Tap:a:c".
std::wstring SmVariable(const SmTarget& target)
{
    return L"AbonentState:Speak:" + QtCommon::ToStdWString(target.abonentId) + L":" +
           QtCommon::ToStdWString(target.automationId);
}
std::wstring SmEvent(const SmTarget& target) { return SmVariable(target) + L":On"; }
std::wstring SmAction(const SmTarget& target)
{
    return L"SetAbonentState:Tap:" + QtCommon::ToStdWString(target.abonentId) + L":" +
           QtCommon::ToStdWString(target.automationId);
}

// A whole machine as the server lists it: every field present, the lists
// empty.
SmRecord SmMachine(const std::wstring& id, const std::wstring& name, bool enabled = true)
{
    // Written as JSON and read back through FromJson, so that a record is filled by the same
    // parsing as a real one, with every optional field set. Tests then overwrite or reset single
    // fields.
    const nlohmann::json text = {
        {"Id", WideToUtf8(id)},     {"Enabled", enabled},       {"UserName", WideToUtf8(name)},
        {"Type", "ConditionOperated"}, {"StartActionsEnabled", false}, {"Comment", ""},
        {"StartConditionOn", ""},   {"StartOnVarIds", nlohmann::json::array()},
        {"ConditionOn", ""},        {"OnVarIds", nlohmann::json::array()},
        {"ConditionOff", ""},       {"OffVarIds", nlohmann::json::array()},
        {"EventsOnId", nlohmann::json::array()},   {"EventsOffId", nlohmann::json::array()},
        {"ActionsOnId", nlohmann::json::array()},  {"ActionsOffId", nlohmann::json::array()},
        {"ErrorStr", ""},           {"ValidationErrorStr", ""}, {"TriggerCounter", 0},
    };
    JSON::Value value;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a record.
    EXPECT_TRUE(entrytest::ParseConfigText(text.dump(), value));
    SmRecord record;
    EXPECT_TRUE(record.FromJson(value));
    return record;
}

// The fields a change record carries laid over the whole one.
void SmLayOver(SmRecord& whole, const SmRecord& change)
{
    // Copies a field if the change carries it, even when the carried value is empty: an empty set
    // of start variables replaces the former one, while an unset field leaves it alone. The id is
    // not among the fields laid over.
    const auto over = [](auto& to, const auto& from) {
        if (from)
            to = from;
    };
    over(whole.enabled, change.enabled);
    over(whole.userName, change.userName);
    over(whole.type, change.type);
    over(whole.startActionsEnabled, change.startActionsEnabled);
    over(whole.comment, change.comment);
    over(whole.startConditionOn, change.startConditionOn);
    over(whole.startOnVarIds, change.startOnVarIds);
    over(whole.conditionOn, change.conditionOn);
    over(whole.onVarIds, change.onVarIds);
    over(whole.conditionOff, change.conditionOff);
    over(whole.offVarIds, change.offVarIds);
    over(whole.eventsOnId, change.eventsOnId);
    over(whole.eventsOffId, change.eventsOffId);
    over(whole.actionsOnId, change.actionsOnId);
    over(whole.actionsOffId, change.actionsOffId);
    over(whole.errorStr, change.errorStr);
    over(whole.validationErrorStr, change.validationErrorStr);
    over(whole.triggerCounter, change.triggerCounter);
}

// A change record with the id and nothing else. Unset fields mean "not changed", so a test fills
// in just what its notification is to carry.
SmRecord SmChange(const std::wstring& id)
{
    SmRecord record;
    record.id = id;
    return record;
}

std::shared_ptr<const SmRecords> SmShared(SmRecords records)
{
    return std::make_shared<const SmRecords>(std::move(records));
}

// Each test gets its own world with the generated configuration and an empty list of machines. The
// marks it ends up with can be held against those of a second world by FreshMarks.
class AutomationStateMachineModelTest : public ::testing::Test
{
protected:
    // What a fresh load of the server's machines gives the same entries.
    std::map<QString, QString> FreshMarks(const SmRecords& machines)
    {
        // A separate world, so the loading does not touch the one under test. Its entries have the
        // same ids because both come from the same text, which makes the two maps comparable.
        SmWorld fresh(SmConfigText());
        fresh.model.LoadStateMachines(SmShared(machines));
        return fresh.Marks();
    }

    // The logged errors in the order they were made, as whole lines including the number at the
    // end, so a comparison checks text, count and order at once.
    std::vector<std::string> Warnings() const { return world.log->TextsStartingWith("bridge.logError("); }

    // The machine's QML object, held by the engine as the views hold it.
    AutomationStateMachineObject& ObjectOf(AutomationStateMachineEntry& entry)
    {
        return entryobjecttest::Own(*engine, AutomationStateMachineObject::ObjectOf(editor, entry));
    }

    // The order matters at the end of a test: members are destroyed in reverse, so the engine goes
    // first with the objects it holds, then the editor, and the world with the entries last.
    SmWorld world{SmConfigText()};
    edittest::TestEditor editor;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};

// A load replaces the whole list and announces it as one reset, without inserting rows one by one.
TEST_F(AutomationStateMachineModelTest, LoadGivesRowsInListOrderInOneReset)
{
    QSignalSpy resets(&world.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&world.model, &QAbstractItemModel::rowsInserted);
    // The ids are deliberately out of alphabetical order, to show that the rows follow the list
    // and are not sorted.
    world.model.LoadStateMachines(SmShared({SmMachine(L"b", L"Beta"), SmMachine(L"a", L"Alpha", false),
                                            SmMachine(L"c", L"Gamma")}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(world.model.rowCount(), 3);
    const char* const ids[] = {"b", "a", "c"};
    for (int row = 0; row < 3; ++row)
    {
        const QModelIndex cell = world.model.index(row, 0);
        EXPECT_EQ(cell.data(SmRoleOf(SmR::Id)).toString(), ids[row]);
        const AutomationStateMachineEntry* entry = world.model.FindEntry(ids[row]);
        ASSERT_NE(entry, nullptr);
        // Each entry knows its own row. Deleting relies on this number, so it must match the
        // position from the load on.
        EXPECT_EQ(entry->index, static_cast<std::uint64_t>(row));
        // The views get the entry as its address in an integer, so the value must be exactly that
        // of the entry found by id.
        EXPECT_EQ(cell.data(SmRoleOf(SmR::EntryPtr)).toULongLong(), reinterpret_cast<quintptr>(entry));
    }
    // A load without machines clears.
    world.model.LoadStateMachines(SmShared({}));
    EXPECT_EQ(world.model.rowCount(), 0);
    // The empty load counts as a second reset.
    EXPECT_EQ(resets.count(), 2);
}

// Goes through every column with its header, and then through the edges: sections and rows out of
// range, other header roles, attempts to edit, and lookups of ids that are not listed.
TEST_F(AutomationStateMachineModelTest, CellsHeadersAndNoEdits)
{
    // Every column gets a value of its own, so that two columns mixed up would show. The second
    // machine is there for the text of a machine that is switched off.
    SmRecord record = SmMachine(L"m1", L"Night");
    record.comment = L"doors";
    record.errorStr = L"timer";
    record.validationErrorStr = L"no abonent";
    record.triggerCounter = 12;
    record.type = OrvanelCommon::AutomatonType::Full;
    world.model.LoadStateMachines(SmShared({record, SmMachine(L"m2", L"Day", false)}));
    AutomationStateMachineModel& model = world.model;
    ASSERT_EQ(model.columnCount(), 7);

    // What one column must show. errorText marks the two columns whose cells give VisualType 1
    // instead of 0.
    struct Column
    {
        SmR role;
        const char* title;
        QVariant display;
        bool errorText;
    };
    // In the order of the model's columns. The state and the type are shown as texts here,
    // although the same roles asked directly return a bool and an enum value.
    const Column columns[] = {
        {SmR::State, "State", QStringLiteral("Active"), false},
        {SmR::Name, "Name", QStringLiteral("Night"), false},
        {SmR::Type, "Type",
         OrvanelCommon::Ui::EnumConvert::AutomatonTypeToStr(OrvanelCommon::Ui::AutomatonType::Full), false},
        {SmR::Comment, "Comment", QStringLiteral("doors"), false},
        {SmR::ErrorValidation, "Validation error", QStringLiteral("no abonent"), true},
        {SmR::ErrorRuntime, "Runtime error", QStringLiteral("timer"), true},
        {SmR::TriggerCounter, "Count", 12u, false},
    };
    for (int c = 0; c < 7; ++c)
    {
        const Column& column = columns[c];
        EXPECT_EQ(model.getColumnRole(c), SmRoleOf(column.role)) << column.title;
        // The display value of a header is not a text but a map with the title, its short form,
        // the role and the column number.
        const QVariantMap header = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toMap();
        EXPECT_EQ(header.value("text").toString(), column.title);
        EXPECT_EQ(header.value("shortText").toString(), column.title);
        EXPECT_EQ(header.value("value").toInt(), SmRoleOf(column.role));
        EXPECT_EQ(header.value("index").toULongLong(), static_cast<qulonglong>(c));
        const QModelIndex cell = model.index(0, c);
        EXPECT_EQ(cell.data(Qt::DisplayRole), column.display) << column.title;
        EXPECT_EQ(cell.data(SmRoleOf(SmR::VisualType)).toInt(), column.errorText ? 1 : 0) << column.title;
        EXPECT_FALSE(model.flags(cell).testFlag(Qt::ItemIsEditable)) << column.title;
    }
    // Asked by role the values keep their types.
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(first.data(SmRoleOf(SmR::State)).typeId(), QMetaType::Bool);
    EXPECT_TRUE(first.data(SmRoleOf(SmR::State)).toBool());
    EXPECT_EQ(first.data(SmRoleOf(SmR::Type)).value<OrvanelCommon::Ui::AutomatonType>(),
              OrvanelCommon::Ui::AutomatonType::Full);
    EXPECT_EQ(model.index(1, 0).data(Qt::DisplayRole).toString(), "Inactive");
    EXPECT_EQ(model.index(1, 0).data(SmRoleOf(SmR::State)).toBool(), false);

    // Headers exist for the horizontal direction, the display role and sections 0 to 6. Other
    // requests give an invalid value, and getColumnRole answers -1 outside that range.
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
    EXPECT_FALSE(model.headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.headerData(7, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_EQ(model.getColumnRole(-1), -1);
    EXPECT_EQ(model.getColumnRole(7), -1);
    EXPECT_FALSE(model.data(model.index(2, 0), SmRoleOf(SmR::Id)).isValid()) << "the row after the last";
    EXPECT_EQ(model.roleNames().value(SmRoleOf(SmR::TriggerCounter)), "triggerCounter");

    // Nothing is editable: false, and the entry stays as it is.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Refused both under the edit role and under the column's own role. The two checks after it
    // make sure that neither the cell nor the views noticed.
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("Other"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("Other"), SmRoleOf(SmR::Name)));
    EXPECT_EQ(model.index(0, 1).data().toString(), "Night");
    EXPECT_EQ(changes.count(), 0);

    // The index points at the machine's row in column 0. An unknown id, or a null entry further
    // down, gives an invalid index.
    const QPersistentModelIndex second = model.getStateMachinePersistentModelIndex("m2");
    EXPECT_EQ(second.row(), 1);
    EXPECT_EQ(second.column(), 0);
    EXPECT_FALSE(model.getStateMachinePersistentModelIndex("none").isValid());
    EXPECT_EQ(model.persistentIndexOfEntry(model.FindEntry("m2")).row(), 1);
    EXPECT_FALSE(model.persistentIndexOfEntry(nullptr).isValid());
}

// A notification the table cannot use must leave the list as it was, insert nothing and log
// exactly one line.
TEST_F(AutomationStateMachineModelTest, CreateNotificationsThatAreIgnored)
{
    world.model.LoadStateMachines(SmShared({SmMachine(L"m1", L"One")}));
    // A record to be refused, together with the log line that tells why.
    struct Case
    {
        const char* name;
        SmRecord record;
        std::string logged;
    };
    SmRecord noId = SmMachine(L"x", L"No id");
    noId.id.reset();
    SmRecord noType = SmMachine(L"m2", L"No type");
    noType.type.reset();
    SmRecord unknownType = SmMachine(L"m3", L"Odd type");
    // The value 7 is not a known type. On creation such a machine is refused, whereas a change to
    // an unknown type is read as Full, as ChangeSignalsTheRolesOfTheChangedFields shows.
    unknownType.type = static_cast<OrvanelCommon::AutomatonType>(7);
    // The last number of a line is 1 for a record that cannot be used and 2 for an id that is
    // already listed.
    const Case cases[] = {
        {"without id", noId, "bridge.logError(Ignoring Automation state machine with unrecognized ID,1)"},
        {"without type", noType, "bridge.logError(Ignoring Automation state machine with unrecognized type: m2,1)"},
        {"of an unknown type", unknownType,
         "bridge.logError(Ignoring Automation state machine with unrecognized type: m3,1)"},
        {"of an id already listed", SmMachine(L"m1", L"Again"),
         "bridge.logError(Created state machine already exists, ignoring: m1,2)"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that the comparison below sees the lines of this notification
        // alone.
        world.log->Clear();
        QSignalSpy inserted(&world.model, &QAbstractItemModel::rowsInserted);
        world.model.OnStateMachineCreated(c.record, true);
        EXPECT_EQ(world.model.rowCount(), 1) << c.name;
        EXPECT_EQ(inserted.count(), 0) << c.name;
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.logged}) << c.name;
    }
    // The duplicate carried the name "Again"; the listed machine keeps its own data.
    EXPECT_EQ(world.model.FindEntry("m1")->data.userName, "One");
}

// Run on an empty list: a change for an unknown id, a change without an id and a deletion of an
// unknown id. Each is logged in the order of the calls and has no other effect here.
TEST_F(AutomationStateMachineModelTest, OtherNotificationsForUnknownMachines)
{
    world.model.OnStateMachineChanged(SmChange(L"none"));
    world.model.OnStateMachineChanged(SmRecord{});
    world.model.OnStateMachineDeleted(L"none");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "bridge.logError(Unknown Automation state machine changed, ignoring: none,1)",
                              "bridge.logError(Automation state machine has no ID,1)",
                              "bridge.logError(Unknown Automation state machine deleted, ignoring: none,1)",
                          }));
}

// One change per field: the stored value, the roles of the row and the
// object's signals.
TEST_F(AutomationStateMachineModelTest, ChangeSignalsTheRolesOfTheChangedFields)
{
    // One field to change and who must hear of it. The field is set through a plain function
    // pointer, so the lambdas below cannot capture anything. Empty roles mean that the field has
    // no column and the table stays silent, while the machine's object still signals.
    struct Case
    {
        const char* name;
        void (*fill)(SmRecord&);
        QList<int> roles;
        const char* objectSignal;
    };
    // Fields without a column, such as the conditions, events and actions, have an empty role
    // list. The unknown type 9 is stored as Full, and the comparison of the entry's data below
    // expects the same reading.
    const Case cases[] = {
        {"enabled", [](SmRecord& r) { r.enabled = false; }, {SmRoleOf(SmR::State)}, "activatedChanged()"},
        {"name", [](SmRecord& r) { r.userName = L"Renamed"; }, {SmRoleOf(SmR::Name)}, "userNameChanged()"},
        {"type", [](SmRecord& r) { r.type = OrvanelCommon::AutomatonType::Full; }, {SmRoleOf(SmR::Type)},
         "automatonTypeChanged()"},
        {"an unknown type reads as Full", [](SmRecord& r) { r.type = static_cast<OrvanelCommon::AutomatonType>(9); },
         {SmRoleOf(SmR::Type)}, "automatonTypeChanged()"},
        {"start actions", [](SmRecord& r) { r.startActionsEnabled = true; }, {}, "startActionsEnabledChanged()"},
        {"comment", [](SmRecord& r) { r.comment = L"new"; }, {SmRoleOf(SmR::Comment)}, "commentChanged()"},
        {"start condition", [](SmRecord& r) { r.startConditionOn = L"(0)"; }, {}, "startConditionOnChanged()"},
        {"on condition", [](SmRecord& r) { r.conditionOn = L"(0)"; }, {}, "conditionOnChanged()"},
        {"off condition", [](SmRecord& r) { r.conditionOff = L"(0)"; }, {}, "conditionOffChanged()"},
        {"on events", [](SmRecord& r) { r.eventsOnId = SmRecord::TextList{L"ServerActive:A:On"}; }, {},
         "eventsOnIdChanged()"},
        {"off events", [](SmRecord& r) { r.eventsOffId = SmRecord::TextList{L"ServerActive:A:On"}; }, {},
         "eventsOffIdChanged()"},
        {"on actions", [](SmRecord& r) { r.actionsOnId = SmRecord::TextList{L"ActivateServer:A"}; }, {},
         "actionsOnChanged()"},
        {"off actions", [](SmRecord& r) { r.actionsOffId = SmRecord::TextList{L"ActivateServer:A"}; }, {},
         "actionsOffChanged()"},
        {"run error", [](SmRecord& r) { r.errorStr = L"failed"; }, {SmRoleOf(SmR::ErrorRuntime)}, "errorStrChanged()"},
        {"validation error", [](SmRecord& r) { r.validationErrorStr = L"bad"; }, {SmRoleOf(SmR::ErrorValidation)},
         "validationErrorStrChanged()"},
        {"trigger count", [](SmRecord& r) { r.triggerCounter = 5; }, {SmRoleOf(SmR::TriggerCounter)},
         "triggerCounterChanged()"},
    };
    for (const Case& c : cases)
    {
        // Loads the same machine anew for each case, so no change carries over. The reset replaces
        // the entries, which is why entry and object are looked up again afterwards.
        world.model.LoadStateMachines(SmShared({SmMachine(L"m", L"Name")}));
        AutomationStateMachineEntry& entry = *world.model.FindEntry("m");
        AutomationStateMachineObject& object = ObjectOf(entry);
        // The leading "2" is what Qt's SIGNAL macro puts before a signature. It is needed here
        // because the name comes from the table at run time.
        QSignalSpy told(&object, (std::string("2") + c.objectSignal).c_str());
        SmRecord change = SmChange(L"m");
        c.fill(change);
        // The expected data is a whole record with the change laid over it, so a field that was
        // altered without being in the change would show as well.
        SmRecord expected = SmMachine(L"m", L"Name");
        SmLayOver(expected, change);
        QSignalSpy rows(&world.model, &QAbstractItemModel::dataChanged);
        world.model.OnStateMachineChanged(change);
        EXPECT_EQ(entry.data, AutomationStateMachineData(expected)) << c.name;
        // The third argument of dataChanged is the list of roles; one list is collected per
        // signal, in the order they came.
        QList<QList<int>> heard;
        for (const QList<QVariant>& signal : rows)
            heard.append(signal.at(2).value<QList<int>>());
        // The signals expected for one change: each of the 7 columns gets the changed roles, and
        // the column that shows the field gets a signal for the display role just before. A new
        // name thus gives 8 signals: Name for column 0, display and then Name for column 1, and
        // Name for columns 2 to 6.
        QList<QList<int>> wanted;
        for (int column = 0; !c.roles.isEmpty() && column < 7; ++column)
        {
            if (c.roles.contains(world.model.getColumnRole(column)))
                wanted.append(QList<int>{Qt::DisplayRole});
            wanted.append(c.roles);
        }
        EXPECT_EQ(heard, wanted) << c.name;
        // At least once, since the number of the object's signals is not fixed here, unlike that
        // of the rows.
        EXPECT_GE(told.count(), 1) << c.name;
        // The same record again changes nothing and signals nothing.
        rows.clear();
        world.model.OnStateMachineChanged(change);
        // An equal value is no change, so repeating a notification must not make the views redraw.
        EXPECT_EQ(rows.count(), 0) << c.name;
    }
}

// A change carrying only a comment, or only a name, keeps every mark: the
// references come from the lists the entry holds, not from those the record
// carries.
TEST_F(AutomationStateMachineModelTest, ACommentAloneKeepsTheMarks)
{
    // Two different members are needed, because the machine names one through a variable and the
    // other through an action.
    const std::vector<SmTarget> targets = SmPlacedTargets(world);
    ASSERT_GE(targets.size(), 2u);
    SmRecord machine = SmMachine(L"m", L"Night");
    // Two kinds of list are used, the variables of the on condition and the actions on switching
    // off, so that both must survive a change that carries neither.
    machine.onVarIds = SmRecord::TextSet{SmVariable(targets[0])};
    machine.actionsOffId = SmRecord::TextList{SmAction(targets[1])};
    world.model.LoadStateMachines(SmShared({machine}));
    const std::map<QString, QString> before = world.Marks();
    // Makes sure that both marks exist at the start; otherwise the comparison after the change
    // would prove nothing.
    ASSERT_EQ(before.at(targets[0].memberId), "Night");
    ASSERT_EQ(before.at(targets[1].memberId), "Night");

    SmRecord comment = SmChange(L"m");
    comment.comment = L"only this";
    world.model.OnStateMachineChanged(comment);
    EXPECT_EQ(world.Marks(), before);
    // One reference for the variable and one for the action, still held by the entry after the
    // comment.
    EXPECT_EQ(world.model.FindEntry("m")->referencedIds.size(), 2u);

    // A new name alone renames the marks and keeps them.
    SmRecord rename = SmChange(L"m");
    rename.userName = L"Day";
    world.model.OnStateMachineChanged(rename);
    const std::map<QString, QString> renamed = world.Marks();
    // Checked before at(), which throws for a missing key and would hide which mark was lost.
    ASSERT_EQ(renamed.count(targets[0].memberId), 1u);
    EXPECT_EQ(renamed.at(targets[0].memberId), "Day");
    ASSERT_EQ(renamed.count(targets[1].memberId), 1u);
    EXPECT_EQ(renamed.at(targets[1].memberId), "Day");
    // The same number of marks as before, so the rename neither dropped one nor added one under
    // the new name.
    EXPECT_EQ(renamed.size(), before.size());
}

// After every step the marks of members, slots, abonents and devices equal
// what a fresh load of the server's machines gives.
TEST_F(AutomationStateMachineModelTest, MarksEqualAFreshLoadAfterEveryStep)
{
    // The steps below use targets 0 to 3, each a different placed member.
    const std::vector<SmTarget> targets = SmPlacedTargets(world);
    ASSERT_GE(targets.size(), 4u);
    // Plays the server's side: the whole records as they stand after each step, from which the
    // fresh load is made. Being a map, it lists m1 before m2, which is also the order of their
    // rows in the model.
    std::map<std::wstring, SmRecord> server;
    const auto serverList = [&server] {
        SmRecords list;
        for (const auto& [id, record] : server)
            list.push_back(record);
        return list;
    };
    // Names target 0 through a start variable and target 1 through an event, so that the later
    // steps can replace one list and leave the other.
    SmRecord first = SmMachine(L"m1", L"Night");
    first.startOnVarIds = SmRecord::TextSet{SmVariable(targets[0])};
    first.eventsOnId = SmRecord::TextList{SmEvent(targets[1])};
    server[L"m1"] = first;
    world.model.LoadStateMachines(SmShared(serverList()));

    // One notification. The record is built when the step runs, and a deletion uses nothing of it
    // but the id.
    struct Step
    {
        const char* name;
        std::function<SmRecord()> record;
        enum Kind
        {
            Create,
            Change,
            Delete,
        } kind;
    };
    // Makes the builder of a change record. Id and fill are captured by value because the returned
    // function is called long after this call has ended.
    const auto change = [](const std::wstring& id, std::function<void(SmRecord&)> fill) {
        return [id, fill] {
            SmRecord record = SmChange(id);
            fill(record);
            return record;
        };
    };
    // The order matters, as each step builds on the state left by those before it. Target 0 is
    // named by both machines, so when m1 later gives up its start variables, m2 must still mark
    // it. Switching m1 on again carries no lists, so its marks have to come from the lists its
    // entry has kept.
    const std::vector<Step> steps = {
        {"a second machine names a member the first names too",
         [&] {
             SmRecord record = SmMachine(L"m2", L"Alarm");
             record.actionsOnId = SmRecord::TextList{SmAction(targets[0]), SmAction(targets[2])};
             return record;
         },
         Step::Create},
        {"a rename", change(L"m1", [](SmRecord& r) { r.userName = L"Late night"; }), Step::Change},
        {"switched off", change(L"m1", [](SmRecord& r) { r.enabled = false; }), Step::Change},
        {"switched on again without its lists", change(L"m1", [](SmRecord& r) { r.enabled = true; }), Step::Change},
        {"a run error", change(L"m2", [](SmRecord& r) { r.errorStr = L"stalled"; }), Step::Change},
        {"the run error cleared", change(L"m2", [](SmRecord& r) { r.errorStr = L""; }), Step::Change},
        {"a validation error", change(L"m1", [](SmRecord& r) { r.validationErrorStr = L"bad"; }), Step::Change},
        {"the validation error cleared", change(L"m1", [](SmRecord& r) { r.validationErrorStr = L""; }),
         Step::Change},
        {"other on events",
         change(L"m1", [&](SmRecord& r) { r.eventsOnId = SmRecord::TextList{SmEvent(targets[3])}; }), Step::Change},
        {"other start variables", change(L"m1", [](SmRecord& r) { r.startOnVarIds = SmRecord::TextSet{}; }),
         Step::Change},
        {"a trigger count", change(L"m2", [](SmRecord& r) { r.triggerCounter = 4; }), Step::Change},
        {"the second machine deleted", [] { return SmChange(L"m2"); }, Step::Delete},
        {"the first machine deleted", [] { return SmChange(L"m1"); }, Step::Delete},
    };
    for (const Step& step : steps)
    {
        const SmRecord record = step.record();
        // Every step's record carries an id, so the optional can be read without a check.
        const std::wstring id = *record.id;
        switch (step.kind)
        {
        case Step::Create:
            // The server's copy is brought up to date along with the model, here and in the other
            // two branches, so that the fresh load below sees the same state.
            server[id] = record;
            world.model.OnStateMachineCreated(record, true);
            break;
        case Step::Change:
            SmLayOver(server[id], record);
            world.model.OnStateMachineChanged(record);
            break;
        case Step::Delete:
            server.erase(id);
            world.model.OnStateMachineDeleted(id);
            break;
        }
        // The marks kept up step by step must equal those built from nothing. This catches both a
        // mark left behind and one that was lost.
        EXPECT_EQ(world.Marks(), FreshMarks(serverList())) << step.name;
        EXPECT_EQ(world.model.rowCount(), static_cast<int>(server.size())) << step.name;
    }
    // With both machines deleted no mark may remain, in whatever order they were set.
    EXPECT_TRUE(world.Marks().empty());
}

// Connections made after the machines loaded get the names through the
// manager's connection handler: either order gives the same marks.
TEST_F(AutomationStateMachineModelTest, MarksAreTheSameInEitherLoadOrder)
{
    // The targets hold copies of the ids, so they stay usable while the connections are taken out
    // of the list below.
    const std::vector<SmTarget> targets = SmPlacedTargets(world);
    ASSERT_GE(targets.size(), 3u);
    SmRecord machine = SmMachine(L"m", L"Night");
    // Two members through variables and one through an action, so more than one member has to be
    // caught up on later.
    machine.onVarIds = SmRecord::TextSet{SmVariable(targets[0]), SmVariable(targets[1])};
    machine.actionsOnId = SmRecord::TextList{SmAction(targets[2])};
    const SmRecords machines{machine};

    // The machines first, with no connection listed yet.
    IIcomConnDataSource::Connections listed;
    // The list is changed behind the tree model's back, so the swap has to stand between the two
    // reset calls, or the model and its views would disagree about the rows.
    world.connectionTree.beginResetModel();
    // Swapping with an empty list takes the connections out without destroying them; the second
    // swap below puts the same ones back.
    std::swap(listed, world.connections->List());
    world.connectionTree.endResetModel();
    world.model.LoadStateMachines(SmShared(machines));
    // The machine is loaded, but there is no listed member its texts could lead to.
    EXPECT_TRUE(world.Marks().empty());
    world.connectionTree.beginResetModel();
    std::swap(listed, world.connections->List());
    world.connectionTree.endResetModel();
    // Tells the model of each connection as if it had just been made. This is where the names of
    // machines loaded earlier are put on its members.
    for (IcomConnectionEntry* connection : world.connections->GetIcomConnectionsList())
        world.model.OnConnectionMade(*connection);
    const std::map<QString, QString> fresh = FreshMarks(machines);
    // Guards the comparison after it: two empty maps would be equal as well.
    EXPECT_FALSE(fresh.empty());
    EXPECT_EQ(world.Marks(), fresh);
    // Told again, nothing changes.
    QSignalSpy memberRows(&world.connectionTree, &QAbstractItemModel::dataChanged);
    for (IcomConnectionEntry* connection : world.connections->GetIcomConnectionsList())
        world.model.OnConnectionMade(*connection);
    // Hearing of a connection again must not signal rows whose marks are already right.
    EXPECT_EQ(memberRows.count(), 0);
    EXPECT_EQ(world.Marks(), fresh);
}

// A marked member's rows hear both roles, and its device (with its
// abonents) is told when its flag changes.
TEST_F(AutomationStateMachineModelTest, MarkedRowsAndDevicesAreTold)
{
    // Both trees checked by testers for the rows the marks signal.
    SmWorld world(SmConfigText(), smmodeltest::SmTreeTesters::Both);
    // This world hides the fixture's one, so everything below works on the one with the testers.
    const std::vector<SmTarget> targets = SmPlacedTargets(world);
    ASSERT_FALSE(targets.empty());
    const SmTarget& target = targets[0];
    // Looks the target's member entry up again by its id, since SmTarget holds ids and no
    // pointers.
    const IcomAbonentEntry* member = nullptr;
    for (IcomConnectionEntry* connection : world.connections->GetIcomConnectionsList())
        for (const IcomAbonentEntry& candidate : connection->members)
            if (candidate.id == target.memberId)
                member = &candidate;
    ASSERT_NE(member, nullptr);
    const SlotInConnectionEntry* place = LinkedEntry(member->slotsInConnection.front());
    ASSERT_NE(place, nullptr);
    // The way from the member to its device: place in the connection, node, slot, abonent, device.
    // The flag is checked on several of these below.
    const DeviceEntry* device = place->ioNode->GetSlot()->abonent->device;

    // Both trees are listened to before the machine is created, because the member is shown in the
    // connections and its place among the devices.
    QSignalSpy connectionRows(&world.connectionTree, &QAbstractItemModel::dataChanged);
    QSignalSpy deviceRows(&world.deviceTree, &QAbstractItemModel::dataChanged);
    SmRecord machine = SmMachine(L"m", L"Night");
    machine.eventsOffId = SmRecord::TextList{SmEvent(target)};
    world.model.OnStateMachineCreated(machine, true);

    const QList<int> memberRoles{static_cast<int>(Role::IcomSelfUsedInAutomation),
                                 static_cast<int>(Role::IcomSelfUsedInAutomationSmNames)};
    // True if some signal carried exactly these roles in this order. A signal with one of the two
    // roles, or with more, does not count.
    const auto heard = [](const QSignalSpy& spy, const QList<int>& roles) {
        return std::any_of(spy.begin(), spy.end(), [&roles](const QList<QVariant>& signal) {
            return signal.at(2).value<QList<int>>() == roles;
        });
    };
    EXPECT_TRUE(heard(connectionRows, memberRoles));
    EXPECT_TRUE(heard(deviceRows, memberRoles));
    EXPECT_EQ(member->GetAutomationNamesText(), "Night");
    // The mark climbs from the node over the slot to the device, so each level is checked on its
    // own.
    EXPECT_TRUE(place->ioNode->usedInAutomation);
    EXPECT_TRUE(place->ioNode->GetSlot()->usedInAutomation);
    EXPECT_TRUE(device->usedInAutomation);
    // One report for the device, with its id and the flag's role, although several entries below
    // it changed.
    ASSERT_EQ(world.deviceChanges.size(), 1u);
    EXPECT_EQ(world.deviceChanges[0].first, device->data.deviceId);
    EXPECT_EQ(world.deviceChanges[0].second, QList<int>{static_cast<int>(Role::IcomSelfUsedInAutomation)});

    // Deleted, the machine leaves nothing behind before its row goes.
    world.deviceChanges.clear();
    // This signal comes before the row is taken out, so the check inside it proves the order:
    // first the names are removed from the member, then the row goes. The reverse order would show
    // views a mark of a machine that is about to vanish.
    QObject::connect(&world.model, &QAbstractItemModel::rowsAboutToBeRemoved, [member] {
        EXPECT_TRUE(member->automationNames.empty()) << "unmarked before the row goes";
    });
    world.model.OnStateMachineDeleted(L"m");
    EXPECT_EQ(world.model.rowCount(), 0);
    EXPECT_FALSE(device->usedInAutomation);
    // The device is reported once more, now because its flag was cleared.
    EXPECT_EQ(world.deviceChanges.size(), 1u);
}

// Every entry behind the deleted row has to move up by one, as the stored index is what the next
// deletion goes by.
TEST_F(AutomationStateMachineModelTest, DeleteRenumbersTheRowsBehind)
{
    world.model.LoadStateMachines(
        SmShared({SmMachine(L"a", L"A"), SmMachine(L"b", L"B"), SmMachine(L"c", L"C"), SmMachine(L"d", L"D")}));
    // Row 3 at first. A persistent index follows its row only if the removal is announced
    // properly, so it must read 2 afterwards.
    const QPersistentModelIndex last = world.model.getStateMachinePersistentModelIndex("d");
    world.model.OnStateMachineDeleted(L"b");
    ASSERT_EQ(world.model.rowCount(), 3);
    const char* const ids[] = {"a", "c", "d"};
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(world.model.index(row, 0).data(SmRoleOf(SmR::Id)).toString(), ids[row]);
        // Looked up by id and compared with the position: "c" goes from 2 to 1 and "d" from 3 to
        // 2, while "a" stays at 0.
        EXPECT_EQ(world.model.FindEntry(ids[row])->index, static_cast<std::uint64_t>(row));
    }
    EXPECT_EQ(last.row(), 2);
    EXPECT_EQ(world.model.FindEntry("b"), nullptr);
}

TEST_F(AutomationStateMachineModelTest, CreateAndRemoveGoToTheServer)
{
    // A null form sends nothing and switches to nothing.
    world.model.createStateMachine(nullptr);
    // Neither a request nor a machine to switch to; 0 stands for none.
    EXPECT_TRUE(world.client.Requests().empty());
    EXPECT_EQ(world.model.getSwitchToCreatedIdPtr(), 0u);

    // A form for a machine that does not exist yet, hence no entry. It is handed to the engine on
    // the next line and is not deleted here.
    auto* form = new AutomationStateMachineObject(editor, nullptr);
    entryobjecttest::Own(*engine, form);
    form->setUserName(QStringLiteral("Fresh"));
    world.model.createStateMachine(form);
    ASSERT_EQ(world.client.Requests().size(), 1u);
    EXPECT_EQ(world.client.Requests()[0].name, L"CreateAutomationStateMachine");
    // The request carries the form as JSON text, in which the name typed into the form must be
    // found.
    EXPECT_NE(world.client.Requests()[0].args.at(0).find(L"\"UserName\":\"Fresh\""), std::wstring::npos);
    EXPECT_EQ(world.model.rowCount(), 0) << "the row comes with the notification";

    // The server's notification after the request. It adds the row and leaves the new machine to
    // be fetched as the one to switch to.
    world.model.OnStateMachineCreated(SmMachine(L"new", L"Fresh"), true);
    const AutomationStateMachineEntry* created = world.model.FindEntry("new");
    ASSERT_NE(created, nullptr);
    // Reading the value also clears it: the first call gives the entry's address and the second
    // gives 0, so a view switches to the new machine a single time.
    EXPECT_EQ(world.model.getSwitchToCreatedIdPtr(), reinterpret_cast<quintptr>(created));
    EXPECT_EQ(world.model.getSwitchToCreatedIdPtr(), 0u) << "once";

    world.model.removeStateMachine(QStringLiteral("new"));
    // The client keeps all requests, so the deletion is the second one.
    ASSERT_EQ(world.client.Requests().size(), 2u);
    EXPECT_EQ(world.client.Requests()[1].name, L"DeleteAutomationStateMachine");
    EXPECT_EQ(world.client.Requests()[1].args.at(0), L"new");
    EXPECT_EQ(world.model.rowCount(), 1) << "the row goes with the notification";
}

// Unapplied edits of the machine's object survive notifications that change
// other fields; a changed field takes the server's value.
TEST_F(AutomationStateMachineModelTest, UnappliedEditsSurviveOtherChanges)
{
    world.model.LoadStateMachines(SmShared({SmMachine(L"m", L"Night")}));
    AutomationStateMachineEntry& entry = *world.model.FindEntry("m");
    AutomationStateMachineObject& object = ObjectOf(entry);
    // Changes the object alone; the entry and the server still have the empty comment, which is
    // what makes the object count as modified.
    object.setComment(QStringLiteral("edited"));
    ASSERT_TRUE(object.modified());

    // Two notifications follow, neither of which carries the comment: first the trigger count,
    // then the name together with the state.
    SmRecord counter = SmChange(L"m");
    counter.triggerCounter = 9;
    world.model.OnStateMachineChanged(counter);
    SmRecord rename = SmChange(L"m");
    rename.userName = L"Day";
    rename.enabled = false;
    world.model.OnStateMachineChanged(rename);
    // The edit is still there and still unapplied, while the fields the server did change have
    // taken its values.
    EXPECT_EQ(object.comment(), "edited");
    EXPECT_TRUE(object.modified());
    EXPECT_EQ(object.userName(), "Day");
    EXPECT_FALSE(object.activated());
    EXPECT_EQ(object.triggerCounter(), 9u);

    // The server now sends the very text that was typed in, so edit and entry are equal and the
    // object is no longer modified.
    SmRecord comment = SmChange(L"m");
    comment.comment = L"edited";
    world.model.OnStateMachineChanged(comment);
    EXPECT_FALSE(object.modified()) << "the server now holds the edit";
}

// If the entry's index does not fit the list, the model does not guess which row to remove: it
// keeps all rows, logs the inconsistency and asks for the data again.
TEST_F(AutomationStateMachineModelTest, ADeleteOfARowOutsideTheListReloads)
{
    world.model.LoadStateMachines(SmShared({SmMachine(L"a", L"A"), SmMachine(L"b", L"B")}));
    // The list has rows 0 and 1, so 5 lies beyond its end and cannot come from a normal load.
    world.model.FindEntry("b")->index = 5;
    world.model.OnStateMachineDeleted(L"b");
    EXPECT_EQ(world.model.rowCount(), 2);
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "bridge.logError(Data inconsistency detected: Internal model error: Automation state "
                              "machine b index is greater than map count. Data model reconstruction initiated.,2)"});
    // The single request is the one for a reload; the machine stays listed until new data arrives.
    ASSERT_EQ(world.client.Requests().size(), 1u);
    EXPECT_EQ(world.client.Requests()[0].name, L"ReloadData");
    // Gives the entry its true row back, so the world is taken down with a consistent list.
    world.model.FindEntry("b")->index = 1;
}
} // namespace
