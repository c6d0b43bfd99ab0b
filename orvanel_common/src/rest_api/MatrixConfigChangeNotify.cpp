#include "rest_api/MatrixConfigChangeNotify.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
namespace
{
bool ReadConfig(const JSON::Value& value, MatrixConfigChangeNotify& notify)
{
    (void)ReadRecordList(MemberOrEmptyObject(value, L"Config"), L"Infos", notify.infos);
    return true;
}

void WriteConfig(JSON::Value& value, const MatrixConfigChangeNotify& notify, WritePurpose)
{
    WriteRecordList(value.Item(L"Config"), L"Infos", notify.infos);
}
} // namespace

MatrixConfigChangeNotify::MatrixConfigChangeNotify() : Notify(L"MatrixConfigChangeNotify") {}

const RecordFields& MatrixConfigChangeNotify::Fields()
{
    using F = FieldsOf<MatrixConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Custom<&MatrixConfigChangeNotify::infos, &ReadConfig, &WriteConfig>(L"Config"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MatrixConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MatrixConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
