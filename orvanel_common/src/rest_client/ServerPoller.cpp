#include "rest_client/ServerPoller.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/StringConvert.h"
#include "events/BackgroundWorker.h"
#include "net/SyncManager.h"
#include "rest_client/CancelToken.h"
#include "rest_client/RestClientConfig.h"
#include "rest_client/ServerAddress.h"
#include "rest_client/ServerPortProbe.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <pplx/pplx.h>

#include <cerrno>
#include <exception>
#include <utility>

namespace OrvanelCommon
{
namespace
{
constexpr wchar_t kStatePath[] = L"/api/server/redundancy/state";
constexpr wchar_t kTimedOutText[] = L"Connection timed out that user took too long to respond from the server";
constexpr int32_t kActive = static_cast<int32_t>(Redundancy::OperationState::Active);

bool IsActive(const std::optional<RestApi::ReduState>& answer)
{
    return answer && answer->serverState == Redundancy::OperationState::Active;
}

// The ticks a slot lets pass before its next try after `failures` failed
// exchanges in a row: 0, 1, 3, 7, then 7 for good. The first retry comes at
// the next tick, as without the waits, so that a single lost answer costs
// nothing; the longest wait keeps a server that comes back within eight
// seconds of being heard.
uint32_t TicksToWait(uint32_t failures)
{
    constexpr uint32_t kLongest = 7;
    if (failures <= 1)
        return 0;
    return std::min<uint32_t>((1u << std::min<uint32_t>(failures - 1, 3)) - 1, kLongest);
}

// The clock counts in units of 1/rate seconds and ticks every step units.
std::pair<uint32_t, uint32_t> RateAndStep(std::chrono::milliseconds period)
{
    const auto ms = static_cast<uint64_t>(std::max<int64_t>(period.count(), 1));
    if (ms % 1000 == 0 && ms / 1000 <= UINT32_MAX)
        return {1, static_cast<uint32_t>(ms / 1000)};
    return {1000, static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX))};
}

} // namespace

namespace detail
{
std::size_t ChooseNetwork(const std::optional<RestApi::ReduState>& network1,
                          const std::optional<RestApi::ReduState>& network2)
{
    if (IsActive(network1))
        return 0;
    if (IsActive(network2))
        return 1;
    if (network1)
        return 0;
    if (network2)
        return 1;
    return 0;
}

RestPollState BuildPollState(const SlotAnswers& answers, const SlotRefusals& refusals)
{
    RestPollState state;
    for (std::size_t server = 0; server < 2; ++server)
    {
        // Only an unreachable server is kept away by its certificate.
        Web::CertificateRefusal refused = Web::CertificateRefusal::None;
        if (!answers[server * 2] && !answers[server * 2 + 1])
            refused = refusals[server * 2] != Web::CertificateRefusal::None ? refusals[server * 2]
                                                                            : refusals[server * 2 + 1];
        (server == 0 ? state.CertificateRefusedA : state.CertificateRefusedB) = static_cast<int32_t>(refused);
        const std::size_t network = ChooseNetwork(answers[server * 2], answers[server * 2 + 1]);
        const std::optional<RestApi::ReduState>& answer = answers[server * 2 + network];
        const RestApi::ReduState taken = answer.value_or(RestApi::ReduState{});
        const int32_t serverState = answer ? static_cast<int32_t>(taken.serverState) : 0;
        const int32_t partnerState = answer ? static_cast<int32_t>(taken.partnerState) : 0;
        const int32_t mainLink = answer ? static_cast<int32_t>(taken.mainLinkState) : 0;
        const int32_t reserveLink = answer ? static_cast<int32_t>(taken.reserveLinkState) : 0;
        const bool storageSync = answer && taken.storageSyncState;
        if (server == 0)
        {
            state.ServerStateA = serverState;
            state.PartnerStateA = partnerState;
            state.MainLinkStateA = mainLink;
            state.ReserveLinkStateA = reserveLink;
            state.StorageSyncStateA = storageSync;
            state.NetworkIdxA = network;
        }
        else
        {
            state.ServerStateB = serverState;
            state.PartnerStateB = partnerState;
            state.MainLinkStateB = mainLink;
            state.ReserveLinkStateB = reserveLink;
            state.StorageSyncStateB = storageSync;
            state.NetworkIdxB = network;
        }
    }
    return state;
}

std::size_t ActiveSlot(const SlotAnswers& answers, uint64_t currentServer)
{
    const std::size_t current = currentServer == 1 ? 1 : 0;
    for (const std::size_t server : {current, 1 - current})
        for (std::size_t network = 0; network < 2; ++network)
            if (IsActive(answers[server * 2 + network]))
                return server * 2 + network;
    return current * 2;
}

std::wstring SlotName(std::size_t slot)
{
    return std::wstring(L"(Server ") + (slot / 2 == 0 ? L"A" : L"B") + L", network " + std::to_wstring(slot % 2 + 1) +
           L") ";
}

std::wstring FailureText(const Web::HttpAnswer& answer)
{
    // The HTTP library reports every time-out of a connect, send or receive
    // with the system's time-out code.
    if (answer.failureIsHttpError && answer.failureCode == ETIMEDOUT)
        return kTimedOutText;
    return answer.failure.value_or(L"");
}
} // namespace detail

ServerPoller::ServerPoller(ServerPollerOptions options)
    : m_options(std::move(options)), m_log(GetProcessDebugLog()),
      m_clock(std::make_shared<Network::SyncManager>(L"", true)), m_cancel(std::make_shared<RestApi::CancelToken>()),
      m_worker(std::make_unique<os::BackgroundWorker>(L"ServerPoller"))
{
    // The HTTP library makes its task scheduler on first use behind a
    // double-checked test of a plain pointer; made here, before the workers
    // exist, it is in place for every request they send.
    (void)pplx::get_ambient_scheduler();
    m_worker->Start(static_cast<uint32_t>(m_slots.size()));
    m_clock->AddTarget(this);
}

ServerPoller::~ServerPoller()
{
    Stop(true);
    if (m_clock)
        (void)m_clock->DelTarget(this); // the clock is stopped and goes with the poller
    m_worker->Stop();
}

void ServerPoller::SetStateCallback(std::function<void(const RestPollState&)> callback)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_callback = std::move(callback);
}

ErrInfo ServerPoller::Init(const RestApi::RestClientConfig& config)
{
    ErrInfo err(ERR_HERE);
    struct Server
    {
        const std::wstring* addresses[2];
        int32_t port;
    };
    const Server servers[2] = {{{&config.addressA1, &config.addressA2}, config.portA},
                               {{&config.addressB1, &config.addressB2}, config.portB}};
    for (std::size_t server = 0; server < 2; ++server)
    {
        // A port outside the TCP range counts as none, like 0.
        const int32_t port = servers[server].port;
        const bool hasPort = port > 0 && port <= 65535;
        for (std::size_t network = 0; network < 2; ++network)
        {
            const std::wstring& address = *servers[server].addresses[network];
            Slot& slot = m_slots[server * 2 + network];
            std::shared_ptr<const std::wstring> baseUrl = std::make_shared<const std::wstring>();
            std::shared_ptr<Web::HttpClient> client;
            if (hasPort && !address.empty())
            {
                auto uri = RestApi::ServerBaseUri(config.useHttps, address, port);
                if (!uri.HasValue())
                {
                    // The first refusal is the result; each is logged.
                    const std::wstring text = detail::SlotName(server * 2 + network) + uri.GetErr().GetText();
                    Log(L"ServerPoller: " + text, 0);
                    if (err.IsOk())
                        err.SetError(text).SetHandled();
                }
                else
                {
                    baseUrl = std::make_shared<const std::wstring>(std::move(uri.GetValue()));
                    auto created = Web::HttpClient::Create(*baseUrl, m_options.http);
                    if (created.HasValue())
                        client = created.GetValue();
                    else
                        Log(L"ServerPoller: " + detail::SlotName(server * 2 + network) + created.GetErr().GetText(),
                            0);
                }
            }
            std::lock_guard<std::mutex> lock(slot.mutex);
            slot.baseUrl = std::move(baseUrl);
            slot.client = std::move(client);
        }
    }
    ClearWaits();
    return err;
}

ErrInfo ServerPoller::Start()
{
    ErrInfo err(ERR_HERE);
    if (!m_clock)
        return err.SetErrText(L"SyncManager is missing").SetHandled();
    if (m_clock->IsStarted())
        return err;
    const auto [rate, step] = RateAndStep(m_options.tickPeriod);
    ErrInfo set = m_clock->SetSyncFreq(rate, step);
    if (!set.IsOk())
        return set;
    ErrInfo started = m_clock->Start();
    if (!started.IsOk())
    {
        (void)m_clock->Stop(); // the start failed already; that error is the one returned
        return started;
    }
    Log(L"ServerPoller started", 4);
    return err;
}

void ServerPoller::Stop(bool reset)
{
    Log(L"ServerPoller is stopping", 4);
    if (m_clock)
        (void)m_clock->Stop(); // stopping a clock does not fail; no tick runs after it returns
    std::shared_ptr<RestApi::CancelToken> cancelled;
    {
        std::lock_guard<std::mutex> lock(m_cancelMutex);
        cancelled = m_cancel;
    }
    cancelled->Cancel();
    // Also the requests of a Poll called by hand, so that none outlives Stop.
    WaitForPollTasks();
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        ReportOutcome(slot, L"Stop");
    {
        std::lock_guard<std::mutex> lock(m_cancelMutex);
        m_cancel = std::make_shared<RestApi::CancelToken>();
    }
    // A start polls every address at once.
    ClearWaits();
    if (reset)
        ResetState();
    Log(L"ServerPoller stopped", 4);
}

void ServerPoller::ResetState()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    ClearState();
}

void ServerPoller::ClearState()
{
    for (auto& answer : m_answers)
        answer.reset();
    m_refusals.fill(Web::CertificateRefusal::None);
    m_lastState = RestPollState{};
    m_holding = false;
}

void ServerPoller::OnSync(Network::ISyncSource* /*source*/, int64_t /*position*/, uint32_t /*rate*/)
{
    Poll();
}

void ServerPoller::Poll()
{
    {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        if (m_pollInProgress)
            return;
        m_pollInProgress = true;
    }
    Log(L"ServerPoller: Before creating poll tasks", 5);
    std::shared_ptr<RestApi::CancelToken> token;
    {
        std::lock_guard<std::mutex> lock(m_cancelMutex);
        token = m_cancel;
    }
    bool holding = false;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        holding = m_holding;
    }
    for (std::size_t index = 0; index < m_slots.size(); ++index)
    {
        Slot& slot = m_slots[index];
        if (!slot.inFlight.load() && !holding && slot.ticksToWait.load() > 0)
        {
            // Written only by the slot's own task, of which none runs now.
            slot.ticksToWait.fetch_sub(1);
            Log(L"ServerPoller: poll task " + std::to_wstring(index) + L" waits after failures", 5);
            continue;
        }
        if (!slot.inFlight.exchange(true))
        {
            ReportOutcome(index, L"Poll");
            m_worker->AddJob(&slot,
                             [this, index, token]
                             {
                                 RunSlotPoll(index, token);
                                 m_slots[index].inFlight.store(false);
                             });
        }
        Log(L"ServerPoller: poll task " + std::to_wstring(index) + L" created", 5);
    }
    Log(L"ServerPoller: after creating poll tasks, before lock", 5);
    {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        m_pollInProgress = false;
    }
    Log(L"ServerPoller: after creating poll tasks, after lock", 5);
}

void ServerPoller::WaitForPollTasks()
{
    for (Slot& slot : m_slots)
        m_worker->Wait(&slot);
}

void ServerPoller::RunSlotPoll(std::size_t slot, const std::shared_ptr<RestApi::CancelToken>& token)
{
    std::optional<std::wstring> outcome;
    try
    {
        bool cancelled = false;
        bool failed = false;
        Web::CertificateRefusal refused = Web::CertificateRefusal::None;
        std::optional<RestApi::ReduState> answer = GetReduState(slot, *token, cancelled, refused, failed);
        if (!cancelled)
            NoteOutcome(slot, failed);
        if (cancelled)
        {
            // A stop is under way: the missing answer says nothing about the server.
            outcome = L"exception:Task was cancelled";
        }
        else
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            // Once when it begins, not at every poll: why the server cannot
            // be reached, whatever the log's level.
            if (refused != Web::CertificateRefusal::None && refused != m_refusals[slot])
                Log(L"ServerPoller: " + detail::SlotName(slot) + L"the server's certificate was refused: " +
                        Web::CertificateRefusalText(refused),
                    0);
            m_refusals[slot] = refused;
            m_answers[slot] = std::move(answer);
            UpdateState();
        }
    }
    catch (const std::exception& e)
    {
        outcome = L"exception:" + Utf8ToWide(e.what());
    }
    catch (...)
    {
        outcome = L"unknown exception";
    }
    if (outcome)
    {
        std::lock_guard<std::mutex> lock(m_slots[slot].mutex);
        m_slots[slot].outcome = std::move(outcome);
    }
}

void ServerPoller::NoteOutcome(std::size_t index, bool failed)
{
    Slot& slot = m_slots[index];
    const uint32_t failures = failed ? slot.failures.load() + 1 : 0;
    slot.failures.store(failures);
    slot.ticksToWait.store(TicksToWait(failures));
}

void ServerPoller::ClearWaits()
{
    for (Slot& slot : m_slots)
    {
        slot.failures.store(0);
        slot.ticksToWait.store(0);
    }
}

std::optional<RestApi::ReduState> ServerPoller::GetReduState(std::size_t index, const RestApi::CancelToken& token,
                                                             bool& cancelled, Web::CertificateRefusal& refused,
                                                             bool& failed)
{
    Slot& slot = m_slots[index];
    std::shared_ptr<Web::HttpClient> client;
    std::shared_ptr<const std::wstring> baseUrl;
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (slot.baseUrl->empty())
            return std::nullopt;
        client = slot.client;
        baseUrl = slot.baseUrl;
    }
    if (!client && baseUrl->starts_with(L"https://"))
    {
        // The slot's last exchange failed. Every try over a new secure
        // connection costs the loading of the whole trust store, also when
        // the server is not there: a server that refuses or does not answer
        // the connect is found out without one.
        const Web::PortProbe probe = Web::ProbeServerPort(*baseUrl, m_options.http.timeout, &token);
        if (probe.result == Web::PortProbe::Result::Cancelled)
        {
            cancelled = true;
            return std::nullopt;
        }
        if (probe.result == Web::PortProbe::Result::Failed || probe.result == Web::PortProbe::Result::TimedOut)
        {
            Log(L"ServerPoller::GetReduState exception: " + detail::SlotName(index) +
                    (probe.result == Web::PortProbe::Result::TimedOut ? std::wstring(kTimedOutText)
                                                                      : GetWinErrorText(probe.error)),
                5);
            failed = true;
            return std::nullopt;
        }
    }
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (slot.baseUrl->empty())
            return std::nullopt;
        if (!slot.client)
        {
            // Made again after a failure; making it sends nothing, so the
            // lock is not held across the request.
            auto created = Web::HttpClient::Create(*slot.baseUrl, m_options.http);
            if (!created.HasValue())
            {
                Log(L"ServerPoller::GetReduState exception: " + detail::SlotName(index) + created.GetErr().GetText(),
                    5);
                failed = true;
                return std::nullopt;
            }
            slot.client = created.GetValue();
        }
        client = slot.client;
    }

    Web::HttpRequest request;
    request.path = kStatePath;
    const Web::HttpAnswer answer = client->Send(request, &token);
    if (token.IsCancelled())
    {
        // Cut off by a stop: that says nothing about the client, which the
        // REST client may still need (a stopping session deletes itself on
        // the server over it), so it stays.
        cancelled = true;
        return std::nullopt;
    }
    if (answer.failure)
    {
        failed = true;
        refused = answer.certificateRefusal;
        Log(L"ServerPoller::GetReduState exception: " + detail::SlotName(index) + detail::FailureText(answer), 5);
        // A client whose exchange failed is not used again; Init may have
        // put another one there meanwhile.
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (slot.client == client)
            slot.client.reset();
        return std::nullopt;
    }
    if (answer.status != 200)
        return std::nullopt;
    JSON::Value body;
    // Only an object is a redundancy state; its reader takes any object.
    if (!JSON::ParseString(answer.body, body) || body.GetType() != JSON::Value::kObject)
        return std::nullopt;
    RestApi::ReduState state;
    if (!state.FromJson(body))
        return std::nullopt;
    return state;
}

void ServerPoller::UpdateState()
{
    const RestPollState state = detail::BuildPollState(m_answers, m_refusals);
    const int32_t currentState = state.GetCurrentServerState();
    if (state == m_lastState)
    {
        // The active server is back before its loss was reported: a later
        // loss is held again from its own start.
        m_holding = false;
        return;
    }
    if (currentState == kActive)
        m_currentServer.exchange(state.IsCurrentServerB() ? 1 : 0);

    const auto now = m_options.now ? m_options.now() : std::chrono::steady_clock::now();
    if (m_holding)
    {
        // Only a picture without an Active server waits; one in which a
        // server (the partner, typically) is Active is reported at once.
        if (currentState != kActive && now - m_holdStart < m_options.hold)
            return;
        m_holding = false;
    }
    else if (m_lastState.HasActiveServer() && currentState != kActive && m_options.hold.count() > 0)
    {
        m_holding = true;
        m_holdStart = now;
        return;
    }

    if (m_log)
        m_log->Log(L"Poll state changed: [" + m_lastState.ToString() + L"] -> [" + state.ToString() + L"]");
    if (m_callback)
        m_callback(state);
    m_lastState = state;
}

std::shared_ptr<Web::HttpClient> ServerPoller::ClientOf(std::size_t slot)
{
    std::lock_guard<std::mutex> lock(m_slots[slot].mutex);
    return m_slots[slot].client;
}

std::shared_ptr<Web::HttpClient> ServerPoller::GetActiveHttpClient()
{
    std::size_t slot = 0;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        slot = detail::ActiveSlot(m_answers, m_currentServer.load());
    }
    return ClientOf(slot);
}

std::shared_ptr<Web::HttpClient> ServerPoller::GetServerAHttpClient()
{
    std::size_t network = 0;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        network = detail::ChooseNetwork(m_answers[0], m_answers[1]);
    }
    return ClientOf(network);
}

std::shared_ptr<Web::HttpClient> ServerPoller::GetServerBHttpClient()
{
    std::size_t network = 0;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        network = detail::ChooseNetwork(m_answers[2], m_answers[3]);
    }
    return ClientOf(2 + network);
}

std::shared_ptr<const std::wstring> ServerPoller::GetActiveBaseUrl()
{
    std::size_t slot = 0;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        slot = detail::ActiveSlot(m_answers, m_currentServer.load());
    }
    std::lock_guard<std::mutex> lock(m_slots[slot].mutex);
    return m_slots[slot].baseUrl;
}

void ServerPoller::ReportOutcome(std::size_t index, const wchar_t* where)
{
    std::optional<std::wstring> outcome;
    {
        std::lock_guard<std::mutex> lock(m_slots[index].mutex);
        outcome.swap(m_slots[index].outcome);
    }
    if (outcome)
        Log(std::wstring(L"ServerPoller::") + where + L" task " + std::to_wstring(index) + L" " + *outcome, 5);
}

void ServerPoller::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}
} // namespace OrvanelCommon
