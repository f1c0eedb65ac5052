/*
 * Lists the serial ports that Qt reports, turning each into a CSerialPortInfo whose empty names
 * are filled in. With the open test, a port that cannot be opened for reading and writing right
 * now is left out.
 */
#include "link/SerialPortInfo.h"

#include <QSerialPort>
#include <QSerialPortInfo>

void CompletePortNames(CSerialPortInfo& info)
{
    // Friendly name is completed before the description, so an empty description copies an already
    // filled name; both empty end up as the port name.
    if (info.strFriendlyName.empty())
        info.strFriendlyName = info.strPortName;
    if (info.strPortDesc.empty())
        info.strPortDesc = info.strFriendlyName;
    const std::string& desc = info.strPortDesc;
    if (!desc.empty() && desc.back() == ')') {
        // find takes the first " (": "Port (A) (COM3)" becomes "Port".
        if (const auto cut = desc.find(" ("); cut != std::string::npos)
            info.strPortDesc.erase(cut);
    }
}

CSerialPortInfo PortInfoFrom(const QSerialPortInfo& port)
{
    CSerialPortInfo info;
    info.strDevPath = port.systemLocation().toStdString();
    info.strPortName = port.portName().toStdString();
    info.strFriendlyName = port.description().toStdString();
    info.strPortDesc = port.description().toStdString();
    info.bUsbDevice = port.hasVendorIdentifier() || port.description().contains(QLatin1String("USB"));
    CompletePortNames(info);
    return info;
}

void EnumSerialPorts(std::vector<CSerialPortInfo>& ports, bool openTest)
{
    // A call with no ports present leaves the list empty, not the old contents.
    ports.clear();
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        if (openTest) {
            // The probe closes when it goes out of scope, before the port is listed.
            QSerialPort probe(port);
            if (!probe.open(QIODevice::ReadWrite))
                continue;
        }
        ports.push_back(PortInfoFrom(port));
    }
}
