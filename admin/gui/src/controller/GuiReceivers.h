#pragma once
// The GUI-thread objects that the GUI controller hands brain events,
// loaded data and notifications to. Each may be absent: what would go to an
// absent receiver is dropped. The controller holds them for its lifetime;
// work posted to the GUI thread holds them weakly, so a receiver released
// before the work arrives is skipped.

#include <memory>

#include "controller/IControlListModelCalls.h"
#include "controller/IDataManagerCalls.h"
#include "controller/IDeviceMetricsSourceCalls.h"
#include "controller/IDiagnosticManagerCalls.h"
#include "controller/IEchoCancellerModelCalls.h"
#include "controller/IGpioModelCalls.h"
#include "controller/IMailServersModelCalls.h"
#include "controller/IQmlBridgeCalls.h"
#include "controller/IQueryServicesModelCalls.h"
#include "controller/IRemotePanelModelCalls.h"
#include "controller/IServerConnectionsModelCalls.h"
#include "controller/IServerMetricsSourceCalls.h"
#include "controller/ISinusDetectorModelCalls.h"
#include "controller/IStateMachineModelCalls.h"
#include "controller/ITrunksModelCalls.h"
#include "controller/IUsersModelCalls.h"

namespace OrvAdmin::Ui
{
struct GuiReceivers
{
    std::shared_ptr<IQmlBridgeCalls> bridge;
    std::shared_ptr<IDataManagerCalls> dataManager;
    std::shared_ptr<Diagnostic::IDiagnosticManagerCalls> diagnostics;
    std::shared_ptr<ISinusDetectorModelCalls> sinusDetector;
    std::shared_ptr<IServerConnectionsModelCalls> serverConnections;
    std::shared_ptr<IUsersModelCalls> users;
    std::shared_ptr<IControlListModelCalls> controlCells;
    std::shared_ptr<IMailServersModelCalls> mailServers;
    std::shared_ptr<IGpioModelCalls> gpio;
    std::shared_ptr<IStateMachineModelCalls> stateMachines;
    std::shared_ptr<ITrunksModelCalls> trunks;
    std::shared_ptr<IQueryServicesModelCalls> statistics;
    std::shared_ptr<IQueryServicesModelCalls> logs;
    std::shared_ptr<IEchoCancellerModelCalls> echoCanceller;
    std::shared_ptr<IRemotePanelModelCalls> remotePanels;
    std::shared_ptr<IDeviceMetricsSourceCalls> deviceMetrics;
    std::shared_ptr<IServerMetricsSourceCalls> serverMetrics;
};
} // namespace OrvAdmin::Ui
