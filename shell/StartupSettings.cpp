#include "shell/StartupSettings.h"

#include "model/LockMask.h"
#include "platform/Settings.h"

int ApplyLockMaskSetting()
{
    const int stored = settings::ReadInt(settings::kKeyDataLock, QStringLiteral("Mask"), kDefaultLockMask);
    // Devices and files in the field are scrambled with one byte; anything
    // else in the setting is a typing error, not another mask.
    const int mask = (stored >= 0 && stored <= 0xFF) ? stored : kDefaultLockMask;
    SetLockMask(static_cast<std::uint8_t>(mask));
    return mask;
}
