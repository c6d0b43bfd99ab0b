/*
 * Reads, writes and compares the lists of automation variables, events and actions. The outer
 * record's three lists hold descriptors, and each descriptor has its own field table, so reading
 * the outer record goes on into the inner ones. The methods of both types only pass the record to
 * the generic helpers, which makes the tables the place to change a key or a default.
 */
#include "rest_api/AutomationCapabilities.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon::Automation
{
namespace
{
using RestApi::FieldDesc;
using RestApi::RecordFields;
using ParamTypeTexts = RestApi::EnumTexts<&AutomationParamTypeToStr, &AutomationParamTypeFromStr>;
} // namespace

const RecordFields& CapabilityDescriptor::Fields()
{
    using F = RestApi::FieldsOf<CapabilityDescriptor>;
    using D = CapabilityDescriptor;
    // The Undefined default keeps a parameter type this program does not know in its place in the
    // list, so the positions of the parameters after it do not shift.
    static constexpr FieldDesc kFields[] = {
        F::Field<&D::id>(L"Id"),
        F::Field<&D::userName>(L"UserName"),
        F::Field<&D::description>(L"Description"),
        F::Enum<&D::parameters, ParamTypeTexts>(L"Parameters", AutomationParamType::Undefined),
    };
    // An element that is not an object ends its list (the list drops it).
    static constexpr RecordFields kRecord(kFields, RestApi::WriteStart::MakeObject, /*readNeedsObject=*/true);
    return kRecord;
}

bool CapabilityDescriptor::FromJson(const JSON::Value& value)
{
    (void)RestApi::ReadRecord(*this, value);
    return true;
}

void CapabilityDescriptor::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool CapabilityDescriptor::operator==(const CapabilityDescriptor& other) const
{
    return RestApi::RecordsEqual(*this, other);
}

const RecordFields& AutomationCapabilities::Fields()
{
    using F = RestApi::FieldsOf<AutomationCapabilities>;
    using C = AutomationCapabilities;
    static constexpr FieldDesc kFields[] = {
        F::Field<&C::variables>(L"Variables"),
        F::Field<&C::events>(L"Events"),
        F::Field<&C::actions>(L"Actions"),
    };
    // The object requirement set for a descriptor is not set for this outer record.
    static constexpr RecordFields kRecord(kFields, RestApi::WriteStart::MakeObject);
    return kRecord;
}

bool AutomationCapabilities::FromJson(const JSON::Value& value)
{
    (void)RestApi::ReadRecord(*this, value);
    return true;
}

void AutomationCapabilities::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool AutomationCapabilities::operator==(const AutomationCapabilities& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon::Automation
