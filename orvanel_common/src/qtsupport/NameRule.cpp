#include "qtsupport/NameRule.h"

#include "qtsupport/QtText.h"
#include "intercom/NamePattern.h"

namespace OrvanelCommon::Ui
{
bool IsValidName(const QString& name)
{
    // The conversion stops at a NUL; a NUL is no name character, so a name
    // holding one is refused here instead of being judged on its first part.
    if (name.contains(QChar(u'\0')))
        return false;
    return IsValidName(std::wstring_view(QtCommon::ToStdWString(name)));
}
} // namespace OrvanelCommon::Ui
