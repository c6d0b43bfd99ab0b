#pragma once
// A boolean that follows a requested state only after the request has
// persisted for a delay, with separate delays for switching on and off.
//
// No lock: used by one thread at a time or under its owner's lock.

#include <cstdint>

class StateDebouncer
{
public:
    explicit StateDebouncer(bool initialState = false) : m_state(initialState) {}

    void SetDelayToOn(uint32_t milliseconds) { m_delayToOn = milliseconds; }
    void SetDelayToOff(uint32_t milliseconds) { m_delayToOff = milliseconds; }
    uint32_t GetDelayToOn() const { return m_delayToOn; }
    uint32_t GetDelayToOff() const { return m_delayToOff; }

    [[nodiscard]] bool GetState() const { return m_state; }

    // Asks for `requested`; true when the state changed with this call. A
    // request for the current state cancels a pending change.
    [[nodiscard]] bool Update(bool requested);
    // The same at `nowMilliseconds` of the steady clock (GetSteadyMilliseconds).
    [[nodiscard]] bool Update(bool requested, int64_t nowMilliseconds);

private:
    // Steady-clock milliseconds of the first request of the pending change;
    // 0 = none.
    int64_t m_pendingSince = 0;
    uint32_t m_delayToOn = 0;
    uint32_t m_delayToOff = 0;
    bool m_state;
};
