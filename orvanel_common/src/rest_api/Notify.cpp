#include "rest_api/Notify.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
Notify::Notify(const wchar_t* typeName) : typeName(typeName != nullptr ? typeName : L"") {}

Notify::~Notify() = default;

void Notify::ToJson(JSON::Value& value) const
{
    WriteText(value, L"Type", typeName);
}

bool Notify::FromJson(const JSON::Value& value)
{
    typeName = ReadText(value, L"Type");
    return true;
}
} // namespace RestApi
