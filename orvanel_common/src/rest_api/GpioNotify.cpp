/*
 * Maps six notifications about a device's inputs and outputs to and from JSON, each through its
 * own field table of base fields, device id and list. The create and change kinds carry full
 * records, the delete kinds plain numbers. Each constructor hands its type name to the base; the
 * delete kinds save that name before reading and restore it afterwards, the other four do not.
 */
#include "rest_api/GpioNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
GPICreateNotify::GPICreateNotify() : Notify(L"GPICreateNotify") {}

const RecordFields& GPICreateNotify::Fields()
{
    using F = FieldsOf<GPICreateNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GPICreateNotify::deviceId>(L"DeviceId"),
        F::Field<&GPICreateNotify::gpi>(L"GPI"),
    };
    static constexpr RecordFields kRecord(kFields);
    // A reference leaves the function, which is why the record has static storage.
    return kRecord;
}

void GPICreateNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GPICreateNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    // A list cut short by an unreadable element still returns true, so the result says nothing
    // about completeness.
    return true;
}

GPIChangeNotify::GPIChangeNotify() : Notify(L"GPIChangeNotify") {}

const RecordFields& GPIChangeNotify::Fields()
{
    using F = FieldsOf<GPIChangeNotify>;
    // Same keys as the creation kind, so the type name is what tells the two apart in JSON.
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GPIChangeNotify::deviceId>(L"DeviceId"),
        F::Field<&GPIChangeNotify::gpi>(L"GPI"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GPIChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GPIChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

GPIDeleteNotify::GPIDeleteNotify() : Notify(L"GPIDeleteNotify") {}

const RecordFields& GPIDeleteNotify::Fields()
{
    using F = FieldsOf<GPIDeleteNotify>;
    // The list holds numbers here, not records: removing inputs 3 and 5 travels as "GPI": [3, 5].
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GPIDeleteNotify::deviceId>(L"DeviceId"),
        F::Field<&GPIDeleteNotify::gpi>(L"GPI"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GPIDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GPIDeleteNotify::FromJson(const JSON::Value& value)
{
    // Only the payload: the type name stays the constructed one.
    const std::wstring constructedName = typeName;
    // The base row takes part in this read and can overwrite the type name, hence the copy taken
    // before it.
    ReadRecord(*this, value);
    typeName = constructedName;
    return true;
}

GPOCreateNotify::GPOCreateNotify() : Notify(L"GPOCreateNotify") {}

const RecordFields& GPOCreateNotify::Fields()
{
    using F = FieldsOf<GPOCreateNotify>;
    // The outputs travel under "GPO", and the key must stay in step with what the server sends.
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GPOCreateNotify::deviceId>(L"DeviceId"),
        F::Field<&GPOCreateNotify::gpo>(L"GPO"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GPOCreateNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GPOCreateNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

GPOChangeNotify::GPOChangeNotify() : Notify(L"GPOChangeNotify") {}

const RecordFields& GPOChangeNotify::Fields()
{
    using F = FieldsOf<GPOChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GPOChangeNotify::deviceId>(L"DeviceId"),
        F::Field<&GPOChangeNotify::gpo>(L"GPO"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GPOChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GPOChangeNotify::FromJson(const JSON::Value& value)
{
    // The type name is left as the read leaves it, unlike in the delete kind below.
    ReadRecord(*this, value);
    return true;
}

GPODeleteNotify::GPODeleteNotify() : Notify(L"GPODeleteNotify") {}

const RecordFields& GPODeleteNotify::Fields()
{
    using F = FieldsOf<GPODeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GPODeleteNotify::deviceId>(L"DeviceId"),
        F::Field<&GPODeleteNotify::gpo>(L"GPO"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GPODeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GPODeleteNotify::FromJson(const JSON::Value& value)
{
    // Only the payload: the type name stays the constructed one.
    const std::wstring constructedName = typeName;
    ReadRecord(*this, value);
    // Whatever "Type" the JSON held, the object is again a "GPODeleteNotify" from here on.
    typeName = constructedName;
    return true;
}
} // namespace RestApi
