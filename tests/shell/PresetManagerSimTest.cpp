// The preset manager on the real view against the simulated device: what a
// delete puts on the wire and what the device then holds.
#include "ViewTestSupport.h"

#include "controls/BitButton.h"
#include "controls/ChEnEdit.h"
#include "model/DataLock.h"
#include "model/Tables.h"
#include "platform/CtrlId.h"
#include "presets/ProgramDlg.h"
#include "presets/SaveDlg.h"
#include "shell/DisplayDlg.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace viewtest {
namespace {

constexpr std::uint8_t kCmdWrite = 0xA1;
constexpr std::uint8_t kBlockSystem = 9;

std::vector<SimFrame> NameWrites(const SimDevice& device, int preset)
{
    std::vector<SimFrame> writes;
    for (const SimFrame& f : device.ReceivedFrames())
        if (f.cmd == kCmdWrite && f.block == kBlockSystem && f.channel == 0 && f.preset == preset)
            writes.push_back(f);
    return writes;
}

void NameStoredSlot(int slot, std::string_view name)
{
    DataLockGuard lock(g_csData);
    auto field = ImageBytes(g_storedPresets.at(slot - 1), kNameOffset, kNameSize);
    std::ranges::fill(field, std::uint8_t{0});
    std::ranges::copy(name, field.begin());
}

TEST_F(ViewFixture, DeletingASlotThatIsNotCurrentSendsItsEmptyNameAlone)
{
    MakeView();
    OpenLink(linktest::Transport::Tcp);
    // The connect reads the slot names too: it ends before the slots are named here.
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && g_bTransferBusy.load() == 0; }));
    g_bDeviceOnline = 1;
    g_curPresetSlot = 1;
    NameStoredSlot(3, "Club");
    device.Modify([](SimState& s) { std::ranges::copy(std::string_view("Club"), s.stored[2].begin()); });
    device.ClearRecord();

    {
        ModalScript script;
        CProgramDlg manager;
        manager.m_pView = view.get();
        manager.m_nMode = CProgramDlg::kDelete;
        script.Then([](QDialog& dialog) {
            auto& dlg = static_cast<CProgramDlg&>(dialog);
            CComboGridCtrl& grid = dlg.Grid();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellCenter({3, 1}));
            dlg.OkButton()->click();
            dlg.CancelButton()->click();
        });
        script.ThenBox(IDYES);
        manager.DoModal();
    }

    ASSERT_TRUE(PumpUntil([&] { return !NameWrites(device, 3).empty(); }));
    // Let anything queued after it go out too: nothing else names a preset.
    PumpUntil([] { return false; }, 300ms);
    const std::vector<SimFrame> writes = NameWrites(device, 3);
    ASSERT_EQ(writes.size(), 1u);
    std::vector<std::uint8_t> expected{0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x03, 0x09,
                                       0x00, 0x00, 0x00, 0x00, 0x10, 0x00};
    expected.insert(expected.end(), 16, 0x00);
    expected.push_back(0xBA);
    expected.push_back(0xAA);
    EXPECT_EQ(writes.front().raw, expected);
    for (const SimFrame& f : device.ReceivedFrames())
        EXPECT_FALSE(f.cmd == kCmdWrite && f.block == kBlockSystem && f.channel == 52) << "current slot sent";

    const SimState held = device.State();
    EXPECT_TRUE(std::ranges::all_of(std::span<const std::uint8_t>(held.stored[2]).first(kNameSize),
                                    [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(g_curPresetSlot.load(), 1);
}

// The manager's OK on a row, in one of its modes; what else the action
// opens is answered by `more`.
void RunManager(CVXT281View& view, int mode, int row, const std::function<void(ModalScript&)>& more = {})
{
    ModalScript script;
    CProgramDlg manager;
    manager.m_pView = &view;
    manager.m_nMode = mode;
    script.Then([row](QDialog& dialog) {
        auto& dlg = static_cast<CProgramDlg&>(dialog);
        CComboGridCtrl& grid = dlg.Grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellCenter({row, 1}));
        dlg.OkButton()->click();
        dlg.CancelButton()->click();
    });
    if (more)
        more(script);
    manager.DoModal();
}

// A slot loaded from the manager names the live set on the form: the name
// label and the name box beside it both take the slot's name, and a slot
// without a name leaves both empty, never showing the name of the set
// shown before.
TEST_F(ViewFixture, ALoadedSlotReplacesTheShownNameAlsoWhenItHasNone)
{
    device.Modify([](SimState& s) { std::ranges::fill(std::span(s.stored[4]).first(kNameSize), std::uint8_t{0}); });
    MakeView();
    OpenLink(linktest::Transport::Tcp);
    const auto transferDone = [&] { return g_bTransferBusy.load() == 0 && !view->DisplayDlg()->isVisible(); };
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && transferDone(); }));
    const auto* label = qobject_cast<CBitButton*>(FindCtrl(view.get(), 2770));
    const auto* box = qobject_cast<QLineEdit*>(FindCtrl(view.get(), 1002));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);

    const struct {
        int slot;
        const char* shown;
    } cases[] = {{5, ""}, {2, "Preset 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The live set stored as MyTest3 first: the form shows that name.
        RunManager(*view, CProgramDlg::kSaveAs, 3, [](ModalScript& script) {
            script.Then([](QDialog& dialog) {
                auto& entry = static_cast<CSaveDlg&>(dialog);
                entry.NameEdit()->setText(QStringLiteral("MyTest3"));
                entry.OnOK();
            });
        });
        ASSERT_TRUE(PumpUntil(transferDone));
        ASSERT_EQ(label->text(), QStringLiteral("MyTest3"));
        ASSERT_EQ(box->text(), QStringLiteral("MyTest3"));

        const int reads = messages.Count(WM_PRESET_DATA_READ);
        RunManager(*view, CProgramDlg::kLoad, c.slot);
        ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) > reads && transferDone(); }));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(label->GetCheck(), *c.shown != '\0');
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        const SimState held = device.State();
        EXPECT_EQ(FieldToString(std::span<const std::uint8_t>(held.live).first(kNameSize), static_cast<int>(kNameSize)),
                  c.shown);
    }
}

} // namespace
} // namespace viewtest
