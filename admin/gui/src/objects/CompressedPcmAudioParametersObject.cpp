/*
 * Getters, setters and refreshes for one compressed-PCM block that lives in a buffer owned
 * elsewhere. Getters go through `Shown()`, which falls back to `Defaults()`; setters and refreshes
 * go through `Edit()` and do nothing when it returns null. A setter that changes a value emits the
 * property's signal and then `shouldCheckModified`, while a refresh emits the property's signal
 * alone. No block pointer is kept between calls, so a codec change between two calls is picked up
 * by the next one.
 */
#include "objects/CompressedPcmAudioParametersObject.h"

#include "objects/BlockMember.h"

#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using Block = CompressedPcmCodecParamsData;
using detail::RefreshBlockMember;
using detail::SetBlockMember;
using detail::SetUnsignedBlockMember;
} // namespace

// Any of the three functions may be empty: `Edit()` and `Source()` then find no block, and without
// `refused` the two unsigned setters take no value at all.
CompressedPcmAudioParametersObject::CompressedPcmAudioParametersObject(StoredSource stored, EditSource edit,
                                                                       UnsignedValuesCheck refused, QObject* parent)
    : QObject(parent), m_stored(std::move(stored)), m_edit(std::move(edit)), m_refused(std::move(refused))
{
}

const CompressedPcmCodecParamsData& CompressedPcmAudioParametersObject::Defaults()
{
    // Built once, on the first call, and kept until the program ends, so `Shown()` and `Source()`
    // can hand out references to it.
    static const Block defaults = [] {
        Block block;
        block.pcmCodecType = OrvanelCommon::Ui::AudioCodecType::PCM16Fixed;
        block.frameLengthMs = 1;
        block.maxEncodedLength = 1432;
        block.thresholdDb = -60.0f;
        block.delayMs = 2000.0f;
        return block;
    }();
    return defaults;
}

CompressedPcmCodecParamsData* CompressedPcmAudioParametersObject::Edit() const
{
    // `std::get_if` gives null when the parameters hold another codec's alternative, where
    // `std::get` would throw.
    CodecParamsData* params = m_edit ? m_edit() : nullptr;
    return params != nullptr ? std::get_if<Block>(params) : nullptr;
}

const CompressedPcmCodecParamsData& CompressedPcmAudioParametersObject::Shown() const
{
    // The reference may point into the edit buffer, so it must not be held past the next change
    // there; the getters copy one value out at once.
    const Block* block = Edit();
    return block != nullptr ? *block : Defaults();
}

const CompressedPcmCodecParamsData& CompressedPcmAudioParametersObject::Source() const
{
    // Defaults stand in both when the entry is gone and when it holds another codec, so the
    // refreshes always have a value to copy.
    const CodecParamsData* params = m_stored ? m_stored() : nullptr;
    const Block* block = params != nullptr ? std::get_if<Block>(params) : nullptr;
    return block != nullptr ? *block : Defaults();
}

OrvanelCommon::Ui::AudioCodecType CompressedPcmAudioParametersObject::pcmCodecType() const
{
    return Shown().pcmCodecType;
}
qint64 CompressedPcmAudioParametersObject::frameLengthMs() const { return Shown().frameLengthMs; }
qint64 CompressedPcmAudioParametersObject::maxEncodedLength() const { return Shown().maxEncodedLength; }
float CompressedPcmAudioParametersObject::thresholdDb() const { return Shown().thresholdDb; }
float CompressedPcmAudioParametersObject::delayMs() const { return Shown().delayMs; }

void CompressedPcmAudioParametersObject::setValid(bool valid)
{
    // `m_valid` starts as true, so a first call with true emits nothing.
    if (m_valid == valid)
        return;
    m_valid = valid;
    Q_EMIT validChanged();
}

void CompressedPcmAudioParametersObject::setPcmCodecType(OrvanelCommon::Ui::AudioCodecType pcmCodecType)
{
    SetBlockMember(*this, Edit(), &Block::pcmCodecType, pcmCodecType,
                   &CompressedPcmAudioParametersObject::pcmCodecTypeChanged);
}
void CompressedPcmAudioParametersObject::setFrameLengthMs(qint64 frameLength)
{
    // The value stays a qint64 until the check has run: -1 reaches `m_refused` as -1, whereas
    // converting it to the unsigned member first would turn it into a large positive number. The
    // name tells the check which property is meant.
    SetUnsignedBlockMember(*this, m_refused, Edit(), &Block::frameLengthMs, "frameLengthMs", frameLength,
                           &CompressedPcmAudioParametersObject::frameLengthMsChanged);
}
void CompressedPcmAudioParametersObject::setMaxEncodedLength(qint64 maxEncodedLength)
{
    SetUnsignedBlockMember(*this, m_refused, Edit(), &Block::maxEncodedLength, "maxEncodedLength", maxEncodedLength,
                           &CompressedPcmAudioParametersObject::maxEncodedLengthChanged);
}
void CompressedPcmAudioParametersObject::setThresholdDb(float threshold)
{
    // The comparison is exact, so writing -60 over the default -60.0f emits nothing.
    SetBlockMember(*this, Edit(), &Block::thresholdDb, threshold,
                   &CompressedPcmAudioParametersObject::thresholdDbChanged);
}
void CompressedPcmAudioParametersObject::setDelayMs(float delay)
{
    SetBlockMember(*this, Edit(), &Block::delayMs, delay, &CompressedPcmAudioParametersObject::delayMsChanged);
}

void CompressedPcmAudioParametersObject::refreshPcmCodecType()
{
    RefreshBlockMember(*this, Edit(), &Block::pcmCodecType, Source().pcmCodecType,
                       &CompressedPcmAudioParametersObject::pcmCodecTypeChanged);
}
void CompressedPcmAudioParametersObject::refreshFrameLengthMs()
{
    RefreshBlockMember(*this, Edit(), &Block::frameLengthMs, Source().frameLengthMs,
                       &CompressedPcmAudioParametersObject::frameLengthMsChanged);
}
void CompressedPcmAudioParametersObject::refreshMaxEncodedLength()
{
    // With no stored block, an edited length of 1000 goes back to the default 1432 and the
    // property is signalled.
    RefreshBlockMember(*this, Edit(), &Block::maxEncodedLength, Source().maxEncodedLength,
                       &CompressedPcmAudioParametersObject::maxEncodedLengthChanged);
}
void CompressedPcmAudioParametersObject::refreshThresholdDb()
{
    RefreshBlockMember(*this, Edit(), &Block::thresholdDb, Source().thresholdDb,
                       &CompressedPcmAudioParametersObject::thresholdDbChanged);
}
void CompressedPcmAudioParametersObject::refreshDelayMs()
{
    RefreshBlockMember(*this, Edit(), &Block::delayMs, Source().delayMs,
                       &CompressedPcmAudioParametersObject::delayMsChanged);
}
} // namespace OrvAdmin::Ui
