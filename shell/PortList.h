#pragma once
// The serial-port list of the connection and update dialogs.
#include <functional>
#include <string>
#include <vector>

#include "link/SerialPortInfo.h"

class QComboBox;

// The text the list shows, and the remembered port becomes, without ports.
inline constexpr char kNoPortName[] = "NULL";

// Where the dialogs get their ports (the system's, or a test's list).
using PortLister = std::function<std::vector<CSerialPortInfo>()>;
std::vector<CSerialPortInfo> SystemSerialPorts();

// Fills `combo` with every port name and selects the remembered port when
// listed, else the first USB port, else the first; with no port the single
// entry "NULL". `remembered` becomes the selected name.
void FillPortList(QComboBox& combo, const std::vector<CSerialPortInfo>& ports, std::string& remembered);
