#pragma once
// The simulated device's firmware loader. It takes the update steps (block
// 9 writes with the step code in the channel byte), answers each with the
// step code echoed, checks what a loader can check, and keeps the images it
// received so a test can compare them with the file:
//
//   HEXApply               restarts into the loader (optionally dropping the
//                          connection after its answer, as a restart does;
//                          any step's answer can be made to drop it too)
//   IAP_DSP_REQUEST_INFO   erases the DSP flash; the answer can be delayed or
//                          be a resend request a given number of times
//   IAP_DSP_DATA           u32 address + 44 bytes; the address must be the
//                          last one + 44, starting at 0 after the erase (or
//                          the last one again: a frame sent once more)
//   (HEXData carries no address: a data frame sent once more is taken as
//   the next one, and the end checksum then fails)
//   HEXStart, HEXData      the MCU image: 4 bytes, then 48 bytes per frame
//   HEXEnd                 0x12 XOR the MCU image from byte 4 (the 0xFF
//                          padding of the last data frame may or may not be
//                          part of the image: the loader cannot tell)
//
// A step it cannot take (wrong address, wrong checksum, out of order) is
// counted and answered with a resend request. The bootloader-entry reports
// (64 bytes of the fill pattern, not frames) are counted as they arrive.
//
// All members are safe to call from any thread.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "sim/SimFrame.h"

// How the device answers one step.
struct SimUpdateAnswer {
    bool answer = true;
    std::uint8_t kind = 0; // reply kind
    std::chrono::milliseconds delay{0};
    bool closeAfter = false;
    std::uint8_t channel = 0; // the step code the reply carries
};

class SimUpdateMode {
public:
    static constexpr std::size_t kDspFlashSize = 0x3FFFF;
    static constexpr std::uint8_t kChecksumSeed = 0x12;

    // A write of a firmware step.
    static bool IsStep(const SimFrame& frame);

    // ---- behaviour ----
    // The connection drops right after every answer to HEXApply.
    void SetRestartAfterApply(bool restart);
    // The connection drops right after the answers to the next `count`
    // frames of this step (a device that goes away at a phase end).
    void SetDropAfter(std::uint8_t step, int count = 1);
    // The next `count` answers to this step carry another step code (a
    // confused device): the frame is taken, the echo is wrong.
    void SetWrongEcho(std::uint8_t step, int count = 1);
    // The erase answer waits this long.
    void SetEraseDelay(std::chrono::milliseconds delay);
    // The next `count` erase requests are answered with a resend request.
    void SetEraseResends(int count);
    // Forgets the received images, the step log and the counters.
    void Reset();

    // ---- the device side (SimDevice calls these) ----
    SimUpdateAnswer Take(const SimFrame& frame);
    // Raw bytes as they arrive: whole bootloader-entry reports (64 bytes
    // of 55 AA) are counted.
    void NoteBytes(std::span<const std::uint8_t> bytes);

    // ---- what was received ----
    std::vector<std::uint8_t> Steps() const;    // step codes in order of arrival
    std::vector<std::uint8_t> DspImage() const; // by address, at most kDspFlashSize bytes
    std::vector<std::uint8_t> McuImage() const; // HEXStart and HEXData bytes, padding included
    int BootEntryReports() const;
    int EraseRequests() const;
    int AddressErrors() const;
    int ChecksumErrors() const;
    int OrderErrors() const;
    // HEXEnd arrived with a right checksum.
    bool Completed() const;

private:
    SimUpdateAnswer Apply(const SimFrame& frame);
    bool ChecksumMatches(std::uint8_t checksum) const;

    mutable std::mutex m_lock;
    bool m_restartAfterApply = false;
    std::uint8_t m_dropStep = 0;
    int m_dropCount = 0;
    std::uint8_t m_wrongEchoStep = 0;
    int m_wrongEchoCount = 0;
    std::chrono::milliseconds m_eraseDelay{0};
    int m_eraseResends = 0;

    std::vector<std::uint8_t> m_steps;
    std::vector<std::uint8_t> m_dsp;
    std::vector<std::uint8_t> m_mcu;
    bool m_erased = false;
    std::uint32_t m_nextAddress = 0;
    bool m_mcuStarted = false;
    std::size_t m_lastFrameStart = 0; // where the last HEXData frame's bytes begin in m_mcu
    bool m_completed = false;
    int m_bootReports = 0;
    std::size_t m_fillRun = 0; // pattern bytes in a row
    int m_eraseRequests = 0;
    int m_addressErrors = 0;
    int m_checksumErrors = 0;
    int m_orderErrors = 0;
};
