#include "shell/VersionCheck.h"

namespace {

constexpr std::size_t kMajorIndex = 7;
// The whole family prefix, "-CV" included: a text that differs anywhere in
// it is not one of our devices, whatever its digit says.
constexpr std::string_view kFamilyPrefix = kSoftwareVersion.substr(0, kMajorIndex);

// The pieces the texts are joined from, around the digit that varies.
struct MismatchText {
    std::string_view head;
    std::string_view middle;
    std::string_view tail;
};
// [device older, software older][english, chinese]
constexpr MismatchText kTexts[2][2] = {
    {{" If device version is lower than the software version, only the device at version, MPTW_CV", ".01 to MPTW_CV",
      ".99, can be connected with this software."},
     {"设备版本比PC软件版本号低，只有版本号为“MPTW-CV", ".01到MPTX-CV", ".99”之间的设备才能和该版本的PC软件连接。"}},
    {{" If software version is lower than the device version, only the software at version, PPTW_CV", ".01 to PPTW_CV",
      ".99, can be connected with this device."},
     {"PC软件版本比设备版本号低，只有版本号为“PPTW-CV", ".01到PPTW-CV", ".99”之间的PC软件才能和该版本的设备连接。"}},
};

} // namespace

int MajorVersion(std::string_view version)
{
    if (version.size() <= kMajorIndex)
        return 0;
    const char c = version[kMajorIndex];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

VersionVerdict CheckDeviceVersion(std::string_view version)
{
    if (!version.starts_with(kFamilyPrefix))
        return VersionVerdict::OtherBrand;
    return MajorVersion(version) == MajorVersion(kSoftwareVersion) ? VersionVerdict::Accepted
                                                                   : VersionVerdict::MajorMismatch;
}

std::string VersionMismatchText(int software, int device, bool chinese)
{
    if (software == device)
        return {};
    const bool softwareOlder = device > software;
    const MismatchText& t = kTexts[softwareOlder ? 1 : 0][chinese ? 1 : 0];
    const std::string digit = std::to_string(softwareOlder ? device : software);
    std::string text;
    text.append(t.head).append(digit).append(t.middle).append(digit).append(t.tail);
    return text;
}
