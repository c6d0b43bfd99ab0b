#pragma once
// General-purpose inputs (GPI) or outputs (GPO) of a device were created,
// changed or removed: {"Type": ..., "DeviceId": id, "GPI"/"GPO": [...]}. The
// removal kinds carry the numbers of the removed inputs or outputs only.

#include <cstdint>
#include <string>
#include <vector>

#include "rest_api/GpioData.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct GPICreateNotify : Notify
{
    GPICreateNotify();

    void ToJson(JSON::Value& value) const override;
    // The list ends at the first element that cannot be read.
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;
    std::vector<GPIData> gpi;

    static const RecordFields& Fields();
};

struct GPIChangeNotify : Notify
{
    GPIChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // The list ends at the first element that cannot be read.
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;
    std::vector<GPIData> gpi;

    static const RecordFields& Fields();
};

struct GPIDeleteNotify : Notify
{
    GPIDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // The numbers of the removed inputs; the list ends at the first
    // element that is not an unsigned 32-bit number.
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;
    std::vector<std::uint32_t> gpi;

    static const RecordFields& Fields();
};

struct GPOCreateNotify : Notify
{
    GPOCreateNotify();

    void ToJson(JSON::Value& value) const override;
    // The list ends at the first element that cannot be read.
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;
    std::vector<GPOData> gpo;

    static const RecordFields& Fields();
};

struct GPOChangeNotify : Notify
{
    GPOChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // The list ends at the first element that cannot be read.
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;
    std::vector<GPOData> gpo;

    static const RecordFields& Fields();
};

struct GPODeleteNotify : Notify
{
    GPODeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // The numbers of the removed outputs; the list ends at the first
    // element that is not an unsigned 32-bit number.
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;
    std::vector<std::uint32_t> gpo;

    static const RecordFields& Fields();
};
} // namespace RestApi
