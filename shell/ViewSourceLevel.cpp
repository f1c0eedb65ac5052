// The input-source buttons with the level of the selected source (slider,
// edit, spin, down and up), and the extension-table row buttons.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "pages/output/OutputDlg.h"
#include "platform/MessageIds.h"
#include "shell/ViewLayout.h"

#include <QAbstractButton>

#include <algorithm>
#include <array>

using namespace viewform;

namespace {

// Source buttons by source number 1..3.
constexpr std::array kSourceButtons{kSource1, kSource2, kSource3};
constexpr std::array kChannelButtons{kChannel1, kChannel2, kChannel3, kChannel4};
constexpr int kSecondBitmapSet = 2;
// System byte of source 1's level; sources 2 and 3 follow it.
constexpr std::size_t kSourceLevelByte = 3;
constexpr int kLevelMin = 0;
constexpr int kLevelMax = 40;

bool IsSource(int source)
{
    return source >= 1 && source <= static_cast<int>(kSourceButtons.size());
}

int SelectedSource()
{
    DataLockGuard lock(g_csData);
    return g_sysInputSource;
}

} // namespace

void CVXT281View::ConnectSourceCommands()
{
    for (std::size_t i = 0; i < kSourceButtons.size(); ++i) {
        connect(BitButton(kSourceButtons[i]), &QAbstractButton::clicked, this,
                [this, source = static_cast<int>(i) + 1] { OnSource(source); });
    }
    for (std::size_t row = 0; row < kChannelButtons.size(); ++row) {
        connect(XPButton(kChannelButtons[row]), &QAbstractButton::clicked, this,
                [this, row = static_cast<int>(row)] { OnChannel(row); });
    }
}

bool CVXT281View::OnSourceLevelMessage(unsigned msg, WPARAM wParam)
{
    const auto id = static_cast<int>(wParam);
    switch (msg) {
    case WM_SLIDER_CHANGING:
    case WM_SLIDER_CHANGED:
        if (id != kLevelSlider)
            return false;
        ApplySourceLevel();
        // The keys go back to the form once the thumb is let go.
        if (msg == WM_SLIDER_CHANGED)
            setFocus();
        return true;
    case WM_COMMAND:
        if (id != kLevelEdit && id != kLevelSpin)
            return false;
        OnSourceLevelEdit();
        return true;
    case WM_FOCUS_EDIT:
        if (id != kLevelEdit)
            return false;
        m_levelEdit->setFocus();
        return true;
    default:
        return false;
    }
}

void CVXT281View::OnSource(int source)
{
    if (SelectedSource() != source)
        SelectInputSource(source, true);
}

void CVXT281View::SelectInputSource(int source, bool send)
{
    for (std::size_t i = 0; i < kSourceButtons.size(); ++i)
        BitButton(kSourceButtons[i])->SetCheck(static_cast<int>(i) + 1 == source);
    // Also when the device chose the source: the level controls step from
    // the level the device holds, not from whatever they showed before.
    ShowSourceLevel(source);
    if (!send || !IsSource(source))
        return;
    bool clearEqDisabled = false;
    {
        DataLockGuard lock(g_csData);
        g_sysInputSource = static_cast<std::uint8_t>(source);
        clearEqDisabled = g_sysEqDisabled != 0;
        if (clearEqDisabled)
            g_sysEqDisabled = 0;
    }
    if (clearEqDisabled)
        SendSystemItem(ITEM_MASTER, 0);
    SendSystemItem(ITEM_SETTINGS, 0);
}

void CVXT281View::ShowSourceLevel(int source)
{
    if (!IsSource(source))
        return;
    int level = 0;
    {
        DataLockGuard lock(g_csData);
        level = g_sysParams[kSourceLevelByte + static_cast<std::size_t>(source) - 1];
    }
    // The device reports the bytes; a report is no load that could restore
    // anything, so a byte outside the range (source 2's byte is the second
    // source, 255 while it is off) is shown held to it without a question.
    // The byte itself stays as the device sent it.
    level = std::clamp(level, kLevelMin, kLevelMax);
    m_levelSlider->SetPos(level);
    m_levelSpin->SetPos(level);
}

bool CVXT281View::StoreSourceLevel(int level)
{
    DataLockGuard lock(g_csData);
    const int source = g_sysInputSource;
    if (!IsSource(source))
        return false;
    g_sysParams[kSourceLevelByte + static_cast<std::size_t>(source) - 1] = static_cast<std::uint8_t>(level);
    return true;
}

void CVXT281View::ApplySourceLevel()
{
    const int level = m_levelSlider->GetPos();
    if (!StoreSourceLevel(level))
        return;
    m_levelSlider->SetPos(level);
    m_levelSpin->SetPos(level);
    SetSettingsPending(true);
}

void CVXT281View::OnSourceLevelEdit()
{
    const int level = m_levelSpin->GetPos();
    if (!StoreSourceLevel(level))
        return;
    m_levelSpin->SetPos(level);
    m_levelSlider->SetPos(level);
    SetSettingsPending(true);
    m_outputDlg->HighlightBandLabel(-1, false);
}

void CVXT281View::StepSourceLevel(int delta)
{
    const int level = m_levelSlider->GetPos() + delta;
    if (level < kLevelMin || level > kLevelMax || !StoreSourceLevel(level))
        return;
    m_levelSpin->SetPos(level);
    m_levelSlider->SetPos(level);
    OnSourceLevelEdit();
}

void CVXT281View::OnSourceLevelDown()
{
    StepSourceLevel(-1);
}

void CVXT281View::OnSourceLevelUp()
{
    StepSourceLevel(+1);
}

void CVXT281View::OnChannel(int row)
{
    if (row == g_extTableRow)
        return;
    SelectChannelButton(row, true);
    SendSystemItem(ITEM_EXT_TABLE, 0);
}

void CVXT281View::SelectChannelButton(int row, bool apply)
{
    const int current = g_extTableRow;
    const auto toSecondSet = [this](int r) {
        if (r >= 0 && r < static_cast<int>(kChannelButtons.size()))
            XPButton(kChannelButtons[static_cast<std::size_t>(r)])->SetBitmapSet(kSecondBitmapSet);
    };
    if (!apply) {
        toSecondSet(current);
        return;
    }
    if (row == current)
        return;
    toSecondSet(current);
    g_extTableRow = static_cast<std::uint8_t>(row);
}
