// The input-source buttons, the level of the selected source and the
// extension-table row buttons, against the simulated device on 127.0.0.1.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "platform/CtrlId.h"

namespace viewtest {
namespace {

using linktest::Transport;

// The three source buttons, in order: the button at index i selects source i + 1.
constexpr std::array kSourceButtons{2826, 2827, 2818};

// Every test here starts with a TCP link already open.
class SourceLevelTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        ConnectOnline(Transport::Tcp);
    }

    CBitmapSlider* Slider() const { return qobject_cast<CBitmapSlider*>(FindCtrl(view.get(), 2837)); }
    CNumSpin* Spin() const { return qobject_cast<CNumSpin*>(FindCtrl(view.get(), 2838)); }
    CNumEdit* Edit() const { return qobject_cast<CNumEdit*>(FindCtrl(view.get(), 2836)); }
    void Click(int id) { qobject_cast<QAbstractButton*>(FindCtrl(view.get(), id))->click(); }

    // The system bytes are read and written under g_csData, so the test never touches them between
    // locked writes.
    static std::uint8_t SysByte(std::size_t index)
    {
        DataLockGuard lock(g_csData);
        return g_sysParams[index];
    }
    static void SetSysByte(std::size_t index, std::uint8_t value)
    {
        DataLockGuard lock(g_csData);
        g_sysParams[index] = value;
    }

    // Counts settings writes the simulator actually received, as opposed to what Drain saw queued.
    int SettingsWrites() const
    {
        int n = 0;
        for (const SimFrame& f : device.ReceivedFrames())
            n += f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM && f.channel == ITEM_SETTINGS ? 1 : 0;
        return n;
    }
};

TEST_F(SourceLevelTest, SourceButtonsSelectAndSendUnlessTheSourceIsCurrent)
{
    // Byte 0 holds the selected source and byte 12 the flag named eqDisabled. Source n keeps its
    // level at byte 2 + n. Clicking another source writes the settings, with a master write first
    // when byte 12 was set. Clicking the current source (2 to 2) sends nothing.
    const struct {
        int from;
        int to;
        bool eqDisabled;
        std::vector<Queued> sent;
    } cases[] = {
        {1, 2, false, {Item(CMD_WRITE, ITEM_SETTINGS)}},
        {2, 3, true, {Item(CMD_WRITE, ITEM_MASTER), Item(CMD_WRITE, ITEM_SETTINGS)}},
        {3, 1, false, {Item(CMD_WRITE, ITEM_SETTINGS)}},
        {0, 3, false, {Item(CMD_WRITE, ITEM_SETTINGS)}},
        {2, 2, true, {}},
    };
    for (const auto& c : cases) {
        SetSysByte(0, static_cast<std::uint8_t>(c.from));
        SetSysByte(12, c.eqDisabled ? 1 : 0);
        // The target source's level is preset to 17, so the slider and spin must show it after the
        // switch. For example, to = 3 writes byte 5.
        SetSysByte(3 + static_cast<std::size_t>(c.to) - 1, 17);
        const std::vector<Queued> sent = Drain([&] { Click(kSourceButtons[static_cast<std::size_t>(c.to) - 1]); });
        EXPECT_EQ(sent, c.sent) << c.from << " -> " << c.to;
        // The no-send case leaves the view as it was, so the checks below do not apply.
        if (c.sent.empty())
            continue;
        EXPECT_EQ(SysByte(0), c.to);
        // Selecting a source clears byte 12 in every case that sends.
        EXPECT_EQ(SysByte(12), 0);
        EXPECT_EQ(Slider()->GetPos(), 17);
        EXPECT_EQ(Spin()->StoredPos(), 17);
        // Exactly one source button is checked: the one clicked.
        for (std::size_t i = 0; i < kSourceButtons.size(); ++i)
            EXPECT_EQ(qobject_cast<CBitButton*>(FindCtrl(view.get(), kSourceButtons[i]))->GetCheck(),
                      static_cast<int>(i) + 1 == c.to);
    }
}

// Down (2850) and up (2851) move the selected source's level within 0..40;
// the change scan writes the settings and the device's byte follows.
TEST_F(SourceLevelTest, LevelStepsStayWithinTheRangeOfTheSelectedSource)
{
    // Levels are clamped to 0..40, so 40 up and 0 down do not move. Sources 0 and 4 have no level
    // byte, so byte 3 is watched for them and must stay unchanged.
    const struct {
        int source;
        int start;
        int button;
        int expected;
    } cases[] = {
        {1, 10, 2851, 11}, {1, 5, 2850, 4}, {2, 40, 2851, 40}, {3, 0, 2850, 0}, {3, 39, 2851, 40},
        {2, 1, 2850, 0},
        // No level belongs to the other inputs.
        {4, 10, 2851, 10}, {0, 10, 2850, 10},
    };
    for (const auto& c : cases) {
        // Sources 1 to 3 map to bytes 3 to 5. For example, source 2 gives byte 4.
        const std::size_t levelByte = c.source >= 1 && c.source <= 3 ? 2 + static_cast<std::size_t>(c.source) : 3;
        // The device agrees first: its status reports carry the source (and byte 4).
        device.Modify([&](SimState& state) {
            state.sys[0] = static_cast<std::uint8_t>(c.source);
            state.sys[levelByte] = static_cast<std::uint8_t>(c.start);
            state.status[SimDevice::kStatusInputSource] = state.sys[0];
            state.status[SimDevice::kStatusSecondSource] = state.sys[4];
        });
        Drain([&] {});
        SetSysByte(0, static_cast<std::uint8_t>(c.source));
        SetSysByte(levelByte, static_cast<std::uint8_t>(c.start));
        Slider()->SetPos(c.start);
        Spin()->SetPos(c.start);
        const int writesBefore = SettingsWrites();
        bool pending = false;
        Drain([&] {
            // The flag is cleared inside the drained call, so pending reflects this click alone.
            g_bSendSettings = 0;
            Click(c.button);
            pending = g_bSendSettings.load() != 0;
        });
        // A case that does not move must not raise the settings flag either.
        const bool moves = c.expected != c.start;
        EXPECT_EQ(pending, moves) << c.source << " " << c.start;
        EXPECT_EQ(SysByte(levelByte), c.expected);
        EXPECT_EQ(Slider()->GetPos(), c.expected);
        EXPECT_EQ(Edit()->PeekValue(), c.expected);
        // Byte 4 is also the device's report of the mixed source, which its
        // status polls keep writing back: only bytes 3 and 5 are followed here.
        if (moves && levelByte != 4) {
            // The device must reach the new level, and through exactly one more settings write
            // frame.
            ASSERT_TRUE(PumpUntil([&] { return device.State().sys[levelByte] == c.expected; }));
            EXPECT_EQ(SettingsWrites(), writesBefore + 1);
        }
    }
}

TEST_F(SourceLevelTest, SliderSpinAndEditMessagesStoreTheLevel)
{
    // Source 2 is selected, so every notice below lands in byte 4.
    SetSysByte(0, 2);
    auto send = [&](unsigned msg, int id) {
        bool pending = false;
        Drain([&] {
            g_bSendSettings = 0;
            SendMessage(view.get(), msg, static_cast<WPARAM>(id), 0);
            pending = g_bSendSettings.load() != 0;
        });
        return pending;
    };

    Slider()->SetPos(25);
    EXPECT_TRUE(send(WM_SLIDER_CHANGING, 2837));
    EXPECT_EQ(SysByte(4), 25);
    EXPECT_EQ(Spin()->StoredPos(), 25);

    Slider()->SetPos(31);
    EXPECT_TRUE(send(WM_SLIDER_CHANGED, 2837));
    EXPECT_EQ(SysByte(4), 31);

    Edit()->SetValue(7);
    // A command from the spin (2838) takes the edit's value, as the edit's own command (2836)
    // does, and moves the slider to match.
    EXPECT_TRUE(send(WM_COMMAND, 2838));
    EXPECT_EQ(SysByte(4), 7);
    EXPECT_EQ(Slider()->GetPos(), 7);

    Edit()->SetValue(9);
    EXPECT_TRUE(send(WM_COMMAND, 2836));
    EXPECT_EQ(SysByte(4), 9);

    // Another control's notices are not the level's.
    Slider()->SetPos(3);
    // The slider was moved to 3, yet byte 4 keeps 9 and no settings flag is raised.
    EXPECT_FALSE(send(WM_SLIDER_CHANGING, 2571));
    EXPECT_FALSE(send(WM_COMMAND, 2837));
    EXPECT_EQ(SysByte(4), 9);
}

TEST_F(SourceLevelTest, ExtensionRowButtonsWriteOnlyAnotherRow)
{
    // Buttons 2066 to 2069 select rows 0 to 3. Row 0 starts selected, so clicking it, or clicking
    // row 2 a second time, sends nothing.
    const std::array rows{2066, 2067, 2068, 2069};
    const struct {
        int row;
        std::vector<Queued> sent;
    } cases[] = {
        {0, {}}, {2, {Item(CMD_WRITE, ITEM_EXT_TABLE)}}, {2, {}}, {3, {Item(CMD_WRITE, ITEM_EXT_TABLE)}},
    };
    for (const auto& c : cases) {
        // The previous row is kept so its button can be checked for bitmap set 2 once another row
        // is chosen.
        const int before = g_extTableRow;
        EXPECT_EQ(Drain([&] { Click(rows[static_cast<std::size_t>(c.row)]); }), c.sent) << c.row;
        // The selected row follows the click whether or not anything was sent.
        EXPECT_EQ(g_extTableRow, c.row);
        if (!c.sent.empty()) {
            EXPECT_EQ(qobject_cast<CXPButton*>(FindCtrl(view.get(), rows[static_cast<std::size_t>(before)]))->GetBitmapSet(), 2);
        }
    }
}

TEST_F(SourceLevelTest, AnotherExtensionRowReachesTheDevice)
{
    ASSERT_EQ(g_extTableRow, 0);
    Click(2067);
    // Row 1 is clicked from row 0. The test waits until the simulator's extension byte 64 equals
    // 1, then checks that exactly one extension-table write arrived.
    ASSERT_TRUE(PumpUntil([&] { return device.State().ext[64] == 1; }));
    int writes = 0;
    for (const SimFrame& f : device.ReceivedFrames())
        writes += f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM && f.channel == ITEM_EXT_TABLE ? 1 : 0;
    EXPECT_EQ(writes, 1);
}

} // namespace
} // namespace viewtest
