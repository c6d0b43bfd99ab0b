#include "diagnostics/SinusDetectorAbonentState.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/SinusDetectorAbonentState.h"

namespace OrvAdmin::Ui
{
SinusDetectorAbonentState::SinusDetectorAbonentState(const RestApi::SinusDetectorAbonentState& record)
    : abonentId(QtCommon::ToQString(record.AbonentId)),
      startTimeTotalMs(record.State.StartTimeTotalMs),
      state(OrvanelCommon::Ui::SinusDetectorCheckStateTable().Convert(record.State.State)),
      dirtySinusCounter(record.State.DirtySinusCounter)
{
}
} // namespace OrvAdmin::Ui
