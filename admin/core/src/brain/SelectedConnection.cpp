/*
 * Reduces batches of storage notifications to calls of apply for the selected connection. One
 * function watches the configuration record for another selection, the other watches the
 * connection records for edits of the selected one, so a controller needs both to stay current.
 * The callbacks run before these functions return.
 */
#include "brain/SelectedConnection.h"

#include <utility>

#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin
{
void OnSelectionChanged(Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& changes,
                        const ApplyConnection& apply)
{
    if (changes.empty())
        return;
    // Only the last notification of a batch counts: with a change from X to Y followed by one from
    // Y to Z, apply runs once, for Z.
    const auto oldValue = Storage::CastValue<AdminConfigValue>(changes.back().oldValue);
    const auto newValue = Storage::CastValue<AdminConfigValue>(changes.back().newValue);
    if (!newValue)
        return;
    const std::wstring& selected = newValue->Payload().ServerConnectionId;
    if (oldValue && oldValue->Payload().ServerConnectionId == selected)
        return;
    const auto connection = Storage::GetTypedValue<ServerConnectionValue>(storage, selected);
    // The local pointer keeps the payload alive just for this call; a callback that needs the
    // values longer must copy them.
    apply(connection ? &connection->Payload() : nullptr, newValue->Payload());
}

void OnSelectedConnectionChanged(Storage::IKeyStorage& storage, const std::vector<Storage::NotifyStruct>& changes,
                                 const ConnectionsDiffer& differ, const ApplyConnection& apply)
{
    const auto config = Storage::GetTypedValue<AdminConfigValue>(storage, kAdminConfigKey);
    if (!config)
        return;
    // Every change in the batch is judged by the selection stored now, not by the one in force
    // when the change was made.
    const std::wstring& selected = config->Payload().ServerConnectionId;
    for (const Storage::NotifyStruct& change : changes)
    {
        const auto oldValue = Storage::CastValue<ServerConnectionValue>(change.oldValue);
        const auto newValue = Storage::CastValue<ServerConnectionValue>(change.newValue);
        if (!newValue)
        {
            // A removal carries no new value, so the Id has to come from the old one.
            if (oldValue && oldValue->Payload().Id == selected)
                apply(nullptr, config->Payload());
            continue;
        }
        // Without an old value there is nothing to compare, so differ is not called. This covers a
        // connection stored after the selection that names it.
        if (newValue->Payload().Id == selected && (!oldValue || differ(oldValue->Payload(), newValue->Payload())))
            apply(&newValue->Payload(), config->Payload());
    }
}

// The storage member is declared first and so is initialised first; moved below the two ids, it
// would be used before it is set.
SelectionSubscriptions::SelectionSubscriptions(std::shared_ptr<Storage::IKeyStorage> storage, Handler onAdminConfig,
                                               Handler onServerConnections)
    : m_storage(std::move(storage)),
      m_adminConfig(m_storage->SubscribeType(AdminConfigTypeId, std::move(onAdminConfig))),
      m_serverConnections(m_storage->SubscribeType(ServerConnectionTypeId, std::move(onServerConnections)))
{
}

SelectionSubscriptions::~SelectionSubscriptions()
{
    (void)m_storage->Unsubscribe(m_adminConfig); // "not found" needs no action
    (void)m_storage->Unsubscribe(m_serverConnections);
}
} // namespace OrvAdmin
