#pragma once
// What the GUI controller asks of the item models it feeds (saved server
// connections, users, mail servers, automation state machines, trunks, echo
// canceller, GPIO filter, control cells and remote panels). GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "config/ServerConnection.h"
#include "controller/DataManagerCalls.h"

namespace RestApi
{
struct User;
struct MailConfigData;
struct MailServerData;
struct AutomationStateMachine;
struct TrunkState;
struct InterchannelEchoCancellerConfig;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class IServerConnectionsModelCalls
{
public:
    virtual ~IServerConnectionsModelCalls() = default;
    // One row more, at the end, for a stored connection (never null).
    virtual void AppendConnection(std::shared_ptr<const ServerConnectionValue> connection) = 0;
};

class IUsersModelCalls
{
public:
    virtual ~IUsersModelCalls() = default;
    // Adds or updates the user's row.
    virtual void AddUser(const RestApi::User& user) = 0;
    virtual void OnUserChanged(const RestApi::User& user) = 0;
    virtual void OnUserDeleted(const std::wstring& userId) = 0;
    virtual void Clear() = 0;
};

class IMailServersModelCalls
{
public:
    virtual ~IMailServersModelCalls() = default;
    // Adds or updates the server's row.
    virtual void AddMailServer(const RestApi::MailServerData& server) = 0;
    virtual void OnMailConfigChanged(const RestApi::MailConfigData& config) = 0;
    virtual void OnMailServerChanged(const RestApi::MailServerData& server) = 0;
    virtual void OnMailServerDeleted(const std::wstring& serverId) = 0;
    // Announces defaultChanged.
    virtual void SetDefaultServer(const std::wstring& serverId) = 0;
    virtual void Clear() = 0;
};

class IStateMachineModelCalls
{
public:
    virtual ~IStateMachineModelCalls() = default;
    // Replaces the rows; an empty list clears. Never null.
    virtual void LoadStateMachines(SharedRecords<RestApi::AutomationStateMachine> machines) = 0;
    virtual void OnStateMachineCreated(const RestApi::AutomationStateMachine& machine, bool flag) = 0;
    virtual void OnStateMachineChanged(const RestApi::AutomationStateMachine& machine) = 0;
    virtual void OnStateMachineDeleted(const std::wstring& machineId) = 0;
};

class ITrunksModelCalls
{
public:
    virtual ~ITrunksModelCalls() = default;
    // Replaces the rows; an empty list clears. Never null.
    virtual void LoadTrunks(SharedRecords<RestApi::TrunkState> trunks) = 0;
    virtual void OnTrunkCreated(const RestApi::TrunkState& trunk) = 0;
    virtual void OnTrunkChanged(const RestApi::TrunkState& trunk) = 0;
    virtual void OnTrunkDeleted(const std::wstring& uniqueId) = 0;
};

class IEchoCancellerModelCalls
{
public:
    virtual ~IEchoCancellerModelCalls() = default;
    // Replaces the rows. Never null.
    virtual void LoadConfig(SharedRecord<RestApi::InterchannelEchoCancellerConfig> config) = 0;
    virtual void Clear() = 0;
};

class IGpioModelCalls
{
public:
    virtual ~IGpioModelCalls() = default;
    // Keeps as its device filter those of the ids it knows.
    virtual void ApplyAutomationDevicesFilter(const std::vector<std::wstring>& deviceIds) = 0;
};

class IControlListModelCalls
{
public:
    virtual ~IControlListModelCalls() = default;
    virtual void setDeviceAbonentsCells(const QString& deviceId) = 0;
    // Reads the stored cells again through its storage interface.
    virtual void ReloadCells() = 0;
};

class IRemotePanelModelCalls
{
public:
    virtual ~IRemotePanelModelCalls() = default;
    // Reads the stored panels again through its storage interface.
    virtual void ReloadPanels() = 0;
};
} // namespace OrvAdmin::Ui
