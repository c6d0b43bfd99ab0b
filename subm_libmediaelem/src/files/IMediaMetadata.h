#pragma once
// The descriptive data of one media item: texts (album, title, genre, ...),
// times, a year, an archive flag, report lines, multi-valued attributes
// (artists, authors, categories) and free-form named texts. Every media file
// holds one; the file formats of this system leave it empty.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace JSON
{
class Value;
}

namespace media
{
class IMetadataRecord;
class UserAttribute;
class UserAttributeValue;

class IMediaMetadata
{
public:
    using AttributeMap = std::map<uint32_t, std::shared_ptr<UserAttribute>>;
    using FieldMap = std::map<std::string, std::wstring>;

    virtual ~IMediaMetadata() = default;

    // An independent copy: changing the copy, its attributes included, never
    // changes this object.
    virtual std::unique_ptr<IMediaMetadata> Clone() const = 0;

    // "Album", "AlbumArtist", "Title", "Comment", "DbName", "Name", "Genre"
    // give the member; "Artist", "Author", "Category" the joined attribute
    // values; any other key the free-form value stored under it (empty when
    // none). Keys are compared exactly.
    virtual std::wstring GetValue(const char* key) const = 0;
    virtual std::wstring GetValue(const std::wstring& key) const = 0;
    // The names of the kind's values joined with ";".
    virtual std::wstring GetArtists() const = 0;
    virtual std::wstring GetAuthors() const = 0;
    virtual std::wstring GetCategories() const = 0;
    virtual const std::wstring& GetAlbum() const = 0;
    virtual const std::wstring& GetAlbumArtist() const = 0;
    virtual const std::wstring& GetTitle() const = 0;
    virtual const std::wstring& GetComment() const = 0;
    virtual const std::wstring& GetDbName() const = 0;
    virtual const std::wstring& GetName() const = 0;
    virtual const std::wstring& GetGenre() const = 0;
    virtual uint64_t GetModifyTime() const = 0;
    virtual uint64_t GetCreateTime() const = 0;
    virtual int32_t GetYear() const = 0;

    // Fills the "MEDIA_INFO"/"MEDIA_STRING_INFO" and "ValStorage"/
    // "MediaMetadata" sections of an existing document; nothing without a
    // "MEDIA_INFO" object.
    virtual void ToJson(JSON::Value& document) const = 0;
    // Clears, then reads the sections. False for a "MEDIA_INFO" or
    // "MEDIA_STRING_INFO" that is not an object and for a free-form value
    // that is not a string; the metadata is then cleared. Never throws.
    [[nodiscard]] virtual bool FromJson(const JSON::Value& document) = 0;
    virtual void LoadFromRecord(const std::shared_ptr<IMetadataRecord>& record) = 0;
    // Empties texts, times, year, archive flag and attributes; the free-form
    // values stay.
    virtual void Clear() = 0;
    // The keys GetValue knows, ending with the empty text.
    virtual const std::vector<std::wstring>& GetKeyNames() const = 0;

    virtual void ClearAttributes() = 0;
    virtual void AddAttributeValue(uint32_t kind, std::shared_ptr<UserAttributeValue> value) = 0;
    virtual const AttributeMap& GetAttributes() const = 0;
    // The fourteen text fields of the record form.
    virtual FieldMap ToFieldMap() const = 0;

    // Known keys set their member (the attribute keys add values); any other
    // key stores a free-form value. The C-string form returns 0.
    virtual int SetValue(const char* key, const std::wstring& text) = 0;
    virtual void SetValue(const std::wstring& key, const std::wstring& text) = 0;
    virtual void SetAlbum(const std::wstring& text) = 0;
    // Append every ";"-separated piece as a value (empty pieces included,
    // nothing after a final separator); nothing for an empty text.
    virtual void AddArtists(const std::wstring& text) = 0;
    virtual void AddAuthors(const std::wstring& text) = 0;
    virtual void AddCategories(const std::wstring& text) = 0;
    virtual void SetAlbumArtist(const std::wstring& text) = 0;
    virtual void SetTitle(const std::wstring& text) = 0;
    virtual void SetComment(const std::wstring& text) = 0;
    virtual void SetDbName(const std::wstring& text) = 0;
    virtual void SetName(const std::wstring& text) = 0;
    virtual void SetGenre(const std::wstring& text) = 0;
    virtual void SetModifyTime(uint64_t time) = 0;
    virtual void SetCreateTime(uint64_t time) = 0;
    virtual void SetYear(int32_t year) = 0;
};
} // namespace media
