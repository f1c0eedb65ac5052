// Pictures of the labels, the progress bar, the link label, the group box and
// the spare controls in both languages, written when VXT_GALLERY_DIR is set.
#include "ButtonTestSupport.h"

#include "controls/ChEnEdit.h"
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/HyLink.h"
#include "controls/MuteStatic.h"
#include "controls/PassWordEdit.h"
#include "controls/Show_Link.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "controls/xSkinButton.h"
#include "model/DataDefine.h"
#include "support/ProgramState.h"
#include "res/Artwork.h"

#include <QEnterEvent>
#include <gtest/gtest.h>

namespace {

using testsupport::Flush;

// Builds the Chinese captions from UTF-8 literals.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

void WriteSheet(const QString& dir, bool chinese)
{
    // This object is created before the language global changes and lives until the function ends.
    const teststate::SavedProgramState<> saved;
    // The language is set before any control is built, so every control below is created under it.
    g_bChinese = chinese ? 1 : 0;
    QWidget sheet;
    sheet.resize(520, 330);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xE5, 0xE5));
    sheet.setPalette(pal);
    sheet.setFont(chinese ? art::ChineseFont(12) : art::LatinFont(12));

    auto* steady = new CShow_Link(&sheet);
    steady->setGeometry(8, 8, 160, 22);
    steady->SetText(chinese ? U("已连接") : U("Connected"));
    auto* blinking = new CShow_Link(&sheet);
    blinking->setGeometry(176, 8, 160, 22);
    blinking->SetText(chinese ? U("未连接") : U("Not connected"));
    // The blinking label is started and ticked once with its own timer id before the picture is
    // taken.
    blinking->StartBlink();
    blinking->OnTimer(CShow_Link::kBlinkTimerId);

    auto* transparent = new CTransparentStatic(&sheet);
    transparent->setGeometry(344, 8, 168, 22);
    transparent->SetTextColor(QColor(0, 0, 160));
    transparent->SetText(chinese ? U("软件版本: V1.0") : U("Software version: V1.0"));

    auto* label = new CFontStatic(&sheet);
    label->setGeometry(8, 38, 160, 22);
    label->SetText(chinese ? U("正在读取数据...") : U("Reading data..."));
    auto* solid = new CFontStatic(&sheet);
    solid->setGeometry(176, 38, 160, 22);
    solid->SetBkColor(QColor(0x30, 0x30, 0x30));
    solid->SetTextColor(QColor(255, 255, 255));
    solid->SetText(QStringLiteral("-12 dB"));
    auto* flashing = new CFontStatic(&sheet);
    flashing->setGeometry(344, 38, 168, 22);
    flashing->SetText(chinese ? U("闪烁") : U("Flashing"));
    // The flash starts in its red phase, so the picture shows red text.
    flashing->StartFlash();

    // With the range 0 to 40, these positions are 0, 25, 67.5 and 100 percent. The bars are
    // stacked 24 pixels apart from y 68, and only the first one hides its percent text.
    const int positions[] = {0, 10, 27, 40};
    for (int i = 0; i < 4; ++i) {
        auto* bar = new CGradientProgressCtrl(&sheet);
        bar->setGeometry(8, 68 + i * 24, 250, 18);
        bar->SetRange(0, 40);
        bar->SetShowPercent(i != 0);
        bar->SetPos(positions[i]);
    }
    // The vertical bar sets a position of 60 without setting a range of its own.
    auto* vertical = new CGradientProgressCtrl(&sheet, Qt::Vertical);
    vertical->setGeometry(266, 68, 18, 90);
    vertical->SetPos(60);

    auto* link = new CHyLink(&sheet);
    link->setGeometry(296, 68, 216, 22);
    link->setText(QStringLiteral("https://www.example.com"));
    auto* hovered = new CHyLink(&sheet);
    hovered->setGeometry(296, 96, 216, 22);
    hovered->setText(QStringLiteral("https://www.example.com"));
    // The enter event puts the second link into hover, so the sheet shows both link colours.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(hovered, &enter);

    auto* group = new CSxGroupBox(&sheet, chinese ? U("固件升级") : U("Firmware update"));
    group->setGeometry(8, 168, 200, 70);
    auto* centred = new CSxGroupBox(&sheet, chinese ? U("系统") : U("System"));
    centred->setGeometry(216, 168, 200, 70);
    centred->SetAlignment(CSxGroupBox::kAlignCenter);
    // A narrow 88-pixel box shows the disabled look: frame kept, caption gone.
    auto* off = new CSxGroupBox(&sheet, chinese ? U("已停用") : U("Disabled"));
    off->setGeometry(424, 168, 88, 70);
    off->setEnabled(false);

    auto* skin = new CxSkinButton(&sheet);
    skin->setGeometry(8, 248, 120, 32);
    skin->setText(chinese ? U("模式 1") : U("Mode 1"));
    auto* muteOn = new CMuteStatic(&sheet);
    muteOn->setGeometry(136, 248, 60, 32);
    auto* muteOff = new CMuteStatic(&sheet);
    muteOff->setGeometry(204, 248, 60, 32);
    // The first mute label keeps its default on state; the second is switched off.
    muteOff->SetState(false);
    auto* password = new CPassWordEdit(&sheet);
    password->setGeometry(272, 250, 110, 24);
    password->setText(QStringLiteral("abc123"));
    auto* name = new CChEnEdit(&sheet);
    name->setGeometry(390, 250, 122, 24);
    name->setText(chinese ? U("预设 1") : U("Preset 1"));

    Flush();
    sheet.grab().save(dir + (chinese ? QStringLiteral("/labels-zh.png") : QStringLiteral("/labels-en.png")));
}

TEST(LabelGallery, WritesPicturesInBothLanguages)
{
    const QString dir = GalleryDir();
    // The test is skipped unless VXT_GALLERY_DIR is set, so normal runs write no files.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    // English is written first, then Chinese. Each call builds and discards its own sheet.
    WriteSheet(dir, false);
    WriteSheet(dir, true);
}

} // namespace
