#pragma once
// The names of the item-model roles as the models, the QML bridge and QML
// use them; custom attribute i is the role FirstCustom + i, named "custom<i>".

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace OrvAdmin::Ui
{
// Empty for a role without a name.
QString RoleToName(int role);
// -1 for a name without a role.
int RoleFromName(const QString& name);
// {"role", "name"} of each role strictly between two predefined markers
// (the name empty for a role without one); empty unless
// 256 < first < last < 376.
QVariantList RoleList(int first, int last);
} // namespace OrvAdmin::Ui
