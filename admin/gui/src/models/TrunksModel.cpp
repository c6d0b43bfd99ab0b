#include "models/TrunksModel.h"

#include "controller/IQmlBridgeCalls.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "entries/EntryBase.h"
#include "entryobjects/TrunkDataObject.h"
#include "entryobjects/TrunkDataSideXObject.h"
#include "entryobjects/TrunkDataSideYObject.h"
#include "entryobjects/TrunkStateObject.h"
#include "models/ItemModelRoles.h"
#include "objects/IUiDataEditor.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/TrunkData.h"
#include "rest_api/TrunkState.h"
#include "rest_client/IRestClient.h"

#include <array>
#include <cstdint>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using TRole = TrunksModelRole;

const wchar_t kTrunksLogPrefix[] = L"TrunksModel: ";

constexpr int TrunksRoleValue(TRole role) { return static_cast<int>(role); }

qulonglong TrunkEntryAddress(const TrunkStateEntry* entry)
{
    return static_cast<qulonglong>(reinterpret_cast<quintptr>(entry));
}

// The create dialog's defaults: 16 channels, off, in conference; this
// system's end on port 15351 without TLS, the partner's on 15352 with it.
RestApi::TrunkState EmptyTrunkRecord()
{
    RestApi::TrunkState state;
    state.config.numOfChannels = 16u;
    state.config.enabled = false;
    state.config.operationMode = OrvanelCommon::TrunkOperationMode::Conference;
    state.config.x.aServerTcpPort = 15351;
    state.config.x.bServerTcpPort = 15351;
    state.config.x.serverSecureTcp = false;
    state.config.y.aServerTcpPort = 15352;
    state.config.y.bServerTcpPort = 15352;
    state.config.y.serverSecureTcp = true;
    return state;
}
} // namespace

TrunksModel::TrunksModel(RestApi::IRestClient& restClient, IQmlBridgeCalls& bridge, IUiDataEditor& editor,
                         QObject* parent)
    : QAbstractListModel(parent), m_restClient(restClient), m_bridge(bridge), m_editor(editor),
      m_debugLog(GetProcessDebugLog())
{
    struct Column
    {
        TRole role;
        const char* text;
    };
    static const Column kColumns[] = {
        {TRole::Enabled, QT_TR_NOOP("Activity")},     {TRole::UniqueId, QT_TR_NOOP("Id")},
        {TRole::Title, QT_TR_NOOP("Title")},          {TRole::Comment, QT_TR_NOOP("Comment")},
        {TRole::NumOfChannels, QT_TR_NOOP("Channels")}, {TRole::OperationMode, QT_TR_NOOP("Operation Mode")},
    };
    const auto build = []
    {
        return TitledColumns(
            kColumns, [](const Column& column) { return TrunksRoleValue(column.role); },
            [](const Column& column) { return tr(column.text); });
    };
    m_columnTexts = std::make_unique<ColumnTextsFollower>(
        *this, m_columns, build, [this] { m_availableColumns.setValue(AvailableColumnsOf(m_columns)); });
}

// The entries go before the model's signals do: their objects turn not
// valid first.
TrunksModel::~TrunksModel() = default;

// ---------------------------------------------------------------------------
// What the server reports

void TrunksModel::LoadTrunks(SharedRecords<RestApi::TrunkState> trunks)
{
    beginResetModel();
    m_rows.clear();
    m_entries.clear();
    if (trunks)
    {
        m_rows.reserve(trunks->size());
        for (const RestApi::TrunkState& trunk : *trunks)
        {
            const auto [at, inserted] = m_entries.try_emplace(trunk.config.uniqueId, trunk);
            if (!inserted)
            {
                Log(tr("Created trunk already exists, ignoring: %1").arg(QtCommon::ToQString(trunk.config.uniqueId)),
                    0);
                continue;
            }
            at->second.row = m_rows.size();
            m_rows.push_back(&at->second);
            m_switchToCreatedId = QtCommon::ToQString(trunk.config.uniqueId);
        }
    }
    endResetModel();
}

void TrunksModel::OnTrunkCreated(const RestApi::TrunkState& trunk)
{
    const std::wstring& id = trunk.config.uniqueId;
    if (m_entries.contains(id))
    {
        Log(tr("Created trunk already exists, ignoring: %1").arg(QtCommon::ToQString(id)), 0);
        return;
    }
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    TrunkStateEntry& entry = m_entries.try_emplace(id, trunk).first->second;
    entry.row = static_cast<std::uint64_t>(row);
    m_rows.push_back(&entry);
    m_switchToCreatedId = QtCommon::ToQString(id);
    endInsertRows();
}

void TrunksModel::OnTrunkChanged(const RestApi::TrunkState& trunk)
{
    TrunkStateEntry* found = Find(trunk.config.uniqueId);
    if (found == nullptr)
    {
        Log(tr("Unknown trunk changed, ignoring: %1").arg(QtCommon::ToQString(trunk.config.uniqueId)), 4);
        return;
    }
    TrunkStateEntry& entry = *found;
    const TrunkData before = entry.data;
    const std::array<TrunkLinkStates, 2> linksBefore = entry.linkStates;
    // Only what the record carries changes: a record that leaves a field
    // out keeps the stored value, and the trunk's object its edits.
    entry.data.LayOver(trunk.config);
    entry.linkStates = TrunkStateEntry::LinkStatesOf(trunk);

    QList<int> roles;
    const TrunkData& now = entry.data;
    if (now.title != before.title)
        roles.append(TrunksRoleValue(TRole::Title));
    if (now.comment != before.comment)
        roles.append(TrunksRoleValue(TRole::Comment));
    if (now.numOfChannels != before.numOfChannels)
        roles.append(TrunksRoleValue(TRole::NumOfChannels));
    if (now.trunkEnabled != before.trunkEnabled)
        roles.append(TrunksRoleValue(TRole::Enabled));
    if (now.operationMode != before.operationMode)
        roles.append(TrunksRoleValue(TRole::OperationMode));

    if (auto* object = qobject_cast<TrunkStateObject*>(entry.object))
        object->Refresh(before, linksBefore);
    if (!roles.isEmpty())
        EmitRowChanged(entry, roles);
}

void TrunksModel::OnTrunkDeleted(const std::wstring& uniqueId)
{
    const auto found = m_entries.find(uniqueId);
    if (found == m_entries.end())
    {
        Log(tr("Unknown trunk deleted, ignoring: %1").arg(QtCommon::ToQString(uniqueId)), 4);
        return;
    }
    const std::size_t row = static_cast<std::size_t>(found->second.row);
    beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    m_entries.erase(found);
    for (std::size_t later = row; later < m_rows.size(); ++later)
        m_rows[later]->row = later;
    endRemoveRows();
}

TrunkStateEntry* TrunksModel::Find(const std::wstring& id)
{
    const auto found = m_entries.find(id);
    return found != m_entries.end() ? &found->second : nullptr;
}

void TrunksModel::EmitRowChanged(TrunkStateEntry& entry, const QList<int>& roles)
{
    const int row = static_cast<int>(entry.row);
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column)
    {
        const QModelIndex cell = createIndex(row, column, &entry);
        if (roles.contains(m_columns[static_cast<std::size_t>(column)].role))
            Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    }
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column)
    {
        const QModelIndex cell = createIndex(row, column, &entry);
        Q_EMIT dataChanged(cell, cell, roles);
    }
}

void TrunksModel::Log(const QString& text, int level) const
{
    if (m_debugLog)
        m_debugLog->Log(kTrunksLogPrefix + QtCommon::ToStdWString(text), level);
    m_bridge.logError(text, level == 0 ? ErrorType::Error : ErrorType::Warning);
}

// ---------------------------------------------------------------------------
// The table

QModelIndex TrunksModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, m_rows[static_cast<std::size_t>(row)]);
}

int TrunksModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TrunksModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TrunksModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this || index.row() >= rowCount())
        return {};
    const TrunkStateEntry* entry = m_rows[static_cast<std::size_t>(index.row())];
    if (role == TrunksRoleValue(TRole::EntryPtr))
        return entry != nullptr ? QVariant::fromValue(TrunkEntryAddress(entry)) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
    {
        role = ColumnRoleAt(m_columns, index.column());
        if (role <= Qt::UserRole)
            return {};
    }
    QVariant value = entry != nullptr ? RoleValue(*entry, role) : QVariant();
    // A table role without a value reads as empty text. Qt's own roles (size
    // hint, font, alignment, ...) stay without one: views read a value there
    // as its type, and text is none of them.
    if (!value.isValid() && role >= Qt::UserRole)
        return QString();
    return value;
}

QVariant TrunksModel::RoleValue(const TrunkStateEntry& entry, int role) const
{
    const TrunkData& trunk = entry.data;
    switch (static_cast<TRole>(role))
    {
    case TRole::UniqueId:
        return trunk.uniqueId;
    case TRole::Title:
        return trunk.title;
    case TRole::Comment:
        return trunk.comment;
    case TRole::NumOfChannels:
        return static_cast<uint>(trunk.numOfChannels);
    case TRole::Enabled:
        return trunk.trunkEnabled ? tr("Active") : tr("Not Active");
    case TRole::OperationMode:
        return OrvanelCommon::Ui::EnumConvert::TrunkOperationModeToStr(trunk.operationMode);
    case TRole::Id:
    case TRole::EntryPtr:
        break;
    }
    return {};
}

QVariant TrunksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

QHash<int, QByteArray> TrunksModel::roleNames() const
{
    return TrunksModelRoleNames();
}

const ColumnDescriptors& TrunksModel::getColumnDescriptors() const
{
    return m_columns;
}

QBindable<QVariantList> TrunksModel::bindableAvailableColumns()
{
    return QBindable<QVariantList>(&m_availableColumns);
}

QAbstractItemModel* TrunksModel::getItemModel()
{
    return this;
}

QPersistentModelIndex TrunksModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    if (entry == nullptr || entry->type != EntryType::TrunkState)
        return {};
    const auto* trunk = static_cast<const TrunkStateEntry*>(entry);
    if (trunk->row >= m_rows.size() || m_rows[trunk->row] != trunk)
        return {};
    return QPersistentModelIndex(index(static_cast<int>(trunk->row), 0));
}

// ---------------------------------------------------------------------------
// The views' calls

TrunkStateObject* TrunksModel::getTrunkObject(int row)
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return TrunkStateObject::ObjectOf(m_editor, *m_rows[static_cast<std::size_t>(row)]);
}

TrunkStateObject* TrunksModel::getObject(qulonglong entry_ptr)
{
    // Only the address of a live trunk of this list is followed: a stale or
    // made-up number reaches nothing.
    EntryBase* entry = EntryFromAddress(entry_ptr);
    if (entry == nullptr || entry->type != EntryType::TrunkState)
        return nullptr;
    auto* trunk = static_cast<TrunkStateEntry*>(entry);
    if (trunk->row >= m_rows.size() || m_rows[trunk->row] != trunk)
        return nullptr;
    return TrunkStateObject::ObjectOf(m_editor, *trunk);
}

TrunkStateObject* TrunksModel::getObject(const QString& id)
{
    for (TrunkStateEntry* entry : m_rows)
        if (entry->data.uniqueId == id)
            return TrunkStateObject::ObjectOf(m_editor, *entry);
    return nullptr;
}

TrunkStateObject* TrunksModel::getEmptyTrunk()
{
    if (!m_emptyTrunk)
        m_emptyTrunk = std::make_unique<TrunkStateEntry>(EmptyTrunkRecord());
    return TrunkStateObject::ObjectOf(m_editor, *m_emptyTrunk);
}

qulonglong TrunksModel::getTrunkObjectPtrById(const QString& id) const
{
    if (id.isEmpty())
        return 0;
    const auto found = m_entries.find(QtCommon::ToStdWString(id));
    return found != m_entries.end() ? TrunkEntryAddress(&found->second) : 0;
}

void TrunksModel::createTrunk(OrvAdmin::Ui::TrunkData trunk_data) const
{
    auto record = std::make_shared<RestApi::TrunkData>();
    trunk_data.ToRest(*record);
    // The outcome reaches the views through the bridge.
    (void)m_restClient.CreateTrunk(std::move(record));
}

void TrunksModel::createTrunk(OrvAdmin::Ui::TrunkStateObject* trunk_obj) const
{
    if (trunk_obj == nullptr || trunk_obj->dataObj() == nullptr)
        return;
    const TrunkDataObject& data = *trunk_obj->dataObj();
    TrunkData trunk = data.buffer();
    if (const TrunkDataSideXObject* sideX = data.sideX())
        trunk.sideX = sideX->editedSideX();
    if (const TrunkDataSideYObject* sideY = data.sideY())
        static_cast<TrunkSideData&>(trunk.sideY) = sideY->editedSide();
    createTrunk(std::move(trunk));
}

void TrunksModel::deleteTrunk(const QString& id) const
{
    (void)m_restClient.DeleteTrunk(QtCommon::ToStdWString(id));
}

int TrunksModel::getColumnRole(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

qulonglong TrunksModel::getSwitchToCreatedIdPtr() const
{
    if (m_switchToCreatedId.isEmpty())
        return 0;
    const auto found = m_entries.find(QtCommon::ToStdWString(m_switchToCreatedId));
    return found != m_entries.end() ? TrunkEntryAddress(&found->second) : 0;
}
} // namespace OrvAdmin::Ui
