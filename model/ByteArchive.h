#pragma once
// The archive the preset files go through: storing appends to a byte
// buffer that the caller writes to disk afterwards; loading reads from the
// whole file, already in memory, and fails when its bytes run out. The
// serialisers check that everything they need is there before they change
// anything, so a short file never leaves half an image behind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CByteArchive {
public:
    // An empty archive to store into.
    static CByteArchive ForStore() { return CByteArchive(true, {}); }
    // An archive that loads from a copy of `file`.
    static CByteArchive ForLoad(std::span<const std::uint8_t> file)
    {
        return CByteArchive(false, std::vector<std::uint8_t>(file.begin(), file.end()));
    }

    bool IsStoring() const { return m_storing; }

    void Write(std::span<const std::uint8_t> b) { m_bytes.insert(m_bytes.end(), b.begin(), b.end()); }

    // Fills `b` from the next bytes; false (nothing consumed) when fewer remain.
    bool Read(std::span<std::uint8_t> b)
    {
        if (Remaining() < b.size())
            return false;
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos), b.size(), b.begin());
        m_pos += b.size();
        return true;
    }

    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    // Everything stored so far (the whole file when storing is done).
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    CByteArchive(bool storing, std::vector<std::uint8_t> bytes) : m_storing(storing), m_bytes(std::move(bytes)) {}

    bool m_storing;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};
