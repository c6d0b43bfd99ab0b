#pragma once
// The kind-specific section of a device record: one JSON member of the record
// whose key names the kind of device ("Vx604Specific", "TrunkSpecific", ...),
// held as a variant with one alternative per key. Several keys share one
// structure, so the alternatives are told apart by their index, not by their
// type; alternative 0 is "no section".
//
// A record carries at most one section key. The reader takes the first key
// present in the fixed reading order (see ReadDeviceSpecificSection), the
// writer writes exactly the key of the alternative held.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "intercom/DeviceBoardInfo.h"
#include "intercom/MediaServiceType.h"
#include "intercom/ScreensaverConfig.h"
#include "intercom/SipTransportInfo.h"
#include "intercom/TrunkTypes.h"
#include "rest_api/DeviceSpecificPanel.h"
#include "json/JsonValue.h"
#include "records/WritePurpose.h"

namespace RestApi
{
class MemberSink;
struct RecordFields;

struct DeviceSipProxySpecific
{
    std::optional<std::vector<OrvanelCommon::SipTransportInfo>> sipTransportList;

    // Always sets the list: cleared, then read ("SipTransportList" missing
    // leaves it empty). Returns true.
    bool FromJson(const JSON::Value& value);
    // Makes `value` an object; the list when set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceSipProxySpecific& other) const;

    static const RecordFields& Fields();
};

// The board data of VX-604 and VX-607 devices.
struct DeviceVx604Specific
{
    std::optional<std::wstring> boardInfo;
    std::optional<std::vector<OrvanelCommon::DeviceBoardInfo>> boardInfoExtended;
    std::optional<OrvanelCommon::ScreensaverConfig> screensaverConfig;
    std::optional<std::uint32_t> channelMask;

    bool FromJson(const JSON::Value& value);
    // Makes `value` an object even when nothing is set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceVx604Specific& other) const;

    static const RecordFields& Fields();
};

// The section of the kinds without data of their own (DECT, virtual
// devices): selected by its key alone and written as {}.
struct DeviceNoSpecificData
{
    bool operator==(const DeviceNoSpecificData&) const = default;
};

struct DeviceTrunkSpecific
{
    std::optional<OrvanelCommon::TrunkRole> role;
    std::optional<OrvanelCommon::TrunkOperationMode> operationMode;

    // Unknown texts leave the members unset; a value that is not an object
    // reads as all unset. Returns true.
    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding the members that are set ({}
    // when none is).
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceTrunkSpecific& other) const;

    static const RecordFields& Fields();
};

// The channel layout and rights of a desktop client.
struct DeviceDesktopSpecific
{
    std::optional<std::uint32_t> layoutRows;
    std::optional<std::uint32_t> layoutColumns;
    std::optional<bool> allowChannelWiseSpeakerGain;
    std::optional<bool> allowChannelWiseMicGain;
    std::optional<bool> allowOffPartner;
    std::optional<std::uint32_t> freeChannelInactivityTimeoutSec;

    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding the members that are set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceDesktopSpecific& other) const;

    static const RecordFields& Fields();
};

// The service of a media-server device.
struct DeviceMerivoSpecific
{
    // A present text that names no service reads as Undefined.
    std::optional<OrvanelCommon::MediaServiceType> serviceType;

    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding the member when set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceMerivoSpecific& other) const;

    static const RecordFields& Fields();
};

// Alternatives in index order, one per section key.
using DeviceSpecific = std::variant<std::monostate,           // 0: no section
                                    DeviceSipProxySpecific,   // 1
                                    DeviceVx604Specific,      // 2: VX-604
                                    DeviceVx604Specific,      // 3: VX-607
                                    DeviceVx6xxSpecific,      // 4
                                    DeviceVx6xxPanelSpecific, // 5: VX-612
                                    DeviceVx6xxPanelSpecific, // 6: VX-602
                                    DeviceVx6xxPanelSpecific, // 7: VX-608
                                    DeviceVx6xxPanelSpecific, // 8: VX-603BP
                                    DeviceVx6xxPanelSpecific, // 9: VX-610
                                    DeviceVx6xxPanelSpecific, // 10: VX-616
                                    DeviceVx616SSpecific,     // 11
                                    DeviceVx6xxPanelSpecific, // 12: VX-620
                                    DeviceVx6xxPanelSpecific, // 13: VX-624
                                    DeviceVx601Specific,      // 14
                                    DeviceVx6xxSpecific,      // 15: VX-603
                                    DeviceVx6xxSpecific,      // 16: VX-605
                                    DeviceVx6xxPanelSpecific, // 17: VX-640
                                    DeviceVx6xxPanelSpecific, // 18: VX-640T
                                    DeviceVx632Specific,      // 19
                                    DeviceNoSpecificData,     // 20: DECT
                                    DeviceNoSpecificData,     // 21: virtual
                                    DeviceTrunkSpecific,      // 22
                                    DeviceDesktopSpecific,    // 23
                                    DeviceMerivoSpecific>;    // 24

inline constexpr std::size_t kDeviceSpecificCount = std::variant_size_v<DeviceSpecific>;

// Selects and reads the section of a device record: the keys are tried in
// their reading order (the index order, except that "Vx608Specific" comes
// before "Vx602Specific"); the first key present replaces `section` with a
// new alternative, which reads the member. "DectSpecific" and
// "VirtualSpecific" are selected by the key alone. No key: alternative 0.
// Throws JSON::Exception when `record` is not an object, and when the
// selected member of the SIP proxy or a VX alternative is not an object
// ("TrunkSpecific", "DesktopSpecific" and "MerivoSpecific" read any other
// value as all unset).
void ReadDeviceSpecificSection(const JSON::Value& record, DeviceSpecific& section);

// Writes the member of the alternative held into the record object: nothing
// for alternative 0, {} for DECT and virtual devices, otherwise the
// structure's own writer. A variant left valueless (by an exception while an
// alternative was being replaced) throws std::bad_variant_access and writes
// nothing (the log form leaves it out instead).
void WriteDeviceSpecificSection(JSON::Value& record, const DeviceSpecific& section,
                                WritePurpose purpose = WritePurpose::Wire);
// The same member written to a sink (the record's value or its text).
void WriteDeviceSpecificSection(MemberSink& out, const DeviceSpecific& section,
                                WritePurpose purpose = WritePurpose::Wire);

// The panel data when the section holds alternative 5 to 13 or 17 to 19,
// null otherwise.
const DeviceVx6xxPanelSpecific* GetPanelSpecificData(const DeviceSpecific& section);
DeviceVx6xxPanelSpecific* GetPanelSpecificData(DeviceSpecific& section);
// The board base when the section holds alternative 4 to 19, null otherwise.
const DeviceVx6xxSpecific* GetBoardSpecificData(const DeviceSpecific& section);
DeviceVx6xxSpecific* GetBoardSpecificData(DeviceSpecific& section);
// Both throw std::bad_variant_access for a valueless variant.
} // namespace RestApi
