#pragma once
// What the GUI controller asks of the trunks model. GUI thread only.

#include <string>

#include "controller/IDataManagerCalls.h"

namespace RestApi
{
struct TrunkState;
}

namespace OrvAdmin::Ui
{
class ITrunksModelCalls
{
public:
    virtual ~ITrunksModelCalls() = default;
    // Replaces the rows; an empty list clears. Never null.
    virtual void LoadTrunks(SharedRecords<RestApi::TrunkState> trunks) = 0;
    virtual void OnTrunkCreated(const RestApi::TrunkState& trunk) = 0;
    virtual void OnTrunkChanged(const RestApi::TrunkState& trunk) = 0;
    virtual void OnTrunkDeleted(const std::wstring& uniqueId) = 0;
};
} // namespace OrvAdmin::Ui
