#include "platform/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace file_bytes {

std::optional<std::vector<std::uint8_t>> ReadHead(const QString& path, qint64 maxBytes)
{
    // A pipe, a device or a folder is never a file we read whole: opening a
    // named pipe alone waits until some other program writes to it.
    if (maxBytes < 0 || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(maxBytes));
    qint64 got = 0;
    while (got < maxBytes) {
        const qint64 n = file.read(reinterpret_cast<char*>(bytes.data()) + got, maxBytes - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

bool WriteAtomically(const QString& path, std::span<const std::uint8_t> bytes)
{
    QSaveFile file(path);
    // Unbuffered: the write reports what reached the file. Buffered, a flush
    // cut short by a full disk can still end in a successful commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace file_bytes
