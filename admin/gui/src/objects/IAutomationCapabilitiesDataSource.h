#pragma once
// The server's automation catalogues: the events, actions and variables a
// state machine may use. GUI thread only.

#include "uirecords/AutomationData.h"

#include <vector>

namespace OrvAdmin::Ui
{
class IAutomationCapabilitiesDataSource
{
public:
    using Capabilities = std::vector<AutomationCapabilityItem>;

    virtual ~IAutomationCapabilitiesDataSource() = default;

    virtual const Capabilities& GetAutomationEvents() const = 0;
    virtual const Capabilities& GetAutomationActions() const = 0;
    virtual const Capabilities& GetAutomationVariables() const = 0;
};
} // namespace OrvAdmin::Ui
