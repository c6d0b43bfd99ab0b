#pragma once
// The state of the device audio tests changed: {"Type": ..., "State": {state}}.

#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct DeviceDiagnosticTestsStateChangeNotify : Notify
{
    DeviceDiagnosticTestsStateChangeNotify();

    // "State" always, at least as {}.
    void ToJson(JSON::Value& value) const override;
    // A missing "State" reads as a state with both lists unset; a "State"
    // that is not an object throws JSON::Exception. Returns true.
    bool FromJson(const JSON::Value& value) override;

    DeviceDiagnosticTestsState state;

    static const RecordFields& Fields();
};
} // namespace RestApi
