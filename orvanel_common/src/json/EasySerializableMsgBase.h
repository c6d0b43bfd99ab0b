#pragma once
// Base of the server control messages whose keys are plain numbers and texts:
// a message registers its members once, with their keys and kinds, and the
// base writes and reads them after the common keys.
//
// The registry keeps each member as its distance from the base object, not
// as its address, so a copied or moved message reads and writes its own
// members, never those of its source.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <variant>

#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel
{
class EasySerializableMsgBase : public Network::JsonMsg
{
public:
    // A member that holds either a signed 32-bit integer or a float.
    using IntOrFloat = std::variant<std::int32_t, float>;

    // How a registered member travels.
    enum class FieldKind : std::int32_t
    {
        Text = 0,       // JSON string; empty when missing or not a string
        UInt8 = 1,      // JSON integer; read as unsigned 32-bit, low 8 bits kept
        UInt16 = 2,     // JSON integer; read as unsigned 32-bit, low 16 bits kept
        Int32 = 3,      // the 32-bit pattern as an unsigned number (-1 is 4294967295)
        IntOrFloat = 4, // JSON integer or floating number, by the alternative held
    };

    // One registration: the key and the member, whose type gives its kind.
    class Field
    {
    public:
        Field(const wchar_t* key, std::wstring& member) : m_key(key), m_member(&member), m_kind(FieldKind::Text) {}
        Field(const wchar_t* key, std::uint8_t& member) : m_key(key), m_member(&member), m_kind(FieldKind::UInt8) {}
        Field(const wchar_t* key, std::uint16_t& member) : m_key(key), m_member(&member), m_kind(FieldKind::UInt16)
        {
        }
        Field(const wchar_t* key, std::int32_t& member) : m_key(key), m_member(&member), m_kind(FieldKind::Int32) {}
        Field(const wchar_t* key, IntOrFloat& member)
            : m_key(key), m_member(&member), m_kind(FieldKind::IntOrFloat)
        {
        }

    private:
        friend class EasySerializableMsgBase;
        const wchar_t* m_key;
        void* m_member;
        FieldKind m_kind;
    };

    ~EasySerializableMsgBase() override;

    // The common keys, then every registered member by its kind.
    ErrInfo Serialize(JSON::Value& value) const override;
    // The common keys ("msg_id" missing or mistyped raises JSON::Exception),
    // then every registered member: kinds 0 to 3 take the empty text or 0
    // when their key is missing or unusable, whatever they held; kind 4
    // keeps its value unless the key holds a number, and an integer outside
    // the signed 32-bit range raises JSON::Exception.
    ErrInfo Deserialize(const JSON::Value& value) override;

    // The registered key count (a key registered twice counts once).
    std::size_t FieldCount() const { return m_fields.size(); }

protected:
    // `fields` name members of the derived object being constructed; when a
    // key occurs twice, the first registration counts.
    EasySerializableMsgBase(std::wstring name, std::initializer_list<Field> fields);
    EasySerializableMsgBase(const EasySerializableMsgBase&) = default;
    EasySerializableMsgBase& operator=(const EasySerializableMsgBase&) = default;
    EasySerializableMsgBase(EasySerializableMsgBase&&) noexcept = default;
    EasySerializableMsgBase& operator=(EasySerializableMsgBase&&) noexcept = default;

private:
    struct FieldRef
    {
        std::ptrdiff_t offset; // from this base object to the member
        FieldKind kind;
    };

    void* MemberAt(const FieldRef& field) const;

    std::unordered_map<std::wstring, FieldRef> m_fields;
};
} // namespace Network::Orvanel
