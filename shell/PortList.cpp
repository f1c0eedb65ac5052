/*
 * Lists the system's serial ports and loads their names into a combo box. It picks which entry to
 * select and writes that choice back into the caller's remembered name.
 */
#include "shell/PortList.h"

#include <QComboBox>

#include <algorithm>

std::vector<CSerialPortInfo> SystemSerialPorts()
{
    std::vector<CSerialPortInfo> ports;
    EnumSerialPorts(ports, false);
    return ports;
}

void FillPortList(QComboBox& combo, const std::vector<CSerialPortInfo>& ports, std::string& remembered)
{
    combo.clear();
    std::vector<const CSerialPortInfo*> listed;
    for (const CSerialPortInfo& port : ports) {
        // Ports without a name are left out. listed holds the rest in combo order, so its indexes
        // match the combo's.
        if (port.strPortName.empty())
            continue;
        combo.addItem(QString::fromStdString(port.strPortName));
        listed.push_back(&port);
    }
    if (listed.empty()) {
        combo.addItem(QString::fromLatin1(kNoPortName));
        combo.setCurrentIndex(0);
        remembered = kNoPortName;
        return;
    }
    const auto pick = [&](auto matches) {
        const auto it = std::find_if(listed.begin(), listed.end(), matches);
        return it == listed.end() ? -1 : static_cast<int>(it - listed.begin());
    };
    int index = pick([&](const CSerialPortInfo* p) { return p->strPortName == remembered; });
    if (index < 0)
        index = pick([](const CSerialPortInfo* p) { return p->bUsbDevice; });
    if (index < 0)
        index = 0;
    combo.setCurrentIndex(index);
    // Example: with ports COM3 and COM5 (a USB port) and COM9 remembered, COM9 is not found and
    // the USB port wins. Index 1 is selected and remembered becomes COM5.
    remembered = listed[static_cast<std::size_t>(index)]->strPortName;
}
