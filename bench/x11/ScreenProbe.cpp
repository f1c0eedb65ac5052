/*
 * Watches an X display through one connection: XTEST injects pointer moves and button-1 presses, a
 * raw DAMAGE object on the root window reports drawing, and substructure notices on the root keep
 * the set of viewable top-level windows. Every event read goes through Handle, which stamps damage
 * with the moment it was taken off the queue and appends it to the Settle that AwaitQuiet has
 * installed as sink; at any other time damage is dropped. Each input call ends with Synced, which
 * waits for the server and discards what it had already reported, so a following AwaitQuiet sees
 * only later drawing. The Settle queries then reduce the gathered notices to milliseconds counted
 * from its starting moment.
 */
#include "ScreenProbe.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace xbench {

namespace {

// A window can go between listing it and asking for its name: such errors
// are expected and say nothing about the program measured.
int IgnoreXError(Display*, XErrorEvent*)
{
    // Returning zero lets Xlib carry on instead of running its default handler, which ends the
    // process.
    return 0;
}

} // namespace

std::optional<Millis> Settle::LastRepaint() const
{
    if (damage.empty())
        return std::nullopt;
    // Clamped at zero: `since` comes from the caller, and a notice read before it would otherwise
    // give a negative time.
    return std::max(Millis(damage.back().arrival - since), Millis(0));
}

std::optional<Millis> Settle::FirstRepaintIn(const ScreenRect& area) const
{
    // Notices are in arrival order, so the first overlap found is the earliest; Meets uses
    // exclusive right and bottom edges, so rectangles that only share a border do not count.
    for (const Damage& d : damage) {
        if (d.area.Meets(area))
            return std::max(Millis(d.arrival - since), Millis(0));
    }
    return std::nullopt;
}

int Settle::Waves(Millis gap) const
{
    int waves = 0;
    for (std::size_t i = 0; i < damage.size(); ++i) {
        // Example with gap 20 and arrivals at 0, 5, 40 and 42 ms: 0 counts, 5 does not, 40 counts
        // (35 after the previous one), 42 does not, giving 2 waves; an empty list gives 0.
        if (i == 0 || Millis(damage[i].arrival - damage[i - 1].arrival) >= gap)
            ++waves;
    }
    return waves;
}

std::optional<Millis> Settle::LastRepaintBeforeWaveIn(std::span<const ScreenRect> areas, Millis gap) const
{
    const auto touches = [&](const Damage& d) {
        return std::any_of(areas.begin(), areas.end(), [&](const ScreenRect& a) { return d.area.Meets(a); });
    };
    // After this scan `end` is the first notice touching any area, or the size when none does, in
    // which case the range runs to the last notice.
    std::size_t end = 0;
    while (end < damage.size() && !touches(damage[end]))
        ++end;
    if (end < damage.size()) {
        // Steps back to the start of that notice's wave. Example with gap 20 and arrivals 0, 30
        // and 35 where only the third touches: end=2, 35-30 is under 20 so end=1, 30-0 is not, so
        // the answer is the notice at 0 ms.
        while (end > 0 && Millis(damage[end].arrival - damage[end - 1].arrival) < gap)
            --end;
    }
    // Nothing drawn before the wave, or nothing drawn at all, gives no time.
    if (end == 0)
        return std::nullopt;
    return std::max(Millis(damage[end - 1].arrival - since), Millis(0));
}

ScreenProbe::ScreenProbe()
{
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr)
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    // Set before any per-window request, so the queries here and in NameOf and OriginOf carry on
    // when a window disappears under them.
    XSetErrorHandler(IgnoreXError);
    m_root = DefaultRootWindow(m_display);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    // The event base is kept because damage notices arrive as this base plus XDamageNotify, which
    // Handle compares against.
    if (!XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase))
        throw std::runtime_error("the X server has no DAMAGE extension");
    // Raw rectangles: one notice per drawing, none merged or held back.
    m_damage = XDamageCreate(m_display, m_root, XDamageReportRawRectangles);
    // Substructure notices on the root deliver map, unmap and destroy of its children, which
    // Handle uses to keep m_shown current.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);

    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Seeds m_shown with the children already viewable; these are not counted in m_shownSoFar,
    // which only counts maps seen afterwards.
    if (XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                m_shown.insert(children[i]);
        }
        XFree(children);
    }
    // The damage object reports the whole screen once on creation: that is
    // no drawing of anyone's.
    Synced();
}

ScreenProbe::~ScreenProbe()
{
    XDamageDestroy(m_display, m_damage);
    XCloseDisplay(m_display);
}

Settle ScreenProbe::AwaitQuiet(Clock::time_point since, Millis quiet, Millis patience, bool awaitFirst,
    const std::function<bool()>& cut)
{
    // The sink points at this local Settle only while the loop runs and is cleared before
    // returning, so Handle never writes into a Settle that has gone.
    Settle settle{since, {}, false};
    m_damageSink = &settle.damage;
    const auto quietSpan = std::chrono::duration_cast<Clock::duration>(quiet);
    const auto giveUp = since + std::chrono::duration_cast<Clock::duration>(patience);
    for (;;) {
        // Without awaitFirst the quiet period counts from `since`; with it, the deadline stays at
        // the patience limit until the first notice arrives.
        const bool started = !settle.damage.empty() || !awaitFirst;
        const auto quietFrom = settle.damage.empty() ? since : settle.damage.back().arrival;
        // Recomputed on every pass from the newest notice, so fresh damage pushes the deadline
        // out. Example: quiet 100 ms, patience 2000 ms, last notice at since+300 ms gives until =
        // since+400 ms.
        const auto until = started ? std::min(quietFrom + quietSpan, giveUp) : giveUp;
        // Checked before the clock, so a condition met during the last pump ends the gathering as
        // settled even when the deadline has also passed.
        if (cut && cut()) {
            settle.quiet = true;
            break;
        }
        if (Clock::now() >= until) {
            // Quiet only if the quiet span really elapsed; reaching the patience limit first, or
            // never starting under awaitFirst, leaves it false.
            settle.quiet = started && Clock::now() >= quietFrom + quietSpan;
            break;
        }
        Pump(until);
    }
    m_damageSink = nullptr;
    return settle;
}

bool ScreenProbe::Pump(Clock::time_point deadline)
{
    bool any = false;
    for (;;) {
        // Drains everything queued and returns once at least one event was handled, so the caller
        // re-evaluates its condition after each batch.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            Handle(event, Clock::now());
            any = true;
        }
        if (any)
            return true;
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        // The remaining time is split into seconds and nanoseconds for ppoll; a timeout or error
        // returns false, readable data loops back to be drained.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        if (ppoll(&connection, 1, &timeout, nullptr) <= 0)
            return false;
    }
}

void ScreenProbe::Handle(const XEvent& event, Clock::time_point arrival)
{
    // Damage event codes are relative to the extension's base, so they are tested before the core
    // event switch.
    if (event.type == m_damageEventBase + XDamageNotify) {
        if (m_damageSink != nullptr) {
            const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
            m_damageSink->push_back(
                {arrival, {notice.area.x, notice.area.y, notice.area.width, notice.area.height}});
        }
        return;
    }
    switch (event.type) {
    case MapNotify:
        // Only children of the root count, and a map of a window already in the set does not raise
        // the count.
        if (event.xmap.event == m_root && m_shown.insert(event.xmap.window).second)
            ++m_shownSoFar;
        break;
    case UnmapNotify:
        // Unmap and destroy both drop the window from the set; m_shownSoFar is never lowered,
        // since it counts maps.
        if (event.xunmap.event == m_root)
            m_shown.erase(event.xunmap.window);
        break;
    case DestroyNotify:
        if (event.xdestroywindow.event == m_root)
            m_shown.erase(event.xdestroywindow.window);
        break;
    default:
        break;
    }
}

Clock::time_point ScreenProbe::Synced()
{
    // XSync sends the pending requests, including the fake input, and waits until the server has
    // answered.
    XSync(m_display, False);
    // What the server sent before its answer to the sync was drawn before
    // the input reached any program: a late repaint of the step before,
    // not one this input caused.
    for (int queued = XEventsQueued(m_display, QueuedAlready); queued > 0; --queued) {
        XEvent event;
        XNextEvent(m_display, &event);
        Handle(event, Clock::now());
    }
    return Clock::now();
}

Clock::time_point ScreenProbe::MoveTo(ScreenPoint p)
{
    // Screen -1 means the screen the pointer is currently on.
    XTestFakeMotionEvent(m_display, -1, p.x, p.y, CurrentTime);
    return Synced();
}

Clock::time_point ScreenProbe::Press()
{
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    return Synced();
}

Clock::time_point ScreenProbe::Release()
{
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    return Synced();
}

std::string ScreenProbe::NameOf(Window w) const
{
    char* name = nullptr;
    std::string result;
    // An empty string stands both for a window without a name and for one the fetch failed on.
    if (XFetchName(m_display, w, &name) != 0 && name != nullptr) {
        result = name;
        XFree(name);
    }
    return result;
}

std::optional<ScreenPoint> ScreenProbe::OriginOf(Window w) const
{
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's own (0,0) to root coordinates gives its client origin; a zero
    // status gives nothing.
    if (XTranslateCoordinates(m_display, w, m_root, 0, 0, &x, &y, &child) == 0)
        return std::nullopt;
    return ScreenPoint{x, y};
}

std::optional<Window> ScreenProbe::ShownWindowNamed(const std::string& name) const
{
    // The set is ordered by window id, so the first match is the lowest id; each candidate costs a
    // round trip for its name.
    for (Window w : m_shown) {
        if (NameOf(w) == name)
            return w;
    }
    return std::nullopt;
}

} // namespace xbench
