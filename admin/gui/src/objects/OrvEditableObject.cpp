#include "objects/OrvEditableObject.h"

#include "objects/IUiDataEditor.h"
#include "objects/RequestFailureLink.h"

#include <QtQml/QJSEngine>

#include <cmath>

namespace OrvAdmin::Ui
{
OrvEditableObject::OrvEditableObject(IUiDataEditor& editor, QObject* parent)
    : OrvBaseObject(parent), m_editor(&editor)
{
    // Both live on the GUI thread: the roll-back runs inside the emission.
    ConnectRequestFailed(editor.GetQmlBridge(), *this, [this](int requestId) { OnRequestFailed(requestId); });
}

bool OrvEditableObject::GainsEqual(double a, double b) { return std::fabs(a - b) < kGainEpsilon; }

void OrvEditableObject::setParentObject(QObject* parent)
{
    QJSEngine::setObjectOwnership(this, parent == nullptr ? QJSEngine::JavaScriptOwnership : QJSEngine::CppOwnership);
    setParent(parent);
}

bool OrvEditableObject::setModified(bool modified)
{
    // Nothing differs from the entry any more: the notice of what was sent
    // has arrived (or the edits are gone), so the same edits made again are
    // new ones.
    if (!modified)
        ForgetSentEdits();
    if (m_modified == modified)
        return false;
    m_modified = modified;
    Q_EMIT modifiedChanged();
    return true;
}

void OrvEditableObject::NoteEditsSent(int requestId, std::string sent)
{
    if (requestId == -1)
        return;
    m_sentRequestId = requestId;
    m_sentEdits = std::move(sent);
}

bool OrvEditableObject::EditsAwaitNotice(const std::string& part) const
{
    return valid() && m_sentRequestId != -1 && !part.empty() && part == m_sentEdits;
}

void OrvEditableObject::ForgetSentEdits()
{
    m_sentRequestId = -1;
    m_sentEdits.clear();
}

int OrvEditableObject::ApplyThrough(bool resetOnFailure, const std::function<int()>& send)
{
    if (!valid())
        return -1;
    const int id = send();
    if (id != -1 && resetOnFailure)
        m_pendingRequestId = id;
    return id;
}

bool OrvEditableObject::BeginReset()
{
    if (!valid() || !m_modified)
        return false;
    setModified(false);
    return true;
}

int OrvEditableObject::ApplyImmediately(bool equalToEntry, const std::function<int()>& send) const
{
    if (!valid() || equalToEntry)
        return -1;
    return send();
}

void OrvEditableObject::OnRequestFailed(int requestId)
{
    if (!valid() || requestId == -1)
        return;
    // Refused: what it carried may be sent again.
    if (requestId == m_sentRequestId)
        ForgetSentEdits();
    if (requestId != m_pendingRequestId)
        return;
    m_pendingRequestId = -1;
    resetChanges();
}
} // namespace OrvAdmin::Ui
