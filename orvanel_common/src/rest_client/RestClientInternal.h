#pragma once
// The REST client's session: follows the redundancy poller's view of which
// server is Active, logs in and out, keeps the session id that every request
// sends, loads the initial data after a login in a fixed order of requests,
// and fetches the server's notifications.
//
// Every decision that changes the session runs as a job of one job chain:
// jobs run one after another on the chain's own thread, never in parallel.
// Request answers, poller reports and the caller's operations only post jobs.
//
// Notifications are fetched when asked for (the server's announcement, the
// end of loading, polling resumed), or, with `notificationsOnSync` in the
// configuration, on the session's sync ticks instead: once a second while
// polling, on the session's clock. A tick starts a fetch only when none is
// under way; a fetch's end starts nothing by itself (the next tick does).

#include "rest_client/IRestSession.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Sync
{
class Event;
class IEventSender;
} // namespace Sync

namespace OrvanelCommon
{
struct ServerPollerOptions;
}

namespace RestApi
{
class IRestClient;
struct RestClientOptions;
class IServerWatch;
struct ServerReport;

namespace detail
{
class SessionJobChain;
}

struct RestSessionOptions
{
    // A loading step whose request reports neither success nor failure in
    // this time counts as failed.
    std::chrono::milliseconds stepDeadline{60000};
    // A failed notification fetch is tried again while polling: after the
    // first delay, doubling up to the largest, at most `fetchRetries` times
    // in a row.
    std::chrono::milliseconds fetchRetryFirst{250};
    std::chrono::milliseconds fetchRetryMax{8000};
    int fetchRetries = 6;
    // How long Stop waits for the server to delete the session before it
    // aborts the request.
    std::chrono::milliseconds stopLogoutDeadline{3000};
    // Logins again after the server refused the session (401), in a row:
    // the first at once, then after the first wait, doubling up to the
    // largest. The tenth refusal in a row ends the session as the tenth
    // critical failure does. A notification fetch that gets through (or,
    // with notifications off, a finished loading) ends the row.
    std::chrono::milliseconds reloginWaitFirst{500};
    std::chrono::milliseconds reloginWaitMax{16000};
    // A load (the login and the initial data, its logins again after failed
    // critical steps included) whose login request or loading step has
    // waited this long for its answer: the session tells that the server
    // answers slowly (loading status 4 with the request type), once a load.
    std::chrono::milliseconds slowNotice{10000};
    // The most one load takes: at this much without the data loaded, the
    // session gives up (loading status 5 with the request type waited for),
    // however many of its logins again are left.
    std::chrono::milliseconds loadDeadline{120000};
    // The clock of the session's timed jobs (step deadlines, fetch retries,
    // re-login waits); empty: the steady clock. On a clock given here a
    // timed job runs only once the session is told that the clock moved on
    // (RestClientInternal::ClockAdvanced).
    std::function<std::chrono::steady_clock::time_point()> now;
};

class RestClientInternal final : public IRestSession
{
public:
    enum class EState : std::int32_t
    {
        Disconnected = 0,
        WaitingUserCredentials = 1,
        WaitingSessionId = 2,
        LoggedIn = 3,
        LoadingInitialData = 4,
        PollingNotifications = 5,
        CheckingSessionAfterReconnect = 6,
    };
    // The state's name; the decimal number for a state without one.
    static std::wstring StateToString(EState state);

    // `events` receives the session's client events and must outlive it;
    // `watch` is the redundancy poller (or a test's stand-in).
    RestClientInternal(Sync::IEventSender& events, std::shared_ptr<IServerWatch> watch,
                       RestSessionOptions options = {});
    ~RestClientInternal();
    RestClientInternal(const RestClientInternal&) = delete;
    RestClientInternal& operator=(const RestClientInternal&) = delete;

    EState State() const { return static_cast<EState>(m_state.load()); }

    // The clock of the options moved on: the timed jobs due by now run, in
    // the order they fell due, before any job posted afterwards.
    void ClockAdvanced();
    // Returns once every job posted before the call has run (for a caller
    // that must see the session settled; not from a job).
    void WaitForJobs();

    // The login answer (its UTF-8 bytes) is the session id as a JSON
    // string. It travels in a header of every later request: an answer that
    // is not UTF-8, an empty id, or one with control characters (CR or LF
    // would end the header), is refused.
    static std::optional<std::wstring> ParseSessionId(std::string_view answer);

    // IRestSession.
    std::shared_ptr<Web::HttpClient> GetClient(ServerChoice choice) override;
    std::shared_ptr<const std::wstring> GetSessionId() override;
    void OnUnauthorized() override;
    void OnSessionKickedOut(std::shared_ptr<const std::wstring> sentSessionId) override;
    void OnRequestFailed(int requestType) override;
    void OnInitialDataReceived(int requestType) override;
    void SetCurrentUser(std::shared_ptr<User> user) override;
    void Attach(RestClient& owner) override;
    void Detach() override;
    [[nodiscard]] ErrInfo Init(const RestClientConfig& config) override;
    [[nodiscard]] ErrInfo Start() override;
    void Stop() override;
    int Login(std::shared_ptr<LoginParams> params) override;
    int Logout() override;
    void FetchNotifications() override;
    void ReloadData() override;
    void OnNotificationsEnabledChanged(bool enabled) override;
    void StopLoading() override;

private:
    class FetchGuard;

    bool Stopping() const;
    void PostJob(std::function<void()> job);
    void PostJobAfter(std::chrono::milliseconds delay, std::function<void()> job);
    void PostEvent(std::shared_ptr<Sync::Event> event);
    void Log(int level, const std::wstring& text) const;
    void SetState(EState state);

    // Jobs and what they call; all of them run on the job chain.
    void OnServerReport(const ServerReport& report);
    void CheckSessionAfterReconnect();
    void OnSessionCheckAnswered(std::uint64_t check, bool valid);
    void LoginJob(std::shared_ptr<LoginParams> params, int requestId);
    void StartLoginRequest(int requestId);
    void OnSessionIdReceived(std::wstring sessionId, std::wstring login);
    void StartLoading();
    void ContinueLoading(int requestType);
    void OnStepDeadline(std::uint64_t step, int requestType);
    void RequestFailure(int requestType);
    void Relogin(std::shared_ptr<const std::wstring> deleteFirst = nullptr);
    void SessionRefused();
    void LogoutJob(int requestId);
    // A load begins when the session starts waiting for a session id or
    // for its data from any other state, and ends when it leaves both
    // (SetState). The timed jobs of one load know it by its number.
    void BeginLoad();
    // A login request or a loading step of `requestType` is sent: it is
    // slow when it is still the one waited for after the notice time.
    void ArmSlowNotice(int requestType);
    void OnSlowWait(std::uint64_t load, std::uint64_t wait, int requestType);
    void OnLoadDeadline(std::uint64_t load);
    // Ends the load under way without its data, as the user is told by
    // loading status `status` (5: too slow, 6: stopped by the user).
    void GiveUpLoad(int status, const std::wstring& why);
    void StartNotificationPolling();
    void CheckGetNotificationsManually();
    void RequestNotificationCheck();
    // The sync ticks run exactly while the state is PollingNotifications
    // (with the option on); SetState starts and stops them.
    void StartSyncTicks();
    void StopSyncTicks();
    void OnSyncTick(std::uint64_t run);
    void CheckGetNotificationsOnSync();
    // Starts a fetch unless one is under way; `onSync` tells which check
    // asked (and names it in the log lines).
    void StartFetchUnlessRunning(bool onSync);
    void ResetWorkTasks();

    // Runs on any thread.
    int StartSessionDeletion(std::shared_ptr<const std::wstring> sessionId, int requestId, bool whileStopping,
                             std::function<void()> onEnd = nullptr);
    void OnLoggedOut(const std::wstring& sessionId);
    bool DropSession(const std::wstring* sessionId);
    std::shared_ptr<LoginParams> GetLoginParams();
    void ClearLoginParams();
    void FetchBody(int requestId);
    // A batch the server handed over but the client could not take whole:
    // the data is loaded again (from the job thread, while still polling).
    void ReloadWhilePolling();
    void OnFetchEnded(std::uint64_t checkAtStart);

    Sync::IEventSender& m_events;
    const std::shared_ptr<IServerWatch> m_watch;
    const RestSessionOptions m_options;
    std::atomic<RestClient*> m_owner{nullptr};
    std::unique_ptr<detail::SessionJobChain> m_jobs;

    std::atomic<std::int32_t> m_state{0};
    // Job chain only.
    int m_currentStep = 0;
    bool m_loadingActive = false;
    std::uint64_t m_stepNumber = 0;
    std::uint32_t m_criticalFailures = 0;
    // The load under way (its number; none while not m_loadActive), the
    // request it waits for (its number), and whether it was told slow.
    std::uint64_t m_loadNumber = 0;
    bool m_loadActive = false;
    std::uint64_t m_waitNumber = 0;
    bool m_slowTold = false;
    // Re-logins after 401 in a row, and the one waiting re-login (a later
    // login or re-login makes a waiting one void).
    std::uint64_t m_reloginWait = 0;
    bool m_haveServer = false;
    bool m_serverIsB = false;
    std::uint64_t m_sessionCheck = 0;

    std::mutex m_loginLock;
    std::shared_ptr<LoginParams> m_loginParams;
    std::mutex m_userLock;
    std::shared_ptr<User> m_currentUser;
    std::mutex m_sessionLock;
    std::shared_ptr<const std::wstring> m_sessionId;

    // Notifications on sync ticks (Init); the run of ticks under way (0:
    // none), and the number of the last run started (job chain only).
    std::atomic<bool> m_onSync{false};
    std::atomic<std::uint64_t> m_tickRun{0};
    std::uint64_t m_tickRuns = 0;

    // Requested notification checks and the one fetch in flight.
    std::mutex m_fetchLock;
    std::uint64_t m_checkCounter = 0;
    bool m_fetching = false;
    bool m_fetchOnSync = false;
    std::atomic<int> m_fetchFailures{0};
    // Also reset by a fetch that got through, on a request thread.
    std::atomic<std::uint32_t> m_refusals{0};
};

// The client with its session following a redundancy poller made with
// `poller`'s settings (its trusted CA file, tick and hold).
std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, const RestClientOptions& options,
                                              const OrvanelCommon::ServerPollerOptions& poller,
                                              const RestSessionOptions& session);
} // namespace RestApi
