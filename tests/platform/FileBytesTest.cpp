// Whole-file reads with a cap and atomic writes: a failed write, including
// one cut short by a full disk, leaves the previous file byte-identical.
#include "platform/FileBytes.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return b;
}

void PutFile(const QString& path, const Bytes& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

Bytes FileContent(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    return Bytes(all.begin(), all.end());
}

TEST(FileBytes, ReadHeadTakesAtMostTheCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    const Bytes content = Pattern(100, 1);
    PutFile(path, content);
    EXPECT_EQ(file_bytes::ReadHead(path, 40), Bytes(content.begin(), content.begin() + 40));
    EXPECT_EQ(file_bytes::ReadHead(path, 1000), content);
    PutFile(dir.filePath("empty"), {});
    EXPECT_EQ(file_bytes::ReadHead(dir.filePath("empty"), 10), Bytes{});
    EXPECT_EQ(file_bytes::ReadHead(dir.filePath("missing"), 10), std::nullopt);
    EXPECT_EQ(file_bytes::ReadHead(dir.path(), 10), std::nullopt);
}

TEST(FileBytes, ReadHeadRefusesANamedPipeWithoutWaitingForAWriter)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // Opened, the pipe would block this read until someone wrote to it.
    EXPECT_EQ(file_bytes::ReadHead(dir.filePath("pipe"), 10), std::nullopt);
}

TEST(FileBytes, WriteReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    PutFile(path, Pattern(5000, 2));
    ASSERT_TRUE(file_bytes::WriteAtomically(path, Pattern(300, 3)));
    EXPECT_EQ(FileContent(path), Pattern(300, 3));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});
}

TEST(FileBytes, FailedWriteLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.bin");
    PutFile(path, Pattern(200, 4));

    {
        // The disk fills after 1,024 bytes.
        FileSizeLimit full(1024);
        EXPECT_FALSE(file_bytes::WriteAtomically(path, Pattern(4407, 5)));
    }
    EXPECT_EQ(FileContent(path), Pattern(200, 4));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.bin"});

    // A folder that does not exist, and a folder in place of the file.
    EXPECT_FALSE(file_bytes::WriteAtomically(dir.filePath("no/such/f.bin"), Pattern(10, 6)));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_FALSE(file_bytes::WriteAtomically(dir.filePath("sub"), Pattern(10, 6)));
}

} // namespace
