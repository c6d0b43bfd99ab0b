#pragma once
// The key with which the administrator scrambles a mail server's password
// before it sends the password to the server (creating or changing a mail
// server, sending a test mail). The server unscrambles with its own copy of
// the key, so the two must stay byte for byte the same: change it only
// together with the server. It is a secret: never log it, show it or put it
// in an error text.

#include <string>

namespace OrvAdmin::Ui
{
// 32 narrow characters; the same object for the life of the process.
const std::string& MailServerPasswordKey();
} // namespace OrvAdmin::Ui
