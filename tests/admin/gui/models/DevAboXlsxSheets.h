/*
 * Describes each workbook export as one table entry and turns such an entry into the sheet a
 * correct export would produce. A record walk appends pointers to a device's entries in row order,
 * and DevAboExpectedSheet combines that list with the entry's titles, roles and depth. Cells are
 * not computed up front: the resulting sheet carries a function that reads row i from the entries
 * when it is called. The walks own nothing, so the device entries must stay alive and in place
 * until the last row has been read.
 */
#pragma once
// The device tree's four workbook exports as the tests expect them: the
// export operation, the sheet title, the column titles in English, how far
// a record's cell may ask its owners, and the records of a device in sheet
// order, walked straight over the entries.

#include "XlsxReadBack.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <vector>

namespace xlsxtest
{
using namespace OrvAdmin::Ui;

using Records = std::vector<const IntercomBaseEntry*>;

struct DevAboSheet
{
    const char* name;
    const char* title;
    bool (*write)(const QString& fileName, const QAbstractItemModel* model);
    // Returned by reference, and the expected sheet keeps that reference for its row function, so
    // the list must outlive the call.
    const QList<int>& (*roles)();
    unsigned int depth;
    // Position matters: title k heads the cell read with role k, so this list and the role list
    // have to change together.
    std::vector<const char*> columnTitles;
    // Appends to `out` without clearing it, so calling it for several devices in turn gives their
    // rows in device order.
    void (*records)(const DeviceEntry& device, Records& out);
};

inline void DevAboDeviceRecords(const DeviceEntry& device, Records& out)
{
    out.push_back(&device);
}

inline void DevAboAbonentRecords(const DeviceEntry& device, Records& out)
{
    // The loop variable has to be a reference, because its address is stored; a copy would leave a
    // dangling pointer behind.
    for (const AbonentEntry& abonent : device.abonents)
        out.push_back(&abonent);
}

inline void DevAboAbonentSlotRecords(const DeviceEntry& device, Records& out)
{
    for (const AbonentEntry& abonent : device.abonents)
    {
        // Channel slots come before free slots within each abonent, so two abonents give channel,
        // free, channel, free rather than all channel slots first.
        for (const SlotEntry& slot : abonent.channelSlots)
            out.push_back(&slot);
        for (const SlotEntry& slot : abonent.freeSlots)
            out.push_back(&slot);
    }
}

// Per abonent: every place of its channel slots' and then its free slots'
// nodes (In, Out, Io), then every node of those slots.
inline void DevAboSlotRecords(const DeviceEntry& device, Records& out)
{
    for (const AbonentEntry& abonent : device.abonents)
    {
        // Collected once per abonent because two passes follow, and both must visit the slots in
        // the same order.
        std::vector<const SlotEntry*> slots;
        for (const SlotEntry& slot : abonent.channelSlots)
            slots.push_back(&slot);
        for (const SlotEntry& slot : abonent.freeSlots)
            slots.push_back(&slot);
        // Places exist only where a node has connections, while the second pass adds three nodes
        // for each slot regardless. One channel and one free slot with a single place in each In
        // node give two places and then six nodes, eight rows in all.
        for (const SlotEntry* slot : slots)
            for (const SlotIoNodeEntry* node : {&slot->inNode, &slot->outNode, &slot->ioNode})
                for (const SlotInConnectionEntry& place : node->slotsInConnection)
                    out.push_back(&place);
        for (const SlotEntry* slot : slots)
            for (const SlotIoNodeEntry* node : {&slot->inNode, &slot->outNode, &slot->ioNode})
                out.push_back(node);
    }
}

// Shared by the abonent sheet and the abonent-and-slot sheet, so a change here alters the expected
// header of both. It must stay above kDevAboSheets, which copies it during initialisation.
inline const std::vector<const char*> kDevAboAbonentColumnTitles = {"Device type",
                                                                    "Identifier",
                                                                    "Title",
                                                                    "In",
                                                                    "Out",
                                                                    "Abonent channel screens per page",
                                                                    "Matrix group",
                                                                    "Auto mute",
                                                                    "Work error",
                                                                    "Work error description",
                                                                    "Comment",
                                                                    "Abonent Controlled",
                                                                    "Abonent enabled",
                                                                    "Noise Gate Enabled",
                                                                    "Noise Gate Threshold"};

// The depth follows the records. A place lies four steps below its device, through node, slot and
// abonent, hence 4 for the slot sheet; a slot is one step from the abonent whose columns it fills,
// hence 1 there.
inline const DevAboSheet kDevAboSheets[] = {
    {"devices",
     "Devices",
     DevAboSlotTreeModel::ExportDevicesToXlsx,
     DevicesExportRoles,
     1,
     {"Identifier",
      "Abonents count",
      "Title",
      "Device enabled",
      "Device type",
      "Connection state",
      "Connection A1",
      "Connection A2",
      "Connection B1",
      "Connection B2",
      "Error",
      "LAN1",
      "LAN2",
      "Software ver.",
      "Firmware ver.",
      "Front panel ver.",
      "Custom buffer",
      "Device always has one abonent",
      "MAC-address (Net 1)",
      "MAC-address (Net 2)",
      "Active page",
      "Screensaver",
      "Forced screensaver",
      "Headset",
      "Missed call",
      "Allow headset switch"},
     DevAboDeviceRecords},
    {"abonents", "Abonents", DevAboSlotTreeModel::ExportAbonentsToXlsx, AbonentsExportRoles, 1,
     kDevAboAbonentColumnTitles, DevAboAbonentRecords},
    {"abonents_slots", "Abonents and slots", DevAboSlotTreeModel::ExportAbonentsSlotsToXlsx, AbonentsSlotsExportRoles,
     1, kDevAboAbonentColumnTitles, DevAboAbonentSlotRecords},
    {"slots",
     "Slots",
     DevAboSlotTreeModel::ExportSlotsToXlsx,
     SlotsExportRoles,
     4,
     {"Id",
      "Slot type",
      "Slot name",
      "Free slot type",
      "Group Description",
      "Icom connection type",
      "Description",
      "Subtype",
      "RM Name",
      "Opposite title",
      "Abonent state",
      "Partner state",
      "Role",
      "Mode",
      "Speak",
      "Switch state",
      "Tap",
      "VOX",
      "In gain",
      "Out gain"},
     DevAboSlotRecords},
};

// The sheet of `records` as written in English.
inline ExpectedSheet DevAboExpectedSheet(const DevAboSheet& sheet, const Records& records)
{
    ExpectedSheet expected;
    expected.title = QString::fromUtf8(sheet.title);
    for (const char* title : sheet.columnTitles)
        expected.columnTitles.push_back(QString::fromUtf8(title));
    expected.records = records.size();
    const QList<int>& roles = sheet.roles();
    const unsigned int depth = sheet.depth;
    // The record list is copied, so the caller's vector may go away, but the entries it points to
    // may not. The roles are held by reference to the list behind `sheet.roles()`.
    expected.row = [records, &roles, depth](std::size_t i)
    {
        Cells cells;
        for (const int role : roles)
        {
            // A role without a value becomes an empty cell, which keeps the later cells under
            // their own titles. Line breaks are replaced in the expected text as well, so
            // multi-line values compare in that form.
            const QVariant value = records[i]->GetData(static_cast<unsigned int>(role), depth, true);
            cells.push_back(value.isValid() ? QtCommon::ReplaceLineBreaks(value.toString()) : QString());
        }
        return cells;
    };
    return expected;
}
} // namespace xlsxtest
