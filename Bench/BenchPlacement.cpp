// One move and one resize of the main window, a window that stores its
// placement, as a person's reach the program: the display server moves (or
// sizes) the window, the program hears of it in the server's events, and
// every event and idle handler that follows runs to its end, the look at
// where the window stands and the placement store included. Each run goes
// to the other of two places (two sizes), so that every run does the same
// work.
//
// The timed part, and what callgrind counts, begins once the server has
// done the change and sent its events, and ends when the toolkit has nothing
// left to run: what the program pays for one move or resize. frames counts
// the frames the toolkit drew in it, idle_runs the toolkit's idle runs (each
// sends every control its idle event).
#include <benchmark/benchmark.h>

#include <chrono>

#include <gtk/gtk.h>

#include <wx/gdicmn.h>

#include "BenchDisplay.h"
#include "BenchEventCounter.h"
#include "BenchFrameClock.h"
#include "BenchMainWindow.h"
#include "KxString.h"
#include "KxwxTEPODlg.h"

namespace {

// How far apart the two places, and the two sizes, lie.
constexpr int kStepPixels = 40;
// How long the program may take to hear of the change, at callgrind's pace.
constexpr guint kDeadlineSeconds = 10;

// The main window, its placement restored once, so that it stores its
// placement as it moves and changes size; null, with the benchmark skipped
// and told why, without a display or a native window.
KxwxTEPODlg* PlacedMainWindow(benchmark::State& state)
{
    if (!BenchDisplayReady()) {
        state.SkipWithError("no display: the main window needs the toolkit");
        return nullptr;
    }
    KxwxTEPODlg& window = BenchMainWindow();
    if (!window.IsPositionRestored()) {
        // The program's start leaves the main window's placement alone; the
        // framework's other windows restore theirs once they are laid out,
        // and from then on store it.
        window.RestorePosition(KxString());
        BenchSettle();
    }
    if (!window.IsPositionRestored()) {
        state.SkipWithError("the main window's placement was not restored");
        return nullptr;
    }
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || gtk_widget_get_window(widget) == nullptr) {
        state.SkipWithError("the main window has no native window");
        return nullptr;
    }
    return &window;
}

gboolean SetFlag(gpointer flag)
{
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Runs the toolkit's events, waiting for them, until `arrived` tells that
// the change has reached the window, then every event, frame and idle
// handler that follows, until nothing more comes for two frames; whether it
// arrived in time. A frame that the handlers ask for comes due a frame
// after the last: it is waited for, or the count would follow the wall
// clock. (The toolkit's own look for pending events would drop its idle
// handler.)
template <class Arrived>
bool RunUntilHandled(const Arrived& arrived)
{
    bool late = false;
    // Wakes the loop only when the change never comes: no other wake-up is
    // counted.
    const guint deadline = g_timeout_add_seconds(kDeadlineSeconds, &SetFlag, &late);
    while (!arrived() && !late) g_main_context_iteration(nullptr, TRUE);
    if (!late)
        g_source_remove(deadline);
    bool quiet = false;
    while (!quiet) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        const guint wake = g_timeout_add(2 * kBenchFrameMilliseconds, &SetFlag, &quiet);
        g_main_context_iteration(nullptr, TRUE);
        if (!quiet)
            g_source_remove(wake);
    }
    return arrived();
}

// The change a run makes: asked of the display server for the window, and
// seen arrived in the toolkit's own record of the window.
struct Change {
    void (*ask)(GdkWindow* window);
    bool (*arrived)(KxwxTEPODlg& window, const wxRect& before);
};

// One run of the change per iteration.
void MoveOrResize(benchmark::State& state, const Change& change)
{
    KxwxTEPODlg* window = PlacedMainWindow(state);
    if (window == nullptr)
        return;
    GdkWindow* native = gtk_widget_get_window(window->GetHandle());
    BenchFrameClock frames(*window);
    const BenchEventCounter<wxIdleEvent> idleRuns(window, wxEVT_IDLE);
    double framesDrawn = 0;
    double idleRunsSeen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last run's frames and timers are over, as a person's next
        // move comes a while after the last.
        BenchSettle();
        const wxRect before(window->GetPosition(), window->GetSize());
        change.ask(native);
        // The server has done it and its events wait for the program.
        gdk_display_sync(gdk_window_get_display(native));
        const int framesBefore = frames.Frames();
        const int idleRunsBefore = idleRuns.Count();
        state.ResumeTiming();

        BenchCountInstructions();
        const bool arrived = RunUntilHandled([&] { return change.arrived(*window, before); });
        BenchStopCountingInstructions();
        if (!arrived) {
            state.SkipWithError("the window did not hear of the change");
            break;
        }
        framesDrawn += frames.Frames() - framesBefore;
        idleRunsSeen += idleRuns.Count() - idleRunsBefore;
    }
    state.counters["frames"] = benchmark::Counter(framesDrawn, benchmark::Counter::kAvgIterations);
    state.counters["idle_runs"] =
        benchmark::Counter(idleRunsSeen, benchmark::Counter::kAvgIterations);
}

// The place and size the window had when first moved or sized: each run
// takes it a step away from them, or back.
const GdkRectangle& Home(GdkWindow* window)
{
    static const GdkRectangle home = [window] {
        GdkRectangle rect{};
        gdk_window_get_root_origin(window, &rect.x, &rect.y);
        rect.width = gdk_window_get_width(window);
        rect.height = gdk_window_get_height(window);
        return rect;
    }();
    return home;
}

void BM_MainWindowMove(benchmark::State& state)
{
    const Change move{[](GdkWindow* window) {
                          const GdkRectangle& home = Home(window);
                          int x = 0;
                          int y = 0;
                          gdk_window_get_root_origin(window, &x, &y);
                          const int step = x == home.x && y == home.y ? kStepPixels : 0;
                          gdk_window_move(window, home.x + step, home.y + step);
                      },
                      [](KxwxTEPODlg& window, const wxRect& before) {
                          return window.GetPosition() != before.GetPosition();
                      }};
    MoveOrResize(state, move);
}
BENCHMARK(BM_MainWindowMove)->Unit(benchmark::kMillisecond);

void BM_MainWindowResize(benchmark::State& state)
{
    const Change resize{[](GdkWindow* window) {
                            const GdkRectangle& home = Home(window);
                            const bool atHome = gdk_window_get_width(window) == home.width &&
                                                gdk_window_get_height(window) == home.height;
                            const int step = atHome ? kStepPixels : 0;
                            gdk_window_resize(window, home.width + step, home.height + step);
                        },
                        [](KxwxTEPODlg& window, const wxRect& before) {
                            return window.GetSize() != before.GetSize();
                        }};
    MoveOrResize(state, resize);
}
BENCHMARK(BM_MainWindowResize)->Unit(benchmark::kMillisecond);

}  // namespace
