#include "intercom/MatrixRoles.h"

#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "records/ValueMemberSink.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& MatrixRoles::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<MatrixRoles>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&MatrixRoles::IsSource>(L"IsSource"),
        F::Field<&MatrixRoles::IsDestination>(L"IsDestination"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool MatrixRoles::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void MatrixRoles::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool MatrixRoles::operator==(const MatrixRoles& other) const
{
    return RestApi::RecordsEqual(*this, other);
}

void MatricesToJson(JSON::Value& value, const MatrixMembership& matrices)
{
    RestApi::ValueMemberSink sink(value);
    WriteMatrices(sink, matrices, RestApi::WritePurpose::Wire);
}

void WriteMatrices(RestApi::MemberSink& out, const MatrixMembership& matrices, RestApi::WritePurpose purpose)
{
    out.Key(L"Matrices");
    out.BeginObject();
    RestApi::ForEachInKeyOrder(matrices,
                               [&](const std::wstring& id, const MatrixRoles& roles)
                               {
                                   out.Key(id);
                                   out.Record(roles, purpose);
                               });
    out.EndObject();
}

bool MatricesFromJson(const JSON::Value& value, MatrixMembership& matrices)
{
    matrices.clear();
    const JSON::Value* object = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Matrices") : nullptr;
    if (object == nullptr || object->GetType() != JSON::Value::kObject)
        return true;
    object->ForEachItem(
        [&matrices](const std::wstring& id, const JSON::Value& roles)
        {
            if (!id.empty() && roles.GetType() == JSON::Value::kObject)
                (void)matrices[id].FromJson(roles);
        });
    return true;
}
} // namespace OrvanelCommon
