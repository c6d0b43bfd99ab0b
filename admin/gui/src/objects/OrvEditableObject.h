#pragma once
// The edit protocol every editable entry object follows. The object keeps an
// edit buffer (a copy of its entry's data); QML setters change only the
// buffer, `modified` tells whether it differs from the entry, `applyChanges`
// sends it through the data manager's editor, `resetChanges` throws the
// edits away, and a failed request rolls them back when the caller asked for
// it. The entry (and from it the buffer) changes only when the server's
// notification of the change arrives.
//
// Between the request and that notice the object still differs from its
// entry, so anything that applies it again (Apply pressed twice, a page that
// applies before the selection moves, automatic application) would send the
// same edits once more. The editor therefore tells the object what it sent
// for it; a request that would carry exactly that again is not sent, until
// the server confirms the edits (the object is no longer modified), refuses
// them, or the edits are reset.

#include "objects/OrvBaseObject.h"

#include <functional>
#include <string>

namespace OrvAdmin::Ui
{
class IUiDataEditor;

class OrvEditableObject : public OrvAdmin::Ui::OrvBaseObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("OrvEditableObject is an abstract base class.")
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)

public:
    // Follows the editor's bridge for failed requests from now on; `editor`
    // outlives the object.
    explicit OrvEditableObject(IUiDataEditor& editor, QObject* parent = nullptr);

    // False whenever the object is not valid.
    bool modified() const { return valid() && m_modified; }

    // Sends the buffered edits; the request id, or -1 when nothing was sent.
    // With `resetOnFailure` a failure of that request resets the edits.
    Q_INVOKABLE virtual int applyChanges(bool resetOnFailure) = 0;
    // Copies the entry's values back into the buffer.
    Q_INVOKABLE virtual void resetChanges() = 0;
    // A panel keeps the object alive as its child; null hands it back to
    // the JavaScript engine.
    Q_INVOKABLE void setParentObject(QObject* parent);
    // The holder set by `setParentObject` (or any other parent), so that a
    // holder gives back only what is still its own.
    Q_INVOKABLE QObject* parentObject() const { return parent(); }

    // Compares the buffer with the entry and stores the outcome; nothing
    // while the object is not valid.
    virtual void checkModified() = 0;

    // -1 until `applyChanges(true)` sends a request.
    int pendingRequestId() const { return m_pendingRequestId; }
    // A failure of `requestId` resets the edits (the roll-back of
    // `applyChanges(true)`, for a request that an owner sent with this
    // object's edits in it).
    void ArmRollBack(int requestId) { m_pendingRequestId = requestId; }

    // The editor's record of what it sent for this object: `sent` is this
    // object's part of request `requestId` (-1: nothing was sent). Cleared
    // when the object is no longer modified and when that request fails.
    void NoteEditsSent(int requestId, std::string sent);
    // Whether `part` is what the object's last request carried for it and
    // the server has neither confirmed nor refused it yet; never for an
    // empty part.
    bool EditsAwaitNotice(const std::string& part) const;
    // Whether the object's edits went out in request `requestId`.
    bool EditsSentIn(int requestId) const { return requestId != -1 && requestId == m_sentRequestId; }

    // Gains count as equal closer than this.
    static constexpr double kGainEpsilon = 1e-7;
    static bool GainsEqual(double a, double b);

Q_SIGNALS:
    void modifiedChanged();

protected:
    IUiDataEditor& editor() const { return *m_editor; }

    // Stores a different flag and signals it; whether it changed.
    bool setModified(bool modified);

    // The common frame of `applyChanges`: -1 while not valid, otherwise what
    // `send` returns, remembered for the roll-back when asked.
    int ApplyThrough(bool resetOnFailure, const std::function<int()>& send);
    // The common frame of `resetChanges`: false (nothing to do) while not
    // valid or not modified; otherwise clears `modified` and the class
    // copies its values back.
    bool BeginReset();
    // The frame of the setApply... and setAndApply... invokables: -1 while
    // not valid or when the value equals the entry's, otherwise what `send`
    // returns. The buffer is left alone.
    int ApplyImmediately(bool equalToEntry, const std::function<int()>& send) const;

private:
    void OnRequestFailed(int requestId);
    void ForgetSentEdits();

    IUiDataEditor* m_editor;
    bool m_modified = false;
    int m_pendingRequestId = -1;
    int m_sentRequestId = -1;
    std::string m_sentEdits;
};
} // namespace OrvAdmin::Ui
