// The live preset's name on the form: label 2770 and edit 1002.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/ParamImage.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "platform/CodePage.h"
#include "shell/PresetNameCut.h"
#include "shell/ShellText.h"

#include <QLineEdit>

#include <span>

namespace {

std::span<std::uint8_t> NameField()
{
    return std::span<std::uint8_t>(g_paramImage).subspan(kNameOffset, kNameSize);
}

// The live name's bytes as the image holds them.
std::string ReadLiveName()
{
    DataLockGuard lock(g_csData);
    return FieldToString(NameField(), static_cast<int>(kNameSize));
}

} // namespace

void CVXT281View::ShowNameOnForm(const QString& text, bool set)
{
    m_presetLabel->SetCheck(set);
    m_presetLabel->setText(text);
    m_presetEdit->setText(text);
}

void CVXT281View::SetPresetName(const std::string& name)
{
    const PresetNameCut cut = CutPresetName(name);
    const QString shown = DecodeDeviceText(cut.shown);
    ShowNameOnForm(shown, !shown.isEmpty());
    {
        // The change scan reads the name and the flag on the link worker:
        // the name is in place before the flag asks for it to be sent.
        DataLockGuard lock(g_csData);
        StringToField(NameField(), static_cast<int>(kNameSize), cut.device.empty() ? g_customName : cut.device);
        g_livePresetName = cut.shown;
        g_bSendPresetName = 1;
    }
}

void CVXT281View::ShowLiveName(bool send)
{
    const QString name = DecodeDeviceText(ReadLiveName());
    ShowNameOnForm(name, !name.isEmpty());
    g_bSendPresetName = send ? 1 : 0;
}

void CVXT281View::ShowPresetNameLabel()
{
    // The name box beside the label shows the same name: a slot loaded
    // without a name leaves neither showing the name of the set before.
    const std::string name = ReadLiveName();
    const bool customInChinese = g_curPresetSlot.load() == 0 && name == g_customName && g_bChinese.load() != 0;
    ShowNameOnForm(customInChinese ? ToQString(g_customNameText.chinese) : DecodeDeviceText(name), !name.empty());
}

void CVXT281View::ShowPresetName()
{
    const std::string name = ReadLiveName();
    const bool customInChinese = name == g_customName && g_bChinese.load() != 0;
    ShowNameOnForm(customInChinese ? ToQString(g_customNameText.chinese) : DecodeDeviceText(name), !name.empty());
    g_bSendPresetName = 1;
}

LRESULT CVXT281View::OnPresetNameChanged()
{
    // The change scan renamed the live set and has written the name already.
    m_presetLabel->SetCheck(true);
    m_presetLabel->setText(CurrentText(g_customNameText));
    return 0;
}
