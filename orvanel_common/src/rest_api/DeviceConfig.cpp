#include "rest_api/DeviceConfig.h"

#include "formats/CodecParameters.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

#include <utility>

namespace RestApi
{
namespace
{
using OrvanelCommon::DeviceType;

// A value without a row is written as the empty text.
const std::wstring& DeviceTypeText(DeviceType type)
{
    static const std::wstring kNone;
    const auto number = static_cast<std::int32_t>(type);
    if (number < static_cast<std::int32_t>(DeviceType::None) || number > static_cast<std::int32_t>(DeviceType::MERIVO))
        return kNone;
    return OrvanelCommon::DeviceTypeToStr(type);
}

using DeviceTypeTexts = EnumTexts<&DeviceTypeText, &OrvanelCommon::OptDeviceTypeFromStr>;
using ResamplerTexts = EnumTexts<&dsp::ResamplerTypeToString, &dsp::ResamplerTypeFromString>;
using ProtocolTexts = EnumTableTexts<&Orvanel::Core::StreamingProtocolNames>;

// "StretchBufferParams": both members from an object, both unset otherwise.
bool ReadStretchBuffer(const JSON::Value& object, DeviceConfig& config)
{
    const JSON::Value* params = MemberOrNull(object, L"StretchBufferParams");
    if (params == nullptr || params->GetType() != JSON::Value::kObject)
    {
        config.stretchBufferType.reset();
        config.stretchBufferArgs.reset();
        return true;
    }
    config.stretchBufferType = ReadOptEnum<OrvanelCommon::StretchBufferType>(
        *params, L"StretchBufferType", Orvanel::Core::StretchBufferTypeNames());
    config.stretchBufferArgs = ReadOptText(*params, L"StretchBufferArgs");
    return true;
}

void WriteStretchBuffer(MemberSink& out, const DeviceConfig& config, WritePurpose)
{
    if (!config.stretchBufferType.has_value() && !config.stretchBufferArgs.has_value())
        return;
    out.Key(L"StretchBufferParams");
    out.BeginObject();
    if (config.stretchBufferArgs.has_value())
    {
        out.Key(L"StretchBufferArgs");
        out.String(*config.stretchBufferArgs);
    }
    if (config.stretchBufferType.has_value())
    {
        out.Key(L"StretchBufferType");
        out.String(Orvanel::Core::StretchBufferTypeNames().ToStr(*config.stretchBufferType));
    }
    out.EndObject();
}

bool ReadSection(const JSON::Value& object, DeviceConfig& config)
{
    ReadDeviceSpecificSection(object, config.specific);
    return true;
}

void WriteSection(MemberSink& out, const DeviceConfig& config, WritePurpose purpose)
{
    WriteDeviceSpecificSection(out, config.specific, purpose);
}

// A queue whose members are all unset says nothing: the key is left out.
void WriteRtpQueueParams(MemberSink& out, const DeviceConfig& config, WritePurpose purpose)
{
    if (!config.rtpQueueParams.has_value() || !config.rtpQueueParams->HasAny())
        return;
    out.Key(L"RtpQueueParams");
    out.Record(*config.rtpQueueParams, purpose);
}

void WriteVoxThresholds(MemberSink& out, const DeviceConfig& config, WritePurpose purpose)
{
    if (!config.voxThresholds.has_value() || !config.voxThresholds->HasAny())
        return;
    out.Key(L"VoxThresholds");
    out.Record(*config.voxThresholds, purpose);
}

// "RtpAudioCodec" and the settings that belong to it ("RtpAudioCodecParams").
bool ReadCodec(const JSON::Value& object, DeviceConfig& config)
{
    config.rtpAudioCodec.reset();
    if (const std::wstring* name = TextMemberOrNull(object, L"RtpAudioCodec"))
        config.rtpAudioCodec = media::CodecTypeFromString(*name);
    // A valid codec brings its own settings, with their defaults; any other
    // codec value leaves the settings as they were.
    if (config.rtpAudioCodec.has_value() && media::IsValidCodecType(*config.rtpAudioCodec))
    {
        config.rtpAudioCodecParams.reset();
        if (media::IsCompressedCodecType(*config.rtpAudioCodec))
            config.rtpAudioCodecParams = media::CodecParameters::Create(*config.rtpAudioCodec);
    }
    const JSON::Value* params = MemberOrNull(object, L"RtpAudioCodecParams");
    if (config.rtpAudioCodecParams == nullptr || params == nullptr)
        return true;
    // Read into a copy: the settings may be shared with another record, and
    // settings the codec's reader refuses (a required member missing, a
    // value that is not an object) leave the ones held, not half of them.
    std::shared_ptr<media::CodecParameters> read = config.rtpAudioCodecParams->Clone();
    try
    {
        (void)read->FromJson(*params); // a refused layer of an MPEG codec keeps the class's own
        config.rtpAudioCodecParams = std::move(read);
    }
    catch (const JSON::Exception&)
    {
    }
    return true;
}

void WriteCodec(MemberSink& out, const DeviceConfig& config, WritePurpose)
{
    if (!config.rtpAudioCodec.has_value())
        return;
    out.Key(L"RtpAudioCodec");
    out.String(media::CodecTypeToString(*config.rtpAudioCodec));
}

// The settings are read with the codec (ReadCodec).
bool ReadNothing(const JSON::Value&, DeviceConfig&)
{
    return true;
}

void WriteCodecParams(MemberSink& out, const DeviceConfig& config, WritePurpose)
{
    if (config.rtpAudioCodecParams == nullptr)
        return;
    JSON::Value params;
    config.rtpAudioCodecParams->ToJson(params);
    // Settings of a class that writes nothing still give an object.
    MakeObjectIfUndefined(params);
    out.Key(L"RtpAudioCodecParams");
    out.WholeValue(std::move(params));
}

// Cleared first, also when the member is missing or not an object.
bool ReadCustomAttributeValues(const JSON::Value& object, DeviceConfig& config)
{
    config.customAttributeValues.clear();
    (void)ReadTextMap(object, L"CustomAttributeValues", config.customAttributeValues);
    return true;
}
} // namespace

const RecordFields& DeviceConfig::Fields()
{
    using C = DeviceConfig;
    using F = FieldsOf<C>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&C::id>(L"Id"),
        F::Field<&C::title>(L"Title"),
        F::Field<&C::comment>(L"Comment"),
        F::Field<&C::enabled>(L"Enabled"),
        F::Field<&C::orderNum>(L"OrderNum"),
        F::Enum<&C::type, DeviceTypeTexts>(L"Type"),
        F::Custom<&C::stretchBufferType, &ReadStretchBuffer, &WriteStretchBuffer>(L"StretchBufferParams"),
        F::Local<&C::stretchBufferArgs>(),
        // One member whose key names the device's kind.
        F::Custom<&C::specific, &ReadSection, &WriteSection>({}),
        F::Custom<&C::rtpQueueParams, nullptr, &WriteRtpQueueParams>(L"RtpQueueParams", kUnsetWritesNothing),
        F::Custom<&C::voxThresholds, nullptr, &WriteVoxThresholds>(L"VoxThresholds", kUnsetWritesNothing),
        F::Field<&C::rtpAudioDataLength>(L"RtpAudioDataLength"),
        F::Field<&C::rtpProtocolVersion>(L"RtpProtocolVersion"),
        F::Field<&C::rtpSyncProtocolVersion>(L"RtpSyncProtocolVersion"),
        F::Field<&C::samplingRate>(L"SamplingRate"),
        // After the sampling rate; the settings are compared by the records'
        // operator==, beside this table.
        F::Custom<&C::rtpAudioCodec, &ReadCodec, &WriteCodec>(L"RtpAudioCodec", kUnsetWritesNothing),
        F::Custom<&C::rtpAudioCodecParams, &ReadNothing, &WriteCodecParams>(L"RtpAudioCodecParams", kNoCompare),
        F::Field<&C::syncEnabled>(L"SyncEnabled"),
        F::Field<&C::syncPtpEnabled>(L"SyncPtpEnabled"),
        F::Enum<&C::syncResamplerType, ResamplerTexts>(L"SyncResamplerType"),
        F::Field<&C::useOwnRtpQueueParams>(L"UseOwnRtpQueueParams"),
        F::Enum<&C::streamingProtocol, ProtocolTexts>(L"StreamingProtocol"),
        F::Custom<&C::customAttributeValues, &ReadCustomAttributeValues, nullptr>(L"CustomAttributeValues"),
        F::Field<&C::inDiagnostics>(L"InDiagnostics"),
        F::Field<&C::startDiagnosticsSessionId>(L"StartDiagnosticsSessionId"),
        F::Field<&C::enableDBLoggingGpio>(L"EnableDBLoggingGpio"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers, /*readNeedsObject=*/true);
    return kRecord;
}

// Out of line: inlined into a caller's unit, the reference taken for an
// object that is still being built reads to the compiler as a use of
// uninitialised memory.
DeviceConfig::MediaTables::MediaTables() = default;
DeviceConfig::MediaTables::MediaTables(const MediaTables&) = default;
DeviceConfig::MediaTables& DeviceConfig::MediaTables::operator=(const MediaTables&) noexcept = default;
DeviceConfig::MediaTables::~MediaTables() = default;

bool DeviceConfig::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void DeviceConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceConfig::operator==(const DeviceConfig& other) const
{
    return RecordsEqual(*this, other) && SameCodecParameters(*this, other);
}

bool SameCodecParameters(const DeviceConfig& a, const DeviceConfig& b)
{
    const media::CodecParameters* x = a.rtpAudioCodecParams.get();
    const media::CodecParameters* y = b.rtpAudioCodecParams.get();
    if (x == nullptr || y == nullptr)
        return x == y;
    if (x == y)
        return true;
    if (!x->IsEqual(*y) || !y->IsEqual(*x))
        return false;
    // Some classes compare only their class; their JSON forms hold every value.
    JSON::Value formX;
    JSON::Value formY;
    x->ToJson(formX);
    y->ToJson(formY);
    return formX == formY;
}
} // namespace RestApi
