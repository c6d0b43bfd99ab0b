#pragma once
// The compressed-PCM codec parameters of a device as its property panel
// edits them: the block inside the device object's edit buffer, refreshed
// from the device entry's stored block. It sends nothing; the device applies
// them, and checks its `modified` on `shouldCheckModified`.

#include "objects/UnsignedValueCheck.h"
#include "uirecords/CodecParamsData.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace OrvAdmin::Ui
{
class CompressedPcmAudioParametersObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::AudioCodecType pcmCodecType READ pcmCodecType WRITE setPcmCodecType NOTIFY
                   pcmCodecTypeChanged)
    // Unsigned on the wire; qint64 here, so that the check sees what QML
    // wrote (UnsignedValueCheck.h).
    Q_PROPERTY(qint64 frameLengthMs READ frameLengthMs WRITE setFrameLengthMs NOTIFY frameLengthMsChanged)
    Q_PROPERTY(qint64 maxEncodedLength READ maxEncodedLength WRITE setMaxEncodedLength NOTIFY maxEncodedLengthChanged)
    Q_PROPERTY(float thresholdDb READ thresholdDb WRITE setThresholdDb NOTIFY thresholdDbChanged)
    Q_PROPERTY(float delayMs READ delayMs WRITE setDelayMs NOTIFY delayMsChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    // The device's codec parameters, looked up through the device on every
    // access: `stored` those of its entry (null when the entry is gone),
    // `edit` those of its edit buffer. Either may hold another codec's
    // parameters or none by now. `refused` checks the unsigned values QML
    // writes before they are taken.
    using StoredSource = std::function<const CodecParamsData*()>;
    using EditSource = std::function<CodecParamsData*()>;

    CompressedPcmAudioParametersObject(StoredSource stored, EditSource edit, UnsignedValuesCheck refused,
                                       QObject* parent = nullptr);

    // What a device without stored compressed-PCM parameters shows.
    static const CompressedPcmCodecParamsData& Defaults();

    // The edit block's values; the defaults while it holds none.
    OrvanelCommon::Ui::AudioCodecType pcmCodecType() const;
    qint64 frameLengthMs() const;
    qint64 maxEncodedLength() const;
    float thresholdDb() const;
    float delayMs() const;
    bool valid() const { return m_valid; }

    // Follows the device object's valid flag.
    void setValid(bool valid);

    // Copy the stored value (the default without a stored block) into the
    // edit block where it differs.
    void refreshPcmCodecType();
    void refreshFrameLengthMs();
    void refreshMaxEncodedLength();
    void refreshThresholdDb();
    void refreshDelayMs();

Q_SIGNALS:
    void validChanged();
    void shouldCheckModified();
    void pcmCodecTypeChanged();
    void frameLengthMsChanged();
    void maxEncodedLengthChanged();
    void thresholdDbChanged();
    void delayMsChanged();

public Q_SLOTS:
    void setPcmCodecType(OrvanelCommon::Ui::AudioCodecType pcmCodecType);
    void setFrameLengthMs(qint64 frameLength);
    void setMaxEncodedLength(qint64 maxEncodedLength);
    void setThresholdDb(float threshold);
    void setDelayMs(float delay);

private:
    const CompressedPcmCodecParamsData& Shown() const;
    CompressedPcmCodecParamsData* Edit() const;
    const CompressedPcmCodecParamsData& Source() const;

    StoredSource m_stored;
    EditSource m_edit;
    UnsignedValuesCheck m_refused;
    bool m_valid = true;
};
} // namespace OrvAdmin::Ui
