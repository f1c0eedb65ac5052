// Every delay field of the output and mixer pages shows its longest text
// whole, in every unit and both languages, whatever font the desktop gives
// the program: a text wider than its field scrolls, and "0.000" then reads
// ".000".
#include "output/OutputEditFixture.h"

#include "pages/mixer/Level_Delay_Dlg.h"

#include <QApplication>
#include <QFontMetrics>

#include <string>
#include <tuple>

using namespace outputtest;

namespace {

using outputpage::kDelayEdit;
using outputpage::kDelayPairs;
// The longest delay, in samples.
constexpr int kDelayMax = 259;
// What a line edit keeps clear at each end of its text, besides its text
// margins.
constexpr int kLineEditInnerMargin = 2;

enum class Page { Output, Mixer };
// Page, delay unit (1 ms, 2 cm, 3 inch), Chinese.
using FitCase = std::tuple<Page, int, bool>;

std::string FitCaseName(const ::testing::TestParamInfo<FitCase>& info)
{
    static constexpr const char* kUnits[] = {"", "Ms", "Cm", "Inch"};
    const auto& [which, unit, chinese] = info.param;
    return std::string(which == Page::Output ? "Output" : "Mixer") + kUnits[unit] + (chinese ? "Chinese" : "English");
}

class DelayFieldFitTest : public OutputPageFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        // A desktop whose font is larger than the pages were drawn for.
        QFont large = QApplication::font();
        large.setPixelSize(16);
        QApplication::setFont(large);

        OutputFixture::SetUp();
        const auto [which, unit, chinese] = GetParam();
        g_bChinese = chinese ? 1 : 0;
        if (which == Page::Output) {
            OpenPage(view);
            page->SetDelayUnit(unit);
            root = page;
        } else {
            mixer = std::make_unique<CLevel_Delay_Dlg>(&view, nullptr);
            mixer->AttachData(&doc->m_data);
            mixer->SetLanguageBitmaps();
            mixer->show();
            Flush();
            mixer->SetDelayUnit(unit);
            root = mixer.get();
        }
    }

    void TearDown() override
    {
        mixer.reset();
        OutputPageFixture::TearDown();
        QApplication::setFont(m_desktopFont);
    }

    std::unique_ptr<CLevel_Delay_Dlg> mixer;
    QWidget* root = nullptr;

private:
    QFont m_desktopFont = QApplication::font();
};

TEST_P(DelayFieldFitTest, LongestTextFitsEveryField)
{
    for (int k = 0; k < kDelayPairs; ++k) {
        auto* field = static_cast<CNumEdit*>(FindCtrl(root, kDelayEdit + k));
        ASSERT_NE(field, nullptr) << k;
        const QFontMetrics metrics(field->font());
        QString longest;
        int widest = 0;
        for (int samples = 0; samples <= kDelayMax; ++samples) {
            field->SetValue(samples);
            const int width = metrics.horizontalAdvance(field->text());
            if (width > widest) {
                widest = width;
                longest = field->text();
            }
        }
        const QMargins margins = field->textMargins();
        const int room = field->contentsRect().width() - margins.left() - margins.right() - 2 * kLineEditInnerMargin;
        EXPECT_LE(widest, room) << "field " << kDelayEdit + k << ": \"" << longest.toStdString() << "\"";
        field->SetValue(kDelayMax);
    }
    const QString dir = GalleryDir();
    if (!dir.isEmpty()) {
        EXPECT_TRUE(root->grab().save(dir + QStringLiteral("/delay_fields_%1.png")
                                                .arg(QString::fromStdString(FitCaseName({GetParam(), 0})))));
    }
}

INSTANTIATE_TEST_SUITE_P(PagesUnitsLanguages, DelayFieldFitTest,
                         ::testing::Combine(::testing::Values(Page::Output, Page::Mixer), ::testing::Values(1, 2, 3),
                                            ::testing::Bool()),
                         FitCaseName);

} // namespace
