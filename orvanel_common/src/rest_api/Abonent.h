#pragma once
// The abonent record of the server's REST interface (an element of the
// abonent lists and the payload of the abonent notifications): a channel of
// a panel, a SIP telephone, a DECT handset, a virtual abonent or the far end
// of a trunk, with its settings and its kind-specific section.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "intercom/AudioIoMode.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/TestMode.h"
#include "records/AudioQualityMeterInfo.h"
#include "records/NoiseGateParams.h"
#include "rest_api/AbonentDiagnosticsState.h"
#include "rest_api/AbonentMatrixRole.h"
#include "rest_api/AbonentSinDetectorConfig.h"
#include "rest_api/AbonentSpecific.h"
#include "rest_api/VoxThresholds.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
// Noise suppression level ("NsLevel").
enum class NsLevel : std::int32_t
{
    Low = 0,
    Moderate = 1,
    High = 2,
    VeryHigh = 3,
};

// The value's text; the empty text for a value without a row.
const std::wstring& NsLevelToStr(NsLevel level);
// Exact and case-sensitive; an absent or unknown text gives nothing.
std::optional<NsLevel> NsLevelFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon

namespace RestApi
{
struct RecordFields;

struct Abonent
{
    using Specific = AbonentSpecific;

    std::wstring id;
    std::wstring deviceId;
    std::optional<OrvanelCommon::AudioIoMode> audioIoMode;
    std::optional<std::uint32_t> audioIoNum;
    std::optional<float> inGain;
    std::optional<float> outGain;
    std::optional<std::wstring> title;
    std::optional<std::wstring> alias;
    std::optional<std::wstring> comment;
    std::optional<std::wstring> groupId;
    std::optional<OrvanelCommon::ETestMode> testMode;
    std::optional<std::wstring> testAudioFileName;
    std::optional<bool> available;
    std::optional<std::uint32_t> orderNum;
    std::optional<bool> showGroup;
    std::optional<bool> showAlias;
    std::optional<bool> enableLogging;
    std::optional<bool> writeAudioLogsToRootFolder;
    std::optional<bool> enableLogTapService;
    std::optional<OrvanelCommon::IntercomTapMode> logServiceTapMode;
    std::optional<bool> enableEchoCanceller;
    std::optional<bool> enableNoiseSuppression;
    std::optional<OrvanelCommon::NsLevel> nsLevel;
    std::optional<bool> enableGainControl;
    std::optional<bool> enableTransientSuppression;
    std::optional<std::int32_t> audioProcessorResetIntervalSeconds;
    std::optional<bool> enableQualityMeter;
    std::optional<media::AudioQualityMeterInfo> qualityMeterInfo;
    std::optional<bool> muteIn;
    std::optional<bool> muteOut;
    std::optional<bool> globalAutoMuteEnabled;
    std::optional<std::int32_t> globalAutoMuteLevelDb;
    // Attribute name to value.
    std::map<std::wstring, std::wstring> customAttributeValues;
    std::optional<bool> enabled;
    std::optional<NoiseGateParams> noiseGateParams;
    // Matrix id to the abonent's roles in it.
    std::optional<std::map<std::wstring, AbonentMatrixRole>> matrices;
    std::optional<bool> useOwnVoxThresholds;
    std::optional<VoxThresholds> voxThresholds;
    Specific specific;
    std::optional<AbonentDiagnosticsState> diagnosticsState;
    std::optional<AbonentSinDetectorConfig> sinDetectorConfig;
    std::optional<bool> canManageDynamicConnections;
    std::optional<std::set<std::wstring>> dynamicPartners;
    std::optional<bool> enableDbLogging;

    // Lenient: a missing or unreadable member is unset (or empty), an
    // unknown enumeration text leaves it unset, except "LogServiceTapMode"
    // (unknown text: TapAbonent) and "LogServiceTapMode"/"DynamicPartners",
    // which keep their value when the key is missing or of another type.
    // Throws JSON::Exception when `value` is not an object, when the
    // selected section of a kind with data is not an object, when
    // "MappedAboId" is not a text, and when a "DynamicPartners" element is
    // not a text. Returns true.
    bool FromJson(const JSON::Value& value);
    // Plain members and "CustomAttributeValues" always, optional ones when
    // set; "VoxThresholds" only when one of its levels is set. A valueless
    // section throws std::bad_variant_access; the caller gets the error and
    // no record.
    void ToJson(JSON::Value& value) const;

    bool operator==(const Abonent& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
