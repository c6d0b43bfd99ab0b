// The editor's requests for matrix groups, automation state machines and
// trunks.

#include "editor/UiDataEditor.h"

// The REST records name members `slots`: before any Qt header.
#include "rest_api/TrunkData.h"
#include "rest_client/IRestClient.h"

#include "uirecords/TrunkData.h"

#include <memory>

namespace OrvAdmin::Ui
{
int UiDataEditor::ApplyTrunk(const TrunkData& trunk)
{
    auto request = std::make_shared<RestApi::TrunkData>();
    trunk.ToRest(*request);
    return GetRestClient().ChangeTrunk(request);
}
} // namespace OrvAdmin::Ui
