#pragma once
// The language the program starts in: Chinese only for Chinese as used in
// mainland China (the Windows locale 0x804); every other locale, Taiwan and
// Hong Kong Chinese included, starts in English.
class QLocale;

bool IsChineseLocale(const QLocale& locale);
