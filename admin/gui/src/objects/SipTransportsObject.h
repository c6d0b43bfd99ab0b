#pragma once
// The transports of a SIP proxy device, read only: one map per transport
// ("string", "number") for the property panel's list.

#include "objects/SipListEdit.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace OrvAdmin::Ui
{
class SipTransportsObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList sipValues READ sipValues NOTIFY sipValuesChanged)

public:
    using List = std::vector<SipTransportInfoData>;
    // The lists, looked up through the owner on every access: `edit` in its
    // edit buffer, `stored` in its entry; null where the owner no longer has
    // them (a missing stored list reads as empty).
    using EditSource = detail::SipListSources<List>::EditSource;
    using StoredSource = detail::SipListSources<List>::StoredSource;

    // `sipValues` stays empty until the owner's first `resetSipValues`.
    SipTransportsObject(EditSource edit, StoredSource stored, QObject* parent = nullptr);

    QVariantList sipValues() const { return m_sipValues; }

    void resetSipValues();
    void rebuildSipValues();

Q_SIGNALS:
    void setModified(bool modified);
    void sipValuesChanged();

private:
    QVariantList m_sipValues;
    detail::SipListSources<List> m_lists;
};
} // namespace OrvAdmin::Ui
