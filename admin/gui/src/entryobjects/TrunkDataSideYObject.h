#pragma once
// The servers of one end of a trunk as the trunk view edits them: a buffer
// of the seven server values, compared with the end the trunk's state entry
// stores. A side never sends anything itself: its trunk data object sends
// the whole trunk. This class edits the partner's end (side Y); side X
// builds on it.

#include "objects/OrvEditableObject.h"
#include "uirecords/TrunkData.h"

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class TrunkStateEntry;

class TrunkDataSideYObject : public OrvAdmin::Ui::OrvEditableObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString aServerIpAddr0 READ aServerIpAddr0 WRITE setAServerIpAddr0 NOTIFY aServerIpAddr0Changed)
    Q_PROPERTY(QString aServerIpAddr1 READ aServerIpAddr1 WRITE setAServerIpAddr1 NOTIFY aServerIpAddr1Changed)
    Q_PROPERTY(uint aServerTcpPort READ aServerTcpPort WRITE setAServerTcpPort NOTIFY aServerTcpPortChanged)
    Q_PROPERTY(QString bServerIpAddr0 READ bServerIpAddr0 WRITE setBServerIpAddr0 NOTIFY bServerIpAddr0Changed)
    Q_PROPERTY(QString bServerIpAddr1 READ bServerIpAddr1 WRITE setBServerIpAddr1 NOTIFY bServerIpAddr1Changed)
    Q_PROPERTY(uint bServerTcpPort READ bServerTcpPort WRITE setBServerTcpPort NOTIFY bServerTcpPortChanged)
    Q_PROPERTY(bool serverSecureTCP READ serverSecureTCP WRITE setServerSecureTCP NOTIFY serverSecureTCPChanged)

public:
    // The buffer starts as `side`; `entry` (may be null) is what it is
    // compared with.
    TrunkDataSideYObject(IUiDataEditor& editor, const TrunkStateEntry* entry, const TrunkSideData& side,
                         QObject* parent);

    EntryType getType() const override { return EntryType::TrunkSideY; }

    // The entry's stored end this object edits; null while not valid or
    // without entry.
    virtual const TrunkSideData* storedSide() const;

    // The edited server values.
    const TrunkSideData& editedSide() const { return m_side; }

    QString aServerIpAddr0() const { return m_side.aServerIpAddr0; }
    QString aServerIpAddr1() const { return m_side.aServerIpAddr1; }
    uint aServerTcpPort() const { return m_side.aServerTcpPort; }
    QString bServerIpAddr0() const { return m_side.bServerIpAddr0; }
    QString bServerIpAddr1() const { return m_side.bServerIpAddr1; }
    uint bServerTcpPort() const { return m_side.bServerTcpPort; }
    bool serverSecureTCP() const { return m_side.serverSecureTCP; }

    // After the trunk list laid a server change over the entry: each server
    // value that changed there from `before` is taken and announced; the
    // edits of the others stay. `modified` is checked again.
    void Refresh(const TrunkSideData& before);

    // Always -1: a side is sent with its trunk.
    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    // Copies the seven values back from the stored end; `modified` stays.
    Q_INVOKABLE void resetChanges() override;
    void checkModified() override;

public Q_SLOTS:
    void setModifiedSlot(bool modified);
    void setAServerIpAddr0(const QString& address);
    void setAServerIpAddr1(const QString& address);
    // Ports above 65535 are refused: a TCP port has 16 bits, and keeping the
    // low bits would silently send another port.
    void setAServerTcpPort(uint port);
    void setBServerIpAddr0(const QString& address);
    void setBServerIpAddr1(const QString& address);
    void setBServerTcpPort(uint port);
    void setServerSecureTCP(bool secure);

Q_SIGNALS:
    // True when a server value now differs from the stored end; an edit back
    // to the stored value reports nothing. The trunk data object follows it.
    void setModified(bool modified);
    void aServerIpAddr0Changed();
    void aServerIpAddr1Changed();
    void aServerTcpPortChanged();
    void bServerIpAddr0Changed();
    void bServerIpAddr1Changed();
    void bServerTcpPortChanged();
    void serverSecureTCPChanged();

protected:
    const TrunkStateEntry* entry() const { return valid() ? m_entry : nullptr; }
    // Copies the seven values back from `stored`, signalling each change.
    void ResetSide(const TrunkSideData& stored);
    // Takes the values that differ between `before` and `stored`.
    void RefreshSide(const TrunkSideData& before, const TrunkSideData& stored);

private:
    template <class T> void SetServerValue(T TrunkSideData::*member, const T& value, void (TrunkDataSideYObject::*changed)());
    void SetPort(std::uint16_t TrunkSideData::*member, uint port, void (TrunkDataSideYObject::*changed)());

    const TrunkStateEntry* m_entry;
    TrunkSideData m_side;
};
} // namespace OrvAdmin::Ui
