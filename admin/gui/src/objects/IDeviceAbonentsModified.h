#pragma once
// What an abonent object asks of its device's object: to look again whether
// any abonent object of the device holds edits, after the abonent's own
// `modified` changed or its object goes away.

namespace OrvAdmin::Ui
{
class IDeviceAbonentsModified
{
public:
    virtual ~IDeviceAbonentsModified() = default;

    virtual void UpdateAbonentsModified() = 0;
};
} // namespace OrvAdmin::Ui
