#include "Scenario.h"

#include "Program.h"
#include "ProgramPlaces.h"
#include "ScreenProbe.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

extern char** environ;

namespace xbench {

namespace {

void Report(const std::string& key, double value)
{
    std::printf("%s %.3f\n", key.c_str(), value);
    std::fflush(stdout);
}

// A repaint's time and waves; a click that drew nothing is reported as such.
void ReportSettle(const std::string& key, const Settle& settle, const ProbeOptions& options)
{
    if (const auto last = settle.LastRepaint()) {
        Report(key + "_ms", last->count());
        Report(key + "_waves", settle.Waves(options.waveGap));
    } else {
        Report(key + "_unpainted", 1);
    }
}

// A time, or that nothing was drawn.
void ReportFirst(const std::string& key, std::optional<Millis> time)
{
    if (time)
        Report(key + "_ms", time->count());
    else
        Report(key + "_unpainted", 1);
}

// The screen as it is now, as DIR/NAME.png (when pictures are asked for).
void Snapshot(const ProbeOptions& options, const std::string& name)
{
    if (options.shotsDir.empty())
        return;
    const std::string path = options.shotsDir + "/" + name + ".png";
    char* argv[] = {const_cast<char*>("import"), const_cast<char*>("-window"), const_cast<char*>("root"),
        const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) == 0)
        waitpid(pid, nullptr, 0);
}

class Session {
public:
    explicit Session(const ProbeOptions& options) : m_options(options) {}

    // Starts the command and waits for its first screen to settle.
    Settle Launch()
    {
        m_windowsBefore = m_probe.WindowsShownSoFar();
        const auto start = Clock::now();
        m_program.emplace(m_options.command);
        // The read at connect may start before the first screen has been
        // quiet for long: its progress window (the program's second window)
        // ends the first screen.
        Settle settle = m_probe.AwaitQuiet(
            start, m_options.quiet, m_options.patience, true, [this] { return ProgressWindowSeen(); });
        Require(settle.quiet, "the first screen never settled");
        return settle;
    }

    // Waits for the program's read of the device at connect: its progress
    // window shows (perhaps already while the first screen settled) and goes
    // again, and the screen settles.
    void AwaitConnect()
    {
        const auto main = AwaitMainWindow();
        Require(m_probe.AwaitState([this] { return ProgressWindowSeen(); }, m_options.patience),
            "no progress window of the read at connect");
        Require(m_probe.AwaitState([&] { return !OthersShown(main); }, m_options.patience),
            "the read at connect never ended");
        Require(m_probe.AwaitQuiet(Clock::now(), m_options.quiet, m_options.patience).quiet,
            "the screen never settled after connect");
        const auto origin = m_probe.OriginOf(main);
        Require(origin.has_value(), "the main window has no place");
        m_origin = *origin;
    }

    // Points at `place`, lets any hover drawing settle, then clicks as a
    // hand does: presses, lets the pressed look settle, releases, and
    // gathers the repaint the release causes (a program acts on it).
    // Pressed and released in one instant, the two would race: whether the
    // pressed look is drawn as a picture of its own before the release is
    // read says nothing about the program.
    Settle ClickAt(ScreenPoint place)
    {
        const ScreenPoint at = OnScreen(place);
        m_probe.AwaitQuiet(m_probe.MoveTo(at), m_options.quiet, m_options.patience);
        m_probe.AwaitQuiet(m_probe.Press(), m_options.quiet, m_options.patience);
        return m_probe.AwaitQuiet(m_probe.Release(), m_options.quiet, m_options.patience);
    }

    // Presses on `place`, moves down step by step and back up again, and
    // gathers each move's repaint: its first drawing on the graph
    // (KEY_graph_ms); the move's own drawing (KEY_ms), up to the wave that
    // redraws the band's number fields or the preset name; the fields
    // (KEY_notice_ms) and the name (KEY_renamed_ms) when they came before
    // the move settled. Neither follows the move itself: the fields follow
    // the graph's notice, at most five times a second, and the name turns
    // "Custom" once the device has taken the first change.
    void Drag(ScreenPoint place, ScreenRect graph, ScreenRect fields, ScreenRect name, const std::string& key)
    {
        graph = OnScreen(graph);
        const std::array<ScreenRect, 2> followers{OnScreen(fields), OnScreen(name)};
        ScreenPoint at = OnScreen(place);
        m_probe.AwaitQuiet(m_probe.MoveTo(at), m_options.quiet, m_options.patience);
        m_probe.AwaitQuiet(m_probe.Press(), m_options.quiet, m_options.patience);
        const int half = m_options.moves / 2;
        for (int move = 0; move < m_options.moves; ++move) {
            at.y += move < half ? places::kDragStep : -places::kDragStep;
            const Settle settle = m_probe.AwaitQuiet(m_probe.MoveTo(at), m_options.dragQuiet, m_options.patience);
            ReportFirst(key + "_graph", settle.FirstRepaintIn(graph));
            ReportFirst(key, settle.LastRepaintBeforeWaveIn(followers, m_options.waveGap));
            if (const auto notice = settle.FirstRepaintIn(followers[0]))
                Report(key + "_notice_ms", notice->count());
            if (const auto renamed = settle.FirstRepaintIn(followers[1]))
                Report(key + "_renamed_ms", renamed->count());
            if (move == half - 1)
                Snapshot(m_options, "drag");
        }
        m_probe.AwaitQuiet(m_probe.Release(), m_options.quiet, m_options.patience);
    }

    void ReportMemory(const std::string& key)
    {
        const auto mib = m_program->ResidentMiB();
        Require(mib.has_value(), "the program's memory cannot be read");
        Report(key, *mib);
    }

    void Require(bool holds, const char* what)
    {
        if (!holds || !m_program->Running())
            throw std::runtime_error(m_program->Running() ? what : "the program has ended");
    }

private:
    Window AwaitMainWindow()
    {
        Require(m_probe.AwaitState([&] { return m_probe.ShownWindowNamed(places::kMainWindowName).has_value(); },
                    m_options.patience),
            "no main window");
        return *m_probe.ShownWindowNamed(places::kMainWindowName);
    }

    // The progress window of the read at connect is the second window the
    // program shows.
    bool ProgressWindowSeen() const { return m_probe.WindowsShownSoFar() - m_windowsBefore >= 2; }

    bool OthersShown(Window main) const
    {
        for (Window w : m_probe.ShownWindows()) {
            if (w != main)
                return true;
        }
        return false;
    }

    ScreenPoint OnScreen(ScreenPoint place) const { return {m_origin.x + place.x, m_origin.y + place.y}; }
    ScreenRect OnScreen(ScreenRect area) const
    {
        return {m_origin.x + area.x, m_origin.y + area.y, area.width, area.height};
    }

    const ProbeOptions& m_options;
    ScreenProbe m_probe;
    std::optional<Program> m_program;
    int m_windowsBefore = 0;
    ScreenPoint m_origin{0, 0};
};

} // namespace

int RunLaunch(const ProbeOptions& options)
{
    ScreenProbe probe;
    const auto start = Clock::now();
    Program program(options.command);
    const Settle settle = probe.AwaitQuiet(start, options.quiet, options.patience, true);
    if (!settle.quiet)
        throw std::runtime_error("the window never settled");
    ReportSettle("launch", settle, options);
    Snapshot(options, "launch");
    return 0;
}

int RunSession(const ProbeOptions& options)
{
    Session session(options);
    ReportSettle("launch", session.Launch(), options);
    Snapshot(options, "launch");
    session.AwaitConnect();
    session.ReportMemory("rss_connect_mib");
    Snapshot(options, "connected");

    // The first click on the mixer page's button is its first visit.
    for (int i = 0; i < options.clicks; ++i) {
        ReportSettle(i == 0 ? "first_mixer" : "to_mixer", session.ClickAt(places::kMixerPageButton), options);
        if (i == 0)
            Snapshot(options, "mixer");
        ReportSettle("back_to_output", session.ClickAt(places::kOutputPageButton), options);
    }
    Snapshot(options, "back-to-output");

    for (int i = 0; i < 2 * options.clicks; ++i) {
        ReportSettle("select_output", session.ClickAt(places::kOutputSelect[i % 2 == 0 ? 1 : 0]), options);
        if (i == 0)
            Snapshot(options, "out2");
    }

    session.Drag(places::kBandHandle, places::kGraph, places::kBandFields, places::kPresetName, "drag");

    for (int output = places::kShownOutputs - 1; output >= 0; --output)
        session.ClickAt(places::kOutputSelect[output]);
    session.ReportMemory("rss_used_mib");
    Snapshot(options, "all-outputs");
    return 0;
}

} // namespace xbench
