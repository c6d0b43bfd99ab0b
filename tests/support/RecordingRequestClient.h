/*
 * Turns each call on the client interface into an entry of a list that tests read back. An
 * operation first converts its arguments with the matching Text overload, then passes them with
 * its name to Record, which assigns the id and appends the entry under the mutex. Readers get
 * copies taken under the same mutex. Nothing is answered later: an operation returns its id at
 * once and no result or notification follows, so a test that needs one has to supply it itself.
 */
#pragma once
// A REST client that starts nothing and records every request operation
// called on it, in order, with its arguments as text: ids as they are,
// numbers and flags in decimal and "true"/"false", each record as the JSON
// text the real client would send (a list as a JSON array of them). Each
// recorded request gets the next id, from 1; while refusing, requests are
// recorded and -1 is returned. Only the login's user name is kept, never its
// password; the last login body is kept in its log form, the password shown
// as "***". Calls may come from any thread while a test reads them.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/ErrInfo.h"
#include "core/StringConvert.h"
#include "json/JsonValue.h"
#include "rest_api/Abonent.h"
#include "rest_api/AbonentCreateRequest.h"
#include "rest_api/AbonentDeleteRequest.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DeviceAudioIoLayout.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceCreateRequest.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/OperatorAbonentChangeRequest.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/PanelIdentificationRequest.h"
#include "rest_api/PasswordChange.h"
#include "rest_api/PflParams.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/TrunkData.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"
#include "rest_api/LoginParams.h"
#include "records/RecordFields.h"
#include "rest_client/IRestClient.h"
#include "rest_client/RestClientConfig.h"

namespace RestApi::testdouble
{
class RecordingRequestClient final : public RestApi::IRestClient
{
public:
    // One recorded call. Record fills all three members together, so the default id is not seen in
    // a stored entry.
    struct Request
    {
        std::wstring name;              // the operation, e.g. "ChangeAbonent"
        // One element for each recorded argument, in parameter order; empty for an operation that
        // takes none. Init also leaves it empty, because its configuration is not recorded.
        std::vector<std::wstring> args; // its arguments as text
        // Operations that return nothing to the caller, or an ErrInfo, take an id here too. After
        // Init (1) and Start (2), the first GetDevices returns 3, so tests should not assume that
        // the first data request has id 1.
        int id = -1;                    // what the operation returned
    };

    std::vector<Request> Requests() const
    {
        // The copy is made while the lock is held, so the caller can walk the result while other
        // threads go on recording. Later requests do not appear in it.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }
    // The requests named `name`, in order.
    std::vector<Request> Requests(const std::wstring& name) const
    {
        std::vector<Request> found;
        // The loop runs over a private snapshot, so moving entries out of it leaves m_requests
        // untouched. The lock is already released here; matching needs no second one.
        for (Request& request : Requests())
            if (request.name == name)
                found.push_back(std::move(request));
        return found;
    }
    // The arguments of each request named `name`, joined, in UTF-8.
    std::vector<std::string> ArgumentTexts(const std::wstring& name) const
    {
        std::vector<std::string> texts;
        for (const Request& request : Requests(name))
        {
            std::wstring joined;
            // The texts are joined without a separator, so ReplaceDevice with "a" and "b" gives
            // "ab". Where the border between two arguments matters, compare the args from Requests
            // instead.
            for (const std::wstring& arg : request.args)
                joined += arg;
            texts.push_back(WideToUtf8(joined));
        }
        return texts;
    }
    // Empties only the request list. The id counter, the refusing flag, the fixed value and the
    // last login text stay as they are: after ids 1 to 3 and a Clear, the next accepted request
    // gets 4. Ids therefore stay unique over the life of the object.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.clear();
    }
    // While set, every request operation returns -1 (and is still recorded).
    void SetRefusing(bool refusing)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock that Record holds, so a request running at the same time is either
        // wholly accepted or wholly refused.
        m_refusing = refusing;
    }
    void SetFixedValue(std::int32_t value) { m_fixedValue = value; }

    ErrInfo Init(const RestClientConfig&) override
    {
        // The id from Record is dropped, so refusing changes the recorded id to -1 but not the
        // ErrInfo that Init and Start return.
        Record(L"Init", {});
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Start() override
    {
        Record(L"Start", {});
        return ErrInfo(ERR_HERE);
    }
    // Stop is only an entry in the list: requests made afterwards are recorded and numbered as
    // before.
    void Stop() override { Record(L"Stop", {}); }
    void SetLoadInitialDataAfterLogin(bool load) override { Record(L"SetLoadInitialDataAfterLogin", {Text(load)}); }
    void SetNotificationsEnabled(bool enabled) override { Record(L"SetNotificationsEnabled", {Text(enabled)}); }
    void FetchNotifications() override { Record(L"FetchNotifications", {}); }
    void ReloadData() override { Record(L"ReloadData", {}); }
    int Login(SharedRecord<LoginParams> params) override
    {
        {
            // This scope must end before Record is called below: Record locks the same mutex, and
            // std::mutex cannot be locked twice by one thread.
            std::lock_guard<std::mutex> lock(m_lock);
            // LogText is used here instead of the ToJson text that other records get, which keeps
            // the password out of the stored body. The text is replaced even while refusing, and a
            // login with null parameters empties it.
            m_lastLoginLogText = params ? LogText(*params) : std::wstring();
        }
        // Null parameters are recorded as an empty user name, unlike the other record arguments,
        // where null becomes the text "null".
        return Record(L"Login", {params ? params->login : std::wstring()});
    }
    // The body of the last login in its log form (members in key order, the
    // password as "***"); empty before any.
    std::wstring LastLoginLogText() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lastLoginLogText;
    }
    int Logout() override { return Record(L"Logout", {}); }
    void StopLoading() override { Record(L"StopLoading", {}); }
    int GetDevices() override { return Record(L"GetDevices", {}); }
    int GetDeviceStates() override { return Record(L"GetDeviceStates", {}); }
    // The pattern of the operations that take a record: the argument becomes text on the calling
    // thread before Record takes the lock. The entry holds that text and not the record, so
    // changing the record afterwards does not alter what was recorded.
    int ChangeDevice(SharedRecord<DeviceChangeRequest> request) override { return Record(L"ChangeDevice", {Text(request)}); }
    int CreateDevice(SharedRecord<DeviceCreateRequest> request) override { return Record(L"CreateDevice", {Text(request)}); }
    int DeleteDevice(const std::wstring& deviceId) override { return Record(L"DeleteDevice", {Text(deviceId)}); }
    int ChangeDeviceAudioIoLayout(const std::wstring& deviceId, SharedRecord<DeviceAudioIoLayout> layout) override { return Record(L"ChangeDeviceAudioIoLayout", {Text(deviceId), Text(layout)}); }
    // The whole list is one argument: two ids give a single args element holding an array of two
    // strings. Order and duplicates are kept.
    int RestartDevices(const std::vector<std::wstring>& deviceIds) override { return Record(L"RestartDevices", {Text(deviceIds)}); }
    int UpdateDeviceFirmware(const std::wstring& deviceId) override { return Record(L"UpdateDeviceFirmware", {Text(deviceId)}); }
    int IdentifyDevice(SharedRecord<PanelIdentificationRequest> request) override { return Record(L"IdentifyDevice", {Text(request)}); }
    int GetDeviceMetrics(const std::wstring& deviceId) override { return Record(L"GetDeviceMetrics", {Text(deviceId)}); }
    // The old id is args[0] and the new one args[1]; a test that swaps them would check the wrong
    // direction.
    int ReplaceDevice(const std::wstring& oldDeviceId, const std::wstring& newDeviceId) override { return Record(L"ReplaceDevice", {Text(oldDeviceId), Text(newDeviceId)}); }
    int ChangeAbonent(SharedRecord<Abonent> abonent) override { return Record(L"ChangeAbonent", {Text(abonent)}); }
    int ChangeAbonentOperatorData(SharedRecord<OperatorAbonentChangeRequest> request) override { return Record(L"ChangeAbonentOperatorData", {Text(request)}); }
    int CreateAbonent(SharedRecord<AbonentCreateRequest> request) override { return Record(L"CreateAbonent", {Text(request)}); }
    int DeleteAbonent(SharedRecord<AbonentDeleteRequest> request) override { return Record(L"DeleteAbonent", {Text(request)}); }
    int GetOrvIntercomConnections() override { return Record(L"GetOrvIntercomConnections", {}); }
    int CreateOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections) override { return Record(L"CreateOrvIntercomConnections", {Text(connections)}); }
    int ChangeOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections) override { return Record(L"ChangeOrvIntercomConnections", {Text(connections)}); }
    // The ids arrive as a shared list, so a null list and an empty one are recorded differently:
    // "null" against an empty array.
    int DeleteOrvIntercomConnections(SharedRecordList<std::wstring> connectionIds) override { return Record(L"DeleteOrvIntercomConnections", {Text(connectionIds)}); }
    int GetServerConfig(int server) override { return Record(L"GetServerConfig", {Text(server)}); }
    int GetSessions() override { return Record(L"GetSessions", {}); }
    int MarkSessionForDeletion(const std::wstring& sessionId) override { return Record(L"MarkSessionForDeletion", {Text(sessionId)}); }
    int GetPasswordPolicyConfig() override { return Record(L"GetPasswordPolicyConfig", {}); }
    int GetRedundancyParams(int server) override { return Record(L"GetRedundancyParams", {Text(server)}); }
    // The server number and the record stay separate elements, so a test can check args[0] as "1"
    // without parsing JSON.
    int SetRedundancyParams(int server, SharedRecord<ReduParams> params) override { return Record(L"SetRedundancyParams", {Text(server), Text(params)}); }
    int GetServerStatistics(int server) override { return Record(L"GetServerStatistics", {Text(server)}); }
    int GetMixerConfig() override { return Record(L"GetMixerConfig", {}); }
    int SetMixerConfig(SharedRecord<MixerConfig> config) override { return Record(L"SetMixerConfig", {Text(config)}); }
    int GetServerIntercomConfig() override { return Record(L"GetServerIntercomConfig", {}); }
    int SetServerIntercomConfig(SharedRecord<ServerIntercomConfig> config) override { return Record(L"SetServerIntercomConfig", {Text(config)}); }
    int GetDectConfig() override { return Record(L"GetDectConfig", {}); }
    int GetUsers() override { return Record(L"GetUsers", {}); }
    int ChangeUser(SharedRecord<User> user) override { return Record(L"ChangeUser", {Text(user)}); }
    int CreateUser(SharedRecord<User> user) override { return Record(L"CreateUser", {Text(user)}); }
    int DeleteUser(const std::wstring& userId) override { return Record(L"DeleteUser", {Text(userId)}); }
    int ChangePassword(SharedRecord<PasswordChange> change) override { return Record(L"ChangePassword", {Text(change)}); }
    int GetMailConfig() override { return Record(L"GetMailConfig", {}); }
    int ChangeMailConfig(SharedRecord<MailConfigData> config) override { return Record(L"ChangeMailConfig", {Text(config)}); }
    int ChangeMailServer(SharedRecord<MailServerData> server) override { return Record(L"ChangeMailServer", {Text(server)}); }
    int CreateMailServer(SharedRecord<MailServerData> server) override { return Record(L"CreateMailServer", {Text(server)}); }
    int SendTestMail(SharedRecord<MailServerData> server) override { return Record(L"SendTestMail", {Text(server)}); }
    int DeleteMailServer(const std::wstring& mailServerId) override { return Record(L"DeleteMailServer", {Text(mailServerId)}); }
    int GetGpi(const std::wstring& deviceId) override { return Record(L"GetGpi", {Text(deviceId)}); }
    int GetGpo(const std::wstring& deviceId) override { return Record(L"GetGpo", {Text(deviceId)}); }
    // The device id is recorded bare in args[0], and the inputs as one array in args[1], in the
    // order the caller gave them.
    int ChangeGpi(const std::wstring& deviceId, SharedRecordList<GPIData> inputs) override { return Record(L"ChangeGpi", {Text(deviceId), Text(inputs)}); }
    int ChangeGpo(const std::wstring& deviceId, SharedRecordList<GPOData> outputs) override { return Record(L"ChangeGpo", {Text(deviceId), Text(outputs)}); }
    int GetMatrixGroups() override { return Record(L"GetMatrixGroups", {}); }
    int CreateMatrixGroup(SharedRecord<Group> group) override { return Record(L"CreateMatrixGroup", {Text(group)}); }
    int ChangeMatrixGroup(SharedRecord<Group> group) override { return Record(L"ChangeMatrixGroup", {Text(group)}); }
    int DeleteMatrixGroup(const std::wstring& groupId) override { return Record(L"DeleteMatrixGroup", {Text(groupId)}); }
    int GetMatrixLayouts() override { return Record(L"GetMatrixLayouts", {}); }
    int CreateMatrixLayout(SharedRecord<Layout> layout) override { return Record(L"CreateMatrixLayout", {Text(layout)}); }
    int ChangeMatrixLayout(SharedRecord<Layout> layout) override { return Record(L"ChangeMatrixLayout", {Text(layout)}); }
    int DeleteMatrixLayout(const std::wstring& layoutId) override { return Record(L"DeleteMatrixLayout", {Text(layoutId)}); }
    int GetCustomAttributes() override { return Record(L"GetCustomAttributes", {}); }
    int CreateCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute) override { return Record(L"CreateCustomAttribute", {Text(attribute)}); }
    int ChangeCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute) override { return Record(L"ChangeCustomAttribute", {Text(attribute)}); }
    int DeleteCustomAttribute(const std::wstring& attributeId) override { return Record(L"DeleteCustomAttribute", {Text(attributeId)}); }
    int GetPflParams() override { return Record(L"GetPflParams", {}); }
    int SetPflParams(SharedRecord<PflParams> params) override { return Record(L"SetPflParams", {Text(params)}); }
    int GetTrunks() override { return Record(L"GetTrunks", {}); }
    int ChangeTrunk(SharedRecord<TrunkData> trunk) override { return Record(L"ChangeTrunk", {Text(trunk)}); }
    int CreateTrunk(SharedRecord<TrunkData> trunk) override { return Record(L"CreateTrunk", {Text(trunk)}); }
    int DeleteTrunk(const std::wstring& trunkId) override { return Record(L"DeleteTrunk", {Text(trunkId)}); }
    int GetAutomationCapabilities() override { return Record(L"GetAutomationCapabilities", {}); }
    int GetAutomationStateMachines() override { return Record(L"GetAutomationStateMachines", {}); }
    int ChangeAutomationStateMachine(SharedRecord<AutomationStateMachine> machine) override { return Record(L"ChangeAutomationStateMachine", {Text(machine)}); }
    int CreateAutomationStateMachine(SharedRecord<AutomationStateMachine> machine) override { return Record(L"CreateAutomationStateMachine", {Text(machine)}); }
    int DeleteAutomationStateMachine(const std::wstring& machineId) override { return Record(L"DeleteAutomationStateMachine", {Text(machineId)}); }
    int GetEventLogQueryServices() override { return Record(L"GetEventLogQueryServices", {}); }
    // Answers from the stored value without calling Record, so it leaves no entry, takes no id and
    // is not affected by refusing.
    std::int32_t GetFixedValue() override { return m_fixedValue; }
    // Both strings are recorded exactly as given; the address is neither checked nor normalized.
    int MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) override { return Record(L"MakeSipCall", {Text(abonentId), Text(sipAddress)}); }
    int SipHangup(const std::wstring& abonentId) override { return Record(L"SipHangup", {Text(abonentId)}); }
    int GetInterchannelEchoCancellerConfig() override { return Record(L"GetInterchannelEchoCancellerConfig", {}); }
    int SetInterchannelEchoCancellerConfig(SharedRecord<InterchannelEchoCancellerConfig> config) override { return Record(L"SetInterchannelEchoCancellerConfig", {Text(config)}); }
    int StartMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info) override { return Record(L"StartMonitorDevice", {Text(deviceId), Text(info)}); }
    // Recorded independently of StartMonitorDevice: nothing pairs the two, so a stop without a
    // start is accepted and gets its own id.
    int StopMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info) override { return Record(L"StopMonitorDevice", {Text(deviceId), Text(info)}); }
    int GetUserFilters() override { return Record(L"GetUserFilters", {}); }
    int SetUserFilters(SharedRecord<UserFilters> filters) override { return Record(L"SetUserFilters", {Text(filters)}); }
    int GetDeviceDiagnosticTestsConfig() override { return Record(L"GetDeviceDiagnosticTestsConfig", {}); }
    int SetDeviceDiagnosticTestsConfig(SharedRecord<DeviceDiagnosticTestsConfig> config) override { return Record(L"SetDeviceDiagnosticTestsConfig", {Text(config)}); }
    int GetDeviceDiagnosticTestsState() override { return Record(L"GetDeviceDiagnosticTestsState", {}); }
    int GetSinusDetectorCommonConfig() override { return Record(L"GetSinusDetectorCommonConfig", {}); }
    int SetSinusDetectorCommonConfig(SharedRecord<SinusDetectorCommonConfig> config) override { return Record(L"SetSinusDetectorCommonConfig", {Text(config)}); }
    int GetSinusDetectorAbonentStates() override { return Record(L"GetSinusDetectorAbonentStates", {}); }

private:
    // Returned unchanged, without quotes or escaping. The same id inside a list is written as a
    // JSON string instead.
    static std::wstring Text(const std::wstring& text) { return text; }
    static std::wstring Text(int value) { return std::to_wstring(value); }
    // A bool matches this overload exactly and so does not become "1" or "0" through the int one.
    // A bare wide literal would also land here, since a pointer converts to bool before it
    // converts to std::wstring; wrap literals in std::wstring first.
    static std::wstring Text(bool value) { return value ? L"true" : L"false"; }
    static std::wstring Text(const std::vector<std::wstring>& ids)
    {
        JSON::Value list;
        // Done before the loop so that an empty list still gives an array.
        list.MakeArray();
        for (std::size_t i = 0; i < ids.size(); ++i)
            list.Element(i).SetString(ids[i]);
        return list.ToString();
    }
    // A plain overload beside the record list template: strings have no ToJson, so the template
    // body could not compile for them. The null check comes before the list is dereferenced.
    static std::wstring Text(const SharedRecordList<std::wstring>& ids) { return ids ? Text(*ids) : L"null"; }
    // Works for any record type with a ToJson that fills a JSON::Value. A type without one fails
    // to compile at the operation that passes it.
    template <class R> static std::wstring Text(const SharedRecord<R>& record)
    {
        // A null record is recorded rather than dereferenced, so a test can see that the caller
        // passed none.
        if (!record)
            return L"null";
        JSON::Value value;
        record->ToJson(value);
        return value.ToString();
    }
    template <class R> static std::wstring Text(const SharedRecordList<R>& records)
    {
        if (!records)
            return L"null";
        JSON::Value list;
        list.MakeArray();
        // Each record writes straight into its own element, so positions in the array match
        // positions in the list. Three records give elements 0, 1 and 2.
        for (std::size_t i = 0; i < records->size(); ++i)
            (*records)[i].ToJson(list.Element(i));
        return list.ToString();
    }

    // The one place where ids are assigned and entries added. Both happen under one lock, so
    // accepted entries stand in the list in rising id order even when several threads call at
    // once. It must not be called with m_lock held.
    int Record(const wchar_t* name, std::vector<std::wstring> args)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A refused request does not use up an id: after 1 and 2, a refused call gets -1, and the
        // next accepted one gets 3.
        const int id = m_refusing ? -1 : m_nextId++;
        m_requests.push_back(Request{name, std::move(args), id});
        return id;
    }

    // Guards the request list, the id counter, the refusing flag and the last login text. It is
    // mutable because the const readers lock it too.
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    int m_nextId = 1;
    bool m_refusing = false;
    std::int32_t m_fixedValue = 0;
    std::wstring m_lastLoginLogText;
};
} // namespace RestApi::testdouble
