#pragma once
// The edit protocol every editable entry object follows. The object keeps an
// edit buffer (a copy of its entry's data); QML setters change only the
// buffer, `modified` tells whether it differs from the entry, `applyChanges`
// sends it through the data manager's editor, `resetChanges` throws the
// edits away, and a failed request rolls them back when the caller asked for
// it. The entry (and from it the buffer) changes only when the server's
// notification of the change arrives.

#include "objects/OrvBaseObject.h"

#include <functional>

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

    IUiDataEditor* m_editor;
    bool m_modified = false;
    int m_pendingRequestId = -1;
};
} // namespace OrvAdmin::Ui
