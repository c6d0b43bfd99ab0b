/*
 * Gives QML the link states of one trunk end without keeping a copy: every getter goes through
 * Read and States to the entry itself. Since nothing here notices a change, the owner has to call
 * one of the two announce methods after the entry has its new states, or bindings keep showing old
 * ones.
 */
#include "entryobjects/TrunkSideStatusObject.h"

#include "entries/TrunkStateEntry.h"
#include "objects/OrvBaseObject.h"

namespace OrvAdmin::Ui
{
TrunkSideStatusObject::TrunkSideStatusObject(const OrvBaseObject& state, const TrunkStateEntry* entry,
                                             std::size_t side, QObject* parent)
    : QObject(parent), m_state(state), m_entry(entry), m_side(side)
{
}

const TrunkLinkStates* TrunkSideStatusObject::States() const
{
    // The order matters: valid() is asked first, since the entry may be gone and its pointer must
    // not be followed then. The index is checked against the size before it is used.
    if (!m_state.valid() || m_entry == nullptr || m_side >= m_entry->linkStates.size())
        return nullptr;
    return &m_entry->linkStates[m_side];
}

TrunkSideStatusObject::State TrunkSideStatusObject::Read(State TrunkLinkStates::*member) const
{
    const TrunkLinkStates* states = States();
    return states != nullptr ? states->*member : State::NotConfigured;
}

TrunkSideStatusObject::State TrunkSideStatusObject::overallLinkState() const { return Read(&TrunkLinkStates::overall); }
TrunkSideStatusObject::State TrunkSideStatusObject::linkStateA1() const { return Read(&TrunkLinkStates::a1); }
TrunkSideStatusObject::State TrunkSideStatusObject::linkStateA2() const { return Read(&TrunkLinkStates::a2); }
TrunkSideStatusObject::State TrunkSideStatusObject::linkStateB1() const { return Read(&TrunkLinkStates::b1); }
TrunkSideStatusObject::State TrunkSideStatusObject::linkStateB2() const { return Read(&TrunkLinkStates::b2); }

void TrunkSideStatusObject::AnnounceLinkStates()
{
    // Needs no entry: if it is gone, the bindings read again and get NotConfigured.
    Q_EMIT overallLinkStateChanged();
    Q_EMIT linkStateA1Changed();
    Q_EMIT linkStateA2Changed();
    Q_EMIT linkStateB1Changed();
    Q_EMIT linkStateB2Changed();
}

void TrunkSideStatusObject::AnnounceChanges(const TrunkLinkStates& before)
{
    const TrunkLinkStates* states = States();
    if (states == nullptr)
        return;
    using T = TrunkLinkStates;
    using O = TrunkSideStatusObject;
    const auto announce = [&](State T::*member, void (O::*changed)()) {
        // The entry must already hold the new states, and before must be a copy taken earlier; a
        // reference into the entry would show no difference.
        if (states->*member != before.*member)
            (this->*changed)();
    };
    announce(&T::overall, &O::overallLinkStateChanged);
    announce(&T::a1, &O::linkStateA1Changed);
    announce(&T::a2, &O::linkStateA2Changed);
    announce(&T::b1, &O::linkStateB1Changed);
    announce(&T::b2, &O::linkStateB2Changed);
}
} // namespace OrvAdmin::Ui
