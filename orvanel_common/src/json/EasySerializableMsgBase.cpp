#include "json/EasySerializableMsgBase.h"

#include "json/JsonMembers.h"

namespace Network::Orvanel
{
EasySerializableMsgBase::EasySerializableMsgBase(std::wstring name, std::initializer_list<Field> fields)
    : Network::JsonMsg(std::move(name))
{
    const char* base = reinterpret_cast<const char*>(this);
    for (const Field& field : fields)
        m_fields.try_emplace(field.m_key, FieldRef{static_cast<const char*>(field.m_member) - base, field.m_kind});
}

EasySerializableMsgBase::~EasySerializableMsgBase() = default;

void* EasySerializableMsgBase::MemberAt(const FieldRef& field) const
{
    // The members belong to the derived object this base is part of; the
    // registry is reached through a const message only for writing JSON.
    return const_cast<char*>(reinterpret_cast<const char*>(this)) + field.offset;
}

ErrInfo EasySerializableMsgBase::Serialize(JSON::Value& value) const
{
    ErrInfo err = Network::JsonMsg::Serialize(value);
    if (!err.IsOk())
        return err;
    for (const auto& [key, field] : m_fields)
    {
        void* member = MemberAt(field);
        JSON::Value& out = value.Item(std::wstring_view(key));
        switch (field.kind)
        {
        case FieldKind::Text:
            out.SetString(*static_cast<const std::wstring*>(member));
            break;
        case FieldKind::UInt8:
            out.SetUInt32(*static_cast<const std::uint8_t*>(member));
            break;
        case FieldKind::UInt16:
            out.SetUInt32(*static_cast<const std::uint16_t*>(member));
            break;
        case FieldKind::Int32:
            out.SetUInt32(static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(member)));
            break;
        case FieldKind::IntOrFloat:
        {
            const IntOrFloat& number = *static_cast<const IntOrFloat*>(member);
            if (const std::int32_t* integer = std::get_if<std::int32_t>(&number))
                out.SetInt32(*integer);
            else
                out.SetDouble(static_cast<double>(std::get<float>(number)));
            break;
        }
        }
    }
    return ErrInfo(ERR_HERE);
}

ErrInfo EasySerializableMsgBase::Deserialize(const JSON::Value& value)
{
    ErrInfo err = Network::JsonMsg::Deserialize(value);
    if (!err.IsOk())
        return err;
    for (const auto& [key, field] : m_fields)
    {
        void* member = MemberAt(field);
        switch (field.kind)
        {
        case FieldKind::Text:
            *static_cast<std::wstring*>(member) = JSON::GetWStringOr(value, key, L"");
            break;
        case FieldKind::UInt8:
            *static_cast<std::uint8_t*>(member) = static_cast<std::uint8_t>(JSON::GetUInt32Or(value, key, 0));
            break;
        case FieldKind::UInt16:
            *static_cast<std::uint16_t*>(member) = static_cast<std::uint16_t>(JSON::GetUInt32Or(value, key, 0));
            break;
        case FieldKind::Int32:
            *static_cast<std::int32_t*>(member) = static_cast<std::int32_t>(JSON::GetUInt32Or(value, key, 0));
            break;
        case FieldKind::IntOrFloat:
        {
            const JSON::Value* number = value.FindItem(key);
            if (number == nullptr)
                break;
            IntOrFloat& target = *static_cast<IntOrFloat*>(member);
            if (number->GetType() == JSON::Value::kInteger)
                target = number->GetInt32(); // outside the range: JSON::Exception
            else if (number->GetType() == JSON::Value::kDouble)
                target = static_cast<float>(number->GetDouble());
            break;
        }
        }
    }
    return ErrInfo(ERR_HERE);
}
} // namespace Network::Orvanel
