#pragma once
// What the lists of channel records (microphone, music, output) share: they
// own their records in index order, hand them out by index and pass change
// marks and the archive on to each of them.
#include <cstddef>
#include <memory>
#include <vector>

template <class Record>
class RecordList {
public:
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Null outside 0..count-1.
    Record* GetAt(int i)
    {
        if (i < 0 || i >= GetCount())
            return nullptr;
        return m_records[static_cast<std::size_t>(i)].get();
    }
    const Record* GetAt(int i) const
    {
        if (i < 0 || i >= GetCount())
            return nullptr;
        return m_records[static_cast<std::size_t>(i)].get();
    }
    void SetAllChangeMarks(int v)
    {
        for (auto& record : m_records)
            record->SetAllChangeMarks(v);
    }
    // Each record's archive form in index order. A failed load stops at the
    // record that failed; the records before it are loaded.
    template <class Archive>
    bool Serialize(Archive& ar)
    {
        for (auto& record : m_records) {
            if (!record->Serialize(ar))
                return false;
        }
        return true;
    }

protected:
    RecordList() = default;
    ~RecordList() = default;

    // Record i loads `block`; nothing for an index outside the list.
    template <class Block>
    void UnpackRecord(Block block, int i)
    {
        if (Record* record = GetAt(i))
            record->UnpackFromImage(block);
    }

    std::vector<std::unique_ptr<Record>> m_records;
};
