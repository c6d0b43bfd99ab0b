/*
 * Converts a layout's identity and its buttons between the server's records and the UI records. A
 * button's slot is the harder part: the server's optional assignment, which may list several
 * numbers, is reduced to a variant of one number or one free-slot type, and ToRest builds an
 * assignment from whichever is held.
 */
#include "uirecords/MatrixLayoutData.h"

#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/LayoutButton.h"
#include "rest_api/LayoutInfo.h"
#include "uirecords/ConversionHelpers.h"

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::EFreeChannelSlotType;
} // namespace

MatrixLayoutInfoData::MatrixLayoutInfoData(const RestApi::LayoutInfo& record)
    : id(QtCommon::ToQString(record.Id)), title(QtCommon::ToQString(record.Title))
{
}

void MatrixLayoutInfoData::ToRest(RestApi::LayoutInfo& request) const
{
    request.Id = QtCommon::ToStdWString(id);
    request.Title = QtCommon::ToStdWString(title);
}

bool MatrixLayoutInfoData::operator==(const MatrixLayoutInfoData& other) const
{
    return id == other.id && title == other.title;
}

MatrixButtonData::MatrixButtonData(const RestApi::LayoutButton& record)
{
    // Without any slot the abonent is kept and the slot stays at its Permanent initialiser, so
    // ToRest later writes an explicit Permanent free slot.
    if (!record.slot)
    {
        abonentId = QtCommon::ToQString(record.abonentId);
        return;
    }
    const OrvanelCommon::SlotAssignment& assignment = *record.slot;
    // The free-slot type is asked for first and wins; the list of numbers matters only without
    // one. Then a list of just 5 gives slot 5, while 5 and 6 together leave both members at their
    // defaults.
    if (const auto freeType = assignment.GetFreeSlotType())
    {
        abonentId = QtCommon::ToQString(record.abonentId);
        slot = OrvanelCommon::Ui::FreeChannelSlotTypeTable().Convert(*freeType);
    }
    else if (assignment.Slots.size() == 1)
    {
        abonentId = QtCommon::ToQString(record.abonentId);
        slot = static_cast<int>(assignment.Slots.front());
    }
    // No numbers, or several: a button that does not name one place is free.
}

MatrixButtonData::MatrixButtonData(QString abonentId_, Slot slot_) : abonentId(std::move(abonentId_)), slot(slot_) {}

void MatrixButtonData::ToRest(RestApi::LayoutButton& request) const
{
    request.abonentId = QtCommon::ToStdWString(abonentId);
    // Each get_if gives null unless its alternative is held, so the last branch is reached only by
    // a valueless variant. It resets the slot so that an assignment already in the request does
    // not remain beside the new abonent.
    if (const int* number = std::get_if<int>(&slot))
        request.slot = OrvanelCommon::SlotAssignment::FromSlotNumber(static_cast<std::uint32_t>(*number));
    else if (const EFreeChannelSlotType* type = std::get_if<EFreeChannelSlotType>(&slot))
        request.slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(
            OrvanelCommon::Ui::FreeChannelSlotTypeTable().Find(*type));
    else
    {
        LogValuelessVariant(L"MatrixButtonData::ToRest (written without a slot)");
        request.slot.reset();
    }
}

bool MatrixButtonData::operator==(const MatrixButtonData& other) const
{
    // The alternative first, then its value; two slots that hold nothing are
    // equal, and comparing them never throws.
    return abonentId == other.abonentId && slot == other.slot;
}
} // namespace OrvAdmin::Ui
