#pragma once
// What the state machine editor reads of the loaded configuration: the
// devices and abonents, and the connection rule engine its connect actions
// ask. GUI thread only.

#include "objects/IDeviceDataSource.h"

#include <QtCore/QList>
#include <QtCore/QtTypes>

namespace OrvAdmin::Ui
{
class IAutomationStateMachineEditDataSource : public IDeviceDataSource
{
public:
    // Whether the entries at the addresses `sources` may be connected to the
    // entry at `dest`; unless `checkOnly`, the connection or rearrangement
    // is also requested.
    virtual bool checkConnect(const QList<quint64>& sources, quint64 dest, bool rearrangeSameAbonentSlots,
                              bool checkOnly, bool copySlot) = 0;
};
} // namespace OrvAdmin::Ui
