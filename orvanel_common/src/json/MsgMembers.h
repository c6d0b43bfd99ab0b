#pragma once
// Reading and writing rules that the periphery messages share: the frame of
// their Serialize and Deserialize, references under a key, lists read
// strictly (a value that is not an array raises JSON::Exception, and so does
// an element reader), and signed numbers that travel as
// their unsigned 32-bit pattern. Only message sources include this header. The message object
// itself is an object (its base read "msg_id" from it), so lookups in it
// never raise.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ErrInfo.h"
#include "intercom/IntercomAbonentRef.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace Network::Orvanel::detail
{
// The frame of every Serialize and Deserialize of these messages: the base
// class's result when it failed, otherwise an OK result naming the calling
// operation (pass ERR_HERE) after `own` handled the message's own keys.
// `own` may take that result to set an error of its own.
template <class Own> ErrInfo AfterBase(ErrInfo base, const char* method, const char* file, int line, Own&& own)
{
    if (!base.IsOk())
        return base;
    ErrInfo err(method, file, line);
    if constexpr (std::is_invocable_v<Own, ErrInfo&>)
        own(err);
    else
        own();
    return err;
}

inline void WriteRef(JSON::Value& object, std::wstring_view key, const OrvanelCommon::IntercomAbonentRef& ref)
{
    ref.ToJson(object.Item(key));
}

// The reference is cleared, then read when the key is there.
inline void ReadRef(const JSON::Value& object, std::wstring_view key, OrvanelCommon::IntercomAbonentRef& ref)
{
    ref.Clear();
    if (const JSON::Value* member = object.FindItem(key))
        (void)ref.FromJson(*member);
}

// The reference is read when the key is there and kept otherwise.
inline void ReadRefIfPresent(const JSON::Value& object, std::wstring_view key, OrvanelCommon::IntercomAbonentRef& ref)
{
    if (const JSON::Value* member = object.FindItem(key))
        (void)ref.FromJson(*member);
}

// A signed number written as its unsigned 32-bit pattern (-1 is 4294967295);
// the reader takes only signed 32-bit numbers, so such a pattern reads as 0.
inline void SetInt32Pattern(JSON::Value& member, std::int32_t number)
{
    member.SetUInt32(static_cast<std::uint32_t>(number));
}


// Appends reader(element) for every element of `array` in order; `out` is
// cleared first. A value that is not an array raises JSON::Exception, and
// so does whatever the reader raises; the elements read before stay.
template <class T, class Reader> void ReadArray(const JSON::Value& array, std::vector<T>& out, Reader&& reader)
{
    out.clear();
    const std::size_t count = array.GetArraySize();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(reader(array.GetElement(i)));
}

// ReadArray on the member `key`; a missing key leaves `out` empty (false).
template <class T, class Reader>
bool ReadArrayMember(const JSON::Value& object, std::wstring_view key, std::vector<T>& out, Reader&& reader)
{
    out.clear();
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr)
        return false;
    ReadArray(*member, out, reader);
    return true;
}

// ReadArray for records read by their FromJson, each in place from its
// default state; a record whose reader raised is dropped again.
template <class T> void ReadRecords(const JSON::Value& array, std::vector<T>& out)
{
    out.clear();
    const std::size_t count = array.GetArraySize();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        T& record = out.emplace_back();
        try
        {
            (void)record.FromJson(array.GetElement(i));
        }
        catch (...)
        {
            out.pop_back();
            throw;
        }
    }
}

// ReadRecords on the member `key`; a missing key leaves `out` empty (false).
template <class T> bool ReadRecordsMember(const JSON::Value& object, std::wstring_view key, std::vector<T>& out)
{
    out.clear();
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr)
        return false;
    ReadRecords(*member, out);
    return true;
}

// The member `key` made an array of one element per record, each written by
// the record's ToJson (an empty array for no records).
template <class T> void WriteArray(JSON::Value& object, std::wstring_view key, const std::vector<T>& records)
{
    (void)JSON::SetArray<T>(object, key, records,
                            [](JSON::Value& element, const T& record) { record.ToJson(element); });
}
} // namespace Network::Orvanel::detail
