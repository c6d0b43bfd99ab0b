#pragma once
// What the GUI controller asks of the control cells model. GUI thread only.

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class IControlListModelCalls
{
public:
    virtual ~IControlListModelCalls() = default;
    virtual void setDeviceAbonentsCells(const QString& deviceId) = 0;
    // Reads the stored cells again through its storage interface.
    virtual void ReloadCells() = 0;
};
} // namespace OrvAdmin::Ui
