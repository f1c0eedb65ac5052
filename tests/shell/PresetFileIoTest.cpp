// The file side of the preset-file commands: texts, filters, extensions
// and titles per kind; storing through the document onto disk (a failed
// write keeps the old file); reading with the kind's cap; the error boxes
// in both languages (pictures with VXT_GALLERY_DIR).
#include "shell/PresetFileIo.h"

#include "model/DataDefine.h"
#include "model/VXT281Doc.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"
#include "support/WholeProgramState.h"
#include "support/GalleryDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
using preset_files::TextsOf;

// Reads the whole file into bytes. If the file cannot be opened, the test records a failure but
// still returns whatever readAll gives back.
Bytes FileContent(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    return Bytes(all.begin(), all.end());
}

// Creates or truncates the file, writes the bytes, and closes it when f leaves scope. The ASSERT
// leaves only this helper, so the caller keeps going even when the open fails.
void PutFile(const QString& path, const Bytes& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Checks each kind's registry number, its dialog filter and its save and read error texts in both
// languages against fixed values.
TEST(PresetFileIo, KindsTextsInBothLanguages)
{
    struct Case {
        PresetFileKind kind;
        int regPath;
        const char* filter;
        const char* saveEn;
        const char* saveCn;
        const char* readEn;
        const char* readCn;
    };
    const Case cases[] = {
        {PresetFileKind::Single, 1, "Data File (*.qzfs *.QZFS)", "Save presets file error!", "保存场景文件错误!",
            "Read presets file  error!", "读场景文件错误!"},
        {PresetFileKind::All, 2, "Data File (*.qzfa *.QZFA)", "Save all presets file error!", "保存整机场景文件错误!",
            "Read all presets file error!", "读整机场景文件错误!"},
        {PresetFileKind::Map, 3, "Data File (*.qzfc *.QZFC)", "Save output map error!", "保存输出配置错误!",
            "Read output map error!", "读输出配置错误!"},
    };
    // SCOPED_TRACE tags each failure with the kind's English save text, so it is clear which row
    // failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveEn);
        const auto& t = TextsOf(c.kind);
        EXPECT_EQ(t.regPath, c.regPath);
        EXPECT_EQ(preset_files::DialogFilter(c.kind), QString::fromUtf8(c.filter));
        EXPECT_EQ(t.saveError.english, c.saveEn);
        EXPECT_EQ(t.saveError.chinese, c.saveCn);
        EXPECT_EQ(t.readError.english, c.readEn);
        EXPECT_EQ(t.readError.chinese, c.readCn);
    }
}

// The kind's extension is added unless the chosen name already ends in it, in any letter case.
// Another kind's extension or an unrelated suffix does not count: "/x/live.qzfa" saved as Single
// becomes "/x/live.qzfa.qzfs".
TEST(PresetFileIo, SavedNamesCarryTheKindsExtension)
{
    struct Case {
        PresetFileKind kind;
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {PresetFileKind::Single, "/x/live", "/x/live.qzfs"},
        {PresetFileKind::Single, "/x/live.qzfs", "/x/live.qzfs"},
        {PresetFileKind::Single, "/x/live.QZFS", "/x/live.QZFS"},
        {PresetFileKind::Single, "/x/live.Qzfs", "/x/live.Qzfs"},
        {PresetFileKind::Single, "/x/live.qzfa", "/x/live.qzfa.qzfs"},
        {PresetFileKind::Single, "/x/my.car", "/x/my.car.qzfs"},
        {PresetFileKind::All, "/x/all", "/x/all.qzfa"},
        {PresetFileKind::All, "/x/all.QZFA", "/x/all.QZFA"},
        {PresetFileKind::Map, "/x/map.txt", "/x/map.txt.qzfc"},
        {PresetFileKind::Map, "/x/map.qzfc", "/x/map.qzfc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preset_files::WithKindExtension(QString::fromUtf8(c.chosen), c.kind), QString::fromUtf8(c.saved))
            << c.chosen;
}

// Only the last extension is dropped, so "my.car.qzfs" gives "my.car". The result is a byte string
// in the device's code page, which is why the non-ASCII case is compared as raw bytes.
TEST(PresetFileIo, FileTitleIsTheNameWithoutItsLastExtensionInTheDevicesCodePage)
{
    EXPECT_EQ(preset_files::FileTitleName("/x/Live Set.qzfs"), "Live Set");
    EXPECT_EQ(preset_files::FileTitleName("/x/my.car.qzfs"), "my.car");
    // "低音" in GBK.
    EXPECT_EQ(preset_files::FileTitleName(QString::fromUtf8("/x/低音.qzfs")), "\xB5\xCD\xD2\xF4");
}

// SetUp clears g_bLockOn and creates a fresh document for each test. The QTemporaryDir gives each
// test its own directory, which is removed when the fixture is destroyed.
class PresetFileStoreTest : public teststate::WholeProgramStateTest {
protected:
    void SetUp() override
    {
        g_bLockOn = 0;
        m_doc = std::make_unique<CVXT281Doc>();
    }

    std::unique_ptr<CVXT281Doc> m_doc;
    QTemporaryDir m_dir;
};

// Every kind is stored to the same path "f", so each store overwrites the last one. The Map row
// reads back exactly 82 bytes after the 30785-byte All file, which shows the old longer content
// was not left behind. Each file must also start with its kind's tag.
TEST_F(PresetFileStoreTest, StoresEachKindOntoDisk)
{
    struct Case {
        PresetFileKind kind;
        qint64 size;
        const char* tag;
    };
    const Case cases[] = {
        {PresetFileKind::Single, 4407, "\x0EHX-T9_File_3.0"},
        {PresetFileKind::All, 30785, "\x11HX-T9_ALLFile_3.0"},
        {PresetFileKind::Map, 82, "\x09HX-T9_Map"},
    };
    for (const Case& c : cases) {
        // c.tag + 1 skips the tag's leading byte, so the trace label is printable.
        SCOPED_TRACE(c.tag + 1);
        const QString path = m_dir.filePath("f");
        ASSERT_TRUE(preset_files::StoreFile(*m_doc, c.kind, path));
        const Bytes file = FileContent(path);
        ASSERT_EQ(static_cast<qint64>(file.size()), c.size);
        EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::strlen(c.tag))), c.tag);
    }
}

// With a FileSizeLimit of 1000 in scope, storing the 4407-byte Single file must fail. The 0x5A
// file already at the path must then match byte for byte. The directory listing must still hold
// only old.qzfs, with no partial or side file left.
TEST_F(PresetFileStoreTest, FailedWriteKeepsTheOldFileByteForByte)
{
    const QString path = m_dir.filePath("old.qzfs");
    const Bytes old(4407, 0x5A);
    PutFile(path, old);
    {
        FileSizeLimit full(1000);
        EXPECT_FALSE(preset_files::StoreFile(*m_doc, PresetFileKind::Single, path));
    }
    EXPECT_EQ(FileContent(path), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"old.qzfs"});
    // Storing into a subdirectory that does not exist reports failure as well.
    EXPECT_FALSE(preset_files::StoreFile(*m_doc, PresetFileKind::Map, m_dir.filePath("none/x.qzfc")));
}

// The 40000-byte file is larger than every kind's cap, so each read must return exactly
// MaxFileReadSize(kind) bytes. A missing file gives no value instead of an empty vector.
TEST_F(PresetFileStoreTest, ReadsAtMostWhatTheKindsReaderNeeds)
{
    const QString path = m_dir.filePath("big");
    PutFile(path, Bytes(40000, 1));
    for (const PresetFileKind kind : {PresetFileKind::Single, PresetFileKind::All, PresetFileKind::Map}) {
        const auto bytes = preset_files::ReadFileBytes(path, kind);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->size(), MaxFileReadSize(kind));
    }
    EXPECT_FALSE(preset_files::ReadFileBytes(m_dir.filePath("missing"), PresetFileKind::Single).has_value());
}

TEST(PresetFileIo, ErrorBoxesInBothLanguages)
{
    const teststate::SavedWholeProgramState saved;
    // Each language is crossed with each kind and with both its save and read texts.
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        for (const PresetFileKind kind : {PresetFileKind::Single, PresetFileKind::All, PresetFileKind::Map}) {
            const auto& t = TextsOf(kind);
            for (const BilingualText* text : {&t.saveError, &t.readError}) {
                // The expected text is built from Get with an explicit length, so the stored text
                // does not need a terminating zero.
                const QString expected = QString::fromUtf8(text->Get(chinese != 0).data(),
                                                           static_cast<qsizetype>(text->Get(chinese != 0).size()));
                SCOPED_TRACE(expected.toStdString());
                ModalScript script;
                script.Then([&](QDialog& d) {
                    auto& box = dynamic_cast<CMessageBox&>(d);
                    EXPECT_EQ(box.Text(), expected);
                    EXPECT_EQ(box.Type(), MB_OK);
                    EXPECT_EQ(box.windowTitle(), "VELTRO");
                    // A picture is saved only when GalleryDir is non-empty. For example, All
                    // (regPath 2) with its read error in Chinese is saved as
                    // preset_file_error_2_read_cn.png.
                    if (const QString dir = GalleryDir(); !dir.isEmpty()) {
                        const QString name = QStringLiteral("preset_file_error_%1_%2_%3.png")
                                                 .arg(TextsOf(kind).regPath)
                                                 .arg(text == &t.saveError ? "save" : "read")
                                                 .arg(chinese != 0 ? "cn" : "en");
                        EXPECT_TRUE(box.grab().save(QDir(dir).filePath(name)));
                    }
                    // OnOK closes the box, which lets ShowFileError return to the loop.
                    box.OnOK();
                });
                // The box is shown with no parent window.
                preset_files::ShowFileError(nullptr, *text);
            }
        }
    }
}

} // namespace
