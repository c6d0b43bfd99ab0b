#pragma once
// The loaded devices as a tree: devices at the top, their abonents below,
// an abonent's free slots and then its channel slots below it, and below a
// slot its input/output nodes and its places in connections. A level that
// would hold a single item is folded into the row above: a device whose type
// always has exactly one abonent shows that abonent in its own row, a slot
// with at most one node shown shows that node in its row, and a node with a
// single place shows that place in its row. Rows come from the entries on
// every call; the model keeps nothing per row.
//
// The data manager owns the one instance, installs its columns, role names
// and edit handler, and drives every change: it begins a row change with the
// operations below, changes the entries, and ends it with the item model's
// own `endInsertRows`/`endRemoveRows`. The model reads the entries and never
// changes them. GUI thread only.
//
// The device tree's table of its own flags ("usedInDevAboSlotTree",
// "usedInDevicesTable", "usedInAbonentsTable", "sortingEnabled") tells the
// column choosers of the device views which columns each view offers.
//
// The exports (DevAboSlotTreeExport.cpp) write the device rows of any model
// that shows devices at its top level, the tree itself or a filter over it,
// to a text file (its top-level rows) or to a workbook (the devices,
// abonents, slots or connections behind them). They run on the GUI thread
// and block it until the file is written; a file is replaced only once the
// whole new one is written.

#include "entries/DeviceEntry.h"
#include "models/EntryTreeModel.h"

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;

namespace OrvAdmin::Ui
{
class AbonentEntry;
class IDeviceDataSource;
class SlotEntry;
class SlotInConnectionEntry;
class SlotIoNodeEntry;
struct CustomAttributeItem;

class DevAboSlotTreeModel : public OrvAdmin::Ui::EntryTreeModel
{
    Q_OBJECT

public:
    // `source` (not owned) outlives the model; its device list and custom
    // attribute list are read by reference for the model's whole life.
    explicit DevAboSlotTreeModel(const IDeviceDataSource& source, QObject* parent = nullptr);
    ~DevAboSlotTreeModel() override;

    // The data source the model reads (its filters read it too).
    const IDeviceDataSource& DataSource() const { return m_source; }

    // Item model. Children hang under column 0 only.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Hands the edit to the edit handler; true when the handler sent it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // IBaseItemModel: the row that shows the entry, column 0.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;
    QModelIndex IndexOfEntry(const EntryBase* entry) const;

    // Custom attribute `n` of a device or an abonent as text; invalid for
    // another entry, an attribute the kind has no value for, or `n` outside
    // the attribute list.
    QVariant CustomAttributeValue(int n, const EntryBase* entry) const;

    // The row of the abonent with that id (its device's row for an abonent
    // shown in its device's row); invalid when no abonent has the id.
    QPersistentModelIndex GetAbonentPersistentModelIndex(const QString& abonentId) const;
    Q_INVOKABLE QPersistentModelIndex getDevicePersistentModelIndex(const QString& deviceId) const;

    // Which views may show a role as a column, and which columns sort.
    Q_INVOKABLE bool roleIsUsedInDevAboSlotTree(int role) const;
    Q_INVOKABLE bool roleIsUsedInDevicesTable(int role) const;
    Q_INVOKABLE bool roleIsUsedInAbonentsTable(int role) const;
    Q_INVOKABLE bool sortingEnabledForRole(int role) const;

    // The tree's top-level rows as a text file (`WriteCsvFile` over this
    // model); false for an empty name, which touches no file.
    Q_INVOKABLE bool exportToCsv(const QString& url_file_name);

    // Held for writing while a text export of the tree, or of a model over
    // it, runs.
    QReadWriteLock& ReadWriteLock() { return m_lock; }

    // The top-level rows of `model` as a text file: UTF-8 with a byte order
    // mark, a line of column titles, then one line per row, every cell
    // between double quotes (doubled inside) on one line, cells separated by
    // commas. `urlOrPath` is a `file:` URL or a local path. Holds the tree's
    // lock for writing throughout. False when the file cannot be written;
    // an existing file is then left as it was.
    [[nodiscard]] static bool WriteCsvFile(DevAboSlotTreeModel& tree, const QString& urlOrPath,
                                           const QAbstractItemModel* model);
    // The lines of that file, each ending in a line feed; none for no model.
    static QStringList MakeCsvLines(const QAbstractItemModel* model);

    // One workbook with one sheet at the local path `fileName`: a title
    // row, the column titles, a row per record of each device `model` shows
    // at its top level, and a total row. Devices; their abonents; the
    // abonents' slots; the slots' places in connections and then their
    // nodes. False when the file cannot be written or the records do not
    // fit in a sheet; an existing file is then left as it was.
    [[nodiscard]] static bool ExportDevicesToXlsx(const QString& fileName, const QAbstractItemModel* model);
    [[nodiscard]] static bool ExportAbonentsToXlsx(const QString& fileName, const QAbstractItemModel* model);
    [[nodiscard]] static bool ExportAbonentsSlotsToXlsx(const QString& fileName, const QAbstractItemModel* model);
    [[nodiscard]] static bool ExportSlotsToXlsx(const QString& fileName, const QAbstractItemModel* model);

    // (sheet row of the device's first record, device) -> false to stop;
    // the writer moves the row past the records it wrote.
    using DeviceRowWriter = std::function<bool(std::uint32_t& row, const DeviceEntry& device)>;
    // Calls `writer` for each top-level row of `model` whose entry is a
    // device, the row starting at 2 (below the sheet's title and column
    // titles). The row after the last record; none when `writer` stopped.
    static std::optional<std::uint32_t> EnumerateModelDevices(const QAbstractItemModel* model,
                                                              const DeviceRowWriter& writer);
    // Rows 0 and 1 of a sheet whose columns show `roles`: the title merged
    // across them, and the roles' titles. Row `row`: "Total records: " and
    // the number of records above it. False when a write failed.
    [[nodiscard]] static bool WriteSheetHeader(lxw_workbook* workbook, lxw_worksheet* sheet, const QString& title,
                                               const QList<int>& roles);
    [[nodiscard]] static bool WriteTotalRow(lxw_workbook* workbook, lxw_worksheet* sheet, const QList<int>& roles,
                                            std::uint32_t row);

    // Value changes: dataChanged for every column of the entry's row (for
    // the display and edit roles too where a column shows a changed role).
    void OnDeviceEntryChanged(DeviceEntry& device, const QList<int>& roles);
    void OnAbonentEntryChanged(AbonentEntry& abonent, const QList<int>& roles);
    void OnSlotEntryChanged(SlotEntry& slot, const QList<int>& roles);
    // Every slot row of the abonent (free slots, then channel slots) as one
    // range.
    void OnAbonentSlotsChanged(AbonentEntry& abonent, const QList<int>& roles);
    void OnSlotIoNodeEntryChanged(SlotIoNodeEntry& node, const QList<int>& roles);
    // A place's own row, or the node or slot row that shows it; a changed
    // title also refreshes the title of its slot's and node's rows.
    void OnSlotInConnectionEntryChanged(SlotInConnectionEntry& connection, const QList<int>& roles);
    // The display role of column 0 of the row (after a matrix button
    // assignment changed the row's title); nothing for an abonent the tree
    // shows no row for (a second abonent of a device shown as one row).
    void RefreshAbonentRow(const AbonentEntry& abonent);
    void RefreshSlotRow(const SlotEntry& slot);

    // Row changes the data manager ends with endInsertRows/endRemoveRows
    // once the entries are changed.
    void BeginInsertAbonents(DeviceEntry& device, int first, int count);
    void BeginRemoveAbonent(DeviceEntry& device, int row);
    // Channel slots `first` ... `last` of the abonent's channel list.
    void BeginInsertChannelSlots(AbonentEntry& abonent, int first, int last);
    void BeginRemoveChannelSlots(AbonentEntry& abonent, int first, int last);
    void BeginInsertFreeSlot(AbonentEntry& abonent, int row);
    void BeginRemoveSlot(SlotEntry& slot);
    // Around a change of the slot's show-only-occupied-nodes flag, which
    // changes what the slot's children are: the first takes every child row
    // of the slot away (the slot shows none until the second), the second
    // brings the children the slot has then. The slot's own row stays.
    void RemoveSlotRow(SlotEntry& slot);
    void InsertSlotRow(SlotEntry& slot);
    // Every child row of the abonent removed and inserted again.
    void ResetAbonentChildren(AbonentEntry& abonent);

    // A place joins a node (appended) or leaves it. Begin before the entries
    // change, End after; each End ends what its Begin began (nothing when it
    // began nothing), so the data manager calls it in every case. True when
    // the slot's and the node's own rows must be refreshed afterwards
    // (`OnSlotEntryChanged`, `OnSlotIoNodeEntryChanged`).
    bool BeginInsertSlotInConnection(SlotIoNodeEntry& node);
    void EndInsertSlotInConnection();
    bool BeginRemoveSlotInConnection(SlotInConnectionEntry& connection);
    // Reads nothing of the place, which is gone by then.
    void EndRemoveSlotInConnection();

    // The data manager adds and deletes devices, and reloads, around the
    // entries' changes itself. While a reset runs it covers every row
    // change: the row operations then do nothing (a load places members on
    // slots that it also pages, all inside one reset).
    void beginInsertRows(const QModelIndex& parent, int first, int last);
    void beginRemoveRows(const QModelIndex& parent, int first, int last);
    void beginResetModel();
    void endInsertRows();
    void endRemoveRows();
    void endResetModel();

Q_SIGNALS:
    // After the device's row changed (also through its merged abonent).
    void deviceChanged(OrvAdmin::Ui::DeviceEntry* device, const QList<int>& roles);

protected:
    void AddColumnFlags(QVariantMap& column, int role) const override;
    void AddFixedRoleNames(QHash<int, QByteArray>& names) const override;

private:
    QModelIndex DeviceIndex(const DeviceEntry& device, int column = 0) const;
    // The row of the abonent, or of its device when the device shows it.
    QModelIndex AbonentIndex(const AbonentEntry& abonent, int column = 0) const;
    QModelIndex SlotIndex(const SlotEntry& slot, int column = 0) const;
    // The node's own row; the slot's row for the node the slot shows;
    // invalid for a node the tree does not show.
    QModelIndex NodeIndex(const SlotIoNodeEntry& node, int column = 0) const;
    // The child lookups of `index` and `rowCount`, by the parent's entry.
    QModelIndex ChildOf(const EntryBase* parent, int row, int column) const;
    int ChildCount(const EntryBase* parent) const;
    // The column's role shows a title the user may edit on this row.
    bool IsEditableCell(const QModelIndex& index) const;
    // Removes every child row of `parent`, which shows none from then on;
    // inserts the children it has by the entries again.
    void HideChildren(const QModelIndex& parent);
    void ShowChildren(const QModelIndex& parent);

    const IDeviceDataSource& m_source;
    const std::vector<DeviceEntry*>& m_devices;
    const std::vector<const CustomAttributeItem*>& m_customAttributes;
    QReadWriteLock m_lock;

    // Row bookkeeping of the place operations, all clear between them.
    bool m_insertPending = false;
    bool m_resetting = false;
    // The row operation running is below a row the tree does not have: it
    // signals nothing, nor does its end.
    bool m_outOfTree = false;
    bool m_removePending = false;
    // The slot's children come back at the end of a place's removal.
    bool m_reinsertChildren = false;
    // The entry whose child rows were taken away and are not yet back: its
    // row shows no children meanwhile, so that every count the views see
    // matches the rows removed and inserted.
    const EntryBase* m_childrenHidden = nullptr;
};
} // namespace OrvAdmin::Ui
