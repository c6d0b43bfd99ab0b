#pragma once
// The selector-layout place of a VX-616S channel slot: the member it shows,
// or its texts while that member is gone.

#include "entries/EntryBase.h"

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class IcomAbonentEntry;
class SlotEntry;

class SelectorLayoutEntry : public IntercomBaseEntry
{
public:
    SelectorLayoutEntry(SlotEntry& slot, QString text, QString text2);

    SlotEntry* const slot;
    EntryLink<IcomAbonentEntry> link;
    QString text;
    QString text2;

    // The slot's prefix and the member it shows, or `text` once it is gone.
    QString GetTitle() const;
};
} // namespace OrvAdmin::Ui
