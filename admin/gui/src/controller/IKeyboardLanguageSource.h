#pragma once
// Who can tell the keyboard's state (the GUI controller, while it runs the
// user interface): its current input language and whether Caps Lock is on.
// GUI thread only.

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class IKeyboardLanguageSource
{
public:
    virtual ~IKeyboardLanguageSource() = default;
    // The two-letter language; empty when unknown.
    virtual QString GetCurrentKeyboardLanguage() const = 0;
    // True while the Caps Lock toggle is on; false when unknown.
    virtual bool IsCapsLockOn() const = 0;
};
} // namespace OrvAdmin::Ui
