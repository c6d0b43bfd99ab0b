/*
 * Buffers the server values of one trunk end and compares them with the end the entry stores.
 * Setters pass through SetServerValue, ports by way of SetPort, which signals the change and
 * reports a difference upwards. A reset copies everything back, a refresh only what the server
 * changed. The comparisons go through the virtual storedSide, so a derived class can point the
 * same code at another end.
 */
#include "entryobjects/TrunkDataSideYObject.h"

#include "entries/TrunkStateEntry.h"
#include "objects/PropertySetter.h"

#include <limits>

namespace OrvAdmin::Ui
{
TrunkDataSideYObject::TrunkDataSideYObject(IUiDataEditor& editor, const TrunkStateEntry* entry,
                                           const TrunkSideData& side, QObject* parent)
    : OrvEditableObject(editor, parent), m_entry(entry), m_side(side)
{
}

const TrunkSideData* TrunkDataSideYObject::storedSide() const
{
    const TrunkStateEntry* stored = entry();
    return stored != nullptr ? &stored->data.sideY : nullptr;
}

// The state object reads -1 as no request started and then leaves its modified mark alone, so a
// side must not return any other number here.
int TrunkDataSideYObject::applyChanges(bool) { return -1; }

void TrunkDataSideYObject::resetChanges()
{
    if (const TrunkSideData* stored = storedSide())
        ResetSide(*stored);
}

// Takes the stored end as an argument, so that side X can pass its own after it has put its
// addresses back. The modified flag is not touched here.
void TrunkDataSideYObject::ResetSide(const TrunkSideData& stored)
{
    using O = TrunkDataSideYObject;
    detail::SetAndNotify(*this, m_side.aServerIpAddr0, stored.aServerIpAddr0, &O::aServerIpAddr0Changed);
    detail::SetAndNotify(*this, m_side.aServerIpAddr1, stored.aServerIpAddr1, &O::aServerIpAddr1Changed);
    detail::SetAndNotify(*this, m_side.aServerTcpPort, stored.aServerTcpPort, &O::aServerTcpPortChanged);
    detail::SetAndNotify(*this, m_side.bServerIpAddr0, stored.bServerIpAddr0, &O::bServerIpAddr0Changed);
    detail::SetAndNotify(*this, m_side.bServerIpAddr1, stored.bServerIpAddr1, &O::bServerIpAddr1Changed);
    detail::SetAndNotify(*this, m_side.bServerTcpPort, stored.bServerTcpPort, &O::bServerTcpPortChanged);
    detail::SetAndNotify(*this, m_side.serverSecureTCP, stored.serverSecureTCP, &O::serverSecureTCPChanged);
}

void TrunkDataSideYObject::Refresh(const TrunkSideData& before)
{
    if (const TrunkSideData* stored = storedSide())
        RefreshSide(before, *stored);
    // Runs even when there is no stored end; the check then leaves the flag as it is. The call is
    // virtual, so a derived object compares its own values as well.
    checkModified();
}

void TrunkDataSideYObject::RefreshSide(const TrunkSideData& before, const TrunkSideData& stored)
{
    using O = TrunkDataSideYObject;
    using S = TrunkSideData;
    // The member type is left to auto because the values are strings, 16-bit ports and a bool; one
    // lambda serves them all.
    const auto refresh = [&](auto S::*member, void (O::*changed)()) {
        // Example: the port was 5000 before and is edited to 5001. If the entry still stores 5000,
        // the edit stays; if it now stores 5002, the buffer takes 5002 and the edit is gone.
        if (stored.*member != before.*member)
            detail::SetAndNotify(*this, m_side.*member, stored.*member, changed);
    };
    refresh(&S::aServerIpAddr0, &O::aServerIpAddr0Changed);
    refresh(&S::aServerIpAddr1, &O::aServerIpAddr1Changed);
    refresh(&S::aServerTcpPort, &O::aServerTcpPortChanged);
    refresh(&S::bServerIpAddr0, &O::bServerIpAddr0Changed);
    refresh(&S::bServerIpAddr1, &O::bServerIpAddr1Changed);
    refresh(&S::bServerTcpPort, &O::bServerTcpPortChanged);
    refresh(&S::serverSecureTCP, &O::serverSecureTCPChanged);
}

void TrunkDataSideYObject::checkModified()
{
    // Unlike the setters, this can also clear the flag, once the whole buffer equals the stored
    // end again. Without a stored end there is nothing to compare with, and the flag keeps its
    // value.
    if (const TrunkSideData* stored = storedSide())
        OrvEditableObject::setModified(*stored != m_side);
}

// The base class name is needed: this class has a signal called setModified, which hides the base
// method, and an unqualified call would emit the signal and leave the flag unset.
void TrunkDataSideYObject::setModifiedSlot(bool modified) { OrvEditableObject::setModified(modified); }

template <class T>
void TrunkDataSideYObject::SetServerValue(T TrunkSideData::*member, const T& value,
                                          void (TrunkDataSideYObject::*changed)())
{
    // On false the call ends here, with no comparison and no report.
    if (!detail::SetAndNotify(*this, m_side.*member, value, changed))
        return;
    // Only a difference is reported: the trunk's other edits may still
    // stand, and a side cannot tell.
    const TrunkSideData* stored = storedSide();
    if (stored != nullptr && *stored != m_side)
    {
        OrvEditableObject::setModified(true);
        Q_EMIT setModified(true);
    }
}

void TrunkDataSideYObject::SetPort(std::uint16_t TrunkSideData::*member, uint port,
                                   void (TrunkDataSideYObject::*changed)())
{
    // The check must precede the cast: 65535 still fits, but 65536 would become 0 and 70000 would
    // become 4464. A refused port leaves the buffer as it was and emits no signal.
    if (port > std::numeric_limits<std::uint16_t>::max())
        return;
    SetServerValue(member, static_cast<std::uint16_t>(port), changed);
}

void TrunkDataSideYObject::setAServerIpAddr0(const QString& address)
{
    SetServerValue(&TrunkSideData::aServerIpAddr0, address, &TrunkDataSideYObject::aServerIpAddr0Changed);
}

void TrunkDataSideYObject::setAServerIpAddr1(const QString& address)
{
    SetServerValue(&TrunkSideData::aServerIpAddr1, address, &TrunkDataSideYObject::aServerIpAddr1Changed);
}

void TrunkDataSideYObject::setAServerTcpPort(uint port)
{
    SetPort(&TrunkSideData::aServerTcpPort, port, &TrunkDataSideYObject::aServerTcpPortChanged);
}

void TrunkDataSideYObject::setBServerIpAddr0(const QString& address)
{
    SetServerValue(&TrunkSideData::bServerIpAddr0, address, &TrunkDataSideYObject::bServerIpAddr0Changed);
}

void TrunkDataSideYObject::setBServerIpAddr1(const QString& address)
{
    SetServerValue(&TrunkSideData::bServerIpAddr1, address, &TrunkDataSideYObject::bServerIpAddr1Changed);
}

void TrunkDataSideYObject::setBServerTcpPort(uint port)
{
    SetPort(&TrunkSideData::bServerTcpPort, port, &TrunkDataSideYObject::bServerTcpPortChanged);
}

void TrunkDataSideYObject::setServerSecureTCP(bool secure)
{
    SetServerValue(&TrunkSideData::serverSecureTCP, secure, &TrunkDataSideYObject::serverSecureTCPChanged);
}
} // namespace OrvAdmin::Ui
