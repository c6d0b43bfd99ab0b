#pragma once
// The device-type specific block of a device's UI record: the SIP proxy's
// transports, the VX-6xx panel families (each building on the panel base),
// the VX-604 and VX-607 boards, trunks, desktop clients and media servers.
// The device type chooses the block; a block the record lacks is filled with
// its absent values.

#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/Vx6xxPageInfo.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/SelectorLayoutData.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace OrvanelCommon
{
struct DeviceBoardInfo;
struct ScreensaverConfig;
struct SipTransportInfo;
} // namespace OrvanelCommon

// The REST records the blocks are read from are only declared here: the
// sources that convert them include their headers (and the JSON value's).
namespace RestApi
{
struct DeviceConfig;
struct DeviceVx601Specific;
struct DeviceVx604Specific;
struct DeviceVx616SSpecific;
struct DeviceVx632Specific;
struct DeviceVx6xxPanelSpecific;
struct DeviceVx6xxSpecific;
} // namespace RestApi

namespace OrvAdmin::Ui
{
struct SipTransportInfoData
{
    QString internalKey;
    std::int32_t internalId = -1;
    QString userName;
    std::int32_t port = 5060;
    QString bindAddress;
    QString internalInfo;

    SipTransportInfoData() = default;
    explicit SipTransportInfoData(const OrvanelCommon::SipTransportInfo& info);

    bool operator==(const SipTransportInfoData& other) const = default;
};

// One board of a VX-604 or VX-607 ("BoardInfoExtended").
struct DeviceBoardInfo
{
    QString serial;
    OrvanelCommon::Ui::Vx604BoardType type = OrvanelCommon::Ui::Vx604BoardType::None;
    bool presence = false;
    QString firmwareVersion;
    QString rfpi;
    // A state the table lacks shows as Undefined.
    OrvanelCommon::Ui::DectRegistrationMode dectRegMode = OrvanelCommon::Ui::DectRegistrationMode::Undefined;

    DeviceBoardInfo() = default;
    explicit DeviceBoardInfo(const OrvanelCommon::DeviceBoardInfo& info);
    void ToRest(OrvanelCommon::DeviceBoardInfo& info) const;

    bool operator==(const DeviceBoardInfo& other) const = default;
};

// The screensaver of a panel or a VX-604. Without "ScreensaverConfig" the
// factory settings hold; inside a present block a missing setting is false,
// 0 or empty.
struct ScreensaverData
{
    bool useScreensaver = true;
    std::uint32_t screensaverOnTimeS = 180;
    QString screensaverText = QStringLiteral("Велмора");
    bool forcedScreensaver = false;

    void ReadScreensaver(const std::optional<OrvanelCommon::ScreensaverConfig>& config);
    void WriteScreensaver(std::optional<OrvanelCommon::ScreensaverConfig>& config) const;

    bool operator==(const ScreensaverData& other) const = default;
};

// The panel base of the VX-6xx families.
struct Vx6xxPanelData : ScreensaverData
{
    std::uint32_t currentPage = 0;
    bool micAutoMute = false;
    std::uint32_t micAutoMuteOnTimeMin = 5;
    std::uint32_t timeToSwitchToHoldModeMs = 500;
    OrvanelCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication =
        OrvanelCommon::Ui::EIncomingConnectionIndication::FlashingScreen;
    std::uint32_t voxIndicationDelayMs = 3000;
    std::uint32_t dialogIndicationDelayMs = 3000;
    std::vector<OrvanelCommon::Vx6xxPageInfo> pagesInfo;
    OrvanelCommon::Ui::Vx6xxDeviceClass deviceClass = OrvanelCommon::Ui::Vx6xxDeviceClass::Hardware;

    Vx6xxPanelData() = default;
    explicit Vx6xxPanelData(const RestApi::DeviceVx6xxSpecific& record);
    // Every member but the board revision.
    void FillRestPanel(RestApi::DeviceVx6xxSpecific& out) const;

    bool operator==(const Vx6xxPanelData& other) const = default;
};

struct Vx601Data : Vx6xxPanelData
{
    OrvanelCommon::Ui::Vx601Mode streamMode = OrvanelCommon::Ui::Vx601Mode::Default;
    float programModeAmplifier = 0.0f;

    Vx601Data() = default;
    explicit Vx601Data(const RestApi::DeviceVx601Specific& record);

    // The amplifier within 1e-9.
    bool operator==(const Vx601Data& other) const;
};

struct Vx604DeviceData : ScreensaverData
{
    QString boardInfo;
    std::vector<DeviceBoardInfo> boardInfoExtended;

    Vx604DeviceData() = default;
    explicit Vx604DeviceData(const RestApi::DeviceVx604Specific& record);
    void FillRestBoard(RestApi::DeviceVx604Specific& out) const;

    bool operator==(const Vx604DeviceData& other) const = default;
};

// Limits and steps of a gain setting, dB.
struct GainRangeData
{
    float min = -40.0f;
    float max = 12.0f;
    float stepForSpeaker = 1.0f;
    float stepForMic = 0.5f;

    bool operator==(const GainRangeData& other) const = default;
};

struct Vx612Data : Vx6xxPanelData
{
    bool useHeadset = false;
    std::uint64_t channelMenuInactivityTimeMs = 3000;
    bool allowSelfWiseMicGain = false;
    bool allowChannelWiseSpeakerGain = false;
    bool allowChannelWiseMicGain = false;
    std::uint32_t hideMissedCallTime = 0;
    std::uint32_t freeChannelInactivityTimeoutSec = 0;
    OrvanelCommon::Ui::EPageSwitchingMode pageSwitchingMode = OrvanelCommon::Ui::EPageSwitchingMode::Cycle;
    OrvanelCommon::Ui::EVx6xxIsolatedPageMode isolatedPageMode = OrvanelCommon::Ui::EVx6xxIsolatedPageMode::None;
    bool isolatedChannelModeEnabled = false;
    std::uint64_t audioDeviceSwitchTimeMs = 0;
    bool allowChangeIoDevice = false;
    bool partnerAutoMuteEnabled = false;
    std::int32_t partnerAutoMuteLevelDb = -20;
    bool allowingOffPartner = false;
    bool allowFreeChannelClean = true;
    bool allowToReassignSlot = false;
    bool allowResetStates = true;
    bool allowTransmissionReset = false;
    bool allowToMuteMicrophone = false;
    bool allowToMuteSpeaker = false;
    float headsetSpeakerGain = 0.0f;
    float headsetMicGain = 0.0f;
    float deviceSpeakerGain = 0.0f;
    float deviceMicGain = 0.0f;
    GainRangeData channelSpeakerGainRange;
    GainRangeData channelMicGainRange{-12.0f, 12.0f, 1.0f, 0.5f};
    GainRangeData deviceSpeakerGainRange;
    GainRangeData deviceMicGainRange{-12.0f, 12.0f, 1.0f, 0.5f};
    GainRangeData headsetSpeakerGainRange;
    GainRangeData headsetMicGainRange{-12.0f, 12.0f, 1.0f, 0.5f};
    // Run-time state of the panel: not compared.
    QString currentFreeChannelAbonentId;
    bool loggingMicSpeakerAdjustment = false;
    bool resetSettingsMenuItem = true;
    bool resetAdministratorMenuItem = true;
    bool systemMenuItem = true;

    Vx612Data() = default;
    explicit Vx612Data(const RestApi::DeviceVx6xxPanelSpecific& record);
    void FillRestPanel(RestApi::DeviceVx6xxPanelSpecific& out) const;

    // Every member but the current free-channel abonent.
    bool operator==(const Vx612Data& other) const;
};

struct Vx616SData : Vx612Data
{
    SelectorLayouts layouts;

    Vx616SData() = default;
    explicit Vx616SData(const RestApi::DeviceVx616SSpecific& record);
    // "Layouts" only when there is a layout.
    void FillRestPanel(RestApi::DeviceVx616SSpecific& out) const;

    bool operator==(const Vx616SData& other) const;
};

// The slots a commutator matrix panel occupies under one key.
struct OccupiedSlotsData
{
    OrvanelCommon::SelectorSlotType type = OrvanelCommon::SelectorSlotType::Source;
    std::set<std::uint32_t> slotNumbers;

    bool operator==(const OccupiedSlotsData& other) const = default;
};

struct Vx632Data : Vx612Data
{
    QString matrixId;
    std::map<std::wstring, OccupiedSlotsData> occupiedSlots;
    std::vector<OrvanelCommon::CommutatorAbonentsRowState> abonentsRowStates;
    bool allowTap = false;
    OrvanelCommon::Ui::CommutatorTapControlMode tapControlMode = OrvanelCommon::Ui::CommutatorTapControlMode::Click;

    Vx632Data() = default;
    explicit Vx632Data(const RestApi::DeviceVx632Specific& record);
    void FillRestPanel(RestApi::DeviceVx632Specific& out) const;

    bool operator==(const Vx632Data& other) const;
};

struct TrunkDeviceData
{
    OrvanelCommon::Ui::TrunkRole trunkRole = OrvanelCommon::Ui::TrunkRole::Unknown;
    OrvanelCommon::Ui::TrunkOperationMode trunkOperationMode = OrvanelCommon::Ui::TrunkOperationMode::Conference;

    bool operator==(const TrunkDeviceData& other) const = default;
};

struct DesktopDeviceData
{
    std::uint32_t layoutRows = 0;
    std::uint32_t layoutColumns = 0;
    bool allowChannelWiseSpeakerGain = false;
    bool allowChannelWiseMicGain = false;
    bool allowOffPartner = false;
    std::uint32_t freeChannelInactivityTimeoutSec = 600;

    bool operator==(const DesktopDeviceData& other) const = default;
};

struct MerivoDeviceData
{
    OrvanelCommon::Ui::MerivoServiceType svcType = OrvanelCommon::Ui::MerivoServiceType::Undefined;

    bool operator==(const MerivoDeviceData& other) const = default;
};

using DeviceSpecificData =
    std::variant<std::monostate, std::vector<SipTransportInfoData>, Vx6xxPanelData, Vx601Data, Vx604DeviceData,
                 Vx612Data, Vx616SData, Vx632Data, TrunkDeviceData, DesktopDeviceData, MerivoDeviceData>;

inline constexpr std::size_t kDeviceNoSpecific = 0;
inline constexpr std::size_t kDeviceSipProxySpecific = 1;
inline constexpr std::size_t kDeviceVx6xxPanel = 2;
inline constexpr std::size_t kDeviceVx601 = 3;
inline constexpr std::size_t kDeviceVx604 = 4;
inline constexpr std::size_t kDeviceVx612 = 5;
inline constexpr std::size_t kDeviceVx616S = 6;
inline constexpr std::size_t kDeviceVx632 = 7;
inline constexpr std::size_t kDeviceTrunk = 8;
inline constexpr std::size_t kDeviceDesktop = 9;
inline constexpr std::size_t kDeviceMerivo = 10;

// Indexes of the alternatives of the server record's section.
inline constexpr std::size_t kDeviceRestSipProxy = 1;
inline constexpr std::size_t kDeviceRestVx604 = 2;
inline constexpr std::size_t kDeviceRestVx607 = 3;
inline constexpr std::size_t kDeviceRestVx616S = 11;
inline constexpr std::size_t kDeviceRestVx601 = 14;
inline constexpr std::size_t kDeviceRestVx632 = 19;
inline constexpr std::size_t kDeviceRestTrunk = 22;
inline constexpr std::size_t kDeviceRestDesktop = 23;
inline constexpr std::size_t kDeviceRestMerivo = 24;

// The alternative a device type gets.
std::size_t DeviceSpecificIndexFor(OrvanelCommon::Ui::DeviceType deviceType);

// The block of a device of `deviceType` from the record's section, and the
// board revision of the panel types that take it (0 otherwise). A valueless
// section is logged and read as absent.
DeviceSpecificData MakeDeviceSpecificData(const RestApi::DeviceConfig& record, OrvanelCommon::Ui::DeviceType deviceType,
                                          std::int32_t& boardRevision);

// Writes the block into the section of a device change request under the
// device type's own key: the panel base, VX-601, VX-612, VX-616S, VX-632 and VX-604
// blocks have writers. Returns false, writing nothing, for the other blocks,
// for a block that does not belong to `deviceType` and for a valueless one
// (logged).
[[nodiscard]] bool FillRestDeviceSpecific(const DeviceSpecificData& specific, OrvanelCommon::Ui::DeviceType deviceType,
                                          RestApi::DeviceConfig& request);
} // namespace OrvAdmin::Ui
