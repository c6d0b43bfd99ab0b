#pragma once
// The labels under which the state machine entry editor offers a device or
// an abonent: its title, a blank and its id in brackets ("Gate (d12)"; a
// panel's title names its abonent too, "Gate : Gate mic (d12)"), and the id
// read back from the label chosen. Titles and ids are the administrator's
// texts and may hold brackets of their own. No Qt objects: plain functions
// of the texts, which a fuzz target calls alone.

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
// "<title> (<id>)".
QString ChoiceLabel(const QString& title, const QString& id);

// The id of a label: the text between the last " (" whose brackets up to
// the final ")" balance and that ")", so that an id with brackets of its
// own ("d(1)") survives a title with brackets ("Gate (north)"). When no
// such bracket balances, the text after the last " (" (an id with a lone
// bracket under a title without one); a label without " (" gives what its
// last "(" encloses. A text that does not end in ")" is an id as it stands.
QString IdOfChoiceLabel(const QString& text);
} // namespace OrvAdmin::Ui
