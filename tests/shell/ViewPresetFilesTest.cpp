// The view's preset-file commands end to end: the dialog in the kind's
// remembered folder, the extension a saved name gets, the live preset named
// after a saved or read file, refused files with their boxes in both
// languages, a failed save (the old file stays, the exit road keeps the
// program open), the ALL file's selections held to their tables, and the
// output map.
#include "ViewTestSupport.h"

#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_OutData.h"
#include "link/LinkLock.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "shell/DisplayDlg.h"
#include "shell/SaveData_Dlg.h"
#include "shell/ViewMenus.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"
#include "support/TaggedFile.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <future>

#include <sys/stat.h>

namespace viewtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileContent(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    return Bytes(all.begin(), all.end());
}

void PutFile(const QString& path, const Bytes& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The records' own image (values every page control takes), unlocked, to
// fill the images of a file with.
Bytes RecordsImage(CKTV_Data& data)
{
    data.PackToImage();
    DataLockGuard lock(g_csData);
    Bytes image(g_paramImage.begin(), g_paramImage.end());
    image[2312] = 0x20;
    return image;
}

// A current single file holding `image`.
Bytes SingleFile(const Bytes& image)
{
    Bytes file = TaggedFile("HX-T9_File_3.0", image.size());
    std::copy(image.begin(), image.end(), file.end() - static_cast<std::ptrdiff_t>(image.size()));
    return file;
}

std::string LiveName()
{
    DataLockGuard lock(g_csData);
    return FieldToString(std::span<const std::uint8_t>(g_paramImage).first(16), 16);
}

QString Folder(const char* value)
{
    return settings::ReadString(settings::kKeyPcFile, QString::fromLatin1(value));
}

class ViewPresetFilesTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        g_bLockOn = 0;
        for (int o = 0; o < kRoleOutputs; ++o)
            SetOutputRole(o, ROLE_NONE);
        MakeView();
        // Every kind starts in the test's folder.
        for (const int which : {1, 2, 3}) {
            view->SetRegPathBuffer(which, files.path());
            view->SaveRegPath(which);
        }
    }

    // The file dialog answered with `path`; it must open in `folder` with the
    // kind's filter.
    static std::function<void(QDialog&)> Choose(const QString& path, const QString& folder, const QString& filter,
                                                QFileDialog::AcceptMode mode)
    {
        return [=](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fd, nullptr) << d.metaObject()->className();
            EXPECT_EQ(fd->acceptMode(), mode);
            EXPECT_EQ(fd->directory().absolutePath(), QDir(folder).absolutePath());
            EXPECT_EQ(fd->nameFilters(), QStringList{filter});
            fd->selectFile(path);
            d.done(QDialog::Accepted);
        };
    }

    static std::function<void(QDialog&)> Cancel()
    {
        return [](QDialog& d) { d.reject(); };
    }

    QTemporaryDir files;
};

const QString kSingleFilter = QStringLiteral("Data File (*.qzfs *.QZFS)");
const QString kAllFilter = QStringLiteral("Data File (*.qzfa *.QZFA)");
const QString kMapFilter = QStringLiteral("Data File (*.qzfc *.QZFC)");

TEST_F(ViewPresetFilesTest, SaveWritesTheFileRemembersTheFolderAndNamesThePreset)
{
    ASSERT_TRUE(QDir(files.path()).mkdir("a"));
    ASSERT_TRUE(QDir(files.path()).mkdir("b"));
    view->SetRegPathBuffer(1, files.filePath("a"));
    ASSERT_TRUE(view->SaveRegPath(1));
    g_bChangesSent = 1;

    ModalScript script;
    script.Then(Choose(files.filePath("b/Road Trip"), files.filePath("a"), kSingleFilter, QFileDialog::AcceptSave));
    EXPECT_TRUE(view->SavePresetFile());

    const Bytes file = FileContent(files.filePath("b/Road Trip.qzfs"));
    ASSERT_EQ(file.size(), 4407u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 15), TaggedFile("HX-T9_File_3.0", 0));
    EXPECT_EQ(QDir(Folder("File_Path")).absolutePath(), QDir(files.filePath("b")).absolutePath());
    EXPECT_EQ(LiveName(), "Road Trip");
    EXPECT_EQ(g_bChangesSent, 0);
}

TEST_F(ViewPresetFilesTest, CancelledDialogsChangeNothing)
{
    const std::string name = LiveName();
    ModalScript script;
    script.Then(Cancel()).Then(Cancel()).Then(Cancel()).Then(Cancel()).Then(Cancel());
    EXPECT_FALSE(view->SavePresetFile());
    EXPECT_FALSE(view->ReadPresetFile());
    EXPECT_FALSE(view->ReadAllPresetsFile());
    EXPECT_FALSE(view->ChooseAllPresetsFile());
    EXPECT_EQ(view->ReadOutputMapFile(), 0);
    EXPECT_EQ(LiveName(), name);
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ViewPresetFilesTest, FailedSaveKeepsTheOldFileAndTheNameAndTheProgramOpen)
{
    const QString path = files.filePath("old.qzfs");
    const Bytes old(4407, 0x5A);
    PutFile(path, old);
    const std::string name = LiveName();
    QWidget* frame = view->window();
    frame->show();

    for (const int chinese : {0, 1}) {
        SCOPED_TRACE(chinese);
        g_bChinese = chinese;
        ModalScript script;
        script.Then([](QDialog& d) {
                  auto* question = qobject_cast<CSaveData_Dlg*>(&d);
                  ASSERT_NE(question, nullptr);
                  qobject_cast<QPushButton*>(FindCtrl(question, CSaveData_Dlg::kYesId))->click();
              })
            .Then(Choose(path, Folder("File_Path"), kSingleFilter, QFileDialog::AcceptSave))
            .ThenBox(IDOK);
        {
            FileSizeLimit full(1000);
            view->OnExit();
        }
        ASSERT_EQ(script.BoxTexts().size(), 1u);
        EXPECT_EQ(script.BoxTexts()[0], chinese ? QString::fromUtf8("保存场景文件错误!") : "Save presets file error!");
        EXPECT_EQ(FileContent(path), old);
        EXPECT_EQ(LiveName(), name);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(view->ExitStepsDone());
    }
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{"old.qzfs"});
}

TEST_F(ViewPresetFilesTest, ReadTakesTheFileAndTheTitleAndTellsTheView)
{
    Bytes file = SingleFile(RecordsImage(document.m_data));
    // Output 0's level (u16 at byte 2 of slot 31 of its block).
    file[15 + 2024 + 31 * 8 + 2] = 0x2C;
    file[15 + 2024 + 31 * 8 + 3] = 0x01;
    PutFile(files.filePath("Club.qzfs"), file);

    ModalScript script;
    script.Then(Choose(files.filePath("Club.qzfs"), Folder("File_Path"), kSingleFilter, QFileDialog::AcceptOpen));
    EXPECT_TRUE(view->ReadPresetFile());
    EXPECT_EQ(document.m_data.GetOutData(0)->GetLevel(), 0x12C);
    EXPECT_EQ(LiveName(), "Club");
    EXPECT_EQ(g_bLockOn, 0);
    EXPECT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_FILE_LOADED) == 1; }));
}

TEST_F(ViewPresetFilesTest, ReadFileRenamesTheDevicesLivePresetOverTheLink)
{
    OpenLink(linktest::Transport::Tcp);
    // The connect ends with the device's live set loaded; the file comes after it.
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && g_bTransferBusy.load() == 0; }));
    const Bytes file = SingleFile(RecordsImage(document.m_data));
    PutFile(files.filePath("Night Drive.qzfs"), file);

    ModalScript script;
    script.Then(Choose(files.filePath("Night Drive.qzfs"), files.path(), kSingleFilter, QFileDialog::AcceptOpen));
    ASSERT_TRUE(view->ReadPresetFile());
    // The change scan writes the new name: the device's live name is the file's title.
    const std::string expected = "Night Drive";
    EXPECT_TRUE(PumpUntil([&] {
        const PresetImage live = device.State().live;
        return std::string(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(expected.size())) == expected
            && live[expected.size()] == 0;
    }));
}

TEST_F(ViewPresetFilesTest, RefusedFilesShowTheKindsReadErrorInBothLanguages)
{
    struct Case {
        const char* file;
        Bytes content;
        const char* english;
        const char* chinese;
        std::function<bool(CVXT281View&)> read;
        // A named pipe is refused before it is opened: opening it would wait
        // for a writer and freeze the window.
        bool pipe = false;
    };
    const Case cases[] = {
        {"wrong.qzfs", TaggedFile("HX-T9_file_3.0", 4392), "Read presets file  error!", "读场景文件错误!",
            [](CVXT281View& v) { return v.ReadPresetFile(); }},
        {"short.qzfs", TaggedFile("HX-T9_File_3.0", 4391), "Read presets file  error!", "读场景文件错误!",
            [](CVXT281View& v) { return v.ReadPresetFile(); }},
        {"short.qzfa", TaggedFile("HX-T9_ALLFile_3.0", 30766), "Read all presets file error!", "读整机场景文件错误!",
            [](CVXT281View& v) { return v.ReadAllPresetsFile(); }},
        {"wrong.qzfc", TaggedFile("HX-T9_Map", 71), "Read output map error!", "读输出配置错误!",
            [](CVXT281View& v) { return v.ReadOutputMapFile() != 0; }},
        {"pipe.qzfs", {}, "Read presets file  error!", "读场景文件错误!",
            [](CVXT281View& v) { return v.ReadPresetFile(); }, true},
        {"pipe.qzfa", {}, "Read all presets file error!", "读整机场景文件错误!",
            [](CVXT281View& v) { return v.ReadAllPresetsFile(); }, true},
        {"pipe.qzfc", {}, "Read output map error!", "读输出配置错误!",
            [](CVXT281View& v) { return v.ReadOutputMapFile() != 0; }, true},
    };
    for (const Case& c : cases) {
        if (c.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(files.filePath(c.file)).constData(), 0600), 0);
        else
            PutFile(files.filePath(c.file), c.content);
        for (const int chinese : {0, 1}) {
            SCOPED_TRACE(std::string(c.file) + (chinese ? " cn" : " en"));
            g_bChinese = chinese;
            const PresetImage image = g_paramImage;
            const auto sys = g_sysParams;
            ModalScript script;
            script.Then([&](QDialog& d) {
                      qobject_cast<QFileDialog*>(&d)->selectFile(files.filePath(c.file));
                      d.done(QDialog::Accepted);
                  })
                .ThenBox(IDOK);
            EXPECT_FALSE(c.read(*view));
            ASSERT_EQ(script.BoxTexts().size(), 1u);
            EXPECT_EQ(script.BoxTexts()[0], QString::fromUtf8(chinese ? c.chinese : c.english));
            EXPECT_EQ(g_paramImage, image);
            EXPECT_EQ(g_sysParams, sys);
        }
    }
    EXPECT_EQ(messages.Count(WM_PRESET_FILE_LOADED), 0);
}

TEST_F(ViewPresetFilesTest, AllFileSelectionsAreHeldToTheirTables)
{
    struct Case {
        std::uint8_t input;
        std::uint8_t layout;
        std::uint8_t mix;
        int curInput;
        int curLayout;
        int entry;
    };
    const Case cases[] = {
        {3, 1, 2, 3, 1, 2},
        {9, 7, 200, 0, 0, kInputSourceOff},
        {5, 2, 255, 5, 2, kInputSourceOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input));
        Bytes file = TaggedFile("HX-T9_ALLFile_3.0", 0);
        const Bytes image = RecordsImage(document.m_data);
        for (int i = 0; i < 7; ++i)
            file.insert(file.end(), image.begin(), image.end());
        file.resize(30785, 0);
        const std::size_t sys = 18 + 7 * 4392;
        file[sys + 0] = c.input;  // byte 0
        file[sys + 4] = c.layout; // byte 1
        file[sys + 6] = c.input;  // byte 0 again
        file[sys + 21] = c.mix;   // byte 4
        PutFile(files.filePath("all.qzfa"), file);
        g_sysParams[2] = 3; // no input fix-up

        ModalScript script;
        script.Then(Choose(files.filePath("all.qzfa"), Folder("AllFile_Path"), kAllFilter, QFileDialog::AcceptOpen));
        ASSERT_TRUE(view->ReadAllPresetsFile());
        // The bytes stay as filed.
        EXPECT_EQ(g_sysParams[0], c.input);
        EXPECT_EQ(g_sysParams[1], c.layout);
        EXPECT_EQ(g_sysParams[4], c.mix);
        EXPECT_EQ(g_nCurInput, c.curInput);
        EXPECT_EQ(g_nCurLayout, c.curLayout);
        EXPECT_EQ(g_inputGroupTable.Entry(), c.entry);
    }
}

TEST_F(ViewPresetFilesTest, PagesAskAboutRefusedValuesWithoutTheLinkLock)
{
    // Zero images: values the output page's spins refuse.
    Bytes file = TaggedFile("HX-T9_ALLFile_3.0", 30767);
    file[18 + 6 * 4392 + 2312] = 0x20;
    PutFile(files.filePath("zero.qzfa"), file);

    int asked = 0;
    int askedUnderLock = 0;
    ScopedModalAnswerer answer([&](QDialog& d) {
        if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
            fd->selectFile(files.filePath("zero.qzfa"));
            d.done(QDialog::Accepted);
            return;
        }
        ++asked;
        const bool lockFree = std::async(std::launch::async, [] {
            if (!g_csLink.try_lock())
                return false;
            g_csLink.unlock();
            return true;
        }).get();
        askedUnderLock += lockFree ? 0 : 1;
        d.reject();
    });
    ASSERT_TRUE(view->ReadAllPresetsFile());
    EXPECT_GT(asked, 0);
    EXPECT_EQ(askedUnderLock, 0);
}

// A preset file with the right tag whose values the output page's spins
// refuse: on output 0 (the output shown) band 3's bandwidth step 400
// (0..295) and band 4's frequency 30000 Hz (20..20000), and the level of
// every shown strip at 700 (0..600). Read through the menu command with the
// link open, it asks the question once, whatever the answer: Yes ends the
// refresh at the first refused value and queues the aux-mode item once, No
// shows every value held to its range. The file's preset reaches the device
// once either way; after Yes the records keep what the file holds.
TEST_F(ViewPresetFilesTest, OutOfRangeFileAsksOnceAndTheDeviceGetsItOnce)
{
    OpenLink(linktest::Transport::Tcp);
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && g_bTransferBusy.load() == 0; }));
    Bytes file = SingleFile(RecordsImage(document.m_data));
    const auto put16 = [&](std::size_t imageOffset, int value) {
        file[15 + imageOffset] = static_cast<std::uint8_t>(value & 0xFF);
        file[15 + imageOffset + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    constexpr std::size_t kOutputs = 2024;
    constexpr std::size_t kOutputSize = 296;
    put16(kOutputs + 2 * 8 + 4, 400);   // band 3: bandwidth step
    put16(kOutputs + 3 * 8 + 0, 30000); // band 4: frequency
    for (std::size_t o = 0; o < 6; ++o)
        put16(kOutputs + kOutputSize * o + 31 * 8 + 2, 700); // level
    PutFile(files.filePath("Broken.qzfs"), file);

    const auto isStatusPoll = [](const SimFrame& f) {
        return f.cmd == CMD_READ && f.block == BLOCK_SYSTEM && f.channel == ITEM_STATUS;
    };
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::size_t before = device.ReceivedFrames().size();
        const int loaded = messages.Count(WM_PRESET_FILE_LOADED);
        g_nLastRefreshedOutput = -1;
        {
            ModalScript script;
            script.Then(Choose(files.filePath("Broken.qzfs"), files.path(), kSingleFilter, QFileDialog::AcceptOpen))
                .ThenBox(yes ? IDYES : IDNO);
            view->OnMenuCommand(viewmenu::ID_READ_PRESET_FILE);
            ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_FILE_LOADED) == loaded + 1; }));
            ASSERT_EQ(script.BoxTexts(),
                      std::vector<QString>{QStringLiteral("Data exception, do you want to restore the default data?")});
        }
        // Everything queued has gone out once every expected write has
        // arrived and the device is polled after the last of them: a poll
        // already on its way when the load queued its writes proves nothing.
        struct Seen {
            int auxWrites = 0;
            std::array<int, 8> outputBlocks{};
            bool polledAfterTheWrites = false;
        };
        const auto seen = [&] {
            Seen out;
            const std::vector<SimFrame> frames = device.ReceivedFrames();
            for (std::size_t i = before; i < frames.size(); ++i) {
                const SimFrame& f = frames[i];
                if (isStatusPoll(f))
                    out.polledAfterTheWrites = true;
                if (f.cmd != CMD_WRITE)
                    continue;
                out.polledAfterTheWrites = false;
                out.auxWrites += f.block == BLOCK_SYSTEM && f.channel == ITEM_AUX_MODE ? 1 : 0;
                if (f.block == BLOCK_OUTPUT && f.data.size() == kOutputSize)
                    ++out.outputBlocks.at(f.channel);
            }
            return out;
        };
        ASSERT_TRUE(PumpUntil([&] {
            const Seen now = seen();
            return g_bTransferBusy.load() == 0 && now.polledAfterTheWrites && now.auxWrites >= (yes ? 1 : 0)
                && std::ranges::all_of(now.outputBlocks, [](int n) { return n >= 1; });
        }));
        const Seen last = seen();
        EXPECT_EQ(last.auxWrites, yes ? 1 : 0);
        EXPECT_EQ(last.outputBlocks, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
        // Yes leaves the records as the file has them; after No every
        // shown strip's record takes the level its field shows.
        QCoreApplication::sendPostedEvents();
        for (int o = 0; o < 6; ++o)
            EXPECT_EQ(document.m_data.GetOutData(o)->GetLevel(), yes ? 700 : 600) << "output " << o;
        // Yes ends the refresh before its last step; No runs it to the end.
        EXPECT_EQ(g_nLastRefreshedOutput, yes ? -1 : 0);
        if (!yes) {
            EXPECT_EQ(view->OutputPage()->Strip(5)->LevelEdit()->text(), QStringLiteral("0.0dB")) << "held to the top";
        }
    }
}

// An ALL file whose live output 0 holds values the output page's spins
// refuse (band 1 at 30000 Hz with the gain word 5000, band 2 with the
// bandwidth step 900), read through "File call": while the question is open
// nothing of the file is queued or sent; after No the device ends holding
// what the fields show, and so do the records.
TEST_F(ViewPresetFilesTest, AllFileGoesOutAfterTheQuestionAndAsTheFieldsShowIt)
{
    OpenLink(linktest::Transport::Tcp);
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && g_bTransferBusy.load() == 0; }));
    g_nCurOutput = 0;
    const QString path = files.filePath("Refused.qzfa");
    g_allFilePath = path.toStdString();
    ASSERT_TRUE(view->WriteAllPresetsFile());
    Bytes file = FileContent(path);
    constexpr std::size_t kLiveOutput0 = 18 + 6 * 4392 + 2024;
    const auto put16 = [&](std::size_t offset, int value) {
        file.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
        file.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
    };
    put16(kLiveOutput0 + 0, 30000);    // band 1: frequency
    put16(kLiveOutput0 + 2, 5000);     // band 1: gain word
    put16(kLiveOutput0 + 8 + 4, 900);  // band 2: bandwidth step
    PutFile(path, file);

    // The system bytes read at connect queued the live set's name behind
    // the live-set read: it has gone out before anything is counted.
    ASSERT_TRUE(WorkerIdle());
    const std::size_t before = device.ReceivedFrames().size();
    const auto writesSince = [&] {
        int n = 0;
        const std::vector<SimFrame> frames = device.ReceivedFrames();
        for (std::size_t i = before; i < frames.size(); ++i)
            n += frames[i].cmd == CMD_WRITE ? 1 : 0;
        return n;
    };
    int queuedAtQuestion = -1;
    int sentAtQuestion = -1;
    {
        ModalScript script;
        script.Then(Choose(path, files.path(), kAllFilter, QFileDialog::AcceptOpen)).Then([&](QDialog& d) {
            {
                std::lock_guard held(g_csLink);
                queuedAtQuestion = view->Command().GetSendCount();
                sentAtQuestion = writesSince();
            }
            qobject_cast<CMessageBox*>(&d)->OnCancel(); // No
        });
        view->OnMenuCommand(viewmenu::ID_READ_ALL_FILE);
        ASSERT_EQ(script.BoxTexts(),
                  std::vector<QString>{QStringLiteral("Data exception, do you want to restore the default data?")});
    }
    // At most the idle poll was on its way.
    EXPECT_LE(queuedAtQuestion, 1);
    EXPECT_EQ(sentAtQuestion, 0);

    COutputDlg* page = view->OutputPage();
    const auto held = [&](int spinId) { return qobject_cast<CNumSpin*>(FindCtrl(page, spinId))->StoredPos(); };
    const int freq = held(5240);
    const int gainCode = held(5040);
    const int width = held(4540 + 1);
    EXPECT_EQ(freq, 20000);
    EXPECT_NE(gainCode, 5000 - 400);
    EXPECT_NE(width, 900);
    const auto deviceHolds = [&] {
        const PresetImage live = device.State().live;
        const auto u16 = [&](std::size_t at) { return live[at] | live[at + 1] << 8; };
        return u16(2024 + 0) == freq && u16(2024 + 2) == gainCode + 400 && u16(2024 + 8 + 4) == width;
    };
    EXPECT_TRUE(PumpUntil([&] { return g_bTransferBusy.load() == 0 && deviceHolds(); }));
    CKTV_OutData* out = document.m_data.GetOutData(0);
    EXPECT_EQ(out->GetBand(0)->GetFreq(), freq);
    EXPECT_EQ(out->GetBand(0)->GetGainCode(), gainCode);
    EXPECT_EQ(out->GetBand(1)->GetBandwidthIndex(), width);
}

TEST_F(ViewPresetFilesTest, AllFileIsChosenFirstAndWrittenLater)
{
    ModalScript script;
    script.Then(Choose(files.filePath("backup"), Folder("AllFile_Path"), kAllFilter, QFileDialog::AcceptSave));
    ASSERT_TRUE(view->ChooseAllPresetsFile());
    EXPECT_EQ(QString::fromStdString(g_allFilePath), files.filePath("backup.qzfa"));
    EXPECT_FALSE(QFile::exists(files.filePath("backup.qzfa")));

    ASSERT_TRUE(view->WriteAllPresetsFile());
    EXPECT_EQ(FileContent(files.filePath("backup.qzfa")).size(), 30785u);

    g_allFilePath = files.filePath("no/such/folder/x.qzfa").toStdString();
    script.ThenBox(IDOK);
    EXPECT_FALSE(view->WriteAllPresetsFile());
    EXPECT_EQ(script.BoxTexts().back(), "Save all presets file error!");
}

// File memory on the output page's preset panel reads the six slots from
// the device and writes them into the all-presets file: each slot's music
// and output blocks as the device holds them, its name as the device
// reports names (13 characters, then zeros), and the rest of the slot
// (the bytes between name and effect, the effect and microphone blocks,
// which no read asks for) as the program held it.
TEST_F(ViewPresetFilesTest, FileMemoryWritesTheSlotsTheDeviceGives)
{
    constexpr std::size_t kSlotsAt = 18;
    constexpr std::size_t kImageBytes = 4392;
    constexpr std::size_t kMusicAt = 296;
    constexpr std::size_t kMusicBytes = 288;
    constexpr std::size_t kOutputAt = 2024;
    constexpr std::size_t kOutputBytes = 296;
    constexpr std::size_t kEffectAt = 32;
    device.Modify([](SimState& s) {
        for (std::size_t k = 0; k < s.stored.size(); ++k) {
            auto& slot = s.stored[k];
            for (std::size_t i = 16; i < slot.size(); ++i)
                slot[i] = static_cast<std::uint8_t>(i * 7 + k * 31 + 1);
            std::ranges::fill(std::span(slot).first(16), std::uint8_t{0});
            const std::string name = k == 1 ? "ABCDEFGHIJKLMNO" : "Slot " + std::to_string(k + 1);
            std::ranges::copy(name, slot.begin());
        }
    });
    OpenLink(linktest::Transport::Tcp);
    const auto transferDone = [&] { return g_bTransferBusy.load() == 0 && !view->DisplayDlg()->isVisible(); };
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && transferDone(); }));
    std::array<PresetImage, kStoredPresetCount> held;
    {
        DataLockGuard lock(g_csData);
        held = g_storedPresets;
    }

    ModalScript script;
    script.Then(Choose(files.filePath("device"), files.path(), kAllFilter, QFileDialog::AcceptSave));
    auto* fileMemory = qobject_cast<QAbstractButton*>(FindCtrl(view.get(), 2841));
    ASSERT_NE(fileMemory, nullptr);
    fileMemory->click();
    const QString path = files.filePath("device.qzfa");
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(path) && transferDone(); }));

    const Bytes file = FileContent(path);
    ASSERT_EQ(file.size(), 30785u);
    const SimState state = device.State();
    for (std::size_t k = 0; k < kStoredPresetCount; ++k) {
        SCOPED_TRACE(testing::Message() << "slot " << k + 1);
        const auto at = [&](std::size_t offset, std::size_t size) {
            const auto from = file.begin() + static_cast<std::ptrdiff_t>(kSlotsAt + k * kImageBytes + offset);
            return Bytes(from, from + static_cast<std::ptrdiff_t>(size));
        };
        const auto onDevice = [&](std::size_t offset, std::size_t size) {
            const auto from = state.stored[k].begin() + static_cast<std::ptrdiff_t>(offset);
            return Bytes(from, from + static_cast<std::ptrdiff_t>(size));
        };
        const auto program = [&](std::size_t offset, std::size_t size) {
            const auto from = held[k].begin() + static_cast<std::ptrdiff_t>(offset);
            return Bytes(from, from + static_cast<std::ptrdiff_t>(size));
        };
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(at(kMusicAt + i * kMusicBytes, kMusicBytes), onDevice(kMusicAt + i * kMusicBytes, kMusicBytes))
                << "music " << i;
        for (std::size_t j = 0; j < 8; ++j)
            EXPECT_EQ(at(kOutputAt + j * kOutputBytes, kOutputBytes), onDevice(kOutputAt + j * kOutputBytes, kOutputBytes))
                << "output " << j;
        EXPECT_EQ(at(0, 13), onDevice(0, 13));
        EXPECT_EQ(at(13, 2), (Bytes{0, 0}));
        EXPECT_EQ(at(15, kMusicAt - 15), program(15, kMusicAt - 15));
        EXPECT_NE(at(kEffectAt, kMusicAt - kEffectAt), onDevice(kEffectAt, kMusicAt - kEffectAt));
    }
}

TEST_F(ViewPresetFilesTest, OutputMapSavedAndReadInItsFolder)
{
    ModalScript script;
    script.Then(Choose(files.filePath("car.QZFC"), Folder("Map_Path"), kMapFilter, QFileDialog::AcceptSave));
    view->SaveOutputMapFile();
    const Bytes file = FileContent(files.filePath("car.QZFC"));
    ASSERT_EQ(file.size(), 82u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 10), TaggedFile("HX-T9_Map", 0));
    EXPECT_EQ(QDir(Folder("Map_Path")).absolutePath(), QDir(files.path()).absolutePath());

    Bytes map = TaggedFile("VXT281_Map", 72);
    for (std::size_t j = 0; j < 8; ++j)
        map[11 + j] = static_cast<std::uint8_t>(j + 1);
    PutFile(files.filePath("old.qzfc"), map);
    script.Then(Choose(files.filePath("old.qzfc"), files.path(), kMapFilter, QFileDialog::AcceptOpen));
    EXPECT_EQ(view->ReadOutputMapFile(), 1);
    EXPECT_EQ(Bytes(g_sysParams.begin() + 16, g_sysParams.end()), (Bytes{1, 2, 3, 4, 5, 6, 0, 0}));
}

TEST_F(ViewPresetFilesTest, ShowPresetNameShowsCustomTranslatedAndAsksForTheName)
{
    struct Case {
        const char* bytes;
        int chinese;
        const char* shown;
    };
    const Case cases[] = {
        {"Custom", 0, "Custom"},
        {"Custom", 1, "自定义"},
        {"\xB5\xCD\xD2\xF4", 0, "低音"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g_bChinese = c.chinese;
        {
            DataLockGuard lock(g_csData);
            ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, c.bytes));
        }
        g_bSendPresetName = 0;
        view->ShowPresetName();
        const auto* label = qobject_cast<QAbstractButton*>(FindCtrl(view.get(), 2770));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
        // The name box beside the label shows the same, never a name from before.
        const auto* box = qobject_cast<QLineEdit*>(FindCtrl(view.get(), 1002));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(g_bSendPresetName, 1);
        EXPECT_EQ(LiveName(), c.bytes);
    }
}

TEST_F(ViewPresetFilesTest, MenuItemsOpenTheirDialogs)
{
    struct Case {
        int command;
        QFileDialog::AcceptMode mode;
        QString filter;
    };
    const Case cases[] = {
        {viewmenu::ID_READ_PRESET_FILE, QFileDialog::AcceptOpen, kSingleFilter},
        {viewmenu::ID_READ_ALL_FILE, QFileDialog::AcceptOpen, kAllFilter},
        {viewmenu::ID_SAVE_PRESET_FILE, QFileDialog::AcceptSave, kSingleFilter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ModalScript script;
        script.Then([&](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fd, nullptr);
            EXPECT_EQ(fd->acceptMode(), c.mode);
            EXPECT_EQ(fd->nameFilters(), QStringList{c.filter});
            d.reject();
        });
        view->OnMenuCommand(c.command);
    }
}

} // namespace
} // namespace viewtest
