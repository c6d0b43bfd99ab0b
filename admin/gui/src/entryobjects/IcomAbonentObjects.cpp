#include "entryobjects/IcomAbonentObjects.h"

#include "entries/IcomAbonentEntry.h"
#include "entryobjects/IcomAbonentObject.h"

namespace OrvAdmin::Ui
{
IcomAbonentObject* MakeIcomAbonentObject(IUiDataEditor& editor, IcomAbonentEntry& entry)
{
    return new IcomAbonentObject(editor, entry);
}

IcomAbonentObject* GetIcomAbonentObject(IUiDataEditor& editor, IcomAbonentEntry& entry)
{
    return qobject_cast<IcomAbonentObject*>(entry.GetObject([&] { return MakeIcomAbonentObject(editor, entry); }));
}
} // namespace OrvAdmin::Ui
