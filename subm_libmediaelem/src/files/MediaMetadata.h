/*
 * Declares the value object behind IMediaMetadata, which keeps plain text and number fields,
 * attribute lists by kind and free-form key/value texts. The simple getters and setters work
 * directly on the members, while access by key name, splitting of lists and conversion to and from
 * JSON or records are done in the source file. Objects are duplicated through Clone only, which
 * returns a new object with attribute values of its own.
 */
#pragma once
// The media library's metadata object (see IMediaMetadata.h). A plain value
// without a lock, used by one thread at a time.

#include "files/IMediaMetadata.h"
#include "formats/LibraryInitTerm.h"

namespace media
{
class MediaMetadata final : public IMediaMetadata, private impl::LibraryInitTerm
{
public:
    MediaMetadata() = default;
    ~MediaMetadata() override = default;

    std::unique_ptr<IMediaMetadata> Clone() const override;
    std::wstring GetValue(const char* key) const override;
    std::wstring GetValue(const std::wstring& key) const override;
    // Returned by value, since the joined text is built anew on each call. The plain getters below
    // return references into the object, which later changes show through.
    std::wstring GetArtists() const override;
    std::wstring GetAuthors() const override;
    std::wstring GetCategories() const override;
    const std::wstring& GetAlbum() const override { return m_album; }
    const std::wstring& GetAlbumArtist() const override { return m_albumArtist; }
    const std::wstring& GetTitle() const override { return m_title; }
    const std::wstring& GetComment() const override { return m_comment; }
    const std::wstring& GetDbName() const override { return m_dbName; }
    const std::wstring& GetName() const override { return m_name; }
    const std::wstring& GetGenre() const override { return m_genre; }
    uint64_t GetModifyTime() const override { return m_modifyTime; }
    uint64_t GetCreateTime() const override { return m_createTime; }
    int32_t GetYear() const override { return m_year; }
    void ToJson(JSON::Value& document) const override;
    // A false result means that the document was refused, so the caller must not go on as if its
    // content had been taken over.
    [[nodiscard]] bool FromJson(const JSON::Value& document) override;
    void LoadFromRecord(const std::shared_ptr<IMetadataRecord>& record) override;
    void Clear() override;
    const std::vector<std::wstring>& GetKeyNames() const override;
    // Drops the artists, authors, categories and any other attribute kind, but leaves the plain
    // fields alone.
    void ClearAttributes() override { m_attributes.clear(); }
    void AddAttributeValue(uint32_t kind, std::shared_ptr<UserAttributeValue> value) override;
    // Only the map is constant. It holds pointers to shared objects, so a change made through one
    // of them changes this object.
    const AttributeMap& GetAttributes() const override { return m_attributes; }
    FieldMap ToFieldMap() const override;
    int SetValue(const char* key, const std::wstring& text) override;
    void SetValue(const std::wstring& key, const std::wstring& text) override;
    void SetAlbum(const std::wstring& text) override { m_album = text; }
    void AddArtists(const std::wstring& text) override;
    void AddAuthors(const std::wstring& text) override;
    void AddCategories(const std::wstring& text) override;
    void SetAlbumArtist(const std::wstring& text) override { m_albumArtist = text; }
    void SetTitle(const std::wstring& text) override { m_title = text; }
    void SetComment(const std::wstring& text) override { m_comment = text; }
    void SetDbName(const std::wstring& text) override { m_dbName = text; }
    void SetName(const std::wstring& text) override { m_name = text; }
    void SetGenre(const std::wstring& text) override { m_genre = text; }
    void SetModifyTime(uint64_t time) override { m_modifyTime = time; }
    void SetCreateTime(uint64_t time) override { m_createTime = time; }
    void SetYear(int32_t year) override { m_year = year; }

    // The accessors from here on are not part of IMediaMetadata and need a pointer or reference to
    // this class.
    bool GetArchive() const { return m_archive; }
    void SetArchive(bool archive) { m_archive = archive; }
    uint64_t GetNextPlayTime() const { return m_nextPlayTime; }
    void SetNextPlayTime(uint64_t time) { m_nextPlayTime = time; }
    const std::map<std::wstring, std::wstring>& GetFreeValues() const { return m_values; }

private:
    // Private so that copying goes through Clone. The defaulted form would share the attribute
    // objects between both copies.
    MediaMetadata(const MediaMetadata& other);
    MediaMetadata& operator=(const MediaMetadata&) = delete;

    std::wstring JoinedValues(uint32_t kind) const;
    // Splits text at semicolons and gives every piece the same tag.
    void AddPieces(uint32_t kind, const std::wstring& text, int32_t tag);
    // Creates the attribute when it is missing, so a mere query should look into m_attributes
    // instead.
    UserAttribute& AttributeOf(uint32_t kind);
    // Reads everything but the free-form values; false for a section that is
    // not an object.
    bool ReadSections(const JSON::Value& document);

    std::wstring m_album;
    std::wstring m_albumArtist;
    std::wstring m_title;
    std::wstring m_comment;
    std::wstring m_dbName;
    std::wstring m_name;
    std::wstring m_genre;
    uint64_t m_modifyTime = 0;
    uint64_t m_createTime = 0;
    int32_t m_year = 0;
    bool m_archive = false;
    std::wstring m_endCode;
    std::wstring m_firstReportLine;
    std::wstring m_lastReportLine;
    std::wstring m_headline;
    // 0 means that none is set.
    uint64_t m_nextPlayTime = 0;
    // Pointers in here may be null; JoinedValues, ToJson and the copy constructor test for that.
    AttributeMap m_attributes;
    // Texts whose key is not one of the names SetValue knows.
    std::map<std::wstring, std::wstring> m_values;
};
} // namespace media
