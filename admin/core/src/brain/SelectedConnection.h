#pragma once
// What the controllers that follow the selected saved connection share: the
// walks over the storage notifications of "AdminConfig" and of
// "ServerConnection" that find out when the selected connection's values
// change for them. Brain thread.

#include <functional>
#include <memory>
#include <vector>

#include "storage/IKeyStorage.h"

namespace OrvAdmin
{
struct AdminConfig;
struct ServerConnection;

// Whether a change from the first to the second value concerns the caller.
using ConnectionsDiffer = std::function<bool(const ServerConnection&, const ServerConnection&)>;
// Gets the connection to use now (null: none) and the configuration.
using ApplyConnection = std::function<void(const ServerConnection*, const AdminConfig&)>;

// The last "AdminConfig" notification: when it selects another connection
// (or is the first value), `apply` gets the connection stored under the new
// selection, or null when none is.
void OnSelectionChanged(Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& changes,
                        const ApplyConnection& apply);
// Each "ServerConnection" notification of the selected connection, in order:
// a removal gives null; a new value gives itself when there was no old one or
// `differ` says the change concerns the caller. Nothing without a stored
// "AdminConfig".
void OnSelectedConnectionChanged(Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& changes,
                                 const ConnectionsDiffer& differ, const ApplyConnection& apply);

// Such a controller's two storage subscriptions ("AdminConfig" and
// "ServerConnection"), dropped when it goes.
class SelectionSubscriptions
{
public:
    using Handler = std::function<void(const std::vector<Storage::NotifyStruct>&)>;

    SelectionSubscriptions(std::shared_ptr<Storage::IKeyStorage> storage, Handler onAdminConfig,
                           Handler onServerConnections);
    ~SelectionSubscriptions();
    SelectionSubscriptions(const SelectionSubscriptions&) = delete;
    SelectionSubscriptions& operator=(const SelectionSubscriptions&) = delete;

private:
    std::shared_ptr<Storage::IKeyStorage> m_storage;
    Storage::SubscriptionId m_adminConfig;
    Storage::SubscriptionId m_serverConnections;
};
} // namespace OrvAdmin
