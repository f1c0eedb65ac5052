#pragma once
// The eight output records in output order (index 0 = output 1). The list
// owns them; the link tables (g_outputRecords) only point at them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/KTV_OutData.h"
#include "model/ParamImage.h"
#include "model/RecordList.h"

class CKTV_OutRoute : public RecordList<CKTV_OutData> {
public:
    // Creates and fills the eight records (Fill).
    CKTV_OutRoute();
    // Clears every link-table entry that still points at one of its records.
    ~CKTV_OutRoute();
    CKTV_OutRoute(const CKTV_OutRoute&) = delete;
    CKTV_OutRoute& operator=(const CKTV_OutRoute&) = delete;

    // Record i loads the 296-byte block; nothing for an index outside the list.
    void UnpackFromImage(std::span<const std::uint8_t, kOutputBlockSize> block, int i) { UnpackRecord(block, i); }
    void DeleteAll();

private:
    // Appends the eight records with their colours, names (outputs 1..6),
    // the role of g_roleTable with its crossover, and their index. Only the
    // constructor runs it, so the list never holds more than eight.
    void Fill();
};
