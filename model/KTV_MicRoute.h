#pragma once
// The list that holds the one microphone record. It owns the record and
// fills it with its name and colour on construction, while the device is
// offline, so nothing is marked.
#include "model/MIC_InData.h"
#include "model/RecordList.h"

class CKTV_MicRoute : public RecordList<CMIC_InData> {
public:
    CKTV_MicRoute(); // fills the record
    CKTV_MicRoute(const CKTV_MicRoute&) = delete;
    CKTV_MicRoute& operator=(const CKTV_MicRoute&) = delete;

    // Record i loads the 112-byte block; nothing for an index outside the list.
    void UnpackFromImage(ConstMicBlockSpan block, int i) { UnpackRecord(block, i); }
    void DeleteAll() { m_records.clear(); }

private:
    void Fill();
};
