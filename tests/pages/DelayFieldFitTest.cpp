// Every delay field of the output and mixer pages shows its longest text
// whole, in every unit and both languages, plain or linked (the step bar
// stands in for the text), whatever font the desktop gives the program: a
// text wider than its field scrolls, and "0.000" then reads ".000"; on the
// step bar it loses its ends, and "0.208" reads "0.20".
#include "output/OutputEditFixture.h"

#include "controls/SpinBtn.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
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
// The font of the view's tab control, the pages' parent.
constexpr int kTabFontPixels = 17;

enum class Page { Output, Mixer };
// Plain: the field shows its text; linked: its step bar shows it.
enum class Style { Plain, Linked };
// Page, style, delay unit (1 ms, 2 cm, 3 inch), Chinese.
using FitCase = std::tuple<Page, Style, int, bool>;

std::string FitCaseName(const ::testing::TestParamInfo<FitCase>& info)
{
    static constexpr const char* kUnits[] = {"", "Ms", "Cm", "Inch"};
    const auto& [which, style, unit, chinese] = info.param;
    return std::string(which == Page::Output ? "Output" : "Mixer") + (style == Style::Linked ? "Linked" : "")
        + kUnits[unit] + (chinese ? "Chinese" : "English");
}

// The font, the text and the width a field shows its value with, in its style.
struct ShownText {
    QFont font;
    QString text;
    int room = 0;
};

ShownText ShownBy(CNumEdit& field, Style style)
{
    if (style == Style::Linked) {
        // The bar draws its text centred across its whole width, and only
        // what lies inside the field is seen.
        const CSpinBtn& bar = *field.SpinButton();
        const QRect seen = bar.geometry() & field.rect();
        const int centre = bar.geometry().left() + bar.width() / 2;
        const int room = seen.isEmpty() ? 0 : 2 * std::min(centre - seen.left(), seen.right() + 1 - centre);
        return {bar.font(), bar.Text(), room};
    }
    const QMargins margins = field.textMargins();
    return {field.font(), field.text(),
            field.contentsRect().width() - margins.left() - margins.right() - 2 * kLineEditInnerMargin};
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
        const auto [which, style, unit, chinese] = GetParam();
        g_bChinese = chinese ? 1 : 0;
        // The pages stand in the view's tab control, which has a large font
        // of its own.
        QFont tabs = art::LatinFont(kTabFontPixels);
        if (which == Page::Output) {
            OpenPage(view, &tabs);
            page->SetDelayUnit(unit);
            root = page;
        } else {
            tabControl = std::make_unique<QWidget>();
            tabControl->setFont(tabs);
            mixer = std::make_unique<CLevel_Delay_Dlg>(&view, tabControl.get());
            mixer->AttachData(&doc->m_data);
            mixer->SetLanguageBitmaps();
            mixer->show();
            tabControl->resize(mixer->size());
            tabControl->show();
            Flush();
            mixer->SetDelayUnit(unit);
            root = mixer.get();
        }
    }

    void TearDown() override
    {
        mixer.reset();
        tabControl.reset();
        OutputPageFixture::TearDown();
        QApplication::setFont(m_desktopFont);
    }

    std::unique_ptr<QWidget> tabControl;
    std::unique_ptr<CLevel_Delay_Dlg> mixer;
    QWidget* root = nullptr;

private:
    QFont m_desktopFont = QApplication::font();
};

TEST_P(DelayFieldFitTest, LongestTextFitsEveryField)
{
    const Style style = std::get<Style>(GetParam());
    for (int k = 0; k < kDelayPairs; ++k) {
        auto* field = static_cast<CNumEdit*>(FindCtrl(root, kDelayEdit + k));
        ASSERT_NE(field, nullptr) << k;
        ASSERT_NE(field->SpinButton(), nullptr) << k;
        field->ShowSpinButton(style == Style::Linked);
        QString longest;
        int widest = 0;
        int room = 0;
        for (int samples = 0; samples <= kDelayMax; ++samples) {
            field->SetValue(samples);
            const ShownText shown = ShownBy(*field, style);
            const int width = QFontMetrics(shown.font).horizontalAdvance(shown.text);
            room = shown.room;
            if (width > widest) {
                widest = width;
                longest = shown.text;
            }
        }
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
                         ::testing::Combine(::testing::Values(Page::Output, Page::Mixer),
                                            ::testing::Values(Style::Plain, Style::Linked), ::testing::Values(1, 2, 3),
                                            ::testing::Bool()),
                         FitCaseName);

} // namespace
