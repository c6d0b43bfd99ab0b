#include "controller/ConnectionStorage.h"

#include <algorithm>

#include "config/AdminConfig.h"
#include "controller/ControllerLog.h"
#include "qtsupport/QtText.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin::Ui
{
namespace
{
// Removes the entry at `index`; false (and nothing removed) when there is
// none.
template <class T> bool EraseAt(std::vector<T>& list, std::size_t index)
{
    if (index >= list.size())
        return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// Sets the entry at `index`, growing the list with default entries first.
template <class T> void SetAt(std::vector<T>& list, std::size_t index, T value)
{
    if (index >= list.size())
        list.resize(index + 1);
    list[index] = std::move(value);
}
} // namespace

ConnectionStorage::ConnectionStorage(Storage::IKeyStorage& storage, const ControllerLog& log)
    : m_storage(storage), m_log(log)
{
}

bool ConnectionStorage::IndexAccepted(const wchar_t* operation, std::size_t index) const
{
    if (index <= kMaxStoredListIndex)
        return true;
    m_log.Log(0, std::wstring(operation) + L": index " + std::to_wstring(index) + L" is above the limit " +
                     std::to_wstring(kMaxStoredListIndex) + L"; nothing stored");
    return false;
}

void ConnectionStorage::ChangeCurrent(bool createWhenMissing,
                                      const std::function<bool(OrvAdmin::ServerConnection&)>& change)
{
    const auto config = Storage::GetTypedValue<AdminConfigValue>(m_storage, kAdminConfigKey);
    if (!config)
        return;
    const std::wstring& key = config->Payload().ServerConnectionId;
    std::shared_ptr<ServerConnectionValue> copy;
    if (const auto stored = Storage::GetTypedValue<ServerConnectionValue>(m_storage, key))
        copy = Storage::CloneValue(*stored);
    else if (createWhenMissing)
        copy = Storage::CreateTypedValue<ServerConnectionValue>();
    else
        return;
    if (change(copy->Payload()))
        Storage::StoreValue(m_storage, key, copy, nullptr);
}

void ConnectionStorage::StoreCell(std::size_t index, const std::wstring& abonentId)
{
    if (!IndexAccepted(L"StoreCell", index))
        return;
    ChangeCurrent(true, [&](OrvAdmin::ServerConnection& connection) {
        SetAt(connection.ControlAreaCells, index, abonentId);
        return true;
    });
}

void ConnectionStorage::RemoveCell(std::size_t index)
{
    ChangeCurrent(false,
                  [&](OrvAdmin::ServerConnection& connection) { return EraseAt(connection.ControlAreaCells, index); });
}

void ConnectionStorage::RemoveAllCells()
{
    ChangeCurrent(false, [](OrvAdmin::ServerConnection& connection) {
        connection.ControlAreaCells.clear();
        return true;
    });
}

void ConnectionStorage::ClearAllCells()
{
    ChangeCurrent(false, [](OrvAdmin::ServerConnection& connection) {
        for (std::wstring& cell : connection.ControlAreaCells)
            cell.clear();
        return true;
    });
}

void ConnectionStorage::StorePanel(std::size_t index, const std::wstring& deviceId, bool detached)
{
    if (!IndexAccepted(L"StorePanel", index))
        return;
    ChangeCurrent(true, [&](OrvAdmin::ServerConnection& connection) {
        SetAt(connection.RemoteVx6xxPanels, index, RemoteVx6xxPanel{deviceId, detached});
        return true;
    });
}

void ConnectionStorage::DetachPanel(const std::wstring& deviceId, bool detached)
{
    // A listed device keeps its one entry and takes the new flag: a second
    // entry for it would give the panel model two panels of one device.
    ChangeCurrent(true, [&](OrvAdmin::ServerConnection& connection) {
        std::vector<RemoteVx6xxPanel>& panels = connection.RemoteVx6xxPanels;
        const auto found = std::find_if(panels.begin(), panels.end(),
                                        [&](const RemoteVx6xxPanel& panel) { return panel.DeviceId == deviceId; });
        if (found != panels.end())
            found->Detached = detached;
        else
            panels.push_back(RemoteVx6xxPanel{deviceId, detached});
        return true;
    });
}

void ConnectionStorage::RemovePanel(std::size_t index)
{
    ChangeCurrent(false,
                  [&](OrvAdmin::ServerConnection& connection) { return EraseAt(connection.RemoteVx6xxPanels, index); });
}

void ConnectionStorage::RemoveAllPanels()
{
    ChangeCurrent(false, [](OrvAdmin::ServerConnection& connection) {
        connection.RemoteVx6xxPanels.clear();
        return true;
    });
}

void ConnectionStorage::StoreServerConnection(const ServerConnection& connection)
{
    const std::wstring key = QtCommon::ToStdWString(connection.id);
    if (key.empty())
    {
        // The empty key names no connection; storing under it would leave a
        // value that no list shows and no selection reaches.
        m_log.Log(0, L"StoreServerConnection: a connection without an id is not stored");
        return;
    }
    std::shared_ptr<ServerConnectionValue> value;
    if (const auto stored = Storage::GetTypedValue<ServerConnectionValue>(m_storage, key))
        value = Storage::CloneValue(*stored);
    else
        value = Storage::CreateTypedValue<ServerConnectionValue>();
    connection.FillStored(value->Payload());
    Storage::StoreValue(m_storage, key, value, nullptr);
}

void ConnectionStorage::StoreServerConnection(const std::shared_ptr<ServerConnectionValue>& value)
{
    if (!value)
        return;
    const std::wstring& key = value->Payload().Id;
    if (key.empty())
    {
        m_log.Log(0, L"StoreServerConnection: a connection without an id is not stored");
        return;
    }
    Storage::StoreValue(m_storage, key, value, nullptr);
}

void ConnectionStorage::RemoveServerConnection(const std::wstring& id)
{
    // Only a stored connection is removed: the empty value written for
    // nothing would still reach the storage's subscribers.
    if (id.empty() || !Storage::GetTypedValue<ServerConnectionValue>(m_storage, id))
        return;
    m_storage.SetValue(id, nullptr, nullptr);
}

std::shared_ptr<ServerConnectionValue> ConnectionStorage::ReadCurrent()
{
    const auto config = Storage::GetTypedValue<AdminConfigValue>(m_storage, kAdminConfigKey);
    if (!config)
        return {};
    return Storage::GetTypedValue<ServerConnectionValue>(m_storage, config->Payload().ServerConnectionId);
}

std::vector<std::wstring> ConnectionStorage::ReadCells()
{
    const auto current = ReadCurrent();
    return current ? current->Payload().ControlAreaCells : std::vector<std::wstring>();
}

std::vector<RemoteVx6xxPanel> ConnectionStorage::ReadPanels()
{
    const auto current = ReadCurrent();
    return current ? current->Payload().RemoteVx6xxPanels : std::vector<RemoteVx6xxPanel>();
}

Storage::KeyValuePairs ConnectionStorage::ReadConnections()
{
    Storage::KeyValuePairs connections;
    (void)m_storage.GetKeyValuesByType(ServerConnectionTypeId, connections); // false: none stored
    return connections;
}

ConnectionLogins ConnectionStorage::BuildConnectionLogins()
{
    return ConnectionLoginsOf(ReadConnections());
}

ConnectionLogins ConnectionLoginsOf(const Storage::KeyValuePairs& connections)
{
    ConnectionLogins logins;
    for (const Storage::KeyValuePair& pair : connections)
        if (const auto connection = Storage::CastValue<ServerConnectionValue>(pair.second))
            logins[QtCommon::ToQString(connection->Payload().Id)] = QtCommon::ToQString(connection->Payload().Login);
    return logins;
}

ConnectionChanges ConnectionStorage::ExamineChanges(const std::vector<Storage::NotifyStruct>& changes)
{
    ConnectionChanges result;
    const auto config = Storage::GetTypedValue<AdminConfigValue>(m_storage, kAdminConfigKey);
    if (!config)
        return result;
    result.configured = true;
    result.signalLevelFade = config->Payload().SignalLevelFadePerSecond;
    const std::wstring& inUse = config->Payload().ServerConnectionId;
    for (const Storage::NotifyStruct& change : changes)
    {
        const auto before = Storage::CastValue<ServerConnectionValue>(change.oldValue);
        const auto after = Storage::CastValue<ServerConnectionValue>(change.newValue);
        if (!before && !after)
            continue;
        if (!before || !after || before->Payload().Login != after->Payload().Login)
        {
            result.loginsChanged = true;
            break;
        }
        if (change.storageKey == inUse)
            result.current = after;
    }
    return result;
}
} // namespace OrvAdmin::Ui
