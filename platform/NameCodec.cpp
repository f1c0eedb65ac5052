#include "platform/NameCodec.h"

#include <iconv.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kDeviceCodePage = "GBK";

// One conversion descriptor for the life of one call; iconv keeps state in
// it, so it is never shared between threads.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as it can into `out`; returns false and
    // leaves `in` at the first unconvertible (or incomplete) sequence.
    bool Convert(std::string_view& in, std::string& out)
    {
        std::vector<char> buffer(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer.data();
        std::size_t dstLeft = buffer.size();
        const std::size_t done = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
        in.remove_prefix(in.size() - srcLeft);
        if (done == static_cast<std::size_t>(-1)) {
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QString DeviceNameToText(std::string_view bytes)
{
    Iconv cd("UTF-8", kDeviceCodePage);
    if (!cd.IsOpen())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    std::string utf8;
    while (!bytes.empty()) {
        if (cd.Convert(bytes, utf8))
            break;
        utf8 += "\xEF\xBF\xBD"; // U+FFFD for the byte that could not be read
        bytes.remove_prefix(1);
    }
    return QString::fromStdString(utf8);
}

std::string TextToDeviceName(const QString& text)
{
    const std::string utf8 = text.toStdString();
    Iconv cd(kDeviceCodePage, "UTF-8");
    if (!cd.IsOpen())
        return text.toLatin1().toStdString();
    std::string_view rest(utf8);
    std::string out;
    while (!rest.empty()) {
        if (cd.Convert(rest, out))
            break;
        out += '?';
        rest.remove_prefix(std::min(rest.size(), Utf8SequenceLength(static_cast<unsigned char>(rest.front()))));
    }
    return out;
}
