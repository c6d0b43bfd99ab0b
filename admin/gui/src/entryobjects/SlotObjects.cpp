#include "entryobjects/SlotObjects.h"

#include "entries/SlotEntry.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotIoNodeObject.h"
#include "entryobjects/SlotObject.h"

namespace OrvAdmin::Ui
{
SlotObject* MakeSlotObject(IUiDataEditor& editor, SlotEntry& entry) { return new SlotObject(editor, entry); }

SlotIoNodeObject* MakeSlotIoNodeObject(IUiDataEditor& editor, SlotIoNodeEntry& entry)
{
    return new SlotIoNodeObject(editor, entry);
}

SlotInConnectionObject* MakeSlotInConnectionObject(IUiDataEditor& editor, SlotInConnectionEntry& entry)
{
    return new SlotInConnectionObject(editor, entry);
}

SlotObject* GetSlotObject(IUiDataEditor& editor, SlotEntry& entry)
{
    return qobject_cast<SlotObject*>(entry.GetObject([&] { return MakeSlotObject(editor, entry); }));
}

SlotIoNodeObject* GetSlotIoNodeObject(IUiDataEditor& editor, SlotIoNodeEntry& entry)
{
    return qobject_cast<SlotIoNodeObject*>(entry.GetObject([&] { return MakeSlotIoNodeObject(editor, entry); }));
}

SlotInConnectionObject* GetSlotInConnectionObject(IUiDataEditor& editor, SlotInConnectionEntry& entry)
{
    return qobject_cast<SlotInConnectionObject*>(
        entry.GetObject([&] { return MakeSlotInConnectionObject(editor, entry); }));
}
} // namespace OrvAdmin::Ui
