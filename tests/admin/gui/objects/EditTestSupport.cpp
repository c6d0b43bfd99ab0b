/*
 * Collects the last argument of each recorded request with a given name, or an empty text without
 * arguments.
 */
#include "EditTestSupport.h"

namespace edittest
{
std::vector<std::wstring> TestEditor::Sent(const std::wstring& name) const
{
    std::vector<std::wstring> texts;
    for (const auto& request : client.Requests(name))
        texts.push_back(request.args.empty() ? std::wstring() : request.args.back());
    return texts;
}
} // namespace edittest
