#include "rest_api/Abonent.h"

namespace RestApi
{
bool Abonent::FromJson(const JSON::Value& value)
{
    ReadAbonentSpecificSection(value, specific);
    return true;
}

void Abonent::ToJson(JSON::Value& value) const
{
    WriteAbonentSpecificSection(value, specific);
}
} // namespace RestApi
