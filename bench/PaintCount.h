#pragma once
// Counts what the windows paint while it lives: paint events (one per
// widget painted) and passes of the window's repaint (each a separate
// picture on the screen, a "wave" when one change takes several). For the
// benchmarks' counters: per iteration, divide by the iterations.
#include <QApplication>
#include <QEvent>
#include <QObject>

#include <benchmark/benchmark.h>

class PaintCount : public QObject {
public:
    PaintCount() { QApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QApplication::instance()->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    // Off while a benchmark's untimed part paints.
    void SetCounting(bool on) { m_counting = on; }

    // Paints and repaint passes per iteration, as the benchmark's counters.
    void Report(benchmark::State& state) const
    {
        state.counters["paints"] = benchmark::Counter(static_cast<double>(m_paints), benchmark::Counter::kAvgIterations);
        state.counters["passes"] = benchmark::Counter(static_cast<double>(m_passes), benchmark::Counter::kAvgIterations);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_counting)
            return false;
        if (event->type() == QEvent::Paint)
            ++m_paints;
        else if (event->type() == QEvent::UpdateRequest)
            ++m_passes;
        return false;
    }

private:
    bool m_counting = true;
    long long m_paints = 0;
    long long m_passes = 0;
};
