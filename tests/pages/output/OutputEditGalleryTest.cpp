// Pictures of the crossover column and the EQ bands in both languages:
// PEQ and GEQ, a 6 dB high-pass (family "NULL"), a low-shelf first band, on
// outputs 0 and 4, with the last band's type buttons checked by id.
#include "OutputEditFixture.h"

using namespace outputtest;
using namespace outputpage;

namespace {

class OutputEditGalleryTest : public OutputEditFixture {};

TEST_F(OutputEditGalleryTest, CrossoverAndBandsInBothLanguages)
{
    const QString dir = GalleryDir();
    const QRect area(640, 100, 560, 472);
    struct Case {
        int output;
        int mode;
        int lastTypeX;
    };
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageTexts();
        // Each case gives an output, an EQ mode (0 for PEQ, 1 for GEQ) and the x expected for the
        // last band's type buttons, which sit 100 px further left on output 4 than on output 0.
        for (const Case c : {Case{0, 0, 1153}, Case{4, 0, 1053}, Case{0, 1, 1153}, Case{4, 1, 1053}}) {
            // Marks failures with output × 10 + mode, so output 4 in GEQ traces as 41.
            SCOPED_TRACE(c.output * 10 + c.mode);
            Out(c.output).SetEqMode(static_cast<std::uint8_t>(c.mode));
            Out(c.output).GetHighPass().SetSlope(0, false);
            Out(c.output).GetBand(0)->SetShelfType(1);
            // Gain codes cycle 200, 210, 220, 230 across the bands, so neighbouring bands differ
            // on the picture.
            for (int b = 0; b < kUsedBands; ++b)
                Out(c.output).GetBand(b)->SetGainCode(200 + 10 * (b % 4));
            Select(c.output);
            page->RefreshPage();
            EXPECT_EQ(Ctrl<CComBoxBtn>(kHpFamily)->ShownText(), QStringLiteral("NULL"));
            EXPECT_TRUE(Shown(kShelfSlopeFirst));
            // The peak button and the high-shelf button share one column, the high-shelf one 20 px
            // lower.
            EXPECT_EQ(Ctrl(kLastPeak)->geometry(), QRect(c.lastTypeX, 530, 40, 20));
            EXPECT_EQ(Ctrl(kLastHighShelf)->geometry(), QRect(c.lastTypeX, 550, 40, 20));
            EXPECT_EQ(Ctrl<CXPButton>(kEqMode)->GetBitmapSet(), c.mode);
            // Without a gallery directory the checks still run but no picture is saved.
            if (dir.isEmpty())
                continue;
            const QString name = QStringLiteral("/output_eq_out%1_%2_%3.png")
                                     .arg(c.output)
                                     .arg(c.mode != 0 ? QStringLiteral("geq") : QStringLiteral("peq"))
                                     .arg(chinese != 0 ? QStringLiteral("zh") : QStringLiteral("en"));
            // Only the crossover-and-bands area of the page is grabbed.
            EXPECT_TRUE(page->grab(area).save(dir + name));
        }
    }
}

} // namespace
