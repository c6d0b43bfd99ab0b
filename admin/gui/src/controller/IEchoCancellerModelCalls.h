#pragma once
// What the GUI controller asks of the echo canceller model. GUI thread only.

#include "controller/IDataManagerCalls.h"

namespace RestApi
{
struct InterchannelEchoCancellerConfig;
}

namespace OrvAdmin::Ui
{
class IEchoCancellerModelCalls
{
public:
    virtual ~IEchoCancellerModelCalls() = default;
    // Replaces the rows. Never null.
    virtual void LoadConfig(SharedRecord<RestApi::InterchannelEchoCancellerConfig> config) = 0;
    virtual void Clear() = 0;
};
} // namespace OrvAdmin::Ui
