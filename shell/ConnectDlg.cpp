/*
 * Lets the user pick a transport and writes that pick into the shared link globals. The
 * constructor builds the controls, places them from kPlaces and wires them. OnInitDialog sets the
 * texts in the current language, checks the radio that matches g_nLinkType and fills the port
 * list. Clicks update m_nChoice and the remembered port name. OnOK maps the choice through
 * kLinkTypes, records whether it repeats the current type, and stores it before closing.
 */
#include "shell/ConnectDlg.h"

#include "controls/ButtonRadio.h"
#include "controls/ProgramFonts.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "shell/ShellText.h"

#include <QComboBox>
#include <QPushButton>

#include <array>

std::atomic<int> g_bSameLinkType{0};

namespace {

// Template 144 (system font).
constexpr int kWidthDlu = 236;
constexpr int kHeightDlu = 96;

// One control of the template: its id, its rectangle in dialog units and its bilingual caption. An
// empty English caption marks a control that gets no text.
struct Place {
    int id;
    QRect dlu;
    BilingualText text;
};
constexpr std::array kPlaces = {
    Place{CConnectDlg::kUsbRadioId, QRect(14, 12, 160, 12), {"Use the USB connect to the device", "使用USB连接到设备"}},
    Place{CConnectDlg::kWifiRadioId, QRect(14, 30, 160, 12), {"Use the WIFI connect to the device", "使用WIFI无线连接到设备"}},
    Place{CConnectDlg::kComRadioId, QRect(14, 48, 160, 12), {"Use the COM connect to the device", "使用COM连接到设备"}},
    Place{CConnectDlg::kPortComboId, QRect(176, 47, 50, 14), {"", ""}},
    Place{CConnectDlg::kLinkId, QRect(93, 72, 50, 14), {"Link", "联机"}},
};
constexpr BilingualText kCaption{"Link", "联机"};

// The transport each choice selects.
constexpr std::array kLinkTypes = {LINK_USB, LINK_TCP, LINK_SERIAL};

} // namespace

CConnectDlg::CConnectDlg(QWidget* parent, PortLister ports)
    : CDialog(parent),
      m_ports(std::move(ports)),
      m_portCombo(new QComboBox(this)),
      m_btnLink(new QPushButton(this)),
      m_radioUsb(new CButtonRadio(this)),
      m_radioWifi(new CButtonRadio(this)),
      m_radioCom(new CButtonRadio(this))
{
    // The caption stays English until OnInitDialog switches it to the current language.
    setWindowTitle(ToQString(kCaption.english));
    setFixedSize(DluSize(dlu::kDefault, kWidthDlu, kHeightDlu));
    ApplyDialogBrush(*this);
    SetCtrlId(m_radioUsb, kUsbRadioId);
    SetCtrlId(m_radioWifi, kWifiRadioId);
    SetCtrlId(m_radioCom, kComRadioId);
    SetCtrlId(m_portCombo, kPortComboId);
    SetCtrlId(m_btnLink, kLinkId);
    // The SetCtrlId calls above must come first, because each rectangle is applied by looking the
    // control up by its id.
    for (const Place& place : kPlaces)
        FindCtrl(this, place.id)->setGeometry(DluRect(dlu::kDefault, place.dlu.x(), place.dlu.y(),
                                                      place.dlu.width(), place.dlu.height()));
    // As the default button, Link also runs OnOK when Enter is pressed.
    m_btnLink->setDefault(true);
    connect(m_btnLink, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_radioUsb, &QRadioButton::clicked, this, [this] { OnChoice(kChoiceUsb); });
    connect(m_radioWifi, &QRadioButton::clicked, this, [this] { OnChoice(kChoiceWifi); });
    connect(m_radioCom, &QRadioButton::clicked, this, [this] { OnChoice(kChoiceCom); });
    // activated fires only when the user picks an entry, not when FillPortList sets the index in
    // code. So only a user's pick reaches OnPortSelected.
    connect(m_portCombo, &QComboBox::activated, this, [this](int index) { OnPortSelected(index); });
}

void CConnectDlg::OnInitDialog()
{
    const bool chinese = g_bChinese.load() != 0;
    for (const Place& place : kPlaces) {
        // Only controls with a caption are labelled. The port combo's caption is empty, so it is
        // skipped, and qobject_cast leaves anything that is not a button alone.
        if (!place.text.english.empty())
            if (auto* button = qobject_cast<QAbstractButton*>(FindCtrl(this, place.id)))
                button->setText(LanguageText(place.text, chinese));
    }
    setWindowTitle(LanguageText(kCaption, chinese));

    // Any link type other than TCP or serial falls back to the USB choice, including a value that
    // was never set.
    switch (g_nLinkType.load()) {
    case LINK_TCP: m_nChoice = kChoiceWifi; break;
    case LINK_SERIAL: m_nChoice = kChoiceCom; break;
    default: m_nChoice = kChoiceUsb; break;
    }
    m_radioUsb->setChecked(m_nChoice == kChoiceUsb);
    m_radioWifi->setChecked(m_nChoice == kChoiceWifi);
    m_radioCom->setChecked(m_nChoice == kChoiceCom);
    m_portCombo->setEnabled(m_nChoice == kChoiceCom);
    // With no lister, an empty list is passed. The combo then shows kNoPortName and
    // g_serialPortName becomes that name.
    FillPortList(*m_portCombo, m_ports ? m_ports() : std::vector<CSerialPortInfo>{}, g_serialPortName);
}

void CConnectDlg::OnChoice(int choice)
{
    m_nChoice = choice;
    m_portCombo->setEnabled(choice == kChoiceCom);
}

void CConnectDlg::OnPortSelected(int index)
{
    // A negative index leaves the remembered port unchanged.
    if (index >= 0)
        g_serialPortName = m_portCombo->itemText(index).toStdString();
}

void CConnectDlg::OnOK()
{
    // m_nChoice indexes kLinkTypes directly, so the table's order must match the Choice values.
    // For example, 2 (COM) gives LINK_SERIAL. Only 0 to 2 are valid indexes.
    const int linkType = kLinkTypes[static_cast<std::size_t>(m_nChoice)];
    // Compared before g_nLinkType is overwritten, so it tells whether the pick repeats the
    // previous transport. For example, picking Wi-Fi while LINK_TCP is current gives 1.
    g_bSameLinkType = g_nLinkType.load() == linkType ? 1 : 0;
    g_nLinkType = linkType;
    CDialog::OnOK();
}
