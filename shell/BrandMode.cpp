/*
 * Returns false when no mode data is pending (g_bModeSent is zero); otherwise it shows a timed
 * busy prompt with an OK button and returns true to refuse the switch.
 */
#include "shell/BrandMode.h"

#include "controls/MessageBox.h"
#include "link/LinkState.h"
#include "model/Texts.h"
#include "shell/ShellText.h"

namespace {

constexpr BilingualText kModeSwitching{"Data is switching, please try again later ", "数据正在切换,请稍候再试"};

} // namespace

bool RefuseModeSwitch(QWidget* owner)
{
    if (g_bModeSent.load() == 0)
        return false;
    TimedMessageBox(owner, CurrentText(kModeSwitching), ToQString(g_productName), MB_OK, 0, kModeSwitchingPromptMs);
    return true;
}
