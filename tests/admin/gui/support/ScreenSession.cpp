#include "support/ScreenSession.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include "WaitFor.h"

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
    std::vector<std::size_t> current(text.size() + 1, 0);
    for (std::size_t j = 0; wholeText && j <= text.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= pattern.size(); ++i)
    {
        current[0] = i;
        for (std::size_t j = 1; j <= text.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (pattern[i - 1] == text[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return wholeText ? previous[text.size()] : *std::min_element(previous.begin(), previous.end());
}
} // namespace

bool ScreenTextShows(const std::string& text, const std::string& phrase)
{
    const std::string wanted = NormalizedScreenText(phrase);
    if (wanted.empty())
        return true;
    const std::size_t misreads = wanted.size() <= 5 ? 1 : 2;
    return FewestEdits(NormalizedScreenText(text), wanted) <= misreads;
}

std::vector<ScreenTextBox> ScreenTextPlaces(const std::string& tsv, const std::string& phrase)
{
    std::vector<ScreenTextBox> places;
    const std::string wanted = NormalizedScreenText(phrase);
    if (wanted.empty())
        return places;
    const std::size_t misreads = wanted.size() <= 5 ? 1 : 2;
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
        while (std::getline(fields, cell, '\t'))
            cells.push_back(cell);
        // Level 5 rows are words; the header and the layout rows are not.
        if (cells.size() < 12 || cells[0] != "5" || NormalizedScreenText(cells[11]).empty())
            continue;
        try
        {
            read.push_back({cells[2] + "." + cells[3] + "." + cells[4],
                            {std::stoi(cells[6]), std::stoi(cells[7]), std::stoi(cells[8]), std::stoi(cells[9])},
                            NormalizedScreenText(cells[11])});
        }
        catch (const std::exception&)
        {
            continue; // a malformed row names no place
        }
    }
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
        places.push_back({start.left, start.top, last.left + last.width - start.left, start.height});
    }
    // The reader's order of scattered blocks is not the screen's.
    std::sort(places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return places;
}

ScreenSession::ScreenSession(ProgramCopy& program) : m_program(program) {}

ScreenSession::~ScreenSession()
{
    if (m_runnerPid > 0)
        (void)Stop();
}

bool ScreenSession::Start(const std::vector<std::string>& args)
{
    const std::filesystem::path displayFile = m_program.Dir().Path() / "display.txt";
    // xvfb-run chooses the display and its authority file: the shell it runs
    // writes both and its own id, which the program keeps (exec), to a file
    // that appears whole (renamed into place).
    const std::string announce = "printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" $$ > '" +
                                 displayFile.string() + ".part' && mv '" + displayFile.string() + ".part' '" +
                                 displayFile.string() + "' && exec \"$0\" \"$@\"";
    const std::vector<std::string> runner{"xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", "sh", "-c", announce};
    // The program picks the X platform itself, as on a desktop: the test's
    // own offscreen platform is not handed down.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool hadPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    m_runnerPid = m_program.Start(args, runner);
    if (hadPlatform)
        qputenv("QT_QPA_PLATFORM", platform);
    if (m_runnerPid <= 0)
    {
        m_error = "xvfb-run did not start";
        return false;
    }
    if (!testsupport::WaitFor([&] { return std::filesystem::exists(displayFile); }, kWait))
    {
        m_error = "no display was announced";
        return false;
    }
    std::string display;
    std::string authority;
    {
        std::ifstream file(displayFile);
        std::getline(file, display);
        std::getline(file, authority);
        file >> m_programPid;
    }
    if (m_programPid <= 0 || display.empty())
    {
        m_error = "the announced display is incomplete";
        return false;
    }
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    m_environment.insert(QStringLiteral("XAUTHORITY"), QString::fromStdString(authority));
    return true;
}

int ScreenSession::Stop()
{
    if (m_runnerPid <= 0)
        return -1;
    if (m_programPid > 0)
        (void)kill(m_programPid, SIGTERM);
    else
        (void)kill(m_runnerPid, SIGTERM);
    // A program that does not end is killed with its runner: nothing of
    // this test may go on using the loopback server of the next one.
    const int code = ProgramCopy::Wait(m_runnerPid, std::chrono::seconds(60), m_programPid);
    m_runnerPid = -1;
    m_programPid = -1;
    return code;
}

bool ScreenSession::RunOnScreen(const QString& command, const QStringList& args, QString* output)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(command, args);
    if (!process.waitForFinished(kToolMs))
    {
        process.kill();
        process.waitForFinished(kToolMs);
        m_error = command.toStdString() + " did not end";
        return false;
    }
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

std::string ScreenSession::WaitForWindow(const std::string& title)
{
    std::string window;
    (void)testsupport::WaitFor(
        [&] {
            QString found;
            // Only mapped windows: a toolkit creates hidden helper windows.
            if (!RunOnScreen(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QString::fromStdString(title)},
                             &found))
                return false;
            window = found.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
            return !window.empty();
        },
        kWait);
    if (!window.empty())
        m_error.clear(); // the failed searches before it showed
    return window;
}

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

bool ScreenSession::Key(const std::vector<std::string>& keys)
{
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    for (const std::string& key : keys)
        args << QString::fromStdString(key);
    return RunOnScreen(QStringLiteral("xdotool"), args);
}

QString ScreenSession::Capture(const std::string& name)
{
    const QString shot = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromStdString(name) +
                         QStringLiteral(".png");
    if (!RunOnScreen(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot}))
        return QString();
    return shot;
}

bool ScreenSession::WaitForScreen(const std::string& name, const std::function<bool(const std::string&)>& holds,
                                  std::chrono::seconds limit)
{
    m_lastText.clear();
    const bool held = testsupport::WaitFor(
        [&] {
            const QString shot = Capture(name);
            QString text;
            // Sparse text: the words of a window lie scattered, not in one
            // column of a page.
            if (shot.isEmpty() || !RunOnScreen(QStringLiteral("tesseract"),
                                               {shot, QStringLiteral("stdout"), QStringLiteral("-l"),
                                                QStringLiteral("eng"), QStringLiteral("--psm"), QStringLiteral("11")},
                                               &text))
                return false;
            m_lastText = text.toStdString();
            return holds(m_lastText);
        },
        limit);
    if (held)
        m_error.clear();
    return held;
}

bool ScreenSession::WaitForPlaces(const std::string& name, const std::string& phrase,
                                  std::vector<ScreenTextBox>& places, std::size_t atLeast, std::chrono::seconds limit)
{
    const bool found = testsupport::WaitFor(
        [&] {
            const QString shot = Capture(name);
            QString table;
            if (shot.isEmpty() ||
                !RunOnScreen(QStringLiteral("tesseract"),
                             {shot, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("eng"),
                              QStringLiteral("--psm"), QStringLiteral("11"), QStringLiteral("tsv")},
                             &table))
                return false;
            places = ScreenTextPlaces(table.toStdString(), phrase);
            return places.size() >= atLeast;
        },
        limit);
    if (found)
        m_error.clear();
    else
        m_error += "\"" + phrase + "\" was not found on the screen";
    return found;
}

bool ScreenSession::Click(int x, int y)
{
    return RunOnScreen(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                                   QStringLiteral("click"), QStringLiteral("1")});
}

std::string ScreenSession::Error() const
{
    return m_error + "\nprogram errors:\n" + m_program.Errors();
}
} // namespace guitest
