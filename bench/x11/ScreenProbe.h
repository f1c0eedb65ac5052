#pragma once
// The X server as the user's eyes and hands: XTEST makes the clicks and the
// pointer moves, DAMAGE on the root window reports every drawing on the
// screen (any window's), and the root's structure notices tell which
// top-level windows are shown. Each damage notice is stamped with the
// monotonic clock as it arrives.
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <vector>

namespace xbench {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

struct ScreenPoint {
    int x;
    int y;
};

struct ScreenRect {
    int x;
    int y;
    int width;
    int height;

    bool Meets(const ScreenRect& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

// One damage notice: when it arrived and what was drawn.
struct Damage {
    Clock::time_point arrival;
    ScreenRect area;
};

// The drawing that followed a moment, up to the first quiet period.
struct Settle {
    Clock::time_point since;
    std::vector<Damage> damage; // in order of arrival
    bool quiet = false;         // false: the patience ran out first

    // From `since` to the last damage; nothing if nothing was drawn.
    std::optional<Millis> LastRepaint() const;
    // From `since` to the first damage that touches `area`.
    std::optional<Millis> FirstRepaintIn(const ScreenRect& area) const;
    // Bursts of damage: notices less than `gap` apart belong to one wave.
    int Waves(Millis gap) const;
    // From `since` to the last damage before the first wave that touches
    // any of `areas` (to the last damage when none does); nothing if nothing
    // was drawn before that wave.
    std::optional<Millis> LastRepaintBeforeWaveIn(std::span<const ScreenRect> areas, Millis gap) const;
};

class ScreenProbe {
public:
    // Opens $DISPLAY; throws std::runtime_error when it or an extension is missing.
    ScreenProbe();
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    // Gathers damage from `since` until `quiet` passes without any, or until
    // `patience` is over. With `awaitFirst` the quiet period only starts
    // counting at the first damage (a window that has not drawn yet is not
    // quiet). A `cut` that comes to hold ends the gathering there, as settled:
    // what follows belongs to something else.
    Settle AwaitQuiet(Clock::time_point since, Millis quiet, Millis patience, bool awaitFirst = false,
        const std::function<bool()>& cut = {});
    // Waits (handling damage and window notices) until `done` holds or the
    // patience is over; returns whether it holds.
    template <class Done>
    bool AwaitState(Done done, Millis patience)
    {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(patience);
        while (!done()) {
            if (!Pump(deadline))
                return done();
        }
        return true;
    }

    // Synthesised input; each returns the moment the server has taken it.
    Clock::time_point MoveTo(ScreenPoint p);
    Clock::time_point Press();
    Clock::time_point Release();

    // Top-level windows shown now, and how many have been shown so far.
    const std::set<Window>& ShownWindows() const { return m_shown; }
    int WindowsShownSoFar() const { return m_shownSoFar; }
    std::string NameOf(Window w) const;
    // The screen position of a shown top-level window's client area.
    std::optional<ScreenPoint> OriginOf(Window w) const;
    // The first shown top-level window with this name.
    std::optional<Window> ShownWindowNamed(const std::string& name) const;

private:
    // Handles what arrives until `deadline`; false when nothing did.
    bool Pump(Clock::time_point deadline);
    void Handle(const XEvent& event, Clock::time_point arrival);
    // Waits for the server to have handled every request, drops the damage
    // it reported before that, and returns the moment.
    Clock::time_point Synced();

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEventBase = 0;
    unsigned long m_damage = 0;
    std::set<Window> m_shown;
    int m_shownSoFar = 0;
    std::vector<Damage>* m_damageSink = nullptr; // the Settle being gathered
};

} // namespace xbench
