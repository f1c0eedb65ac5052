#pragma once
// The list that holds the one microphone record. It owns the record and
// fills it with its name and colour on construction, while the device is
// offline, so nothing is marked.
#include <memory>
#include <vector>

#include "model/MIC_InData.h"

class CKTV_MicRoute {
public:
    CKTV_MicRoute(); // fills the record
    CKTV_MicRoute(const CKTV_MicRoute&) = delete;
    CKTV_MicRoute& operator=(const CKTV_MicRoute&) = delete;

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Null outside 0..count-1.
    CMIC_InData* GetAt(int i);
    const CMIC_InData* GetAt(int i) const;
    // Record i loads the 112-byte block; nothing for an index outside the list.
    void UnpackFromImage(ConstMicBlockSpan block, int i);
    void SetAllChangeMarks(int v);
    void DeleteAll() { m_records.clear(); }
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
    void Fill();

    std::vector<std::unique_ptr<CMIC_InData>> m_records;
};
