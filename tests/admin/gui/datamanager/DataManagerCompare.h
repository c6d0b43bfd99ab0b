/*
 * Nothing here asserts: the Compare functions append texts to one ManagerDifferences that is
 * passed down by reference, and the caller decides what a difference means. CompareManagers
 * creates that collector and returns it, while CompareStateMachines writes into one the caller
 * supplies, so both results can be gathered together. Entries of the two managers are paired by
 * place or by id and compared by content, because their addresses differ; pointers are compared
 * only within one manager. Where counts or ids disagree the pairing below that point would be
 * meaningless, so that part is reported once and skipped while the rest goes on. In the texts the
 * live value stands before the fresh one.
 */
#pragma once
// Compares two data managers as the views see them: the device list with
// every device's and abonent's records, flags and custom values (by
// attribute id), the values the rows aggregate, the rows of both trees
// (their shape and every named role's value), the matrix layouts, the
// custom-attribute definitions, the PFL parameters and the manager's own
// flags; the connections with their members, the slot structure every
// member stands on (the pages, the free slots, each node's places and the
// one channel record its members share, the selector layouts), the links
// of matrix buttons to slots, the GPIO and matrix list models, and beside
// the managers the state machine models. The answer lists the differences,
// the first few of each kind, as texts; empty when the managers are equal.

#include "datamanager/IntercomDataManager.h"
#include "entries/AbonentEntry.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "models/AutomationStateMachineModel.h"
#include "uirecords/CustomAttributeData.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace datamanagertest
{
// Collects differences without stopping at the first. The bound holds for the whole collector and
// not for each kind: after 25 calls to Add, Count() is 25 and 20 texts are kept. What is compared
// first therefore has the best chance of being shown.
class ManagerDifferences
{
public:
    // Each difference once in the texts up to a bound; `Count` counts all.
    void Add(const std::string& text)
    {
        // Counted before the bound is checked, so Empty() and Count() stay exact after texts are
        // no longer kept. Equal texts are not merged; each call counts.
        ++m_count;
        if (m_texts.size() < 20)
            m_texts.push_back(text);
    }
    bool Empty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    // The heading carries the full count, so it can name more differences than there are lines
    // below it. For an empty collector the result is still a text, "0 differences:", so test
    // Empty() and not the text.
    std::string Text() const
    {
        std::string all = std::to_string(m_count) + " differences:";
        for (const std::string& text : m_texts)
            all += "\n  " + text;
        return all;
    }

private:
    std::vector<std::string> m_texts;
    std::size_t m_count = 0;
};

namespace comparedetail
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

inline std::string S(const QString& text) { return text.toStdString(); }

// The type name is part of the text so that values which print alike can be told apart in a
// message: the number 1 gives "int:1", the string gives "QString:1". A type that has no conversion
// to a string shows its name with nothing after the colon.
inline std::string ValueText(const QVariant& value)
{
    return value.isValid() ? S(value.typeName() + QStringLiteral(":") + value.toString()) : "<none>";
}

// Attribute id to value, for the entry's values in the manager's value order.
inline std::map<QString, QString> ValuesById(const IUiDataEditor::CustomAttributeList& attributes,
                                             const QList<QString>& values)
{
    // Keyed by id so that two managers holding the same attributes in a different order still
    // compare equal here; the order itself is the concern of CompareDefinitions. An attribute
    // without a value gets no key, so a missing value differs from a stored empty one. If two
    // attributes share an id, the later value replaces the earlier.
    std::map<QString, QString> byId;
    // A value whose attribute is null or lies past the end of the list is kept under its position
    // instead of being dropped. With attributes {A, null} and values {1, 2, 3} the map is A:1,
    // #1:2, #2:3, so a surplus value still shows up as a difference.
    for (qsizetype i = 0; i < values.size(); ++i)
        byId[static_cast<std::size_t>(i) < attributes.size() && attributes[static_cast<std::size_t>(i)] != nullptr
                 ? attributes[static_cast<std::size_t>(i)]->id
                 : QStringLiteral("#%1").arg(i)] = values[i];
    return byId;
}

// The values a row shows for the roles that aggregate its children.
inline const std::vector<int>& AggregateRoles()
{
    // The one list for both ways of asking: CompareEntryValues reads these roles from the entries,
    // and ComparedRoles adds them to what is read through the tree models. A role added here is
    // covered by both.
    static const std::vector<int> roles = {static_cast<int>(Role::ChannelInGain),
                                           static_cast<int>(Role::ChannelOutGain)};
    return roles;
}

// Asks the entries directly, past any model, so a wrong value in an entry can be told from one
// that goes wrong on its way through the tree.
inline void CompareEntryValues(const IntercomBaseEntry& live, const IntercomBaseEntry& fresh, const std::string& where,
                               ManagerDifferences& out)
{
    for (const int role : AggregateRoles())
    {
        const QVariant a = live.GetData(static_cast<unsigned>(role), 0, false);
        const QVariant b = fresh.GetData(static_cast<unsigned>(role), 0, false);
        if (a != b)
            out.Add(where + " role " + std::to_string(role) + ": " + ValueText(a) + " != " + ValueText(b));
    }
}

// A member as the comparison names it: its connection's id and its
// abonent's id.
inline std::string MemberName(const IcomAbonentEntry* member)
{
    // Null is allowed and has a text of its own, but a member that is not null must belong to a
    // connection, since its id is read without a check.
    if (member == nullptr)
        return "<none>";
    return S(member->connection->data.connectionId) + ":" + S(member->data.abonentId);
}

// One node of a slot: its places (their members in order), and the one
// channel record it holds exactly while it has places, which every member
// standing there shares.
inline void CompareNode(const SlotIoNodeEntry& a, const SlotIoNodeEntry& b, const std::string& where,
                        ManagerDifferences& out)
{
    // Members are turned into names because the two nodes point to different objects. The vector
    // keeps the order, so the same members in another order count as a difference.
    const auto places = [](const SlotIoNodeEntry& node) {
        std::vector<std::string> names;
        for (const SlotInConnectionEntry& place : node.slotsInConnection)
            names.push_back(MemberName(place.GetIcomAbonentEntry()));
        return names;
    };
    const std::vector<std::string> pa = places(a);
    const std::vector<std::string> pb = places(b);
    // Only the sizes are printed. A text ending in "(2 and 2)" means that the members or their
    // order differ, not their number.
    if (pa != pb)
        out.Add(where + ": places differ (" + std::to_string(pa.size()) + " and " + std::to_string(pb.size()) + ")");
    // Presence is compared first. When the second branch is reached both links are null or both
    // are set, so testing `a` alone is enough before reading both records.
    if ((a.channelLink == nullptr) != (b.channelLink == nullptr))
        out.Add(where + ": one node holds a channel record, the other none");
    else if (a.channelLink != nullptr && !(a.channelLink->data == b.channelLink->data))
        out.Add(where + ": channel records differ");
    // These checks hold each node against its own rules and not against the other node. They can
    // report something even when both managers agree, which catches a mistake that both share.
    for (const SlotIoNodeEntry* node : {&a, &b})
    {
        const char* which = node == &a ? " (live)" : " (fresh)";
        if (node->HasConnections() != (node->channelLink != nullptr))
            out.Add(where + which + ": a node holds a channel record exactly while it has places");
        // Compares addresses on purpose: a member with a separate record of equal content is still
        // reported, because a change to the node's record would not reach it. Places without a
        // member are passed over.
        for (const SlotInConnectionEntry& place : node->slotsInConnection)
            if (const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
                member != nullptr && member->channelLink != node->channelLink)
                out.Add(where + which + ": " + MemberName(member) + " holds a channel record of its own");
    }
}

inline std::string SelectorText(const SlotEntry& slot)
{
    if (!slot.selectorLayout)
        return "<none>";
    return S(slot.selectorLayout->text) + "|" + S(slot.selectorLayout->text2) + "|" +
           MemberName(LinkedEntry(slot.selectorLayout->link));
}

// The channel slots (their pages) and the free slots of an abonent, each
// with its nodes, its description and its selector layout entry.
inline void CompareSlots(const AbonentEntry& live, const AbonentEntry& fresh, const std::string& where,
                         ManagerDifferences& out)
{
    // The counts are reported but do not end the comparison; the slots both lists have are still
    // walked below. Slots past the end of the shorter list are visible only through these counts.
    if (live.channelSlots.size() != fresh.channelSlots.size())
        out.Add(where + ": " + std::to_string(live.channelSlots.size()) + " channel slots != " +
                std::to_string(fresh.channelSlots.size()));
    if (live.freeSlots.size() != fresh.freeSlots.size())
        out.Add(where + ": " + std::to_string(live.freeSlots.size()) + " free slots != " +
                std::to_string(fresh.freeSlots.size()));
    const std::pair<const detail::BlockList<SlotEntry>*, const detail::BlockList<SlotEntry>*> lists[] = {
        {&live.channelSlots, &fresh.channelSlots}, {&live.freeSlots, &fresh.freeSlots}};
    for (const auto& [a, b] : lists)
    {
        auto x = a->begin();
        auto y = b->begin();
        // The lists are walked in step, so one slot missing in the middle shifts all that follow.
        // With ids 1, 2, 3 against 1, 3 the second step reports 2 where 3 stands, and the walk
        // ends there.
        for (; x != a->end() && y != b->end(); ++x, ++y)
        {
            const std::string slot = where + " slot " + S(x->GetId());
            // The nodes of two different slots have nothing in common to compare, so only the
            // mismatch itself is recorded before moving on.
            if (x->GetId() != y->GetId())
            {
                out.Add(slot + " where " + S(y->GetId()) + " stands");
                continue;
            }
            // Covers the group description too, but prints only the names. Two equal names in this
            // text mean that the group descriptions differ.
            if (x->GetName() != y->GetName() || x->groupDescription != y->groupDescription)
                out.Add(slot + ": descriptions differ: " + S(x->GetName()) + " != " + S(y->GetName()));
            if (x->usedInAutomation != y->usedInAutomation)
                out.Add(slot + ": used-in-automation flags differ");
            if (SelectorText(*x) != SelectorText(*y))
                out.Add(slot + ": selector layouts differ: " + SelectorText(*x) + " != " + SelectorText(*y));
            CompareNode(x->inNode, y->inNode, slot + ".In", out);
            CompareNode(x->outNode, y->outNode, slot + ".Out", out);
            CompareNode(x->ioNode, y->ioNode, slot + ".Io", out);
        }
    }
}

// Expects two abonents with the same id, which CompareDevices has checked. The managers are passed
// along only for their attribute lists, without which the custom values could not be matched by
// id.
inline void CompareAbonent(const AbonentEntry& live, const AbonentEntry& fresh, IntercomDataManager& liveManager,
                           IntercomDataManager& freshManager, ManagerDifferences& out)
{
    const std::string where = "abonent " + S(live.data.abonentId);
    if (!(live.data == fresh.data))
        out.Add(where + ": records differ");
    // Compared by itself so that a difference is reported whether or not the equality of the
    // records covers this field.
    if (live.data.testMode != fresh.data.testMode)
        out.Add(where + ": test modes differ");
    if (ValuesById(liveManager.GetAbonentValueCustomAttributes(), live.customAttributeValues) !=
        ValuesById(freshManager.GetAbonentValueCustomAttributes(), fresh.customAttributeValues))
        out.Add(where + ": custom values differ");
    // The link is compared by the id of the abonent it leads to. Whether each side is linked is
    // settled first, so that the ids are read only when both links lead somewhere.
    const bool liveLinked = LinkedEntry(live.linkedAbonent) != nullptr;
    const bool freshLinked = LinkedEntry(fresh.linkedAbonent) != nullptr;
    if (liveLinked != freshLinked ||
        (liveLinked && LinkedEntry(live.linkedAbonent)->data.abonentId !=
                           LinkedEntry(fresh.linkedAbonent)->data.abonentId))
        out.Add(where + ": trunk links differ");
    if (live.usedInAutomation != fresh.usedInAutomation)
        out.Add(where + ": used-in-automation flags differ");
    CompareEntryValues(live, fresh, where, out);
    CompareSlots(live, fresh, where, out);
}

// Devices are paired by their place in the list, so their order is compared as well. A device
// missing at the front makes each later pair a mismatch of ids, and the contents of such pairs are
// not looked at.
inline void CompareDevices(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    const auto& a = live.GetDevices();
    const auto& b = fresh.GetDevices();
    if (a.size() != b.size())
        out.Add("device count " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        const DeviceEntry& x = *a[i];
        const DeviceEntry& y = *b[i];
        const std::string where = "device " + S(x.data.deviceId);
        if (x.data.deviceId != y.data.deviceId)
        {
            out.Add(where + " at " + std::to_string(i) + " where " + S(y.data.deviceId) + " stands");
            continue;
        }
        if (!(x.data == y.data))
            out.Add(where + ": records differ");
        if (!(x.networkState == y.networkState))
            out.Add(where + ": states differ");
        if (x.index != y.index)
            out.Add(where + ": list positions differ");
        // Each element is true when the two sides agree. The message gives the zero-based position
        // in this array, so "flag 5 differs" speaks of isVx616S and "flag 7 differs" of
        // diagTestState. Inserting an entry in the middle renumbers those after it.
        const bool flags[] = {x.isVx6xx == y.isVx6xx, x.isVx612Like == y.isVx612Like,
                              x.isGatewayDevice == y.isGatewayDevice, x.alwaysOneAbonent == y.alwaysOneAbonent,
                              x.headsetCapable == y.headsetCapable, x.isVx616S == y.isVx616S,
                              x.usedInAutomation == y.usedInAutomation, x.diagTestState == y.diagTestState};
        for (std::size_t f = 0; f < std::size(flags); ++f)
            if (!flags[f])
                out.Add(where + ": flag " + std::to_string(f) + " differs");
        if (ValuesById(live.GetDeviceValueCustomAttributes(), x.customAttributeValues) !=
            ValuesById(fresh.GetDeviceValueCustomAttributes(), y.customAttributeValues))
            out.Add(where + ": custom values differ");
        CompareEntryValues(x, y, where, out);
        // With different counts the abonents can't be paired reliably by position, so none of this
        // device's abonents are compared; the next device still is.
        if (x.abonents.size() != y.abonents.size())
        {
            out.Add(where + ": abonent count " + std::to_string(x.abonents.size()) + " != " +
                    std::to_string(y.abonents.size()));
            continue;
        }
        for (std::size_t n = 0; n < x.abonents.size(); ++n)
        {
            // Once the counts agree, a wrong id costs only this pair, and the remaining abonents
            // are compared as usual.
            if (x.abonents[n].data.abonentId != y.abonents[n].data.abonentId)
                out.Add(where + ": abonent " + std::to_string(n) + " differs by id");
            else
                CompareAbonent(x.abonents[n], y.abonents[n], live, fresh, out);
        }
    }
}

// Every row under `parent`, depth first: the row counts, the column counts,
// each cell's text and each row's value for every role either model names,
// with the role values of the rows that aggregate their children.
inline void CompareRows(QAbstractItemModel& a, QAbstractItemModel& b, const QModelIndex& pa, const QModelIndex& pb,
                        const std::vector<int>& roles, const std::string& where, ManagerDifferences& out,
                        bool topById = false)
{
    // A different number of rows ends this branch only: the subtree below `pa` is not entered, and
    // the caller goes on with its next row. A leaf ends the recursion by itself, since with no
    // rows the loop below does not run.
    const int rows = a.rowCount(pa);
    if (rows != b.rowCount(pb))
    {
        out.Add(where + ": " + std::to_string(rows) + " rows != " + std::to_string(b.rowCount(pb)));
        return;
    }
    const int columns = a.columnCount(pa);
    if (columns != b.columnCount(pb))
    {
        out.Add(where + ": column counts differ");
        return;
    }
    // Rows without cells (a tree before its columns are installed) are
    // compared by their count alone.
    if (columns == 0)
        return;
    // Rows matched by id: the row of `b` with the id of each row of `a`.
    std::map<QString, int> rowsOfB;
    // Each row of `b` is entered under its id, and emplace keeps the first if an id occurs twice.
    // The map stays empty when rows are paired by place.
    if (topById)
        for (int row = 0; row < rows; ++row)
            rowsOfB.emplace(b.data(b.index(row, 0, pb), static_cast<int>(Role::Id)).toString(), row);
    for (int row = 0; row < rows; ++row)
    {
        int other = row;
        // Since the row counts are equal by now, and if the ids are distinct, a row that only `b`
        // has always leaves some row of `a` without a partner. Looking from `a` is therefore
        // enough to notice it.
        if (topById)
        {
            const QString id = a.data(a.index(row, 0, pa), static_cast<int>(Role::Id)).toString();
            const auto found = rowsOfB.find(id);
            if (found == rowsOfB.end())
            {
                out.Add(where + ": no row " + S(id));
                continue;
            }
            other = found->second;
        }
        // The path is built from the row numbers of `a`, also when rows are matched by id:
        // "connection tree/2/0" is the first child of the third row in the live tree, whatever row
        // its partner has in the fresh one.
        const std::string here = where + "/" + std::to_string(row);
        for (int column = 0; column < columns; ++column)
        {
            const QModelIndex ia = a.index(row, column, pa);
            const QModelIndex ib = b.index(other, column, pb);
            // A row answers a named role alike in every column: the first
            // column is asked for all of them, the others for their text.
            for (const int role : column == 0 ? roles : std::vector<int>{Qt::DisplayRole})
            {
                const QVariant va = a.data(ia, role);
                const QVariant vb = b.data(ib, role);
                if (va != vb)
                    out.Add(here + " column " + std::to_string(column) + " role " + std::to_string(role) + ": " +
                            ValueText(va) + " != " + ValueText(vb));
            }
        }
        // The children hang below column 0. `topById` is left at its default of false, so only the
        // top level is matched by id; from here down the order of the rows counts again.
        CompareRows(a, b, a.index(row, 0, pa), b.index(other, 0, pb), roles, here, out);
    }
}

// The named roles of both models, without the entry addresses (which
// differ between any two managers) and the text roles of the cells.
inline std::vector<int> ComparedRoles(const QAbstractItemModel& a, const QAbstractItemModel& b)
{
    // A set, because both models usually name the same roles and each should be asked once. Roles
    // that only one model names are compared too.
    std::set<int> roles = {Qt::DisplayRole};
    for (const QAbstractItemModel* model : {&a, &b})
        for (auto it = model->roleNames().cbegin(); it != model->roleNames().cend(); ++it)
            if (!it.value().endsWith("ntryPtr"))
                roles.insert(it.key());
    // Has to come after the names are collected, since it takes out what they brought in. The
    // suffix test above catches "entryPtr" and "EntryPtr" alike; this removes the three address
    // roles by number, whatever name a model gives them.
    for (const Role address : {Role::EntryPtr, Role::AbonentEntryPtr, Role::IcomPartnerEntryPtr})
        roles.erase(static_cast<int>(address));
    // Added even if neither model names them, so a tree that leaves them out of its role names is
    // still checked for these values.
    for (const int role : AggregateRoles())
        roles.insert(role);
    roles.insert(static_cast<int>(Role::Id));
    return {roles.begin(), roles.end()};
}

// A difference in role names is reported but does not stop the comparison, as the roles come from
// both models together.
inline void CompareTree(QAbstractItemModel& a, QAbstractItemModel& b, const std::string& name,
                        ManagerDifferences& out, bool topById = false)
{
    if (a.roleNames() != b.roleNames())
        out.Add(name + ": role names differ");
    CompareRows(a, b, QModelIndex(), QModelIndex(), ComparedRoles(a, b), name, out, topById);
}

// A table or list model's rows, each role its table names (the entry
// addresses left out) and each cell's text.
inline void CompareTable(QAbstractItemModel& a, QAbstractItemModel& b, const std::string& name,
                         ManagerDifferences& out)
{
    if (a.roleNames() != b.roleNames())
        out.Add(name + ": role names differ");
    // Takes the roles from `a` alone, unlike ComparedRoles. A role that only `b` names appears
    // just in the text about role names above, and its values are not compared. Neither the id nor
    // the aggregating roles are added here.
    std::set<int> roles = {Qt::DisplayRole};
    for (auto it = a.roleNames().cbegin(); it != a.roleNames().cend(); ++it)
        if (!it.value().endsWith("ntryPtr"))
            roles.insert(it.key());
    CompareRows(a, b, QModelIndex(), QModelIndex(), {roles.begin(), roles.end()}, name, out);
}

// Each connection (matched by id) with its members in order: records,
// custom values, row numbers, channel records, the places they stand on
// and their automation names.
inline void CompareConnections(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    const auto& a = live.GetIcomConnectionsList();
    const auto& b = fresh.GetIcomConnectionsList();
    if (a.size() != b.size())
        out.Add("connection count " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
    // The pairing by id is used for both values of ConnectionOrder; the order of the list is
    // checked separately in CompareManagers. A connection found only in the fresh list has no text
    // of its own and shows through the count, or through a live one that has no partner.
    std::map<QString, const IcomConnectionEntry*> byId;
    for (const IcomConnectionEntry* connection : b)
        byId.emplace(connection->data.connectionId, connection);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const IcomConnectionEntry& x = *a[i];
        const std::string where = "connection " + S(x.data.connectionId);
        // A rule of the live manager alone: the stored row number must equal the place in its
        // list, whatever the fresh list looks like. It catches rows that were not renumbered after
        // an insertion or a removal.
        if (x.index != i)
            out.Add(where + ": row number " + std::to_string(x.index) + " at row " + std::to_string(i));
        const auto found = byId.find(x.data.connectionId);
        if (found == byId.end())
        {
            out.Add(where + ": not in the fresh load");
            continue;
        }
        const IcomConnectionEntry& y = *found->second;
        // The fields named after the record comparison are tested on their own, so the result does
        // not depend on whether the record's equality includes them.
        if (!(x.data == y.data) || x.data.connectionType != y.data.connectionType ||
            x.data.commutationType != y.data.commutationType || x.data.subtype != y.data.subtype ||
            x.data.isDynamic != y.data.isDynamic || x.data.userCreated != y.data.userCreated ||
            x.data.dateCreated != y.data.dateCreated)
            out.Add(where + ": records differ");
        if (ValuesById(live.GetGroupValueCustomAttributes(), x.customAttributeValues) !=
            ValuesById(fresh.GetGroupValueCustomAttributes(), y.customAttributeValues))
            out.Add(where + ": custom values differ");
        if (x.members.size() != y.members.size())
        {
            out.Add(where + ": " + std::to_string(x.members.size()) + " members != " +
                    std::to_string(y.members.size()));
            continue;
        }
        for (std::size_t n = 0; n < x.members.size(); ++n)
        {
            // Members are paired by position, which makes their order within the connection part
            // of the comparison. The equal counts checked above keep the index valid for both.
            const IcomAbonentEntry& m = x.members[n];
            const IcomAbonentEntry& k = y.members[n];
            const std::string member = where + " member " + MemberName(&m);
            if (m.data.abonentId != k.data.abonentId)
            {
                out.Add(member + " where " + MemberName(&k) + " stands");
                continue;
            }
            if (m.data != k.data || m.data.abonentType != k.data.abonentType)
                out.Add(member + ": records differ");
            // As with the connections, this holds the live member's stored position against its
            // real one; the fresh member's is not looked at.
            if (m.index != n)
                out.Add(member + ": position " + std::to_string(m.index) + " at " + std::to_string(n));
            // The null test comes first, so the records are read only when both members have one.
            if ((m.channelLink == nullptr) != (k.channelLink == nullptr) ||
                (m.channelLink != nullptr && !(m.channelLink->data == k.channelLink->data)))
                out.Add(member + ": channel records differ");
            if (m.automationNames != k.automationNames)
                out.Add(member + ": automation names differ");
            // The places are separate objects in each manager, so their ids are collected and
            // compared in the order in which the member enumerates them.
            const auto places = [](const IcomAbonentEntry& entry) {
                std::vector<std::string> ids;
                entry.EnumerateSlotsInConnections(
                    [&ids](const SlotInConnectionEntry& place) { ids.push_back(S(place.id)); });
                return ids;
            };
            if (places(m) != places(k))
                out.Add(member + ": places differ");
        }
    }
}

// The custom-attribute definitions each list of the manager holds, in order.
inline void CompareDefinitions(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    using List = IUiDataEditor::CustomAttributeList;
    // Each getter is paired with the name used in its messages, so one loop serves the three
    // lists. Another list with a getter of the same signature needs only one more row here.
    const std::pair<const char*, const List& (IntercomDataManager::*)() const> lists[] = {
        {"device", &IntercomDataManager::GetDeviceValueCustomAttributes},
        {"abonent", &IntercomDataManager::GetAbonentValueCustomAttributes},
        {"group", &IntercomDataManager::GetGroupValueCustomAttributes},
    };
    for (const auto& [name, list] : lists)
    {
        const List& a = (live.*list)();
        const List& b = (fresh.*list)();
        if (a.size() != b.size())
        {
            out.Add(std::string(name) + " attribute count " + std::to_string(a.size()) + " != " +
                    std::to_string(b.size()));
            continue;
        }
        // Goes by position, so the same definitions in another order are reported. Null entries
        // are allowed: two nulls are equal, a null against a definition differs, and the contents
        // are read only when both are there.
        for (std::size_t i = 0; i < a.size(); ++i)
            if ((a[i] == nullptr) != (b[i] == nullptr) || (a[i] != nullptr && !(*a[i] == *b[i])))
                out.Add(std::string(name) + " attribute " + std::to_string(i) + " differs");
    }
}

inline void CompareLayouts(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    const auto& a = live.GetMatrixLayouts();
    const auto& b = fresh.GetMatrixLayouts();
    // Layouts are paired by position, so with different counts none are compared and this single
    // text stands for them all.
    if (a.size() != b.size())
    {
        out.Add("layout count " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
        return;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // The checks form a chain: an id mismatch hides the button count, and a different count
        // hides the buttons. Each step relies on the one before it, as the buttons are indexed on
        // both sides up to the live count.
        const std::string where = "layout " + S(a[i]->id);
        if (a[i]->id != b[i]->id)
            out.Add(where + " where " + S(b[i]->id) + " stands");
        else if (a[i]->buttons.size() != b[i]->buttons.size())
            out.Add(where + ": button counts differ");
        else
            for (std::size_t n = 0; n < a[i]->buttons.size(); ++n)
            {
                const MatrixButtonEntry& x = a[i]->buttons[n];
                const MatrixButtonEntry& y = b[i]->buttons[n];
                const auto linked = [](const MatrixButtonEntry& button) {
                    const SlotEntry* slot = LinkedEntry(button.channelSlot);
                    return slot == nullptr ? std::string("<none>") : S(slot->GetId());
                };
                // For GetSlot() only its presence is compared; which slot the button is linked to
                // is the next test, made only if this one finds nothing. A button therefore adds
                // one text at most.
                if (x.data.abonentId != y.data.abonentId || x.GetAbonentId() != y.GetAbonentId() ||
                    (x.GetSlot() == nullptr) != (y.GetSlot() == nullptr))
                    out.Add(where + ": button " + std::to_string(n) + " differs");
                else if (linked(x) != linked(y))
                    out.Add(where + ": button " + std::to_string(n) + " shows " + linked(x) + " != " + linked(y));
            }
    }
}
} // namespace comparedetail

// How the connections are paired: by their place in the list, or by id (a
// connection that a change replaced takes a new row at the end, where a
// fresh load lists it where the server does).
enum class ConnectionOrder
{
    // The top rows of the connection tree are paired by row number, and CompareManagers also
    // reports each row where the two lists hold different ids.
    AsListed,
    // The top rows of the tree are paired by Role::Id and the order of the connections is not
    // checked at all, so two lists with the same connections in another order can be equal.
    ById,
};

inline ManagerDifferences CompareManagers(OrvAdmin::Ui::IntercomDataManager& live,
                                          OrvAdmin::Ui::IntercomDataManager& fresh,
                                          ConnectionOrder order = ConnectionOrder::AsListed)
{
    // One collector runs through all the steps, and because it keeps a limited number of texts
    // their order decides what is shown. The definitions come first, so a changed attribute list
    // is named ahead of the custom values that differ because of it.
    ManagerDifferences out;
    comparedetail::CompareDefinitions(live, fresh, out);
    comparedetail::CompareDevices(live, fresh, out);
    comparedetail::CompareTree(live.DevAboSlotTree(), fresh.DevAboSlotTree(), "device tree", out);
    comparedetail::CompareTree(live.IcomConnectionsTree(), fresh.IcomConnectionsTree(), "connection tree", out,
                               order == ConnectionOrder::ById);
    comparedetail::CompareConnections(live, fresh, out);
    // Names the rows behind mismatches that the tree comparison reports cell by cell. Live A, B, C
    // against fresh B, C, A gives three texts; rows past the end of the shorter list are left to
    // the connection count.
    if (order == ConnectionOrder::AsListed)
        for (std::size_t i = 0;
             i < live.GetIcomConnectionsList().size() && i < fresh.GetIcomConnectionsList().size(); ++i)
            if (live.GetIcomConnectionsList()[i]->data.connectionId !=
                fresh.GetIcomConnectionsList()[i]->data.connectionId)
                out.Add("connection " + comparedetail::S(live.GetIcomConnectionsList()[i]->data.connectionId) +
                        " at row " + std::to_string(i) + " where " +
                        comparedetail::S(fresh.GetIcomConnectionsList()[i]->data.connectionId) + " stands");
    comparedetail::CompareLayouts(live, fresh, out);
    comparedetail::CompareTable(live.Gpio(), fresh.Gpio(), "GPIO model", out);
    comparedetail::CompareTable(live.MatrixGroups(), fresh.MatrixGroups(), "matrix group list", out);
    comparedetail::CompareTable(live.MatrixLayouts(), fresh.MatrixLayouts(), "matrix layout list", out);
    if (live.enabledTestTones() != fresh.enabledTestTones())
        out.Add("enabledTestTones differs");
    if (live.availabilityServiceDevices() != fresh.availabilityServiceDevices())
        out.Add("availabilityServiceDevices differs");
    // Both managers must have their PFL parameters object, as it is read without a null test. The
    // type is printed as its number.
    if (live.pflParams()->abonentId() != fresh.pflParams()->abonentId() ||
        live.pflParams()->pflType() != fresh.pflParams()->pflType())
        out.Add("PFL parameters differ: " + comparedetail::S(live.pflParams()->abonentId()) + " " +
                std::to_string(static_cast<int>(live.pflParams()->pflType())) + " != " +
                comparedetail::S(fresh.pflParams()->abonentId()) + " " +
                std::to_string(static_cast<int>(fresh.pflParams()->pflType())));
    return out;
}

// Two state machine models: every row and cell, every stored field of the
// entries in row order, their row numbers and the abonents each names.
inline void CompareStateMachines(OrvAdmin::Ui::AutomationStateMachineModel& live,
                                 OrvAdmin::Ui::AutomationStateMachineModel& fresh, ManagerDifferences& out)
{
    using comparedetail::S;
    // The rows are first compared as a view would read them; what follows goes to the entries
    // behind them, for fields that the model may not show.
    comparedetail::CompareTable(live, fresh, "state machine model", out);
    const auto& a = live.Rows();
    const auto& b = fresh.Rows();
    // The entries are paired by row, so different counts leave nothing to pair and end the
    // comparison here.
    if (a.size() != b.size())
    {
        out.Add("state machine count " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
        return;
    }
    for (std::size_t row = 0; row < a.size(); ++row)
    {
        const OrvAdmin::Ui::AutomationStateMachineEntry& x = *a[row];
        const OrvAdmin::Ui::AutomationStateMachineEntry& y = *b[row];
        const std::string where = "state machine " + S(x.data.id);
        // The error texts and the trigger counter are tested beside the record, so a difference in
        // them is found even if the record's equality leaves them out.
        if (!(x.data == y.data) || x.data.errorStr != y.data.errorStr ||
            x.data.validationErrorStr != y.data.validationErrorStr || x.data.triggerCounter != y.data.triggerCounter)
            out.Add(where + ": records differ");
        if (x.startOnVarIds != y.startOnVarIds || x.onVarIds != y.onVarIds || x.offVarIds != y.offVarIds ||
            x.referencedIds != y.referencedIds)
            out.Add(where + ": references differ");
        // Both sides are held against the actual row and not against each other, so two models
        // with the same wrong number are reported as well.
        if (x.index != row || y.index != row)
            out.Add(where + ": row numbers differ from the row");
    }
}
} // namespace datamanagertest
