/*
 * Converts between the device's GBK bytes and Qt text through iconv, one character at a time.
 * Decoding splits the bytes with DeviceCharLength, copies ASCII bytes straight across and hands
 * each multibyte character to ConvertOne. Encoding converts each non-ASCII code point's UTF-8 form
 * on its own. A character iconv refuses, or any non-ASCII character when the descriptor could not
 * be opened, becomes a replacement in the output, and conversion goes on.
 */
#include "platform/CodePage.h"

#include <QList>

#include <iconv.h>

#include <memory>

namespace {

constexpr const char* kDeviceCodePage = "GBK";

// One conversion descriptor per call: iconv_t keeps state and is not shared across threads.
struct IconvDeleter {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Iconv = std::unique_ptr<void, IconvDeleter>;

Iconv Open(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1, not null. Returning null lets callers test with
    // !cd, and the deleter never closes an invalid handle.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return Iconv(cd);
}

bool IsLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Converts one character's bytes; false when iconv refuses them.
bool ConvertOne(iconv_t cd, std::string_view in, std::string& out)
{
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[16];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    // Resets the descriptor's shift state, so a character that failed before cannot affect this
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A partial conversion, with input bytes left over, also counts as refused, and nothing is
    // appended for it.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
}

} // namespace

std::size_t DeviceCharLength(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // 0x81 0x40 is one two-byte character. 0x81 0x7F is not, so 0x81 counts alone and 0x7F is read
    // next as its own byte.
    if (IsLeadByte(lead) && bytes.size() >= 2 && IsTrailByte(static_cast<unsigned char>(bytes[1])))
        return 2;
    return 1;
}

QString DecodeDeviceText(std::string_view bytes)
{
    const Iconv cd = Open("UTF-8", kDeviceCodePage);
    std::string utf8;
    // Character by character, so one bad byte costs one replacement character.
    while (!bytes.empty()) {
        const std::size_t length = DeviceCharLength(bytes);
        const std::string_view one = bytes.substr(0, length);
        if (static_cast<unsigned char>(one[0]) < 0x80)
            utf8.push_back(one[0]);
        else if (!cd || !ConvertOne(static_cast<iconv_t>(cd.get()), one, utf8))
            utf8.append("\xEF\xBF\xBD");
        bytes.remove_prefix(length);
    }
    return QString::fromUtf8(utf8);
}

std::string EncodeDeviceText(const QString& text)
{
    const Iconv cd = Open(kDeviceCodePage, "UTF-8");
    std::string bytes;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        if (codePoint < 0x80) {
            bytes.push_back(static_cast<char>(codePoint));
            continue;
        }
        const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1).toUtf8();
        if (!cd || !ConvertOne(static_cast<iconv_t>(cd.get()), std::string_view(utf8.constData(), utf8.size()), bytes))
            bytes.push_back('?');
    }
    return bytes;
}
