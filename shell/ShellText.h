#pragma once
// Texts of the shell as Qt strings: UTF-8 literals, and the language pick of
// a text that exists in both languages.
#include "model/Texts.h"

#include <QString>

#include <string_view>

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString LanguageText(const BilingualText& text, bool chinese)
{
    return ToQString(text.Get(chinese));
}

// In the language in use now.
QString CurrentText(const BilingualText& text);
