#pragma once
// The table of the devices' general-purpose inputs and outputs: one row per
// device that has any, the columns type, title, id, inputs (GPI) and
// outputs (GPO). An input or output cell holds the list of its items, which
// the view draws as numbered indicators, each with a selector of the value
// the user forces; a changed selector is sent to the server, and the new
// state comes back as the server's change notification.
//
// The data manager owns the model next to its list of GPIO entries and keeps
// the model in step through the row and apply operations below. The model
// shows its own copy of the entries' values (the entries themselves never
// copy), refreshed by the data manager's row operations and apply calls; a
// local edit (`setGpioValue`) changes only the copy until the next refresh.
// It also keeps the logged-in user's automation device filter as last
// received. GUI thread only.

#include "controller/IGpioModelCalls.h"
#include "models/IBaseItemModel.h"
#include "objects/IGPIOInfoSource.h"
#include "uirecords/GpioValueItem.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QProperty>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
class GPIOModel : public QAbstractTableModel, public IBaseItemModel, public IGpioModelCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    // {"title", "id"} per device in row order, the title being the device's
    // id while it has none: what the automation device filter offers.
    Q_PROPERTY(QVariantList allDevices READ allDevices NOTIFY allDevicesChanged)

public:
    // GPIO numbers as the server numbers them.
    using GpioIndices = std::vector<std::uint64_t>;

    // `source` outlives the model; its entry list is read from here on.
    explicit GPIOModel(IGPIOInfoSource& source);
    ~GPIOModel() override;

    // Row operations of the data manager. An entry added at row n:
    // BeginInsertOneRow(n) when announced, the entry appended, SyncEntries(),
    // EndInsertOneRow() when announced. An entry removed from row n:
    // BeginRemoveOneRow(n), the entry erased and the rows behind renumbered,
    // EndRemoveOneRow(). All entries rebuilt: BeginReset(), the entries
    // replaced (each addition may call SyncEntries()), EndResetAndRefresh().
    void BeginInsertOneRow(int row);
    void EndInsertOneRow();
    void BeginRemoveOneRow(int row);
    void EndRemoveOneRow();
    void BeginReset();
    // Copies the entries and refreshes the devices once, for the whole reset.
    void EndResetAndRefresh();
    // Copies the entries and refreshes the devices; inside a reset both wait
    // for its end.
    void SyncEntries();
    // The device of `entry` was retitled: its row and its element of the
    // device list are made again, the rest kept.
    void OnDeviceTitleChanged(const GPIOInfoEntry& entry);
    // Rebuilds `allDevices` from the entries and signals it, changed or not;
    // the filter kept follows the devices now known.
    void RefreshAllDevices();

    // The data manager has applied a change notification to `entry`; the
    // copy of its row follows for the given GPIO numbers and the cell is
    // signalled once (also for no numbers). A number the entry or the copy
    // does not hold is skipped.
    void ApplyGpiChanged(const GPIOInfoEntry& entry, const GpioIndices& indices);
    // The entry's last item of each number, just appended, is appended.
    void ApplyGpiCreated(const GPIOInfoEntry& entry, const GpioIndices& indices);
    // The copy's first item of each number is removed.
    void ApplyGpiDeleted(const GPIOInfoEntry& entry, const GpioIndices& indices);
    void ApplyGpoChanged(const GPIOInfoEntry& entry, const GpioIndices& indices);
    void ApplyGpoCreated(const GPIOInfoEntry& entry, const GpioIndices& indices);
    void ApplyGpoDeleted(const GPIOInfoEntry& entry, const GpioIndices& indices);

    // The user's automation device filter as the server has it, signalled
    // always. The filter kept holds the ids of the devices with a row; it
    // follows the device list (a device named by the server's filter counts
    // from when its row comes) and is signalled whenever that changes it.
    void ApplyAutomationDevicesFilter(const std::vector<std::wstring>& deviceIds) override;
    const QSet<QString>& GetAutomationDevicesFilter() const { return m_automationDevicesFilter; }
    QSet<QString> GetAllDeviceIds() const;
    // Sends a new filter for the user when `selected` shows other devices
    // than the filter kept: none (all devices) when it is empty or holds
    // every device, `selected` otherwise; an empty set or every device while
    // the filter kept is empty or holds every device sends nothing. The
    // filter kept changes only when the server's answer comes back.
    void StoreAutomationDevicesFilter(const QSet<QString>& selected);
    // The device's inputs as the data manager holds them; empty for a
    // device without a row.
    std::vector<GpioValueItem> GetDeviceGpiItems(const QString& deviceId) const;

    // The number of entries, and of columns; none under a cell.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role reads the column's role; the "gpi" and "gpo" roles
    // give their lists in every column.
    QVariant data(const QModelIndex& index, int role) const override;
    // {"text", "shortText", "value", "index"} of a horizontal header cell.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The input and output cells are editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // IBaseItemModel.
    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    QBindable<QVariantList> bindableAvailableColumns() override
    {
        return QBindable<QVariantList>(&m_availableColumns);
    }
    QAbstractItemModel* getItemModel() override { return this; }
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

    // The column's role; -1 for a column outside the table.
    Q_INVOKABLE int getColumnRole(int column) const;
    // A local edit of the copy: the name and forced value of the item
    // `gpio_index` of the device's inputs (column 3) or outputs (column 4),
    // taken from the element of `value` (a list of item maps) with that
    // "gpioIndex". Nothing is sent and nothing signalled.
    Q_INVOKABLE void setGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index);
    // Sends the item `gpio_index` of the device's inputs (column 3) or
    // outputs (column 4) with the name and forced value of the element of
    // `value` with that "gpioIndex"; the model itself changes nothing.
    Q_INVOKABLE void sendGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index);
    // The devices as `allDevices` lists them, built now from the entries.
    Q_INVOKABLE QVariantList getAllDevices() const;
    QVariantList allDevices() const { return m_allDevices; }

Q_SIGNALS:
    void allDevicesChanged();
    void automationDevicesFilterReceived(const QSet<QString>& automation_dev_filter);

private:
    using ItemList = std::vector<GpioValueItem> GPIOInfoData::*;
    enum class ItemChange
    {
        Changed,
        Created,
        Deleted,
    };
    // The shown values of a row: the entry's values and its row when last
    // copied, with the local edits since.
    struct ShownRow
    {
        GPIOInfoData data;
        std::uint64_t row = 0;
    };

    void CopyEntries();
    // The devices with a row that the server's filter names.
    QSet<QString> KnownDevicesOfServersFilter() const;
    void Apply(const GPIOInfoEntry& entry, const GpioIndices& indices, ItemList list, ItemChange change);
    // The item list of an input or output column; null for another column.
    ItemList ListOfColumn(int column) const;
    ShownRow* FindShownRow(const QString& deviceId);
    // The shown item a view's edit of a cell is about, and in `edited` that
    // item with the edit's name and forced value; null when the column, the
    // device, the edit or the item does not match.
    GpioValueItem* FindEditedItem(int column, const QString& devId, const QVariant& value, int gpioIndex,
                                  GpioValueItem& edited);

    IGPIOInfoSource& m_source;
    const IGPIOInfoSource::Entries& m_entries;
    std::vector<ShownRow> m_rows;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_availableColumns;
    QVariantList m_allDevices;
    // The device ids of the server's filter as received, and those of them
    // that have a row.
    QSet<QString> m_serversFilter;
    QSet<QString> m_automationDevicesFilter;
    bool m_inReset = false;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui
