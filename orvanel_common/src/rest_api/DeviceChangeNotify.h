#pragma once
// A device's description changed, and with it possibly its abonents:
// {"Type": ..., "Info": {device description}, "AddedAbonents": [abonent, ...],
// "RemovedAbonents": [abonent id, ...]}.

#include <string>
#include <vector>

#include "rest_api/Abonent.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct DeviceChangeNotify : Notify
{
    DeviceChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as a description with all defaults; the two
    // abonent lists sit next to "Info" and are read whatever "Info" holds
    // (missing: empty; reading stops at the first element that cannot be
    // read). An "Info" that is not an object throws JSON::Exception (see
    // DeviceInfo::FromJson).
    bool FromJson(const JSON::Value& value) override;

    DeviceInfo info;
    std::vector<Abonent> addedAbonents;
    std::vector<std::wstring> removedAbonents;

    static const RecordFields& Fields();
};
} // namespace RestApi
