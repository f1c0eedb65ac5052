#pragma once
// The PC's serial ports as the connection and update dialogs list them.
#include <string>
#include <vector>

class QSerialPortInfo;

struct CSerialPortInfo {
    std::string strDevPath;   // where the system finds the port
    std::string strPortName;  // e.g. "COM3", "ttyUSB0"
    std::string strFriendlyName;
    bool bUsbDevice = false;
    std::string strPortDesc;

    bool operator==(const CSerialPortInfo&) const = default;
};

// The names a listed port shows: an empty friendly name becomes the port
// name, an empty description the friendly name, and a description such as
// "USB Serial Port (COM3)" loses its " (COM3)".
void CompletePortNames(CSerialPortInfo& info);

// One port as the system reports it, names completed. It counts as a USB
// port when it has a USB vendor id or its description says "USB".
CSerialPortInfo PortInfoFrom(const QSerialPortInfo& port);

// Fills `ports` with the present ports; with `openTest` only those that can
// be opened for reading and writing now.
void EnumSerialPorts(std::vector<CSerialPortInfo>& ports, bool openTest);
