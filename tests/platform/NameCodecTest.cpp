// Device names: GBK bytes to text and back.
#include "platform/NameCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* bytes;   // GBK
    const char16_t* text;
};

// 中文 is D6 D0 CE C4 in GBK; 场景 is B3 A1 BE B0.
const NameCase kNames[] = {
    {"", u""},
    {"AB 12", u"AB 12"},
    {"\xD6\xD0\xCE\xC4", u"中文"},
    {"Car\xB3\xA1\xBE\xB0", u"Car场景"},
};

TEST(NameCodec, ReadsAndWritesGbkNames)
{
    for (const NameCase& c : kNames) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(DeviceNameToText(c.bytes), text) << c.bytes;
        EXPECT_EQ(TextToDeviceName(text), std::string(c.bytes)) << c.bytes;
    }
}

TEST(NameCodec, UnreadableBytesShowAsReplacementAndTheRestIsRead)
{
    // A lone lead byte at the end (a name cut inside a character) and a byte
    // no GBK sequence starts with.
    EXPECT_EQ(DeviceNameToText("AB\xD6"), QStringLiteral("AB\uFFFD"));
    EXPECT_EQ(DeviceNameToText("A\xFF" "B"), QStringLiteral("A\uFFFDB"));
}

TEST(NameCodec, CharactersGbkCannotHoldBecomeQuestionMarks)
{
    EXPECT_EQ(TextToDeviceName(QStringLiteral("A\U0001F600B")), std::string("A?B"));
    EXPECT_EQ(TextToDeviceName(QStringLiteral("\u00E9\u4E2D")), std::string("\xA8\xA6\xD6\xD0"));
}

} // namespace
