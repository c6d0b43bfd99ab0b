/*
 * Converts trunks between the REST record, where a field may be absent, and the interface's own
 * struct, where every value is present. The constructor builds a whole trunk from a record,
 * LayOver applies a later, possibly partial record to an existing trunk, and ToRest fills a record
 * from it. Both ends share the side helpers; the four addresses that only side X has are handled
 * beside each helper call. A new field needs a line in all three conversions and in the
 * comparison.
 */
#include "uirecords/TrunkData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/TrunkData.h"
#include "uirecords/ConversionHelpers.h"

#include <optional>
#include <string>

namespace OrvAdmin::Ui
{
namespace
{
// Overwrites the whole side, so an absent port becomes 0 and an absent secure flag false, not the
// 15352 and true a new side starts with.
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

// Sets every field of the common part, so gaps do not survive a round trip: a port absent on
// reading is written back as a present 0.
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
// Only presence counts: a present empty text clears the member, an absent one leaves it alone.
void TextOver(QString& member, const std::optional<std::wstring>& value)
{
    if (value)
        member = QtCommon::ToQString(*value);
}

// A present 0 or false is taken over too, because the test asks the optional and not its value.
template <class T, class U> void ValueOver(T& member, const std::optional<U>& value)
{
    if (value)
        member = static_cast<T>(*value);
}

// No fallbacks here, unlike SideFromRest: if the record carries just bServerTcpPort 15400, the
// other six fields stay as they were.
void SideOver(const RestApi::TrunkData::Side& record, TrunkSideData& side)
{
    TextOver(side.aServerIpAddr0, record.aServerIpAddr0);
    TextOver(side.aServerIpAddr1, record.aServerIpAddr1);
    ValueOver(side.aServerTcpPort, record.aServerTcpPort);
    TextOver(side.bServerIpAddr0, record.bServerIpAddr0);
    TextOver(side.bServerIpAddr1, record.bServerIpAddr1);
    ValueOver(side.bServerTcpPort, record.bServerTcpPort);
    ValueOver(side.serverSecureTCP, record.serverSecureTcp);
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
    // The cast selects the base comparison; without it this operator would call itself without
    // end.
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
    // The helper sees just the part both sides have in common, so side X's own addresses are
    // filled separately.
    SideFromRest(record.x, sideX);
    sideX.trunkIpAddrA0 = TextOr(record.x.trunkIpAddrA0);
    sideX.trunkIpAddrA1 = TextOr(record.x.trunkIpAddrA1);
    sideX.trunkIpAddrB0 = TextOr(record.x.trunkIpAddrB0);
    sideX.trunkIpAddrB1 = TextOr(record.x.trunkIpAddrB1);
    SideFromRest(record.y, sideY);
}

// With a record holding only the title "T2" and 0 channels, both are taken and the comment stays,
// whereas the constructor would make the comment empty.
void TrunkData::LayOver(const RestApi::TrunkData& record)
{
    TextOver(title, record.title);
    TextOver(comment, record.comment);
    ValueOver(numOfChannels, record.numOfChannels);
    ValueOver(trunkEnabled, record.enabled);
    // An absent mode keeps the current one; the constructor falls back to Conference instead.
    if (record.operationMode)
        operationMode = OrvanelCommon::Ui::TrunkOperationModeTable().Convert(*record.operationMode);
    SideOver(record.x, sideX);
    TextOver(sideX.trunkIpAddrA0, record.x.trunkIpAddrA0);
    TextOver(sideX.trunkIpAddrA1, record.x.trunkIpAddrA1);
    TextOver(sideX.trunkIpAddrB0, record.x.trunkIpAddrB0);
    TextOver(sideX.trunkIpAddrB1, record.x.trunkIpAddrB1);
    SideOver(record.y, sideY);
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

// The id counts too, so two trunks with equal settings but different ids are unequal.
bool TrunkData::operator==(const TrunkData& other) const
{
    return uniqueId == other.uniqueId && title == other.title && comment == other.comment &&
           numOfChannels == other.numOfChannels && trunkEnabled == other.trunkEnabled &&
           operationMode == other.operationMode && sideX == other.sideX && sideY == other.sideY;
}
} // namespace OrvAdmin::Ui
