/*
 * Builds a user entry from the REST record, replacing absent values with empty, 0, false or the
 * Operator role.
 */
#include "uirecords/UserData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/User.h"
#include "uirecords/ConversionHelpers.h"

namespace OrvAdmin::Ui
{
UserData::UserData(const RestApi::User& record)
    : id(QtCommon::ToQString(record.id)),
      name(TextOr(record.name)),
      role(ToUi(OrvanelCommon::Ui::UserRoleTable(), record.role, OrvanelCommon::Ui::UserRole::Operator)),
      blocked(record.blocked.value_or(false)),
      blockReason(TextOr(record.blockReason)),
      passwordExpirationTime(record.passwordExpirationTime.value_or(0))
{
    // An absent list and an empty one both leave the permissions empty; the record's order is
    // kept, each value stored as its plain number.
    if (record.permissions)
    {
        permissions.reserve(record.permissions->size());
        for (const OrvanelCommon::UiPermission permission : *record.permissions)
            permissions.push_back(static_cast<int>(permission));
    }
    // Copied whole and unconverted, as wide strings.
    if (record.passwordHistory)
        passwordHistory = *record.passwordHistory;
}
} // namespace OrvAdmin::Ui
