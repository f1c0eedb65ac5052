// What the numeric controls look like on a dark page: focused and plain
// edits, a disabled one, the spin, a delay field's step bar, faders, the
// slider panel and the level meter, in both languages. The pictures are
// checked at a few pixels; with VXT_SNAPSHOT_DIR set they are also written
// there as PNG files for a person to look at.
#include "NumMessageLog.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "controls/SliderDlg.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

class DarkPage : public MessageLog {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgb(art::palette::Navy));
    }
};

void Save(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("VXT_SNAPSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}

struct Board {
    DarkPage page;
    CNumEdit* level = nullptr;
    CNumEdit* gain = nullptr;
    CNumEdit* off = nullptr;
    CNumEdit* disabled = nullptr;
    CNumEdit* delay = nullptr;
    CNumSpin* spin = nullptr;
    CBitmapSlider* vertical = nullptr;
    CSliderDlg* panel = nullptr;
    CSLamp* lamp = nullptr;

    Board()
    {
        page.resize(420, 220);
        page.setFont(art::LatinFont(12));
        level = Edit(10, 10, NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60, 535);
        gain = Edit(10, 36, NUMTYPE_GAIN_DB, 80, 320, 0.1, 20, 255);
        off = Edit(10, 62, NUMTYPE_MASTER_LEVEL, 0, 66, 1, 60, 0);
        disabled = Edit(10, 88, NUMTYPE_ATTACK, 0, 206, 0, 0, 2);
        disabled->EnableEdit(false);
        delay = Edit(10, 114, NUMTYPE_DELAY_CM, 0, 259, 0, 0, 120);
        delay->resize(110, 20);
        delay->CreateSpinButton(5980);
        delay->SpinButton()->SetBitmaps(800, 801, 802, 803);
        delay->SpinButton()->resize(110, 20);
        delay->ShowSpinButton(true);

        spin = new CNumSpin(&page);
        spin->setGeometry(92, 10, 16, 20);
        spin->SetBuddy(level);
        spin->SetRange(0, 600);
        spin->SetPos(535);
        delay->SetSpinTarget(6020, spin);

        vertical = new CBitmapSlider(&page);
        vertical->move(140, 10);
        vertical->SetChannelBitmaps(610);
        vertical->SetThumbBitmaps(611, 613, true);
        vertical->SetDisabledThumbBitmap(612);
        vertical->SetRange(0, 240);
        vertical->SetMargins(4, 1, 1, 1);
        vertical->SetKind(10);
        vertical->SetValue(255);

        panel = new CSliderDlg(&page);
        panel->move(10, 150);
        panel->SetPos(120);

        lamp = new CSLamp(&page);
        lamp->setGeometry(180, 10, 130, 8);
        lamp->Layout();
        lamp->Reset();
        lamp->SetLevel(0x17);
    }

    CNumEdit* Edit(int x, int y, int type, int min, int max, double step, double offset, int value)
    {
        auto* e = new CNumEdit(&page);
        e->setGeometry(x, y, 80, 20);
        e->SetStep(step);
        e->SetOffset(offset);
        e->SetType(type);
        e->SetRange(min, max);
        e->SetValue(value);
        return e;
    }
};

TEST(NumRender, ControlsOnAPage)
{
    g_bChinese = 0;
    Board board;
    board.page.ShowActive();
    board.level->setFocus();
    Pump();
    const QImage english = board.page.grab().toImage();
    Save(english, "numeric-controls-en.png");

    // The focused edit has the light-blue look, the others show the page.
    EXPECT_EQ(english.pixelColor(12, 12), QColor(137, 172, 209));
    EXPECT_EQ(english.pixelColor(12, 38), QColor::fromRgb(art::palette::Navy));
    // The meter: level byte 0x17 lights seven green segments and the red one.
    EXPECT_EQ(english.pixelColor(180 + 5, 14), QColor(0, 200, 51));
    EXPECT_EQ(english.pixelColor(180 + 7 * 11 + 5, 14), QColor(102, 102, 102));
    EXPECT_EQ(english.pixelColor(180 + 11 * 11 + 5, 14), QColor(237, 0, 0));

    g_bChinese = 1;
    for (CNumEdit* e : {board.level, board.gain, board.off, board.disabled, board.delay})
        e->RefreshOffText();
    EXPECT_EQ(board.off->text(), "关闭");
    board.vertical->setFocus();
    Pump();
    Save(board.page.grab().toImage(), "numeric-controls-zh.png");
    g_bChinese = 0;

    // A delay field with the focus lights its step bar's zone under the
    // mouse; a disabled fader draws its disabled thumb.
    board.delay->setFocus();
    Pump();
    ASSERT_TRUE(board.delay->SpinButton()->IsActive());
    Mouse(board.delay->SpinButton(), QEvent::MouseMove, {100, 8}, Qt::NoButton);
    board.vertical->Enable(false);
    const QImage active = board.page.grab().toImage();
    Save(active, "numeric-controls-active-bar.png");
    EXPECT_EQ(board.delay->SpinButton()->Zone(), StepZone::Right);
    // The focused field under its bar stays clear: the page, not the
    // focused colour, shows at the bar's rounded corner.
    EXPECT_TRUE(board.delay->IsHighlight());
    EXPECT_EQ(active.pixelColor(10, 114), QColor::fromRgb(art::palette::Navy));
}

} // namespace
