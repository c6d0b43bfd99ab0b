/*
 * Splits text at a delimiter; the loop ends once start reaches the end, so "a;;b;" split at ';'
 * gives "a", "" and "b".
 */
#include "core/StringUtils.h"

std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t delimiter)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t next = text.find(delimiter, start);
        if (next == std::wstring::npos)
        {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, next - start));
        start = next + 1;
    }
    return parts;
}
