/*
 * Wraps one read, write or read-and-clear of a system byte in a single hold of g_csData; two
 * separate calls are not atomic together.
 */
#include "model/SysBytes.h"

#include "model/DataLock.h"

#include <utility>

std::uint8_t ReadSysByte(const std::uint8_t& sysByte)
{
    DataLockGuard lock(g_csData);
    return sysByte;
}

void WriteSysByte(std::uint8_t& sysByte, std::uint8_t value)
{
    DataLockGuard lock(g_csData);
    sysByte = value;
}

std::uint8_t TakeSysByte(std::uint8_t& sysByte)
{
    DataLockGuard lock(g_csData);
    return std::exchange(sysByte, std::uint8_t{0});
}
