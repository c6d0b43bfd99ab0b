// The editor's requests for matrix groups, automation state machines and
// trunks.

#include "editor/UiDataEditor.h"

#include "editor/SentEdits.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "objects/IAutomationStateMachineEdits.h"
#include "objects/IMatrixGroupEdits.h"
#include "objects/OrvBaseObject.h"
#include "qtsupport/QtText.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/Group.h"
#include "rest_api/TrunkData.h"
#include "rest_client/IRestClient.h"
#include "uirecords/TrunkData.h"

#include <memory>
#include <string>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
// The entry's object when it is live and writes edits of kind `Edits`.
template <class Edits> Edits* LiveEdits(const ObjectEntry& entry)
{
    // The null test must come first, since valid() is called through the pointer. An object of
    // another kind passes both tests and gives null in the cast.
    if (entry.object == nullptr || !entry.object->valid())
        return nullptr;
    return dynamic_cast<Edits*>(entry.object);
}

std::shared_ptr<RestApi::AutomationStateMachine> StateMachineRequest(const QString& id)
{
    // Holds the id alone, so a caller that sets one field sends a change of that field only.
    auto request = std::make_shared<RestApi::AutomationStateMachine>();
    request->id = QtCommon::ToStdWString(id);
    return request;
}
} // namespace

int UiDataEditor::ApplyMatrixGroup(const MatrixGroupEntry& group)
{
    IMatrixGroupEdits* edits = LiveEdits<IMatrixGroupEdits>(group);
    if (edits == nullptr)
        return -1;
    auto request = std::make_shared<RestApi::Group>();
    request->Id = QtCommon::ToStdWString(group.data.id);
    // False means the object had nothing to write, and a request with only the id is not sent.
    if (!edits->fillChangeRequest(*request))
        return -1;
    // The text is taken from the filled request, id included, and kept to be noted once the
    // request has its own id.
    std::string part = detail::PartText(*request);
    if (detail::PartAwaitsNotice(group, part))
        return -1;
    const int id = GetRestClient().ChangeMatrixGroup(request);
    detail::NotePartSent(group, id, std::move(part));
    return id;
}

int UiDataEditor::ApplyAutomationStateMachine(const AutomationStateMachineEntry& stateMachine)
{
    IAutomationStateMachineEdits* edits = LiveEdits<IAutomationStateMachineEdits>(stateMachine);
    if (edits == nullptr)
        return -1;
    auto request = StateMachineRequest(stateMachine.data.id);
    if (!edits->fillChangeRequest(*request))
        return -1;
    // Pressing apply twice without a further edit gives the same text, which is held back while
    // the first sending awaits its notice.
    std::string part = detail::PartText(*request);
    if (detail::PartAwaitsNotice(stateMachine, part))
        return -1;
    const int id = GetRestClient().ChangeAutomationStateMachine(request);
    detail::NotePartSent(stateMachine, id, std::move(part));
    return id;
}

int UiDataEditor::ActivateAutomationStateMachine(const QString& id, bool active)
{
    auto request = StateMachineRequest(id);
    // Only an id is at hand, not an entry, so there is no held state to compare with: activating
    // an active machine sends a request again.
    request->enabled = active;
    return GetRestClient().ChangeAutomationStateMachine(request);
}

int UiDataEditor::ResetAutomationTriggerCounter(const QString& id)
{
    auto request = StateMachineRequest(id);
    // The reset is an ordinary change that writes zero into the counter.
    request->triggerCounter = 0u;
    return GetRestClient().ChangeAutomationStateMachine(request);
}

int UiDataEditor::ApplyTrunk(const TrunkData& trunk)
{
    auto request = std::make_shared<RestApi::TrunkData>();
    // The UI record writes itself into the REST record of the same name. No edits object is
    // involved, so each call sends, even with unchanged values.
    trunk.ToRest(*request);
    return GetRestClient().ChangeTrunk(request);
}
} // namespace OrvAdmin::Ui
