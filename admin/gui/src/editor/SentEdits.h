#pragma once
// What the editor tells the editable objects about the edits it sends: each
// object's part of a change request as the text of its JSON form, noted on
// the object when the request goes out, so that a later request that would
// carry the same part again, before the server's notice of the first one,
// leaves it out (objects/OrvEditableObject.h).

#include "entries/ObjectEntry.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "objects/OrvEditableObject.h"

#include <string>
#include <variant>

namespace OrvAdmin::Ui::detail
{
// The record's JSON text; empty for a record that has no JSON form (such a
// part never counts as sent before).
template <class Record> std::string PartText(const Record& record)
{
    try
    {
        JSON::Value value;
        record.ToJson(value);
        return value.ToUtf8String();
    }
    catch (const JSON::Exception&)
    {
        return {};
    }
    catch (const std::bad_variant_access&)
    {
        return {};
    }
}

// The entry's live object that holds edits; null otherwise.
inline OrvEditableObject* EditedObject(const ObjectEntry& entry)
{
    auto* object = dynamic_cast<OrvEditableObject*>(entry.object);
    return object != nullptr && object->modified() ? object : nullptr;
}

// Whether the entry's object already sent `part` and awaits the server's
// notice of it.
inline bool PartAwaitsNotice(const ObjectEntry& entry, const std::string& part)
{
    const OrvEditableObject* object = EditedObject(entry);
    return object != nullptr && object->EditsAwaitNotice(part);
}

// Notes on the entry's object that request `requestId` carries `part` of
// its edits; nothing for an object without edits or an empty part.
inline void NotePartSent(const ObjectEntry& entry, int requestId, std::string part)
{
    if (part.empty())
        return;
    if (OrvEditableObject* object = EditedObject(entry))
        object->NoteEditsSent(requestId, std::move(part));
}
} // namespace OrvAdmin::Ui::detail
