// The screen tests' comparison of the text read from a capture with the
// text a view shows: case and blanks do not count, a character or two read
// wrongly are allowed, anything more is another text.

#include "support/ScreenSession.h"

#include <gtest/gtest.h>

namespace
{
TEST(ScreenTextShowsTest, CaseBlanksAndAFewMisreadCharactersAreForgiven)
{
    struct Case
    {
        const char* read;
        const char* phrase;
        bool shows;
    };
    const Case cases[] = {
        {"Server  Loopback Lab\nLogin\n", "Loopback Lab", true},
        {"SERVER loopback\tlab", "Loopback Lab", true},
        {"Server Lo0pback Lab", "Loopback Lab", true},    // one substituted
        {"Server Loopbak Lab", "Loopback Lab", true},     // one missing
        {"Server Loopbaack Lab", "Loopback Lab", true},   // one extra
        {"Server Lo0pbak Lab", "Loopback Lab", true},     // two
        {"Server L0opbak 1ab", "Loopback Lab", false},    // three
        {"Server Loop Lab", "Loopback Lab", false},       // a word cut short
        {"Pas5word", "Password", true},
        {"Passw", "Password", false},
        {"Logln", "Login", true},                         // a short phrase: one
        {"L0gln", "Login", false},                        // but not two
        {"Logout", "Login", false},
        {"Microphone Push-to-talk", "Password", false},
        {"", "Password", false},
        {"anything", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(guitest::ScreenTextShows(c.read, c.phrase), c.shows) << c.read << " / " << c.phrase;
}
} // namespace
