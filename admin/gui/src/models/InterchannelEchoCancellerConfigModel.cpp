/*
 * Shows the echo canceller pairs as a flat table and edits them ahead of the server's answer.
 * set(), remove() and activateEchoCanceller() change the local rows at once, note the edit through
 * AwaitRebuild() and send the complete list with SendConfig(). The answer arrives through
 * LoadConfig(), which rebuilds the rows and selects the edited pair wherever it now stands. A
 * failed or unsent request restores the rows from m_serverItems, the last list the server
 * reported. m_pendingRequest ties a failure to the latest request, and AwaitRebuild() must run
 * before SendConfig(), which drops the noted edit if nothing goes out.
 */
#include "models/InterchannelEchoCancellerConfigModel.h"

#include "entries/AbonentEntry.h"
#include "models/ItemModelRoles.h"
#include "objects/IDeviceDataSource.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_client/IRestClient.h"

#include <initializer_list>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using ERole = InterchannelEchoCancellerConfigRole;

constexpr int EchoRoleValue(ERole role) { return static_cast<int>(role); }

// The switch has no default, so compilers that check enumerations can report a role without a
// title. Both direction columns share one title.
QString EchoColumnText(ERole role)
{
    switch (role)
    {
    case ERole::AbonentTitle:
        return InterchannelEchoCancellerConfigModel::tr("Useful sig. Abonent");
    case ERole::AbonentId:
        return InterchannelEchoCancellerConfigModel::tr("Abonent ID");
    case ERole::AbonentIn:
    case ERole::RefAbonentIn:
        return InterchannelEchoCancellerConfigModel::tr("In/Out");
    case ERole::RefAbonentTitle:
        return InterchannelEchoCancellerConfigModel::tr("Reference sig. Abonent");
    case ERole::RefAbonentId:
        return InterchannelEchoCancellerConfigModel::tr("Ref abonent ID");
    case ERole::EchoDelayMs:
        return InterchannelEchoCancellerConfigModel::tr("Delay, ms");
    case ERole::Enabled:
        return InterchannelEchoCancellerConfigModel::tr("Enabled");
    }
    return {};
}

QString DirectionText(bool in)
{
    return in ? InterchannelEchoCancellerConfigModel::tr("In") : InterchannelEchoCancellerConfigModel::tr("Out");
}
} // namespace

InterchannelEchoCancellerConfigModel::InterchannelEchoCancellerConfigModel(RestApi::IRestClient& restClient,
                                                                           const IDeviceDataSource& devices,
                                                                           QObject* parent)
    : QAbstractTableModel(parent), m_restClient(restClient), m_devices(devices)
{
    // Captures nothing and calls tr() on each run, so running it again yields the titles in the
    // language then installed. The order of the roles is the order of the columns.
    const auto build = []
    {
        return TitledColumns(std::initializer_list<ERole>{ERole::AbonentTitle, ERole::AbonentId, ERole::AbonentIn,
                                                          ERole::RefAbonentTitle, ERole::RefAbonentId,
                                                          ERole::RefAbonentIn, ERole::EchoDelayMs, ERole::Enabled},
                             EchoRoleValue, EchoColumnText);
    };
    m_columnTexts = std::make_unique<ColumnTextsFollower>(*this, m_columns, build);
}

InterchannelEchoCancellerConfigModel::~InterchannelEchoCancellerConfigModel() = default;

// ---------------------------------------------------------------------------
// What the server reports

void InterchannelEchoCancellerConfigModel::LoadConfig(SharedRecord<RestApi::InterchannelEchoCancellerConfig> config)
{
    // A null config leaves the list empty, so the table is cleared just as for a config without
    // pairs.
    std::vector<EchoCancellerItemData> items;
    if (config)
        for (const RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem& item : config->echoCancellerItems)
            items.emplace_back(item);
    // Kept as the state to fall back to; local edits leave it alone until the next report.
    m_serverItems = items;
    // The server's word settles whatever was sent before it.
    m_pendingRequest = -1;
    ResetFromItems(items);
}

void InterchannelEchoCancellerConfigModel::Clear()
{
    // Dropped before the reset, so a slot that runs during it reads -1 from getChangedRow() and
    // not a row that is going away.
    m_awaitedEdit.reset();
    m_changedRow = -1;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    m_serverItems.clear();
    // With no request pending, a failure that arrives later for an earlier request is ignored by
    // OnRequestFailed().
    m_pendingRequest = -1;
}

void InterchannelEchoCancellerConfigModel::OnRequestFailed(int requestId)
{
    // Only the latest request counts. If 7 and then 8 were sent, a failure of 7 is ignored,
    // because 8 carried the full list including the earlier edit.
    if (m_pendingRequest < 0 || requestId != m_pendingRequest)
        return;
    m_pendingRequest = -1;
    // The edit is not coming: the server's rows come back and the views keep
    // the pair they show.
    m_awaitedEdit.reset();
    m_changedRow = -1;
    // The awaited edit is already gone, so this rebuild emits no selectChangedRow().
    ResetFromItems(m_serverItems);
}

// Replaces all rows, then reports where the awaited edit ended up. The signal has to follow
// endResetModel(), since views drop their selection on a reset and the row number refers to the
// new rows. The awaited edit is taken out before the signal, so an edit made by a slot is not
// lost.
void InterchannelEchoCancellerConfigModel::ResetFromItems(const std::vector<EchoCancellerItemData>& items)
{
    beginResetModel();
    m_rows.clear();
    for (const EchoCancellerItemData& item : items)
        m_rows.push_back(std::make_unique<EchoCancellerItemEntry>(item, this));
    endResetModel();

    // A row number says nothing about a new list: another session may have
    // added or removed pairs before the edited one. The edited pair is
    // looked up, once; a rebuild that answers no edit selects nothing.
    const std::optional<AwaitedEdit> edit = std::exchange(m_awaitedEdit, std::nullopt);
    if (!edit)
    {
        m_changedRow = -1;
        return;
    }
    // An edit without an item is a removal and gives -1, which is still signalled. For a changed
    // pair noted at row 2, with another pair since added before it, row 2 no longer matches, the
    // search finds row 3, and 3 is signalled.
    m_changedRow = edit->item ? RowOfItem(*edit->item, edit->row) : -1;
    // The edited pair is not in the new list, so nothing is signalled and getChangedRow() gives
    // -1.
    if (edit->item && m_changedRow < 0)
        return;
    Q_EMIT selectChangedRow(m_changedRow);
}

// Takes the item by value, since callers move or keep their own afterwards. A second edit before
// the answer replaces the first, so only the latest one gets selected.
void InterchannelEchoCancellerConfigModel::AwaitRebuild(std::optional<EchoCancellerItemData> item, int row)
{
    m_changedRow = row;
    m_awaitedEdit = AwaitedEdit{std::move(item), row};
}

int InterchannelEchoCancellerConfigModel::RowOfItem(const EchoCancellerItemData& item, int hint) const
{
    const int rows = rowCount();
    // The hint is tried first because the list may hold equal pairs: with the same pair at rows 1
    // and 4 and hint 4, the answer is 4, while the search alone would give 1. A hint of -1 or past
    // the end goes straight to the search.
    if (hint >= 0 && hint < rows && m_rows[static_cast<std::size_t>(hint)]->data == item)
        return hint;
    for (int row = 0; row < rows; ++row)
        if (m_rows[static_cast<std::size_t>(row)]->data == item)
            return row;
    return -1;
}

std::vector<EchoCancellerItemData> InterchannelEchoCancellerConfigModel::Items() const
{
    std::vector<EchoCancellerItemData> items;
    items.reserve(m_rows.size());
    for (const auto& entry : m_rows)
        items.push_back(entry->data);
    return items;
}

// ---------------------------------------------------------------------------
// The item model

int InterchannelEchoCancellerConfigModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so any valid parent counts 0; columnCount() does the same.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int InterchannelEchoCancellerConfigModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString InterchannelEchoCancellerConfigModel::TitleOf(const QString& abonentId) const
{
    // Looked up on each call, so the title is the one the abonent has now. An id that is not found
    // gives an empty title, while its id column still shows the id.
    const AbonentEntry* abonent = m_devices.FindAbonent(abonentId);
    return abonent ? abonent->GetTitleOrId() : QString();
}

// Gives the plain values: directions stay bool here, and only data() turns them into words for the
// cells. An unknown role gives an invalid variant.
QVariant InterchannelEchoCancellerConfigModel::RoleValue(const EchoCancellerItemData& item, int role) const
{
    switch (static_cast<ERole>(role))
    {
    case ERole::AbonentTitle:
        return TitleOf(item.abonentId);
    case ERole::AbonentId:
        return item.abonentId;
    case ERole::AbonentIn:
        return item.abonentIn;
    case ERole::RefAbonentTitle:
        return TitleOf(item.refAbonentId);
    case ERole::RefAbonentId:
        return item.refAbonentId;
    case ERole::RefAbonentIn:
        return item.refAbonentIn;
    case ERole::EchoDelayMs:
        return item.echoDelayMs;
    case ERole::Enabled:
        return item.enabled;
    }
    return {};
}

QVariant InterchannelEchoCancellerConfigModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the current count because an index kept from before a removal can
    // lie past the end.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0 ||
        index.row() >= rowCount())
        return {};
    const EchoCancellerItemData& item = m_rows[static_cast<std::size_t>(index.row())]->data;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
    {
        const int columnRole = ColumnRoleAt(m_columns, index.column());
        if (columnRole < 0)
            return {};
        // For a true direction the cell shows "In", while asking for the AbonentIn role itself
        // returns true. Edit gets the same text as display.
        if (columnRole == EchoRoleValue(ERole::AbonentIn))
            return DirectionText(item.abonentIn);
        if (columnRole == EchoRoleValue(ERole::RefAbonentIn))
            return DirectionText(item.refAbonentIn);
        return RoleValue(item, columnRole);
    }
    return RoleValue(item, role);
}

QVariant InterchannelEchoCancellerConfigModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

QHash<int, QByteArray> InterchannelEchoCancellerConfigModel::roleNames() const
{
    return InterchannelEchoCancellerConfigModelRoleNames();
}

const ColumnDescriptors& InterchannelEchoCancellerConfigModel::getColumnDescriptors() const
{
    return m_columns;
}

QBindable<QVariantList> InterchannelEchoCancellerConfigModel::bindableAvailableColumns()
{
    return QBindable<QVariantList>(&m_availableColumns);
}

QAbstractItemModel* InterchannelEchoCancellerConfigModel::getItemModel()
{
    return this;
}

// Rows here are not found by entry, so the answer is invalid for every entry.
QPersistentModelIndex InterchannelEchoCancellerConfigModel::persistentIndexOfEntry(const EntryBase*) const
{
    return {};
}

// ---------------------------------------------------------------------------
// What the views call

int InterchannelEchoCancellerConfigModel::getColumnRole(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

QVariantMap InterchannelEchoCancellerConfigModel::get(int row) const
{
    QVariantMap map;
    // A row outside the table gives an empty map, so a caller can test for missing keys.
    if (row < 0 || row >= rowCount())
        return map;
    const EchoCancellerItemData& item = m_rows[static_cast<std::size_t>(row)]->data;
    const RoleNameTable& names = InterchannelEchoCancellerConfigModelRoleNames();
    // Keys are the role names, and values come from RoleValue(), so the directions are bools that
    // can be passed back to set().
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromUtf8(it.value()), RoleValue(item, it.key()));
    return map;
}

void InterchannelEchoCancellerConfigModel::set(int row, const QString& abonent_id, bool abonent_in,
                                               const QString& ref_abonent_id, bool ref_abonent_in, int echo_delay_ms,
                                               bool echo_canceller_enabled)
{
    // Row -1 adds a pair and an existing row replaces one. With 3 rows, -1 to 2 are accepted, and
    // -2 or 3 does nothing.
    if (row < -1 || row >= rowCount())
        return;
    EchoCancellerItemData item(echo_canceller_enabled, abonent_id, abonent_in, ref_abonent_id, ref_abonent_in,
                               echo_delay_ms);
    if (row == -1)
    {
        const int added = rowCount();
        // Noted before the insertion is announced, so a slot reacting to the new row already gets
        // it from getChangedRow(). The item is copied here because the row takes it by move just
        // below.
        AwaitRebuild(item, added);
        beginInsertRows(QModelIndex(), added, added);
        m_rows.push_back(std::make_unique<EchoCancellerItemEntry>(std::move(item), this));
        endInsertRows();
    }
    else
    {
        EchoCancellerItemData& stored = m_rows[static_cast<std::size_t>(row)]->data;
        // An unchanged pair sends no request, and with no rebuild to wait for there is no
        // selection either.
        if (stored == item)
            return;
        AwaitRebuild(item, row);
        stored = std::move(item);
        EmitRowChanged(row);
    }
    SendConfig();
}

void InterchannelEchoCancellerConfigModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    // No item and row -1: the next rebuild then signals -1, so no row takes the removed one's
    // place as the changed row.
    AwaitRebuild(std::nullopt, -1);
    SendConfig();
}

int InterchannelEchoCancellerConfigModel::getChangedRow() const
{
    // Right after an edit this is the row edited locally; after the rebuild it is the row where
    // the pair was found, or -1.
    return m_changedRow;
}

void InterchannelEchoCancellerConfigModel::activateEchoCanceller(int row, bool activate)
{
    if (row < 0 || row >= rowCount())
        return;
    EchoCancellerItemData& stored = m_rows[static_cast<std::size_t>(row)]->data;
    stored.enabled = activate;
    // Noted after the flag is set, so the pair looked up in the server's answer carries the new
    // state. Unlike set(), this sends the list even when the flag already had that value.
    AwaitRebuild(stored, row);
    EmitRowChanged(row);
    SendConfig();
}

void InterchannelEchoCancellerConfigModel::EmitRowChanged(int row)
{
    // Covers the whole row and names no roles, which in Qt means any role may have changed; a new
    // id also changes the title cell beside it.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Sends every row, not just the edited one, so removing the last pair sends an empty list. A
// negative request id means nothing went out, and the rows the caller has already changed and
// announced are put back through a reset.
void InterchannelEchoCancellerConfigModel::SendConfig()
{
    auto config = std::make_shared<RestApi::InterchannelEchoCancellerConfig>();
    config->echoCancellerItems.resize(m_rows.size());
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_rows[row]->data.ToRest(config->echoCancellerItems[row]);
    m_pendingRequest = m_restClient.SetInterchannelEchoCancellerConfig(std::move(config));
    // Nothing was sent: the rows must not show the edit as saved.
    if (m_pendingRequest < 0)
    {
        m_pendingRequest = -1;
        m_awaitedEdit.reset();
        m_changedRow = -1;
        ResetFromItems(m_serverItems);
    }
}
} // namespace OrvAdmin::Ui
