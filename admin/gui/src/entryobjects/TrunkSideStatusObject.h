#pragma once
// The link states of one end of a trunk, read from the trunk's state entry
// at each read. The owning state object announces changes (its
// `resetChanges`); this object never signals by itself. Once the state
// object is not valid (its entry is gone) every state reads NotConfigured.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <cstddef>

namespace OrvAdmin::Ui
{
class OrvBaseObject;
class TrunkStateEntry;
struct TrunkLinkStates;

class TrunkSideStatusObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState overallLinkState READ overallLinkState NOTIFY
                   overallLinkStateChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState linkStateA1 READ linkStateA1 NOTIFY linkStateA1Changed)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState linkStateA2 READ linkStateA2 NOTIFY linkStateA2Changed)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState linkStateB1 READ linkStateB1 NOTIFY linkStateB1Changed)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState linkStateB2 READ linkStateB2 NOTIFY linkStateB2Changed)

public:
    using State = OrvanelCommon::Ui::DeviceConnectionState;

    // `state` (the owning state object) tells whether `entry` still lives;
    // `side` is the entry's side index (side X or side Y).
    TrunkSideStatusObject(const OrvBaseObject& state, const TrunkStateEntry* entry, std::size_t side,
                          QObject* parent);

    State overallLinkState() const;
    State linkStateA1() const;
    State linkStateA2() const;
    State linkStateB1() const;
    State linkStateB2() const;

    // Tells the bindings to read all five states again.
    void AnnounceLinkStates();
    // Tells them of each state that differs from `before`.
    void AnnounceChanges(const TrunkLinkStates& before);

Q_SIGNALS:
    void overallLinkStateChanged();
    void linkStateA1Changed();
    void linkStateA2Changed();
    void linkStateB1Changed();
    void linkStateB2Changed();

private:
    // The side's states; null once the entry is gone.
    const TrunkLinkStates* States() const;
    State Read(State TrunkLinkStates::*member) const;

    const OrvBaseObject& m_state;
    const TrunkStateEntry* m_entry;
    std::size_t m_side;
};
} // namespace OrvAdmin::Ui
