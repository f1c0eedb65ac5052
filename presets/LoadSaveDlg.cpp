/*
 * Builds the preset panel from a layout table: two mode boxes, seven slot buttons (the seventh
 * stays hidden) and two file buttons, all placed in dialog units of MS Sans Serif 8. The mode
 * boxes work as a pair that sets m_nPanelMode. A slot click posts that mode and the slot number to
 * the notify window, and each file click posts its own message with no data, so the panel itself
 * never touches a preset.
 */
#include "presets/LoadSaveDlg.h"

#include "controls/BitButton.h"
#include "model/DataDefine.h"
#include "platform/DialogUnits.h"
#include "presets/PresetDialogLook.h"
#include "res/Artwork.h"

#include <QPainter>

namespace {

// Template 812 in dialog units of its MS Sans Serif 8; the buttons take the
// size of their pictures.
constexpr TemplateItem kRecallModeItem{CLoadSaveDlg::kRecallModeId, 6, 7, 8, 9};
constexpr TemplateItem kStoreModeItem{CLoadSaveDlg::kStoreModeId, 69, 7, 8, 9};
constexpr TemplateItem kFileRecallItem{CLoadSaveDlg::kFileRecallId, 4, 44, 29, 14};
constexpr TemplateItem kFileStoreItem{CLoadSaveDlg::kFileStoreId, 64, 44, 29, 14};
// Slot k sits at x = 7 + 19(k - 1), so slot 1 is at 7 and slot 6 at 102; all slots share y 24 and
// the 8 by 9 size of the mode boxes.
constexpr int kSlotX0 = 7;
constexpr int kSlotStep = 19;
constexpr int kSlotY = 24;
constexpr int kSlotCx = 8;
constexpr int kSlotCy = 9;

constexpr unsigned kChineseBackground = 813;
constexpr unsigned kEnglishBackground = 893;
// Mode boxes: empty unchecked, ticked checked.
constexpr unsigned kBoxEmpty = 814;
constexpr unsigned kBoxHover = 815;
constexpr unsigned kBoxTicked = 816;
// Slot k's pictures start at 814 + 3k.
constexpr unsigned kSlotPictureBase = 814;

struct FilePictures {
    unsigned chinese;
    unsigned english;
};
constexpr FilePictures kFileRecallPictures{838, 887};
constexpr FilePictures kFileStorePictures{841, 890};

// Slot numbers start at 1: slot 1 gets id 2844 and x 7, and slot 7 gets id 2850 and x 121.
TemplateItem SlotItem(int slot)
{
    return {CLoadSaveDlg::kFirstSlotId + slot - 1, kSlotX0 + kSlotStep * (slot - 1), kSlotY, kSlotCx, kSlotCy};
}

// Each button takes three consecutive pictures from `first`, which is why the start numbers in the
// tables are three apart.
void SetPictures(CBitButton& button, unsigned first)
{
    button.SetBitmaps(first, first + 1, first + 2);
}

} // namespace

CLoadSaveDlg::CLoadSaveDlg(QObject* notify, QWidget* parent) : QWidget(parent), m_pNotifyWnd(notify)
{
    const auto makeButton = [this](const TemplateItem& item) {
        auto* button = new CBitButton(this);
        PlaceControl(button, dlu::kMsSansSerif8, item);
        return button;
    };
    m_btnRecallMode = makeButton(kRecallModeItem);
    m_btnStoreMode = makeButton(kStoreModeItem);
    for (int slot = 1; slot <= kSlotButtons; ++slot)
        m_slotButtons.at(static_cast<std::size_t>(slot - 1)) = makeButton(SlotItem(slot));
    m_btnFileRecall = makeButton(kFileRecallItem);
    m_btnFileStore = makeButton(kFileStoreItem);
    // The seventh slot exists in the panel but is never shown.
    m_slotButtons.back()->hide();

    connect(m_btnRecallMode, &CBitButton::clicked, this, [this] { OnRecallMode(); });
    connect(m_btnStoreMode, &CBitButton::clicked, this, [this] { OnStoreMode(); });
    // The loop stops before kSlotButtons, so only slots 1 to 6 are connected and the hidden
    // seventh would post nothing even if shown.
    for (int slot = 1; slot < kSlotButtons; ++slot)
        connect(SlotButton(slot), &CBitButton::clicked, this, [this, slot] { OnSlot(slot); });
    connect(m_btnFileRecall, &CBitButton::clicked, this, [this] { OnFileRecall(); });
    connect(m_btnFileStore, &CBitButton::clicked, this, [this] { OnFileStore(); });

    resize(kPlacement.size());
    OnInitDialog();
}

void CLoadSaveDlg::OnInitDialog()
{
    for (CBitButton* mode : {m_btnRecallMode, m_btnStoreMode})
        mode->SetBitmaps(kBoxEmpty, kBoxHover, kBoxTicked, kBoxTicked, kBoxHover, kBoxEmpty);
    m_btnRecallMode->SetCheck(true);
    m_btnStoreMode->SetCheck(false);
    m_nPanelMode = kRecall;
    // Slot k's first picture is 814 + 3k, so slot 1 uses 817 to 819, just past the mode boxes' 814
    // to 816.
    for (int slot = 1; slot <= kSlotButtons; ++slot)
        SetPictures(*SlotButton(slot), kSlotPictureBase + 3 * static_cast<unsigned>(slot));
    // The file buttons start with the Chinese pictures until SetLanguageBitmaps sets those of the
    // language in use.
    SetFileBitmaps(true);
}

void CLoadSaveDlg::SetLanguageBitmaps()
{
    SetFileBitmaps(g_bChinese != 0);
    update();
}

void CLoadSaveDlg::SetFileBitmaps(bool chinese)
{
    SetPictures(*m_btnFileRecall, chinese ? kFileRecallPictures.chinese : kFileRecallPictures.english);
    SetPictures(*m_btnFileStore, chinese ? kFileStorePictures.chinese : kFileStorePictures.english);
}

// The whole face is one background picture, chosen by g_bChinese at each paint; this is why
// SetLanguageBitmaps calls update().
void CLoadSaveDlg::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, art::Pixmap(g_bChinese != 0 ? kChineseBackground : kEnglishBackground));
}

void CLoadSaveDlg::OnRecallMode()
{
    m_btnRecallMode->SetCheck(true);
    m_btnStoreMode->SetCheck(false);
    m_nPanelMode = kRecall;
}

void CLoadSaveDlg::OnStoreMode()
{
    m_btnRecallMode->SetCheck(false);
    m_btnStoreMode->SetCheck(true);
    m_nPanelMode = kStore;
}

void CLoadSaveDlg::OnSlot(int slot)
{
    m_nPanelSlot = slot;
    // The message is posted, not sent, so its handler runs later from the notify window's queue;
    // wParam carries the mode as it stood at the click, 1 for recall or 2 for store.
    PostMessage(m_pNotifyWnd, WM_PRESET_PANEL_SLOT, static_cast<WPARAM>(m_nPanelMode), slot);
}

void CLoadSaveDlg::OnFileRecall()
{
    PostMessage(m_pNotifyWnd, WM_PRESET_PANEL_FILE_RECALL);
}

void CLoadSaveDlg::OnFileStore()
{
    PostMessage(m_pNotifyWnd, WM_PRESET_PANEL_FILE_STORE);
}
