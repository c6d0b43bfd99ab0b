#pragma once
// The factory the abonent entries are handed: the QML object of the class
// the abonent's data calls for.

namespace OrvAdmin::Ui
{
class AbonentEntry;
class AbonentObject;
class IUiDataEditor;

// A new object over `entry`, owned by the caller (the entry hands it to the
// JavaScript engine).
AbonentObject* MakeAbonentObject(IUiDataEditor& editor, AbonentEntry& entry);

// The entry's object: the one it has, or a new one from `MakeAbonentObject`.
AbonentObject* GetAbonentObject(IUiDataEditor& editor, AbonentEntry& entry);
} // namespace OrvAdmin::Ui
