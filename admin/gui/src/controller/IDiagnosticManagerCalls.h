#pragma once
// What the GUI controller asks of the device diagnostic manager. GUI thread
// only.

#include <string>

#include "controller/IDataManagerCalls.h"

namespace RestApi
{
struct ServerConfig;
struct DeviceDiagnosticTestsConfig;
struct DeviceDiagnosticTestsState;
struct OrvIntercomConnection;
} // namespace RestApi

namespace OrvAdmin::Ui::Diagnostic
{
class IDiagnosticManagerCalls
{
public:
    virtual ~IDiagnosticManagerCalls() = default;
    // Follows the devices-diagnostic-mode flag; null does nothing.
    virtual void ApplyServerConfig(SharedRecord<RestApi::ServerConfig> config) = 0;
    // Never null.
    virtual void ApplyTestsConfig(SharedRecord<RestApi::DeviceDiagnosticTestsConfig> config) = 0;
    virtual void ApplyTestsState(SharedRecord<RestApi::DeviceDiagnosticTestsState> state) = 0;
    virtual void OnConnectionCreated(const RestApi::OrvIntercomConnection& connection) = 0;
    virtual void OnConnectionDeleted(const std::wstring& connectionId) = 0;
    virtual void OnTestsStateChanged(const RestApi::DeviceDiagnosticTestsState& state) = 0;
};
} // namespace OrvAdmin::Ui::Diagnostic
