#pragma once
// One row of the sine detector table: the detector of one abonent as the
// server last reported it.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <cstdint>
#include <string>

namespace RestApi
{
struct SinusDetectorAbonentState;
}

namespace OrvAdmin::Ui
{
struct SinusDetectorAbonentState
{
    QString abonentId;
    // Milliseconds since 1970 at which the detector run started; 0: not
    // started.
    std::int64_t startTimeTotalMs = 0;
    Diagnostic::ESinusDetectorCheckState state = Diagnostic::ESinusDetectorCheckState::Inactive;
    // How many times the detector found the sine dirty.
    std::int32_t dirtySinusCounter = 0;

    SinusDetectorAbonentState() = default;
    // A state number the table lacks shows as Inactive; the state change time
    // and the last problem samples are the logger's, not the row's.
    explicit SinusDetectorAbonentState(const RestApi::SinusDetectorAbonentState& record);

    // How long the run has lasted at `now_ms` (the local wall clock as
    // LocalWallClockMs gives it): "days.hh:mm:ss", days in two digits at
    // least. A run that has not started, has ended, or starts after `now_ms`
    // (a server clock ahead of the local one) has lasted nothing.
    std::string InWorkTimeText(std::int64_t now_ms) const;
    // The local calendar date and time now as milliseconds since 1970, read
    // as if they were UTC: the clock the server's run start times keep.
    static std::int64_t LocalWallClockMs();

    bool operator==(const SinusDetectorAbonentState&) const = default;
};
} // namespace OrvAdmin::Ui
