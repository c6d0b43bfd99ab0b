#pragma once
// The device-type specific block of an abonent's UI record: SIP account, DECT
// handset, VX-604 board, the linked abonent of a trunk channel or the mapped
// abonent of a virtual one. The owning device's type chooses the block, never
// what the server's record carries; a block the record lacks is filled with
// empty values.

#include "qtsupport/UiEnums.h"
#include "uirecords/SipNumberData.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace RestApi
{
struct Abonent;
struct AbonentSipProxySpecific;
struct AbonentDectSpecific;
struct AbonentVx604Specific;
} // namespace RestApi

namespace OrvAdmin::Ui
{
struct AbonentSipProxySpecificData
{
    QString domain;
    QString login;
    QString userName;
    QString password;
    QString transportKey;
    // "AssistNumbers": each number unchecked.
    std::vector<SipNumberData> sipNumbers;
    QStringList assistAbonentIds;
    QStringList sipProxies;
    OrvanelCommon::Ui::SipStatus sipStatus = OrvanelCommon::Ui::SipStatus::None;
    OrvanelCommon::Ui::CallActionOnBusyAbonent callActionOnBusy = OrvanelCommon::Ui::CallActionOnBusyAbonent::Join;

    AbonentSipProxySpecificData() = default;
    explicit AbonentSipProxySpecificData(const RestApi::AbonentSipProxySpecific& record);

    // Makes the request's section "SipProxySpecific" and writes every member.
    void FillRestSpecific(RestApi::Abonent& request) const;

    // Every member, lists in order.
    bool operator==(const AbonentSipProxySpecificData& other) const = default;
};

struct AbonentDectSpecificData
{
    QString dectUnitId;
    QString connectedDeviceChannelId;
    OrvanelCommon::Ui::DectAbonentType dectAbonentType = OrvanelCommon::Ui::DectAbonentType::Unit;
    OrvanelCommon::Ui::DectCtrlType dectUnitType = OrvanelCommon::Ui::DectCtrlType::DECT_606;
    QString connectedDeviceId;
    OrvanelCommon::Ui::DeviceConnectionState connectionState = OrvanelCommon::Ui::DeviceConnectionState::NotConfigured;
    bool isolatedChannelModeEnabled = false;

    AbonentDectSpecificData() = default;
    explicit AbonentDectSpecificData(const RestApi::AbonentDectSpecific& record);

    // Makes the request's section "DectSpecific" and writes every member but
    // the roaming parameters.
    void FillRestSpecific(RestApi::Abonent& request) const;

    bool operator==(const AbonentDectSpecificData& other) const = default;
};

// The settings of a microphone board in a VX-604 channel.
struct AbonentVx604MicBoardData
{
    std::int32_t gain = 0;
    OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode gainAdjustingMode =
        OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate;
    std::vector<std::uint32_t> gpoList;

    bool operator==(const AbonentVx604MicBoardData& other) const = default;
};

struct AbonentVx604SpecificData
{
    OrvanelCommon::Ui::Vx604BoardType boardType = OrvanelCommon::Ui::Vx604BoardType::None;
    // Only a microphone board has settings.
    std::optional<AbonentVx604MicBoardData> micBoard;

    AbonentVx604SpecificData() = default;
    explicit AbonentVx604SpecificData(const RestApi::AbonentVx604Specific& record);

    // Makes the request's section "Vx604Specific" (for VX-607 devices too).
    void FillRestSpecific(RestApi::Abonent& request) const;

    // Board type, then the microphone block's presence and content.
    bool operator==(const AbonentVx604SpecificData& other) const = default;
};

// Alternatives by index; the linked (trunk) and mapped (virtual) abonent ids
// are both texts and are told apart by their index.
using AbonentSpecificData = std::variant<std::monostate, AbonentSipProxySpecificData, AbonentDectSpecificData,
                                         AbonentVx604SpecificData, QString, QString>;

inline constexpr std::size_t kAbonentNoSpecific = 0;
inline constexpr std::size_t kAbonentSipProxySpecific = 1;
inline constexpr std::size_t kAbonentDectSpecific = 2;
inline constexpr std::size_t kAbonentVx604Specific = 3;
inline constexpr std::size_t kAbonentLinkedAbonentId = 4;
inline constexpr std::size_t kAbonentMappedAbonentId = 5;

// The alternative a device type gives its abonents.
std::size_t AbonentSpecificIndexFor(OrvanelCommon::Ui::DeviceType deviceType);

// The block of an abonent of a device of `deviceType`, taken from the
// record's matching section or, without one, empty. A valueless section (or
// microphone section) of the record is logged and read as absent.
AbonentSpecificData MakeAbonentSpecificData(const RestApi::Abonent& record,
                                            OrvanelCommon::Ui::DeviceType deviceType);

// "AbonentTrunkSpecific" with "LinkedAbonentRef" (an abonent reference) only
// when `linkedAbonentId` is not empty.
void FillRestLinkedAbonent(const QString& linkedAbonentId, RestApi::Abonent& request);
// "AbonentVirtualSpecific" with "MappedAboId", always.
void FillRestMappedAbonent(const QString& mappedAbonentId, RestApi::Abonent& request);

// The writer of the block held; nothing for no block. A valueless block is
// logged and writes nothing (the request keeps its section).
void FillRestSpecific(const AbonentSpecificData& specific, RestApi::Abonent& request);
} // namespace OrvAdmin::Ui
