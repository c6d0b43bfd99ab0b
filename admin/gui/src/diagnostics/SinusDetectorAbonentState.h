#pragma once
// One row of the sine detector table: the detector of one abonent as the
// server last reported it.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <cstdint>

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

    bool operator==(const SinusDetectorAbonentState&) const = default;
};
} // namespace OrvAdmin::Ui
