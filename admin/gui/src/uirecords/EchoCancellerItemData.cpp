#include "uirecords/EchoCancellerItemData.h"

#include "qtsupport/QtText.h"

#include <utility>

namespace OrvAdmin::Ui
{
EchoCancellerItemData::EchoCancellerItemData(const RestItem& record)
    : enabled(record.enabled),
      abonentId(QtCommon::ToQString(record.abonentId)),
      abonentIn(record.abonentIn),
      refAbonentId(QtCommon::ToQString(record.refAbonentId)),
      refAbonentIn(record.refAbonentIn),
      echoDelayMs(record.echoDelayMs)
{
}

EchoCancellerItemData::EchoCancellerItemData(bool enabled_, QString abonentId_, bool abonentIn_,
                                             QString refAbonentId_, bool refAbonentIn_, std::int32_t echoDelayMs_)
    : enabled(enabled_),
      abonentId(std::move(abonentId_)),
      abonentIn(abonentIn_),
      refAbonentId(std::move(refAbonentId_)),
      refAbonentIn(refAbonentIn_),
      echoDelayMs(echoDelayMs_)
{
}

void EchoCancellerItemData::ToRest(RestItem& request) const
{
    request.enabled = enabled;
    request.abonentId = QtCommon::ToStdWString(abonentId);
    request.abonentIn = abonentIn;
    request.refAbonentId = QtCommon::ToStdWString(refAbonentId);
    request.refAbonentIn = refAbonentIn;
    request.echoDelayMs = echoDelayMs;
}
} // namespace OrvAdmin::Ui
