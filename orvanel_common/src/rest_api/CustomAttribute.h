#pragma once
// A user-defined attribute that devices, abonents and groups can carry, with
// a title per user-interface language.

#include <map>
#include <string>

#include "rest_api/UiLanguage.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct CustomAttribute
{
    std::wstring id;
    bool enableFilter = false;
    bool enableForDevices = false;
    bool enableForAbonents = false;
    bool enableForGroups = false;
    std::map<UiLanguage, std::wstring> titles;

    // "Id" and the four flags leniently (empty, false). The titles are
    // cleared, then "Titles", when it is an object, gives one title per
    // member whose key is a language text and whose value is a string;
    // other members are skipped. "Titles" is looked up directly: a value
    // that is not an object throws JSON::Exception after the other members
    // took their defaults. Returns true.
    bool FromJson(const JSON::Value& value);
    // Every key always; "Titles" as {} when there is no title.
    void ToJson(JSON::Value& value) const;

    bool operator==(const CustomAttribute& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
