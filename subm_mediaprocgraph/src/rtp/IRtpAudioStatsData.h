#pragma once
// The common base of the RTP statistics objects of the receiver and the
// senders: each registers its metric families in the brain's registry,
// creates its metrics in them, updates them from the audio path and writes
// a short statistics text into the debug log on request.
//
// Updates come from the audio paths without the object's mutex (atomic
// counters, the statistics' own steps); WriteStats and the receiver's
// ResetStats take it, so reading and clearing a pair of figures is one step
// against another text or reset.
//
// A registry that refuses a family or a metric (its name registered for
// another kind, a name it does not accept) does not end construction: the
// object lives without the metrics that were not made, every update of them
// is skipped, and the refusal is kept as the object's creation error.

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

#include "core/ErrInfo.h"
#include "metrics/Labels.h"

namespace metrics
{
class Registry;
}

namespace Network
{
class IRtpAudioStatsData
{
public:
    virtual ~IRtpAudioStatsData();
    IRtpAudioStatsData(const IRtpAudioStatsData&) = delete;
    IRtpAudioStatsData& operator=(const IRtpAudioStatsData&) = delete;

    virtual void ResetStats() = 0;
    // Adds the object's metrics to its families; adding a label set a family
    // already holds gives that metric back reset.
    virtual void CreateMetrics() = 0;
    // WriteStats into a text, which goes to the debug log as one record
    // whatever WriteStats returned.
    virtual void LogStats();
    // The class's statistics text; true when it wrote one worth logging.
    virtual bool WriteStats(std::wostream& stream) = 0;

    const std::string& GetComponentLabelName() const { return m_componentLabelName; }
    const std::string& GetComponentLabelValue() const { return m_componentLabelValue; }
    const std::wstring& GetDisplayName() const { return m_displayName; }
    // OK, or why a family or metric could not be made.
    const ErrInfo& GetCreateError() const { return m_createError; }

protected:
    IRtpAudioStatsData(std::string componentLabelValue, std::wstring displayName, metrics::Registry& registry,
                       metrics::Labels constantLabels);

    // Runs `create` (family registration or metric creation); a refusal is
    // logged at level 0 as "<exceptionPrefix> exception: <text>" and kept as
    // the creation error.
    template <class Create>
    void Guarded(const wchar_t* exceptionPrefix, Create create)
    {
        try
        {
            create();
        }
        catch (const std::exception& e)
        {
            Refused(exceptionPrefix, e.what());
        }
    }
    void Refused(const wchar_t* exceptionPrefix, const char* what);

    // The debug log's continuation break; CR LF without a log.
    static std::wstring ContinuationBreak();
    // Microseconds of the performance counter.
    static long long Now();

    std::string m_componentLabelName;
    std::string m_componentLabelValue;
    metrics::Registry& m_registry;
    metrics::Labels m_constantLabels;
    std::wstring m_displayName;
    std::mutex m_mutex;
    ErrInfo m_createError;
};
} // namespace Network
