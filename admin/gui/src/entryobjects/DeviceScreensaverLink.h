#pragma once
// The screensaver settings a device object shows through the screensaver
// object it owns over one of its blocks (VX-6xx panels, VX-604 gateways):
// the object is made and wired once here, and the device's four properties
// read and write through it (defaults and ignored writes without it, or
// once the device object is not valid).

#include "entryobjects/DeviceObject.h"
#include "objects/DeviceScreensaverConfigObject.h"

#include <QtCore/QString>
#include <QtQml/QJSEngine>

namespace OrvAdmin::Ui
{
// Makes `owner`'s screensaver object over the blocks `stored` and `edit` look
// up on every access, with the owner's check of the on-time QML writes
// (`refused`), kept by C++ and destroyed with `owner`; its edits ask the owner
// to compare again, and its four change signals become the owner's.
template <class Owner>
DeviceScreensaverConfigObject* MakeDeviceScreensaver(Owner* owner, DeviceScreensaverConfigObject::StoredSource stored,
                                                     DeviceScreensaverConfigObject::EditSource edit,
                                                     UnsignedValuesCheck refused)
{
    using Saver = DeviceScreensaverConfigObject;
    auto* saver = new Saver(std::move(stored), std::move(edit), std::move(refused), owner);
    QJSEngine::setObjectOwnership(saver, QJSEngine::CppOwnership);
    QObject::connect(saver, &Saver::shouldCheckModified, owner, &DeviceObject::checkModified);
    QObject::connect(saver, &Saver::useScreensaverChanged, owner, &Owner::useScreensaverChanged);
    QObject::connect(saver, &Saver::screensaverOnTimeSChanged, owner, &Owner::screensaverOnTimeSChanged);
    QObject::connect(saver, &Saver::screensaverTextChanged, owner, &Owner::screensaverTextChanged);
    QObject::connect(saver, &Saver::forcedScreensaverChanged, owner, &Owner::forcedScreensaverChanged);
    return saver;
}

// The owner's reads and writes; `saver` may be null.
struct DeviceScreensaverLink
{
    static bool Use(const DeviceObject& owner, const DeviceScreensaverConfigObject* saver)
    {
        return owner.valid() && saver != nullptr && saver->useScreensaver();
    }
    static qint64 OnTimeS(const DeviceObject& owner, const DeviceScreensaverConfigObject* saver)
    {
        return owner.valid() && saver != nullptr ? saver->screensaverOnTimeS() : 0;
    }
    static QString Text(const DeviceObject& owner, const DeviceScreensaverConfigObject* saver)
    {
        return owner.valid() && saver != nullptr ? saver->screensaverText() : QString();
    }
    static bool Forced(const DeviceObject& owner, const DeviceScreensaverConfigObject* saver)
    {
        return owner.valid() && saver != nullptr && saver->forcedScreensaver();
    }
    static void WriteUse(DeviceScreensaverConfigObject* saver, bool use)
    {
        if (saver != nullptr)
            saver->setUseScreensaver(use);
    }
    static void WriteOnTimeS(DeviceScreensaverConfigObject* saver, qint64 onTimeS)
    {
        if (saver != nullptr)
            saver->setScreensaverOnTimeS(onTimeS);
    }
    static void WriteText(DeviceScreensaverConfigObject* saver, const QString& text)
    {
        if (saver != nullptr)
            saver->setScreensaverText(text);
    }
    static void WriteForced(DeviceScreensaverConfigObject* saver, bool forced)
    {
        if (saver != nullptr)
            saver->setForcedScreensaver(forced);
    }
};
} // namespace OrvAdmin::Ui
