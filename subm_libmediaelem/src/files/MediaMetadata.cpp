/*
 * Holds the descriptive data of a media item and converts it between three outside forms: a JSON
 * document, a record read by field name, and a map of text fields. Plain fields sit in members,
 * while artists, authors and categories are lists of shared value objects kept by attribute kind,
 * and unknown keys go to a map of free-form values. Text for the three lists is split at
 * semicolons on the way in and joined with them on the way out. FromJson and LoadFromRecord call
 * Clear before they read; ToJson only fills sections of a document the caller has prepared.
 */
#include "files/MediaMetadata.h"

#include "core/StringConvert.h"
#include "files/IMetadataRecord.h"
#include "formats/MetadataUserAttributes.h"
#include "formats/UserAttribute.h"
#include "formats/UserAttributeValue.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <array>

namespace media
{
namespace
{
// The attribute kinds in the order they are written, with their text keys.
struct KindKeys
{
    uint32_t kind;
    const wchar_t* textKey;
};
// ToJson and ReadSections both go through this table. The text key is the older-style plain member
// that ReadSections turns to when the attribute's own member is absent.
constexpr std::array<KindKeys, 3> kKinds = {{{kUserAttributeArtists, L"Artist"},
                                              {kUserAttributeAuthors, L"Author"},
                                              {kUserAttributeCategories, L"Category"}}};

// The plain fields and attributes live under MEDIA_INFO / MEDIA_STRING_INFO, the free-form values
// under ValStorage / MediaMetadata.
const wchar_t* const kMediaInfo = L"MEDIA_INFO";
const wchar_t* const kStringInfo = L"MEDIA_STRING_INFO";
const wchar_t* const kValStorage = L"ValStorage";
const wchar_t* const kMediaMetadata = L"MediaMetadata";

bool IsObject(const JSON::Value& value)
{
    return value.GetType() == JSON::Value::kObject;
}

std::wstring TextOr(const JSON::Value& object, const wchar_t* key)
{
    return JSON::GetWStringOr(object, key, L"");
}

// ToJson writes times as signed 64-bit numbers, and this cast turns them back into the same
// unsigned value. A missing member reads as 0.
uint64_t TimeOr(const JSON::Value& object, const wchar_t* key)
{
    return static_cast<uint64_t>(JSON::GetInt64Or(object, key, 0));
}
} // namespace

// A new member has to be added to this list too, or clones will lose it without any error.
// m_attributes is left out on purpose and built in the body.
MediaMetadata::MediaMetadata(const MediaMetadata& other)
    : IMediaMetadata(other), impl::LibraryInitTerm(other), m_album(other.m_album),
      m_albumArtist(other.m_albumArtist), m_title(other.m_title), m_comment(other.m_comment),
      m_dbName(other.m_dbName), m_name(other.m_name), m_genre(other.m_genre), m_modifyTime(other.m_modifyTime),
      m_createTime(other.m_createTime), m_year(other.m_year), m_archive(other.m_archive),
      m_endCode(other.m_endCode), m_firstReportLine(other.m_firstReportLine),
      m_lastReportLine(other.m_lastReportLine), m_headline(other.m_headline), m_nextPlayTime(other.m_nextPlayTime),
      m_values(other.m_values)
{
    // Attributes and their values are shared objects: the copy gets its own,
    // so that editing one never edits the other.
    for (const auto& [kind, attribute] : other.m_attributes)
    {
        // Null attributes, and null values further down, are dropped, so the copy holds none of
        // them.
        if (!attribute)
            continue;
        auto copy = UserAttribute::Create(attribute->GetId(), attribute->GetName());
        for (const auto& value : attribute->GetValues())
        {
            if (!value)
                continue;
            // The tag is not part of the JSON form: the copy starts with it.
            auto valueCopy = UserAttributeValue::Create(L"", value->GetTag());
            // The JSON form carries the value's content across, so whatever ToJson and FromJson of
            // the value cover is copied without being named here.
            JSON::Value form;
            value->ToJson(form);
            (void)valueCopy->FromJson(form); // never fails
            copy->AddValue(std::move(valueCopy));
        }
        m_attributes.emplace(kind, std::move(copy));
    }
}

std::unique_ptr<IMediaMetadata> MediaMetadata::Clone() const
{
    // The copy constructor is private, which std::make_unique could not reach, hence the plain
    // new.
    return std::unique_ptr<IMediaMetadata>(new MediaMetadata(*this));
}

std::wstring MediaMetadata::GetValue(const char* key) const
{
    // A null key is treated as an empty one, so no null pointer reaches the conversion.
    return GetValue(Utf8ToWide(key != nullptr ? key : ""));
}

std::wstring MediaMetadata::GetValue(const std::wstring& key) const
{
    // Field names are matched first and exactly, including case. A free-form value stored under
    // one of these names is therefore hidden by the field.
    if (key == L"Album")
        return m_album;
    if (key == L"AlbumArtist")
        return m_albumArtist;
    if (key == L"Title")
        return m_title;
    if (key == L"Comment")
        return m_comment;
    if (key == L"DbName")
        return m_dbName;
    if (key == L"Name")
        return m_name;
    if (key == L"Genre")
        return m_genre;
    if (key == L"Artist")
        return GetArtists();
    if (key == L"Author")
        return GetAuthors();
    if (key == L"Category")
        return GetCategories();
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : std::wstring();
}

int MediaMetadata::SetValue(const char* key, const std::wstring& text)
{
    // The conversion picks the wide overload, which does the work. The result is 0 in every case,
    // also for a key that is not a known field.
    SetValue(Utf8ToWide(key != nullptr ? key : ""), text);
    return 0;
}

void MediaMetadata::SetValue(const std::wstring& key, const std::wstring& text)
{
    // Must know the same names as GetValue, or a text would be stored in one place and looked up
    // in another. Plain fields and free-form values are replaced, but Artist, Author and Category
    // go through the Add methods, which leave earlier values in place.
    if (key == L"Album")
        m_album = text;
    else if (key == L"AlbumArtist")
        m_albumArtist = text;
    else if (key == L"Title")
        m_title = text;
    else if (key == L"Comment")
        m_comment = text;
    else if (key == L"DbName")
        m_dbName = text;
    else if (key == L"Name")
        m_name = text;
    else if (key == L"Genre")
        m_genre = text;
    else if (key == L"Artist")
        AddArtists(text);
    else if (key == L"Author")
        AddAuthors(text);
    else if (key == L"Category")
        AddCategories(text);
    else
        m_values[key] = text;
}

std::wstring MediaMetadata::JoinedValues(uint32_t kind) const
{
    const auto found = m_attributes.find(kind);
    if (found == m_attributes.end() || !found->second)
        return {};
    std::wstring out;
    // A flag rather than a test for empty output, because the first name may itself be empty: an
    // empty name followed by B gives ";B". A null value still takes its place, so A, null, B gives
    // "A;;B".
    bool first = true;
    for (const auto& value : found->second->GetValues())
    {
        if (!first)
            out += L';';
        first = false;
        if (value)
            out += value->GetName();
    }
    return out;
}

std::wstring MediaMetadata::GetArtists() const
{
    return JoinedValues(kUserAttributeArtists);
}

std::wstring MediaMetadata::GetAuthors() const
{
    return JoinedValues(kUserAttributeAuthors);
}

std::wstring MediaMetadata::GetCategories() const
{
    return JoinedValues(kUserAttributeCategories);
}

UserAttribute& MediaMetadata::AttributeOf(uint32_t kind)
{
    // Creates the attribute on first use. The map owns the object, so the reference must not be
    // kept beyond Clear or ClearAttributes.
    auto& slot = m_attributes[kind];
    if (!slot)
        slot = UserAttribute::Create(kind, GetUserAttributeName(kind));
    return *slot;
}

void MediaMetadata::AddPieces(uint32_t kind, const std::wstring& text, int32_t tag)
{
    // Returns before AttributeOf, so that an empty text does not create an attribute without
    // values.
    if (text.empty())
        return;
    UserAttribute& attribute = AttributeOf(kind);
    size_t start = 0;
    // Example: "A;;B;" gives the pieces "A", "" and "B". An empty piece in the middle is kept, but
    // a semicolon at the very end adds none, because start then equals the size and the loop ends.
    // Spaces are not trimmed.
    while (start < text.size())
    {
        const size_t end = text.find(L';', start);
        if (end == std::wstring::npos)
        {
            attribute.AddValue(UserAttributeValue::Create(text.substr(start), tag));
            break;
        }
        attribute.AddValue(UserAttributeValue::Create(text.substr(start, end - start), tag));
        start = end + 1;
    }
}

void MediaMetadata::AddArtists(const std::wstring& text)
{
    // Values added through the interface carry tag 0, whereas those read from JSON carry the
    // document's type number.
    AddPieces(kUserAttributeArtists, text, 0);
}

void MediaMetadata::AddAuthors(const std::wstring& text)
{
    AddPieces(kUserAttributeAuthors, text, 0);
}

void MediaMetadata::AddCategories(const std::wstring& text)
{
    AddPieces(kUserAttributeCategories, text, 0);
}

void MediaMetadata::AddAttributeValue(uint32_t kind, std::shared_ptr<UserAttributeValue> value)
{
    AttributeOf(kind).AddValue(std::move(value));
}

void MediaMetadata::Clear()
{
    m_album.clear();
    m_albumArtist.clear();
    m_title.clear();
    m_comment.clear();
    m_dbName.clear();
    m_name.clear();
    m_genre.clear();
    m_modifyTime = 0;
    m_createTime = 0;
    m_year = 0;
    m_archive = false;
    m_endCode.clear();
    m_firstReportLine.clear();
    m_lastReportLine.clear();
    m_headline.clear();
    m_nextPlayTime = 0;
    m_attributes.clear();
}

const std::vector<std::wstring>& MediaMetadata::GetKeyNames() const
{
    // Built once and shared by all objects, so the returned reference stays valid. The entries
    // match the names GetValue handles as fields, followed by an empty string as the last element.
    static const std::vector<std::wstring> names{L"Album",  L"Artist",      L"Author", L"Category",
                                                 L"Comment", L"DbName",     L"Name",   L"AlbumArtist",
                                                 L"Title",  L"Genre",       L""};
    return names;
}

void MediaMetadata::ToJson(JSON::Value& document) const
{
    JSON::Value* info = document.FindItem(kMediaInfo);
    // Without a MEDIA_INFO object nothing is written at all, the free-form values included. The
    // caller has to create that section first.
    if (info == nullptr || !IsObject(*info))
        return;
    JSON::Value& s = info->Item(kStringInfo);
    // The section is rebuilt from nothing, so members from an earlier write, such as an attribute
    // that no longer has values, do not survive.
    s.Clear();
    s.MakeObject();
    for (const KindKeys& k : kKinds)
    {
        const auto found = m_attributes.find(k.kind);
        if (found == m_attributes.end() || !found->second)
            continue;
        const auto values = found->second->GetValues();
        // No member is written for a kind without values. ReadSections then finds no list and
        // falls back to the text key.
        if (values.empty())
            continue;
        JSON::Value& member = s.Item(GetUserAttributeName(k.kind));
        // A single value becomes the member itself and several become an array, so a reader has to
        // accept both shapes.
        if (values.size() == 1)
        {
            values.front()->ToJson(member);
            continue;
        }
        member.MakeArray();
        for (size_t i = 0; i < values.size(); ++i)
            values[i]->ToJson(member.Element(i));
    }
    s.Item(L"Album").SetString(m_album);
    s.Item(L"Comment").SetString(m_comment);
    s.Item(L"DbName").SetString(m_dbName);
    s.Item(L"Name").SetString(m_name);
    s.Item(L"Genre").SetString(m_genre);
    s.Item(L"AlbumArtist").SetString(m_albumArtist);
    s.Item(L"Title").SetString(m_title);
    s.Item(L"CreateDT").SetInt64(static_cast<int64_t>(m_createTime));
    s.Item(L"ModifyDT").SetInt64(static_cast<int64_t>(m_modifyTime));
    // A negative year is written as a large unsigned number, -1 as 4294967295, and ReadSections
    // casts it back to -1.
    s.Item(L"Year").SetUInt32(static_cast<uint32_t>(m_year));
    s.Item(L"EndCode").SetString(m_endCode);
    s.Item(L"Archive").SetInt32(m_archive ? 1 : 0);
    s.Item(L"FirstReportLine").SetString(m_firstReportLine);
    s.Item(L"LastReportLine").SetString(m_lastReportLine);
    s.Item(L"NextPlayTime").SetInt64(static_cast<int64_t>(m_nextPlayTime));

    // This section is not created when absent; the free-form values are then left out. If it
    // exists with another type, it is turned into an object.
    JSON::Value* storage = document.FindItem(kValStorage);
    if (storage == nullptr)
        return;
    if (!IsObject(*storage))
        storage->MakeObject();
    JSON::Value& values = storage->Item(kMediaMetadata);
    if (!IsObject(values))
        values.MakeObject();
    // Unlike the string section, this object is not emptied first, so keys in the document that
    // this object does not hold stay there.
    for (const auto& [key, text] : m_values)
        values.Item(key).SetString(text);
}

bool MediaMetadata::ReadSections(const JSON::Value& document)
{
    // An absent section is accepted and leaves the fields as Clear set them. Only a section that
    // is present with the wrong type is refused, and both refusals come before the first field is
    // written.
    if (!IsObject(document))
        return true;
    const JSON::Value* info = document.FindItem(kMediaInfo);
    if (info == nullptr)
        return true;
    if (!IsObject(*info))
        return false;
    const JSON::Value* s = info->FindItem(kStringInfo);
    if (s == nullptr)
        return true;
    if (!IsObject(*s))
        return false;
    // Read from the top level of the document, not from the string section. Every attribute value
    // read below gets this tag.
    const int32_t tag = JSON::GetInt32Or(document, L"Type", 0);
    for (const KindKeys& k : kKinds)
    {
        const JSON::Value* list = s->FindItem(GetUserAttributeName(k.kind));
        // The structured member wins over the plain text. Only without it is a text such as "A;B"
        // under the text key split into two values.
        if (list != nullptr)
        {
            UserAttribute& attribute = AttributeOf(k.kind);
            ForEachJsonItem(*list,
                            [&](const JSON::Value& item)
                            {
                                auto value = UserAttributeValue::Create(L"", tag);
                                (void)value->FromJson(item); // reads defaults for anything unreadable
                                attribute.AddValue(std::move(value));
                            });
        }
        else
            AddPieces(k.kind, TextOr(*s, k.textKey), tag);
    }
    m_album = TextOr(*s, L"Album");
    m_albumArtist = TextOr(*s, L"AlbumArtist");
    m_title = TextOr(*s, L"Title");
    m_comment = TextOr(*s, L"Comment");
    m_dbName = TextOr(*s, L"DbName");
    m_name = TextOr(*s, L"Name");
    m_genre = TextOr(*s, L"Genre");
    m_createTime = TimeOr(*s, L"CreateDT");
    m_modifyTime = TimeOr(*s, L"ModifyDT");
    m_nextPlayTime = TimeOr(*s, L"NextPlayTime");
    m_year = static_cast<int32_t>(JSON::GetUInt32Or(*s, L"Year", 0));
    // Read as a floating-point number, so anything other than zero counts as true, including the 1
    // that ToJson writes.
    m_archive = JSON::GetDoubleOr(*s, L"Archive", 0.0) != 0.0;
    m_endCode = TextOr(*s, L"EndCode");
    m_firstReportLine = TextOr(*s, L"FirstReportLine");
    m_lastReportLine = TextOr(*s, L"LastReportLine");
    return true;
}

bool MediaMetadata::FromJson(const JSON::Value& document)
{
    Clear();
    // The free-form values are checked before anything is taken over, so a
    // bad document never leaves half of its values behind.
    std::map<std::wstring, std::wstring> freeValues;
    bool freeValuesOk = true;
    if (IsObject(document))
    {
        const JSON::Value* storage = document.FindItem(kValStorage);
        // A storage section or value object of the wrong type counts as absent here, while a
        // single entry that is not a string makes the whole read fail.
        const JSON::Value* values = storage != nullptr && IsObject(*storage) ? storage->FindItem(kMediaMetadata) : nullptr;
        if (values != nullptr && IsObject(*values))
            values->ForEachItem(
                [&](const std::wstring& key, const JSON::Value& value)
                {
                    if (value.GetType() == JSON::Value::kString)
                        freeValues[key] = value.GetString();
                    else
                        freeValuesOk = false;
                });
    }
    // The order matters: with a bad free-form value the sections are not read at all.
    if (!freeValuesOk || !ReadSections(document))
    {
        Clear();
        return false;
    }
    // The texts are moved because freeValues is not needed afterwards. A key already present gets
    // the new text.
    for (auto& [key, text] : freeValues)
        m_values[key] = std::move(text);
    return true;
}

void MediaMetadata::LoadFromRecord(const std::shared_ptr<IMetadataRecord>& record)
{
    Clear();
    // A null record leaves the object cleared, which is the same result as a record without any of
    // these fields.
    if (!record)
        return;
    IMetadataRecord& r = *record;
    m_name = Utf8ToWide(r.GetString("Name", ""));
    m_album = Utf8ToWide(r.GetString("Album", ""));
    m_comment = Utf8ToWide(r.GetString("Comment", ""));
    m_modifyTime = static_cast<uint64_t>(r.GetInt64("ModifyDT", 0));
    m_archive = r.GetInt("Archive", 0) != 0;
    // The record calls the year SongYear, whereas JSON uses Year. ToFieldMap uses the record's
    // name as well.
    m_year = r.GetInt("SongYear", 0);
    m_endCode = Utf8ToWide(r.GetString("EndCode", ""));
    m_firstReportLine = Utf8ToWide(r.GetString("FirstReportLine", ""));
    m_lastReportLine = Utf8ToWide(r.GetString("LastReportLine", ""));
    m_headline = Utf8ToWide(r.GetString("Headline", ""));
    m_nextPlayTime = static_cast<uint64_t>(r.GetInt64("NextPlayTime", 0));
}

IMediaMetadata::FieldMap MediaMetadata::ToFieldMap() const
{
    FieldMap map;
    map["Name"] = m_name;
    map["Genre"] = m_genre;
    map["AlbumArtist"] = m_albumArtist;
    map["Title"] = m_title;
    map["Album"] = m_album;
    map["Comment"] = m_comment;
    map["EndCode"] = m_endCode;
    map["FirstReportLine"] = m_firstReportLine;
    map["LastReportLine"] = m_lastReportLine;
    map["Headline"] = m_headline;
    map["ModifyDT"] = std::to_wstring(m_modifyTime);
    map["Archive"] = m_archive ? L"1" : L"0";
    // The cast matches the unsigned form used in ToJson, so a negative year appears as a large
    // number and not with a minus sign.
    map["SongYear"] = std::to_wstring(static_cast<uint32_t>(m_year));
    // Zero stands for no next play time and is written as the text NULL, not as the number 0.
    // Other values are written in decimal.
    map["NextPlayTime"] = m_nextPlayTime == 0 ? std::wstring(L"NULL") : std::to_wstring(m_nextPlayTime);
    return map;
}
} // namespace media
