#include "uirecords/TrunkData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/TrunkData.h"
#include "uirecords/ConversionHelpers.h"

namespace OrvAdmin::Ui
{
namespace
{
void SideFromRest(const RestApi::TrunkData::Side& record, TrunkSideData& side)
{
    side.aServerIpAddr0 = TextOr(record.aServerIpAddr0);
    side.aServerIpAddr1 = TextOr(record.aServerIpAddr1);
    side.aServerTcpPort = record.aServerTcpPort.value_or(0);
    side.bServerIpAddr0 = TextOr(record.bServerIpAddr0);
    side.bServerIpAddr1 = TextOr(record.bServerIpAddr1);
    side.bServerTcpPort = record.bServerTcpPort.value_or(0);
    side.serverSecureTCP = record.serverSecureTcp.value_or(false);
}

void SideToRest(const TrunkSideData& side, RestApi::TrunkData::Side& record)
{
    record.aServerIpAddr0 = QtCommon::ToStdWString(side.aServerIpAddr0);
    record.aServerIpAddr1 = QtCommon::ToStdWString(side.aServerIpAddr1);
    record.aServerTcpPort = side.aServerTcpPort;
    record.bServerIpAddr0 = QtCommon::ToStdWString(side.bServerIpAddr0);
    record.bServerIpAddr1 = QtCommon::ToStdWString(side.bServerIpAddr1);
    record.bServerTcpPort = side.bServerTcpPort;
    record.serverSecureTcp = side.serverSecureTCP;
}
} // namespace

bool TrunkSideData::operator==(const TrunkSideData& other) const
{
    return aServerIpAddr0 == other.aServerIpAddr0 && aServerIpAddr1 == other.aServerIpAddr1 &&
           aServerTcpPort == other.aServerTcpPort && bServerIpAddr0 == other.bServerIpAddr0 &&
           bServerIpAddr1 == other.bServerIpAddr1 && bServerTcpPort == other.bServerTcpPort &&
           serverSecureTCP == other.serverSecureTCP;
}

bool TrunkSideXData::operator==(const TrunkSideXData& other) const
{
    return static_cast<const TrunkSideData&>(*this) == other && trunkIpAddrA0 == other.trunkIpAddrA0 &&
           trunkIpAddrA1 == other.trunkIpAddrA1 && trunkIpAddrB0 == other.trunkIpAddrB0 &&
           trunkIpAddrB1 == other.trunkIpAddrB1;
}

TrunkData::TrunkData(const RestApi::TrunkData& record)
    : uniqueId(QtCommon::ToQString(record.uniqueId)),
      title(TextOr(record.title)),
      comment(TextOr(record.comment)),
      numOfChannels(record.numOfChannels.value_or(0)),
      trunkEnabled(record.enabled.value_or(false)),
      operationMode(ToUi(OrvanelCommon::Ui::TrunkOperationModeTable(), record.operationMode,
                         OrvanelCommon::Ui::TrunkOperationMode::Conference))
{
    SideFromRest(record.x, sideX);
    sideX.trunkIpAddrA0 = TextOr(record.x.trunkIpAddrA0);
    sideX.trunkIpAddrA1 = TextOr(record.x.trunkIpAddrA1);
    sideX.trunkIpAddrB0 = TextOr(record.x.trunkIpAddrB0);
    sideX.trunkIpAddrB1 = TextOr(record.x.trunkIpAddrB1);
    SideFromRest(record.y, sideY);
}

void TrunkData::ToRest(RestApi::TrunkData& record) const
{
    record.uniqueId = QtCommon::ToStdWString(uniqueId);
    record.title = QtCommon::ToStdWString(title);
    record.comment = QtCommon::ToStdWString(comment);
    record.numOfChannels = numOfChannels;
    record.enabled = trunkEnabled;
    record.operationMode = OrvanelCommon::Ui::TrunkOperationModeTable().Find(operationMode);
    SideToRest(sideX, record.x);
    record.x.trunkIpAddrA0 = QtCommon::ToStdWString(sideX.trunkIpAddrA0);
    record.x.trunkIpAddrA1 = QtCommon::ToStdWString(sideX.trunkIpAddrA1);
    record.x.trunkIpAddrB0 = QtCommon::ToStdWString(sideX.trunkIpAddrB0);
    record.x.trunkIpAddrB1 = QtCommon::ToStdWString(sideX.trunkIpAddrB1);
    SideToRest(sideY, record.y);
}

bool TrunkData::operator==(const TrunkData& other) const
{
    return uniqueId == other.uniqueId && title == other.title && comment == other.comment &&
           numOfChannels == other.numOfChannels && trunkEnabled == other.trunkEnabled &&
           operationMode == other.operationMode && sideX == other.sideX && sideY == other.sideY;
}
} // namespace OrvAdmin::Ui
