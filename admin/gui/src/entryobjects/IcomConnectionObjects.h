#pragma once
// The factory the connection entries are handed: the QML object of a
// connection.

namespace OrvAdmin::Ui
{
class IcomConnectionEntry;
class IcomConnectionObject;
class IUiDataEditor;

// A new object over `entry`, owned by the caller (the entry hands it to the
// JavaScript engine).
IcomConnectionObject* MakeIcomConnectionObject(IUiDataEditor& editor, IcomConnectionEntry& entry);

// The entry's object: the one it has, or a new one from
// `MakeIcomConnectionObject`.
IcomConnectionObject* GetIcomConnectionObject(IUiDataEditor& editor, IcomConnectionEntry& entry);
} // namespace OrvAdmin::Ui
