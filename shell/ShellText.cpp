/*
 * Picks one language of a bilingual text from the shared g_bChinese flag, read at each call.
 */
#include "shell/ShellText.h"

#include "model/DataDefine.h"

QString CurrentText(const BilingualText& text)
{
    return LanguageText(text, g_bChinese.load() != 0);
}
