/*
 * Holds a flat list of cells, each either free or filled with one abonent chosen from the device
 * tree, and serves it to the views. A filled cell knows its abonent by id, by a persistent index
 * into the tree and by an entry link. Assigning resolves a tree index to abonents, fills cells,
 * reports ids to the storage and signals the change; clearing empties a cell in place, while
 * deleting takes its row out. Single-cell changes pass through `RowChanged`, which also renews the
 * group run counts to the left. Removals and resets of the tree come back through two connections,
 * which drop abonents that have gone.
 */
#include "models/ControlListModel.h"

#include "controller/ConnectionStorage.h"
#include "controller/IControlListStorage.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/ItemModelRoles.h"
#include "models/QueuedOnce.h"
#include "objects/IDeviceDataSource.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"


#include <algorithm>

namespace OrvAdmin::Ui
{
namespace
{
// `data` answers by these numbers, while QML finds a role through the map that `roleNames`
// returns, so the two must agree; a number changed on one side only would make a name read the
// wrong value.
constexpr int kCellAbonentIdRole = Qt::UserRole;
constexpr int kCellAbonentObjectRole = Qt::UserRole + 1;
constexpr int kCellHighlightedRole = Qt::UserRole + 2;
constexpr int kCellSelectedRole = Qt::UserRole + 3;
constexpr int kCellGroupCountRole = Qt::UserRole + 4;
constexpr int kCellGroupTitleRole = Qt::UserRole + 5;
constexpr int kCellGroupColorRole = Qt::UserRole + 6;

// The storage keeps no more cells than this.
constexpr std::size_t kMaxCells = kMaxStoredListIndex + 1;

// Needs a known device of type DECT as well as DECT-specific data in the abonent; an abonent
// without a device therefore counts as no router. `AssignToCell` refuses routers.
bool IsDectRouter(const AbonentEntry& abonent)
{
    if (!abonent.device || abonent.device->data.deviceType != OrvanelCommon::Ui::DeviceType::DECT)
        return false;
    const auto* dect = std::get_if<AbonentDectSpecificData>(&abonent.data.specific);
    return dect && dect->dectAbonentType == OrvanelCommon::Ui::DectAbonentType::Router;
}
} // namespace

ControlListModel::ControlListModel(DevAboSlotTreeModel& tree, IUiDataEditor& editor, const IDeviceDataSource& devices,
                                   IControlListStorage& storage, QObject* parent)
    : QAbstractListModel(parent), m_tree(tree), m_editor(editor), m_devices(devices), m_storage(storage)
{
    // The check runs later from the event queue and looks at every cell, so it needs no row
    // numbers from the signal.
    connect(&m_tree, &QAbstractItemModel::rowsRemoved, this,
            [this] { QueueOnce(this, m_removalCheckPending, [this] { CheckRemovedAbonents(); }); });
    // Answered directly, not queued: the cells find their indexes again before a removal check
    // still waiting in the queue can take them for gone.
    connect(&m_tree, &QAbstractItemModel::modelReset, this, [this] { OnTreeReset(); });
}

ControlListModel::~ControlListModel() = default;

// ---------------------------------------------------------------------------
// Cells and the tree

std::vector<AbonentEntry*> ControlListModel::AbonentsAt(const QPersistentModelIndex& idx, bool allOfDevice) const
{
    std::vector<AbonentEntry*> abonents;
    // An index of another model must not get past this test, because its internal pointer would be
    // read as an `EntryBase` below.
    if (!idx.isValid() || idx.model() != &m_tree || !m_tree.checkIndex(idx, CheckIndexOption::IndexIsValid))
        return abonents;
    auto* entry = static_cast<EntryBase*>(idx.internalPointer());
    if (!entry)
        return abonents;
    if (entry->type == EntryType::Abonent)
    {
        abonents.push_back(static_cast<AbonentEntry*>(entry));
        return abonents;
    }
    if (entry->type != EntryType::Device)
        return abonents;
    auto& device = *static_cast<DeviceEntry*>(entry);
    // With `allOfDevice` false, a one-abonent device yields just the abonent its row stands for;
    // with true, its further abonents are included too.
    if (!allOfDevice)
        if (AbonentEntry* single = SingleAbonentOf(device))
            return {single};
    for (AbonentEntry& abonent : device.abonents)
        abonents.push_back(&abonent);
    return abonents;
}

AbonentEntry* ControlListModel::SingleAbonentOf(const DeviceEntry& device) const
{
    // A device that always has one abonent is one row of the tree, its
    // first abonent, even when the server lists more: the others have no
    // row, so a cell of theirs could show nothing.
    if (!device.alwaysOneAbonent || device.abonents.empty())
        return nullptr;
    // The callers reach the device through a non-const pointer, so the cast only undoes the
    // constness added by the parameter.
    return const_cast<AbonentEntry*>(&device.abonents.front());
}

const AbonentEntry* ControlListModel::CellEntry(const Cell& cell) const
{
    return LinkedEntry(cell.entry);
}

// Goes through the tree index, not the entry link. The index may be a device row, when the device
// is shown as its single abonent, so both entry types are handled; a row of a device with several
// abonents gives null.
AbonentObject* ControlListModel::CellObject(const Cell& cell) const
{
    if (!cell.treeIndex.isValid() || !cell.treeIndex.internalPointer())
        return nullptr;
    auto* entry = static_cast<EntryBase*>(cell.treeIndex.internalPointer());
    AbonentEntry* abonent = nullptr;
    if (entry->type == EntryType::Abonent)
        abonent = static_cast<AbonentEntry*>(entry);
    else if (entry->type == EntryType::Device)
        abonent = SingleAbonentOf(*static_cast<DeviceEntry*>(entry));
    return abonent ? GetAbonentObject(m_editor, *abonent) : nullptr;
}

// Empty for a free cell as well as for an abonent outside any group; `UpdateGroupCounts` never
// joins empty titles into a run.
QString ControlListModel::GroupTitle(std::size_t row) const
{
    const AbonentEntry* abonent = CellEntry(m_cells[row]);
    return abonent ? abonent->GetMatrixGroupName() : QString();
}

// ---------------------------------------------------------------------------
// The item model

int ControlListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
}

QVariant ControlListModel::data(const QModelIndex& index, int role) const
{
    // Also keeps `m_cells[row]` in range: a stale row or an index with a parent ends here with an
    // empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const Cell& cell = m_cells[row];
    switch (role)
    {
    case kCellAbonentIdRole:
        return cell.abonentId;
    case kCellAbonentObjectRole:
        return QVariant::fromValue(CellObject(cell));
    case kCellHighlightedRole:
        return cell.highlighted;
    case kCellSelectedRole:
        return cell.selected;
    case kCellGroupCountRole:
        return static_cast<quint32>(cell.rightAdjacentSameGroupCount);
    case kCellGroupTitleRole:
        return GroupTitle(row);
    case kCellGroupColorRole:
    {
        const AbonentEntry* abonent = CellEntry(cell);
        const MatrixGroupEntry* group = abonent ? LinkedEntry(abonent->matrixGroup) : nullptr;
        return group ? group->data.color : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ControlListModel::roleNames() const
{
    return ControlListModelRoleNames();
}

// The group counts depend on the titles, and a title can change with the abonent or by itself, so
// either role starts a recount; highlight and selection changes do not.
void ControlListModel::RowChanged(int row, const QList<int>& roles)
{
    const QModelIndex cell = index(row, 0);
    Q_EMIT dataChanged(cell, cell, roles);
    if (roles.contains(kCellAbonentIdRole) || roles.contains(kCellGroupTitleRole))
        UpdateGroupCounts(row);
}

// A cell's count is the number of cells directly to its right that share its group title. For
// titles A A A B the counts are 2 1 0 0; when the last cell becomes A, it keeps 0 and the walk to
// the left writes 1, 2 and 3, giving 3 2 1 0.
void ControlListModel::UpdateGroupCounts(int a)
{
    if (a < 0 || a >= rowCount())
        return;
    const auto at = static_cast<std::size_t>(a);
    const QString title = GroupTitle(at);
    Cell& cell = m_cells[at];
    // Built on the right neighbour's count, which must already be correct; a pass over the whole
    // list therefore runs from the last row to the first.
    cell.rightAdjacentSameGroupCount = (at + 1 < m_cells.size() && !title.isEmpty() && title == GroupTitle(at + 1))
                                           ? m_cells[at + 1].rightAdjacentSameGroupCount + 1
                                           : 0;
    const QModelIndex changed = index(a, 0);
    Q_EMIT dataChanged(changed, changed, {kCellGroupCountRole});
    if (a == 0)
        return;
    const QString left = GroupTitle(at - 1);
    // The count the left neighbour should have now: one more than this cell's in the same group,
    // else 0. If it has that already, the cells further left, which build on it, are right too and
    // the walk can stop.
    std::uint64_t c = left == title ? cell.rightAdjacentSameGroupCount + 1 : 0;
    if (left.isEmpty() || c == m_cells[at - 1].rightAdjacentSameGroupCount)
        return;
    m_cells[at - 1].rightAdjacentSameGroupCount = c;
    Q_EMIT dataChanged(index(a - 1, 0), index(a - 1, 0), {kCellGroupCountRole});
    // Only the run the left neighbour belongs to is affected; the first cell with another title
    // ends the walk.
    for (int n = a - 2; n >= 0 && GroupTitle(static_cast<std::size_t>(n)) == left; --n)
    {
        m_cells[static_cast<std::size_t>(n)].rightAdjacentSameGroupCount = ++c;
        Q_EMIT dataChanged(index(n, 0), index(n, 0), {kCellGroupCountRole});
    }
}

// ---------------------------------------------------------------------------
// Growing, assigning, leaving

bool ControlListModel::GrowTo(std::size_t size)
{
    // Fails only above the limit; a size already reached counts as success, and the list never
    // shrinks here. The storage is not told, that is left to the callers.
    if (size > kMaxCells)
        return false;
    if (size <= m_cells.size())
        return true;
    // The last row is inclusive: growing from 3 to 5 cells announces rows 3 to 4.
    beginInsertRows(QModelIndex(), rowCount(), static_cast<int>(size) - 1);
    m_cells.resize(size);
    endInsertRows();
    return true;
}

void ControlListModel::addCells(int count)
{
    if (count <= 0)
        return;
    // A count that would pass the limit is cut down to what still fits; with a full list nothing
    // happens.
    const std::size_t size = std::min(kMaxCells, m_cells.size() + static_cast<std::size_t>(count));
    if (size == m_cells.size())
        return;
    (void)GrowTo(size);
    // Only the last new row is reported, with an empty id: 3 cells and a count of 2 give one call
    // for row 4.
    m_storage.StoreCell(size - 1, QString());
}

// Must be called while the cell still holds its abonent, before it is overwritten, emptied or
// erased: the cell counts itself, so a result of 1 means that no other cell has this abonent.
void ControlListModel::NotifyLeaving(const Cell& cell)
{
    if (!cell.Assigned())
        return;
    const auto count = std::count_if(m_cells.begin(), m_cells.end(), [&](const Cell& other) {
        return other.Assigned() && other.abonentId == cell.abonentId;
    });
    if (count == 1)
        Q_EMIT abonentRemovedFromAllControlCells(QtCommon::ToStdWString(cell.abonentId));
}

// Leaves `deviceId` as it is, which `CheckRemovedAbonents` relies on. Signals, storage and the
// group counts of the neighbours are up to the caller.
void ControlListModel::ClearCellFields(Cell& cell)
{
    cell.abonentId.clear();
    cell.treeIndex = QPersistentModelIndex();
    cell.highlighted = false;
    cell.selected = false;
    cell.entry.reset();
    cell.rightAdjacentSameGroupCount = 0;
}

// Fills one cell and returns its row, or -1 when the abonent is a DECT router or the list is full.
// Row -1 asks for the first free cell from `nextRow` on, with a new one appended if there is none;
// any other row is used as given, replacing its occupant.
int ControlListModel::AssignToCell(AbonentEntry& abonent, const QPersistentModelIndex& index, int row, int nextRow)
{
    if (IsDectRouter(abonent))
        return -1;
    if (row == -1)
    {
        // The start is limited to the list's end, since an iterator beyond it would be undefined
        // behaviour.
        const auto free = std::find_if(m_cells.begin() + std::min<std::ptrdiff_t>(nextRow, rowCount()), m_cells.end(),
                                       [](const Cell& cell) { return !cell.Assigned(); });
        if (free == m_cells.end())
        {
            if (m_cells.size() >= kMaxCells)
                return -1;
            addCells(1);
            row = rowCount() - 1;
        }
        else
            row = static_cast<int>(free - m_cells.begin());
    }
    else if (static_cast<std::size_t>(row) >= m_cells.size())
    {
        // A row past the end also creates the free cells before it: row 6 in a list of 4 gives 7
        // cells, with 4 and 5 free.
        if (!GrowTo(static_cast<std::size_t>(row) + 1))
            return -1;
    }
    else
        NotifyLeaving(m_cells[static_cast<std::size_t>(row)]);

    // Taken only now, because growing the vector above may move its cells and leave an earlier
    // reference dangling.
    Cell& cell = m_cells[static_cast<std::size_t>(row)];
    cell.abonentId = abonent.data.abonentId;
    cell.deviceId = abonent.device ? abonent.device->data.deviceId : abonent.data.deviceId;
    cell.treeIndex = index;
    cell.entry = abonent.GetSelfRef();
    cell.highlighted = false;
    cell.selected = false;
    cell.rightAdjacentSameGroupCount = 0;
    m_storage.StoreCell(static_cast<std::size_t>(row), cell.abonentId);
    Q_EMIT abonentAssignedToControlCell(QtCommon::ToStdWString(cell.abonentId));
    // Comes after all fields are set, since the recount it triggers reads the group title through
    // `cell.entry`.
    RowChanged(row, ControlListModelRoles());
    return row;
}

// A single abonent goes to exactly the row asked for and replaces what is there. A device with
// several abonents spreads over free cells from that row on, and is not assigned at all if the
// starting cell is taken.
void ControlListModel::assign(const QPersistentModelIndex& idx, int row)
{
    if (row < -1 || (row >= 0 && static_cast<std::size_t>(row) >= kMaxCells))
        return;
    const std::vector<AbonentEntry*> abonents = AbonentsAt(idx, false);
    if (abonents.empty())
        return;
    auto* entry = static_cast<EntryBase*>(idx.internalPointer());
    // The index given is kept even when it is a device row, as `CellObject` can resolve it to the
    // single abonent.
    if (entry->type == EntryType::Abonent || SingleAbonentOf(*static_cast<DeviceEntry*>(entry)))
    {
        (void)AssignToCell(*abonents.front(), idx, row, 0);
        return;
    }
    int nextRow = 0;
    if (row >= 0)
    {
        // Makes room for the whole device in one insertion: row 5 with three abonents in a list of
        // 4 grows it to 8, and they take rows 5, 6 and 7.
        if (static_cast<std::size_t>(row) >= m_cells.size())
            (void)GrowTo(std::min(kMaxCells, static_cast<std::size_t>(row) + abonents.size()));
        else if (m_cells[static_cast<std::size_t>(row)].Assigned())
            return;
        nextRow = row;
    }
    for (AbonentEntry* abonent : abonents)
    {
        // The index passed in is the device's row, so each abonent's own row is looked up; one
        // without a row is left out.
        const QPersistentModelIndex index = m_tree.GetAbonentPersistentModelIndex(abonent->data.abonentId);
        if (!index.isValid())
            continue;
        const int used = AssignToCell(*abonent, index, -1, nextRow);
        // The search goes on behind the cell just used, which keeps the abonents in device order
        // while skipping occupied cells.
        if (used >= 0)
            nextRow = used + 1;
    }
}

bool ControlListModel::ClearCell(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    Cell& cell = m_cells[static_cast<std::size_t>(row)];
    // Before the fields go, as the departing id is still needed to count its cells.
    NotifyLeaving(cell);
    ClearCellFields(cell);
    m_storage.StoreCell(static_cast<std::size_t>(row), QString());
    RowChanged(row, ControlListModelRoles());
    return true;
}

bool ControlListModel::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Before the erase, for the same reason as in `ClearCell`; afterwards the reference would name
    // another cell or none.
    NotifyLeaving(m_cells[static_cast<std::size_t>(row)]);
    beginRemoveRows(QModelIndex(), row, row);
    m_cells.erase(m_cells.begin() + row);
    endRemoveRows();
    m_storage.RemoveCell(static_cast<std::size_t>(row));
    // The cells now meeting at the gap may make one run of a group: the
    // counts to the left follow.
    UpdateGroupCounts(row < rowCount() ? row : row - 1);
    return true;
}

// ---------------------------------------------------------------------------
// What the views call

void ControlListModel::deleteCell(int row)
{
    if (row >= 0)
        (void)DeleteRow(row);
}

// Deletes every cell of the abonents at the index, not just the first, since one abonent may fill
// several cells.
void ControlListModel::deleteCell(const QPersistentModelIndex& idx)
{
    for (const AbonentEntry* abonent : AbonentsAt(idx, false))
    {
        const QString id = abonent->data.abonentId;
        for (int row = 0; row < rowCount();)
        {
            // After a deletion the next cell has moved into this row, so the row number stays;
            // advancing would skip the second of two neighbouring matches.
            if (m_cells[static_cast<std::size_t>(row)].abonentId == id)
            {
                if (!DeleteRow(row))
                    break;
                continue;
            }
            ++row;
        }
    }
}

void ControlListModel::deleteSelectedCells(bool reset_test_modes)
{
    // As above, the row advances only past a cell that stays.
    for (int row = 0; row < rowCount();)
    {
        if (!m_cells[static_cast<std::size_t>(row)].selected)
        {
            ++row;
            continue;
        }
        // Must come before the deletion, because the abonent's object is reached through the cell.
        if (reset_test_modes)
            if (AbonentObject* object = getAbonentObject(row);
                object && object->testMode() != OrvanelCommon::Ui::ETestMode::Off)
                (void)object->setAndResolveTestMode(OrvanelCommon::Ui::ETestMode::Off);
        if (!DeleteRow(row))
            break;
    }
}

void ControlListModel::ResetTestModes(bool selectedOnly)
{
    for (const Cell& cell : m_cells)
    {
        if (!cell.treeIndex.isValid() || (selectedOnly && !cell.selected))
            continue;
        AbonentObject* object = CellObject(cell);
        if (object && object->testMode() != OrvanelCommon::Ui::ETestMode::Off)
            (void)object->setAndResolveTestMode(OrvanelCommon::Ui::ETestMode::Off);
    }
}

void ControlListModel::deleteAllCells(bool with_storage, bool data_loaded)
{
    // Runs while the cells still exist, as the objects are found through their tree indexes.
    if (data_loaded)
        ResetTestModes(false);
    beginResetModel();
    m_cells.clear();
    endResetModel();
    if (with_storage)
        m_storage.RemoveAllCells();
    // One reset with an empty set stands for all the cells; no separate leaving signals are sent.
    Q_EMIT controlledAbonentsReset({});
}

// Builds the text for all cells of one abonent, optionally highlighting them, and returns an empty
// string when there are none. Cells are numbered from 1 for the reader: rows 0 and 2 appear as [1,
// 3].
QString ControlListModel::AbonentMessage(const AbonentEntry& abonent, bool highlight)
{
    std::vector<int> rows;
    for (std::size_t row = 0; row < m_cells.size(); ++row)
        if (m_cells[row].abonentId == abonent.data.abonentId)
            rows.push_back(static_cast<int>(row));
    if (highlight)
        for (const int row : rows)
        {
            m_cells[static_cast<std::size_t>(row)].highlighted = true;
            RowChanged(row, {kCellHighlightedRole});
        }
    if (rows.empty())
        return {};
    const QString title = abonent.GetTitleOrId();
    if (rows.size() == 1)
        return tr("Abonent %1 is already assigned to control cell %2").arg(title).arg(rows.front() + 1);
    QString text = tr("Abonent %1 is already assigned to control cells [").arg(title) + QString::number(rows.front() + 1);
    for (std::size_t i = 1; i < rows.size(); ++i)
        text += QStringLiteral(", %1").arg(rows[i] + 1);
    return text + QLatin1Char(']');
}

// Joins one line per abonent that has a cell already; an empty result means that none has.
QString ControlListModel::checkAlreadyAssigned(const QPersistentModelIndex& idx, bool highlight)
{
    QStringList messages;
    for (const AbonentEntry* abonent : AbonentsAt(idx, false))
        if (QString message = AbonentMessage(*abonent, highlight); !message.isEmpty())
            messages.append(message);
    return messages.join(QLatin1Char('\n'));
}

void ControlListModel::resetHighlight()
{
    for (int row = 0; row < rowCount(); ++row)
        if (m_cells[static_cast<std::size_t>(row)].highlighted)
        {
            m_cells[static_cast<std::size_t>(row)].highlighted = false;
            RowChanged(row, {kCellHighlightedRole});
        }
}

int ControlListModel::getFirstHighlightedRow()
{
    for (std::size_t row = 0; row < m_cells.size(); ++row)
        if (m_cells[row].Assigned() && m_cells[row].highlighted)
            return static_cast<int>(row);
    return -1;
}

int ControlListModel::getLastSelectedRow() const
{
    for (int row = rowCount() - 1; row >= 0; --row)
        if (m_cells[static_cast<std::size_t>(row)].selected)
            return row;
    return -1;
}

void ControlListModel::clearDevAboCells(const QPersistentModelIndex& idx)
{
    // Asks for all abonents of the device, unlike the other calls that take an index, so cells of
    // abonents without a tree row of their own are emptied too.
    for (const AbonentEntry* abonent : AbonentsAt(idx, true))
        for (int row = 0; row < rowCount(); ++row)
            if (m_cells[static_cast<std::size_t>(row)].abonentId == abonent->data.abonentId)
                (void)ClearCell(row);
}

void ControlListModel::clearAbonent(int row)
{
    if (row >= 0)
        (void)ClearCell(row);
}

void ControlListModel::clearSelectedAbonents(bool reset_test_modes)
{
    if (reset_test_modes)
        ResetTestModes(true);
    // Clearing keeps the rows in place, so a plain count upwards visits each one; the selection
    // goes with the other fields.
    for (int row = 0; row < rowCount(); ++row)
        if (m_cells[static_cast<std::size_t>(row)].selected && !ClearCell(row))
            break;
}

// Keeps the number of cells, in contrast to `deleteAllCells`. The group counts need no recount,
// because each cell's own is set to 0 inside the reset.
void ControlListModel::clearAllAbonents(bool with_storage)
{
    ResetTestModes(false);
    beginResetModel();
    for (Cell& cell : m_cells)
        ClearCellFields(cell);
    endResetModel();
    if (with_storage)
        m_storage.ClearAllCells();
    Q_EMIT controlledAbonentsReset({});
}

AbonentObject* ControlListModel::getAbonentObject(int row) const
{
    if (row < 0 || row >= rowCount() || !m_cells[static_cast<std::size_t>(row)].Assigned())
        return nullptr;
    return CellObject(m_cells[static_cast<std::size_t>(row)]);
}

AbonentObject* ControlListModel::getAbonentObject(const QString& abonent_id) const
{
    // An abonent in several cells is answered from the first of them.
    for (const Cell& cell : m_cells)
        if (cell.Assigned() && cell.abonentId == abonent_id)
            return CellObject(cell);
    return nullptr;
}

int ControlListModel::getFirstAbonentRow(const QString& abonent_id)
{
    for (std::size_t row = 0; row < m_cells.size(); ++row)
        if (m_cells[row].Assigned() && m_cells[row].abonentId == abonent_id)
            return static_cast<int>(row);
    return -1;
}

void ControlListModel::selectCell(int row, bool select)
{
    if (row < 0 || row >= rowCount())
        return;
    m_cells[static_cast<std::size_t>(row)].selected = select;
    RowChanged(row, {kCellSelectedRole});
}

void ControlListModel::clearSelection()
{
    for (int row = 0; row < rowCount(); ++row)
        if (m_cells[static_cast<std::size_t>(row)].selected)
        {
            m_cells[static_cast<std::size_t>(row)].selected = false;
            RowChanged(row, {kCellSelectedRole});
        }
}

bool ControlListModel::inMultipleSelection()
{
    return std::count_if(m_cells.begin(), m_cells.end(), [](const Cell& cell) { return cell.selected; }) > 1;
}

// One selected cell with an active test mode is enough for true; the number of selected cells is
// not looked at, that is what `inMultipleSelection` tests.
bool ControlListModel::inMultipleSelectionWithTestModes()
{
    return std::any_of(m_cells.begin(), m_cells.end(), [this](const Cell& cell) {
        if (!cell.selected || !cell.Assigned())
            return false;
        const AbonentObject* object = CellObject(cell);
        return object && object->testMode() != OrvanelCommon::Ui::ETestMode::Off;
    });
}

// `source_row` is where the dragged abonent ends up; its present row is found by id, the first one
// if it has several. The cells between move one step towards the gap: with A B C D, dragging A to
// row 2 gives B C A D. No assigned or removed signal is sent, since the same abonents stay in the
// list.
void ControlListModel::shiftCells(const QString& dragged_abo_id, int source_row)
{
    if (source_row < 0 || source_row >= rowCount())
        return;
    const auto found = std::find_if(m_cells.begin(), m_cells.end(),
                                    [&](const Cell& cell) { return cell.abonentId == dragged_abo_id; });
    // An abonent in no cell has nothing to move; another cell must keep
    // its abonent.
    if (dragged_abo_id.isEmpty() || found == m_cells.end())
        return;
    const int from = static_cast<int>(found - m_cells.begin());
    if (from == source_row)
        return;
    // A copy, because the first step of the loop overwrites this cell. Highlight and selection
    // travel with it.
    const Cell dragged = *found;
    const int step = from < source_row ? 1 : -1;
    for (int j = from; j != source_row; j += step)
    {
        m_cells[static_cast<std::size_t>(j)] = m_cells[static_cast<std::size_t>(j + step)];
        m_storage.StoreCell(static_cast<std::size_t>(j), m_cells[static_cast<std::size_t>(j)].abonentId);
        RowChanged(j, ControlListModelRoles());
    }
    m_cells[static_cast<std::size_t>(source_row)] = dragged;
    m_storage.StoreCell(static_cast<std::size_t>(source_row), dragged.abonentId);
    RowChanged(source_row, ControlListModelRoles());
}

// Leaves only abonents of one device in the cells. With A1, B1 and a free cell, and a device B
// that has B1 and B2, A1's cell is emptied, B1 stays in row 1 and B2 takes the freed row 0.
void ControlListModel::setDeviceAbonentsCells(const QString& deviceId)
{
    std::set<QString> kept;
    const int count = rowCount();
    for (int row = 0; row < count; ++row)
    {
        Cell& cell = m_cells[static_cast<std::size_t>(row)];
        if (!cell.Assigned())
            continue;
        if (cell.deviceId == deviceId)
        {
            kept.insert(cell.abonentId);
            continue;
        }
        ClearCellFields(cell);
        RowChanged(row, ControlListModelRoles());
    }
    const DeviceEntry* device = m_devices.FindDevice(deviceId);
    // An unknown device adds nothing, but the cells of other devices have been emptied by then.
    if (!device)
        return;
    // Row -1 fills the cells freed above before new ones are appended; an abonent without a tree
    // row gives an invalid index, which `assign` ignores.
    for (const AbonentEntry& abonent : device->abonents)
        if (!kept.contains(abonent.data.abonentId))
            assign(m_tree.GetAbonentPersistentModelIndex(abonent.data.abonentId), -1);
}

// ---------------------------------------------------------------------------
// Restore, and the tree's changes

void ControlListModel::RestoreCells()
{
    // Done first, while the old cells can still lead to their objects.
    ResetTestModes(false);
    beginResetModel();
    m_cells.clear();
    endResetModel();
    Q_EMIT controlledAbonentsReset({});
    std::set<std::wstring> restored;
    // The loop reads a copy of the ids, because `addCells` and `assign` write to the same storage
    // while it runs.
    const std::vector<std::wstring> stored = m_storage.GetCells();
    for (std::size_t row = 0; row < stored.size() && row < kMaxCells; ++row)
    {
        // Every stored position gets its cell, even an empty one or one whose abonent is not in
        // the tree, so the later ids keep their rows.
        addCells(1);
        if (stored[row].empty())
            continue;
        const QPersistentModelIndex index = m_tree.GetAbonentPersistentModelIndex(QtCommon::ToQString(stored[row]));
        if (!index.isValid())
            continue;
        assign(index, static_cast<int>(row));
        // `assign` can refuse an abonent without telling, so the cell itself is asked before the
        // id is reported as restored.
        if (m_cells[row].Assigned())
            restored.insert(stored[row]);
    }
    for (int row = rowCount() - 1; row >= 0; --row)
        UpdateGroupCounts(row);
    Q_EMIT controlledAbonentsReset(restored);
}

// Forwards a change of an abonent to each cell that shows it; a title change among the roles also
// renews the group counts.
void ControlListModel::OnControlModelDataChanged(const QString& abonentId, const QList<int>& roles)
{
    if (roles.isEmpty() || abonentId.isEmpty())
        return;
    for (int row = 0; row < rowCount(); ++row)
        if (m_cells[static_cast<std::size_t>(row)].abonentId == abonentId)
            RowChanged(row, roles);
}

// A cell with an id but without a valid tree index has lost its abonent. It is emptied but keeps
// its row, and the device is announced instead of the abonent.
void ControlListModel::CheckRemovedAbonents()
{
    for (int row = 0; row < rowCount(); ++row)
    {
        Cell& cell = m_cells[static_cast<std::size_t>(row)];
        if (cell.abonentId.isEmpty() || cell.treeIndex.isValid())
            continue;
        ClearCellFields(cell);
        RowChanged(row, ControlListModelRoles());
        // Still the device of the abonent just dropped, as `ClearCellFields` does not touch
        // `deviceId`.
        Q_EMIT abonentRemovedDeviceNotify(QtCommon::ToStdWString(cell.deviceId));
    }
    m_removalCheckPending = false;
}

void ControlListModel::OnTreeReset()
{
    // A reset of the tree (a load, new columns, a new language) drops every
    // persistent index without announcing rows: each cell finds its abonent
    // again by its id; one that is gone goes as a removal would.
    for (Cell& cell : m_cells)
    {
        if (cell.abonentId.isEmpty())
            continue;
        cell.treeIndex = m_tree.GetAbonentPersistentModelIndex(cell.abonentId);
        const AbonentEntry* abonent = m_devices.FindAbonent(cell.abonentId);
        // The link is renewed only if the abonent has both a tree row and an entry; otherwise an
        // empty link replaces the old one, so no entry from before the reset is read.
        cell.entry = cell.treeIndex.isValid() && abonent ? abonent->GetSelfRef() : EntryLink<AbonentEntry>();
    }
    if (!m_cells.empty())
    {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), ControlListModelRoles());
        // From right to left, since each count builds on its right neighbour's.
        for (int row = rowCount() - 1; row >= 0; --row)
            UpdateGroupCounts(row);
    }
    // Called directly, as the lookup above has left an invalid index in each cell whose abonent is
    // gone.
    CheckRemovedAbonents();
}
} // namespace OrvAdmin::Ui
