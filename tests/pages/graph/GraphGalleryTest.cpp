// Pictures of the response graph's states and of the limiter graphs in both
// languages, written when VXT_GALLERY_DIR is set.
#include "GraphFixture.h"

#include "pages/graph/OM_EXT_LIMStatic.h"

#include <QDir>

using namespace graphtest;

namespace {

// Saves PNG pictures of the response graph, and of a sheet of eight limiter graphs, into the
// directory GalleryDir() returns, once per language chosen by the bool parameter. When that
// directory is empty, each test skips. Save names each file graph_<name>_<en|zh>.png and expects
// the grab to be written. ResponseGraphStates changes the records step by step between saves, so
// each picture builds on the state the previous step left behind.
class GraphGallery : public GraphFixture, public ::testing::WithParamInterface<bool> {
protected:
    void Save(QWidget& widget, const char* name)
    {
        const QString dir = GalleryDir();
        if (dir.isEmpty())
            return;
        // For example, Save(sheet, "limiters") with the parameter true writes
        // graph_limiters_zh.png.
        const QString file = QDir(dir).filePath(QStringLiteral("graph_%1_%2.png").arg(QString::fromLatin1(name),
            GetParam() ? QStringLiteral("zh") : QStringLiteral("en")));
        EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
    }
};

TEST_P(GraphGallery, ResponseGraphStates)
{
    if (GalleryDir().isEmpty())
        GTEST_SKIP() << "VXT_GALLERY_DIR not set";
    // The parameter sets g_bChinese before anything is drawn, so labels come out in the chosen
    // language.
    g_bChinese = GetParam() ? 1 : 0;

    graph->Redraw(-1);
    Save(*graph, "flat_watermark");

    SpreadBands(Out(0).GetEq(), 10);
    Out(0).GetHighPass().SetSlope(3, true);
    Out(0).GetHighPass().SetFreq(60, true);
    Out(0).GetLowPass().SetSlope(2, true);
    Out(0).GetLowPass().SetFreq(12000, true);
    // Redraw(4) is saved under the name band5_selected, so the argument counts bands from zero.
    graph->Redraw(4);
    Save(*graph, "band5_selected");

    graph->Redraw(Out(0).GetHighPassIndex());
    Save(*graph, "highpass_selected");

    // Link mode is turned on, output 1 is given link group 0, and three outputs get woofer,
    // tweeter and midrange roles with their own crossovers, for the linked and group curves.
    g_bLinkLR = 1;
    g_linkGroup[1] = 0;
    SetOutputRole(0, ROLE_FL_WOOFER);
    SetOutputRole(1, ROLE_FL_TWEETER);
    SetOutputRole(2, ROLE_FL_MIDRANGE);
    Out(1).GetHighPass().SetSlope(3, true);
    Out(1).GetHighPass().SetFreq(3000, true);
    Out(2).GetHighPass().SetSlope(3, true);
    Out(2).GetHighPass().SetFreq(400, true);
    Out(2).GetLowPass().SetSlope(3, true);
    Out(2).GetLowPass().SetFreq(3000, true);
    graph->Redraw(2);
    Save(*graph, "link_and_group_curves");

    Out(4).SetEqMode(1);
    SpreadBands(Out(4).GetEq(), 10);
    graph->SelectOutput(4);
    graph->Redraw(3);
    Save(*graph, "output5_geq");

    // Binding in input mode switches to the first music input, whose fifteen bands are spread 0.6
    // octave apart.
    graph->Bind(root.get(), CFStatic::kModeInput);
    SpreadBands(root->GetMusicInData(0)->GetEq(), 15, 0.6);
    graph->SelectMusic(0);
    graph->SetMode(CFStatic::kModeInput);
    graph->Redraw(6);
    Save(*graph, "input_mode");
}

TEST_P(GraphGallery, LimiterGraphsInTheOutputColours)
{
    if (GalleryDir().isEmpty())
        GTEST_SKIP() << "VXT_GALLERY_DIR not set";
    g_bChinese = GetParam() ? 1 : 0;
    QWidget sheet;
    // The sheet fits four 101 x 146 graphs across and two down, at a 111 x 156 pitch with a 10 px
    // margin.
    sheet.resize(4 * 111 + 10, 2 * 156 + 10);
    sheet.setAutoFillBackground(true);
    const std::array<std::int16_t, 8> thresholds{420, 300, 200, 100, 0, 360, 250, 150};
    for (int c = 0; c < 8; ++c) {
        Out(c).SetLimThreshold(thresholds[static_cast<std::size_t>(c)]);
        auto* lim = new COM_EXT_LIMStatic(&sheet);
        // Output c goes to column c % 4 and row c / 4; output 5, for instance, lands in column 1,
        // row 1, at (121, 166).
        lim->setGeometry(10 + (c % 4) * 111, 10 + (c / 4) * 156, 101, 146);
        lim->InitLayout();
        lim->SetMode(COM_EXT_LIMStatic::kModeCurve);
        lim->SetOutputList(root.get());
        lim->SelectOutput(c);
    }
    Save(sheet, "limiters");
}

// false runs as English and true as Chinese, and these are the names gtest shows for the two
// instances.
INSTANTIATE_TEST_SUITE_P(Languages, GraphGallery, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& language) { return language.param ? "Chinese" : "English"; });

} // namespace
