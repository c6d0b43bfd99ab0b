#include "core/ErrInfo.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/StringConvert.h"

#include <string_view>

namespace
{
const std::wstring kEmptyText;

// Sets the kind and text of a record. Text given as a C string goes
// straight into the record: a temporary wide string would be one more
// allocation for every error set, and readers of outside input set one
// for every message they reject.
void FillRecord(ErrData& data, ErrType type, std::wstring_view text)
{
    data.type = type;
    data.text.assign(text.data(), text.size());
}

void FillRecord(ErrData& data, ErrType type, int code, std::wstring_view text)
{
    data.code = static_cast<uint32_t>(code);
    FillRecord(data, type, text);
}

std::wstring_view OrEmpty(const wchar_t* text)
{
    return text != nullptr ? std::wstring_view(text) : std::wstring_view();
}

bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool EndsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size() || text.substr(text.size() - word.size()) != word)
        return false;
    if (!IsIdentifierChar(word.front()))
        return true;
    return text.size() == word.size() || !IsIdentifierChar(text[text.size() - word.size() - 1]);
}

// Reduces a pretty function text ("std::wstring fs::Foo(int) const",
// "void A<T>::B() [with T = int]") to the qualified name ("fs::Foo",
// "A<T>::B"): the template argument list, the qualifiers, the parameters and
// the return type go.
std::string_view ShortenMethodName(std::string_view text)
{
    // " [with T = ...]" of template instances.
    if (!text.empty() && text.back() == ']')
    {
        const size_t with = text.rfind(" [with ");
        if (with != std::string_view::npos)
            text = text.substr(0, with);
    }

    // Qualifiers after the parameter list.
    static constexpr std::string_view kQualifiers[] = {"const", "volatile", "noexcept", "&&", "&"};
    for (bool removed = true; removed;)
    {
        removed = false;
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        for (std::string_view qualifier : kQualifiers)
        {
            if (EndsWithWord(text, qualifier))
            {
                text.remove_suffix(qualifier.size());
                removed = true;
                break;
            }
        }
    }

    // The parameter list; a lambda ("f()::<lambda(int)>") has none after its
    // name and is kept whole.
    size_t nameEnd = text.size();
    if (!text.empty() && text.back() == ')')
    {
        int depth = 0;
        for (size_t i = text.size(); i-- > 0;)
        {
            if (text[i] == ')')
                ++depth;
            else if (text[i] == '(' && --depth == 0)
            {
                nameEnd = i;
                break;
            }
        }
    }
    std::string_view name = text.substr(0, nameEnd);

    // An operator name may hold brackets and blanks of its own ("operator<",
    // "operator()", "operator new", "operator std::string"): the return type
    // is searched only before the word "operator".
    size_t scanEnd = name.size();
    for (size_t pos = name.rfind("operator"); pos != std::string_view::npos;
         pos = pos == 0 ? std::string_view::npos : name.rfind("operator", pos - 1))
    {
        const size_t after = pos + 8;
        const bool startsWord = pos == 0 || name[pos - 1] == ':' || name[pos - 1] == ' ';
        const bool endsWord = after >= name.size() || !IsIdentifierChar(name[after]);
        if (startsWord && endsWord)
        {
            scanEnd = pos;
            break;
        }
    }

    // The return type ends at the last blank outside brackets.
    int depth = 0;
    for (size_t i = scanEnd; i-- > 0;)
    {
        const char c = name[i];
        if (c == '>' || c == ')')
            ++depth;
        else if (c == '<' || c == '(')
            --depth;
        else if (c == ' ' && depth == 0)
            return name.substr(i + 1);
    }
    return name;
}

std::string_view ShortenFileName(std::string_view file)
{
    const size_t separator = file.find_last_of("/\\");
    return separator == std::string_view::npos ? file : file.substr(separator + 1);
}

void AppendNarrow(std::wstring& out, std::string_view text)
{
    // Widened character by character, as the location texts are plain ASCII.
    for (char c : text)
        out += static_cast<wchar_t>(static_cast<unsigned char>(c));
}

void AppendHex(std::wstring& out, uint32_t value)
{
    wchar_t digits[8];
    size_t count = 0;
    do
    {
        digits[count++] = L"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count > 0)
        out += digits[--count];
}

bool StartsWith(const std::wstring& text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && std::wstring_view(text).substr(0, prefix.size()) == prefix;
}
} // namespace

ErrInfo::ErrInfo(const char* method, const char* file, int line)
    : m_method(method), m_file(file), m_line(line)
{
}

ErrInfo::ErrInfo(const ErrInfo& other)
    : m_data(other.m_data), m_method(other.m_method), m_file(other.m_file), m_line(other.m_line),
      m_handled(other.m_handled)
{
    other.m_handled = true;
}

ErrInfo::ErrInfo(ErrInfo&& other) noexcept
    : m_data(std::move(other.m_data)), m_method(other.m_method), m_file(other.m_file), m_line(other.m_line),
      m_handled(other.m_handled)
{
    other.m_handled = true;
}

ErrInfo& ErrInfo::operator=(const ErrInfo& other)
{
    if (this != &other)
    {
        // The previous record is dropped without being reported.
        m_data = other.m_data;
        m_method = other.m_method;
        m_file = other.m_file;
        m_line = other.m_line;
        m_handled = other.m_handled;
        other.m_handled = true;
    }
    return *this;
}

ErrInfo& ErrInfo::operator=(ErrInfo&& other) noexcept
{
    if (this != &other)
    {
        m_data = std::move(other.m_data);
        m_method = other.m_method;
        m_file = other.m_file;
        m_line = other.m_line;
        m_handled = other.m_handled;
        other.m_handled = true;
    }
    return *this;
}

ErrInfo::~ErrInfo()
{
    if (m_handled || !m_data || m_data->type == ErrType::Ok)
        return;
    try
    {
        if (std::shared_ptr<IDebugLog> debugLog = GetProcessDebugLog())
            debugLog->Log(ToString());
    }
    catch (...)
    {
        // A destructor must not throw; without memory the report is lost.
    }
}

bool ErrInfo::IsOk() const
{
    return !m_data || m_data->type == ErrType::Ok;
}

ErrInfo& ErrInfo::SetHandled()
{
    m_handled = true;
    return *this;
}

bool ErrInfo::IsHandled() const
{
    return m_handled;
}

const std::wstring& ErrInfo::GetText() const
{
    return m_data ? m_data->text : kEmptyText;
}

uint32_t ErrInfo::GetCode() const
{
    return m_data ? m_data->code : 0;
}

ErrType ErrInfo::GetType() const
{
    return m_data ? m_data->type : ErrType::Ok;
}

ErrData& ErrInfo::GetErrData(bool errorMode)
{
    if (!m_data)
    {
        m_data = std::make_shared<ErrData>();
        m_data->type = errorMode ? ErrType::Unspecified : ErrType::Ok;
    }
    else if (errorMode && m_data->type == ErrType::Ok)
    {
        m_data->type = ErrType::Unspecified;
    }
    return *m_data;
}

ErrInfo& ErrInfo::SetError(const std::wstring& text)
{
    FillRecord(GetErrData(true), ErrType::Text, text);
    return *this;
}

ErrInfo& ErrInfo::SetError(const std::string& utf8Text)
{
    return SetError(Utf8ToWide(utf8Text));
}

ErrInfo& ErrInfo::SetErrText(const wchar_t* text)
{
    FillRecord(GetErrData(true), ErrType::Text, OrEmpty(text));
    return *this;
}

ErrInfo& ErrInfo::SetSysError(int code, const std::wstring& text)
{
    FillRecord(GetErrData(true), ErrType::System, code, text);
    return *this;
}

ErrInfo& ErrInfo::SetSysError(int code, const wchar_t* text)
{
    FillRecord(GetErrData(true), ErrType::System, code, OrEmpty(text));
    return *this;
}

ErrInfo& ErrInfo::SetError(int code, const std::wstring& text)
{
    FillRecord(GetErrData(true), ErrType::CodeText, code, text);
    return *this;
}

ErrInfo& ErrInfo::SetError(int code, const wchar_t* text)
{
    FillRecord(GetErrData(true), ErrType::CodeText, code, OrEmpty(text));
    return *this;
}

ErrInfo& ErrInfo::SetError(int code, const std::string& utf8Text)
{
    return SetError(code, Utf8ToWide(utf8Text));
}

ErrInfo& ErrInfo::AddText(const std::wstring& text)
{
    ErrData& data = GetErrData(true);
    if (data.type == ErrType::Unspecified)
        data.type = ErrType::Text;
    if (data.text.empty())
    {
        data.text = text;
    }
    else
    {
        std::shared_ptr<IDebugLog> debugLog = GetProcessDebugLog();
        data.text += debugLog ? debugLog->m_lineBreak : std::wstring(L"\r\n");
        data.text += text;
    }
    return *this;
}

std::wstring ErrInfo::ToString() const
{
    std::wstring out;
    Render(out, 0, true);
    return out;
}

std::wstring ErrInfo::GetDescription() const
{
    std::wstring out;
    Render(out, 0, false);
    return out;
}

void ErrInfo::Render(std::wstring& out, int depth, bool withLocation) const
{
    bool firstPart = true;
    auto beginPart = [&out, &firstPart]() {
        if (!firstPart)
            out += L' ';
        firstPart = false;
    };
    auto appendLocation = [&]() {
        // Always a part of its own, even when empty.
        beginPart();
        if (m_method != nullptr)
        {
            out += L"Method=";
            AppendNarrow(out, ShortenMethodName(m_method));
        }
        if (m_file != nullptr)
        {
            out += L" File=";
            AppendNarrow(out, ShortenFileName(m_file));
            out += L':';
            out += std::to_wstring(m_line);
            out += L' ';
        }
    };

    if (depth > 0 || (m_data && !m_data->causes.empty()))
    {
        out += std::to_wstring(depth);
        out += L'>';
    }

    if (!m_data)
    {
        beginPart();
        out += L"Ok:";
        if (withLocation)
            appendLocation();
        return;
    }

    const ErrData& data = *m_data;
    auto appendErrorLabel = [&]() {
        if (!(data.text.size() >= 5 && StartsWith(data.text, L"Error")))
        {
            beginPart();
            out += L"Error:";
        }
    };

    if (data.type == ErrType::Ok)
    {
        if (!(data.text.size() >= 2 && StartsWith(data.text, L"Ok")))
        {
            beginPart();
            out += L"Ok:";
        }
    }
    else if (data.type == ErrType::Text)
    {
        appendErrorLabel();
    }
    else
    {
        beginPart();
        out += L"ErrType: ";
        out += std::to_wstring(static_cast<uint32_t>(data.type));
        out += L" ErrCode: ";
        out += std::to_wstring(data.code);
        out += L'/';
        AppendHex(out, data.code);
        out += L'h';
        if (data.type == ErrType::System)
        {
            out += L" (";
            out += GetWinErrorText(static_cast<int>(data.code));
            out += L')';
        }
        appendErrorLabel();
    }

    if (!data.text.empty())
    {
        beginPart();
        out += data.text;
    }

    if (withLocation)
        appendLocation();

    if (!data.causes.empty())
    {
        std::shared_ptr<IDebugLog> debugLog = GetProcessDebugLog();
        for (const ErrInfo& cause : data.causes)
        {
            out += debugLog ? debugLog->m_lineBreak : std::wstring(L"\n");
            cause.Render(out, depth + 1, withLocation);
        }
    }
}
