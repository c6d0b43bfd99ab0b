#include "rest_api/Abonent.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
bool ReadSection(const JSON::Value& value, Abonent& abonent)
{
    ReadAbonentSpecificSection(value, abonent.specific);
    return true;
}

void WriteSection(JSON::Value& value, const Abonent& abonent, WritePurpose purpose)
{
    WriteAbonentSpecificSection(value, abonent.specific, purpose);
}
} // namespace

const RecordFields& Abonent::Fields()
{
    using F = FieldsOf<Abonent>;
    static constexpr FieldDesc kFields[] = {
        // One member whose key names the abonent's kind.
        F::Custom<&Abonent::specific, &ReadSection, &WriteSection>({}),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Abonent::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void Abonent::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool Abonent::operator==(const Abonent& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
