#pragma once
// This system's end of a trunk (side X): the seven server values of the
// side Y object, compared with the stored side X, and the trunk's own four
// addresses, kept in a copy of the whole side X part.

#include "entryobjects/TrunkDataSideYObject.h"

namespace OrvAdmin::Ui
{
class TrunkDataSideXObject : public OrvAdmin::Ui::TrunkDataSideYObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString trunkIpAddrA0 READ trunkIpAddrA0 WRITE setTrunkIpAddrA0 NOTIFY trunkIpAddrA0Changed)
    Q_PROPERTY(QString trunkIpAddrA1 READ trunkIpAddrA1 WRITE setTrunkIpAddrA1 NOTIFY trunkIpAddrA1Changed)
    Q_PROPERTY(QString trunkIpAddrB0 READ trunkIpAddrB0 WRITE setTrunkIpAddrB0 NOTIFY trunkIpAddrB0Changed)
    Q_PROPERTY(QString trunkIpAddrB1 READ trunkIpAddrB1 WRITE setTrunkIpAddrB1 NOTIFY trunkIpAddrB1Changed)

public:
    TrunkDataSideXObject(IUiDataEditor& editor, const TrunkStateEntry* entry, const TrunkSideXData& side,
                         QObject* parent);

    EntryType getType() const override { return EntryType::TrunkSideX; }
    // The stored side X, seen through its server values.
    const TrunkSideData* storedSide() const override;

    // The edited side X: the server values and the trunk addresses.
    TrunkSideXData editedSideX() const;

    QString trunkIpAddrA0() const { return m_sideX.trunkIpAddrA0; }
    QString trunkIpAddrA1() const { return m_sideX.trunkIpAddrA1; }
    QString trunkIpAddrB0() const { return m_sideX.trunkIpAddrB0; }
    QString trunkIpAddrB1() const { return m_sideX.trunkIpAddrB1; }

    // The four addresses back from the stored side X, then the server values.
    Q_INVOKABLE void resetChanges() override;
    // As `Refresh` of the server values, for the addresses too.
    void RefreshX(const TrunkSideXData& before);
    // Server values and addresses together against the stored side X.
    void checkModified() override;

public Q_SLOTS:
    void setTrunkIpAddrA0(const QString& address);
    void setTrunkIpAddrA1(const QString& address);
    void setTrunkIpAddrB0(const QString& address);
    void setTrunkIpAddrB1(const QString& address);

Q_SIGNALS:
    void trunkIpAddrA0Changed();
    void trunkIpAddrA1Changed();
    void trunkIpAddrB0Changed();
    void trunkIpAddrB1Changed();

private:
    const TrunkSideXData* StoredSideX() const;
    void SetAddress(QString TrunkSideXData::*member, const QString& address, void (TrunkDataSideXObject::*changed)());

    // The whole side X as it was last taken from the entry, with the edited
    // addresses; its server values are not edited here.
    TrunkSideXData m_sideX;
};
} // namespace OrvAdmin::Ui
