#pragma once
// The Opus codec parameters of a device as its property panel edits them:
// the block inside the device object's edit buffer, refreshed from the
// device entry's stored block. It sends nothing; the device applies them,
// and checks its `modified` on `shouldCheckModified`.

#include "objects/UnsignedValueCheck.h"
#include "uirecords/CodecParamsData.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace OrvAdmin::Ui
{
class OpusAudioParametersObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::OpusAppType appType READ appType WRITE setAppType NOTIFY appTypeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::OpusBandwidth bandwidth READ bandwidth WRITE setBandwidth NOTIFY bandwidthChanged)
    Q_PROPERTY(OrvanelCommon::Ui::OpusFrameSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(int packetsLossPercents READ packetsLossPercents WRITE setPacketsLossPercents NOTIFY
                   packetsLossPercentsChanged)
    Q_PROPERTY(int complexity READ complexity WRITE setComplexity NOTIFY complexityChanged)
    Q_PROPERTY(bool dtx READ dtx WRITE setDtx NOTIFY dtxChanged)
    // Unsigned on the wire; qint64 here, so that the check sees what QML
    // wrote (UnsignedValueCheck.h).
    Q_PROPERTY(qint64 maxEncodedLength READ maxEncodedLength WRITE setMaxEncodedLength NOTIFY maxEncodedLengthChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    // The device's codec parameters, looked up through the device on every
    // access: `stored` those of its entry (null when the entry is gone),
    // `edit` those of its edit buffer. Either may hold another codec's
    // parameters or none by now. `refused` checks the unsigned values QML
    // writes before they are taken.
    using StoredSource = std::function<const CodecParamsData*()>;
    using EditSource = std::function<CodecParamsData*()>;

    OpusAudioParametersObject(StoredSource stored, EditSource edit, UnsignedValuesCheck refused,
                              QObject* parent = nullptr);

    // The edit block's values; the defaults while it holds none.
    OrvanelCommon::Ui::OpusAppType appType() const;
    OrvanelCommon::Ui::OpusBandwidth bandwidth() const;
    OrvanelCommon::Ui::OpusFrameSize frameSize() const;
    int packetsLossPercents() const;
    int complexity() const;
    bool dtx() const;
    qint64 maxEncodedLength() const;
    bool valid() const { return m_valid; }

    // Follows the device object's valid flag.
    void setValid(bool valid);

    // Copy the stored value (the default without a stored block) into the
    // edit block where it differs.
    void refreshAppType();
    void refreshBandwidth();
    void refreshFrameSize();
    void refreshPacketsLossPercents();
    void refreshComplexity();
    void refreshDtx();
    void refreshMaxEncodedLength();
    // The members without a property: copied silently, and only from a
    // stored block (without one they keep their edit values).
    void refreshStreams();
    void refreshCoupledStreams();
    void refreshChannelMapping();
    void refreshFec();
    void refreshBitrate();
    void refreshVbr();
    void refreshVbrConstraint();

Q_SIGNALS:
    void validChanged();
    void shouldCheckModified();
    void appTypeChanged();
    void bandwidthChanged();
    void frameSizeChanged();
    void packetsLossPercentsChanged();
    void complexityChanged();
    void dtxChanged();
    void maxEncodedLengthChanged();

public Q_SLOTS:
    void setAppType(OrvanelCommon::Ui::OpusAppType type);
    void setBandwidth(OrvanelCommon::Ui::OpusBandwidth bandwidth);
    void setFrameSize(OrvanelCommon::Ui::OpusFrameSize frameSize);
    void setPacketsLossPercents(int packetsLossPercents);
    void setComplexity(int complexity);
    void setDtx(bool dtx);
    void setMaxEncodedLength(qint64 maxEncodedLength);

private:
    const OpusCodecParamsData& Shown() const;
    OpusCodecParamsData* Edit() const;
    const OpusCodecParamsData* Stored() const;
    const OpusCodecParamsData& Source() const;
    template <class T> void RefreshSilently(T OpusCodecParamsData::*member);

    StoredSource m_stored;
    EditSource m_edit;
    UnsignedValuesCheck m_refused;
    bool m_valid = true;
};
} // namespace OrvAdmin::Ui
