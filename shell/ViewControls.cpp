// The form's controls, the pages and the popup menus of the tuning view.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/EnTabCtrl.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/PictureStatic.h"
#include "controls/ProgramFonts.h"
#include "controls/Show_Link.h"
#include "controls/WindowEnabled.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "res/Palette.h"
#include "shell/BitmapDlg.h"
#include "shell/DisplayDlg.h"
#include "shell/ViewLayout.h"
#include "shell/ViewMenus.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

using namespace viewform;

namespace {

constexpr QColor kProgressBackground{0x80, 0x80, 0x80};
constexpr QColor kTabBackground{0xE3, 0xE4, 0xEE};
constexpr QColor kPresetNameText{0xFF, 0xFF, 0xFF};
// The second name display sits in the dark title bar as a sunken well in
// the bar's own colours, not as a white entry field.
constexpr QColor kNameWell{0x12, 0x17, 0x22};
constexpr QColor kNameWellText = art::palette::Color(art::palette::LightText);
constexpr int kPresetNameOffsetX = 55;
constexpr int kPresetNameOffsetY = 2;
constexpr int kLevelMax = 40;
constexpr int kLevelEditType = 20;
constexpr int kLevelEditChars = 6;
constexpr int kTabDrawMode = 2;
constexpr QRect kPicturePanelRect{0, 0, 1196, 411};

QWidget* MakeControl(Kind kind, QWidget* parent)
{
    switch (kind) {
    case Kind::BitButton: return new CBitButton(parent);
    case Kind::XPButton: return new CXPButton(parent);
    case Kind::LinkLabel: return new CShow_Link(parent);
    case Kind::Edit: return new QLineEdit(parent);
    case Kind::NumEdit: return new CNumEdit(parent);
    case Kind::NumSpin: return new CNumSpin(parent);
    case Kind::Slider: return new CBitmapSlider(parent);
    case Kind::Progress: return new CGradientProgressCtrl(parent);
    case Kind::Tab: return new CEnTabCtrl(parent);
    case Kind::Picture: return new CPictureStatic(parent);
    }
    return nullptr;
}

void StyleNameWell(QLineEdit& display)
{
    display.setFrame(false);
    display.setAlignment(Qt::AlignCenter);
    QPalette colours = display.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, kNameWell);
        colours.setColor(group, QPalette::Text, kNameWellText);
    }
    display.setPalette(colours);
}

} // namespace

QWidget* CVXT281View::Control(int id) const
{
    return FindCtrl(this, id);
}

CBitButton* CVXT281View::BitButton(int id) const
{
    return qobject_cast<CBitButton*>(Control(id));
}

CXPButton* CVXT281View::XPButton(int id) const
{
    return qobject_cast<CXPButton*>(Control(id));
}

void CVXT281View::CreateFormControls()
{
    for (const Place& place : kPlaces) {
        QWidget* control = MakeControl(place.kind, this);
        SetCtrlId(control, place.id);
        control->setGeometry(place.rect);
        control->setVisible(!place.hidden);
    }
    m_tab = qobject_cast<CEnTabCtrl*>(Control(kPageTab));
    m_linkLabel = qobject_cast<CShow_Link*>(Control(kLinkLabel));
    m_presetLabel = BitButton(kPresetName);
    m_presetEdit = qobject_cast<QLineEdit*>(Control(kPresetNameEdit));
    m_title = qobject_cast<QLabel*>(Control(kTitle));
    m_progress = qobject_cast<CGradientProgressCtrl*>(Control(kProgress));
    m_levelEdit = qobject_cast<CNumEdit*>(Control(kLevelEdit));
    m_levelSpin = qobject_cast<CNumSpin*>(Control(kLevelSpin));
    m_levelSlider = qobject_cast<CBitmapSlider*>(Control(kLevelSlider));
}

void CVXT281View::InitControls()
{
    CreateFormControls();

    BitButton(kLevelDown)->SetBitmaps(849, 850, 850);
    BitButton(kLevelUp)->SetBitmaps(851, 852, 852);
    const bool chinese = g_bChinese.load() != 0;
    if (chinese)
        BitButton(kLanguage)->SetBitmaps(853, 854, 855);
    else
        BitButton(kLanguage)->SetBitmaps(856, 855, 854);

    // Source level: spin, edit and slider show the same 0..40.
    m_levelSpin->SetBuddy(m_levelEdit);
    m_levelSpin->SetRange(0, kLevelMax);
    m_levelEdit->SetStep(1.0);
    m_levelEdit->SetOffset(0.0);
    m_levelEdit->SetType(kLevelEditType, QString());
    m_levelEdit->setMaxLength(kLevelEditChars);
    m_levelEdit->setFont(g_fontArial14);
    m_levelEdit->SetLinkedWnd(m_levelSlider);
    m_levelSlider->SetVertical(false);
    m_levelSlider->SetChannelBitmaps(808, 808, false);
    m_levelSlider->SetThumbBitmaps(798, 799, true);
    m_levelSlider->SetRange(0, kLevelMax);
    m_levelSlider->SetMargins(0, 5, 4, 0);
    m_levelSlider->SetBuddyEdit(m_levelEdit);
    m_levelSlider->EnableHoverFocus(true);

    m_progress->SetBkColor(kProgressBackground);

    // The preset-name plate draws its disabled look: plate, white name from x 55.
    m_font16 = ArialFont(16);
    m_presetLabel->setEnabled(false);
    m_presetLabel->SetDisabledBitmaps(718, 716);
    m_presetLabel->SetDisabledTextColor(kPresetNameText);
    m_presetLabel->SetTextFormat(Qt::AlignLeft | Qt::AlignTop);
    m_presetLabel->SetTextOffsetX(kPresetNameOffsetX);
    m_presetLabel->SetTextOffsetY(kPresetNameOffsetY);
    m_presetLabel->SetDisabledFont(&m_font16);
    m_presetLabel->setText(QString());
    m_presetEdit->setFont(m_font16);
    StyleNameWell(*m_presetEdit);
    KeepColoursUnderDisabledWindow(*m_presetEdit);
    m_linkLabel->SetFont(m_font16);
    m_linkLabel->StartBlink();

    BitButton(kProductPicture)->setEnabled(false);
    BitButton(kMinimise)->SetBitmaps(4946, 4947, 4947);
    BitButton(kExit)->SetBitmaps(4948, 4949, 4949);
    if (chinese)
        BitButton(kLock)->SetBitmaps(773, 774, 774, 780, 779, 779);
    else
        BitButton(kLock)->SetBitmaps(775, 776, 776, 782, 781, 781);

    // The tab control only parents and frames the pages: it has no tabs.
    m_tab->SetBkgndColor(kTabBackground);
    m_tab->EnableDraw(kTabDrawMode);
    CEnTabCtrl::EnableCustomLook(true, CEnTabCtrl::LOOK_ALL);

    // The first screen's page; the others are built when first needed.
    CreateOutputPage();

    // Behind the pages, hidden; nothing shows it.
    m_bitmapDlg = new CBitmapDlg(m_tab);
    m_bitmapDlg->hide();
    m_bitmapDlg->setGeometry(kPicturePanelRect);

    // Hidden until a transfer shows it.
    m_displayDlg = new CDisplayDlg(this);
    m_displayDlg->CentreOnScreen();
    m_displayDlg->HideProgress();

    CreateMenus();
    ConnectFormCommands();
}

void CVXT281View::PlaceHiddenPage(QWidget& page) const
{
    page.hide();
    page.setGeometry(m_tab->rect());
}

void CVXT281View::CreateOutputPage()
{
    m_outputDlg = new COutputDlg(this, m_tab);
    m_outputDlg->AttachData(m_pKTVData);
    PlaceHiddenPage(*m_outputDlg);
    m_outputDlg->RefreshAll();
    m_outputDlg->LoadMasterLevel();
}

CInPutDlg& CVXT281View::InputPageBuilt()
{
    if (m_inPutDlg == nullptr) {
        m_inPutDlg = new CInPutDlg(this, m_tab);
        m_inPutDlg->AttachData(m_pKTVData);
        PlaceHiddenPage(*m_inPutDlg);
        // Its controls come from the records when it is shown or loaded.
        m_inPutDlg->SetLanguageBitmaps();
    }
    return *m_inPutDlg;
}

CLevel_Delay_Dlg& CVXT281View::MixerPageBuilt()
{
    if (m_levelDelayDlg == nullptr) {
        // Its set-up puts the focus on its master edit. Built with the form,
        // before the window was shown, that took no effect: built while the
        // form is in use, it leaves the focus where it was as well.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        m_levelDelayDlg = new CLevel_Delay_Dlg(this, m_tab);
        m_levelDelayDlg->AttachData(m_pKTVData);
        // It takes its pictures and values from the records when it is shown.
        PlaceHiddenPage(*m_levelDelayDlg);
        if (QWidget* taken = m_levelDelayDlg->focusWidget())
            taken->clearFocus();
        if (focus != nullptr)
            focus->setFocus(Qt::OtherFocusReason);
    }
    return *m_levelDelayDlg;
}

void CVXT281View::CreateMenus()
{
    BuildPresetsMenu(m_menuPresets);
    BuildSettingsMenu(m_menuSettings);
    // The language and advanced items go: the language button and nothing
    // else reach them.
    for (int removed = 0; removed < 2; ++removed)
        m_menuSettings.removeAction(m_menuSettings.actions().value(0));
}

void CVXT281View::ConnectFormCommands()
{
    connect(BitButton(kExit), &QAbstractButton::clicked, this, [this] { OnExit(); });
    connect(BitButton(kLanguage), &QAbstractButton::clicked, this, [this] { OnLanguageButton(); });
    connect(XPButton(kConnect), &QAbstractButton::clicked, this, [this] { OnConnectButton(); });
    ConnectViewCommands();
    ConnectSourceCommands();
}
