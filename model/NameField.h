#pragma once
// A channel name as a record keeps it: the text, and while the text is the
// one loaded from the image, the 8 bytes it came from. Packing then writes
// those bytes back as they were (padding, bytes after the terminator and an
// eighth character included), so loading and packing a block never changes
// a name the device holds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "model/Tables.h"

class NameField {
public:
    static constexpr std::size_t kSize = 8;
    using Bytes = std::array<std::uint8_t, kSize>;

    const std::string& Get() const { return m_text; }

    // A new text drops the loaded bytes; the same text keeps them.
    void Set(std::string text)
    {
        if (m_loaded && text == m_text)
            return;
        m_text = std::move(text);
        m_loaded.reset();
    }

    // `text` is what the record reads from `field`.
    void Load(std::span<const std::uint8_t, kSize> field, std::string text)
    {
        m_text = std::move(text);
        m_loaded.emplace();
        std::copy(field.begin(), field.end(), m_loaded->begin());
    }

    // The loaded bytes, or the text zero-filled with its terminator. A text
    // of 8 characters or more does not fit: the field stays as it is and
    // the result is false, so the caller can tell the user.
    bool Pack(std::span<std::uint8_t, kSize> out) const
    {
        if (m_loaded) {
            std::copy(m_loaded->begin(), m_loaded->end(), out.begin());
            return true;
        }
        return StringToField(out, static_cast<int>(kSize), m_text);
    }

    bool Fits() const { return m_loaded.has_value() || m_text.size() < kSize; }

private:
    std::string m_text;
    std::optional<Bytes> m_loaded;
};
