#pragma once
// The editable settings of a device: the members that the device list, the
// device notifications and the device change request share. The device
// description (DeviceInfo) and the full device of the device list (Device)
// begin with them; all their members stand in one JSON object.
//
// Reading is lenient (RestJson.h): a missing or unreadable member is unset,
// an unknown enumeration text leaves it unset unless a member says
// otherwise. The reader throws JSON::Exception only when the value is not an
// object, when "RtpQueueParams" is present but not an object, and where the
// kind-specific section says so (see ReadDeviceSpecificSection).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dsp/ResamplerType.h"
#include "formats/CodecType.h"
#include "formats/LibraryInitTerm.h"
#include "intercom/DeviceType.h"
#include "intercom/RtpStreamWire.h"
#include "rest_api/DeviceRtpQueueParams.h"
#include "rest_api/DeviceSpecific.h"
#include "rest_api/VoxThresholds.h"

namespace media
{
class CodecParameters;
}

namespace RestApi
{
struct RecordFields;

struct DeviceConfig
{
    std::wstring id;
    std::optional<std::wstring> title;
    std::optional<std::wstring> comment;
    std::optional<bool> enabled;
    std::optional<std::uint32_t> orderNum;
    // A text that names no device type leaves it unset.
    std::optional<OrvanelCommon::DeviceType> type;
    // The device's stretch buffer ("StretchBufferParams"): read only from an
    // object, written as one when either is set.
    std::optional<OrvanelCommon::StretchBufferType> stretchBufferType;
    std::optional<std::wstring> stretchBufferArgs;
    DeviceSpecific specific;
    // Written only when one of its members is set.
    std::optional<DeviceRtpQueueParams> rtpQueueParams;
    std::optional<std::uint32_t> rtpAudioDataLength;
    std::optional<std::uint32_t> rtpProtocolVersion;
    std::optional<std::uint32_t> rtpSyncProtocolVersion;
    // A present text that names no codec reads as Undefined.
    std::optional<media::CodecType> rtpAudioCodec;
    // Sampling rate, Hz.
    std::optional<std::uint32_t> samplingRate;
    // The codec's settings, for the codecs that have any. Reading a valid
    // codec replaces them with the codec's defaults, then reads
    // "RtpAudioCodecParams" into them; an unreadable member leaves the
    // defaults. Written when present. Compared by value.
    std::shared_ptr<media::CodecParameters> rtpAudioCodecParams;
    std::optional<bool> syncEnabled;
    std::optional<bool> syncPtpEnabled;
    // A present text that names no resampler reads as Lin.
    std::optional<dsp::ResamplerType> syncResamplerType;
    // Written only when one of its levels is set.
    std::optional<VoxThresholds> voxThresholds;
    std::optional<bool> useOwnRtpQueueParams;
    std::optional<OrvanelCommon::StreamingProtocol> streamingProtocol;
    // Attribute name to value; always written ({} when empty).
    std::map<std::wstring, std::wstring> customAttributeValues;
    std::optional<bool> inDiagnostics;
    std::optional<std::wstring> startDiagnosticsSessionId;
    std::optional<bool> enableDBLoggingGpio;

    bool FromJson(const JSON::Value& value);
    // "Id" and "CustomAttributeValues" always, the others when set. A
    // valueless section throws std::bad_variant_access.
    void ToJson(JSON::Value& value) const;

    // Every member, the codec settings by value.
    bool operator==(const DeviceConfig& other) const;

    static const RecordFields& Fields();

private:
    // The codec names live in the media library's static tables; a device
    // keeps them built for as long as it exists (one reference, taken and
    // dropped out of line).
    class MediaTables
    {
    public:
        MediaTables();
        MediaTables(const MediaTables&);
        MediaTables& operator=(const MediaTables&) noexcept;
        ~MediaTables();

    private:
        media::impl::LibraryInitTerm m_reference;
    };
    MediaTables m_mediaTables;
};

// Whether the two hold equal codec settings: both none, or settings of the
// same class with the same values (their JSON forms). The records that begin with
// DeviceConfig compare them with this beside their field tables.
bool SameCodecParameters(const DeviceConfig& a, const DeviceConfig& b);
} // namespace RestApi
