#pragma once
// A custom attribute definition as the data manager keeps it: the
// definition and its positions in the per-kind lists (tree columns,
// filters, and the value lists the entries hold). -1 marks a list the
// attribute is not in.

#include "uirecords/CustomAttributeData.h"

namespace OrvAdmin::Ui
{
struct CustomAttributeItem : CustomAttributeData
{
    // Column among the device/abonent columns and the connection columns:
    // its role is `Role::FirstCustom` plus this position.
    int devAboIndex = -1;
    int groupIndex = -1;
    // Position among the device/abonent filters and the group filters.
    int devAboFilterIndex = -1;
    int groupFilterIndex = -1;
    // Position in a device's, an abonent's or a group connection's values.
    int deviceIndex = -1;
    int abonentIndex = -1;
    int groupValueIndex = -1;
};
} // namespace OrvAdmin::Ui
