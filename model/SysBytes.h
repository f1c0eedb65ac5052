#pragma once
// Single system bytes (g_sysParams, model/DataDefine.h) as the window thread
// reads and writes them by their names (g_sysInputSource ...). The link
// worker stores device replies into the same bytes, so every access holds
// g_csData for the byte it touches; code that already holds the lock for
// longer may use the names directly.
#include <cstdint>

std::uint8_t ReadSysByte(const std::uint8_t& sysByte);
void WriteSysByte(std::uint8_t& sysByte, std::uint8_t value);
// Clears the byte and returns what it held, in one hold of the lock.
std::uint8_t TakeSysByte(std::uint8_t& sysByte);
