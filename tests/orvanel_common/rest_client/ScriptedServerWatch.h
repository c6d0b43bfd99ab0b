/*
 * Remembers the server last passed to Report, answers GetClient(Current) from it and hands a
 * matching report to the stored callback on the caller's own thread. Init, Start and Stop count
 * their calls and gate nothing: a report goes out whether or not Start has run. The callback has
 * to be set before Report, since without one the report is dropped, though the active server is
 * still recorded.
 */
#pragma once
// A stand-in for the redundancy poller: the test says which server is
// Active, and the session gets the report at once, with HTTP clients for the
// servers of the loopback test server.

#include "events/EventBase.h"
#include "rest_client/IServerWatch.h"

#include <atomic>
#include <mutex>

namespace resttest
{
class ScriptedServerWatch : public RestApi::IServerWatch
{
public:
    ScriptedServerWatch(std::shared_ptr<Web::HttpClient> a, std::shared_ptr<Web::HttpClient> b)
        : m_a(std::move(a)), m_b(std::move(b))
    {
    }

    void SetReportCallback(std::function<void(const RestApi::ServerReport&)> callback) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_callback = std::move(callback);
    }
    ErrInfo Init(const RestApi::RestClientConfig&) override
    {
        ++inits;
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Start() override
    {
        ++starts;
        ErrInfo err(ERR_HERE);
        // Read at each Start, so a test can let one start fail and the next succeed; a failed
        // start is counted in `starts` too.
        if (failStart)
            err.SetError(L"SyncManager is missing");
        return err;
    }
    void Stop() override { ++stops; }
    void ClearResults() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Forgets the choice alone: the callback and both clients stay, and Current yields null
        // until the next Report.
        m_active = None;
    }
    std::shared_ptr<Web::HttpClient> GetClient(RestApi::ServerChoice choice) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        switch (choice)
        {
        case RestApi::ServerChoice::ServerA:
            return m_a;
        case RestApi::ServerChoice::ServerB:
            return m_b;
        case RestApi::ServerChoice::Current:
            break;
        }
        return m_active == A ? m_a : m_active == B ? m_b : nullptr;
    }
    std::shared_ptr<Sync::Event> EmptyReportEvent() override { return std::make_shared<Sync::EventBase<9>>(); }

    enum Server
    {
        None,
        A,
        B
    };
    // Reports `active` to the session, as the poller's thread would.
    void Report(Server active)
    {
        std::function<void(const RestApi::ServerReport&)> callback;
        {
            // The callback is copied under the lock but run after its release, because it may call
            // GetClient, which takes the same mutex. As m_active is set first, GetClient(Current)
            // already gives the new server's client inside the callback.
            std::lock_guard<std::mutex> lock(m_lock);
            m_active = active;
            callback = m_callback;
        }
        RestApi::ServerReport report;
        report.hasActiveServer = active != None;
        // Also false for None, so it means server A only when hasActiveServer is true.
        report.currentIsB = active == B;
        report.text = active == None ? L"no server Active" : active == A ? L"A Active" : L"B Active";
        report.event = std::make_shared<Sync::EventBase<9>>();
        if (callback)
            callback(report);
    }

    std::atomic<int> inits{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<bool> failStart{false};

private:
    std::mutex m_lock;
    std::function<void(const RestApi::ServerReport&)> m_callback;
    std::shared_ptr<Web::HttpClient> m_a;
    std::shared_ptr<Web::HttpClient> m_b;
    Server m_active = None;
};
} // namespace resttest
