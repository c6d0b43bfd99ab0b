#include "brain/BrainStorageTypeNames.h"

#include "brain/BaseBrainConfig.h"
#include "brain/NetworkState.h"
#include "brain/ServerOperationState.h"
#include "brain/ServerRedundancyConfig.h"

namespace Core
{
const std::set<std::wstring, std::less<>>& BrainStorageTypeNames()
{
    // Built on first use: the type ids are constants of other units, whose
    // start-up order is not fixed.
    static const std::set<std::wstring, std::less<>> names{
        Redundancy::ServerRedundancyConfigTypeId, Redundancy::ServerOperationStateTypeId, BaseBrainConfigTypeId, NetworkStateTypeId};
    return names;
}

bool IsBrainStorageTypeName(std::wstring_view typeName)
{
    return BrainStorageTypeNames().contains(typeName);
}
} // namespace Core
