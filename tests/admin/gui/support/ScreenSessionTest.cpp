// The screen tests' comparison of the text read from a capture with the
// text a view shows: case and blanks do not count, a character or two read
// wrongly are allowed, anything more is another text. And the sessions
// themselves: screens of their own, and a program that ends ends the waits.

#include "support/ScreenSession.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

#include <utility>
#include <vector>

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

namespace
{
// A word table as the text reader writes it: a header, layout rows and one
// row per word (level 5) with its box.
const char kScreenPlaceTable[] =
    "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n"
    "1\t1\t0\t0\t0\t0\t0\t0\t1600\t1000\t-1\t\n"
    "5\t1\t1\t1\t1\t1\t100\t40\t60\t20\t95\tAddress\n"
    "5\t1\t2\t1\t1\t1\t300\t40\t40\t20\t95\tAdd\n"
    "5\t1\t3\t1\t1\t1\t500\t200\t70\t20\t90\tServer\n"
    "5\t1\t3\t1\t1\t2\t580\t200\t14\t20\t90\tA\n"
    "5\t1\t3\t1\t1\t3\t600\t200\t20\t20\t90\tlP\n"
    "5\t1\t3\t1\t1\t4\t630\t200\t10\t20\t90\t1\n"
    "5\t1\t4\t1\t1\t1\t500\t300\t70\t20\t90\tServer\n"
    "5\t1\t5\t1\t1\t1\t500\t340\t14\t20\t90\tport\n"
    "5\t1\t6\t1\t1\t1\tx\t1\t1\t1\t90\tApply\n"
    "5\t1\t7\t1\t1\t1\t900\t20\t40\t20\t90\tAdd\n";

TEST(ScreenTextPlacesTest, APhraseIsFoundAsWholeWordsOnOneLineTopToBottom)
{
    struct Case
    {
        const char* phrase;
        std::vector<std::pair<int, int>> centres; // top to bottom
    };
    const Case cases[] = {
        {"Add", {{920, 30}, {320, 50}}},  // the word itself, not the start of "Address"
        {"address", {{130, 50}}},
        {"Server A IP 1", {{570, 210}}},  // "lP" read for "IP"
        {"Server port", {}},              // two lines
        {"Apply", {}},                    // a malformed row
        {"Remove", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::pair<int, int>> centres;
        for (const guitest::ScreenTextBox& box : guitest::ScreenTextPlaces(kScreenPlaceTable, c.phrase))
            centres.emplace_back(box.X(), box.Y());
        EXPECT_EQ(centres, c.centres) << c.phrase;
    }
}
// Two sessions started while the other runs each get a screen of their own
// (no display is guessed, so none is taken twice), and a wait for a window
// of a program that has ended returns at once, saying so.
TEST(ScreenSessionTest, SessionsGetScreensOfTheirOwnAndAProgramThatEndsEndsTheWaits)
{
    guitest::ProgramCopy firstProgram;
    guitest::ProgramCopy secondProgram;
    guitest::ScreenSession first(firstProgram);
    guitest::ScreenSession second(secondProgram);
    // The usage text: the program ends without opening a window.
    ASSERT_TRUE(first.Start({"--help"})) << first.Error();
    ASSERT_TRUE(second.Start({"--help"})) << second.Error();
    EXPECT_NE(first.Display(), second.Display());

    for (guitest::ScreenSession* session : {&first, &second})
    {
        EXPECT_TRUE(session->WaitForWindow("Orvanel Administrator").empty());
        EXPECT_NE(session->Error().find("the program ended with code 0"), std::string::npos) << session->Error();
    }
    EXPECT_FALSE(first.WaitForScreen("ended-program", [](const std::string&) { return true; }));
    // The screen outlives the program until the session stops.
    for (guitest::ScreenSession* session : {&first, &second})
    {
        const QString shot = session->Capture("screen-of-its-own");
        EXPECT_TRUE(!shot.isEmpty() && QFileInfo(shot).size() > 0) << session->Error();
        EXPECT_EQ(session->Stop(), 0) << session->Error();
    }
    EXPECT_EQ(first.Stop(), -1) << "a session stops once";
}
} // namespace
