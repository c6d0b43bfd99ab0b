#include "rest_client/RestClientInternal.h"

#include "core/StringConvert.h"
#include "events/EventBase.h"
#include "events/IEventSender.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf8PieceParser.h"
#include "rest_api/LoginParams.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/PflParams.h"
#include "rest_api/User.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/IServerWatch.h"
#include "rest_client/PollerServerWatch.h"
#include "rest_client/RequestBodies.h"
#include "rest_client/RequestType.h"
#include "rest_client/RestClient.h"
#include "rest_client/SessionTag.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

namespace RestApi
{
namespace detail
{
// The session's job chain: one thread runs the posted jobs one after another
// in posting order; delayed jobs join the line when they fall due (measured
// on the steady clock, or on the clock given, which the chain reads again
// only when told that it moved on). Cancel drops every job not yet begun
// and waits for the running one; the chain goes on accepting jobs afterwards.
class SessionJobChain
{
public:
    using Job = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    explicit SessionJobChain(std::function<Clock::time_point()> now)
        : m_now(std::move(now)), m_thread([this] { Run(); })
    {
    }
    ~SessionJobChain()
    {
        Close();
        m_thread.join();
    }

    void Post(Job job)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_closed)
                return;
            m_ready.push_back(std::move(job));
        }
        m_changed.notify_all();
    }

    void PostAfter(std::chrono::milliseconds delay, Job job)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_closed)
                return;
            m_delayed.emplace(Now() + delay, std::move(job));
        }
        m_changed.notify_all();
    }

    // The given clock moved on: the jobs due by now join the line, ahead of
    // any job posted after this call.
    void ClockAdvanced()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            TakeDueJobs();
        }
        m_changed.notify_all();
    }

    // Not from a job (it would wait for itself).
    void Cancel()
    {
        std::deque<Job> ready;
        std::multimap<Clock::time_point, Job> delayed;
        std::unique_lock<std::mutex> lock(m_lock);
        ready.swap(m_ready);
        delayed.swap(m_delayed);
        m_changed.wait(lock, [this] { return !m_running; });
        lock.unlock();
        // The jobs' captures are released outside the lock.
    }

    // Cancels and refuses every later job; the thread ends.
    void Close()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_closed = true;
        }
        m_changed.notify_all();
        if (std::this_thread::get_id() != m_thread.get_id())
            Cancel();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;)
        {
            if (m_closed)
            {
                m_ready.clear();
                m_delayed.clear();
                return;
            }
            TakeDueJobs();
            if (m_ready.empty())
            {
                // On a given clock only ClockAdvanced makes a delayed job due.
                if (m_delayed.empty() || m_now)
                    m_changed.wait(lock);
                else
                {
                    // A copy: the wait reads its deadline again after waking,
                    // and a cancel may have freed the job's entry by then.
                    const Clock::time_point next = m_delayed.begin()->first;
                    m_changed.wait_until(lock, next);
                }
                continue;
            }
            Job job = std::move(m_ready.front());
            m_ready.pop_front();
            m_running = true;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            m_running = false;
            m_changed.notify_all();
        }
    }

    Clock::time_point Now() const { return m_now ? m_now() : Clock::now(); }

    // Under the lock.
    void TakeDueJobs()
    {
        const Clock::time_point now = Now();
        while (!m_delayed.empty() && m_delayed.begin()->first <= now)
        {
            m_ready.push_back(std::move(m_delayed.begin()->second));
            m_delayed.erase(m_delayed.begin());
        }
    }

    const std::function<Clock::time_point()> m_now;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job> m_ready;
    std::multimap<Clock::time_point, Job> m_delayed;
    bool m_running = false;
    bool m_closed = false;
    std::thread m_thread;
};
} // namespace detail

namespace
{
using State = RestClientInternal::EState;
using OrvanelCommon::UserRole;

constexpr std::uint32_t kCriticalFailureLimit = 10;
// Time between two sync ticks.
constexpr std::chrono::seconds kSyncTick{1};

struct LoadingStep
{
    int requestType;
    bool skipForOperator;
    bool skipForCoordinator;
    int (RestClient::*start)();
};

// The initial data, in the order it is loaded after a login.
constexpr std::array<LoadingStep, 19> kInitialDataSteps = {{
    {0, false, false, nullptr},
    {3, false, false, &RestClient::GetCurrentUser},
    {9, false, false, &RestClient::GetCustomAttributes},
    {63, true, false, &RestClient::GetMixerConfig},
    {65, true, false, &RestClient::GetServerIntercomConfig},
    {67, true, false, &RestClient::GetDectConfig},
    {5, false, false, &RestClient::GetDevices},
    {50, false, false, &RestClient::GetMatrixGroups},
    {55, false, false, &RestClient::GetMatrixLayouts},
    {7, false, false, &RestClient::GetOrvIntercomConnections},
    {8, true, true, &RestClient::GetUsers},
    {61, false, false, &RestClient::GetPflParams},
    {13, true, true, &RestClient::GetMailConfig},
    {14, true, false, &RestClient::GetTrunks},
    {16, true, false, &RestClient::GetAutomationCapabilities},
    {15, true, false, &RestClient::GetAutomationStateMachines},
    {81, true, false, &RestClient::GetInterchannelEchoCancellerConfig},
    {17, true, false, &RestClient::GetEventLogQueryServices},
    {94, true, false, &RestClient::GetUserFilters},
}};

// Without these the client cannot show anything: their failure ends the
// session and logs in again.
bool IsCriticalStep(int requestType)
{
    return requestType == 3 || requestType == 5 || requestType == 7 || requestType == 50 || requestType == 61;
}

} // namespace

std::optional<std::wstring> RestClientInternal::ParseSessionId(std::string_view answer)
{
    // Bytes that are not UTF-8 would turn into other characters, and the
    // requests would carry an id the server never handed out.
    JSON::Value value;
    if (!IsValidUtf8(answer) || !JSON::ParseUtf8Text(answer, value) || value.GetType() != JSON::Value::kString)
        return std::nullopt;
    std::wstring sessionId = value.GetString();
    const bool usable = !sessionId.empty() && std::none_of(sessionId.begin(), sessionId.end(), [](wchar_t c) {
        return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0);
    });
    if (!usable)
        return std::nullopt;
    return sessionId;
}

// Held by a notification fetch's request body: however the body ends (run,
// or dropped unrun by a reset of the work tasks), the fetch counts as ended.
class RestClientInternal::FetchGuard
{
public:
    FetchGuard(RestClientInternal& session, std::uint64_t checkAtStart)
        : m_session(session), m_checkAtStart(checkAtStart)
    {
    }
    ~FetchGuard() { m_session.OnFetchEnded(m_checkAtStart); }
    FetchGuard(const FetchGuard&) = delete;
    FetchGuard& operator=(const FetchGuard&) = delete;

private:
    RestClientInternal& m_session;
    std::uint64_t m_checkAtStart;
};

std::wstring RestClientInternal::StateToString(EState state)
{
    switch (state)
    {
    case State::Disconnected:
        return L"Disconnected";
    case State::WaitingUserCredentials:
        return L"WaitingUserCredentials";
    case State::WaitingSessionId:
        return L"WaitingSessionId";
    case State::LoadingInitialData:
        return L"LoadingInitialData";
    case State::PollingNotifications:
        return L"PollingNotifications";
    case State::CheckingSessionAfterReconnect:
        return L"CheckingSessionAfterReconnect";
    case State::LoggedIn:
        break;
    }
    return std::to_wstring(static_cast<std::int32_t>(state));
}

RestClientInternal::RestClientInternal(Sync::IEventSender& events, std::shared_ptr<IServerWatch> watch,
                                       RestSessionOptions options)
    : m_events(events), m_watch(std::move(watch)), m_options(options),
      m_jobs(std::make_unique<detail::SessionJobChain>(m_options.now))
{
    if (m_watch)
        m_watch->SetReportCallback([this](const ServerReport& report) {
            if (Stopping())
                return;
            PostJob([this, report] { OnServerReport(report); });
        });
}

RestClientInternal::~RestClientInternal()
{
    // The watch's reports post jobs: it ends first.
    if (m_watch)
    {
        m_watch->Stop();
        m_watch->SetReportCallback(nullptr);
    }
    m_jobs.reset();
}

void RestClientInternal::Attach(RestClient& owner)
{
    m_owner.store(&owner);
}

void RestClientInternal::Detach()
{
    if (m_watch)
        m_watch->Stop();
    m_jobs->Close();
    m_owner.store(nullptr);
}

bool RestClientInternal::Stopping() const
{
    RestClient* owner = m_owner.load();
    return !owner || owner->IsStopping();
}

void RestClientInternal::PostJob(std::function<void()> job)
{
    if (Stopping())
        return;
    m_jobs->Post(std::move(job));
}

void RestClientInternal::PostJobAfter(std::chrono::milliseconds delay, std::function<void()> job)
{
    if (Stopping())
        return;
    m_jobs->PostAfter(delay, std::move(job));
}

void RestClientInternal::PostEvent(std::shared_ptr<Sync::Event> event)
{
    m_events.PostEvent(event);
}

void RestClientInternal::Log(int level, const std::wstring& text) const
{
    if (RestClient* owner = m_owner.load())
        owner->Log(level, text);
}

void RestClientInternal::SetState(EState state)
{
    const auto value = static_cast<std::int32_t>(state);
    const std::int32_t old = m_state.load();
    if (old == value)
        return;
    Log(4, L"state changed from " + StateToString(static_cast<EState>(old)) + L" to " + StateToString(state));
    m_state.exchange(value);
    const bool loading = state == State::WaitingSessionId || state == State::LoadingInitialData;
    if (loading && !m_loadActive)
        BeginLoad();
    else if (!loading)
        m_loadActive = false;
    if (state == State::PollingNotifications)
        StartSyncTicks();
    else if (old == static_cast<std::int32_t>(State::PollingNotifications))
        StopSyncTicks();
}

// ---- Calls of the request path -------------------------------------------

std::shared_ptr<Web::HttpClient> RestClientInternal::GetClient(ServerChoice choice)
{
    return m_watch ? m_watch->GetClient(choice) : nullptr;
}

std::shared_ptr<const std::wstring> RestClientInternal::GetSessionId()
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    return m_sessionId;
}

void RestClientInternal::OnUnauthorized()
{
    PostJob([this] {
        // While a login is under way the 401 is the login's own answer: the
        // login body reports it as a refused login, and sending the same
        // credentials again would only be refused again.
        if (State() != State::Disconnected && State() != State::WaitingSessionId)
            SessionRefused();
    });
}

void RestClientInternal::OnSessionKickedOut(std::shared_ptr<const std::wstring> sentSessionId)
{
    if (Stopping())
        return;
    // A request of an earlier session may be answered 440 after a new login:
    // the session that holds now is not touched, and nothing is reported.
    if (!DropSession(sentSessionId.get()))
        return;
    PostJob([this] {
        ClearLoginParams();
        ResetWorkTasks();
        SetState(State::WaitingUserCredentials);
    });
    PostEvent(std::make_shared<Sync::EventBase<14>>());
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(3, std::nullopt));
}

void RestClientInternal::OnRequestFailed(int requestType)
{
    PostJob([this, requestType] { RequestFailure(requestType); });
}

void RestClientInternal::OnInitialDataReceived(int requestType)
{
    PostJob([this, requestType] { ContinueLoading(requestType); });
}

void RestClientInternal::SetCurrentUser(std::shared_ptr<User> user)
{
    PostJob([this, user = std::move(user)] {
        if (State() == State::Disconnected)
            return;
        std::lock_guard<std::mutex> lock(m_userLock);
        m_currentUser = user;
    });
}

void RestClientInternal::ClockAdvanced()
{
    m_jobs->ClockAdvanced();
}

void RestClientInternal::WaitForJobs()
{
    // The job holds the only promise: a job dropped unrun (the chain
    // cancelled or closed) breaks it, which ends the wait as well.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    m_jobs->Post([done = std::move(done)] { done->set_value(); });
    ran.wait();
}

// ---- Life cycle and operations -------------------------------------------

ErrInfo RestClientInternal::Init(const RestClientConfig& config)
{
    m_onSync.store(config.notificationsOnSync);
    if (m_watch)
        return m_watch->Init(config);
    return ErrInfo("RestApi::RestClientInternal::Init", "rest_client/RestClientInternal", __LINE__);
}

ErrInfo RestClientInternal::Start()
{
    if (m_watch)
    {
        ErrInfo err = m_watch->Start();
        if (!err.IsOk())
            return err;
    }
    SetState(State::Disconnected);
    return ErrInfo("RestApi::RestClientInternal::Start", "rest_client/RestClientInternal", __LINE__);
}

void RestClientInternal::Stop()
{
    RestClient* owner = m_owner.load();
    if (m_watch)
        m_watch->Stop();
    m_jobs->Cancel();
    ResetWorkTasks();

    std::shared_ptr<const std::wstring> sessionId = GetSessionId();
    if (owner && State() != State::Disconnected && sessionId)
    {
        // The server deletes the session; a server that does not answer in
        // time does not hold the stop.
        auto done = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
        auto ended = std::make_shared<bool>(false);
        const int id = StartSessionDeletion(sessionId, -1, true, [done, ended] {
            std::lock_guard<std::mutex> lock(done->first);
            *ended = true;
            done->second.notify_all();
        });
        if (id != -1)
        {
            std::unique_lock<std::mutex> lock(done->first);
            if (!done->second.wait_for(lock, m_options.stopLogoutDeadline, [&] { return *ended; }))
            {
                lock.unlock();
                Log(0, L"DeleteSessionTask exception: no answer in time");
                ResetWorkTasks();
            }
        }
    }

    if (m_watch)
        m_watch->ClearResults();
    {
        std::lock_guard<std::mutex> lock(m_loginLock);
        m_loginParams.reset();
    }
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        m_sessionId.reset();
    }
    {
        std::lock_guard<std::mutex> lock(m_userLock);
        m_currentUser.reset();
    }
    m_loadingActive = false;
    m_currentStep = 0;
    m_haveServer = false;
    m_fetchFailures.store(0);
    m_refusals.store(0);
    SetState(State::Disconnected);
    if (m_watch)
        PostEvent(m_watch->EmptyReportEvent());
}

int RestClientInternal::Login(std::shared_ptr<LoginParams> params)
{
    RestClient* owner = m_owner.load();
    if (!owner || owner->IsStopping() || !params)
        return -1;
    const int id = owner->DrawRequestId();
    PostJob([this, params = std::move(params), id] { LoginJob(params, id); });
    return id;
}

int RestClientInternal::Logout()
{
    RestClient* owner = m_owner.load();
    if (!owner || owner->IsStopping())
        return -1;
    const int id = owner->DrawRequestId();
    PostJob([this, id] { LogoutJob(id); });
    return id;
}

void RestClientInternal::FetchNotifications()
{
    PostJob([this] { RequestNotificationCheck(); });
}

void RestClientInternal::ReloadData()
{
    PostJob([this] {
        if (State() != State::Disconnected)
            StartLoading();
    });
}

void RestClientInternal::StopLoading()
{
    PostJob([this] {
        if (m_loadActive)
            GiveUpLoad(6, L"Loading stopped by the user");
    });
}

void RestClientInternal::OnNotificationsEnabledChanged(bool /*enabled*/)
{
    PostJob([this] {
        RestClient* owner = m_owner.load();
        if (!owner)
            return;
        if (owner->NotificationsEnabled())
        {
            if (State() != State::LoggedIn)
                return;
            SetState(State::PollingNotifications);
            RequestNotificationCheck();
        }
        else if (State() == State::PollingNotifications)
        {
            SetState(State::LoggedIn);
        }
    });
}

// ---- Jobs ----------------------------------------------------------------

void RestClientInternal::OnServerReport(const ServerReport& report)
{
    Log(4, L"ServerPoller: " + report.text);
    if (report.event)
        PostEvent(report.event);
    if (!report.hasActiveServer)
    {
        m_haveServer = false;
        SetState(State::Disconnected);
        ResetWorkTasks();
        return;
    }
    // The other server of the pair became Active: the session is checked
    // there as after an outage.
    const bool switched = m_haveServer && m_serverIsB != report.currentIsB;
    m_haveServer = true;
    m_serverIsB = report.currentIsB;
    if (switched && State() != State::Disconnected)
    {
        SetState(State::Disconnected);
        ResetWorkTasks();
    }
    if (State() != State::Disconnected)
        return;
    if (!GetSessionId())
    {
        Relogin();
        return;
    }
    CheckSessionAfterReconnect();
}

void RestClientInternal::CheckSessionAfterReconnect()
{
    ResetWorkTasks();
    SetState(State::CheckingSessionAfterReconnect);
    RestClient* owner = m_owner.load();
    if (!owner)
        return;
    // An answer to an earlier check (its request dropped by a reset, or
    // answered after a new check began) is not this check's answer.
    const std::uint64_t check = ++m_sessionCheck;
    // The PFL parameters are the lightest read that needs the session; with
    // reporting off an error status posts no request-error event (the
    // session logic handles it).
    const RestTask<RestClient::Fetched<PflParams>> task = owner->GetPflParamsTask(false);
    if (!task.Valid())
    {
        OnSessionCheckAnswered(check, false);
        return;
    }
    task.Then([this, check](const RestClient::Fetched<PflParams>& result) {
        if (RequestPipeline::CurrentToken() && RequestPipeline::CurrentToken()->IsCancelled())
            return; // the server or session went away meanwhile
        if (!result.HasValue())
        {
            RestErrInfo taken(result.GetErr()); // takes the report over from the task's copy
            taken.SetHandled();                 // the session logic decides
        }
        // A read that threw leaves no record: no usable answer either, so
        // the check never waits for good.
        const bool valid = result.HasValue() && result.GetValue() != nullptr;
        PostJob([this, check, valid] { OnSessionCheckAnswered(check, valid); });
    });
}

void RestClientInternal::OnSessionCheckAnswered(std::uint64_t check, bool valid)
{
    // A 401 to the check may already have led to a new login.
    if (check != m_sessionCheck || State() != State::CheckingSessionAfterReconnect)
        return;
    if (!valid)
    {
        Relogin();
        return;
    }
    PostEvent(std::make_shared<Sync::EventBase<15>>());
    StartNotificationPolling();
}

void RestClientInternal::LoginJob(std::shared_ptr<LoginParams> params, int requestId)
{
    {
        std::lock_guard<std::mutex> lock(m_loginLock);
        m_loginParams = std::move(params);
    }
    // The user's own login: a waiting re-login is void, and refusals count
    // afresh.
    ++m_reloginWait;
    m_refusals.store(0);
    if (State() == State::Disconnected)
    {
        // Kept: the login happens by itself once a server is Active.
        PostEvent(std::make_shared<OrvanelCommon::Event::RestClientRequestError>(requestId, kLoginRequestType));
        return;
    }
    SetState(State::WaitingSessionId);
    StartLoginRequest(requestId);
}

void RestClientInternal::StartLoginRequest(int requestId)
{
    RestClient* owner = m_owner.load();
    if (!owner)
        return;
    ArmSlowNotice(kLoginRequestType);
    (void)owner->StartRequestTask(
        kLoginRequestType,
        [this, owner](int id) {
            std::shared_ptr<LoginParams> params = GetLoginParams();
            if (!params)
                return;
            Web::HttpRequest request;
            request.method = L"POST";
            request.path = L"/api/authorization";
            JSON::Value body;
            params->ToJson(body);
            request.body = body.ToString();
            std::shared_ptr<Web::HttpClient> server = GetClient(ServerChoice::Current);
            if (!server)
            {
                // Nothing was sent and nothing else would ever end the wait
                // for a session id.
                OnRequestFailed(kLoginRequestType);
                return;
            }
            // The login succeeds only with a usable session id: the success
            // is posted once the answer proved to hold one.
            auto answer = owner->RequestResponseUtf8(id, std::move(request), kLoginRequestType, server, false, true,
                                                     false);
            if (!answer.HasValue())
            {
                // A 401 to the login itself is a refused login, as any other
                // error status is; the request path has reported those, and
                // a login that got no answer at all.
                if (answer.GetErr().GetCode() == 401)
                    OnRequestFailed(kLoginRequestType);
                return;
            }
            const std::optional<std::wstring> parsed = ParseSessionId(answer.GetValue());
            if (!parsed)
            {
                (void)detail::FailAnswer(*owner, id, kLoginRequestType,
                                         L"the login answer holds no usable session id", 200);
                return;
            }
            owner->PostRequestSuccess(id, kLoginRequestType);
            const std::wstring& sessionId = *parsed;
            if (Stopping())
                return;
            PostJob([this, sessionId, login = params->login] { OnSessionIdReceived(sessionId, login); });
        },
        true, requestId);
}

void RestClientInternal::OnSessionIdReceived(std::wstring sessionId, std::wstring login)
{
    // The login is told before anything of the new session happens (its
    // loading, its notifications), and once its id is in place for the
    // requests that the news may bring.
    Log(4, L"Logged in: " + SessionTag(sessionId));
    std::wstring told = sessionId;
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        m_sessionId = std::make_shared<const std::wstring>(std::move(sessionId));
    }
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoggedIn>(std::move(login), std::move(told)));
    RestClient* owner = m_owner.load();
    if (!owner)
        return;
    if (!owner->LoadInitialDataAfterLogin())
    {
        // Nothing more is asked of the server on its own: the session stands.
        m_refusals.store(0);
        SetState(State::LoggedIn);
        return;
    }
    if (State() != State::Disconnected)
        StartLoading();
}

void RestClientInternal::StartLoading()
{
    SetState(State::LoadingInitialData);
    m_currentStep = 0;
    m_loadingActive = true;
    ContinueLoading(0);
}

void RestClientInternal::ContinueLoading(int requestType)
{
    RestClient* owner = m_owner.load();
    if (!owner || State() != State::LoadingInitialData || !m_loadingActive || requestType != m_currentStep)
        return;
    UserRole role = UserRole::Operator;
    {
        std::lock_guard<std::mutex> lock(m_userLock);
        if (m_currentUser && m_currentUser->role)
            role = *m_currentUser->role;
    }
    auto row = std::find_if(kInitialDataSteps.begin(), kInitialDataSteps.end(),
                            [&](const LoadingStep& step) { return step.requestType == requestType; });
    if (row == kInitialDataSteps.end())
        return;
    for (++row; row != kInitialDataSteps.end(); ++row)
    {
        if ((role == UserRole::Operator && row->skipForOperator) ||
            (role == UserRole::Coordinator && row->skipForCoordinator) || !row->start)
            continue;
        const int type = row->requestType;
        m_currentStep = type;
        m_loadingActive = true;
        const std::uint64_t step = ++m_stepNumber;
        Log(5, L"Loading step: " + std::to_wstring(type));
        if ((owner->*(row->start))() == -1)
        {
            if (owner->IsStopping())
                return;
            // Nothing was asked of the server: a request of the same type
            // from elsewhere is still under way. That is a failed step: a
            // critical one logs in again (which cancels what held the type),
            // any other is passed over.
            Log(0, L"Loading step not started: " + RequestPipeline::RequestText(-1, type));
            if (IsCriticalStep(type))
            {
                RequestFailure(type);
                return;
            }
            continue;
        }
        PostJobAfter(m_options.stepDeadline, [this, step, type] { OnStepDeadline(step, type); });
        ArmSlowNotice(type);
        // The user sees which list is coming while it comes.
        PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(7, type));
        return;
    }
    m_loadingActive = false;
    StartNotificationPolling();
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(1, std::nullopt));
}

void RestClientInternal::OnStepDeadline(std::uint64_t step, int requestType)
{
    if (State() != State::LoadingInitialData || !m_loadingActive || step != m_stepNumber ||
        requestType != m_currentStep)
        return;
    Log(0, L"Loading step got no usable answer in time: " + RequestPipeline::RequestText(-1, requestType));
    RequestFailure(requestType);
}

void RestClientInternal::BeginLoad()
{
    m_loadActive = true;
    m_slowTold = false;
    const std::uint64_t load = ++m_loadNumber;
    PostJobAfter(m_options.loadDeadline, [this, load] { OnLoadDeadline(load); });
}

void RestClientInternal::ArmSlowNotice(int requestType)
{
    const std::uint64_t wait = ++m_waitNumber;
    if (!m_loadActive || m_slowTold)
        return;
    const std::uint64_t load = m_loadNumber;
    PostJobAfter(m_options.slowNotice, [this, load, wait, requestType] { OnSlowWait(load, wait, requestType); });
}

void RestClientInternal::OnSlowWait(std::uint64_t load, std::uint64_t wait, int requestType)
{
    if (!m_loadActive || load != m_loadNumber || wait != m_waitNumber || m_slowTold)
        return;
    m_slowTold = true;
    Log(0, L"The server answers slowly: " + RequestPipeline::RequestText(-1, requestType) + L" has waited " +
               std::to_wstring(m_options.slowNotice.count()) + L" ms");
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(4, requestType));
}

void RestClientInternal::OnLoadDeadline(std::uint64_t load)
{
    if (!m_loadActive || load != m_loadNumber)
        return;
    GiveUpLoad(5, L"Loading took longer than " + std::to_wstring(m_options.loadDeadline.count()) +
                      L" ms; giving up");
}

void RestClientInternal::GiveUpLoad(int status, const std::wstring& why)
{
    // The type of what was waited for: the step under way, else the login.
    const int waited = State() == State::LoadingInitialData && m_currentStep != 0 ? m_currentStep : kLoginRequestType;
    Log(0, why);
    // A waiting login again is void, and what was sent is not waited for.
    ++m_reloginWait;
    m_criticalFailures = 0;
    m_refusals.store(0);
    // The user logs in anew: nothing logs in again by itself meanwhile.
    ClearLoginParams();
    ResetWorkTasks();
    (void)StartSessionDeletion(GetSessionId(), -1, false);
    m_loadingActive = false;
    SetState(State::WaitingUserCredentials);
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(status, waited));
}

void RestClientInternal::RequestFailure(int requestType)
{
    const EState state = State();
    if (state == State::LoggedIn || state == State::PollingNotifications ||
        state == State::CheckingSessionAfterReconnect)
        return;
    if (state == State::LoadingInitialData)
    {
        if (!m_loadingActive || requestType != m_currentStep || !IsCriticalStep(requestType))
        {
            ContinueLoading(requestType);
            return;
        }
        m_loadingActive = false;
        if (++m_criticalFailures < kCriticalFailureLimit)
        {
            Relogin(GetSessionId());
            return;
        }
        m_criticalFailures = 0;
        Log(0, L"Initial data failed " + std::to_wstring(kCriticalFailureLimit) + L" times; giving up");
        ResetWorkTasks();
        (void)StartSessionDeletion(GetSessionId(), -1, false);
        SetState(State::WaitingUserCredentials);
        PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(0, requestType));
        return;
    }
    if (state == State::WaitingSessionId)
        ClearLoginParams();
    ResetWorkTasks();
    if (State() == State::Disconnected)
        return;
    SetState(State::WaitingUserCredentials);
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(0, requestType));
}

void RestClientInternal::SessionRefused()
{
    const std::uint32_t refusals = m_refusals.fetch_add(1) + 1;
    if (refusals >= kCriticalFailureLimit)
    {
        // The server refuses every session it hands out: logging in again
        // would go on without end. As after a refused login, the user is
        // told and logs in anew.
        m_refusals.store(0);
        Log(0, L"The server refused the session " + std::to_wstring(refusals) + L" times in a row; giving up");
        ++m_reloginWait;
        ClearLoginParams();
        if (DropSession(nullptr))
            PostEvent(std::make_shared<Sync::EventBase<14>>());
        ResetWorkTasks();
        m_loadingActive = false;
        SetState(State::WaitingUserCredentials);
        PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoadingStatus>(0, kLoginRequestType));
        return;
    }
    // A session may end on the server (it expired, the server restarted):
    // the first refusal logs in again at once, the ones after it wait.
    if (refusals == 1)
    {
        Relogin();
        return;
    }
    std::chrono::milliseconds delay = m_options.reloginWaitFirst;
    for (std::uint32_t i = 2; i < refusals && delay < m_options.reloginWaitMax; ++i)
        delay *= 2;
    delay = std::min(delay, m_options.reloginWaitMax);
    Log(0, L"The server refused the session " + std::to_wstring(refusals) + L" times in a row; logging in again in " +
               std::to_wstring(delay.count()) + L" ms");
    if (DropSession(nullptr))
        PostEvent(std::make_shared<Sync::EventBase<14>>());
    ResetWorkTasks();
    m_loadingActive = false;
    SetState(State::WaitingSessionId);
    const std::uint64_t wait = ++m_reloginWait;
    PostJobAfter(delay, [this, wait] {
        if (wait == m_reloginWait && State() == State::WaitingSessionId)
            Relogin();
    });
}

void RestClientInternal::Relogin(std::shared_ptr<const std::wstring> deleteFirst)
{
    ++m_reloginWait;
    if (DropSession(nullptr))
        PostEvent(std::make_shared<Sync::EventBase<14>>());
    ResetWorkTasks();
    // After the reset, so that the reset does not cancel it.
    if (deleteFirst)
        (void)StartSessionDeletion(deleteFirst, -1, false);
    RestClient* owner = m_owner.load();
    if (GetLoginParams() && owner)
    {
        SetState(State::WaitingSessionId);
        StartLoginRequest(owner->DrawRequestId());
    }
    else
    {
        SetState(State::WaitingUserCredentials);
    }
}

void RestClientInternal::LogoutJob(int requestId)
{
    ClearLoginParams();
    if (State() != State::Disconnected)
    {
        SetState(State::WaitingUserCredentials);
        (void)StartSessionDeletion(GetSessionId(), requestId, false);
        return;
    }
    (void)DropSession(nullptr);
    ResetWorkTasks();
    PostEvent(std::make_shared<OrvanelCommon::Event::RestClientRequestError>(requestId, kLogoutRequestType));
    PostEvent(std::make_shared<Sync::EventBase<14>>());
}

void RestClientInternal::StartNotificationPolling()
{
    RestClient* owner = m_owner.load();
    if (!owner || !owner->NotificationsEnabled())
    {
        // No fetch will show the session good: the loading has.
        m_refusals.store(0);
        SetState(State::LoggedIn);
        return;
    }
    SetState(State::PollingNotifications);
    RequestNotificationCheck();
}

void RestClientInternal::RequestNotificationCheck()
{
    // On sync ticks the ticks alone fetch: a requested check would start
    // fetches beside them.
    if (State() != State::PollingNotifications || m_onSync.load())
        return;
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        ++m_checkCounter;
    }
    CheckGetNotificationsManually();
}

void RestClientInternal::CheckGetNotificationsManually()
{
    StartFetchUnlessRunning(false);
}

void RestClientInternal::StartSyncTicks()
{
    if (!m_onSync.load() || m_tickRun.load() != 0)
        return;
    const std::uint64_t run = ++m_tickRuns;
    m_tickRun.store(run);
    PostJobAfter(kSyncTick, [this, run] { OnSyncTick(run); });
}

void RestClientInternal::StopSyncTicks()
{
    // A tick of the run that ends finds its number gone and does nothing.
    m_tickRun.store(0);
}

void RestClientInternal::OnSyncTick(std::uint64_t run)
{
    if (m_tickRun.load() != run)
        return;
    Log(5, L"OnSync");
    CheckGetNotificationsOnSync();
    PostJobAfter(kSyncTick, [this, run] { OnSyncTick(run); });
}

void RestClientInternal::CheckGetNotificationsOnSync()
{
    if (State() != State::PollingNotifications)
        return;
    StartFetchUnlessRunning(true);
}

void RestClientInternal::StartFetchUnlessRunning(bool onSync)
{
    const wchar_t* const check = onSync ? L"CheckGetNotificationsOnSync" : L"CheckGetNotificationsManually";
    RestClient* owner = m_owner.load();
    if (!owner || owner->IsStopping())
        return;
    std::uint64_t checkAtStart = 0;
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        if (m_fetching)
        {
            // A requested check is not lost: the running fetch sees the
            // check counter moved and fetches again. A tick is: the next
            // one comes.
            Log(5, std::wstring(check) + L": not completed yet");
            return;
        }
        m_fetching = true;
        m_fetchOnSync = onSync;
        checkAtStart = m_checkCounter;
    }
    Log(5, std::wstring(check) + L": proceed to actually creating task");
    auto guard = std::make_shared<FetchGuard>(*this, checkAtStart);
    (void)owner->StartRequestTask(
        kNotificationsRequestType, [this, guard = std::move(guard)](int requestId) { FetchBody(requestId); }, false);
    // Refused (the client stops): the body, and with it the guard, is gone already.
}

void RestClientInternal::OnFetchEnded(std::uint64_t checkAtStart)
{
    bool again = false;
    bool onSync = false;
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        m_fetching = false;
        onSync = m_fetchOnSync;
        again = m_checkCounter != checkAtStart;
    }
    if (again)
        PostJob([this] {
            if (State() == State::PollingNotifications)
                CheckGetNotificationsManually();
        });
    Log(5, onSync ? L"CheckGetNotificationsOnSync: done and then" : L"CheckGetNotificationsManually: done and then");
}

void RestClientInternal::FetchBody(int requestId)
{
    RestClient* owner = m_owner.load();
    if (!owner)
        return;
    // A failure that a new try may mend (no server, transport, server error)
    // is tried again after a growing pause while polling goes on; the
    // session's own failures (401, 440) and a standby server (421) are not.
    const auto retry = [this](bool retryable) {
        // On sync ticks the next tick is the new try.
        if (!retryable || m_onSync.load())
        {
            m_fetchFailures.store(0);
            return;
        }
        const int failures = m_fetchFailures.fetch_add(1) + 1;
        if (failures > m_options.fetchRetries)
        {
            Log(0, L"Notifications: fetch failed " + std::to_wstring(failures) +
                       L" times in a row; waiting for the next request");
            m_fetchFailures.store(0);
            return;
        }
        auto delay = m_options.fetchRetryFirst;
        for (int i = 1; i < failures && delay < m_options.fetchRetryMax; ++i)
            delay *= 2;
        delay = std::min(delay, m_options.fetchRetryMax);
        PostJobAfter(delay, [this] { RequestNotificationCheck(); });
    };

    std::shared_ptr<Web::HttpClient> client = GetClient(ServerChoice::Current);
    if (!client)
    {
        Log(0, L"Notifications: Cannot connect to server");
        retry(true);
        return;
    }
    Web::HttpRequest request;
    request.path = L"/api/notify";
    // Only parsed, while it arrives: the answer stays UTF-8, a large batch is
    // not copied to wide text, and each notification is read as soon as its
    // element is complete and freed at once.
    JSON::Value value;
    NotifyBatchReader reader;
    JSON::Utf8PieceParser parser(value, &reader);
    bool handedOver = false; // the server answered 200: the batch is on its way and gone from its queue
    request.onBodyPiece = [&parser, &handedOver](std::string_view piece, bool inPlace) {
        handedOver = true;
        parser.Put(piece, inPlace);
    };
    auto answer =
        owner->RequestResponseUtf8(requestId, std::move(request), kNotificationsRequestType, client, true, true);
    if (!answer.HasValue())
    {
        const std::uint32_t code = answer.GetErr().GetCode();
        const bool cancelled = RequestPipeline::CurrentToken() && RequestPipeline::CurrentToken()->IsCancelled();
        if (handedOver && !cancelled)
        {
            // The server gave the batch away with its first bytes; fetching
            // again would not bring the rest back, only a new load does.
            Log(0, L"Notifications: the answer was cut off; reloading the data");
            m_fetchFailures.store(0);
            ReloadWhilePolling();
            return;
        }
        retry(!cancelled && code != 401 && code != 440 && code != 421);
        return;
    }
    const bool parsed = parser.Finish(answer.GetValue());
    std::string().swap(answer.GetValue()); // not needed beside the batch
    if (!parsed)
    {
        Log(0, L"Notifications: Cannot parse response");
        retry(false);
        return;
    }
    if (value.GetType() != JSON::Value::kArray)
    {
        Log(0, L"Notifications: Cannot process response");
        retry(false);
        return;
    }
    NotifyBatch batch = reader.Take();
    m_fetchFailures.store(0);
    m_refusals.store(0); // the session got through
    const std::size_t count = batch.notifications.size();
    if (count != 0)
    {
        auto list = std::make_shared<OrvanelCommon::Event::NotifyList>(std::move(batch.notifications));
        PostEvent(std::make_shared<OrvanelCommon::Event::RestClientNotificationsReceived>(list));
    }
    Log(count != 0 ? 4 : 5, L"Got notifications count: " + std::to_wstring(count));
    if (batch.ReloadNeeded())
    {
        // The server has handed the dropped elements over: only a new load
        // brings the client back in step.
        Log(0, L"Notifications: " + std::to_wstring(batch.unreadable) + L" unreadable; reloading the data");
        ReloadWhilePolling();
    }
}

void RestClientInternal::ReloadWhilePolling()
{
    PostJob([this] {
        if (State() == State::PollingNotifications || State() == State::LoggedIn)
            StartLoading();
    });
}

void RestClientInternal::ResetWorkTasks()
{
    if (RestClient* owner = m_owner.load())
        owner->ResetWorkTasks();
}

// ---- Any thread ----------------------------------------------------------

int RestClientInternal::StartSessionDeletion(std::shared_ptr<const std::wstring> sessionId, int requestId,
                                             bool whileStopping, std::function<void()> onEnd)
{
    RestClient* owner = m_owner.load();
    if (!owner || !sessionId)
        return -1;
    // Tells the waiter however the body ends, run or dropped.
    struct EndSignal
    {
        EndSignal() = default;
        EndSignal(const EndSignal&) = delete;
        EndSignal& operator=(const EndSignal&) = delete;
        std::function<void()> onEnd;
        ~EndSignal()
        {
            if (onEnd)
                onEnd();
        }
    };
    auto signal = std::make_shared<EndSignal>();
    signal->onEnd = std::move(onEnd);
    RequestPipeline::Body body = [this, owner, sessionId, signal](int id) {
        Web::HttpRequest request;
        request.method = L"DELETE";
        request.path = L"/api/authorization";
        request.headers.emplace_back(L"Orvanel-SessionId", *sessionId);
        int status = 0;
        auto answer = owner->RequestResponse(id, std::move(request), kLogoutRequestType, ServerChoice::Current, false,
                                             true, &status);
        std::wstring failure;
        if (!answer.HasValue())
        {
            failure = answer.GetErr().GetText();
            answer.GetErr().SetHandled(); // reported by the request path
        }
        // The client forgets the session whatever the answer; only a server
        // that answered has deleted it (or never knew it).
        OnLoggedOut(*sessionId);
        PostEvent(std::make_shared<Sync::EventBase<14>>());
        if (status != 0)
            Log(4, L"Logged out");
        else
            Log(0, L"Session not deleted on the server: " + failure);
    };
    const int draw = requestId == -1 ? owner->DrawRequestId() : requestId;
    return whileStopping ? owner->StartRequestTaskWhileStopping(kLogoutRequestType, std::move(body), false, draw)
                         : owner->StartRequestTask(kLogoutRequestType, std::move(body), false, draw);
}

void RestClientInternal::OnLoggedOut(const std::wstring& sessionId)
{
    (void)DropSession(&sessionId);
}

bool RestClientInternal::DropSession(const std::wstring* sessionId)
{
    bool dropped = false;
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        if (m_sessionId && (!sessionId || *sessionId == *m_sessionId))
        {
            m_sessionId.reset();
            dropped = true;
        }
    }
    // The user of a session that stays (an earlier session's id was given)
    // stays too.
    if (dropped || !sessionId)
    {
        std::lock_guard<std::mutex> lock(m_userLock);
        m_currentUser.reset();
    }
    return dropped;
}

std::shared_ptr<LoginParams> RestClientInternal::GetLoginParams()
{
    std::lock_guard<std::mutex> lock(m_loginLock);
    return m_loginParams;
}

void RestClientInternal::ClearLoginParams()
{
    std::lock_guard<std::mutex> lock(m_loginLock);
    m_loginParams.reset();
}

std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, const RestClientOptions& options,
                                              const OrvanelCommon::ServerPollerOptions& poller,
                                              const RestSessionOptions& session)
{
    auto internal =
        std::make_shared<RestClientInternal>(events, std::make_shared<PollerServerWatch>(poller), session);
    return std::make_shared<RestClient>(events, std::move(internal), options);
}

std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, const RestClientOptions& options)
{
    return CreateRestClient(events, options, OrvanelCommon::ServerPollerOptions{}, RestSessionOptions{});
}

std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events)
{
    return CreateRestClient(events, RestClientOptions{});
}
} // namespace RestApi
