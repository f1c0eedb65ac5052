#pragma once
// The eight output records in output order (index 0 = output 1). The list
// owns them; the link tables (g_outputRecords) only point at them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/KTV_OutData.h"
#include "model/ParamImage.h"

class CKTV_OutRoute {
public:
    // Creates and fills the eight records (Fill).
    CKTV_OutRoute();
    // Clears every link-table entry that still points at one of its records.
    ~CKTV_OutRoute();
    CKTV_OutRoute(const CKTV_OutRoute&) = delete;
    CKTV_OutRoute& operator=(const CKTV_OutRoute&) = delete;

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Null for an index outside the list.
    CKTV_OutData* GetAt(int i);
    const CKTV_OutData* GetAt(int i) const;
    // Record i loads the 296-byte block; nothing for an index outside the list.
    void UnpackFromImage(std::span<const std::uint8_t, kOutputBlockSize> block, int i);
    void SetAllChangeMarks(int v);
    void DeleteAll();

    // Each record's archive in index order; stops at the first failure.
    template <class Archive>
    bool Serialize(Archive& ar)
    {
        for (auto& record : m_records) {
            if (!record->Serialize(ar))
                return false;
        }
        return true;
    }

private:
    // Appends the eight records with their colours, names (outputs 1..6),
    // the role of g_roleTable with its crossover, and their index. Only the
    // constructor runs it, so the list never holds more than eight.
    void Fill();

    std::vector<std::unique_ptr<CKTV_OutData>> m_records;
};
