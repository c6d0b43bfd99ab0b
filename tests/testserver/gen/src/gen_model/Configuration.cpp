/*
 * Looks up, removes and serializes the records of a configuration held as named JSON collections.
 * Record lookups go through the collection's JSON pointer, so the id may sit at the top of a
 * record or deeper inside it. Searches are linear and return pointers into the stored containers,
 * which adding or removing entries can invalidate.
 */
#include "gen_model/Configuration.h"

#include <algorithm>
#include <utility>

namespace testserver::gen
{
using json = nlohmann::json;

std::string Collection::IdOf(const json& record) const
{
    if (IsDocument() || !record.is_object())
        return {};
    const json::json_pointer pointer(idPointer);
    // Checked first because at() throws when the pointer leads nowhere.
    if (!record.contains(pointer))
        return {};
    const json& id = record.at(pointer);
    return id.is_string() ? id.get<std::string>() : std::string();
}

json* Collection::FindRecord(std::string_view id)
{
    // The cast is sound because this overload runs on a non-const object; the search itself lives
    // in the const overload.
    return const_cast<json*>(std::as_const(*this).FindRecord(id));
}

const json* Collection::FindRecord(std::string_view id) const
{
    if (IsDocument() || !records.is_array())
        return nullptr;
    const json::json_pointer pointer(idPointer);
    for (const json& record : records)
    {
        if (!record.is_object() || !record.contains(pointer))
            continue;
        const json& value = record.at(pointer);
        // Compares by reference to avoid copying a string per record. The first match wins if ids
        // repeat.
        if (value.is_string() && value.get_ref<const std::string&>() == id)
            return &record;
    }
    return nullptr;
}

bool Collection::RemoveRecord(std::string_view id)
{
    const json* record = FindRecord(id);
    if (record == nullptr)
        return false;
    // The array stores its records contiguously, so the pointer's distance from the first one is
    // the index. A non-null result also proves that front() exists.
    records.erase(static_cast<size_t>(record - &records.front()));
    return true;
}

Collection* Configuration::Find(std::string_view name)
{
    return const_cast<Collection*>(std::as_const(*this).Find(name));
}

const Collection* Configuration::Find(std::string_view name) const
{
    const auto found = std::find_if(collections.begin(), collections.end(),
                                    [name](const Collection& collection) { return collection.name == name; });
    return found == collections.end() ? nullptr : &*found;
}

std::string Configuration::Dump() const
{
    // The members in key order, as a JSON object lists them.
    std::vector<const Collection*> sorted;
    for (const Collection& collection : collections)
        sorted.push_back(&collection);
    // Sorting pointers leaves the collections in their own order. Names must be unique for this
    // text to match ToJson, where a repeated name overwrites the earlier entry.
    std::sort(sorted.begin(), sorted.end(),
              [](const Collection* a, const Collection* b) { return a->name < b->name; });
    std::string text = "{";
    for (const Collection* collection : sorted)
    {
        // Beyond the opening brace, some member is already written and needs a separator.
        if (text.size() > 1)
            text += ',';
        text += json(collection->name).dump();
        text += ':';
        text += collection->records.dump();
    }
    text += '}';
    return text;
}

json Configuration::ToJson() const
{
    json all = json::object();
    for (const Collection& collection : collections)
        all[collection.name] = collection.records;
    return all;
}
} // namespace testserver::gen
