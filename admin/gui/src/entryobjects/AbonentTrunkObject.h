#pragma once
// The object of a trunk channel: the abonent it is linked to across the
// trunk, as the entry holds it, and the role of its trunk device.

#include "entryobjects/AbonentObject.h"

namespace OrvAdmin::Ui
{
class AbonentTrunkObject : public OrvAdmin::Ui::AbonentObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString linkedAbonentId READ linkedAbonentId NOTIFY linkedAbonentIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TrunkRole trunkRole READ trunkRole CONSTANT)

public:
    AbonentTrunkObject(IUiDataEditor& editor, AbonentEntry& entry);

    // The common settings, then the buffer's linked abonent id.
    Q_INVOKABLE void resetChanges() override;

    // The entry's; empty while not valid or without a link.
    QString linkedAbonentId() const;
    // The device's role; `Unknown` while not valid or when the device holds
    // no trunk data.
    OrvanelCommon::Ui::TrunkRole trunkRole() const;

    // The data manager's refresh: the buffer takes the entry's link;
    // nothing while not valid.
    void refreshLinkedAbonentId();

Q_SIGNALS:
    void linkedAbonentIdChanged();

private:
    void RestoreLinkedAbonentId();
};
} // namespace OrvAdmin::Ui
