#include "entryobjects/AbonentObjects.h"

#include "entries/AbonentEntry.h"
#include "entryobjects/AbonentObject.h"

namespace OrvAdmin::Ui
{
AbonentObject* MakeAbonentObject(IUiDataEditor& editor, AbonentEntry& entry)
{
    return new AbonentObject(editor, entry);
}

AbonentObject* GetAbonentObject(IUiDataEditor& editor, AbonentEntry& entry)
{
    return qobject_cast<AbonentObject*>(entry.GetObject([&] { return MakeAbonentObject(editor, entry); }));
}
} // namespace OrvAdmin::Ui
