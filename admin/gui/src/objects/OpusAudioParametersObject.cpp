/*
 * Reads and edits an Opus block that lives inside a variant held elsewhere; the object itself
 * keeps only two lookup functions, a check and the valid flag. Getters read through Shown, setters
 * write through Edit, and the refresh methods copy from the stored block into the edit block.
 * Every access runs the lookup again, so no pointer to a block outlives the call that fetched it.
 */
#include "objects/OpusAudioParametersObject.h"

#include "objects/BlockMember.h"

#include <cstdint>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using Block = OpusCodecParamsData;
using detail::RefreshBlockMember;
using detail::SetBlockMember;
using detail::SetUnsignedBlockMember;
using Self = OpusAudioParametersObject;
} // namespace

// Neither lookup is called here. Either may be an empty function: Edit and Stored test for that
// before each call.
OpusAudioParametersObject::OpusAudioParametersObject(StoredSource stored, EditSource edit, UnsignedValuesCheck refused,
                                                     QObject* parent)
    : QObject(parent), m_stored(std::move(stored)), m_edit(std::move(edit)), m_refused(std::move(refused))
{
}

// Null has three causes: no lookup function, no parameters behind it, or a variant that holds
// another codec's parameters, for which std::get_if gives null instead of throwing. The pointer
// leads into the variant and dangles once that takes another alternative, so use it at once and
// don't keep it.
OpusCodecParamsData* OpusAudioParametersObject::Edit() const
{
    CodecParamsData* params = m_edit ? m_edit() : nullptr;
    return params != nullptr ? std::get_if<Block>(params) : nullptr;
}

const OpusCodecParamsData* OpusAudioParametersObject::Stored() const
{
    const CodecParamsData* params = m_stored ? m_stored() : nullptr;
    return params != nullptr ? std::get_if<Block>(params) : nullptr;
}

// Gives the getters a block in every case, so none of them has to test for null.
const OpusCodecParamsData& OpusAudioParametersObject::Shown() const
{
    const Block* block = Edit();
    return block != nullptr ? *block : DefaultOpusAudioParameters();
}

// Falls back to the same defaults as Shown, but for the stored side. Code that must tell a real
// stored block from the defaults has to call Stored instead.
const OpusCodecParamsData& OpusAudioParametersObject::Source() const
{
    const Block* block = Stored();
    return block != nullptr ? *block : DefaultOpusAudioParameters();
}

// Each getter fetches the block anew, so two reads in a row can come from different blocks if the
// codec changed in between.
OrvanelCommon::Ui::OpusAppType OpusAudioParametersObject::appType() const { return Shown().application; }
OrvanelCommon::Ui::OpusBandwidth OpusAudioParametersObject::bandwidth() const { return Shown().bandwidth; }
OrvanelCommon::Ui::OpusFrameSize OpusAudioParametersObject::frameSize() const { return Shown().frameSize; }
int OpusAudioParametersObject::packetsLossPercents() const { return Shown().packetsLossPercents; }
int OpusAudioParametersObject::complexity() const { return static_cast<int>(Shown().complexity); }
bool OpusAudioParametersObject::dtx() const { return Shown().dtx; }
qint64 OpusAudioParametersObject::maxEncodedLength() const { return Shown().maxEncodedLength; }

// The flag starts true, so a first setValid(true) returns early and signals nothing.
void OpusAudioParametersObject::setValid(bool valid)
{
    if (m_valid == valid)
        return;
    m_valid = valid;
    Q_EMIT validChanged();
}

void OpusAudioParametersObject::setAppType(OrvanelCommon::Ui::OpusAppType type)
{
    SetBlockMember(*this, Edit(), &Block::application, type, &Self::appTypeChanged);
}
void OpusAudioParametersObject::setBandwidth(OrvanelCommon::Ui::OpusBandwidth bandwidth)
{
    SetBlockMember(*this, Edit(), &Block::bandwidth, bandwidth, &Self::bandwidthChanged);
}
void OpusAudioParametersObject::setFrameSize(OrvanelCommon::Ui::OpusFrameSize frameSize)
{
    SetBlockMember(*this, Edit(), &Block::frameSize, frameSize, &Self::frameSizeChanged);
}
void OpusAudioParametersObject::setPacketsLossPercents(int packetsLossPercents)
{
    SetBlockMember(*this, Edit(), &Block::packetsLossPercents, packetsLossPercents, &Self::packetsLossPercentsChanged);
}
void OpusAudioParametersObject::setComplexity(int complexity)
{
    SetBlockMember(*this, Edit(), &Block::complexity, complexity, &Self::complexityChanged);
}
void OpusAudioParametersObject::setDtx(bool dtx) { SetBlockMember(*this, Edit(), &Block::dtx, dtx, &Self::dtxChanged); }
// The only setter that passes the check and the property's name along. The value is still signed
// here, so a -1 from QML reaches the helper as -1.
void OpusAudioParametersObject::setMaxEncodedLength(qint64 maxEncodedLength)
{
    SetUnsignedBlockMember(*this, m_refused, Edit(), &Block::maxEncodedLength, "maxEncodedLength", maxEncodedLength,
                           &Self::maxEncodedLengthChanged);
}

// With an Opus edit block but no stored one, Source supplies the default application type as the
// value to refresh from.
void OpusAudioParametersObject::refreshAppType()
{
    RefreshBlockMember(*this, Edit(), &Block::application, Source().application, &Self::appTypeChanged);
}
void OpusAudioParametersObject::refreshBandwidth()
{
    RefreshBlockMember(*this, Edit(), &Block::bandwidth, Source().bandwidth, &Self::bandwidthChanged);
}
void OpusAudioParametersObject::refreshFrameSize()
{
    RefreshBlockMember(*this, Edit(), &Block::frameSize, Source().frameSize, &Self::frameSizeChanged);
}
void OpusAudioParametersObject::refreshPacketsLossPercents()
{
    RefreshBlockMember(*this, Edit(), &Block::packetsLossPercents, Source().packetsLossPercents,
                       &Self::packetsLossPercentsChanged);
}
void OpusAudioParametersObject::refreshComplexity()
{
    RefreshBlockMember(*this, Edit(), &Block::complexity, Source().complexity, &Self::complexityChanged);
}
void OpusAudioParametersObject::refreshDtx()
{
    RefreshBlockMember(*this, Edit(), &Block::dtx, Source().dtx, &Self::dtxChanged);
}
void OpusAudioParametersObject::refreshMaxEncodedLength()
{
    RefreshBlockMember(*this, Edit(), &Block::maxEncodedLength, Source().maxEncodedLength,
                       &Self::maxEncodedLengthChanged);
}

// Asks Stored, not Source, so that defaults never overwrite edit values here. The pointer to
// member lets one body serve members of different types.
template <class T> void OpusAudioParametersObject::RefreshSilently(T OpusCodecParamsData::*member)
{
    Block* edit = Edit();
    const Block* stored = Stored();
    if (edit != nullptr && stored != nullptr)
        edit->*member = stored->*member;
}

// These copies emit no signal. A member that gains a property needs RefreshBlockMember with its
// change signal instead, or QML keeps showing the old value.
void OpusAudioParametersObject::refreshStreams() { RefreshSilently(&Block::streams); }
void OpusAudioParametersObject::refreshCoupledStreams() { RefreshSilently(&Block::coupledStreams); }
void OpusAudioParametersObject::refreshChannelMapping() { RefreshSilently(&Block::channelMapping); }
void OpusAudioParametersObject::refreshFec() { RefreshSilently(&Block::fec); }
void OpusAudioParametersObject::refreshBitrate() { RefreshSilently(&Block::bitrate); }
void OpusAudioParametersObject::refreshVbr() { RefreshSilently(&Block::vbr); }
void OpusAudioParametersObject::refreshVbrConstraint() { RefreshSilently(&Block::vbrConstraint); }
} // namespace OrvAdmin::Ui
