/*
 * Turns a server record into a table row and formats how long its detector has been running from
 * the difference of two millisecond counts.
 */
#include "diagnostics/SinusDetectorAbonentState.h"

#include "core/UnpackedValue.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/SinusDetectorAbonentState.h"

#include <cstdio>

namespace OrvAdmin::Ui
{
SinusDetectorAbonentState::SinusDetectorAbonentState(const RestApi::SinusDetectorAbonentState& record)
    : abonentId(QtCommon::ToQString(record.AbonentId)),
      startTimeTotalMs(record.State.StartTimeTotalMs),
      state(OrvanelCommon::Ui::SinusDetectorCheckStateTable().Convert(record.State.State)),
      dirtySinusCounter(record.State.DirtySinusCounter)
{
}

std::string SinusDetectorAbonentState::InWorkTimeText(std::int64_t now_ms) const
{
    std::uint64_t elapsed = 0;
    // Unless all three conditions hold, elapsed stays 0 and the text is "00.00:00:00". The last
    // one also keeps the unsigned subtraction from wrapping.
    if (startTimeTotalMs != 0 && state != Diagnostic::ESinusDetectorCheckState::Inactive && now_ms > startTimeTotalMs)
        elapsed = static_cast<std::uint64_t>(now_ms) - static_cast<std::uint64_t>(startTimeTotalMs);
    // Each unit is cut from the whole count and reduced by the next larger one: 93784000 ms give 1
    // day, 2 hours, 3 minutes and 4 seconds, shown as "01.02:03:04". The day number starts again
    // at 0 after 65535.
    const unsigned days = static_cast<unsigned>(elapsed / 86400000u % 65536u);
    const unsigned hours = static_cast<unsigned>(elapsed / 3600000u % 24u);
    const unsigned minutes = static_cast<unsigned>(elapsed / 60000u % 60u);
    const unsigned seconds = static_cast<unsigned>(elapsed / 1000u % 60u);
    char text[64];
    std::snprintf(text, sizeof text, "%02u.%02u:%02u:%02u", days, hours, minutes, seconds);
    return text;
}

std::int64_t SinusDetectorAbonentState::LocalWallClockMs()
{
    UnpackedValue now;
    now.SetLocalNow();
    return static_cast<std::int64_t>(now.GetMilliseconds());
}
} // namespace OrvAdmin::Ui
