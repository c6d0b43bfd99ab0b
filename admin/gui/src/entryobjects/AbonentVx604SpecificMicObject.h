#pragma once
// The object of a channel of a VX-604 microphone board: besides the board
// type, the microphone's gain, how a gain change takes effect, and phantom
// power, which is the fourth output of the board's GPO list.

#include "entryobjects/AbonentVx604SpecificObject.h"

#include <cstddef>

namespace OrvAdmin::Ui
{
struct AbonentVx604MicBoardData;

class AbonentVx604SpecificMicObject : public OrvAdmin::Ui::AbonentVx604SpecificObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int gain READ gain WRITE setGain NOTIFY gainChanged)
    Q_PROPERTY(OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode gainAdjustingMode READ gainAdjustingMode WRITE
                   setGainAdjustingMode NOTIFY gainAdjustingModeChanged)
    Q_PROPERTY(bool phantomPower READ phantomPower WRITE setPhantomPower NOTIFY phantomPowerChanged)

public:
    // The GPO that switches phantom power.
    static constexpr std::size_t kPhantomPowerGpo = 3;

    AbonentVx604SpecificMicObject(IUiDataEditor& editor, AbonentEntry& entry);

    // The common settings, the board type, then the microphone's values.
    Q_INVOKABLE void resetChanges() override;
    // `modified` follows the comparison before the edits are written.
    bool fillChangeRequest(RestApi::Abonent& request) override;

    int gain() const;
    OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode gainAdjustingMode() const;
    // False when the GPO list is too short to hold the phantom power output.
    bool phantomPower() const;

public Q_SLOTS:
    void setGain(int gain);
    void setGainAdjustingMode(OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode mode);
    // Ignored when the GPO list is too short to hold the output.
    void setPhantomPower(bool on);

Q_SIGNALS:
    void gainChanged();
    void gainAdjustingModeChanged();
    void phantomPowerChanged();

protected:
    void MicMemberRefreshed(MicMember member) override;

private:
    // The microphone block of the buffer (null without one) and of the
    // entry (empty without one).
    AbonentVx604MicBoardData* EditMic();
    const AbonentVx604MicBoardData& EditMicView() const;
    const AbonentVx604MicBoardData& StoredMic() const;
};
} // namespace OrvAdmin::Ui
