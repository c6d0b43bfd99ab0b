#pragma once
// The operator's control cells of the Control area: a numbered row of
// cells, each free or holding one abonent (the same abonent may sit in
// several). Abonents and whole devices are dropped onto cells from the
// device tree, dragged from cell to cell, selected, highlighted, cleared
// and deleted. Each cell follows its abonent's row in the tree; the cells
// are kept with the server connection through the GUI controller's cell
// storage (at most kMaxStoredListIndex + 1 of them) and brought back once
// the configuration has loaded. The model tells the data manager which
// abonents sit in cells.
//
// The GUI controller makes the one instance and publishes it as
// "_control_model". GUI thread only.

#include "controller/IControlListModelCalls.h"
#include "entries/EntryBase.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class AbonentObject;
class DevAboSlotTreeModel;
class DeviceEntry;
class IControlListStorage;
class IDeviceDataSource;
class IUiDataEditor;

class ControlListModel : public QAbstractListModel, public IControlListModelCalls
{
    Q_OBJECT
    Q_MOC_INCLUDE("entryobjects/AbonentObject.h")

public:
    struct Cell
    {
        QString abonentId;
        // Kept when the cell is cleared.
        QString deviceId;
        QPersistentModelIndex treeIndex;
        bool highlighted = false;
        bool selected = false;
        EntryLink<AbonentEntry> entry;
        std::uint64_t rightAdjacentSameGroupCount = 0;

        bool Assigned() const { return !abonentId.isEmpty() && treeIndex.isValid(); }
    };

    // All four outlive the model.
    ControlListModel(DevAboSlotTreeModel& tree, IUiDataEditor& editor, const IDeviceDataSource& devices,
                     IControlListStorage& storage, QObject* parent = nullptr);
    ~ControlListModel() override;

    // IControlListModelCalls.
    void setDeviceAbonentsCells(const QString& deviceId) override;
    void ReloadCells() override { RestoreCells(); }

    // The cells as stored, with the abonents the tree still holds.
    void RestoreCells();
    // The data manager changed roles of an abonent that sits in cells.
    void OnControlModelDataChanged(const QString& abonentId, const QList<int>& roles);

    const std::vector<Cell>& Cells() const { return m_cells; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends free cells (up to the bound); the last new one is stored.
    Q_INVOKABLE void addCells(int count);
    Q_INVOKABLE void deleteCell(int row);
    // Every cell of the abonent at the tree index, or of the device's
    // abonents.
    Q_INVOKABLE void deleteCell(const QPersistentModelIndex& idx);
    Q_INVOKABLE void deleteSelectedCells(bool reset_test_modes = false);
    Q_INVOKABLE void deleteAllCells(bool with_storage = true, bool data_loaded = true);
    // Which cells already hold the abonent (or the device's abonents),
    // marked when asked; empty when none.
    Q_INVOKABLE QString checkAlreadyAssigned(const QPersistentModelIndex& idx, bool highlight = true);
    Q_INVOKABLE void resetHighlight();
    Q_INVOKABLE int getFirstHighlightedRow();
    Q_INVOKABLE int getLastSelectedRow() const;
    Q_INVOKABLE void clearDevAboCells(const QPersistentModelIndex& idx);
    // The abonent into cell `row` (-1: the first free cell), a device's
    // abonents into free cells from `row` on.
    Q_INVOKABLE void assign(const QPersistentModelIndex& idx, int row = -1);
    Q_INVOKABLE void clearAbonent(int row);
    Q_INVOKABLE void clearSelectedAbonents(bool reset_test_modes = false);
    Q_INVOKABLE void clearAllAbonents(bool with_storage = true);
    Q_INVOKABLE OrvAdmin::Ui::AbonentObject* getAbonentObject(int row) const;
    Q_INVOKABLE OrvAdmin::Ui::AbonentObject* getAbonentObject(const QString& abonent_id) const;
    Q_INVOKABLE int getFirstAbonentRow(const QString& abonent_id);
    Q_INVOKABLE void selectCell(int row, bool select);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool inMultipleSelection();
    Q_INVOKABLE bool inMultipleSelectionWithTestModes();
    // Moves the first cell of the dragged abonent to `source_row`, the
    // cells between moving one place towards its old one. An abonent in no
    // cell: nothing.
    Q_INVOKABLE void shiftCells(const QString& dragged_abo_id, int source_row);

Q_SIGNALS:
    void controlledAbonentsReset(std::set<std::wstring> controlled_abonents);
    void abonentAssignedToControlCell(std::wstring abonent_id);
    void abonentRemovedFromAllControlCells(std::wstring abonent_id);
    void abonentRemovedDeviceNotify(std::wstring device_id);

private:
    // The abonents a tree index stands for; `allOfDevice` takes every
    // abonent of a device even when it shows as one.
    std::vector<AbonentEntry*> AbonentsAt(const QPersistentModelIndex& idx, bool allOfDevice) const;
    // The abonent a device shows as, on its own row; null for a device of
    // several abonents.
    AbonentEntry* SingleAbonentOf(const DeviceEntry& device) const;
    AbonentObject* CellObject(const Cell& cell) const;
    const AbonentEntry* CellEntry(const Cell& cell) const;
    QString GroupTitle(std::size_t row) const;
    QString AbonentMessage(const AbonentEntry& abonent, bool highlight);
    // Grows the list to `size` free cells (at most the bound); false when
    // the bound does not allow it.
    bool GrowTo(std::size_t size);
    // Returns the row used; -1 when nothing was assigned.
    int AssignToCell(AbonentEntry& abonent, const QPersistentModelIndex& index, int row, int nextRow);
    void NotifyLeaving(const Cell& cell);
    bool ClearCell(int row);
    bool DeleteRow(int row);
    void ClearCellFields(Cell& cell);
    void RowChanged(int row, const QList<int>& roles);
    void UpdateGroupCounts(int row);
    void ResetTestModes(bool selectedOnly);
    void CheckRemovedAbonents();
    void OnTreeReset();

    DevAboSlotTreeModel& m_tree;
    IUiDataEditor& m_editor;
    const IDeviceDataSource& m_devices;
    IControlListStorage& m_storage;
    std::vector<Cell> m_cells;
    bool m_removalCheckPending = false;
};
} // namespace OrvAdmin::Ui
