#pragma once
// Helpers of the UI record tests: server records from JSON texts, the
// sample values an enumeration's round trip runs over, and a kind-specific
// section written back from a UI record against the server's.

#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace uirecordtest
{
inline JSON::Value ParseJson(const std::wstring& text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseString(text, value)) << WideToUtf8(text);
    return value;
}

// A server record read from a JSON text.
template <class Record> Record ReadRecord(const std::wstring& text)
{
    Record record;
    (void)record.FromJson(ParseJson(text));
    return record;
}

// A copy of the object `object` without the members named in `keys` (the
// members a UI record deliberately does not carry).
inline JSON::Value Without(const JSON::Value& object, const std::vector<const wchar_t*>& keys)
{
    JSON::Value copy;
    copy.MakeObject();
    object.ForEachItem(
        [&](const std::wstring& key, const JSON::Value& member)
        {
            for (const wchar_t* skipped : keys)
                if (key == skipped)
                    return;
            copy.Item(std::wstring_view(key)) = member;
        });
    return copy;
}

// The section `key` that `request` writes is the one the server's `record`
// holds, but for the members in `notCarried` (which the UI record
// deliberately does not carry).
template <class Record, class Request>
void ExpectSectionWrittenBack(const Record& record, const Request& request, const wchar_t* key,
                              const std::vector<const wchar_t*>& notCarried)
{
    JSON::Value in;
    JSON::Value out;
    record.ToJson(in);
    request.ToJson(out);
    const JSON::Value expected = Without(in.Item(key), notCarried);
    EXPECT_EQ(out.Item(key).ToString(), expected.ToString());
}

// The member `member` of the section `key` that `request` writes is there,
// as the server's `record` has it.
template <class Record, class Request>
void ExpectSectionMemberWrittenBack(const Record& record, const Request& request, const wchar_t* key,
                                    const wchar_t* member)
{
    JSON::Value in;
    JSON::Value out;
    record.ToJson(in);
    request.ToJson(out);
    const JSON::Value* want = in.Item(key).FindItem(member);
    const JSON::Value* got = out.Item(key).FindItem(member);
    ASSERT_NE(want, nullptr);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->ToString(), want->ToString());
}

// The value a UI enumeration value comes back as after the way to the
// server and back: itself when the table pairs it, else what the table's
// default converts to.
template <class Table> typename Table::Second Normalised(const Table& table, typename Table::Second value)
{
    return table.Convert(table.Find(value));
}

// The numbers 0 to `last` and one number no table pairs, as values of a UI
// enumeration.
template <class E> std::vector<E> ValuesUpTo(int last)
{
    std::vector<E> values;
    for (int value = 0; value <= last; ++value)
        values.push_back(static_cast<E>(value));
    values.push_back(static_cast<E>(97));
    return values;
}

// Variants left valueless: an alternative whose construction throws.
template <class T> struct ThrowOnConversion
{
    operator T() const { throw std::runtime_error("conversion refused"); }
};
template <std::size_t I, class Variant> void MakeValueless(Variant& variant)
{
    try
    {
        variant.template emplace<I>(ThrowOnConversion<std::variant_alternative_t<I, Variant>>{});
    }
    catch (const std::runtime_error&)
    {
    }
}
} // namespace uirecordtest
