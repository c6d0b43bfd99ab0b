#pragma once
// The screensaver of a VX-6xx panel or a VX-604 as the device property panel
// edits it: the block inside the device object's edit buffer, refreshed from
// the device entry's stored block. Applying it is the device's business; it
// checks its `modified` on `shouldCheckModified`.
//
// Qt 6.4 has no bindable adaptors over properties that only notify: the four
// properties are plain notifying ones.

#include "objects/UnsignedValueCheck.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace OrvAdmin::Ui
{
class DeviceScreensaverConfigObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE setUseScreensaver NOTIFY useScreensaverChanged)
    // Unsigned on the wire; qint64 here, so that the check sees what QML
    // wrote (UnsignedValueCheck.h).
    Q_PROPERTY(
        qint64 screensaverOnTimeS READ screensaverOnTimeS WRITE setScreensaverOnTimeS NOTIFY screensaverOnTimeSChanged)
    Q_PROPERTY(QString screensaverText READ screensaverText WRITE setScreensaverText NOTIFY screensaverTextChanged)
    Q_PROPERTY(
        bool forcedScreensaver READ forcedScreensaver WRITE setForcedScreensaver NOTIFY forcedScreensaverChanged)

public:
    // The screensaver blocks, looked up through the device on every access:
    // `stored` that of its entry, `edit` that of its edit buffer; null where
    // the data is not of a kind with a screensaver (or the entry is gone).
    // `refused` checks the on-time QML writes before it is taken.
    using StoredSource = std::function<const ScreensaverData*()>;
    using EditSource = std::function<ScreensaverData*()>;

    DeviceScreensaverConfigObject(StoredSource stored, EditSource edit, UnsignedValuesCheck refused,
                                  QObject* parent = nullptr);

    // The screensaver block of a panel or VX-604 device's data; null for
    // the other kinds.
    static ScreensaverData* BlockOf(DeviceSpecificData& specific);
    static const ScreensaverData* BlockOf(const DeviceSpecificData& specific);

    // The edit block's values; the factory settings while there is none.
    bool useScreensaver() const;
    qint64 screensaverOnTimeS() const;
    QString screensaverText() const;
    bool forcedScreensaver() const;

    // Each copies the stored value into the edit block where it differs;
    // nothing without a stored block.
    void refreshAll();
    void refreshUseScreensaver();
    void refreshScreensaverOnTimeS();
    void refreshScreensaverText();
    void refreshForcedScreensaver();

Q_SIGNALS:
    void shouldCheckModified();
    void useScreensaverChanged();
    void screensaverOnTimeSChanged();
    void screensaverTextChanged();
    void forcedScreensaverChanged();

public Q_SLOTS:
    void setUseScreensaver(bool useScreensaver);
    void setScreensaverOnTimeS(qint64 screensaverOnTimeS);
    void setScreensaverText(const QString& screensaverText);
    void setForcedScreensaver(bool forcedScreensaver);

private:
    const ScreensaverData& Shown() const;
    ScreensaverData* Edit() const { return m_edit ? m_edit() : nullptr; }
    const ScreensaverData* Stored() const { return m_stored ? m_stored() : nullptr; }
    template <class T> void Refresh(T ScreensaverData::*member, void (DeviceScreensaverConfigObject::*changed)());

    StoredSource m_stored;
    EditSource m_edit;
    UnsignedValuesCheck m_refused;
};
} // namespace OrvAdmin::Ui
