#pragma once
// The roles a slot row leaves empty: the abonent's state, icons and panel
// values belong to the abonent's row, so a slot neither answers them nor
// passes them up. The models consult the same set.

namespace OrvAdmin::Ui
{
bool IsSlotExcludedRole(unsigned int role);
} // namespace OrvAdmin::Ui
