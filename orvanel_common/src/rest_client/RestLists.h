#pragma once
// Reading and writing the JSON arrays of records that the request bodies
// exchange with the server ("/api/devices", the GPI list of a device, ...).
//
// The reader tells apart what an empty list cannot: an answer that is not
// JSON, one that is not an array, and an element whose record reader throws.
// Which of them a request treats as an error is the request's business.

#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace RestApi
{
enum class ListReadStatus
{
    Ok,            // every element read; the list may be empty ("[]")
    NotJson,       // the text does not parse
    NotArray,      // JSON, but its top level is not an array
    ElementFailed, // the reader of one element threw
};

template <class T> struct ListReadResult
{
    ListReadStatus status = ListReadStatus::Ok;
    // The elements read, in array order; after ElementFailed those before it.
    std::vector<T> items;
    // ElementFailed: the index of the element and the reader's message.
    std::size_t failedIndex = 0;
    std::string error;

    bool Ok() const { return status == ListReadStatus::Ok; }
};

// Reads each element of a JSON array into a default-constructed T with its
// `FromJson`. An exception of the reader stops the reading; it never leaves
// this function.
template <class T> ListReadResult<T> ReadListFromText(const std::wstring& text)
{
    ListReadResult<T> result;
    JSON::Value value;
    if (!JSON::ParseString(text, value))
    {
        result.status = ListReadStatus::NotJson;
        return result;
    }
    if (value.GetType() != JSON::Value::kArray)
    {
        result.status = ListReadStatus::NotArray;
        return result;
    }
    const std::size_t count = value.GetArraySize();
    result.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        try
        {
            T item{};
            (void)item.FromJson(value.GetElement(i)); // readers are lenient; only a throw is a failure
            result.items.push_back(std::move(item));
        }
        catch (const std::exception& e)
        {
            result.status = ListReadStatus::ElementFailed;
            result.failedIndex = i;
            result.error = e.what();
            return result;
        }
        catch (...)
        {
            result.status = ListReadStatus::ElementFailed;
            result.failedIndex = i;
            result.error = "unknown exception";
            return result;
        }
    }
    return result;
}

// Makes `target` an array of the list's size and fills element i with
// writer(element, list[i]).
template <class T>
bool WriteListToJson(JSON::Value& target, const std::vector<T>& list,
                     const std::type_identity_t<std::function<void(JSON::Value&, const T&)>>& writer)
{
    target = JSON::Value(); // whatever it held before
    target.MakeArray();
    target.ResizeArray(list.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < list.size(); ++i)
        writer(target.Element(i), list[i]);
    return true;
}

// The list as UTF-8 JSON text; "[]" for an empty list. Throws
// JSON::Exception when a converted element cannot be written (a member left
// without a value), before anything is sent.
template <class T>
std::string ListToJsonText(const std::vector<T>& list, const std::type_identity_t<std::function<JSON::Value(const T&)>>& converter)
{
    if (list.empty())
        return "[]";
    JSON::Value array;
    array.MakeArray();
    array.ResizeArray(list.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < list.size(); ++i)
        array.Element(i) = converter(list[i]);
    return array.ToUtf8String();
}
} // namespace RestApi
