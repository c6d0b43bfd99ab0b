#pragma once
// One custom attribute definition as the settings page and the item models
// use it: its key, a title per UI language (0 English, 1 Russian) and where
// it applies.

#include <QtCore/QString>

#include <map>

namespace OrvanelCommon
{
struct CustomAttribute;
}

namespace OrvAdmin::Ui
{
struct CustomAttributeData
{
    QString id;
    // UI language number to title.
    std::map<int, QString> titles;
    bool enableFilter = false;
    bool enableForDevices = false;
    bool enableForAbonents = false;
    bool enableForGroups = false;

    // Fills the definition from the server's record: false when it has no id
    // or no non-empty title in a language the interface knows.
    [[nodiscard]] bool fromRest(const OrvanelCommon::CustomAttribute& record);

    // Fills a request: "Titles" gets every non-empty title whose language
    // the server knows; the others are left out.
    void ToRest(OrvanelCommon::CustomAttribute& record) const;

    bool operator==(const CustomAttributeData& other) const = default;
};
} // namespace OrvAdmin::Ui
