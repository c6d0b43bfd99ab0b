/*
 * Moves a custom attribute between the server's record and the interface's. Titles are the part
 * that can be lost: each direction drops empty ones and those whose language does not survive a
 * round trip through the language table. Reading may reject the record, writing does not.
 */
#include "uirecords/CustomAttributeData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/CustomAttribute.h"

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::UiLanguageTable;

// Whether the table pairs the server's language with an interface language.
bool KnownLanguage(OrvanelCommon::UiLanguage language)
{
    // Convert gives a default for a language the table lacks, and looking that default up again
    // yields a different language, so the comparison fails.
    return UiLanguageTable().Find(UiLanguageTable().Convert(language)) == language;
}

bool KnownLanguage(OrvanelCommon::Ui::UiLanguage language)
{
    return UiLanguageTable().Convert(UiLanguageTable().Find(language)) == language;
}
} // namespace

bool CustomAttributeData::fromRest(const OrvanelCommon::CustomAttribute& record)
{
    *this = CustomAttributeData{};
    id = QtCommon::ToQString(record.id);
    if (id.isEmpty())
        return false;
    for (const auto& [language, title] : record.titles)
    {
        if (title.empty() || !KnownLanguage(language))
            continue;
        titles[static_cast<int>(UiLanguageTable().Convert(language))] = QtCommon::ToQString(title);
    }
    // A record refused here leaves the object with its id set but the flags still false.
    if (titles.empty())
        return false;
    enableFilter = record.enableFilter;
    enableForDevices = record.enableForDevices;
    enableForAbonents = record.enableForAbonents;
    enableForGroups = record.enableForGroups;
    return true;
}

void CustomAttributeData::ToRest(OrvanelCommon::CustomAttribute& record) const
{
    record.id = QtCommon::ToStdWString(id);
    // Titles left from an earlier use of the request would otherwise be sent along.
    record.titles.clear();
    for (const auto& [language, title] : titles)
    {
        const auto uiLanguage = static_cast<OrvanelCommon::Ui::UiLanguage>(language);
        if (title.isEmpty() || language < 0 || !KnownLanguage(uiLanguage))
            continue;
        record.titles[UiLanguageTable().Find(uiLanguage)] = QtCommon::ToStdWString(title);
    }
    record.enableFilter = enableFilter;
    record.enableForDevices = enableForDevices;
    record.enableForAbonents = enableForAbonents;
    record.enableForGroups = enableForGroups;
}
} // namespace OrvAdmin::Ui
