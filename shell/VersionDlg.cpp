#include "shell/VersionDlg.h"

#include "controls/HyLink.h"
#include "controls/ProgramFonts.h"
#include "controls/TransparentStatic.h"
#include "link/KTVCommand.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/Tables.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "res/Artwork.h"
#include "res/ResIds.h"
#include "shell/BrandMode.h"
#include "shell/ShellText.h"
#include "shell/VXT281View.h"

#include <QLabel>
#include <QPushButton>

#include <array>

CVersionDlg* g_pVersionDlg = nullptr;

namespace {

// Template 269 (system font). The picture sits top left with the two
// version lines beside it; the link and the notice run below; the three
// buttons along the bottom.
struct Place {
    int id;
    QRect dlu;
};
constexpr std::array kPlaces = {
    Place{CVersionDlg::kPictureId, QRect(7, 7, 56, 34)},
    Place{CVersionDlg::kSoftwareId, QRect(70, 9, 126, 10)},
    Place{CVersionDlg::kDeviceId, QRect(70, 21, 126, 10)},
    Place{CVersionDlg::kSpareId, QRect(70, 33, 126, 10)},
    Place{CVersionDlg::kLinkId, QRect(70, 45, 126, 9)},
    Place{CVersionDlg::kNoticeId, QRect(7, 55, 189, 9)},
    Place{CVersionDlg::kModeId, QRect(7, 66, 72, 14)},
    Place{CVersionDlg::kHelpId, QRect(89, 66, 50, 14)},
    Place{CVersionDlg::kQuitId, QRect(146, 66, 50, 14)},
};

// The program's own version, as the device's maker knows it.
constexpr std::string_view kVersionTag = "PPQZ-CV1.04";

constexpr BilingualText kCaption{"About", "关于"};
constexpr BilingualText kHelp{"Help", "帮助"};
constexpr BilingualText kQuit{"Quit", "退出"};
constexpr BilingualText kSoftwarePrefix{"Software version ", "软件版本 "};
constexpr BilingualText kDevicePrefix{"Device version ", "设备版本 "};
// The link label names the program (no address: a click opens nothing);
// the notice is one line under it.
constexpr BilingualText kProgramName{"VXT281 DSP Tuning", "VXT281 数字音频调音"};
constexpr BilingualText kNotice{"Copyright (C) All rights reserved.", "版权所有 (C) 保留所有权利"};
// By g_brandMode: the device's branded mode, then its unbranded one.
constexpr std::array<BilingualText, 2> kModeTexts{
    BilingualText{"VELTRO Mode", "VELTRO模式"},
    BilingualText{"Original Mode", "原厂模式"},
};

QString DeviceVersionField()
{
    DataLockGuard data(g_csData);
    return ToQString(FieldToString(g_deviceVersion, static_cast<int>(kDeviceVersionSize)));
}

} // namespace

CVersionDlg::CVersionDlg(QWidget* parent)
    : CDialog(parent),
      m_btnMode(new QPushButton(this)),
      m_picture(new QLabel(this)),
      m_link(new CHyLink(this)),
      m_notice(new CTransparentStatic(this)),
      m_btnHelp(new QPushButton(this)),
      m_software(new CTransparentStatic(this)),
      m_device(new CTransparentStatic(this)),
      m_spare(new CTransparentStatic(this)),
      m_btnQuit(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(DluSize(dlu::kDefault, kWidthDlu, kHeightDlu));
    ApplyDialogBrush(*this);
    SetCtrlId(m_btnMode, kModeId);
    SetCtrlId(m_picture, kPictureId);
    SetCtrlId(m_link, kLinkId);
    SetCtrlId(m_notice, kNoticeId);
    SetCtrlId(m_btnHelp, kHelpId);
    SetCtrlId(m_software, kSoftwareId);
    SetCtrlId(m_device, kDeviceId);
    SetCtrlId(m_spare, kSpareId);
    SetCtrlId(m_btnQuit, kQuitId);
    for (const Place& place : kPlaces)
        FindCtrl(this, place.id)
            ->setGeometry(DluRect(dlu::kDefault, place.dlu.x(), place.dlu.y(), place.dlu.width(), place.dlu.height()));
    m_picture->setPixmap(art::Pixmap(art::id::kVersionPicture));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_btnQuit, &QPushButton::clicked, this, [this] { OnUpgrade(); });
    connect(m_btnHelp, &QPushButton::clicked, this, [this] { OnQuit(); });
    connect(m_btnMode, &QPushButton::clicked, this, [this] { OnModeToggle(); });
}

CVersionDlg::~CVersionDlg()
{
    // Only a window that was opened has a mode to give back.
    if (g_pVersionDlg == this)
        OnDestroy();
}

void CVersionDlg::OnInitDialog()
{
    g_bUpdateRunning = 0;
    g_pVersionDlg = this;
    setWindowTitle(CurrentText(kCaption));
    m_btnHelp->setText(CurrentText(kHelp));
    m_btnQuit->setText(CurrentText(kQuit));
    // The mode the device is in now: brand mode may already be on.
    ShowModeText();
    m_device->SetText(CurrentText(kDevicePrefix) + DeviceVersionField());
    m_software->SetText(CurrentText(kSoftwarePrefix) + ToQString(kVersionTag));
    m_link->setText(CurrentText(kProgramName));
    m_notice->SetText(CurrentText(kNotice));
}

void CVersionDlg::ShowModeText()
{
    m_btnMode->setText(CurrentText(kModeTexts[g_brandMode.load() != 0 ? 1 : 0]));
}

void CVersionDlg::OnModeToggle()
{
    if (RefuseModeSwitch(this))
        return;
    m_pView->SetBrandMode(g_brandMode.load() != 0 ? 0 : 1);
    ShowModeText();
}

void CVersionDlg::OnDestroy()
{
    g_pVersionDlg = nullptr;
    if (g_brandMode.load() != 0)
        m_pView->SetBrandMode(0);
}

void CVersionDlg::OnUpgrade()
{
    EndDialog(IDOK);
}

void CVersionDlg::OnQuit() {}
