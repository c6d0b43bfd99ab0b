#pragma once
// Desktop facts the login form and the login requests need.

#include <QtCore/QString>

namespace QtCommon
{
// True while Caps Lock is toggled on. On Linux the keyboard's Caps Lock
// indicator is read; a platform without a keyboard (offscreen, minimal) or
// without readable indicators gives false.
bool IsCapsLockOn();

// 32 lowercase hexadecimal digits: the MD5 of the UTF-8 text
// host name "_" machine id "_" user name "_" program path, where the user
// name is $USER, or $USERNAME when that is empty or unset. The same user
// running the same program on the same computer always gets the same value.
QString GetClientIdentityHash();
} // namespace QtCommon
