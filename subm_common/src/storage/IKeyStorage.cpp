/*
 * Builds the default GetKeyValuesByType on ForEachValueOfType; the pairs share the stored objects,
 * with the visitor's const removed.
 */
#include "storage/IKeyStorage.h"

namespace Storage
{
bool IKeyStorage::GetKeyValuesByType(const std::wstring& typeName, KeyValuePairs& out)
{
    ForEachValueOfType(typeName, [&out](const std::wstring& key, std::shared_ptr<const ValueBase> value) {
        if (value)
            out.emplace_back(key, std::const_pointer_cast<ValueBase>(value));
        return true;
    });
    return !out.empty();
}
} // namespace Storage
