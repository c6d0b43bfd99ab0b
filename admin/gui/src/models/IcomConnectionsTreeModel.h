#pragma once
// The intercom connections of the loaded configuration as a two-level tree:
// every connection (two-party or group) is a top-level row, its members are
// its child rows, in the order of its member list. The connection views
// read it through their proxies, the column choosers through `allColumns`.
//
// The data manager owns the one instance, installs the columns, role names
// and edit handler, and drives every row change: it appends and removes
// connection rows and resets the model through the item model's own row
// operations, and announces members and changed values through the
// operations below. Rows come from the entries' stored positions
// (`IcomConnectionEntry::index`, `IcomAbonentEntry::index`), which the data
// manager keeps current; the model keeps nothing per row. GUI thread only.

#include "models/EntryTreeModel.h"
#include "objects/IIcomConnDataSource.h"

#include <QtCore/QList>
#include <QtCore/QVariant>

namespace OrvAdmin::Ui
{
class EntryBase;
class IcomAbonentEntry;
class IcomConnectionEntry;
class IntercomBaseEntry;

class IcomConnectionsTreeModel : public OrvAdmin::Ui::EntryTreeModel
{
    Q_OBJECT
    // Casts find the interface by its class name and by its id.
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)

public:
    // Takes the source's connection list and group custom attributes once,
    // by reference, for the model's whole life.
    explicit IcomConnectionsTreeModel(const IIcomConnDataSource& source, QObject* parent = nullptr);
    ~IcomConnectionsTreeModel() override;

    // Begins inserting the member rows first ... first + count - 1 under the
    // connection (nothing for count 0); `EndInsertIcomAbonents` ends it
    // once the members are in the list.
    void BeginInsertIcomAbonents(const IcomConnectionEntry& connection, int first, int count);
    // Ends the insertion begun above; nothing when none was begun.
    void EndInsertIcomAbonents();
    // Begins removing the member row `row` of the connection; the data
    // manager ends it with `endRemoveRows()` once the member is erased and
    // the members behind it renumbered.
    void BeginRemoveIcomAbonent(const IcomConnectionEntry& connection, int row);

    // The listed roles of one row changed: per column, the display and edit
    // roles first when the column shows one of them, then the roles.
    void OnConnectionEntryChanged(const IcomConnectionEntry& connection, const QList<int>& roles);
    void OnIcomAbonentEntryChanged(const IcomAbonentEntry& member, const QList<int>& roles);

    // Custom attribute `n`'s value of a group connection, as a QString;
    // invalid for another entry, a two-party connection, an attribute the
    // list does not hold or a value the connection does not have.
    QVariant CustomAttributeValue(int n, const EntryBase* entry) const;
    // The lists the tree shows, for the proxies that filter it.
    const IIcomConnDataSource& DataSource() const { return m_source; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Hands the edit to the edit handler: a member's abonent roles go to
    // the abonent behind the member. True when the handler sent a request.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // IBaseItemModel: column 0 of the row that shows a connection or a
    // member; invalid for an entry the tree does not show.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

protected:
    void AddColumnFlags(QVariantMap& column, int role) const override;
    void AddFixedRoleNames(QHash<int, QByteArray>& names) const override;

private:
    // The data manager drives the connection rows and resets through the
    // item model's own protected row operations.
    friend class IntercomDataManager;

    static EntryBase* EntryOf(const QModelIndex& index);
    // A role's value of the entry: a custom role answers a string ("" when
    // the connection has no value), any other role the entry's own lookup.
    QVariant RoleValue(const IntercomBaseEntry& entry, int role, unsigned int levelsUp, bool asText) const;
    QVariant SelectorVisualTypeOf(int column) const;
    // Whether the connection is the one the list holds at its stored row.
    bool IsListed(const IcomConnectionEntry& connection) const;

    const IIcomConnDataSource& m_source;
    const IIcomConnDataSource::Connections& m_connections;
    const IIcomConnDataSource::CustomAttributes& m_customAttributes;
    bool m_insertingMembers = false;
};
} // namespace OrvAdmin::Ui
