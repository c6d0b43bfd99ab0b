/*
 * Ties a trunk's data object and status object to its list entry and mirrors the data object's
 * modified state. Edits arrive as a signal from the data object, apply passes down to it, and
 * server changes come in through resetChanges or Refresh, which update the data before the links
 * are announced.
 */
#include "entryobjects/TrunkStateObject.h"

#include "entries/TrunkStateEntry.h"

#include <QtQml/QJSEngine>

namespace OrvAdmin::Ui
{
TrunkStateObject::TrunkStateObject(IUiDataEditor& editor, TrunkStateEntry& entry)
    : OrvEditableObject(editor),
      m_entry(&entry),
      m_status(new TrunkStatusObject(*this, &entry, this)),
      m_data(new TrunkDataObject(editor, &entry, this))
{
    // Keeps the QML engine from ever deleting the two children, which this object owns and points
    // to.
    QJSEngine::setObjectOwnership(m_status, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_data, QJSEngine::CppOwnership);
    connect(m_data, &TrunkDataObject::setModified, this, &TrunkStateObject::setModifiedSlot);
}

TrunkStateObject::~TrunkStateObject()
{
    // Deleted here, while this object is still whole, because the status object was given a
    // reference to it. Each child leaves the parent's list as it dies, so QObject does not delete
    // it twice.
    delete m_data;
    delete m_status;
}

ObjectEntry::ObjectFactory TrunkStateObject::Factory(IUiDataEditor& editor, TrunkStateEntry& entry)
{
    // The captures refer to the caller's editor and entry, so both must outlive the returned
    // factory.
    return [&editor, &entry]() -> OrvBaseObject* { return new TrunkStateObject(editor, entry); };
}

TrunkStateObject* TrunkStateObject::ObjectOf(IUiDataEditor& editor, TrunkStateEntry& entry)
{
    return static_cast<TrunkStateObject*>(entry.GetObject(Factory(editor, entry)));
}

const TrunkStateEntry* TrunkStateObject::Entry() const { return valid() ? m_entry : nullptr; }

QString TrunkStateObject::getTitle() const
{
    const TrunkStateEntry* entry = Entry();
    return entry != nullptr ? entry->data.title : QString();
}

QString TrunkStateObject::getId() const
{
    const TrunkStateEntry* entry = Entry();
    return entry != nullptr ? entry->data.uniqueId : QString();
}

EntryBase* TrunkStateObject::getEntryPtr() const { return valid() ? m_entry : nullptr; }

int TrunkStateObject::applyChanges(bool resetOnFailure)
{
    const int id = m_data->applyChanges(resetOnFailure);
    // On -1 no request started, and the edits stay marked.
    if (id != -1)
        setModified(false);
    return id;
}

void TrunkStateObject::resetChanges()
{
    m_data->resetChanges();
    m_status->xStatus()->AnnounceLinkStates();
    m_status->yStatus()->AnnounceLinkStates();
    setModified(false);
}

void TrunkStateObject::Refresh(const TrunkData& before, const std::array<TrunkLinkStates, 2>& linksBefore)
{
    if (!valid())
        return;
    m_data->Refresh(before);
    m_status->xStatus()->AnnounceChanges(linksBefore[TrunkStateEntry::kSideX]);
    m_status->yStatus()->AnnounceChanges(linksBefore[TrunkStateEntry::kSideY]);
    // Read last, after the data object has compared itself again; this also clears the mark when
    // no edit is left.
    setModified(m_data->modified());
}

void TrunkStateObject::checkModified()
{
    if (valid())
        setModified(m_data->modified());
}

void TrunkStateObject::setModifiedSlot(bool modified) { setModified(modified); }
} // namespace OrvAdmin::Ui
