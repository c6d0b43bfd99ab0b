#pragma once
// A trunk as its state entry and its editing objects hold it: the common
// values, this system's end (side X, "Self") and the partner's end (side Y,
// "Partner"). Every value is present; the record travels to QML as a value
// (the trunk list's create call takes one).

#include "qtsupport/UiEnums.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>

namespace RestApi
{
struct TrunkData;
}

namespace OrvAdmin::Ui
{
// The servers A and B of one end.
struct TrunkSideData
{
    QString aServerIpAddr0;
    QString aServerIpAddr1;
    std::uint16_t aServerTcpPort = kDefaultTcpPort;
    QString bServerIpAddr0;
    QString bServerIpAddr1;
    std::uint16_t bServerTcpPort = kDefaultTcpPort;
    bool serverSecureTCP = true;

    static constexpr std::uint16_t kDefaultTcpPort = 15352;

    // Texts compare exactly: case, blanks and leading zeros count.
    bool operator==(const TrunkSideData& other) const;
    bool operator!=(const TrunkSideData& other) const { return !(*this == other); }
};

// This system's end: its servers and the trunk's own addresses.
struct TrunkSideXData : TrunkSideData
{
    QString trunkIpAddrA0;
    QString trunkIpAddrA1;
    QString trunkIpAddrB0;
    QString trunkIpAddrB1;

    // The server fields first, then the four addresses.
    bool operator==(const TrunkSideXData& other) const;
    bool operator!=(const TrunkSideXData& other) const { return !(*this == other); }
};

struct TrunkData
{
    TrunkData() = default;
    // Every value the server's record lacks reads as the empty text, 0 or
    // false; an operation mode other than Conference and Proxy as
    // Conference.
    explicit TrunkData(const RestApi::TrunkData& record);

    QString uniqueId;
    QString title;
    QString comment;
    std::uint32_t numOfChannels = 8;
    TrunkSideXData sideX;
    TrunkSideData sideY;
    bool trunkEnabled = false;
    OrvanelCommon::Ui::TrunkOperationMode operationMode = OrvanelCommon::Ui::TrunkOperationMode::Conference;

    // Takes the values a server change carries; every other value, and the
    // id, stays as it was.
    void LayOver(const RestApi::TrunkData& record);

    // Writes every field, empty texts included: a create or change request
    // carries the whole trunk.
    void ToRest(RestApi::TrunkData& record) const;

    bool operator==(const TrunkData& other) const;
    bool operator!=(const TrunkData& other) const { return !(*this == other); }
};
} // namespace OrvAdmin::Ui

Q_DECLARE_METATYPE(OrvAdmin::Ui::TrunkData)
