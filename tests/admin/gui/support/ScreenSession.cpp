/*
 * Runs the built program on an X server of its own and judges it by the text on the screen.
 * StartCommand brings up Xvfb first, then the program on that display; input goes through xdotool,
 * and a reading captures the screen, crops and enlarges it where asked, and hands it to tesseract.
 * The waiting methods repeat readings until a condition holds, the time is up or the program has
 * ended. A failing step leaves its reason in m_error, which Error joins with the logs of the
 * program and the server. Stop ends the program before the screen.
 */
#include "support/ScreenSession.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include "WaitFor.h"

extern char** environ;

namespace guitest
{
namespace
{
// A tool that does not answer within this is taken as failed.
constexpr int kToolMs = 30000;

// Lower case, every run of blanks one space, none at the ends.
std::string NormalizedScreenText(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (const char c : text)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            // Blanks are only remembered here and written before the next visible character, so
            // leading and trailing ones vanish: "  Main \n Window " becomes "main window".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out.push_back(' ');
        blank = false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

// The fewest edits (substitutions, insertions, deletions) that turn some
// stretch of `text` into `pattern`, or with `wholeText` all of it.
std::size_t FewestEdits(const std::string& text, const std::string& pattern, bool wholeText = false)
{
    // Column j: the best match of the pattern's first i characters ending at
    // the text's j-th character; a stretch may start anywhere (row 0 is 0),
    // the whole text only at its start.
    std::vector<std::size_t> previous(text.size() + 1, 0);
    // Each row needs only the one before it, so two rows that swap places stand for the whole
    // table.
    std::vector<std::size_t> current(text.size() + 1, 0);
    for (std::size_t j = 0; wholeText && j <= text.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= pattern.size(); ++i)
    {
        // Matching i pattern characters against no text at all costs i edits.
        current[0] = i;
        for (std::size_t j = 1; j <= text.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (pattern[i - 1] == text[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    // After the last swap the finished row is `previous`. A stretch may end at any column, the
    // whole text only at the last: "cat" against "concat" costs 0 as a stretch and 3 as the whole
    // text.
    return wholeText ? previous[text.size()] : *std::min_element(previous.begin(), previous.end());
}
} // namespace

bool ScreenTextShows(const std::string& text, const std::string& phrase)
{
    const std::string wanted = NormalizedScreenText(phrase);
    if (wanted.empty())
        return true;
    // The text reader confuses similar letters, so one edit is forgiven up to five characters and
    // two beyond: "logln" still shows "login". Spaces count towards the length.
    const std::size_t misreads = wanted.size() <= 5 ? 1 : 2;
    return FewestEdits(NormalizedScreenText(text), wanted) <= misreads;
}

std::vector<ScreenTextBox> ScreenTextPlaces(const std::string& tsv, const std::string& phrase)
{
    std::vector<ScreenTextBox> places;
    // An empty phrase has no place, whereas ScreenTextShows counts it as shown.
    const std::string wanted = NormalizedScreenText(phrase);
    if (wanted.empty())
        return places;
    const std::size_t misreads = wanted.size() <= 5 ? 1 : 2;
    // Normalized words are parted by exactly one space, so "log in" gives 2. The search below
    // compares runs of exactly this many read words.
    const auto words = static_cast<std::size_t>(std::count(wanted.begin(), wanted.end(), ' ') + 1);
    struct Word
    {
        std::string line; // block, paragraph and line numbers
        ScreenTextBox box;
        std::string text;
    };
    std::vector<Word> read;
    std::istringstream lines(tsv);
    std::string row;
    while (std::getline(lines, row))
    {
        std::vector<std::string> cells;
        std::istringstream fields(row);
        std::string cell;
        // An empty last field yields no cell, so a word row without text comes out one cell short
        // and fails the size test below.
        while (std::getline(fields, cell, '\t'))
            cells.push_back(cell);
        // Level 5 rows are words; the header and the layout rows are not.
        if (cells.size() < 12 || cells[0] != "5" || NormalizedScreenText(cells[11]).empty())
            continue;
        try
        {
            // The dots keep the numbers apart: 1.12.3 and 11.2.3 are different lines. Cells 6 to 9
            // are left, top, width and height in pixels, and std::stoi throws on one that is no
            // number.
            read.push_back({cells[2] + "." + cells[3] + "." + cells[4],
                            {std::stoi(cells[6]), std::stoi(cells[7]), std::stoi(cells[8]), std::stoi(cells[9])},
                            NormalizedScreenText(cells[11])});
        }
        catch (const std::exception&)
        {
            continue; // a malformed row names no place
        }
    }
    // Adding on the left side keeps the unsigned arithmetic from wrapping when fewer words were
    // read than the phrase has.
    for (std::size_t first = 0; first + words <= read.size(); ++first)
    {
        std::string joined = read[first].text;
        bool oneLine = true;
        for (std::size_t i = first + 1; i < first + words; ++i)
        {
            oneLine = oneLine && read[i].line == read[first].line;
            joined += " " + read[i].text;
        }
        // The whole run against the whole phrase: no stretch of a longer word.
        if (!oneLine || FewestEdits(joined, wanted, true) > misreads)
            continue;
        const ScreenTextBox& start = read[first].box;
        const ScreenTextBox& last = read[first + words - 1].box;
        // The box runs from the first word's left edge to the last word's right edge: words at 100
        // (40 wide) and 150 (60 wide) give a width of 110. Top and height are the first word's.
        places.push_back({start.left, start.top, last.left + last.width - start.left, start.height});
    }
    // The reader's order of scattered blocks is not the screen's.
    std::sort(places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) {
        // Tops are compared exactly, so of two places in one row the one a pixel higher comes
        // first even if it lies further right.
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return places;
}

ScreenSession::ScreenSession(ProgramCopy& program) : m_program(program) {}

// A test that returns early still leaves no program or server behind. After an explicit Stop both
// process ids are -1, and this call does nothing.
ScreenSession::~ScreenSession()
{
    (void)Stop();
}

// Prepares the authority file, starts Xvfb with it, learns the display number and builds the
// environment that the tools run in. RunOnScreen relies on m_environment, so no tool can be used
// on the screen before this has succeeded.
bool ScreenSession::StartScreen()
{
    // One entry of the wildcard family with no address and no display
    // number: it holds for whichever display the server picks, on any host
    // name, so nothing of it waits for the display to be known.
    const std::filesystem::path authority = m_program.Dir().Path() / "xauthority";
    {
        std::random_device random;
        std::string cookie;
        for (int i = 0; i < 16; ++i)
            cookie.push_back(static_cast<char>(random() & 0xFF));
        // An authority field is its length in two bytes, high byte first, then its bytes: the 18
        // characters of the protocol name are preceded by 0 and 18. An empty field is just two
        // zero bytes.
        const auto field = [](const std::string& bytes) {
            return std::string{static_cast<char>(bytes.size() >> 8), static_cast<char>(bytes.size() & 0xFF)} + bytes;
        };
        std::ofstream file(authority, std::ios::binary | std::ios::trunc);
        file << "\xFF\xFF" << field("") << field("") << field("MIT-MAGIC-COOKIE-1") << field(cookie);
        // Flushing makes a failed write show here; left to the stream's destructor it would go
        // unnoticed.
        if (!file.flush())
        {
            m_error = "the screen's authority file could not be written";
            return false;
        }
        std::filesystem::permissions(authority, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    // The server writes the display it took to this pipe once it accepts
    // clients: no display is guessed, and none is shared with another run.
    int pipeEnds[2];
    // With close-on-exec on both ends the server inherits only the copy that dup2 makes at
    // kDisplayFd.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        m_error = "no pipe for the screen's display";
        return false;
    }
    constexpr int kDisplayFd = 3;
    const std::string log = (m_program.Dir().Path() / "xvfb.txt").string();
    // Each tool call is a client that comes and goes. With -noreset the server does not start
    // afresh when the last client leaves.
    std::vector<std::string> all{"Xvfb",    "-displayfd", std::to_string(kDisplayFd), "-nolisten", "tcp",
                                 "-noreset", "-auth",     authority.string(),         "-screen",   "0",
                                 std::to_string(m_screenWidth) + "x" + std::to_string(m_screenHeight) + "x24"};
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A write end that already is the server's descriptor keeps its
    // close-on-exec flag through dup2; move it out of the way first.
    if (pipeEnds[1] == kDisplayFd)
    {
        const int moved = fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, kDisplayFd + 1);
        close(pipeEnds[1]);
        pipeEnds[1] = moved;
    }
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kDisplayFd);
    // If moving the descriptor failed, it is -1 here and the start counts as failed without a
    // spawn.
    const int spawned = pipeEnds[1] < 0 ? -1 : posix_spawnp(&m_serverPid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This process must give up its write end before reading: while it is open, a server that
    // ended early would cause no end of file, and the loop below would wait out its full time.
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        m_serverPid = -1;
        m_error = "Xvfb did not start";
        return false;
    }

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    // The number may arrive in pieces, and only the line end shows that it is complete: "12" could
    // be the start of "123".
    while (number.find('\n') == std::string::npos)
    {
        // Each poll gets what is left until one fixed deadline, so pieces that trickle in do not
        // lengthen the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[16];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break; // the server ended without naming a display
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    // The server may still be running at this point. m_serverPid is kept, so Stop or the
    // destructor ends it.
    if (number.find('\n') == std::string::npos)
    {
        m_error = "Xvfb named no display:\n" + ReadWholeFile(log);
        return false;
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(m_display));
    m_environment.insert(QStringLiteral("XAUTHORITY"), QString::fromStdString(authority.string()));
    // The text reader runs OpenMP threads that spin while they wait: beside
    // a full test run on every core, one reading then took longer than the
    // tools are given. One thread reads a screen in about the same time,
    // at a third of the CPU.
    m_environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    return true;
}

void ScreenSession::StopScreen()
{
    // The check also protects the kill below: an id of 0 or -1 would signal a whole group of
    // processes instead of one.
    if (m_serverPid <= 0)
        return;
    (void)kill(m_serverPid, SIGTERM);
    (void)ProgramCopy::Wait(m_serverPid, std::chrono::seconds(30));
    m_serverPid = -1;
}

// Only this way of starting applies m_programChanges; a direct StartCommand gets just the changes
// it is handed.
bool ScreenSession::Start(const std::vector<std::string>& args)
{
    std::vector<std::string> command{m_program.Program().string()};
    command.insert(command.end(), args.begin(), args.end());
    return StartCommand(command, m_programChanges);
}

bool ScreenSession::StartCommand(const std::vector<std::string>& command,
                                 const ProgramCopy::EnvironmentChanges& changes)
{
    if (!StartScreen())
        return false;
    // The program picks the X platform itself, as on a desktop: the test's
    // own offscreen platform is not handed down.
    ProgramCopy::EnvironmentChanges all = changes;
    // These entries are set after the caller's changes were copied, so they win over the same
    // names in `changes`.
    all["DISPLAY"] = m_display;
    all["XAUTHORITY"] = m_environment.value(QStringLiteral("XAUTHORITY")).toStdString();
    all["QT_QPA_PLATFORM"] = std::nullopt;
    m_programPid = m_program.StartCommand(command, all);
    // The exit code of an earlier start would make ProgramEnded report the new program as ended.
    m_programExit.reset();
    if (m_programPid <= 0)
    {
        m_error = "the program did not start";
        StopScreen();
        return false;
    }
    return true;
}

// Looks without blocking whether the program has ended. A process can be collected only once, so
// the first successful look keeps the code in m_programExit and later calls answer from there.
bool ScreenSession::ProgramEnded()
{
    if (m_programExit)
        return true;
    if (m_programPid <= 0)
        return false;
    int status = 0;
    // With WNOHANG the result is 0 while the program runs and -1 on an error; both count as not
    // ended.
    if (waitpid(m_programPid, &status, WNOHANG) != m_programPid)
        return false;
    m_programExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

// For the wait loops: they stop at once when the program is gone, and its exit code becomes the
// reported reason.
bool ScreenSession::ProgramGone()
{
    if (!ProgramEnded())
        return false;
    m_error = "the program ended with code " + std::to_string(*m_programExit);
    return true;
}

// Gives the program's exit code, -1 when none was started or it did not exit normally, and -2 when
// it had to be killed. The program goes first, because losing its display would end it by itself
// and change the code.
int ScreenSession::Stop()
{
    int code = -1;
    if (m_programPid > 0)
    {
        // An ended program has been collected by now, and its id may already belong to another
        // process, so it is neither signalled nor waited for again.
        if (ProgramEnded())
            code = *m_programExit;
        else
        {
            (void)kill(m_programPid, SIGTERM);
            // A program that does not end is killed: nothing of this test may
            // go on using the loopback server of the next one.
            code = ProgramCopy::Wait(m_programPid, std::chrono::seconds(60));
        }
        m_programPid = -1;
    }
    StopScreen();
    return code;
}

bool ScreenSession::RunOnScreen(const QString& command, const QStringList& args, QString* output)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(command, args);
    // waitForFinished also returns false for a tool that could not be started, such as one not
    // installed; that case is reported in the same words.
    if (!process.waitForFinished(kToolMs))
    {
        process.kill();
        process.waitForFinished(kToolMs);
        m_error = command.toStdString() + " did not end";
        return false;
    }
    // The output is handed over before the exit code is checked, so a caller's string can be
    // filled although the result is false.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    {
        m_error = command.toStdString() + " " + args.join(QLatin1Char(' ')).toStdString() + " failed: " +
                  QString::fromUtf8(process.readAllStandardError()).toStdString();
        return false;
    }
    return true;
}

std::string ScreenSession::StartAndWaitForScreen(const std::string& name,
                                                 const std::function<bool(const std::string&)>& holds)
{
    if (!Start())
        return {};
    const std::string window = WaitForWindow("Orvanel Administrator");
    if (window.empty())
    {
        // The earlier text is kept behind the new one, as it may hold the program's exit code.
        m_error = "no window of that title\n" + m_error;
        return {};
    }
    return WaitForScreen(name, holds) ? window : std::string();
}

// Waits for the login form, then types into it. The steps are chained, so after a failed one no
// further keys are sent. A returned window means that the keys went out, not that the login was
// accepted.
std::string ScreenSession::StartAndLogIn(const std::string& name, const std::string& profileTitle,
                                         const std::string& login, const std::string& password)
{
    const std::string window = StartAndWaitForScreen(name, [&](const std::string& text) {
        return ScreenTextShows(text, "Password") && ScreenTextShows(text, profileTitle);
    });
    if (window.empty())
        return {};
    // The focus starts in the empty login field; the password field follows.
    if (!Focus(window) || !Type(login) || !Key({"Tab"}) || !Type(password) || !Key({"Return"}))
        return {};
    return window;
}

std::string ScreenSession::StartAndLogInToMainArea(const std::string& name, const std::string& profileTitle,
                                                   const std::string& login, const std::string& password)
{
    const std::string window = StartAndLogIn(name + "-form", profileTitle, login, password);
    if (window.empty())
        return {};
    // The password label must be gone as well as the new text present, so the form itself cannot
    // pass for the main area.
    if (!WaitForScreen(name + "-connections", [](const std::string& text) {
            return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Connections");
        }))
        return {};
    return window;
}

std::string ScreenSession::WaitForWindow(const std::string& title)
{
    std::string window;
    (void)testsupport::WaitFor(
        [&] {
            // True only ends the waiting here; `window` is still empty, and that is what tells the
            // caller of the failure.
            if (ProgramGone())
                return true;
            QString found;
            // Only mapped windows: a toolkit creates hidden helper windows.
            if (!RunOnScreen(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QString::fromStdString(title)},
                             &found))
                return false;
            // xdotool prints one window id a line, and the first is taken.
            window = found.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
            return !window.empty();
        },
        kWait);
    if (!window.empty())
        m_error.clear(); // the failed searches before it showed
    return window;
}

// StartScreen runs no window manager that would give a window the focus, so it is set directly.
// With --sync the call returns once the focus has changed, and keys sent next do not get lost.
bool ScreenSession::Focus(const std::string& window)
{
    return RunOnScreen(QStringLiteral("xdotool"),
                       {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromStdString(window)});
}

bool ScreenSession::Type(const std::string& text)
{
    return RunOnScreen(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                   QStringLiteral("40"), QString::fromStdString(text)});
}

// The keys are pressed one after another; a combination is a single entry, such as "ctrl+a".
bool ScreenSession::Key(const std::vector<std::string>& keys)
{
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    for (const std::string& key : keys)
        args << QString::fromStdString(key);
    return RunOnScreen(QStringLiteral("xdotool"), args);
}

// The picture lies beside the test's executable and not in the program's folder. A repeated
// reading overwrites it, so the last state seen remains.
QString ScreenSession::Capture(const std::string& name)
{
    const QString shot = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromStdString(name) +
                         QStringLiteral(".png");
    if (!RunOnScreen(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot}))
        return QString();
    return shot;
}

bool ScreenSession::Read(const std::string& name, Band band, bool table, QString& output)
{
    QString shot = Capture(name);
    if (shot.isEmpty())
        return false;
    // A height of 0 stands for the whole screen. Cropping comes before enlarging, so the band is
    // given in screen pixels.
    if (band.height > 0)
    {
        QString cropped = shot;
        cropped.replace(QStringLiteral(".png"), QStringLiteral("-band.png"));
        // A band of height 30 at top 40 gives "x30+0+40", the full width; with a width of 200 it
        // is "200x30+0+40". The +repage drops the offset that the crop would otherwise leave in
        // the picture.
        if (!RunOnScreen(QStringLiteral("convert"),
                         {shot, QStringLiteral("-crop"),
                          (band.width > 0 ? QString::number(band.width) : QString()) +
                              QStringLiteral("x%1+%2+%3").arg(band.height).arg(band.left).arg(band.top),
                          QStringLiteral("+repage"), cropped}))
            return false;
        shot = cropped;
    }
    // Small interface text reads better enlarged; a magnification of 3 gives "300%".
    // WaitForPlacesIn has to divide its boxes by the same factor.
    if (m_magnification > 1)
    {
        QString enlarged = shot;
        enlarged.replace(QStringLiteral(".png"), QStringLiteral("-enlarged.png"));
        if (!RunOnScreen(QStringLiteral("convert"),
                         {shot, QStringLiteral("-resize"), QStringLiteral("%1%").arg(m_magnification * 100), enlarged}))
            return false;
        shot = enlarged;
    }
    // Sparse text: the words of a window lie scattered, not in one column
    // of a page.
    QStringList args{shot, QStringLiteral("stdout"), QStringLiteral("-l"), QString::fromStdString(m_textLanguages),
                     QStringLiteral("--psm"), QStringLiteral("11")};
    if (table)
        args << QStringLiteral("tsv");
    return RunOnScreen(QStringLiteral("tesseract"), args, &output);
}

bool ScreenSession::WaitForText(const std::string& name, Band band, const std::function<bool(const std::string&)>& holds,
                                std::chrono::seconds limit)
{
    m_lastText.clear();
    const bool held = testsupport::WaitFor(
        [&] {
            if (ProgramGone())
                return true;
            QString text;
            if (!Read(name, band, false, text))
                return false;
            m_lastText = text.toStdString();
            return holds(m_lastText);
        },
        limit);
    // The wait also ends with true when the program is gone, so that is checked again. On success
    // the errors of readings that failed in between are dropped.
    if (held && !ProgramEnded())
    {
        m_error.clear();
        return true;
    }
    return false;
}

bool ScreenSession::WaitForPlacesIn(const std::string& name, Band band, const std::string& phrase,
                                    std::vector<ScreenTextBox>& places, std::size_t atLeast, std::chrono::seconds limit)
{
    places.clear();
    const bool found = testsupport::WaitFor(
        [&] {
            if (ProgramGone())
                return true;
            QString table;
            if (!Read(name, band, true, table))
                return false;
            places = ScreenTextPlaces(table.toStdString(), phrase);
            for (ScreenTextBox& place : places)
            {
                // Back from the enlarged band to screen pixels: with a magnification of 2 and a
                // band at 200, 100, a box at 50, 30 lies at 225, 115, where a click can go.
                place.left = place.left / m_magnification + band.left;
                place.top = place.top / m_magnification + band.top;
                place.width /= m_magnification;
                place.height /= m_magnification;
            }
            return places.size() >= atLeast;
        },
        limit);
    if (found && !ProgramEnded())
    {
        m_error.clear();
        return true;
    }
    // Added to the earlier text, which may name a failed tool or the program's exit code. `places`
    // keeps what the last reading found, possibly fewer than `atLeast`.
    m_error += "\n\"" + phrase + "\" was not found on the screen";
    return false;
}

bool ScreenSession::WaitForScreen(const std::string& name, const std::function<bool(const std::string&)>& holds,
                                  std::chrono::seconds limit)
{
    return WaitForText(name, {}, holds, limit);
}

bool ScreenSession::WaitForTabOnScrollingBar(const std::string& name, const std::string& phrase, int x, int y,
                                             std::vector<ScreenTextBox>& places)
{
    // Each miss turns the wheel one notch, six times down and then six times up, with a short wait
    // for every position. The call after the loop reads the position that the last turn left.
    for (int turn = 0; turn < 12; ++turn)
    {
        if (WaitForPlaces(name, phrase, places, 1, std::chrono::seconds(4)))
            return true;
        if (!Wheel(x, y, turn < 6 ? 1 : -1))
            return false;
    }
    return WaitForPlaces(name, phrase, places);
}

bool ScreenSession::WaitForPlaces(const std::string& name, const std::string& phrase,
                                  std::vector<ScreenTextBox>& places, std::size_t atLeast, std::chrono::seconds limit)
{
    return WaitForPlacesIn(name, {}, phrase, places, atLeast, limit);
}

bool ScreenSession::WaitForBand(const std::string& name, int top, int height,
                                const std::function<bool(const std::string&)>& holds, std::chrono::seconds limit)
{
    // A negative top, as from a place near the screen's edge, becomes 0 while the height stays:
    // top -5 with height 30 reads rows 0 to 29.
    return WaitForText(name, {std::max(0, top), height}, holds, limit);
}

bool ScreenSession::WaitForArea(const std::string& name, int left, int top, int width, int height,
                                const std::function<bool(const std::string&)>& holds, std::chrono::seconds limit)
{
    // The width is at least 1, because Read takes 0 as the full width.
    return WaitForText(name, {std::max(0, top), height, std::max(0, left), std::max(1, width)}, holds, limit);
}

bool ScreenSession::WaitForPlacesInBand(const std::string& name, int top, int height, const std::string& phrase,
                                        std::vector<ScreenTextBox>& places, std::size_t atLeast,
                                        std::chrono::seconds limit)
{
    return WaitForPlacesIn(name, {std::max(0, top), height}, phrase, places, atLeast, limit);
}

// xdotool numbers the left button 1, the right one 3, and the wheel's
// turns up and down the buttons 4 and 5.
bool ScreenSession::Click(int x, int y)
{
    return ClickButton(x, y, 1);
}

bool ScreenSession::RightClick(int x, int y)
{
    return ClickButton(x, y, 3);
}

bool ScreenSession::Wheel(int x, int y, int notches)
{
    // X reports the wheel as buttons: 4 up, 5 down.
    return TurnWheel(x, y, notches, notches < 0 ? 4 : 5);
}

bool ScreenSession::WheelSideways(int x, int y, int notches)
{
    // 6 left, 7 right.
    return TurnWheel(x, y, notches, notches < 0 ? 6 : 7);
}

bool ScreenSession::TurnWheel(int x, int y, int notches, int button)
{
    // Nothing to turn counts as done, and the pointer stays where it was.
    if (notches == 0)
        return true;
    // The sign has already chosen the button, so only the amount is left: -3 notches are three
    // clicks of button 4. Moving and clicking in one call sends the turns to what lies at that
    // point.
    return RunOnScreen(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                        QStringLiteral("--repeat"), QString::number(notches < 0 ? -notches : notches),
                        QStringLiteral("--delay"), QStringLiteral("40"), QString::number(button)});
}

bool ScreenSession::ClickButton(int x, int y, int button)
{
    return RunOnScreen(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                                   QStringLiteral("click"), QString::number(button)});
}

std::string ScreenSession::Error() const
{
    // The logs are read at the time of the call. Another StartScreen empties the server's log, so
    // ask before starting again.
    return m_error + "\nprogram errors:\n" + m_program.Errors() + "\nscreen errors:\n" +
           ReadWholeFile((m_program.Dir().Path() / "xvfb.txt").string());
}
} // namespace guitest
