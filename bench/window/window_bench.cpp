// Times the window path of a comparison: both files loaded into the panes,
// compared, aligned and marked, as a user would run it, phase by phase. Runs
// offscreen with a throwaway program folder so no settings are touched.
//
//   quorvane-bench-window LEFT RIGHT           one run, its phases
//   quorvane-bench-window --stops LEFT RIGHT   the same, then the time from a
//       press of Stop to the comparison's end, pressed halfway through each
//       phase of the comparison, and the display text built alone
//   quorvane-bench-window --show LEFT RIGHT    one run, then the window stays
//       open (for a look at the result: QT_QPA_PLATFORM=xcb)
//   quorvane-bench-window --plain LEFT RIGHT   one run with Show Changes off
//   quorvane-bench-window --page               the colours of one page of 60
//       changed rows of 200 characters set from nothing, and the overview
//       strip painted, milliseconds (medians)
#include "CodePages.h"
#include "DisplayText.h"
#include "FProgr.h"
#include "MainWindow.h"
#include "OverviewStrip.h"
#include "TextPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

namespace {

using TPhase = TFMain::TPhase;
constexpr int kPhases = int(TPhase::Done);
constexpr std::array<const char*, kPhases> kPhaseNames{"read",   "fill",  "index",
                                                       "search", "align", "marks"};

// Milliseconds spent in each phase, summed over both sides for the load.
struct TPhaseClock {
    QElapsedTimer Clock;
    std::array<double, kPhases> Spent{};
    std::array<double, kPhases> Began{}; // of the last time each phase began
    int Current = -1;
    double Since = 0;

    double Now() const { return double(Clock.nsecsElapsed()) / 1e6; }
    void Enter(TPhase phase) {
        const double now = Now();
        if (Current >= 0)
            Spent[size_t(Current)] += now - Since;
        Current = phase == TPhase::Done ? -1 : int(phase);
        if (Current >= 0)
            Began[size_t(Current)] = now;
        Since = now;
    }
};

void PressStop() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<TFProgr*>(top))
            progress->btCancel->click();
}

// Runs Compare Text with Stop pressed `delay` ms after `phase` begins; the
// milliseconds from the press to the end of the command, and whether the
// comparison was stopped rather than done before the press was seen.
double StopIn(TFMain& window, TPhaseClock& clock, TPhase phase, double delay, bool& stopped) {
    QTimer press;
    press.setSingleShot(true);
    press.setTimerType(Qt::PreciseTimer);
    QObject::connect(&press, &QTimer::timeout, &PressStop);
    double pressAt = -1;
    window.SetPhaseHook([&](TPhase now) {
        clock.Enter(now);
        if (now == phase && pressAt < 0) {
            press.start(int(delay));
            pressAt = clock.Now() + int(delay);
        }
    });
    window.nCmpClick();
    const double end = clock.Now();
    press.stop();
    window.SetPhaseHook({});
    clock.Enter(TPhase::Done);
    stopped = !window.State().FCompared;
    return pressAt < 0 ? -1 : end - pressAt;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

template <typename F> double MedianMs(int runs, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

// The strip of the comparison shown, painted whole.
double StripPaintMs(TFMain& window) {
    TOverviewStrip* strip = window.OverviewStrip();
    if (strip->isHidden())
        return -1;
    return MedianMs(9, [strip] { strip->repaint(); });
}

// Two texts of 60 lines of 200 characters, every line with a few words
// changed, compared; then the colours of the page set again from nothing.
int RunPage(TFMain& window, const QString& folder) {
    std::mt19937 random(16);
    const auto word = [&random] {
        static const char* const kWords[] = {"alpha", "beta",  "gamma", "delta", "epsilon", "zeta",
                                             "eta",   "theta", "iota",  "kappa", "lambda",  "mu"};
        return QByteArray(kWords[random() % std::size(kWords)]);
    };
    QByteArray left, right;
    for (int i = 0; i < 60; ++i) {
        QList<QByteArray> words;
        int length = 0;
        while (length < 200) {
            words << word();
            length += int(words.back().size()) + 1;
        }
        QByteArray l = words.join(' ').left(200);
        for (int k = 0; k < 3; ++k)
            words[qsizetype(random() % size_t(words.size()))] = word().toUpper();
        QByteArray r = words.join(' ').left(200);
        left += l + "\n";
        right += r + "\n";
    }
    const QString names[2] = {folder + "/page-left.txt", folder + "/page-right.txt"};
    for (int side = 0; side < 2; ++side) {
        QFile file(names[side]);
        if (!file.open(QIODevice::WriteOnly) || file.write(side ? right : left) < 0)
            return 2;
    }
    window.SetFileName(TSide::Left, QFile::encodeName(names[0]));
    window.SetFileName(TSide::Right, QFile::encodeName(names[1]));
    window.LoadSide(1);
    window.LoadSide(2);
    window.nCmpClick();
    QApplication::processEvents();
    TTextPane* panes[2] = {window.Pane(1), window.Pane(2)};
    const int shown = int(panes[1]->SendScintilla(TTextPane::SCI_LINESONSCREEN));
    if (!window.State().FCompared || shown < 60) {
        std::fprintf(stderr, "the page shows %d rows, not 60\n", shown);
        return 2;
    }
    const double page = MedianMs(21, [&] {
        window.View().RowsChanged();
        for (TTextPane* pane : panes)
            pane->DrawChangesInView();
    });
    const double paint = MedianMs(21, [&] {
        window.View().RowsChanged();
        for (TTextPane* pane : panes)
            pane->viewport()->repaint();
    });
    std::printf("page colours %.2f ms, page with paint %.2f ms, rows %d\n", page, paint, shown);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    const QString mode = args.size() > 1 && args[1].startsWith(QLatin1String("--")) ? args[1] : "";
    if (!mode.isEmpty())
        args.removeAt(1);
    const bool stops = mode == QLatin1String("--stops");
    const bool page = mode == QLatin1String("--page");
    if (page ? args.size() != 1
             : args.size() != 3 || !(mode.isEmpty() || stops || mode == QLatin1String("--show") ||
                                     mode == QLatin1String("--plain"))) {
        std::fprintf(stderr, "usage: quorvane-bench-window [--stops | --show | --plain] LEFT "
                             "RIGHT\n       quorvane-bench-window --page\n");
        return 2;
    }
    QTemporaryDir programDir;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    TFMain window(programDir.path());
    if (page)
        window.resize(1000, 1400);
    window.show();
    QApplication::processEvents();
    if (page)
        return RunPage(window, programDir.path());
    if (mode == QLatin1String("--plain"))
        window.nShowChangesClick();

    TPhaseClock phases;
    window.SetPhaseHook([&phases](TPhase now) { phases.Enter(now); });
    phases.Clock.start();
    window.SetFileName(TSide::Left, QFile::encodeName(args[1]));
    window.SetFileName(TSide::Right, QFile::encodeName(args[2]));
    window.LoadSide(1);
    window.LoadSide(2);
    const double loaded = phases.Now();
    window.nCmpClick();
    phases.Enter(TPhase::Done);
    const double compared = phases.Now();
    // The first paint of the result is part of it: highlighting styles the
    // shown rows then, and the editor lays out what it shows.
    for (int side : {1, 2})
        window.Pane(side)->viewport()->repaint();
    const double total = phases.Now();
    window.SetPhaseHook({});
    if (!window.State().FCompared) {
        std::fprintf(stderr, "comparison did not complete\n");
        return 2;
    }
    std::printf("load %.0f ms, compare+align+mark+paint %.0f ms, total %.0f ms, rows %d/%d\n",
                loaded, total - loaded, total, window.Pane(1)->LineCount(),
                window.Pane(2)->LineCount());
    std::printf("phases");
    for (int p = 0; p < kPhases; ++p)
        std::printf(" %s %.1f", kPhaseNames[size_t(p)], phases.Spent[size_t(p)]);
    std::printf(" paint %.1f\n", total - compared);
    if (const double strip = StripPaintMs(window); strip >= 0)
        std::printf("strip paint %.2f ms\n", strip);

    if (stops) {
        // The display text alone, into no pane: the rest of the fill phase
        // is the pane taking it in.
        QElapsedTimer alone;
        alone.start();
        size_t bytes = 0;
        for (int side : {1, 2}) {
            const TComparisonState& state = window.State();
            WriteDisplayText(side == 1 ? state.FLeftLines : state.FRightLines, nullptr, false,
                             SystemCodePagePair(),
                             [&bytes](std::string_view piece) { bytes += piece.size(); });
        }
        std::printf("fill display %.1f\n", double(alone.nsecsElapsed()) / 1e6);

        // A second comparison finds memory and caches warm, as the stopped
        // ones will: its phases say when halfway is.
        TPhaseClock warm;
        warm.Clock.start();
        window.SetPhaseHook([&warm](TPhase now) { warm.Enter(now); });
        window.nCmpClick();
        warm.Enter(TPhase::Done);
        window.SetPhaseHook({});
        const std::array<double, kPhases> spent = warm.Spent;
        std::printf("stops");
        for (TPhase phase : {TPhase::Index, TPhase::Search, TPhase::Align, TPhase::Marks}) {
            bool stopped = false;
            const double took = StopIn(window, phases, phase, spent[size_t(phase)] / 2, stopped);
            std::printf(" %s %.1f%s", kPhaseNames[size_t(phase)], took, stopped ? "" : "*");
        }
        std::printf("\n");
    }
    if (mode == QLatin1String("--show")) {
        std::fflush(stdout);
        return QApplication::exec();
    }
    return 0;
}
