/*
 * Sits between the brain's controllers and an optional real REST client. The life-cycle calls, the
 * notification fetch and the server configuration request are first written to a list under a lock
 * and then passed on. Login is passed on without being recorded, and the remaining operations do
 * nothing or return -1 even when a real client is present. Tests clear the list, trigger a change
 * in the brain and compare the joined names with the sequence they expect.
 */
#pragma once
// A REST client that records the life-cycle calls the administrator's
// controllers make (Init with its configuration, Start, Stop, the
// notification fetch) and the server configuration requests of the servers
// state, in order. Alone it starts nothing and every request
// operation refuses (-1); given a real client, it passes those calls and the
// login on to it, so that the real client's work can be watched. The calls
// may come from the brain thread while a test reads them.

#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

#include "rest_client/IRestClient.h"
#include "rest_client/RestClientConfig.h"

namespace RestApi::testdouble
{
class RecordingRestClient final : public RestApi::IRestClient
{
public:
    RecordingRestClient() = default;
    // The real client is shared with whoever passed it in. A null pointer gives the same behaviour
    // as the default constructor.
    explicit RecordingRestClient(std::shared_ptr<RestApi::IRestClient> forwardTo) : m_real(std::move(forwardTo)) {}

    struct Call
    {
        std::wstring name; // "Init", "Start", "Stop", "FetchNotifications", "GetServerConfig <server>"
        // Holds default values for every other call. After "Stop Init Start", Calls()[1].config is
        // therefore the one to look at.
        RestApi::RestClientConfig config; // of Init
    };

    std::vector<Call> Calls() const
    {
        // Returns a copy, so the caller can index and walk it without the lock while further calls
        // are being recorded.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    // The call names joined by blanks, e.g. "Stop Init Start".
    std::wstring Names() const
    {
        // Works on one snapshot, so a call that arrives during the joining is left out. No blank
        // is added while the text is still empty: "Stop" comes first, then " Init", then " Start".
        // An empty result means that nothing was recorded since the last Clear.
        std::wstring names;
        for (const Call& call : Calls())
            names += (names.empty() ? L"" : L" ") + call.name;
        return names;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Only the list is emptied; the real client keeps its state and goes on running. Tests use
        // this to drop the calls of the brain's start before they watch a change.
        m_calls.clear();
    }

    ErrInfo Init(const RestApi::RestClientConfig& config) override
    {
        // Recorded before it is passed on, here and in the other recorded calls. The name thus
        // shows up even if the real client fails, but seeing it does not mean that the real call
        // has returned. A test that needs that must also wait for the brain thread, for example
        // with an empty job.
        Record(L"Init", config);
        return m_real ? m_real->Init(config) : ErrInfo(ERR_HERE);
    }
    ErrInfo Start() override
    {
        Record(L"Start");
        // Without a real client nothing is started, yet the call is still in the list, so the
        // order of calls can be checked with no network at all.
        return m_real ? m_real->Start() : ErrInfo(ERR_HERE);
    }
    void Stop() override
    {
        Record(L"Stop");
        if (m_real)
            m_real->Stop();
    }
    void FetchNotifications() override
    {
        Record(L"FetchNotifications");
        if (m_real)
            m_real->FetchNotifications();
    }
    // Not recorded, so a test can log in and still expect an empty list as proof that the login
    // restarted nothing. The result is the real client's own; alone, the login is refused with -1.
    int Login(SharedRecord<LoginParams> params) override { return m_real ? m_real->Login(std::move(params)) : -1; }

    // Not used by the controllers.
    void SetLoadInitialDataAfterLogin(bool) override {}
    // This switch and its neighbours are dropped even when a real client is present, so it keeps
    // whatever it was set up with.
    void SetNotificationsEnabled(bool) override {}
    void ReloadData() override {}
    // Does not reach the real client, so a session opened through Login cannot be ended this way.
    int Logout() override { return -1; }
    void StopLoading() override {}
    int GetDevices() override { return -1; }
    int GetDeviceStates() override { return -1; }
    // Parameters of the refused operations are unnamed and never looked at, so even a null record
    // does no harm. The override marks let the compiler catch a signature that no longer matches
    // the interface.
    int ChangeDevice(SharedRecord<DeviceChangeRequest>) override { return -1; }
    int CreateDevice(SharedRecord<DeviceCreateRequest>) override { return -1; }
    int DeleteDevice(const std::wstring&) override { return -1; }
    int ChangeDeviceAudioIoLayout(const std::wstring&, SharedRecord<DeviceAudioIoLayout>) override { return -1; }
    int RestartDevices(const std::vector<std::wstring>&) override { return -1; }
    int UpdateDeviceFirmware(const std::wstring&) override { return -1; }
    int IdentifyDevice(SharedRecord<PanelIdentificationRequest>) override { return -1; }
    int GetDeviceMetrics(const std::wstring&) override { return -1; }
    int ReplaceDevice(const std::wstring&, const std::wstring&) override { return -1; }
    int ChangeAbonent(SharedRecord<Abonent>) override { return -1; }
    int ChangeAbonentOperatorData(SharedRecord<OperatorAbonentChangeRequest>) override { return -1; }
    int CreateAbonent(SharedRecord<AbonentCreateRequest>) override { return -1; }
    int DeleteAbonent(SharedRecord<AbonentDeleteRequest>) override { return -1; }
    int GetOrvIntercomConnections() override { return -1; }
    int CreateOrvIntercomConnections(SharedRecordList<OrvIntercomConnection>) override { return -1; }
    int ChangeOrvIntercomConnections(SharedRecordList<OrvIntercomConnection>) override { return -1; }
    int DeleteOrvIntercomConnections(SharedRecordList<std::wstring>) override { return -1; }
    int GetServerConfig(int server) override
    {
        // The server number becomes part of the name: a request for server 1 appears as
        // "GetServerConfig 1". A comparison with Names() has to include it, and two servers can be
        // told apart without a further field.
        Record(L"GetServerConfig " + std::to_wstring(server));
        return m_real ? m_real->GetServerConfig(server) : -1;
    }
    // From here on the operations refuse again. An operation whose calls a test wants to watch
    // needs the pattern of GetServerConfig: record first, then forward or return -1.
    int GetSessions() override { return -1; }
    int MarkSessionForDeletion(const std::wstring&) override { return -1; }
    int GetPasswordPolicyConfig() override { return -1; }
    // Takes a server number just as GetServerConfig does, but leaves no trace in the list.
    int GetRedundancyParams(int) override { return -1; }
    int SetRedundancyParams(int, SharedRecord<ReduParams>) override { return -1; }
    int GetServerStatistics(int) override { return -1; }
    int GetMixerConfig() override { return -1; }
    int SetMixerConfig(SharedRecord<MixerConfig>) override { return -1; }
    int GetServerIntercomConfig() override { return -1; }
    int SetServerIntercomConfig(SharedRecord<ServerIntercomConfig>) override { return -1; }
    int GetDectConfig() override { return -1; }
    int GetUsers() override { return -1; }
    int ChangeUser(SharedRecord<User>) override { return -1; }
    int CreateUser(SharedRecord<User>) override { return -1; }
    int DeleteUser(const std::wstring&) override { return -1; }
    int ChangePassword(SharedRecord<PasswordChange>) override { return -1; }
    int GetMailConfig() override { return -1; }
    int ChangeMailConfig(SharedRecord<MailConfigData>) override { return -1; }
    int ChangeMailServer(SharedRecord<MailServerData>) override { return -1; }
    int CreateMailServer(SharedRecord<MailServerData>) override { return -1; }
    int SendTestMail(SharedRecord<MailServerData>) override { return -1; }
    int DeleteMailServer(const std::wstring&) override { return -1; }
    int GetGpi(const std::wstring&) override { return -1; }
    int GetGpo(const std::wstring&) override { return -1; }
    int ChangeGpi(const std::wstring&, SharedRecordList<GPIData>) override { return -1; }
    int ChangeGpo(const std::wstring&, SharedRecordList<GPOData>) override { return -1; }
    int GetMatrixGroups() override { return -1; }
    int CreateMatrixGroup(SharedRecord<Group>) override { return -1; }
    int ChangeMatrixGroup(SharedRecord<Group>) override { return -1; }
    int DeleteMatrixGroup(const std::wstring&) override { return -1; }
    int GetMatrixLayouts() override { return -1; }
    int CreateMatrixLayout(SharedRecord<Layout>) override { return -1; }
    int ChangeMatrixLayout(SharedRecord<Layout>) override { return -1; }
    int DeleteMatrixLayout(const std::wstring&) override { return -1; }
    int GetCustomAttributes() override { return -1; }
    int CreateCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute>) override { return -1; }
    int ChangeCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute>) override { return -1; }
    int DeleteCustomAttribute(const std::wstring&) override { return -1; }
    int GetPflParams() override { return -1; }
    int SetPflParams(SharedRecord<PflParams>) override { return -1; }
    int GetTrunks() override { return -1; }
    int ChangeTrunk(SharedRecord<TrunkData>) override { return -1; }
    int CreateTrunk(SharedRecord<TrunkData>) override { return -1; }
    int DeleteTrunk(const std::wstring&) override { return -1; }
    int GetAutomationCapabilities() override { return -1; }
    int GetAutomationStateMachines() override { return -1; }
    int ChangeAutomationStateMachine(SharedRecord<AutomationStateMachine>) override { return -1; }
    int CreateAutomationStateMachine(SharedRecord<AutomationStateMachine>) override { return -1; }
    int DeleteAutomationStateMachine(const std::wstring&) override { return -1; }
    int GetEventLogQueryServices() override { return -1; }
    std::int32_t GetFixedValue() override { return -1; }
    int MakeSipCall(const std::wstring&, const std::wstring&) override { return -1; }
    int SipHangup(const std::wstring&) override { return -1; }
    int GetInterchannelEchoCancellerConfig() override { return -1; }
    int SetInterchannelEchoCancellerConfig(SharedRecord<InterchannelEchoCancellerConfig>) override { return -1; }
    int StartMonitorDevice(const std::wstring&, SharedRecord<MonitorDeviceInfo>) override { return -1; }
    int StopMonitorDevice(const std::wstring&, SharedRecord<MonitorDeviceInfo>) override { return -1; }
    int GetUserFilters() override { return -1; }
    int SetUserFilters(SharedRecord<UserFilters>) override { return -1; }
    int GetDeviceDiagnosticTestsConfig() override { return -1; }
    int SetDeviceDiagnosticTestsConfig(SharedRecord<DeviceDiagnosticTestsConfig>) override { return -1; }
    int GetDeviceDiagnosticTestsState() override { return -1; }
    int GetSinusDetectorCommonConfig() override { return -1; }
    int SetSinusDetectorCommonConfig(SharedRecord<SinusDetectorCommonConfig>) override { return -1; }
    int GetSinusDetectorAbonentStates() override { return -1; }

private:
    void Record(std::wstring name, const RestApi::RestClientConfig& config = {})
    {
        // The lock covers only the append and is released before the caller forwards anything. The
        // real client may therefore take its time, or cause another recorded call, without
        // blocking a test that reads the list.
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back({std::move(name), config});
    }

    // Mutable because the const readers lock it as well.
    mutable std::mutex m_lock;
    std::vector<Call> m_calls;
    // Set in the constructor and not changed afterwards, which is why it is read without the lock.
    // Null means that this object stands alone.
    std::shared_ptr<RestApi::IRestClient> m_real;
};
} // namespace RestApi::testdouble
