#include "entryobjects/TrunkDataObject.h"

#include "bridge/QmlBridge.h"
#include "entries/TrunkStateEntry.h"
#include "objects/IUiDataEditor.h"
#include "objects/PropertySetter.h"

#include <QtQml/QJSEngine>

namespace OrvAdmin::Ui
{
namespace
{
TrunkData RecordOf(const TrunkStateEntry* entry) { return entry != nullptr ? entry->data : TrunkData(); }
} // namespace

TrunkDataObject::TrunkDataObject(IUiDataEditor& editor, const TrunkStateEntry* entry, QObject* parent)
    : OrvEditableObject(editor, parent),
      m_entry(entry),
      m_buffer(RecordOf(entry)),
      m_sideY(new TrunkDataSideYObject(editor, entry, m_buffer.sideY, this)),
      m_sideX(new TrunkDataSideXObject(editor, entry, m_buffer.sideX, this))
{
    QJSEngine::setObjectOwnership(m_sideY, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_sideX, QJSEngine::CppOwnership);
    connect(m_sideY, &TrunkDataSideYObject::setModified, this, &TrunkDataObject::setModifiedSlot);
    connect(m_sideX, &TrunkDataSideYObject::setModified, this, &TrunkDataObject::setModifiedSlot);
}

TrunkDataObject::~TrunkDataObject()
{
    delete m_sideX;
    delete m_sideY;
}

QString TrunkDataObject::getTitle() const
{
    const TrunkStateEntry* entry = Entry();
    return entry != nullptr ? entry->data.title : QString();
}

QString TrunkDataObject::getId() const
{
    const TrunkStateEntry* entry = Entry();
    return entry != nullptr ? entry->data.uniqueId : QString();
}

EntryBase* TrunkDataObject::getEntryPtr() const { return const_cast<TrunkStateEntry*>(Entry()); }

bool TrunkDataObject::DiffersFromEntry() const
{
    const TrunkStateEntry* entry = Entry();
    return entry == nullptr || entry->data != m_buffer;
}

void TrunkDataObject::checkModified()
{
    if (valid())
        OrvEditableObject::setModified(DiffersFromEntry());
}

template <class T>
void TrunkDataObject::SetField(T TrunkData::*member, const T& value, void (TrunkDataObject::*changed)())
{
    if (!detail::SetAndNotify(*this, m_buffer.*member, value, changed))
        return;
    // The whole record decides; its sides change only with an apply or a
    // reset, so an edit back clears the mark even while a side object holds
    // an edit of its own.
    const bool differs = DiffersFromEntry();
    Q_EMIT setModified(differs);
    OrvEditableObject::setModified(differs);
}

void TrunkDataObject::setUniqueId(const QString& id) { SetField(&TrunkData::uniqueId, id, &TrunkDataObject::uniqueIdChanged); }

void TrunkDataObject::setTitle(const QString& title) { SetField(&TrunkData::title, title, &TrunkDataObject::titleChanged); }

void TrunkDataObject::setComment(const QString& comment)
{
    SetField(&TrunkData::comment, comment, &TrunkDataObject::commentChanged);
}

void TrunkDataObject::setNumOfChannels(qint64 channels)
{
    if (editor().GetQmlBridge().RefusedValues({{"numOfChannels", channels}}))
        return;
    SetField(&TrunkData::numOfChannels, static_cast<std::uint32_t>(channels), &TrunkDataObject::numOfChannelsChanged);
}

void TrunkDataObject::setTrunkEnabled(bool enabled)
{
    SetField(&TrunkData::trunkEnabled, enabled, &TrunkDataObject::trunkEnabledChanged);
}

void TrunkDataObject::setOperationMode(OrvanelCommon::Ui::TrunkOperationMode mode)
{
    SetField(&TrunkData::operationMode, mode, &TrunkDataObject::operationModeChanged);
}

void TrunkDataObject::setModifiedSlot(bool modified)
{
    if (!modified)
        return;
    Q_EMIT setModified(true);
    OrvEditableObject::setModified(true);
}

void TrunkDataObject::Refresh(const TrunkData& before)
{
    const TrunkStateEntry* entry = Entry();
    if (entry == nullptr)
        return;
    const TrunkData& stored = entry->data;
    using O = TrunkDataObject;
    using D = TrunkData;
    const auto refresh = [&](auto D::*member, void (O::*changed)()) {
        if (stored.*member != before.*member)
            detail::SetAndNotify(*this, m_buffer.*member, stored.*member, changed);
    };
    refresh(&D::title, &O::titleChanged);
    refresh(&D::comment, &O::commentChanged);
    refresh(&D::numOfChannels, &O::numOfChannelsChanged);
    refresh(&D::trunkEnabled, &O::trunkEnabledChanged);
    refresh(&D::operationMode, &O::operationModeChanged);
    // The buffer's sides hold the side objects' edits only after an apply;
    // where the server changed a side they take its value, so that they
    // compare as before.
    const auto side = [](TrunkSideData& buffered, const TrunkSideData& was, const TrunkSideData& now) {
        const auto take = [&](auto TrunkSideData::*member) {
            if (now.*member != was.*member)
                buffered.*member = now.*member;
        };
        take(&TrunkSideData::aServerIpAddr0);
        take(&TrunkSideData::aServerIpAddr1);
        take(&TrunkSideData::aServerTcpPort);
        take(&TrunkSideData::bServerIpAddr0);
        take(&TrunkSideData::bServerIpAddr1);
        take(&TrunkSideData::bServerTcpPort);
        take(&TrunkSideData::serverSecureTCP);
    };
    side(m_buffer.sideY, before.sideY, stored.sideY);
    side(m_buffer.sideX, before.sideX, stored.sideX);
    for (QString TrunkSideXData::*address : {&TrunkSideXData::trunkIpAddrA0, &TrunkSideXData::trunkIpAddrA1,
                                             &TrunkSideXData::trunkIpAddrB0, &TrunkSideXData::trunkIpAddrB1})
        if (stored.sideX.*address != before.sideX.*address)
            m_buffer.sideX.*address = stored.sideX.*address;
    m_sideY->Refresh(before.sideY);
    m_sideX->RefreshX(before.sideX);
    OrvEditableObject::setModified(DiffersFromEntry() || m_sideY->modified() || m_sideX->modified());
}

int TrunkDataObject::applyChanges(bool resetOnFailure)
{
    if (!valid())
        return -1;
    m_buffer.sideX = m_sideX->editedSideX();
    m_buffer.sideY = m_sideY->editedSide();
    const int id = ApplyThrough(resetOnFailure, [this] { return editor().ApplyTrunk(m_buffer); });
    if (id != -1)
        OrvEditableObject::setModified(false);
    return id;
}

void TrunkDataObject::resetChanges()
{
    const TrunkStateEntry* entry = Entry();
    if (entry == nullptr)
        return;
    const TrunkData& stored = entry->data;
    using O = TrunkDataObject;
    detail::SetAndNotify(*this, m_buffer.uniqueId, stored.uniqueId, &O::uniqueIdChanged);
    detail::SetAndNotify(*this, m_buffer.title, stored.title, &O::titleChanged);
    detail::SetAndNotify(*this, m_buffer.comment, stored.comment, &O::commentChanged);
    detail::SetAndNotify(*this, m_buffer.numOfChannels, stored.numOfChannels, &O::numOfChannelsChanged);
    detail::SetAndNotify(*this, m_buffer.trunkEnabled, stored.trunkEnabled, &O::trunkEnabledChanged);
    detail::SetAndNotify(*this, m_buffer.operationMode, stored.operationMode, &O::operationModeChanged);
    m_sideY->resetChanges();
    m_sideX->resetChanges();
    m_buffer = stored;
}
} // namespace OrvAdmin::Ui
