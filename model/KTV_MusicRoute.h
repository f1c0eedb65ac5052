#pragma once
// The list of the six music input records in channel order. It owns them
// and fills them with their names, colours and default levels on
// construction, while the device is offline, so nothing is marked.
#include <memory>
#include <vector>

#include "model/Music_InData.h"

// The six music records in channel order; the list owns them.
class CKTV_MusicRoute {
public:
    CKTV_MusicRoute(); // fills the six channels
    CKTV_MusicRoute(const CKTV_MusicRoute&) = delete;
    CKTV_MusicRoute& operator=(const CKTV_MusicRoute&) = delete;

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Null outside 0..count-1.
    CMusic_InData* GetAt(int i);
    const CMusic_InData* GetAt(int i) const;
    // Channel i loads its 288-byte block; nothing for an index outside the list.
    void UnpackFromImage(ConstMusicBlockSpan block, int i);
    void SetAllChangeMarks(int v);
    void DeleteAll() { m_records.clear(); }
    // Each channel's archive form in index order. A failed load stops at
    // the channel that failed; the channels before it are loaded.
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

    std::vector<std::unique_ptr<CMusic_InData>> m_records;
};
