/*
 * Shared look helpers for the preset windows: texts chosen by language, the template font, the
 * dialog background, and controls placed from tables in dialog units.
 */
#include "presets/PresetDialogLook.h"

#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/Dialog.h"
#include "res/Artwork.h"
#include "res/Palette.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {
constexpr int kTemplateFontPixels = 12;
constexpr QColor kDialogFace = art::palette::Color(art::palette::DialogFace);
} // namespace

QString Tr(const BilingualText& text)
{
    const std::string_view chosen = Text(text);
    // The chosen text is converted with its explicit length, because a string_view need not end in
    // a null character.
    return QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
}

QFont TemplateFont()
{
    return g_bChinese != 0 ? art::ChineseFont(kTemplateFontPixels) : art::LatinFont(kTemplateFontPixels);
}

void ApplyDialogFace(QWidget& window)
{
    QPalette palette = window.palette();
    // Before the drawing objects exist (tests of a single window) the face
    // is still the program's colour.
    palette.setBrush(QPalette::Window, g_brushDialog.style() != Qt::NoBrush ? g_brushDialog : QBrush(kDialogFace));
    window.setPalette(palette);
    // Without autofill, the palette's Window brush would not be painted behind the widget.
    window.setAutoFillBackground(true);
}

void SetUpTemplateWindow(QWidget& window, int widthDlu, int heightDlu)
{
    window.setFont(TemplateFont());
    ApplyDialogFace(window);
    // The fixed size always uses the Arial 9 scale, whatever scale the window's controls are
    // placed with.
    window.setFixedSize(DluSize(dlu::kArial9, widthDlu, heightDlu));
}

void PlaceControl(QWidget* control, const DialogUnitScale& scale, const TemplateItem& item)
{
    SetCtrlId(control, item.id);
    control->setGeometry(DluRect(scale, item.x, item.y, item.cx, item.cy));
}

OkCancelButtons AddOkCancelButtons(CDialog& dialog, const TemplateItem& okItem, const TemplateItem& cancelItem)
{
    auto* ok = new QPushButton(&dialog);
    PlaceControl(ok, dlu::kArial9, okItem);
    ok->setDefault(true);
    auto* cancel = new QPushButton(&dialog);
    PlaceControl(cancel, dlu::kArial9, cancelItem);
    cancel->setAutoDefault(false);
    // The lambdas hold the dialog by reference; the buttons are its children, so they and their
    // connections go away with it.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnCancel(); });
    return {ok, cancel};
}
