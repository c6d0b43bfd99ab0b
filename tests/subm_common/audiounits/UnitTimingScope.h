#pragma once
// The waits of the unit exchanges for tests. A wait that ends at the answer
// is made generous (it costs nothing when the answer comes, and a loaded
// machine never turns a late answer into a failure); a wait that can only
// run out is made short. A discovery search where units answer ends once
// the answers the test expects have arrived, instead of collecting for its
// whole window.

#include "audiounits/UnitTiming.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace unittest
{
inline constexpr std::chrono::milliseconds kAnsweredWait{60000};
inline constexpr std::chrono::milliseconds kUnansweredWait{50};

// The discovery window, the acknowledgement and the answer waits.
inline Vantlink::UnitTiming Waits(std::chrono::milliseconds collect, std::chrono::milliseconds ack,
                                  std::chrono::milliseconds answer)
{
    Vantlink::UnitTiming timing;
    timing.collectTime = collect;
    timing.ackTimeout = ack;
    timing.answerTimeout = answer;
    return timing;
}

// The unit acknowledges and answers everything the test waits for.
inline Vantlink::UnitTiming AnsweringUnitTiming()
{
    return Waits(kUnansweredWait, kAnsweredWait, kAnsweredWait);
}

// Discovery: each search ends once its local address (the host address,
// e.g. "127.0.0.2") has received the "dev_info" answers given for it
// (repeats included); a search of an address not named ends at once.
inline Vantlink::UnitTiming DiscoveryTiming(std::map<std::wstring, std::size_t> answersByHost)
{
    Vantlink::UnitTiming timing = AnsweringUnitTiming();
    timing.collectTime = kAnsweredWait;
    timing.collectEnough = [answers = std::move(answersByHost)](const Network::SockAddr& local, std::size_t received) {
        const auto expected = answers.find(local.AddrToString());
        return expected == answers.end() || received >= expected->second;
    };
    return timing;
}

// Discovery where a unit answers every host address searched, once.
inline Vantlink::UnitTiming EveryHostAnsweredTiming()
{
    Vantlink::UnitTiming timing = AnsweringUnitTiming();
    timing.collectTime = kAnsweredWait;
    timing.collectEnough = [](const Network::SockAddr&, std::size_t received) { return received >= 1; };
    return timing;
}

// The unit acknowledges everything, but the answers to `unanswered`
// (message names, e.g. "get_state") never come or never satisfy the wait.
inline Vantlink::UnitTiming UnansweredTiming(std::set<std::wstring> unanswered)
{
    Vantlink::UnitTiming timing = AnsweringUnitTiming();
    timing.answerTimeoutOf = [names = std::move(unanswered)](const std::wstring& request) {
        return names.count(request) != 0 ? kUnansweredWait : kAnsweredWait;
    };
    return timing;
}

// Not even an acknowledgement comes.
inline Vantlink::UnitTiming SilentUnitTiming()
{
    return Waits(kUnansweredWait, kUnansweredWait, kUnansweredWait);
}

// Sets the process's waits for the scope and puts the program's back after.
class ScopedUnitTiming
{
public:
    explicit ScopedUnitTiming(Vantlink::UnitTiming timing) { Vantlink::SetUnitTiming(std::move(timing)); }
    ~ScopedUnitTiming() { Vantlink::SetUnitTiming(Vantlink::UnitTiming()); }
    ScopedUnitTiming(const ScopedUnitTiming&) = delete;
    ScopedUnitTiming& operator=(const ScopedUnitTiming&) = delete;
};
} // namespace unittest
