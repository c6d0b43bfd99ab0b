#pragma once
// How long the exchanges with audio-interface units wait. The process keeps
// one set of waits, read at the start of each wait; tests shorten the waits
// that only end by running out (nothing answers) and lengthen the ones that
// end as soon as the answer comes.

#include "net/SockAddr.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace Vantlink
{
struct UnitTiming
{
    static constexpr std::chrono::milliseconds kDefaultWait{2000};

    // The discovery's collection window after its "dev_find".
    std::chrono::milliseconds collectTime = kDefaultWait;
    // When set, a search ends before its window once this returns true for
    // the search's local address and the "dev_info" answers it received so
    // far (repeats included). The program leaves it unset: it cannot know
    // how many units there are, so it always collects the whole window.
    std::function<bool(const Network::SockAddr& localAddr, std::size_t answers)> collectEnough;
    // How long a request waits for its acknowledgement.
    std::chrono::milliseconds ackTimeout = kDefaultWait;
    // How long an operation waits for the unit's answer.
    std::chrono::milliseconds answerTimeout = kDefaultWait;
    // When set, the answer wait of one request (by its message name, e.g.
    // "get_state") instead of `answerTimeout`.
    std::function<std::chrono::milliseconds(const std::wstring& request)> answerTimeoutOf;

    std::chrono::milliseconds AnswerTimeout(const std::wstring& request) const
    {
        return answerTimeoutOf ? answerTimeoutOf(request) : answerTimeout;
    }
};

// The process's waits (the defaults until set).
UnitTiming GetUnitTiming();
// Replaces the process's waits; waits already running keep theirs.
void SetUnitTiming(UnitTiming timing);
} // namespace Vantlink
