#pragma once
// Who can tell the keyboard's current input language (the GUI controller,
// while it runs the user interface). GUI thread only.

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class IKeyboardLanguageSource
{
public:
    virtual ~IKeyboardLanguageSource() = default;
    // The two-letter language; empty when unknown.
    virtual QString GetCurrentKeyboardLanguage() const = 0;
};
} // namespace OrvAdmin::Ui
