#pragma once
// How the remote-panel model keeps its panels in the connection in use: a
// device id and a detached flag per panel. Writes go to the brain thread, in
// call order, and return at once; the read waits for the brain thread,
// behind the writes posted before it.

#include <cstddef>
#include <vector>

#include <QtCore/QString>

#include "config/ServerConnection.h"

namespace OrvAdmin::Ui
{
class IVx6xxListStorage
{
public:
    virtual ~IVx6xxListStorage() = default;
    // Grows the list with empty panels when needed; indexes above
    // kMaxStoredListIndex are refused.
    virtual void StorePanel(std::size_t index, QString deviceId, bool detached) = 0;
    // Sets the detached flag of the device's panel, or appends a panel for a
    // device that has none.
    virtual void DetachPanel(QString deviceId, bool detached) = 0;
    virtual void RemovePanel(std::size_t index) = 0;
    virtual void RemoveAllPanels() = 0;
    // The stored panels of the connection in use; empty without one.
    virtual std::vector<RemoteVx6xxPanel> GetPanels() = 0;
};
} // namespace OrvAdmin::Ui
