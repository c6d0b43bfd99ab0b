#pragma once
// The operator matrix editor's table: the buttons of one matrix layout as a
// grid (button i sits in row i / columns, column i % columns) and the local
// edits of that layout (title, row and column counts, number of buttons,
// which abonent or channel slot each button shows, buttons inserted and
// removed), sent to the server as one layout create or change request.
//
// QML makes one per editor view and sets `intercomDataManager` and
// `layoutId` (empty for a layout being created). The model shows the
// manager's stored layout until the first edit, then its own edited copy,
// and tells whether the copy differs from the stored layout. It never
// changes the stored layout: the manager's notification of the layout
// brings the server's state. A notification of another administrator's
// change keeps the copy (and `modified` follows the new stored layout);
// the one that answers this model's own `applyChanges`, a deletion of the
// layout and every reload drop it.
//
// The data manager sits above the models, so the model holds it as a plain
// QObject and reaches it through the data-source and editor interfaces its
// cast answers, and through its signals by name. An object that answers
// none of them counts as no manager. GUI thread only.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class EntryBase;
class IMatrixLayoutOwner;
class IMatrixLayoutsSource;
class IUiDataEditor;
class MatrixButtonEntry;
class MatrixLayoutEntry;
class QmlBridge;

class MatrixButtonsTableModel : public QAbstractTableModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString layoutId READ layoutId WRITE setLayoutId NOTIFY layoutIdChanged)
    Q_PROPERTY(QString layoutTitle READ layoutTitle WRITE setLayoutTitle NOTIFY layoutTitleChanged)
    Q_PROPERTY(QObject* intercomDataManager READ intercomDataManager WRITE setIntercomDataManager NOTIFY
                   intercomDataManagerChanged)
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)
    Q_PROPERTY(int buttonRowCount READ buttonRowCount WRITE setButtonRowCount NOTIFY buttonRowCountChanged)
    Q_PROPERTY(int buttonColumnCount READ buttonColumnCount WRITE setButtonColumnCount NOTIFY
                   buttonColumnCountChanged)
    Q_PROPERTY(int buttonsCount READ buttonsCount WRITE setButtonsCount NOTIFY buttonsCountChanged)

public:
    // The cell roles, from 0: role 0 (Qt's display role number) is the
    // button's address. 2 and 3 have no role name; QML reads them with
    // `data(index, role)`.
    enum class Role
    {
        EntryPtr = 0,
        DeviceConnectionState,
        AbonentEntryPtr,
        SelfIcomAbonentEntryPtr,
        AbonentId,
        AbonentTitleOrId,
        AbonentAliasOrTitleOrId,
        AbonentTestMode,
        FreeSlotType,
        ChannelSlotOccupied,
        ChannelSlotIdx,
        ChannelSlotPrefix,
        MatrixGroupTitle,
        MatrixGroupColor,
        RightAdjacentSameGroupCount,
        VuIndicator,
        MatrixConnectionId,
        MatrixConnectionType,
        MatrixConnectionRole,
        MatrixConnectionOperationMode,
        MatrixConnectionState,
        MatrixConnectionBlocked,
        MatrixConnectionHasReplicationMaster,
    };
    Q_ENUM(Role)

    // The editor's range of the number of buttons; a count outside it
    // changes nothing.
    static constexpr int kMaxButtons = 1000;

    explicit MatrixButtonsTableModel(QObject* parent = nullptr);
    ~MatrixButtonsTableModel() override;

    QString layoutId() const { return m_layoutId; }
    void setLayoutId(const QString& id);
    QString layoutTitle() const;
    void setLayoutTitle(const QString& title);
    QObject* intercomDataManager() const { return m_manager.data(); }
    void setIntercomDataManager(QObject* manager);
    // The edited copy differs from the stored layout; false for a layout
    // being created.
    bool modified() const;
    // The layout's row count attribute: it does not shape the grid.
    int buttonRowCount() const;
    // A negative count changes nothing; 0 leaves the grid without cells.
    void setButtonRowCount(int count);
    int buttonColumnCount() const;
    void setButtonColumnCount(int count);
    int buttonsCount() const;
    void setButtonsCount(int count);

    // The grid: as many columns as the layout has (none below 1), as many
    // rows as its buttons fill. A cell past the last button is a valid index
    // without an entry, whose data is invalid.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Sends the edited copy as a change request (a create request for a
    // layout without id); its request id, -1 when nothing was sent (no
    // manager, no edit, the client refused).
    Q_INVOKABLE int applyChanges();
    // Drops the edited copy and shows the stored layout again (a fresh
    // default layout for an empty id).
    Q_INVOKABLE void resetChanges();
    // Assigns the abonent or slot at `entry_ptr` (0 or an unknown address
    // empties the button) to a button: by grid position, by the address of
    // a button of this layout, or by a cell index.
    Q_INVOKABLE void assignToButton(int row, int column, qulonglong entry_ptr);
    Q_INVOKABLE void assignToButton(qulonglong dest_button_entry_ptr, qulonglong source_entry_ptr);
    Q_INVOKABLE void assignToButton(const QModelIndex& button_idx, qulonglong entry_ptr);
    // The cell that shows a button of this layout; invalid otherwise.
    Q_INVOKABLE QPersistentModelIndex getPersistentModelIndex(qulonglong entry_base_ptr) const;
    Q_INVOKABLE void removeButton(qulonglong entry_base_ptr);
    Q_INVOKABLE void removeButton(const QModelIndex& button_idx);
    // An empty button after the given one; the buttons behind it move one
    // cell on.
    Q_INVOKABLE void insertButtonAfter(qulonglong entry_base_ptr);
    Q_INVOKABLE void insertButtonAfter(const QModelIndex& button_idx);
    // The hover text of a button; "" for an address that is no button.
    Q_INVOKABLE QString getButtonDescription(qulonglong entry_base_ptr) const;

Q_SIGNALS:
    void layoutIdChanged();
    void layoutTitleChanged();
    void intercomDataManagerChanged();
    void modifiedChanged(bool modified);
    void buttonRowCountChanged();
    void buttonColumnCountChanged();
    void buttonsCountChanged();

private Q_SLOTS:
    // The manager's signals, connected by name.
    void onLayoutNotified(const QString& id);
    void onLayoutDeleted(const QString& id);
    void onAbonentDataChanged(const QString& abonentId, const QList<int>& roles);
    void onButtonDataChanged(quint64 buttonEntryPtr, const QList<int>& roles);
    void onManagerDestroyed();

private:
    // The stored layout of the id (none for an empty id), the copy when
    // there is one, and the one shown.
    MatrixLayoutEntry* Stored() const;
    MatrixLayoutEntry* Shown() const;
    // The copy every edit works on, made from the stored layout on first
    // use (a layout being created has its default copy from the start);
    // null without a manager or without a layout of the id.
    MatrixLayoutEntry* Editable();
    // Whether an edit has a copy to work on.
    bool CanEdit() const;
    // The columns of the shown layout; 0 without one or below 1.
    std::size_t Columns() const;
    // The shown layout's button at a grid position; null for an empty or
    // outside cell.
    MatrixButtonEntry* ButtonAt(int row, int column) const;
    // The position a button stands for in `layout`: its own for a button of
    // that layout, the same position for a button of the other copy of the
    // layout (stored or edited); none for a button of another layout or a
    // position past the end.
    bool PositionIn(const MatrixLayoutEntry& layout, const MatrixButtonEntry& button, std::size_t& position) const;
    // The editable copy's button for an address, a cell, a position.
    MatrixButtonEntry* EditableButton(const EntryBase* entry);
    MatrixButtonEntry* EditableButtonAt(const QModelIndex& cell);
    QModelIndex CellOf(std::size_t position) const;

    // Drops the copy and shows the stored layout again, in one reset (the
    // InReset form for a caller that holds the reset).
    void Reload();
    void ReloadInReset();
    // The edit steps around a change of the copy: the title and sizes
    // signal a layout being created as modified, and every edit reports a
    // change of `modified`.
    void AfterSizeEdit(bool modifiedBefore);
    void ReportModified();
    // Stores a grid size (columns or rows) of the copy in a reset; false
    // when nothing changed.
    bool SetGridSize(std::uint64_t MatrixLayoutEntry::*size, int count, int shown);
    void InsertOrRemove(const EntryBase* entry, bool insert);
    void InsertOrRemoveAt(std::size_t position, bool insert);
    void Assign(MatrixButtonEntry& button, const EntryBase* source);
    // Recomputes the shown layout's same-group runs and tells the cells of
    // the position's row up to it.
    void SignalRowGroupRuns(std::size_t position);
    bool HasWholeAbonentButton(const MatrixLayoutEntry& layout, const AbonentEntry& abonent,
                               const MatrixButtonEntry& except) const;
    QString AbonentDescription(const AbonentEntry* abonent) const;

    QString m_layoutId;
    QPointer<QObject> m_manager;
    IMatrixLayoutsSource* m_layouts = nullptr;
    IUiDataEditor* m_editor = nullptr;
    IMatrixLayoutOwner* m_owner = nullptr;
    QPointer<QmlBridge> m_bridge;
    std::unique_ptr<MatrixLayoutEntry> m_edited;
    // The `modified` value last reported.
    bool m_reportedModified = false;
    // The request of the last `applyChanges` of an existing layout while
    // its answer has not come: the next notification of the layout is
    // that answer. -1 when none.
    int m_pendingApply = -1;
};
} // namespace OrvAdmin::Ui
