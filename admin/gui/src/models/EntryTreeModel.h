#pragma once
// What the two trees over the entries share: the device/abonent/slot tree
// and the intercom connections tree. Each shows one role per column; the
// data manager installs the columns, the role names and the handler that
// turns an edit into a server request, and drives every row change. The
// trees read the entries and never change them. GUI thread only.
//
// Columns and role names come either with a model reset of their own
// (`SetColumns`, `SetRoleNames`) or inside a reset the caller has begun
// (the `...InReset` forms: the data manager reloads custom attributes and
// their columns in one reset, and a reset begun inside another breaks the
// views). `allColumns` follows the new columns once the reset has ended.

#include "models/IBaseItemModel.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QProperty>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <functional>
#include <unordered_set>
#include <utility>

namespace OrvAdmin::Ui
{
class EntryBase;

// `qt_metacast` answers the interface's name as written here,
// "IBaseItemModel"; its id only where a tree lists it in Q_INTERFACES.
class EntryTreeModel : public QAbstractItemModel, public IBaseItemModel
{
    Q_OBJECT
    // One map per column, in column order: "name" (the header text), "role"
    // and the tree's own flags. No notify signal: bindings follow it.
    Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)

public:
    // (entry, value, role) -> the request id; -1 when nothing was sent, an id
    // below -1 when the editor refused the change (IUiDataEditor).
    using EditHandler = std::function<int(EntryBase& entry, const QVariant& value, int role)>;

    ~EntryTreeModel() override;

    // Installs the columns, resetting the model.
    void SetColumns(const ColumnDescriptors& columns);
    // The same inside a reset the caller has begun and will end.
    void SetColumnsInReset(const ColumnDescriptors& columns);
    // Names `roles` (after the tree's fixed names), resetting the model; a
    // role without a name is left out.
    void SetRoleNames(const QList<int>& roles);
    void SetRoleNamesInReset(const QList<int>& roles);
    // Renames the columns without a reset when `columns` shows the same
    // roles in the same order, and announces the whole header changed: the
    // rows stay, and with them what the views select and where they are
    // scrolled. False, with nothing changed, for any other columns.
    bool RetitleColumns(const ColumnDescriptors& columns);
    void SetEditHandler(EditHandler handler);

    QVariantList allColumns() const { return m_allColumns.value(); }
    QBindable<QVariantList> bindableAllColumns() { return QBindable<QVariantList>(&m_allColumns); }

    // IBaseItemModel.
    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    QBindable<QVariantList> bindableAvailableColumns() override { return bindableAllColumns(); }
    QAbstractItemModel* getItemModel() override { return this; }

    // The same number of columns under every parent.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // {"text", "shortText", "value"} of a horizontal header cell.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }

    // The column's role; -1 for a column outside the list.
    Q_INVOKABLE int getColumnRole(int column) const;
    // The row that shows the entry at a QML entry address; invalid for 0 and
    // for an address that is no live entry.
    Q_INVOKABLE QPersistentModelIndex getPersistentModelIndex(qulonglong entry_base_ptr) const;

Q_SIGNALS:
    // The data manager reloaded the custom attribute values (after a reset).
    void customAttributesReset();

protected:
    explicit EntryTreeModel(QObject* parent = nullptr);

    // Ends a reset, then publishes the columns installed in it. Every reset
    // of a tree ends here, never through the item model's own form.
    void endResetModel();

    // The tree's flags of a column in `allColumns`, added to "name" and "role".
    virtual void AddColumnFlags(QVariantMap& column, int role) const = 0;
    // The names every install starts with ("display", "edit", ...).
    virtual void AddFixedRoleNames(QHash<int, QByteArray>& names) const = 0;

    // Stores the role's name under the role; nothing for a role without one.
    static void AddRoleName(QHash<int, QByteArray>& names, int role);

    // One dataChanged over the whole row for `roles`, with the display and
    // edit roles added when a column shows one of them. One signal a row,
    // not two a cell: the views' sort-filter proxies test each signal's rows
    // anew against their filter and order, which for every cell of a wide
    // tree cost far more than the change itself.
    void EmitRowDataChanged(EntryBase* entry, int row, const QList<int>& roles);
    // The same signal over the sibling rows `firstRow` ... `lastRow`
    // (their entries `first` and `last`): a change every child row of a
    // parent shares goes out as one range, not one pair of signals a row.
    void EmitRowsDataChanged(EntryBase* first, int firstRow, EntryBase* last, int lastRow, const QList<int>& roles);

    // The role an edit of a cell through `role` writes: the display and edit
    // roles stand for the column's role; -1 for a column outside the list.
    int EditedRole(const QModelIndex& index, int role) const;
    // Whether the edit handler sent the edit: only a request id (0 or more)
    // says so. Without a handler, when nothing was sent, and when the editor
    // refused the change (its ids below -1), false.
    bool SendEdit(EntryBase& entry, const QVariant& value, int role) const;
    bool HasEditHandler() const { return static_cast<bool>(m_editHandler); }

private:
    void InstallColumns(const ColumnDescriptors& columns);
    void InstallRoleNames(const QList<int>& roles);
    void PublishColumns();

    ColumnDescriptors m_columns;
    // The roles some column shows, kept with the columns: a change looks its
    // roles up instead of scanning the columns.
    std::unordered_set<int> m_shownRoles;
    QProperty<QVariantList> m_allColumns;
    // `allColumns` waits for the end of the reset that installed columns.
    bool m_columnsPending = false;
    QHash<int, QByteArray> m_roleNames;
    EditHandler m_editHandler;
};
} // namespace OrvAdmin::Ui
