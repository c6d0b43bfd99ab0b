// The device test operations of the client: the test configuration and the
// state of the running tests.

#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestBodies.h"

namespace RestApi
{
// Reads and replaces the test configuration and reads the test state, each through a shared helper
// that gets a type number and a path. Reading and changing the configuration use the same path and
// differ in method and type, and only the change has an argument to refuse.
int RestClient::GetDeviceDiagnosticTestsConfig()
{
    return detail::StartRecordRead<DeviceDiagnosticTestsConfig>(*this, 83, L"/api/diagnostic_ui/tests_config", false,
                                                                L"Device diagnostic tests config received");
}

int RestClient::SetDeviceDiagnosticTestsConfig(SharedRecord<DeviceDiagnosticTestsConfig> config)
{
    if (detail::Missing(config))
        return -1;
    // The log line is fixed, so the function that makes it ignores the record.
    return detail::SendRecord<DeviceDiagnosticTestsConfig>(
        *this, 84, L"PUT", L"/api/diagnostic_ui/tests_config", std::move(config),
        [](const DeviceDiagnosticTestsConfig&) { return std::wstring(L"Device diagnostic tests config changed"); });
}

int RestClient::GetDeviceDiagnosticTestsState()
{
    return detail::StartRecordRead<DeviceDiagnosticTestsState>(*this, 85, L"/api/diagnostic_ui/tests_state", false,
                                                               L"Device diagnostic tests state received");
}
} // namespace RestApi
