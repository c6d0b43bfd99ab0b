#pragma once
// The built program on a virtual X screen, used from outside as a person
// uses it: a program copy runs on an `Xvfb` screen of its own (1600 x 1000
// unless the test sets another size),
// `xdotool` finds windows by title, gives them the keyboard and types,
// ImageMagick's `import` captures the whole screen into the build folder
// (the pictures stay there for people to look at) and `tesseract` reads the
// text on it. Every wait polls with a deadline.

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "support/ProgramCopy.h"

namespace guitest
{
// Whether `phrase` appears in `text` without regard to case or the kind and
// number of blanks between words, allowing for characters that a text
// reader gets wrong (one substituted, missing or extra character for a
// phrase of up to five characters, two for a longer one).
bool ScreenTextShows(const std::string& text, const std::string& phrase);

// A run of words on the screen, in screen pixels.
struct ScreenTextBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int X() const { return left + width / 2; }
    int Y() const { return top + height / 2; }
};

// Where `phrase` stands in a text reader's word table (tesseract's "tsv"
// output): every run of words on one line that reads as the phrase, with
// the same forgiveness as ScreenTextShows but over whole words ("Add" is
// not found in "Address"), top to bottom, then left to right.
std::vector<ScreenTextBox> ScreenTextPlaces(const std::string& tsv, const std::string& phrase);

class ScreenSession
{
public:
    // The longest any single wait of a session polls.
    static constexpr std::chrono::seconds kWait{60};

    // The session runs `program`, which must outlive it.
    explicit ScreenSession(ProgramCopy& program);
    // Ends a program still running.
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    // Starts a screen of the session's own and then the program with `args`
    // on it, as a desktop starts it (Qt picks the X platform itself). False,
    // with the reason in Error(), when either does not start.
    [[nodiscard]] bool Start(const std::vector<std::string>& args = {});
    // Changes to the program's environment for every later Start (and the
    // StartAnd... helpers), beside the session's own.
    void SetProgramEnvironment(const ProgramCopy::EnvironmentChanges& changes) { m_programChanges = changes; }
    // The same with a command that starts the program itself (its path
    // first), with `changes` to its environment.
    [[nodiscard]] bool StartCommand(const std::vector<std::string>& command,
                                    const ProgramCopy::EnvironmentChanges& changes);
    // Asks the program to end (SIGTERM), waits for it and ends the screen;
    // the exit code as ProgramCopy::Wait gives it.
    int Stop();

    // Whether the program has ended (its exit code is then kept for Stop).
    bool ProgramEnded();

    // Starts the program as Start() does, waits for its window and then for
    // its screen to read as `holds` says (captured as "<name>.png"); the
    // window's id, or empty when any of that fails (the reason in Error(),
    // the last text read in LastText()).
    std::string StartAndWaitForScreen(const std::string& name, const std::function<bool(const std::string&)>& holds);
    // Starts the program on a saved profile titled `profileTitle` without a
    // saved login, waits for its login form (captured as "<name>.png") and
    // logs in as a person does: the login typed into the focused login
    // field, Tab, the password, Return. The window's id, or empty when any
    // of that fails (the reason in Error()).
    std::string StartAndLogIn(const std::string& name, const std::string& profileTitle, const std::string& login,
                              const std::string& password);
    // StartAndLogIn ("<name>-form.png"), then waits until the main area's
    // Connections tab is read in place of the login form
    // ("<name>-connections.png"). The window's id, or empty when any of that
    // fails (the reason in Error(), the last text read in LastText()).
    std::string StartAndLogInToMainArea(const std::string& name, const std::string& profileTitle,
                                        const std::string& login, const std::string& password);
    // The id of the first window whose title matches `title` (a regular
    // expression of xdotool), polled until one shows; empty when none did.
    std::string WaitForWindow(const std::string& title);
    // Gives `window` the keyboard (no window manager runs to do it).
    bool Focus(const std::string& window);
    // Types `text` into the focused window, key by key.
    bool Type(const std::string& text);
    // Presses and releases the key combinations named in `keys` (xdotool's
    // names: "Return", "Tab", "ctrl+a", ...), one after the other.
    bool Key(const std::vector<std::string>& keys);

    // Captures the whole screen into "<name>.png" in the build folder (beside
    // the test program); the picture's path, or empty when the capture failed.
    QString Capture(const std::string& name);
    // Captures the screen and reads its text until `holds` is true of the
    // text read, or the deadline passes. LastText() keeps the last text read.
    bool WaitForScreen(const std::string& name, const std::function<bool(const std::string&)>& holds,
                       std::chrono::seconds limit = kWait);
    // Captures the screen and reads it until `phrase` shows at least
    // `atLeast` times, or the deadline passes; its places into `places`.
    bool WaitForPlaces(const std::string& name, const std::string& phrase, std::vector<ScreenTextBox>& places,
                       std::size_t atLeast = 1, std::chrono::seconds limit = kWait);
    // As WaitForPlaces, for a tab title on a bar that scrolls: while the
    // title is not read, the wheel is turned over the bar at (`x`, `y`), a
    // notch at a time, first on towards the bar's end and then back.
    bool WaitForTabOnScrollingBar(const std::string& name, const std::string& phrase, int x, int y,
                                  std::vector<ScreenTextBox>& places);
    // As WaitForScreen and WaitForPlaces, over a band of the screen alone:
    // the whole width, `height` pixels from `top` (places in screen
    // pixels). Frames and buttons around words keep the text reader from
    // finding them on the whole screen, not in a band. The band's picture
    // goes beside the capture as "<name>-band.png".
    bool WaitForBand(const std::string& name, int top, int height, const std::function<bool(const std::string&)>& holds,
                     std::chrono::seconds limit = kWait);
    bool WaitForPlacesInBand(const std::string& name, int top, int height, const std::string& phrase,
                             std::vector<ScreenTextBox>& places, std::size_t atLeast = 1,
                             std::chrono::seconds limit = kWait);
    // As WaitForBand, over a part of the band alone: `width` pixels from
    // `left` (the picture "<name>-band.png" as well), so that what stands
    // beside a view is not read with it.
    bool WaitForArea(const std::string& name, int left, int top, int width, int height,
                     const std::function<bool(const std::string&)>& holds, std::chrono::seconds limit = kWait);
    // A click of the left button at a point of the screen.
    bool Click(int x, int y);
    // A click of the right button there.
    bool RightClick(int x, int y);
    // Turns the mouse wheel over a point of the screen by `notches`: down
    // (the content moves up) for a positive number, up for a negative one.
    bool Wheel(int x, int y, int notches);
    // Turns a sideways wheel (a tilt wheel or a touchpad's sideways swipe)
    // there by `notches`: right (the content moves left) for a positive
    // number, left for a negative one.
    bool WheelSideways(int x, int y, int notches);

    // The size of the screen the next Start makes (1600 x 1000 unless set).
    void SetScreenSize(int width, int height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }

    // Pictures are enlarged this many times before they are read (1 unless
    // set): the reader misses much of the small text of an interface at
    // scale 1. Places are given in screen pixels all the same.
    void SetTextMagnification(int times) { m_magnification = std::max(1, times); }

    // The languages the text reader reads in, as tesseract names them
    // ("eng" unless set; "eng+rus" for a screen in Russian as well).
    void SetTextLanguages(const std::string& languages) { m_textLanguages = languages; }

    // The text read by the last WaitForScreen or WaitForBand.
    const std::string& LastText() const { return m_lastText; }

    // What went wrong last, with the program's error output.
    std::string Error() const;

    pid_t ProgramPid() const { return m_programPid; }
    // The display the session's screen took (":N").
    const std::string& Display() const { return m_display; }

private:
    // Starts the X server, which picks a free display itself and names it
    // once it accepts clients; its authority file admits only this session.
    bool StartScreen();
    // Ends the X server.
    void StopScreen();
    // Moves the pointer to the point and clicks xdotool's `button` there.
    bool ClickButton(int x, int y, int button);
    // Clicks xdotool's wheel `button` there |notches| times.
    bool TurnWheel(int x, int y, int notches, int button);
    // True, with the reason in Error(), when the program has ended: a wait
    // for something it would show stops there.
    bool ProgramGone();
    // A band of the screen: `height` pixels from `top`; none when `height`
    // is 0. Of the whole width, or `width` pixels from `left` when `width`
    // is not 0.
    struct Band
    {
        int top = 0;
        int height = 0;
        int left = 0;
        int width = 0;
    };
    // Captures the screen into "<name>.png" and reads it, or its band, as
    // plain text or as the reader's table of words and places.
    bool Read(const std::string& name, Band band, bool table, QString& output);
    bool WaitForText(const std::string& name, Band band, const std::function<bool(const std::string&)>& holds,
                     std::chrono::seconds limit);
    bool WaitForPlacesIn(const std::string& name, Band band, const std::string& phrase,
                         std::vector<ScreenTextBox>& places, std::size_t atLeast, std::chrono::seconds limit);
    // Runs `command` on the session's screen; true when it exits with 0, its
    // standard output into `output`.
    bool RunOnScreen(const QString& command, const QStringList& args, QString* output = nullptr);

    ProgramCopy& m_program;
    pid_t m_serverPid = -1;
    pid_t m_programPid = -1;
    // The exit code once the program was seen to end.
    std::optional<int> m_programExit;
    std::string m_display;
    QProcessEnvironment m_environment;
    ProgramCopy::EnvironmentChanges m_programChanges;
    std::string m_error;
    std::string m_lastText;
    std::string m_textLanguages = "eng";
    int m_magnification = 1;
    int m_screenWidth = 1600;
    int m_screenHeight = 1000;
};
} // namespace guitest
