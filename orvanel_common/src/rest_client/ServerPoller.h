#pragma once
// Watches the redundant server pair. Every tick it asks each configured
// address (server A and server B, each on network 1 and network 2) for the
// server's redundancy state, decides which server is current and over which
// network each server is taken, and reports every change of that picture to
// one callback. It keeps one HTTP client per address and hands out the client
// of the active server, or of a named server, to the REST client.
//
// Slots are numbered server x 2 + network: 0 A/network 1, 1 A/network 2,
// 2 B/network 1, 3 B/network 2. Each slot has at most one request in flight;
// a slot without an address, or whose server has no port, sends nothing.
//
// A failed exchange drops the slot's client, which a later tick makes again.
// A secure slot without a client first probes its server's port with a plain
// connect (rest_client/ServerPortProbe.h), so that a server that is not
// there costs each tick no TLS set-up.
//
// A slot whose exchange failed (no connection, a refused certificate, a
// time-out) is tried again at the next tick; when that fails too, it waits
// one tick, then three, then seven before each further try, and polls every
// tick again after its first answer. A server that is not there, or whose
// certificate is refused, so costs a TLS set-up every eighth second rather
// than every second. While a loss of the active server is held every slot
// is polled at each tick, so the hold ends as it would without the waits.
//
// A change from a picture with an Active server to one without is held back
// until it has lasted the hold time (measured on a steady clock), so that a
// short loss of the active server is not reported at all.
//
// Threads: the clock's thread runs Poll; the slot polls run on the poller's
// own worker threads, up to four at once; any thread may call the getters.
// Locks: the state lock guards the answers, the last reported picture and the
// hold; each slot's lock guards its base URL, client and task outcome. No
// thread holds a slot lock and the state lock at once. The state callback
// runs on a worker thread under the state lock, so that reports arrive in
// the order they were decided: it must not call back into the poller.

#include "core/ErrInfo.h"
#include "net/ISyncTarget.h"
#include "rest_api/ReduState.h"
#include "rest_client/HttpClient.h"
#include "rest_client/RestPollState.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class IDebugLog;

namespace Network
{
class SyncManager;
}

namespace os
{
class BackgroundWorker;
}

namespace RestApi
{
class CancelToken;
struct RestClientConfig;
} // namespace RestApi

namespace OrvanelCommon
{
struct ServerPollerOptions
{
    // Time between two polls of every slot.
    std::chrono::milliseconds tickPeriod{1000};
    // How long the loss of the active server must last before it is reported.
    std::chrono::milliseconds hold{1000};
    // The steady clock that measures the hold; empty: steady_clock::now.
    std::function<std::chrono::steady_clock::time_point()> now;
    // Settings of the HTTP clients that the poller makes (trusted CA file,
    // time-outs). Certificates are always validated.
    Web::HttpClientOptions http;
};

namespace detail
{
using SlotAnswers = std::array<std::optional<RestApi::ReduState>, 4>;
// Per slot: why its last exchange refused the server's certificate.
using SlotRefusals = std::array<Web::CertificateRefusal, 4>;

// The network over which a server is taken: the first (1, then 2) that
// answered Active, else the first that answered, else network 1. 0 or 1.
std::size_t ChooseNetwork(const std::optional<RestApi::ReduState>& network1,
                          const std::optional<RestApi::ReduState>& network2);
// The picture the answers of the four slots give; a server that answered on
// neither network carries the refusal of its certificate on the first
// network that refused it.
RestPollState BuildPollState(const SlotAnswers& answers, const SlotRefusals& refusals = {});
// The slot of the active server: the current server's networks first, then
// the other's, the first that answered Active; else network 1 of the current
// server. `currentServer` 0 is A, 1 is B.
std::size_t ActiveSlot(const SlotAnswers& answers, uint64_t currentServer);
// "(Server A, network 1) " ... "(Server B, network 2) ".
std::wstring SlotName(std::size_t slot);
// The text of a failed exchange; a time-out reads "Connection timed out that
// user took too long to respond from the server".
std::wstring FailureText(const Web::HttpAnswer& answer);
} // namespace detail

class ServerPoller final : public Network::ISyncTarget
{
public:
    explicit ServerPoller(ServerPollerOptions options = {});
    // Stops (waiting for requests in flight) and leaves the clock.
    ~ServerPoller() override;
    ServerPoller(const ServerPoller&) = delete;
    ServerPoller& operator=(const ServerPoller&) = delete;

    // Receives every reported picture; set before Start.
    void SetStateCallback(std::function<void(const RestPollState&)> callback);
    // Takes the servers' addresses and ports; called while stopped. An
    // address that is not a host name, an IPv4 or an IPv6 address leaves its
    // slot unconfigured and makes the result an error naming the slot; the
    // other slots are configured all the same.
    [[nodiscard]] ErrInfo Init(const RestApi::RestClientConfig& config);
    // Starts polling, the first poll at once. OK when already running.
    [[nodiscard]] ErrInfo Start();
    // Stops polling, cancels the requests in flight and waits for them. With
    // `reset` also forgets the answers and the last reported picture.
    void Stop(bool reset);
    // Forgets the answers and the last reported picture (all zero again).
    void ResetState();
    // One tick: starts a request on every slot that has none in flight.
    void Poll();
    // Blocks until no slot has a request in flight. Not from the callback.
    void WaitForPollTasks();

    // The client of the active slot; empty when that slot has none.
    std::shared_ptr<Web::HttpClient> GetActiveHttpClient();
    // The client of the network chosen for server A (or B).
    std::shared_ptr<Web::HttpClient> GetServerAHttpClient();
    std::shared_ptr<Web::HttpClient> GetServerBHttpClient();
    // The active slot's base URL ("https://address:port"); empty when that
    // slot is not configured.
    std::shared_ptr<const std::wstring> GetActiveBaseUrl();
    // The server last seen Active: 0 A, 1 B.
    uint64_t GetCurrentServerIndex() const { return m_currentServer.load(); }

    // Network::ISyncTarget: the clock's tick.
    void OnSync(Network::ISyncSource* source, int64_t position, uint32_t rate) override;

private:
    struct Slot
    {
        // Guards the three members below.
        std::mutex mutex;
        std::shared_ptr<const std::wstring> baseUrl = std::make_shared<const std::wstring>();
        std::shared_ptr<Web::HttpClient> client;
        // What ended the last task abnormally, for the next Poll or Stop.
        std::optional<std::wstring> outcome;
        // A task was queued and has not ended.
        std::atomic<bool> inFlight{false};
        // Failed exchanges in a row, and the ticks still to let pass before
        // the next try; written by the slot's task, read by Poll.
        std::atomic<uint32_t> failures{0};
        std::atomic<uint32_t> ticksToWait{0};
    };

    void RunSlotPoll(std::size_t slot, const std::shared_ptr<RestApi::CancelToken>& token);
    // The slot's answer; no value when it sent nothing, failed or was cancelled
    // (`cancelled` set then). `refused`: why the server's certificate was
    // refused, when that failed the exchange; `failed`: no exchange took
    // place with the server (connect, TLS, time-out, no client).
    std::optional<RestApi::ReduState> GetReduState(std::size_t slot, const RestApi::CancelToken& token,
                                                   bool& cancelled, Web::CertificateRefusal& refused, bool& failed);
    // After a slot's exchange: counts a failure and sets the wait before the
    // next try, or clears both.
    void NoteOutcome(std::size_t slot, bool failed);
    // Every slot polls at the next tick.
    void ClearWaits();
    // Under the state lock.
    void UpdateState();
    void ClearState();
    std::shared_ptr<Web::HttpClient> ClientOf(std::size_t slot);
    // Writes and clears a slot's task outcome; `where` is "Poll" or "Stop".
    void ReportOutcome(std::size_t slot, const wchar_t* where);
    void Log(const std::wstring& text, int level) const;

    const ServerPollerOptions m_options;
    const std::shared_ptr<IDebugLog> m_log;
    std::shared_ptr<Network::SyncManager> m_clock;
    std::function<void(const RestPollState&)> m_callback;

    std::array<Slot, 4> m_slots;

    // Guards the answers, the last reported picture and the hold.
    std::mutex m_stateMutex;
    detail::SlotAnswers m_answers;
    detail::SlotRefusals m_refusals{};
    RestPollState m_lastState;
    bool m_holding = false;
    std::chrono::steady_clock::time_point m_holdStart;
    std::atomic<uint64_t> m_currentServer{0};

    // The token every new request carries; replaced after each Stop.
    std::mutex m_cancelMutex;
    std::shared_ptr<RestApi::CancelToken> m_cancel;

    std::mutex m_pollMutex;
    bool m_pollInProgress = false;

    // Last, so that its threads end before the members they use go.
    std::unique_ptr<os::BackgroundWorker> m_worker;
};
} // namespace OrvanelCommon
