/*
 * Answers the tree's structure and values straight from the connection and member entries. Each
 * index carries its entry as an EntryBase pointer, which index(), parent() and data() read back to
 * tell a connection from a member by its type tag. Display and edit requests go through the
 * column's role, other roles go to the entry directly, and roles from the first custom one on
 * become positions in the attribute list. Edits take the same way in reverse and end in
 * SendEdit(). Stored positions must be current before rows are announced or looked up, because
 * parent() and the change signals rebuild indexes from them.
 */
#include "models/IcomConnectionsTreeModel.h"

#include "entries/AbonentEntry.h"
#include "entries/EntryCasts.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "models/ItemModelRoles.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QString>

#include <algorithm>
#include <limits>
#include <span>

namespace OrvAdmin::Ui
{
namespace
{
// Roles from here up are attribute positions in disguise: kFirstCustomRole + 2 reads position 2 of
// m_customAttributes.
constexpr int kFirstCustomRole = static_cast<int>(Role::FirstCustom);
// A lookup that lets the entry ask its owners without limit.
constexpr unsigned int kAnyLevelsUp = std::numeric_limits<unsigned int>::max();

// Entries store 64-bit positions while Qt counts rows in int, so the cast holds for positions up
// to 2147483647.
int RowOf(std::uint64_t stored)
{
    return static_cast<int>(stored);
}

// A null entry gives the number 0, not an invalid variant, so a reader gets a qulonglong in both
// cases.
QVariant AddressValue(const EntryBase* entry)
{
    return QVariant::fromValue<qulonglong>(entry != nullptr ? static_cast<qulonglong>(EntryAddress(entry)) : 0);
}

// The type tag is checked before the casts, since a static_cast to the wrong derived class is
// undefined. Null or another kind gives null, which lets callers pass an unchecked pointer and
// test only the result.
const IcomConnectionEntry* AsConnection(const EntryBase* entry)
{
    return entry != nullptr && entry->type == EntryType::IcomConnection
               ? static_cast<const IcomConnectionEntry*>(static_cast<const IntercomBaseEntry*>(entry))
               : nullptr;
}

const IcomAbonentEntry* AsMember(const EntryBase* entry)
{
    return entry != nullptr && entry->type == EntryType::IcomAbonent
               ? static_cast<const IcomAbonentEntry*>(static_cast<const IntercomBaseEntry*>(entry))
               : nullptr;
}

// Every row of the tree is one of these two kinds.
const IntercomBaseEntry* AsRowEntry(const EntryBase* entry)
{
    if (const IcomConnectionEntry* connection = AsConnection(entry))
        return connection;
    return AsMember(entry);
}

// Converts to EntryBase before the pointer goes into an index. The index keeps an untyped pointer
// that EntryOf() reads back as EntryBase, so storing a derived pointer directly could yield a
// wrong address where the base does not sit at offset 0.
EntryBase* Base(const IntercomBaseEntry* entry)
{
    return const_cast<IntercomBaseEntry*>(entry);
}
} // namespace

// The model holds references into the source, so the source and both of its lists must outlive it.
IcomConnectionsTreeModel::IcomConnectionsTreeModel(const IIcomConnDataSource& source, QObject* parent)
    : EntryTreeModel(parent), m_source(source), m_connections(source.GetIcomConnectionsList()),
      m_customAttributes(source.GetGroupColumnCustomAttributes())
{
}

IcomConnectionsTreeModel::~IcomConnectionsTreeModel() = default;

// Meaningful only for indexes this model created: a proxy's index holds some other pointer. That
// is why data() and setData() compare index.model() first.
EntryBase* IcomConnectionsTreeModel::EntryOf(const QModelIndex& index)
{
    return static_cast<EntryBase*>(index.internalPointer());
}

// The range test comes first so that a stale position cannot read past the end. The address test
// then catches an entry whose old position now belongs to another connection: with 3 connections
// listed, a stored 3 fails the first test, and a stale 1 fails the second.
bool IcomConnectionsTreeModel::IsListed(const IcomConnectionEntry& connection) const
{
    return connection.index < m_connections.size() && m_connections[connection.index] == &connection;
}

void IcomConnectionsTreeModel::BeginInsertIcomAbonents(const IcomConnectionEntry& connection, int first, int count)
{
    // Qt needs last >= first, and count 0 would give last = first - 1. With first 4 and count 3
    // the announced rows are 4 to 6.
    if (count == 0)
        return;
    m_insertingMembers = true;
    beginInsertRows(createIndex(RowOf(connection.index), 0, Base(&connection)), first, first + count - 1);
}

void IcomConnectionsTreeModel::EndInsertIcomAbonents()
{
    // After an empty insertion there is no open beginInsertRows() to close, and an unmatched
    // endInsertRows() would break Qt's bookkeeping of row changes.
    if (!m_insertingMembers)
        return;
    m_insertingMembers = false;
    endInsertRows();
}

void IcomConnectionsTreeModel::BeginRemoveIcomAbonent(const IcomConnectionEntry& connection, int row)
{
    // Must run while the member is still in the list, since views and proxies may read the row
    // during the announcement. The connection's stored position has to be current too, as it forms
    // the parent index.
    beginRemoveRows(createIndex(RowOf(connection.index), 0, Base(&connection)), row, row);
}

void IcomConnectionsTreeModel::OnConnectionEntryChanged(const IcomConnectionEntry& connection, const QList<int>& roles)
{
    EmitRowDataChanged(Base(&connection), RowOf(connection.index), roles);
}

void IcomConnectionsTreeModel::OnIcomAbonentEntryChanged(const IcomAbonentEntry& member, const QList<int>& roles)
{
    // The row counts within the member's own connection, so members of different connections can
    // share a number; the entry pointer passed along tells them apart.
    EmitRowDataChanged(Base(&member), RowOf(member.index), roles);
}

// Goes through two positions: n picks the attribute, and that attribute's groupValueIndex picks
// the value in the connection. If attribute 1 has groupValueIndex 4, the answer is
// customAttributeValues[4], and a connection with only 4 values gives an invalid variant.
QVariant IcomConnectionsTreeModel::CustomAttributeValue(int n, const EntryBase* entry) const
{
    const IcomConnectionEntry* connection = AsConnection(entry);
    if (n < 0 || static_cast<std::size_t>(n) >= m_customAttributes.size() || connection == nullptr ||
        connection->data.connectionType != OrvanelCommon::Ui::IntercomConnectionType::GroupConnection)
        return {};
    const CustomAttributeItem* item = m_customAttributes[static_cast<std::size_t>(n)];
    if (item == nullptr || item->groupValueIndex < 0 ||
        item->groupValueIndex >= connection->customAttributeValues.size())
        return {};
    return connection->customAttributeValues[item->groupValueIndex];
}

QModelIndex IcomConnectionsTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // While no columns are installed columnCount() is 0, so no index can be made at all.
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    const auto at = static_cast<std::size_t>(row);
    if (!parent.isValid())
        return at < m_connections.size() ? createIndex(row, column, Base(m_connections[at])) : QModelIndex();
    // Members hang under column 0 of their connection, as parent() gives it.
    const IcomConnectionEntry* connection = parent.column() == 0 ? AsConnection(EntryOf(parent)) : nullptr;
    // A member as parent makes AsConnection() return null, which ends the tree at two levels.
    if (connection == nullptr || at >= connection->members.size())
        return {};
    return createIndex(row, column, Base(&connection->members[at]));
}

QModelIndex IcomConnectionsTreeModel::parent(const QModelIndex& child) const
{
    const IcomAbonentEntry* member = child.isValid() ? AsMember(EntryOf(child)) : nullptr;
    // Connection rows and invalid indexes end here; the invalid result means the parent is the
    // root.
    if (member == nullptr)
        return {};
    // The row must equal the one index() gives for the same connection, or Qt would treat the two
    // as different parents. A connection's stored position therefore has to be renumbered whenever
    // rows before it come or go.
    return createIndex(RowOf(member->connection->index), 0, Base(member->connection));
}

int IcomConnectionsTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_connections.size());
    // Only column 0 has children, matching index(); a member or another column counts 0 rows.
    const IcomConnectionEntry* connection = parent.column() == 0 ? AsConnection(EntryOf(parent)) : nullptr;
    return connection != nullptr ? static_cast<int>(connection->members.size()) : 0;
}

// The choice depends on the column's role alone, so connection and member rows get the same
// answer.
QVariant IcomConnectionsTreeModel::SelectorVisualTypeOf(int column) const
{
    switch (static_cast<Role>(getColumnRole(column)))
    {
    case Role::Status:
        return QVariant::fromValue(VisualType::StatusIcons);
    case Role::NoiseGate:
        return QVariant::fromValue(VisualType::NoiseGateCheckBoxWithSpinBox);
    case Role::AbonentInGain:
        // The views compare it as a number.
        return QVariant(static_cast<double>(VisualType::AbonentInGainSpinBox));
    case Role::AbonentInLevel:
        return QVariant::fromValue(VisualType::AbonentInLevelIndicator);
    case Role::IcomSelfConnectState:
        return QVariant::fromValue(VisualType::IcomSelfConnectState);
    case Role::IcomSelfRole:
        return QVariant::fromValue(VisualType::IcomSelfRoleSelectorCombo);
    case Role::IcomSelfOperationMode:
        return QVariant::fromValue(VisualType::IcomSelfOperationModeSelectorComboWithButton);
    default:
        return QVariant::fromValue(VisualType::Text);
    }
}

QVariant IcomConnectionsTreeModel::RoleValue(const IntercomBaseEntry& entry, int role, unsigned int levelsUp,
                                             bool asText) const
{
    // levelsUp and asText matter only for built-in roles; a custom value is returned as it is
    // stored.
    if (role < kFirstCustomRole)
        return entry.GetData(static_cast<unsigned int>(role), levelsUp, asText);
    QVariant value = CustomAttributeValue(role - kFirstCustomRole, &entry);
    if (!value.isValid())
        return QString();
    return value;
}

QVariant IcomConnectionsTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    // These two roles need no entry, so they are settled before the index's pointer is read.
    switch (role)
    {
    case static_cast<int>(Role::VisualType):
        return QVariant::fromValue(VisualType::Text);
    case static_cast<int>(Role::SelectorVisualType):
        return SelectorVisualTypeOf(index.column());
    default:
        break;
    }
    const IntercomBaseEntry* entry = AsRowEntry(EntryOf(index));
    if (entry == nullptr)
        return {};
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::EditRole:
    {
        const int columnRole = getColumnRole(index.column());
        if (columnRole < 0)
            return {};
        // Level 0 keeps a cell to the entry's own value, so a member's cell does not repeat what
        // its connection holds. Display asks for text, edit for the plain value.
        QVariant value = RoleValue(*entry, columnRole, 0, role == Qt::DisplayRole);
        if (!value.isValid())
            return QString();
        return value;
    }
    case static_cast<int>(Role::EntryPtr):
        return AddressValue(entry);
    case static_cast<int>(Role::AbonentEntryPtr):
        if (const IcomAbonentEntry* member = AsMember(entry))
            return AddressValue(member->GetAbonentEntry());
        // A connection row has no abonent of its own and falls through to the general lookup at
        // the end.
        break;
    case static_cast<int>(Role::IcomPartnerEntryPtr):
    {
        const IcomAbonentEntry* member = ToIcomAbonentEntry(entry, true);
        return AddressValue(member != nullptr ? member->GetPartner() : nullptr);
    }
    default:
        break;
    }
    // A role asked for by name may be answered by the entry's owners, unlike the same role shown
    // in a cell.
    return RoleValue(*entry, role, kAnyLevelsUp, false);
}

bool IcomConnectionsTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || !HasEditHandler())
        return false;
    const IntercomBaseEntry* entry = AsRowEntry(EntryOf(index));
    if (entry == nullptr)
        return false;
    // The written role can stand for the column's role, so the edit is resolved to the role really
    // meant; a negative one means there is nothing to edit.
    const int target = EditedRole(index, role);
    if (target < 0)
        return false;
    // An abonent's own value shown on a member row belongs to the abonent,
    // however the cell was written.
    EntryBase* targetEntry = Base(entry);
    if (const IcomAbonentEntry* member = AsMember(entry);
        member != nullptr && IcomAbonentForwardingRoles().contains(target))
    {
        targetEntry = member->GetAbonentEntry();
        // Without an abonent behind the member the edit is refused, not redirected to the member
        // itself.
        if (targetEntry == nullptr)
            return false;
    }
    return SendEdit(*targetEntry, value, target);
}

QPersistentModelIndex IcomConnectionsTreeModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    // Without columns there is no column 0 to point at, in line with index().
    if (columnCount() == 0)
        return {};
    if (const IcomConnectionEntry* connection = AsConnection(entry))
    {
        if (!IsListed(*connection))
            return {};
        return QPersistentModelIndex(createIndex(RowOf(connection->index), 0, Base(connection)));
    }
    if (const IcomAbonentEntry* member = AsMember(entry))
    {
        const IcomConnectionEntry& connection = *member->connection;
        // The connection must be listed and must hold this very object at the stored position. A
        // copy of a member, or one whose position is out of date, has a different address there
        // and gets an invalid index.
        if (!IsListed(connection) || member->index >= connection.members.size() ||
            &connection.members[member->index] != member)
            return {};
        return QPersistentModelIndex(createIndex(RowOf(member->index), 0, Base(member)));
    }
    return {};
}

void IcomConnectionsTreeModel::AddColumnFlags(QVariantMap& column, int role) const
{
    // The member columns the tree leaves to the member table, and the
    // connection and channel columns the abonent selector leaves out.
    static constexpr Role kNotInTree[] = {Role::Status, Role::NoiseGate, Role::AbonentInGain, Role::AbonentInLevel};
    static constexpr Role kNotInSelector[] = {
        Role::ChannelInGain,
        Role::ChannelOutGain,
        Role::TreeType,
        Role::IcomConnectionDescription,
        Role::IcomConnectionSubtype,
        Role::IcomConnectionReplicationMasterName,
        Role::IcomConnectionBlocked,
        Role::IcomConnectionAutoMuteEnabled,
        Role::IcomSelfSpeakControlMode,
        Role::IcomSelfStateControlMode,
        Role::IcomSelfTapMode,
        Role::IcomSelfVoxMode,
    };
    const auto listed = [role](std::span<const Role> roles)
    { return std::find(roles.begin(), roles.end(), static_cast<Role>(role)) != roles.end(); };
    // Both lists name exclusions, so a role in neither, such as a custom one, is usable in both
    // places. Role::Status gives false here and true for the selector; Role::TreeType gives the
    // opposite.
    column.insert(QStringLiteral("usedInIcomConnectionsTree"), !listed(kNotInTree));
    column.insert(QStringLiteral("usedInIcomAbonentsSelectorTable"), !listed(kNotInSelector));
}

void IcomConnectionsTreeModel::AddFixedRoleNames(QHash<int, QByteArray>& names) const
{
    names.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
    names.insert(Qt::EditRole, QByteArrayLiteral("edit"));
    AddRoleName(names, static_cast<int>(Role::VisualType));
    AddRoleName(names, static_cast<int>(Role::SelectorVisualType));
    // These roles are named whether or not a column shows them, because data() also answers them
    // when asked directly.
    for (const int role : IcomAbonentForwardingRoles())
        AddRoleName(names, role);
}
} // namespace OrvAdmin::Ui
