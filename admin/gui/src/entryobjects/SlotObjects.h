#pragma once
// The factories the slot, node and slot-in-connection entries are handed:
// the QML object of each, made on first request and kept by the entry.

namespace OrvAdmin::Ui
{
class IUiDataEditor;
class SlotEntry;
class SlotInConnectionEntry;
class SlotInConnectionObject;
class SlotIoNodeEntry;
class SlotIoNodeObject;
class SlotObject;

// A new object over the entry, owned by the caller (the entry hands it to
// the JavaScript engine).
SlotObject* MakeSlotObject(IUiDataEditor& editor, SlotEntry& entry);
SlotIoNodeObject* MakeSlotIoNodeObject(IUiDataEditor& editor, SlotIoNodeEntry& entry);
SlotInConnectionObject* MakeSlotInConnectionObject(IUiDataEditor& editor, SlotInConnectionEntry& entry);

// The entry's object: the one it has, or a new one from the Make function.
SlotObject* GetSlotObject(IUiDataEditor& editor, SlotEntry& entry);
SlotIoNodeObject* GetSlotIoNodeObject(IUiDataEditor& editor, SlotIoNodeEntry& entry);
SlotInConnectionObject* GetSlotInConnectionObject(IUiDataEditor& editor, SlotInConnectionEntry& entry);
} // namespace OrvAdmin::Ui
