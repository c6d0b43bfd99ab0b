/*
 * Picks the class of an abonent's QML object from the variant alternative its record holds, and
 * hands out an entry's object through the entry itself. GetAbonentObject passes MakeAbonentObject
 * as a callback, so the choice is made when an object is created and not on later lookups.
 */
#include "entryobjects/AbonentObjects.h"

#include "entries/AbonentEntry.h"
#include "entryobjects/AbonentDectSpecificObject.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentSipProxySpecificObject.h"
#include "entryobjects/AbonentTrunkObject.h"
#include "entryobjects/AbonentVirtualSpecificObject.h"
#include "entryobjects/AbonentVx604SpecificMicObject.h"
#include "entryobjects/AbonentVx604SpecificObject.h"

#include <variant>

namespace OrvAdmin::Ui
{
AbonentObject* MakeAbonentObject(IUiDataEditor& editor, AbonentEntry& entry)
{
    // The block the abonent's device type gives it chooses the class; the
    // class stays for the object's life.
    const AbonentSpecificData& specific = entry.data.specific;
    switch (specific.index())
    {
    case kAbonentSipProxySpecific:
        return new AbonentSipProxySpecificObject(editor, entry);
    case kAbonentDectSpecific:
        return new AbonentDectSpecificObject(editor, entry);
    case kAbonentVx604Specific:
        // std::get cannot throw here, because the case label has already matched the same index.
        // This is the one block where a field, and not just the alternative, decides the class.
        if (std::get<kAbonentVx604Specific>(specific).micBoard)
            return new AbonentVx604SpecificMicObject(editor, entry);
        return new AbonentVx604SpecificObject(editor, entry);
    case kAbonentLinkedAbonentId:
        return new AbonentTrunkObject(editor, entry);
    case kAbonentMappedAbonentId:
        return new AbonentVirtualSpecificObject(editor, entry);
    default:
        return new AbonentObject(editor, entry);
    }
}

AbonentObject* GetAbonentObject(IUiDataEditor& editor, AbonentEntry& entry)
{
    return qobject_cast<AbonentObject*>(entry.GetObject([&] { return MakeAbonentObject(editor, entry); }));
}
} // namespace OrvAdmin::Ui
