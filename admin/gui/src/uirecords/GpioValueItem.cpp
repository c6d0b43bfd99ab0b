#include "uirecords/GpioValueItem.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/GpioData.h"
#include "uirecords/ConversionHelpers.h"

#include <utility>

namespace OrvAdmin::Ui
{
GpioValueItem::GpioValueItem(const RestApi::GPIData& record)
    // The reader takes only 32-bit numbers into the wide index.
    : index(static_cast<std::uint32_t>(record.index)),
      name(TextOr(record.name)),
      value(record.value.value_or(false)),
      userValue(ToUi(OrvanelCommon::Ui::UserValueTable(), record.userValue, OrvanelCommon::Ui::UserValue::Undefined))
{
}

GpioValueItem::GpioValueItem(std::uint32_t index_, QString name_, bool value_, OrvanelCommon::Ui::UserValue userValue_)
    : index(index_), name(std::move(name_)), value(value_), userValue(userValue_)
{
}

void GpioValueItem::ToRest(RestApi::GPIData& request) const
{
    request.index = index;
    request.name = QtCommon::ToStdWString(name);
    request.value = value;
    request.userValue = OrvanelCommon::Ui::UserValueTable().Find(userValue);
}

GPIOInfoData::GPIOInfoData(QString deviceId_, OrvanelCommon::Ui::DeviceType deviceType_, QString deviceTitle_,
                           const std::vector<RestApi::GPIData>* gpiList, const std::vector<RestApi::GPOData>* gpoList)
    : deviceId(std::move(deviceId_)), deviceType(deviceType_), deviceTitle(std::move(deviceTitle_))
{
    if (gpiList)
    {
        gpi.reserve(gpiList->size());
        for (const RestApi::GPIData& item : *gpiList)
            gpi.emplace_back(item);
    }
    if (gpoList)
    {
        gpo.reserve(gpoList->size());
        for (const RestApi::GPOData& item : *gpoList)
            gpo.emplace_back(item);
    }
}
} // namespace OrvAdmin::Ui
