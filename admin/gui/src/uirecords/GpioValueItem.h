#pragma once
// One general-purpose input or output of a device as the GPIO view shows it,
// and a device's inputs and outputs together.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace RestApi
{
struct GPIData;
struct GPOData;
} // namespace RestApi

namespace OrvAdmin::Ui
{
struct GpioValueItem
{
    GpioValueItem() = default;
    explicit GpioValueItem(const RestApi::GPIData& record);
    // From the values of a single change the server reports.
    GpioValueItem(std::uint32_t index, QString name, bool value, OrvanelCommon::Ui::UserValue userValue);

    std::uint32_t index = 0;
    QString name;
    bool value = false;
    OrvanelCommon::Ui::UserValue userValue = OrvanelCommon::Ui::UserValue::Undefined;

    // "Index", "Name", "Value" and "UserValue", all present.
    void ToRest(RestApi::GPIData& request) const;

    bool operator==(const GpioValueItem& other) const = default;
};

struct GPIOInfoData
{
    GPIOInfoData() = default;
    // The lists in the order received; a missing list leaves its member
    // empty.
    GPIOInfoData(QString deviceId, OrvanelCommon::Ui::DeviceType deviceType, QString deviceTitle,
                 const std::vector<RestApi::GPIData>* gpi, const std::vector<RestApi::GPOData>* gpo);

    QString deviceId;
    OrvanelCommon::Ui::DeviceType deviceType = OrvanelCommon::Ui::DeviceType::None;
    QString deviceTitle;
    std::vector<GpioValueItem> gpi;
    std::vector<GpioValueItem> gpo;
};
} // namespace OrvAdmin::Ui
