#include "entries/DeviceEntry.h"

#include "intercom/DeviceCapabilities.h"
#include "qtsupport/UiEnumTables.h"

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
std::int32_t ServerTypeOf(const DeviceData& data)
{
    return static_cast<std::int32_t>(OrvanelCommon::Ui::DeviceTypeTable().Find(data.deviceType));
}
} // namespace

AbonentEntry& DeviceEntry::AppendAbonent(const RestApi::Abonent& record, const std::wstring& deviceRecordId)
{
    return abonents.emplace_back(*this, AbonentData(record, data.deviceType, deviceRecordId, data.deviceId),
                                 abonents.size());
}

DeviceEntry::DeviceEntry(DeviceData record, DeviceStateData state, std::uint64_t position)
    : IntercomBaseEntry(EntryType::Device),
      data(std::move(record)),
      networkState(std::move(state)),
      index(position),
      serverType(ServerTypeOf(data)),
      isVx6xx(OrvanelCommon::IsDeviceTypeVx6xx(serverType)),
      isVx612Like(OrvanelCommon::IsDeviceTypeVx612Like(serverType)),
      isGatewayDevice(OrvanelCommon::IsGatewayDevice(serverType)),
      alwaysOneAbonent(OrvanelCommon::IsDeviceTypeVx6xxOrDesktop(serverType)),
      headsetCapable(OrvanelCommon::IsDeviceTypeWithHeadset(serverType)),
      isVx616S(OrvanelCommon::IsDeviceTypeVx616S(serverType))
{
}

std::optional<SignalDirection> DeviceEntry::GetDirection() const
{
    if (alwaysOneAbonent && abonents.size() == 1)
        return abonents.front().GetDirection();
    return std::nullopt;
}
} // namespace OrvAdmin::Ui
