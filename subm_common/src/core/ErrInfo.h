#pragma once
// The error value that operations return instead of throwing.
//
// A value records where it was created (method, file, line) and, once
// something went wrong, a shared error record (kind, code, text, causes).
// Copies share the record, and copying or moving marks the source handled, so
// of a chain of copies only the last holder is responsible for the error. A
// value that still holds an unhandled error when it is destroyed writes its
// full text to the process debug log, so that no error disappears silently.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Location of the current operation, for the constructor of ErrInfo:
//     ErrInfo err(ERR_HERE);
// The rendering shortens the pretty function text to the qualified name and
// the file to its last path component.
#define ERR_HERE __PRETTY_FUNCTION__, __FILE__, __LINE__

// Kind of an error record. Values 2, 4 and 5 are reserved for kinds that no
// setter of ErrInfo produces.
enum class ErrType : uint32_t
{
    Unspecified = 0, // an error of no particular kind yet; every setter replaces it
    System = 1,      // code is a system error code (errno), text is the caller's
    Text = 3,        // described by its text alone
    CodeText = 6,    // a caller-defined code plus text
    Ok = 7,          // no error
};

struct ErrData;

class ErrInfo
{
public:
    ErrInfo(const char* method, const char* file, int line);
    ErrInfo(const ErrInfo& other);
    ErrInfo(ErrInfo&& other) noexcept;
    ErrInfo& operator=(const ErrInfo& other);
    ErrInfo& operator=(ErrInfo&& other) noexcept;
    virtual ~ErrInfo();

    // True when no error was set (no record, or a record of kind Ok).
    [[nodiscard]] bool IsOk() const;

    ErrInfo& SetHandled();
    [[nodiscard]] bool IsHandled() const;

    // The error text; an empty text when the value has no record.
    const std::wstring& GetText() const;
    // Code and kind of the record; 0 and Ok when the value has no record.
    uint32_t GetCode() const;
    ErrType GetType() const;

    // Full text including the location of the creating operation.
    std::wstring ToString() const;
    // The same text without the location.
    std::wstring GetDescription() const;

    // Text-only error; the code stays as it was.
    ErrInfo& SetError(const std::wstring& text);
    ErrInfo& SetError(const std::string& utf8Text);
    ErrInfo& SetErrText(const wchar_t* text);
    // System error: `code` is the errno value of the failing call.
    ErrInfo& SetSysError(int code, const std::wstring& text);
    ErrInfo& SetSysError(int code, const wchar_t* text);
    // Caller-defined code with text.
    ErrInfo& SetError(int code, const std::wstring& text);
    ErrInfo& SetError(int code, const wchar_t* text);
    ErrInfo& SetError(int code, const std::string& utf8Text);
    // Makes the value an error when it is none yet (kind Text; an existing
    // kind and code stay) and appends `text` as a further line, joined with
    // the debug log's line-break string.
    ErrInfo& AddText(const std::wstring& text);

    const char* GetMethod() const { return m_method; }
    const char* GetFile() const { return m_file; }
    int GetLine() const { return m_line; }

protected:
    // The record, created when absent. In error mode a new record is of kind
    // Unspecified and a record of kind Ok becomes Unspecified; otherwise a new
    // record is of kind Ok.
    ErrData& GetErrData(bool errorMode);

private:
    void Render(std::wstring& out, int depth, bool withLocation) const;

    std::shared_ptr<ErrData> m_data;
    const char* m_method;
    const char* m_file;
    int32_t m_line;
    // Set on the source of every copy or move, so only the last holder reports.
    mutable bool m_handled = false;
};

// The shared error record of ErrInfo.
struct ErrData
{
    uint32_t code = 0;
    ErrType type = ErrType::Unspecified;
    std::wstring text;
    // Chained causes, rendered after the value itself. ErrInfo adds none;
    // derived error values may fill the list.
    std::vector<ErrInfo> causes;
};
