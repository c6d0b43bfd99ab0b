/*
 * Turns the server's configuration into a UI record and tells whether a held record still matches
 * a configuration. The constructor and EqualsRest go through the same fields with the same
 * conversions, so a record compared with the configuration it was built from is equal. A field
 * added to one has to be added to the other, or its changes go unnoticed.
 */
#include "uirecords/ServerConfigData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/ServerConfig.h"

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Ui;
using QtCommon::ToQString;

// Converts the server's text to the UI form before comparing, so both sides are compared as the
// record stores them.
bool SameText(const QString& text, const std::wstring& wide)
{
    return text == ToQString(wide);
}
} // namespace

// Numbers are narrowed to signed 32 bits and enumerations go through their tables; EqualsRest
// repeats both steps. The queue and stretch-buffer parameters are held without conversion.
ServerConfigData::ServerConfigData(const RestApi::ServerConfig& config)
    : buildVersion(ToQString(config.version.buildVersion)),
      buildDate(ToQString(config.version.buildDate)),
      rtpPortMin(static_cast<std::int32_t>(config.rtpPortMin)),
      rtpPortMax(static_cast<std::int32_t>(config.rtpPortMax)),
      sessionTimeout(static_cast<std::int32_t>(config.sessionTimeout)),
      deviceRtpQueueParams(config.deviceRtpQueueParams),
      sessionRtpQueueParams(config.sessionRtpQueueParams),
      desktopRtpQueueParams(config.desktopRtpQueueParams),
      vx6xxRtpQueueParams(config.vx6xxRtpQueueParams),
      sipProxyRtpQueueParams(config.sipProxyRtpQueueParams),
      ingestRtpQueueParams(config.ingestRtpQueueParams),
      trunkRtpQueueParams(config.trunkRtpQueueParams),
      stretchBufferBaseParams(config.stretchBufferBaseParams),
      devicesDiagnosticMode(config.devicesDiagnosticMode),
      disableAutoGainControl(config.disableAutoGainControl),
      redundancyIpAddrA0(ToQString(config.redundancyIpAddrA0)),
      redundancyIpAddrA1(ToQString(config.redundancyIpAddrA1)),
      redundancyIpAddrB0(ToQString(config.redundancyIpAddrB0)),
      redundancyIpAddrB1(ToQString(config.redundancyIpAddrB1)),
      redundancyPort(static_cast<std::int32_t>(config.redundancyPort)),
      redundancySecureTcp(config.redundancySecureTcp),
      redundancyRole(ServerRedundancyRoleTable().Convert(config.redundancyRole)),
      operationMode(ServerRunningModeTable().Convert(config.operationMode))
{
    // Addresses form a set, so their order in the configuration carries no meaning.
    for (const std::wstring& address : config.ipAddrs)
        ipAddrs.insert(ToQString(address));
    // Properties keep the server's order and any repeated key, since they go into a list and not a
    // map.
    properties.reserve(config.properties.size());
    for (const RestApi::ServerConfig::Property& property : config.properties)
        properties.push_back({ToQString(property.key), ToQString(property.value)});
}

// Works field by field on the configuration and returns at the first difference, so no second
// record has to be built for the check.
bool ServerConfigData::EqualsRest(const RestApi::ServerConfig& config) const
{
    // Addresses are looked up rather than walked side by side: the two sets
    // order texts outside the Basic Multilingual Plane differently.
    if (ipAddrs.size() != config.ipAddrs.size())
        return false;
    // Since the sizes are equal, one pass over the server's addresses is enough: an address held
    // only here would leave one of the server's unfound.
    for (const std::wstring& address : config.ipAddrs)
        if (ipAddrs.find(ToQString(address)) == ipAddrs.end())
            return false;
    // Also keeps the loop below in range, as it indexes both lists with the same i.
    if (properties.size() != config.properties.size())
        return false;
    // Compared by position: the same pairs in another order count as a difference, unlike the
    // addresses above.
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (!SameText(properties[i].key, config.properties[i].key) ||
            !SameText(properties[i].value, config.properties[i].value))
            return false;
    // The server's numbers get the constructor's cast before the comparison, which keeps both
    // operands signed and of the same width.
    if (!SameText(buildVersion, config.version.buildVersion) || !SameText(buildDate, config.version.buildDate) ||
        rtpPortMin != static_cast<std::int32_t>(config.rtpPortMin) ||
        rtpPortMax != static_cast<std::int32_t>(config.rtpPortMax) ||
        sessionTimeout != static_cast<std::int32_t>(config.sessionTimeout))
        return false;
    // Written as a negated equality, so the parameter types need to provide only operator==.
    if (!(deviceRtpQueueParams == config.deviceRtpQueueParams) ||
        !(sessionRtpQueueParams == config.sessionRtpQueueParams) ||
        !(desktopRtpQueueParams == config.desktopRtpQueueParams) ||
        !(vx6xxRtpQueueParams == config.vx6xxRtpQueueParams) ||
        !(sipProxyRtpQueueParams == config.sipProxyRtpQueueParams) ||
        !(ingestRtpQueueParams == config.ingestRtpQueueParams) ||
        !(trunkRtpQueueParams == config.trunkRtpQueueParams))
        return false;
    if (!(stretchBufferBaseParams == config.stretchBufferBaseParams) ||
        devicesDiagnosticMode != config.devicesDiagnosticMode ||
        disableAutoGainControl != config.disableAutoGainControl)
        return false;
    if (!SameText(redundancyIpAddrA0, config.redundancyIpAddrA0) ||
        !SameText(redundancyIpAddrA1, config.redundancyIpAddrA1) ||
        !SameText(redundancyIpAddrB0, config.redundancyIpAddrB0) ||
        !SameText(redundancyIpAddrB1, config.redundancyIpAddrB1) ||
        redundancyPort != static_cast<std::int32_t>(config.redundancyPort) ||
        redundancySecureTcp != config.redundancySecureTcp)
        return false;
    // The server's values are converted to the interface's enumerations first, because the record
    // does not keep the original ones.
    return redundancyRole == ServerRedundancyRoleTable().Convert(config.redundancyRole) &&
           operationMode == ServerRunningModeTable().Convert(config.operationMode);
}
} // namespace OrvAdmin::Ui
