/*
 * Only Chinese as used in the China territory counts as Chinese.
 */
#include "platform/SystemLocale.h"

#include <QLocale>

bool IsChineseLocale(const QLocale& locale)
{
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}
