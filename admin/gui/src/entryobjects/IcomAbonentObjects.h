#pragma once
// The factory the connection member entries are handed: the QML object of a
// member.

namespace OrvAdmin::Ui
{
class IcomAbonentEntry;
class IcomAbonentObject;
class IUiDataEditor;

// A new object over `entry`, owned by the caller (the entry hands it to the
// JavaScript engine).
IcomAbonentObject* MakeIcomAbonentObject(IUiDataEditor& editor, IcomAbonentEntry& entry);

// The entry's object: the one it has, or a new one from
// `MakeIcomAbonentObject`.
IcomAbonentObject* GetIcomAbonentObject(IUiDataEditor& editor, IcomAbonentEntry& entry);
} // namespace OrvAdmin::Ui
