#pragma once
// Shared setup of the graph tests: a fresh root record with the start-up
// roles, every output in a link group of its own, link mode off, the
// grey-curve option on, offline and English; a response graph of the output
// page's size (650 x 270, plot 600 x 240) bound in mode 4 with a recording
// owner. The program state is put back afterwards.
#include "controls/ButtonTestSupport.h"

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "pages/GraphOption.h"
#include "pages/graph/FStatic.h"
#include "support/ProgramState.h"
#include "support/state/PageState.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace graphtest {

inline constexpr int kClientWidth = 650;
inline constexpr int kClientHeight = 270;
inline constexpr std::array<std::uint8_t, 8> kStartRoles{6, 12, 15, 18, 24, 21, 0, 0};

inline bool SameRgb(QRgb pixel, QColor colour)
{
    return qRed(pixel) == colour.red() && qGreen(pixel) == colour.green() && qBlue(pixel) == colour.blue();
}

// Pixels of exactly this colour inside the rectangle (right, bottom exclusive).
inline int CountColour(const QImage& image, const Rect& r, QColor colour)
{
    int n = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x)
            n += SameRgb(image.pixel(x, y), colour) ? 1 : 0;
    return n;
}

inline QPoint Centre(const Rect& r)
{
    const Point c = r.CenterPoint();
    return {c.x, c.y};
}

class GraphFixture : public teststate::ProgramStateTest<teststate::PageState> {
protected:
    void SetUp() override
    {
        g_bDeviceOnline = 0;
        g_bChinese = 0;
        g_showEqCurveOnOutputGraph = 1;
        root = std::make_unique<CKTV_Data>(); // every output in its own link group, link mode off
        for (int o = 0; o < 8; ++o)
            SetOutputRole(o, kStartRoles[static_cast<std::size_t>(o)]);
        owner = std::make_unique<testsupport::MessageSink>();
        owner->resize(kClientWidth + 20, kClientHeight + 20);
        graph = new CFStatic(owner.get());
        graph->setGeometry(0, 0, kClientWidth, kClientHeight);
        graph->SetOwner(owner.get());
        graph->LoadBitmap(709);
        graph->Bind(root.get(), CFStatic::kModeOutput);
        graph->SelectOutput(0);
        graph->SetMode(CFStatic::kModeOutput);
        // The tests tick by hand: the 200 ms tick must not add notices of
        // its own on a slow machine.
        StopNoticeTimer();
    }

    void StopNoticeTimer()
    {
        QTimer* tick = graph->findChild<QTimer*>();
        ASSERT_NE(tick, nullptr);
        EXPECT_TRUE(tick->isActive()); // Bind started it
        tick->stop();
    }

    void TearDown() override
    {
        owner.reset();
        root.reset();
    }

    CKTV_OutData& Out(int i) { return *root->GetOutData(i); }
    CFilter& Band(int output, int band) { return *Out(output).GetBand(band); }

    // Bands 0..n-1 of a band list spread an octave apart from 30 Hz at
    // +6 dB, so no two markers overlap.
    static void SpreadBands(CKTVEQ& eq, int n, double octaves = 1.0)
    {
        for (int b = 0; b < n; ++b) {
            CFilter& f = *eq.GetAt(b);
            f.SetFreq(static_cast<int>(30 * std::pow(2.0, b * octaves)), true);
            f.SetGainCode(260); // +6 dB, no longer bypassed
        }
    }

    QImage Picture() { return graph->grab().toImage(); }

    std::unique_ptr<CKTV_Data> root;
    std::unique_ptr<testsupport::MessageSink> owner;
    CFStatic* graph = nullptr;
};

} // namespace graphtest
