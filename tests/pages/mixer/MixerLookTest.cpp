// How the mixer page reads: every level field shows its longest text whole
// in both languages, each meter holds its twelve segments and lights the red
// one, and the fader columns stand over their panels' height.
#include "MixerFixture.h"

#include "controls/BitButton.h"
#include "controls/LampState.h"
#include "controls/SLamp.h"
#include "res/Artwork.h"

#include <QFontMetrics>

using namespace outputtest;
using namespace mixerpage;

namespace {

class MixerLookTest : public MixerFixture {};

// What a frameless field leaves its text: QLineEdit keeps 2 pixels aside
// on either side.
int TextRoom(const CNumEdit& field)
{
    const QMargins margins = field.textMargins();
    // contentsRect() already leaves out any frame, so the result is the width a text's
    // horizontalAdvance may reach before the field cuts it.
    return field.contentsRect().width() - margins.left() - margins.right() - 4;
}

// For the master field and every input and output field, three texts must fit the field in both
// languages: the lowest raw value that still reads as a number, raw 400, and raw 0, which reads as
// the word for off.
TEST_F(MixerLookTest, EveryLevelFieldShowsItsLongestTextWholeInBothLanguages)
{
    struct Case {
        int id;
        int lowest;        // the lowest raw value shown as a number
        const char* text;  // how it reads
    };
    // The master counts whole decibels and the channels tenths: raw 1 reads "-59dB" on the master
    // but "-59.9dB" on a channel, whose raw 600 is 0 dB, so raw 1 is 599 tenths below it.
    std::vector<Case> cases{{kMasterEdit, 1, "-59dB"}};
    for (int c = 0; c < kInputs; ++c)
        cases.push_back({kInputEdit + c, 1, "-59.9dB"});
    for (int o = 0; o < kOutputs; ++o)
        cases.push_back({kOutputEdit + o, 1, "-59.9dB"});
    // The page is shown once, before the loop, so every field has its laid-out width and font when
    // TextRoom and QFontMetrics read them.
    Show();
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        // Switching g_bChinese alone changes nothing shown; SetLanguageBitmaps makes the fields
        // redraw their texts in the new language.
        page->SetLanguageBitmaps();
        for (const Case& c : cases) {
            CNumEdit* field = Ctrl<CNumEdit>(c.id);
            const QFontMetrics fm(field->font());
            field->SetValue(c.lowest);
            EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << c.id;
            // The text of raw 400 is read back rather than spelled out; only its width is checked.
            field->SetValue(400);
            const QString minus20 = field->text();
            field->SetValue(0);
            const QString off = field->text();
            EXPECT_EQ(off, chinese ? QStringLiteral("关闭") : QStringLiteral("OFF")) << c.id;
            // The failure message names the field's id and the text that did not fit.
            for (const QString& text : {QString::fromUtf8(c.text), minus20, off})
                EXPECT_LE(fm.horizontalAdvance(text), TextRoom(*field))
                    << c.id << " cuts \"" << text.toStdString() << "\"";
        }
    }
}

TEST_F(MixerLookTest, EveryMeterHoldsItsTwelveSegmentsAndLightsTheRedOne)
{
    // The full-alpha ARGB value that QImage::pixel returns for a lit top segment.
    constexpr QRgb kRed = 0xFFED0000;
    Show();
    for (int o = 0; o < kOutputs; ++o) {
        CSLamp* meter = Ctrl<CSLamp>(kMeter + o);
        // LampSegmentRect works out the last segment's place from the meter's own size; a right
        // edge beyond the width means the widget clips it.
        const LampRect red = LampSegmentRect(meter->width(), meter->height(), kLampSegments - 1);
        EXPECT_LE(red.right, meter->width()) << "the red segment of meter " << o << " is cut";
        meter->SetLevel(0x10);
        EXPECT_TRUE(meter->State().IsLit(kLampSegments - 1));
        const QImage picture = meter->grab().toImage();
        // The centre of the segment is sampled, away from its edges.
        const QPoint middle((red.left + red.right) / 2, (red.top + red.bottom) / 2);
        // Stops the case before pixel() is asked for a point outside the grabbed picture.
        ASSERT_TRUE(picture.rect().contains(middle)) << o;
        EXPECT_EQ(picture.pixel(middle), kRed) << "meter " << o;
        // With the level back at 0 the same pixel must lose its red, which shows the colour comes
        // from the level and not from the background.
        meter->SetLevel(0x00);
        EXPECT_NE(meter->grab().toImage().pixel(middle), kRed) << "meter " << o;
    }
}

// The panel of the background the control stands on.
QRect PanelUnder(const QRect& control)
{
    // Returns the first Panel decoration of background 523 that wholly holds the control, or an
    // empty QRect when none does, which the test reads as the fader leaving its panel.
    for (const art::Decor& d : art::Decorations()) {
        const QRect panel(d.x, d.y, d.width, d.height);
        if (d.backgroundId == 523 && d.kind == art::DecorKind::Panel && panel.contains(control))
            return panel;
    }
    return {};
}

TEST_F(MixerLookTest, TheFaderColumnsStandOverTheirPanelsHeight)
{
    // Every output gets a role, so no output column is hidden for lack of one and all of them are
    // measured.
    SetRoles({{0, 6}, {1, 12}, {2, 15}, {3, 18}, {4, 24}, {5, 21}, {6, 1}, {7, 7}});
    Show();
    struct Column {
        const char* name;
        int index;
        std::vector<int> ids;  // top to bottom; the fader second to last or last
        int fader;
    };
    std::vector<Column> columns;
    for (int c = 0; c < kInputs; ++c)
        columns.push_back({"input", c, {kChannelButton + c, kInputEdit + c, kInputSlider + c}, kInputSlider + c});
    for (int o = 0; o < kOutputs; ++o)
        columns.push_back({"output", o,
            {kRolePicture + o, kOutputEdit + o, kOutputSlider + o, kMeter + o, kOutputOn + o, kPolarity + o},
            kOutputSlider + o});
    for (const Column& column : columns) {
        SCOPED_TRACE(std::string(column.name) + " " + std::to_string(column.index));
        const QRect fader = Ctrl<QWidget>(column.fader)->geometry();
        const QRect panel = PanelUnder(fader);
        ASSERT_FALSE(panel.isEmpty()) << "the fader leaves its panel";
        // The 70% rule in integers: a 300-pixel panel needs a fader of at least 210 pixels, since
        // 210 × 10 = 300 × 7.
        EXPECT_GE(fader.height() * 10, panel.height() * 7) << "the fader covers less than 70% of its panel";
        // A default QRect has bottom() -1, so the first control only has to start at or below the
        // panel's row 0.
        QRect previous;
        for (const int id : column.ids) {
            const QRect r = Ctrl<QWidget>(id)->geometry();
            EXPECT_TRUE(panel.contains(r)) << id;
            // Strictly greater: each control must begin below the last row of the one above it.
            EXPECT_GT(r.top(), previous.bottom()) << id << " overlaps the control above it";
            previous = r;
        }
        // The last id in the list, polarity for an output and the fader for an input, must end
        // within 16 pixels of the panel's bottom.
        EXPECT_GE(previous.bottom(), panel.bottom() - 16) << "the column stops short of its panel's foot";
    }
}

} // namespace
