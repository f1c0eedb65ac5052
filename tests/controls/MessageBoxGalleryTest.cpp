// Pictures of the message boxes (each button set, both languages), written
// when VXT_GALLERY_DIR is set.
#include "controls/MessageBox.h"

#include "model/DataDefine.h"
#include "support/ProgramState.h"
#include "support/GalleryDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One picture to draw: the box text, the MB_ button set passed as the box type, and the code
// passed as the box's fourth constructor argument, which in the code table of MessageBoxTest picks
// the caption and, when positive, the self-close delay.
struct BoxCase {
    const char* text;
    unsigned type;
    int code;
};

// Builds each case as a box, frames its shot under a dark bar carrying the box's window title, and
// stacks the framed shots on a white sheet as wide as the widest, 8 pixels apart.
QPixmap RenderBoxes(bool chinese, const std::vector<BoxCase>& cases)
{
    const teststate::SavedProgramState<> saved;
    // The flag is set before any box is set up, because OnInitDialog reads it to choose captions
    // and button texts.
    g_bChinese = chinese ? 1 : 0;
    std::vector<QPixmap> shots;
    int width = 0;
    int height = 0;
    for (const BoxCase& c : cases) {
        CMessageBox box(QString::fromUtf8(c.text), c.type, QStringLiteral("VELTRO"), c.code);
        // OnInitDialog is called directly instead of showing the box, so caption, button texts and
        // layout are in place before grab() takes the picture.
        box.OnInitDialog();
        QPixmap shot = box.grab();
        // The caption is the window system's: write it above the picture.
        QPixmap framed(shot.width(), shot.height() + 20);
        framed.fill(QColor(0x30, 0x30, 0x60));
        QPainter p(&framed);
        p.setPen(Qt::white);
        p.setFont(box.font());
        p.drawText(QRect(6, 0, shot.width() - 12, 20), Qt::AlignVCenter | Qt::AlignLeft, box.windowTitle());
        p.drawPixmap(0, 20, shot);
        p.end();
        shots.push_back(framed);
        width = std::max(width, framed.width());
        // Each framed shot adds its height plus an 8-pixel gap, so the sheet ends with one spare
        // gap: two framed shots 120 high give a sheet 256 high.
        height += framed.height() + 8;
    }
    QPixmap sheet(width, height);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int y = 0;
    for (const QPixmap& shot : shots) {
        p.drawPixmap(0, y, shot);
        y += shot.height() + 8;
    }
    return sheet;
}

TEST(MessageBoxGallery, WritesEveryButtonSetInBothLanguages)
{
    // An empty directory means no gallery was asked for, so the test skips instead of failing.
    const QString dir = GalleryDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    const std::vector<BoxCase> english{
        {"Preset saved.", MB_OK, 2000},
        {"Save the changes to the device before closing?", MB_YESNO, -3},
        {"The device did not answer. Check the cable and try again.", MB_OKCANCEL, -5},
        {"VXT281 DSP Tuning, version 1.0", MB_QUIT, 0},
    };
    const std::vector<BoxCase> chinese{
        {"预设已保存。", MB_OK, 2000},
        {"关闭前是否把修改保存到设备？", MB_YESNO, -2},
        {"设备没有应答，请检查连线后重试。", MB_OKCANCEL, -4},
        {"VXT281 数字音频调音，版本 1.0", MB_QUIT, 0},
    };
    RenderBoxes(false, english).save(dir + QStringLiteral("/msgbox-en.png"));
    RenderBoxes(true, chinese).save(dir + QStringLiteral("/msgbox-zh.png"));
}

} // namespace
