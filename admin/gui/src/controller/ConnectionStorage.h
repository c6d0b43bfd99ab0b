#pragma once
// The work behind the GUI controller's storage interfaces: the saved
// connections, and the control cells and remote panels of the connection in
// use (the "ServerConnection" value under the "ServerConnectionId" of
// "AdminConfig"). Every change stores a changed copy; a stored value is never
// changed in place. Without "AdminConfig" nothing happens. Changes run on
// the brain thread over its storage; the reads also run on the GUI thread
// over the brain's storage proxy.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ServerConnection.h"
#include "controller/ServerConnection.h"
#include "storage/IKeyStorage.h"
#include "storage/StorageNotifyStruct.h"

namespace OrvAdmin::Ui
{
class ControllerLog;

// The highest cell or panel index the storage takes: a control area or a
// panel list never comes near 1024 entries, and an index from a broken
// caller (-1 as an unsigned number) must not make the brain thread grow a
// list without bound.
constexpr std::size_t kMaxStoredListIndex = 1023;

// What a change of stored connections means for the user interface.
struct ConnectionChanges
{
    // "AdminConfig" is stored; nothing else is set without it.
    bool configured = false;
    std::int32_t signalLevelFade = 0;
    // A connection came or went, or a login changed: the login map is stale.
    bool loginsChanged = false;
    // The new value of the connection in use, when it changed with its login
    // kept.
    std::shared_ptr<const ServerConnectionValue> current;
};

class ConnectionStorage
{
public:
    ConnectionStorage(Storage::IKeyStorage& storage, const ControllerLog& log);

    void StoreCell(std::size_t index, const std::wstring& abonentId);
    void RemoveCell(std::size_t index);
    void RemoveAllCells();
    void ClearAllCells();
    void StorePanel(std::size_t index, const std::wstring& deviceId, bool detached);
    void DetachPanel(const std::wstring& deviceId, bool detached);
    void RemovePanel(std::size_t index);
    void RemoveAllPanels();

    void StoreServerConnection(const ServerConnection& connection);
    // Stores `value` under its own id; a value without an id is dropped.
    void StoreServerConnection(const std::shared_ptr<ServerConnectionValue>& value);
    void RemoveServerConnection(const std::wstring& id);

    // The connection in use: its cells and panels, empty without one.
    std::vector<std::wstring> ReadCells();
    std::vector<RemoteVx6xxPanel> ReadPanels();
    // Every stored connection with its key, in the storage's order.
    Storage::KeyValuePairs ReadConnections();

    // Every stored connection's id and login.
    ConnectionLogins BuildConnectionLogins();
    ConnectionChanges ExamineChanges(const std::vector<Storage::NotifyStruct>& changes);

private:
    // Applies `change` to a copy of the connection in use and stores it,
    // unless `change` returns false. Without a stored connection under the
    // configured id, a default one is started from when `createWhenMissing`.
    void ChangeCurrent(bool createWhenMissing, const std::function<bool(OrvAdmin::ServerConnection&)>& change);
    bool IndexAccepted(const wchar_t* operation, std::size_t index) const;
    std::shared_ptr<ServerConnectionValue> ReadCurrent();

    Storage::IKeyStorage& m_storage;
    const ControllerLog& m_log;
};

// Each stored connection's id with its login; a later connection with an id
// already seen replaces the login; values of other types are skipped.
ConnectionLogins ConnectionLoginsOf(const Storage::KeyValuePairs& connections);
} // namespace OrvAdmin::Ui
