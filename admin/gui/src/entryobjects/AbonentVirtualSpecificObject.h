#pragma once
// The object of a virtual channel, which can be mapped onto another abonent
// of its device: the mapped abonent's id in the buffer, and the abonents of
// the device it may be mapped onto.

#include "entryobjects/AbonentObject.h"

#include <QtCore/QVariantList>

namespace OrvAdmin::Ui
{
class AbonentVirtualSpecificObject : public OrvAdmin::Ui::AbonentObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString mappedAboId READ mappedAboId WRITE setMappedAboId NOTIFY mappedAboIdChanged)
    Q_PROPERTY(QVariantList otherAboIdForMapping READ otherAboIdForMapping NOTIFY otherAboIdForMappingChanged)

public:
    AbonentVirtualSpecificObject(IUiDataEditor& editor, AbonentEntry& entry);

    // The common settings, then the mapped abonent id.
    Q_INVOKABLE void resetChanges() override;
    // Empties the mapping (an edit like any other).
    Q_INVOKABLE void deleteMappedAboId();
    // While the mapping is edited: leaving the panel then asks about it.
    Q_INVOKABLE bool forcedUnsavedChangesDialog() const override;

    QString mappedAboId() const;
    // One {"string": title or id, "abo_id": id} per virtual abonent of the
    // device that is unmapped or mapped onto this one, in the device's order.
    QVariantList otherAboIdForMapping() const { return m_otherAboIdForMapping; }

    // The data manager's refreshes (nothing while not valid): the mapping
    // from the entry, and the candidates after the device's abonents
    // changed (always signalled).
    void refreshMappedAboId();
    void refreshOtherAboIdForMapping();

public Q_SLOTS:
    void setMappedAboId(const QString& aboId);

Q_SIGNALS:
    void mappedAboIdChanged();
    void otherAboIdForMappingChanged();

private:
    QVariantList MappingCandidates() const;

    QVariantList m_otherAboIdForMapping;
};
} // namespace OrvAdmin::Ui
