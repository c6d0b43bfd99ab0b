#include "entryobjects/IcomConnectionObjects.h"

#include "entries/IcomConnectionEntry.h"
#include "entryobjects/IcomConnectionObject.h"

namespace OrvAdmin::Ui
{
IcomConnectionObject* MakeIcomConnectionObject(IUiDataEditor& editor, IcomConnectionEntry& entry)
{
    return new IcomConnectionObject(editor, entry);
}

IcomConnectionObject* GetIcomConnectionObject(IUiDataEditor& editor, IcomConnectionEntry& entry)
{
    return qobject_cast<IcomConnectionObject*>(entry.GetObject([&] { return MakeIcomConnectionObject(editor, entry); }));
}
} // namespace OrvAdmin::Ui
