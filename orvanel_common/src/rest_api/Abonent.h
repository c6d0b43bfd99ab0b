#pragma once
// The abonent record of the server's REST interface (an element of the
// abonent lists and the payload of the abonent notifications).
//
// It holds only its kind-specific section so far. The structure is meant to
// grow: the abonent's id, owner device, gains, audio processing and the rest
// of its settings are to be added as further members, and FromJson/ToJson then
// read and write them in the same JSON object around the section.

#include "rest_api/AbonentSpecific.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;

struct Abonent
{
    using Specific = AbonentSpecific;

    Specific specific;

    // Reads the section (see ReadAbonentSpecificSection). Throws
    // JSON::Exception when `value` is not an object or a section that must
    // be an object is not one. Returns true.
    bool FromJson(const JSON::Value& value);
    // Adds the section's member to `value` (see WriteAbonentSpecificSection).
    // A valueless section throws std::bad_variant_access, a trunk section
    // without its linked reference std::bad_optional_access; the caller gets
    // the error and no record.
    void ToJson(JSON::Value& value) const;

    bool operator==(const Abonent& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
