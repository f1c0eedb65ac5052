#pragma once
// The list of the six music input records in channel order. It owns them
// and fills them with their names, colours and default levels on
// construction, while the device is offline, so nothing is marked.
#include "model/Music_InData.h"
#include "model/RecordList.h"

// The six music records in channel order; the list owns them.
class CKTV_MusicRoute : public RecordList<CMusic_InData> {
public:
    CKTV_MusicRoute(); // fills the six channels
    CKTV_MusicRoute(const CKTV_MusicRoute&) = delete;
    CKTV_MusicRoute& operator=(const CKTV_MusicRoute&) = delete;

    // Channel i loads its 288-byte block; nothing for an index outside the list.
    void UnpackFromImage(ConstMusicBlockSpan block, int i) { UnpackRecord(block, i); }
    void DeleteAll() { m_records.clear(); }

private:
    void Fill();
};
