// The preset manager on the real view against the simulated device: what a
// delete puts on the wire and what the device then holds.
#include "ViewTestSupport.h"

#include "model/DataLock.h"
#include "presets/ProgramDlg.h"
#include "support/ModalScript.h"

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

} // namespace
} // namespace viewtest
