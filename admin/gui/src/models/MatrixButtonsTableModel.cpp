/*
 * Shows one matrix layout as a grid of buttons and lets the user edit it without touching the
 * manager's own entry. Reads go through Shown(): the edited copy when there is one, otherwise the
 * stored layout, looked up by its id. The first edit makes the copy through Editable(),
 * applyChanges() sends it, and the manager's notification of the layout drops it. Indexes carry
 * button addresses, so Editable() remaps the persistent ones and the larger changes run inside a
 * model reset. An empty layout id stands for a layout being created, which exists only as a copy.
 */
#include "models/MatrixButtonsTableModel.h"

#include "bridge/QmlBridge.h"
#include "editor/UiDataEditor.h"
#include "entries/AbonentEntry.h"
#include "entries/EntryBase.h"
#include "entries/EntryCasts.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "models/ItemModelRoles.h"
#include "objects/IMatrixLayoutsSource.h"
#include "objects/RequestFailureLink.h"
#include "qtsupport/QtText.h"
#include "rest_api/Layout.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <climits>
#include <optional>
#include <set>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;
using ButtonRole = MatrixButtonsTableModel::Role;

constexpr int R(ButtonRole role) { return static_cast<int>(role); }

QVariant AddressOf(const EntryBase* entry)
{
    // Entries travel through QML as plain numbers and come back through EntryFromAddress(); 0
    // stands for no entry.
    return QVariant::fromValue<qulonglong>(entry != nullptr ? EntryAddress(entry) : 0);
}

// Qt counts rows and columns in int, the layout in unsigned 64-bit numbers: 3000000000 becomes
// 2147483647 and does not turn negative.
int ClampToInt(std::uint64_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

// The layout's title is part of what the editor changes, though layout
// equality leaves it out.
bool SameLayout(const MatrixLayoutEntry& a, const MatrixLayoutEntry& b) { return a == b && a.title == b.title; }

// The interface a QObject's cast answers under `name`, null when none.
template <class T> T* CastTo(QObject* object, const char* name)
{
    // The cast goes through void*, so the compiler cannot check it: `name` must be the name of T
    // itself, or the pointer would be read as the wrong type.
    return object != nullptr ? static_cast<T*>(object->qt_metacast(name)) : nullptr;
}
} // namespace

MatrixButtonsTableModel::MatrixButtonsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The copy's buttons leave their abonents' lists while the manager lives.
MatrixButtonsTableModel::~MatrixButtonsTableModel() = default;

// ---------------------------------------------------------------- layouts

MatrixLayoutEntry* MatrixButtonsTableModel::Stored() const
{
    // The entry is looked up at each call and never kept, so a layout the manager has replaced or
    // deleted leaves no old pointer in this model.
    if (m_layouts == nullptr || m_layoutId.isEmpty())
        return nullptr;
    return m_layouts->FindMatrixLayout(m_layoutId);
}

// The copy wins while it exists, even if the stored layout has changed in the meantime.
MatrixLayoutEntry* MatrixButtonsTableModel::Shown() const { return m_edited ? m_edited.get() : Stored(); }

// Makes the copy on the first edit and returns the same one afterwards. The result can be null, so
// callers either ask CanEdit() first or test it.
MatrixLayoutEntry* MatrixButtonsTableModel::Editable()
{
    if (m_edited)
        return m_edited.get();
    // A layout being created has its copy from the start; a layout id the
    // manager does not hold (one just deleted) has nothing to edit.
    const MatrixLayoutEntry* stored = Stored();
    if (stored == nullptr)
        return nullptr;
    m_edited = std::make_unique<MatrixLayoutEntry>(m_owner, *stored, stored->index);
    // The cells show the copy's buttons from now on: indexes kept by the
    // views follow them (the values are the same).
    const QModelIndexList kept = persistentIndexList();
    // An index holds the address of its button, and indexes with different addresses are not
    // equal. index() already reads from the copy at this point, so the same row and column give an
    // index to the copy's button.
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (const QModelIndex& cell : kept)
        moved.append(index(cell.row(), cell.column()));
    changePersistentIndexList(kept, moved);
    return m_edited.get();
}

// Answers without making a copy, so an edit that is refused leaves the model as it was.
bool MatrixButtonsTableModel::CanEdit() const { return m_edited || Stored() != nullptr; }

std::size_t MatrixButtonsTableModel::Columns() const
{
    const MatrixLayoutEntry* shown = Shown();
    // Zero when no layout is shown. Callers test for it before they divide by it.
    return shown != nullptr ? static_cast<std::size_t>(shown->btnFieldColumns) : 0;
}

bool MatrixButtonsTableModel::modified() const
{
    const MatrixLayoutEntry* stored = Stored();
    // A layout being created has nothing stored to compare with and so never counts as modified.
    // Edits that are taken back by hand make the copy equal again, and this turns false.
    return m_edited && stored != nullptr && !SameLayout(*m_edited, *stored);
}

// ---------------------------------------------------------------- grid

QModelIndex MatrixButtonsTableModel::index(int row, int column, const QModelIndex& parent) const
{
    // A column below columnCount() also proves that a layout is shown, so the lines below need no
    // null test.
    if (parent.isValid() || row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return {};
    const MatrixLayoutEntry* shown = Shown();
    const std::size_t position = static_cast<std::size_t>(row) * Columns() + static_cast<std::size_t>(column);
    // A cell past the last button of the last row is still a cell of the
    // grid: a valid index without an entry.
    const MatrixButtonEntry* button = position < shown->buttons.size() ? &shown->buttons[position] : nullptr;
    return createIndex(row, column, button);
}

int MatrixButtonsTableModel::rowCount(const QModelIndex& parent) const
{
    const std::size_t columns = Columns();
    if (parent.isValid() || columns == 0)
        return 0;
    const std::size_t buttons = Shown()->buttons.size();
    // Rounds up so that a last row that is only partly filled counts: 10 buttons in 4 columns give
    // (10 + 3) / 4 = 3 rows. The rows follow from the buttons, not from the layout's btnFieldRows,
    // which buttonRowCount() reports.
    return ClampToInt((buttons + columns - 1) / columns);
}

int MatrixButtonsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ClampToInt(Columns());
}

MatrixButtonEntry* MatrixButtonsTableModel::ButtonAt(int row, int column) const
{
    const std::size_t columns = Columns();
    // The column is checked against the width because a column too far would otherwise land in the
    // next row: with 4 columns, row 0 and column 5 would give position 5, which is row 1, column
    // 1.
    if (row < 0 || column < 0 || static_cast<std::size_t>(column) >= columns)
        return nullptr;
    MatrixLayoutEntry* shown = Shown();
    const std::size_t position = static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column);
    return position < shown->buttons.size() ? &shown->buttons[position] : nullptr;
}

QModelIndex MatrixButtonsTableModel::CellOf(std::size_t position) const
{
    const std::size_t columns = Columns();
    if (columns == 0)
        return {};
    // The reverse of row * columns + column: with 4 columns, position 6 is row 1, column 2.
    return index(ClampToInt(position / columns), static_cast<int>(position % columns));
}

QVariant MatrixButtonsTableModel::data(const QModelIndex& cell, int role) const
{
    if (!cell.isValid() || cell.model() != this)
        return {};
    // The button is found again by row and column. The address inside the index is not followed,
    // as it may belong to a layout that is no longer shown.
    const MatrixButtonEntry* button = ButtonAt(cell.row(), cell.column());
    if (button == nullptr)
        return {};
    const AbonentEntry* abonent = LinkedEntry(button->abonent);
    switch (static_cast<ButtonRole>(role))
    {
    case ButtonRole::EntryPtr:
        return AddressOf(button);
    case ButtonRole::DeviceConnectionState:
        return QVariant::fromValue(button->GetDeviceConnectionState());
    case ButtonRole::AbonentEntryPtr:
        return AddressOf(abonent);
    case ButtonRole::SelfIcomAbonentEntryPtr:
        return AddressOf(button->GetMember());
    case ButtonRole::AbonentId:
        return button->GetAbonentId();
    case ButtonRole::AbonentTitleOrId:
        return button->GetAbonentTitleOrId();
    case ButtonRole::AbonentAliasOrTitleOrId:
        return button->GetAbonentAliasOrTitleOrId();
    case ButtonRole::AbonentTestMode:
        return QVariant::fromValue(button->GetAbonentTestMode());
    case ButtonRole::FreeSlotType:
        return QVariant::fromValue(button->GetFreeSlotType());
    case ButtonRole::ChannelSlotOccupied:
        return button->IsChannelSlotOccupied();
    case ButtonRole::ChannelSlotIdx:
        return button->GetChannelSlotIdx();
    case ButtonRole::ChannelSlotPrefix:
        return button->GetChannelSlotPrefix();
    case ButtonRole::MatrixGroupTitle:
        return button->GetMatrixGroupTitle();
    case ButtonRole::MatrixGroupColor:
    {
        // The abonent and its group are both links that may be unset; either way the colour is an
        // empty string.
        const MatrixGroupEntry* group = abonent != nullptr ? LinkedEntry(abonent->matrixGroup) : nullptr;
        return group != nullptr ? group->data.color : QString();
    }
    case ButtonRole::RightAdjacentSameGroupCount:
        // The count is kept signed in the entry and handed out unsigned; a negative one would turn
        // into a huge number without the lower bound.
        return static_cast<uint>(std::max(button->rightAdjacentSameGroupCount, 0));
    case ButtonRole::VuIndicator:
        return QVariant::fromValue(button->GetVuIndicator());
    case ButtonRole::MatrixConnectionId:
        return button->GetMatrixConnectionId();
    case ButtonRole::MatrixConnectionType:
        return QVariant::fromValue(button->GetMatrixConnectionType());
    case ButtonRole::MatrixConnectionRole:
        return QVariant::fromValue(button->GetMatrixConnectionRole());
    case ButtonRole::MatrixConnectionOperationMode:
        return QVariant::fromValue(button->GetMatrixConnectionOperationMode());
    case ButtonRole::MatrixConnectionState:
        return QVariant::fromValue(button->GetMatrixConnectionState());
    case ButtonRole::MatrixConnectionBlocked:
        return button->IsMatrixConnectionBlocked();
    case ButtonRole::MatrixConnectionHasReplicationMaster:
        return button->MatrixConnectionHasReplicationMaster();
    }
    return {};
}

QHash<int, QByteArray> MatrixButtonsTableModel::roleNames() const { return MatrixButtonsTableModelRoleNames(); }

// ---------------------------------------------------------------- properties

void MatrixButtonsTableModel::setLayoutId(const QString& id)
{
    // Setting the same id again keeps the unsaved edits. Another id drops them, as Reload()
    // discards the copy.
    if (id == m_layoutId)
        return;
    m_layoutId = id;
    Reload();
    Q_EMIT layoutIdChanged();
}

void MatrixButtonsTableModel::setIntercomDataManager(QObject* manager)
{
    IMatrixLayoutsSource* layouts = CastTo<IMatrixLayoutsSource>(manager, "IMatrixLayoutsSource");
    auto* editor = CastTo<UiDataEditor>(manager, "UiDataEditor");
    IMatrixLayoutOwner* owner = CastTo<IMatrixLayoutOwner>(manager, "IMatrixLayoutOwner");
    // Anything but a data manager counts as none.
    if (layouts == nullptr || editor == nullptr || owner == nullptr)
        manager = nullptr;
    if (manager == m_manager.data())
        return;
    beginResetModel();
    // Cuts all connections from the old manager to this model, and below those from its bridge, so
    // that notifications of the old data no longer reach the new.
    if (m_manager)
        disconnect(m_manager.data(), nullptr, this, nullptr);
    if (m_bridge)
        disconnect(m_bridge.data(), nullptr, this, nullptr);
    // The copy belongs to the manager it was made over.
    m_edited.reset();
    m_manager = manager;
    m_layouts = layouts;
    m_editor = editor;
    m_owner = owner;
    m_bridge = nullptr;
    if (manager != nullptr)
    {
        // The signals are connected by their text because the manager is known here only as a
        // QObject. The signatures are matched at run time: one that does not fit gives a warning
        // and no connection, not a compile error.
        connect(manager, SIGNAL(matrixLayoutCreated(QString)), this, SLOT(onLayoutNotified(QString)));
        connect(manager, SIGNAL(matrixLayoutChanged(QString)), this, SLOT(onLayoutNotified(QString)));
        connect(manager, SIGNAL(matrixLayoutDeleted(QString)), this, SLOT(onLayoutDeleted(QString)));
        connect(manager, SIGNAL(matrixAbonentDataChanged(QString, QList<int>)), this,
                SLOT(onAbonentDataChanged(QString, QList<int>)));
        connect(manager, SIGNAL(matrixButtonDataChanged(quint64, QList<int>)), this,
                SLOT(onButtonDataChanged(quint64, QList<int>)));
        connect(manager, &QObject::destroyed, this, &MatrixButtonsTableModel::onManagerDestroyed);
        QmlBridge& bridge = m_editor->GetQmlBridge();
        m_bridge = &bridge;
        // A failed apply leaves the copy in place for another try. Clearing the pending id matters
        // too: onLayoutNotified() would otherwise take the next change of the layout for the
        // answer and discard the edits.
        ConnectRequestFailed(bridge, *this, [this](int requestId) {
            if (requestId == m_pendingApply)
                m_pendingApply = -1;
        });
    }
    // The reset is already open here, so the variant that does not open one of its own is used.
    ReloadInReset();
    endResetModel();
    Q_EMIT intercomDataManagerChanged();
}

QString MatrixButtonsTableModel::layoutTitle() const
{
    const MatrixLayoutEntry* shown = Shown();
    return shown != nullptr ? shown->title : QString();
}

int MatrixButtonsTableModel::buttonRowCount() const
{
    const MatrixLayoutEntry* shown = Shown();
    // The layout's own row setting, which may differ from rowCount(): that one is computed from
    // the buttons.
    return shown != nullptr ? ClampToInt(shown->btnFieldRows) : 0;
}

int MatrixButtonsTableModel::buttonColumnCount() const { return ClampToInt(Columns()); }

int MatrixButtonsTableModel::buttonsCount() const
{
    const MatrixLayoutEntry* shown = Shown();
    return shown != nullptr ? ClampToInt(shown->buttons.size()) : 0;
}

// Signals only when the state flips. The last reported state is kept because modified() is
// computed anew each time and has no memory of what the listeners were told.
void MatrixButtonsTableModel::ReportModified()
{
    const bool now = modified();
    if (now == m_reportedModified)
        return;
    m_reportedModified = now;
    Q_EMIT modifiedChanged(now);
}

void MatrixButtonsTableModel::AfterSizeEdit(bool modifiedBefore)
{
    // A layout being created never reads modified, yet its editor learns of
    // every edit of its sizes and title.
    if (!modifiedBefore && Stored() == nullptr)
        Q_EMIT modifiedChanged(true);
    ReportModified();
}

void MatrixButtonsTableModel::setLayoutTitle(const QString& title)
{
    // CanEdit() is tested last but before Editable() is dereferenced below. The same title makes
    // no copy.
    if (title == layoutTitle() || !CanEdit())
        return;
    const bool before = modified();
    Editable()->title = title;
    Q_EMIT layoutTitleChanged();
    AfterSizeEdit(before);
}

// Serves both sizes through a pointer to the member. `shown` is the value the property reports
// now; an equal count is refused, so the caller signals only a real change.
bool MatrixButtonsTableModel::SetGridSize(std::uint64_t MatrixLayoutEntry::*size, int count, int shown)
{
    // The layout keeps its sizes unsigned: a negative count has no place.
    if (count < 0 || count == shown || !CanEdit())
        return false;
    const bool before = modified();
    // A new width moves nearly every button: with 12 buttons, going from 4 to 6 columns turns 3
    // rows into 2, and the button at position 5 goes from row 1, column 1 to row 0, column 5.
    // Indexes cannot follow that one by one, hence the reset.
    beginResetModel();
    MatrixLayoutEntry& layout = *Editable();
    // Zero is accepted. Without columns the grid has no cells, yet the buttons stay in the layout
    // and show again once a width is set.
    layout.*size = static_cast<std::uint64_t>(count);
    // Which buttons stand side by side depends on the width, so the counts are computed again
    // before the views read them.
    layout.UpdateRightAdjacentCounts();
    endResetModel();
    AfterSizeEdit(before);
    return true;
}

void MatrixButtonsTableModel::setButtonColumnCount(int count)
{
    if (SetGridSize(&MatrixLayoutEntry::btnFieldColumns, count, buttonColumnCount()))
        Q_EMIT buttonColumnCountChanged();
}

void MatrixButtonsTableModel::setButtonRowCount(int count)
{
    if (SetGridSize(&MatrixLayoutEntry::btnFieldRows, count, buttonRowCount()))
        Q_EMIT buttonRowCountChanged();
}

void MatrixButtonsTableModel::setButtonsCount(int count)
{
    // The upper limit is tested before anything is made, as the count comes from outside and each
    // button is an entry of its own.
    if (count < 0 || count > kMaxButtons || count == buttonsCount() || !CanEdit())
        return;
    const bool before = modified();
    beginResetModel();
    MatrixLayoutEntry& layout = *Editable();
    const auto wanted = static_cast<std::size_t>(count);
    // Shrinking drops buttons from the end together with what was assigned to them; growing keeps
    // the present ones where they are.
    if (wanted < layout.buttons.size())
        layout.buttons.erase(layout.buttons.begin() + static_cast<std::ptrdiff_t>(wanted), layout.buttons.end());
    else
        layout.EnsureButtons(wanted);
    layout.UpdateRightAdjacentCounts();
    endResetModel();
    AfterSizeEdit(before);
    Q_EMIT buttonsCountChanged();
}

// ---------------------------------------------------------------- edits

void MatrixButtonsTableModel::Reload()
{
    // Discards the copy together with its unsaved edits. The reset is needed because the cells
    // point at other buttons afterwards.
    beginResetModel();
    ReloadInReset();
    endResetModel();
}

// Must run between beginResetModel() and endResetModel(); each caller opens the reset itself. The
// property signals go out without comparing old and new values, as the whole layout may be a
// different one.
void MatrixButtonsTableModel::ReloadInReset()
{
    m_edited.reset();
    // The request that was under way belonged to the copy just dropped; its failure will no longer
    // match.
    m_pendingApply = -1;
    // A layout being created starts as the manager's default layout.
    if (m_layouts != nullptr && m_layoutId.isEmpty())
    {
        m_edited = std::make_unique<MatrixLayoutEntry>(m_owner);
        m_edited->SetDefaults();
        m_edited->UpdateRightAdjacentCounts();
    }
    // Set directly and followed by an unconditional signal, so that ReportModified() starts from
    // what the listeners have been told.
    m_reportedModified = false;
    Q_EMIT layoutTitleChanged();
    Q_EMIT modifiedChanged(false);
    Q_EMIT buttonRowCountChanged();
    Q_EMIT buttonColumnCountChanged();
    Q_EMIT buttonsCountChanged();
}

void MatrixButtonsTableModel::resetChanges()
{
    // Without a manager there is nothing to return to.
    if (m_manager)
        Reload();
}

int MatrixButtonsTableModel::applyChanges()
{
    // Without a copy nothing has been edited, so there is nothing to send; the caller sees the
    // same -1 as for a request that was not sent.
    if (m_editor == nullptr || !m_edited)
        return -1;
    auto record = std::make_shared<RestApi::Layout>();
    m_edited->FillRestLayout(*record);
    RestApi::IRestClient& client = m_editor->GetRestClient();
    // The copy's own id decides between change and create. A layout being created has none yet.
    const bool existing = !m_edited->id.isEmpty();
    const int requestId = existing ? client.ChangeMatrixLayout(record) : client.CreateMatrixLayout(record);
    // The copy stays until the manager tells of the layout; for a new
    // layout the editor resets after applying.
    if (existing && requestId != -1)
        m_pendingApply = requestId;
    return requestId;
}

bool MatrixButtonsTableModel::PositionIn(const MatrixLayoutEntry& layout, const MatrixButtonEntry& button,
                                         std::size_t& position) const
{
    // This test comes first because m_edited and Stored() may both be null: a button without a
    // layout would then compare equal to them and pass as one of ours.
    if (button.layout == nullptr)
        return false;
    // The shown layout's own button, or one of the other copy of it: the
    // stored layout while the edited copy is shown, or the reverse.
    const bool ours = button.layout == &layout ||
                      (button.layout == m_edited.get() && &layout == Stored()) ||
                      (button.layout == Stored() && &layout == m_edited.get());
    // Buttons are matched between the two copies by position alone. The limit is that of the
    // layout asked about, as the other copy may have more buttons.
    if (!ours || button.index >= layout.buttons.size())
        return false;
    position = static_cast<std::size_t>(button.index);
    return true;
}

MatrixButtonEntry* MatrixButtonsTableModel::EditableButton(const EntryBase* entry)
{
    const MatrixButtonEntry* button = ToMatrixButtonEntry(entry);
    // Only buttons of this layout make an edited copy.
    std::size_t position = 0;
    const MatrixLayoutEntry* shown = Shown();
    // All tests run against the shown layout before Editable() is called, so a button of another
    // layout does not start an edit.
    if (button == nullptr || shown == nullptr || Columns() == 0 || !PositionIn(*shown, *button, position))
        return nullptr;
    MatrixLayoutEntry* layout = Editable();
    // The address given may be that of the stored layout's button; what is returned is the copy's
    // button at the same position.
    return layout != nullptr && position < layout->buttons.size() ? &layout->buttons[position] : nullptr;
}

MatrixButtonEntry* MatrixButtonsTableModel::EditableButtonAt(const QModelIndex& cell)
{
    // An empty cell behind the last button is a valid index, so the button itself is looked for as
    // well, before a copy is made.
    if (!cell.isValid() || cell.model() != this || ButtonAt(cell.row(), cell.column()) == nullptr)
        return nullptr;
    MatrixLayoutEntry* layout = Editable();
    if (layout == nullptr)
        return nullptr;
    const std::size_t position =
        static_cast<std::size_t>(cell.row()) * Columns() + static_cast<std::size_t>(cell.column());
    return position < layout->buttons.size() ? &layout->buttons[position] : nullptr;
}

void MatrixButtonsTableModel::InsertOrRemove(const EntryBase* entry, bool insert)
{
    // A button given by address is first turned into a position in the shown layout, since the
    // address may belong to the other copy.
    const MatrixButtonEntry* button = ToMatrixButtonEntry(entry);
    std::size_t position = 0;
    const MatrixLayoutEntry* shown = Shown();
    if (button == nullptr || shown == nullptr || Columns() == 0 || !PositionIn(*shown, *button, position))
        return;
    InsertOrRemoveAt(position, insert);
}

// Inserts an empty button behind `position`, or removes the one at it. Either way the layout's
// button count changes by one and the later buttons move, across row ends too.
void MatrixButtonsTableModel::InsertOrRemoveAt(std::size_t position, bool insert)
{
    if (!CanEdit())
        return;
    beginResetModel();
    MatrixLayoutEntry& layout = *Editable();
    const bool changes = position < layout.buttons.size();
    if (changes)
    {
        // A button's position is fixed when it is made: the copy is made
        // again, the buttons behind the place made anew one on or one back.
        auto next = std::make_unique<MatrixLayoutEntry>(m_owner, layout, layout.index);
        // The number of leading buttons taken over as they are. For A, B, C and position 1,
        // inserting keeps A and B, adds an empty button and appends C; removing keeps only A and
        // appends C.
        const std::size_t keep = insert ? position + 1 : position;
        next->buttons.erase(next->buttons.begin() + static_cast<std::ptrdiff_t>(keep), next->buttons.end());
        if (insert)
            next->buttons.emplace_back(*next, next->buttons.size());
        // A removal starts one further on and so skips the button at `position`. The new index is
        // the size reached so far, which keeps index and position equal.
        for (std::size_t i = insert ? keep : keep + 1; i < layout.buttons.size(); ++i)
            next->buttons.emplace_back(*next, layout.buttons[i], next->buttons.size());
        next->UpdateRightAdjacentCounts();
        // This destroys the former copy, which `layout` still refers to: nothing may use `layout`
        // after this line.
        m_edited = std::move(next);
    }
    endResetModel();
    if (!changes)
        return;
    ReportModified();
    Q_EMIT buttonsCountChanged();
}

void MatrixButtonsTableModel::insertButtonAfter(qulonglong entry_base_ptr)
{
    InsertOrRemove(EntryFromAddress(entry_base_ptr), true);
}

void MatrixButtonsTableModel::insertButtonAfter(const QModelIndex& button_idx)
{
    // An index of another model or an empty cell is ignored. The position is computed with the
    // current width, as in index().
    if (button_idx.isValid() && button_idx.model() == this && ButtonAt(button_idx.row(), button_idx.column()))
        InsertOrRemoveAt(static_cast<std::size_t>(button_idx.row()) * Columns() +
                             static_cast<std::size_t>(button_idx.column()),
                         true);
}

void MatrixButtonsTableModel::removeButton(qulonglong entry_base_ptr)
{
    InsertOrRemove(EntryFromAddress(entry_base_ptr), false);
}

void MatrixButtonsTableModel::removeButton(const QModelIndex& button_idx)
{
    if (button_idx.isValid() && button_idx.model() == this && ButtonAt(button_idx.row(), button_idx.column()))
        InsertOrRemoveAt(static_cast<std::size_t>(button_idx.row()) * Columns() +
                             static_cast<std::size_t>(button_idx.column()),
                         false);
}

void MatrixButtonsTableModel::assignToButton(int row, int column, qulonglong entry_ptr)
{
    // Tests the place before index() is asked for it, so a wrong row or column makes no copy.
    if (ButtonAt(row, column) == nullptr)
        return;
    if (MatrixButtonEntry* button = EditableButtonAt(index(row, column)))
        Assign(*button, EntryFromAddress(entry_ptr));
}

void MatrixButtonsTableModel::assignToButton(qulonglong dest_button_entry_ptr, qulonglong source_entry_ptr)
{
    if (MatrixButtonEntry* button = EditableButton(EntryFromAddress(dest_button_entry_ptr)))
        Assign(*button, EntryFromAddress(source_entry_ptr));
}

void MatrixButtonsTableModel::assignToButton(const QModelIndex& button_idx, qulonglong entry_ptr)
{
    if (MatrixButtonEntry* button = EditableButtonAt(button_idx))
        Assign(*button, EntryFromAddress(entry_ptr));
}

// A button stands for the whole abonent when its slot holds a free slot type and not a channel
// number. Buttons for numbered channels therefore do not count, and an abonent can have several of
// those.
bool MatrixButtonsTableModel::HasWholeAbonentButton(const MatrixLayoutEntry& layout, const AbonentEntry& abonent,
                                                    const MatrixButtonEntry& except) const
{
    return std::any_of(layout.buttons.begin(), layout.buttons.end(), [&](const MatrixButtonEntry& button) {
        return &button != &except && LinkedEntry(button.abonent) == &abonent &&
               std::holds_alternative<UiE::EFreeChannelSlotType>(button.data.slot);
    });
}

// Puts what `source` stands for on the button, or leaves the button empty when the source gives no
// abonent or the abonent already has its one whole button. The button must belong to the edited
// copy, never to the stored layout.
void MatrixButtonsTableModel::Assign(MatrixButtonEntry& button, const EntryBase* source)
{
    if (button.layout == nullptr || button.layout != m_edited.get() ||
        button.layoutId != QtCommon::ToStdWString(m_layoutId) || Columns() == 0)
        return;
    // The old assignment goes first in every case. When no choice is made below, the button simply
    // stays empty.
    button.ClearAbonent();
    button.data = MatrixButtonData{};

    AbonentEntry* abonent = ToAbonentEntry(source, true);
    if (abonent != nullptr)
    {
        // Both casts read the same source. A channel slot gives the button its number, another
        // slot the permanent type, and a source that is no slot stands for the abonent as a whole.
        const SlotEntry* slot = ToSlotEntry(source, false);
        std::optional<MatrixButtonData::Slot> choice;
        if (slot != nullptr && slot->slotType == SlotType::Channel)
            choice = static_cast<int>(slot->number);
        else if (slot != nullptr)
            choice = UiE::EFreeChannelSlotType::Permanent;
        // The abonent as a whole has one button in the layout: the edited
        // one, as the user sees it (the stored layout's buttons are what
        // the edits replace).
        else if (!HasWholeAbonentButton(*button.layout, *abonent, button))
            choice = UiE::EFreeChannelSlotType::Permanent;
        if (choice)
        {
            button.data = MatrixButtonData(abonent->data.abonentId, *choice);
            button.AssignAbonent(*abonent);
        }
    }

    const QModelIndex cell = CellOf(static_cast<std::size_t>(button.index));
    // All roles are reported, since a new abonent changes nearly everything a cell shows. The
    // group counts of the cells to the left may change too and are reported separately.
    Q_EMIT dataChanged(cell, cell, MatrixButtonsTableModelRoles());
    SignalRowGroupRuns(static_cast<std::size_t>(button.index));
    ReportModified();
}

void MatrixButtonsTableModel::SignalRowGroupRuns(std::size_t position)
{
    MatrixLayoutEntry* shown = Shown();
    const std::size_t columns = Columns();
    if (shown == nullptr || columns == 0 || position >= shown->buttons.size())
        return;
    // Computed before the signal, so that the views read the new counts when they react to it.
    shown->UpdateRightAdjacentCounts();
    // A button's group matters to itself and to the cells left of it in its row, which count
    // towards the right. With 4 columns and position 6, the cells at positions 4 to 6 are
    // reported.
    const QModelIndex first = CellOf(position - position % columns);
    const QModelIndex last = CellOf(position);
    Q_EMIT dataChanged(first, last, {R(ButtonRole::RightAdjacentSameGroupCount)});
}

QPersistentModelIndex MatrixButtonsTableModel::getPersistentModelIndex(qulonglong entry_base_ptr) const
{
    const MatrixButtonEntry* button = ToMatrixButtonEntry(EntryFromAddress(entry_base_ptr));
    const MatrixLayoutEntry* shown = Shown();
    std::size_t position = 0;
    if (button == nullptr || shown == nullptr || Columns() == 0 || !PositionIn(*shown, *button, position))
        return {};
    // The index points into the shown layout, whichever copy the address came from. It follows
    // when Editable() makes a copy, but a model reset makes it invalid.
    return QPersistentModelIndex(CellOf(position));
}

// ---------------------------------------------------------------- descriptions

QString MatrixButtonsTableModel::AbonentDescription(const AbonentEntry* abonent) const
{
    // Gives "Hall: Desk 4" for the abonent "Desk 4" in the group "Hall", and "Desk 4" alone
    // without a group.
    if (abonent == nullptr)
        return {};
    const QString titleOrId = abonent->GetTitleOrId();
    const QString group = abonent->GetMatrixGroupName();
    if (titleOrId.isEmpty())
        return {};
    return group.isEmpty() ? titleOrId : QStringLiteral("%1: %2").arg(group, titleOrId);
}

// Conflicts on the slot come first, then the partner or the group of the button's connection.
// Whenever something needed for these is missing, the plain title is returned.
QString MatrixButtonsTableModel::getButtonDescription(qulonglong entry_base_ptr) const
{
    const MatrixButtonEntry* button = ToMatrixButtonEntry(EntryFromAddress(entry_base_ptr));
    if (button == nullptr)
        return {};
    const QString title = button->GetAbonentTitleOrId();

    if (const SlotEntry* slot = button->GetSlot(); slot != nullptr && slot->HasAnyConnections())
    {
        // A set of connections, not of members: a slot that takes part twice in one connection
        // counts as having one.
        std::set<const IcomConnectionEntry*> connections;
        slot->EnumerateConnections([&connections](const IcomAbonentEntry& member) {
            connections.insert(member.connection);
        });
        if (connections.size() > 1)
            return tr("%1 – slot %2 is unavailable due to multiple connections").arg(title, slot->prefix);
        if (connections.size() == 1 &&
            (*connections.begin())->data.commutationType != UiE::IntercomCommutationType::Admin)
            return tr("%1 – slot %2 is unavailable due to having non-operator intercom connection")
                .arg(title, slot->prefix);
    }

    const IcomAbonentEntry* member = button->GetMember();
    if (member == nullptr)
        return title;
    const IcomConnectionEntry& connection = *member->connection;
    // Two members have a partner, three or more a list of the others. A connection with a single
    // member falls through to the plain title.
    if (connection.members.size() == 2)
    {
        const IcomAbonentEntry* partner = member->GetPartner();
        const AbonentEntry* partnerAbonent = partner != nullptr ? partner->GetAbonentEntry() : nullptr;
        if (partnerAbonent == nullptr)
            return title;
        return tr("%1 – CONNECTION PARTNER: %2").arg(title, AbonentDescription(partnerAbonent));
    }
    if (connection.members.size() >= 3)
    {
        QStringList others;
        for (const IcomAbonentEntry& other : connection.members)
        {
            if (&other == member)
                continue;
            const AbonentEntry* abonent = other.GetAbonentEntry();
            // One member without an abonent gives up the whole list, so a group is never shown
            // with a name missing.
            if (abonent == nullptr)
                return title;
            others.append(AbonentDescription(abonent));
        }
        const QString list = others.join(QStringLiteral(", "));
        return connection.HasReplicationMaster()
                   ? tr("%1 – CONNECTION GROUP: REPLICATION: %2").arg(title, list)
                   : tr("%1 – CONNECTION GROUP: CONFERENCE: %2").arg(title, list);
    }
    return title;
}

// ---------------------------------------------------------------- manager signals

void MatrixButtonsTableModel::onLayoutNotified(const QString& id)
{
    // A layout being created has an empty id, so no notification touches its copy.
    if (id.isEmpty() || id != m_layoutId)
        return;
    // The answer to this model's own request, a copy without unsaved edits,
    // or one the stored layout now equals: the stored layout is shown.
    if (!m_edited || m_pendingApply != -1 || !m_reportedModified || !modified())
    {
        Reload();
        return;
    }
    // Another administrator's change: the user's edits stay, compared with
    // the new stored layout.
    ReportModified();
}

void MatrixButtonsTableModel::onLayoutDeleted(const QString& id)
{
    // Unsaved edits go as well. Once the manager no longer holds the id, Stored() is null, the
    // grid is empty and CanEdit() is false.
    if (!id.isEmpty() && id == m_layoutId)
        Reload();
}

void MatrixButtonsTableModel::onAbonentDataChanged(const QString& abonentId, const QList<int>& roles)
{
    const MatrixLayoutEntry* shown = Shown();
    // An empty list is dropped here: passed on to dataChanged, it would mean that every role has
    // changed.
    if (roles.isEmpty() || shown == nullptr || Columns() == 0)
        return;
    const bool groupChanged = roles.contains(R(ButtonRole::MatrixGroupTitle));
    // The loop does not stop at the first match, because an abonent can have several buttons, one
    // for each channel for instance.
    for (const MatrixButtonEntry& button : shown->buttons)
    {
        const AbonentEntry* abonent = LinkedEntry(button.abonent);
        if (abonent == nullptr || abonent->data.abonentId != abonentId)
            continue;
        const QModelIndex cell = CellOf(static_cast<std::size_t>(button.index));
        Q_EMIT dataChanged(cell, cell, roles);
        // A new group changes the counts of the cells to the left, which the signal above does not
        // cover.
        if (groupChanged)
            SignalRowGroupRuns(static_cast<std::size_t>(button.index));
    }
}

void MatrixButtonsTableModel::onButtonDataChanged(quint64 buttonEntryPtr, const QList<int>& roles)
{
    const MatrixButtonEntry* button = ToMatrixButtonEntry(EntryFromAddress(buttonEntryPtr));
    const MatrixLayoutEntry* shown = Shown();
    std::size_t position = 0;
    // The manager speaks of its own button. While a copy is shown, the cell at the same position
    // is refreshed instead.
    if (button == nullptr || shown == nullptr || Columns() == 0 || !PositionIn(*shown, *button, position))
        return;
    // The roles are handed on unchanged, so they must be numbered as this model's own.
    const QModelIndex cell = CellOf(position);
    Q_EMIT dataChanged(cell, cell, roles);
}

void MatrixButtonsTableModel::onManagerDestroyed()
{
    // The manager's entries are gone: nothing of them is read from here on,
    // and the copy, whose abonents went with them, goes too.
    m_manager = nullptr;
    // These are cleared before the reload: with m_layouts null, Stored() finds nothing and
    // ReloadInReset() does not start a new copy.
    m_layouts = nullptr;
    m_editor = nullptr;
    m_owner = nullptr;
    m_bridge = nullptr;
    beginResetModel();
    ReloadInReset();
    endResetModel();
    Q_EMIT intercomDataManagerChanged();
}
} // namespace OrvAdmin::Ui
