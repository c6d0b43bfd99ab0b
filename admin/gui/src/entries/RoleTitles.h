#pragma once
// The column titles of the item-model roles: the header text of a role's
// column and its compact form, both in the user interface language. The
// data manager's columns and the device tree's spreadsheet exports read
// them here, so a role is titled alike wherever it heads a column; the
// texts are translated in the data manager's context
// ("OrvAdmin::Ui::IntercomDataManager").

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
// Empty for a role without a title (custom attributes are titled by their
// attribute).
QString RoleTitle(int role);
// The compact title; the title for a role without one.
QString RoleShortTitle(int role);
} // namespace OrvAdmin::Ui
