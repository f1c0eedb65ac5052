// Output page edits reach the simulated device on 127.0.0.1 through the real
// link and change scan: a band's gain is one write of its slot, a crossover
// family one crossover-slot write per output of the group, and the device
// ends with our slots.
#include "support/PageOnlineFixture.h"

#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/NumEdit.h"
#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "testsupport/FakeViewOperations.h"

#include <memory>

using namespace linktest;
using namespace outputpage;

namespace {

class OutputEditOnlineTest : public PageOnlineFixture {
protected:
    void SetUp() override
    {
        PageOnlineFixture::SetUp();
        root->InitLinkTable();
        page = std::make_unique<COutputDlg>(&view, nullptr);
        page->AttachData(root.get());
        page->SetLanguageTexts();
        page->RefreshAll();
    }

    void TearDown() override
    {
        StopLink();
        page.reset();
        PageOnlineFixture::TearDown();
    }

    std::vector<std::uint8_t> OurSlot(int output, int slot) const
    {
        DataLockGuard guard(g_csData);
        const auto from = g_paramImage.begin()
            + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kOutputBlockSize * static_cast<std::size_t>(output)
                                          + kSlotSize * static_cast<std::size_t>(slot));
        return {from, from + kSlotSize};
    }

    // Opens the link and waits until the device is only polled.
    void GoOnline()
    {
        OpenLink(Transport::Tcp);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= 2; }));
        ASSERT_EQ(Writes().size(), 0u);
        g_bDeviceOnline = 1;
    }

    FakeViewOperations view;
    std::unique_ptr<COutputDlg> page;
};

TEST_F(OutputEditOnlineTest, GainEditIsOneBandSlotWrite)
{
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandGainEdit + 3));
    edit->setText(QStringLiteral("4.5"));
    edit->SetDirty(true);
    SendMessage(page.get(), WM_COMMAND, kBandGainEdit + 3, 0);
    WaitForPolls(3);

    const int slot = root->GetOutData(0)->GetBand(3)->GetSlotCode();
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].block, BLOCK_OUTPUT);
    EXPECT_EQ(writes[0].channel, 0);
    EXPECT_EQ(writes[0].sub, slot);
    EXPECT_EQ(LiveSlotOnDevice(0, slot), OurSlot(0, slot));
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

TEST_F(OutputEditOnlineTest, FamilyChangeIsOneCrossoverWritePerGroupOutput)
{
    g_linkGroup[2] = 0;
    page->RefreshPage();
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    auto* list = static_cast<CComBoxBtn*>(FindCtrl(page.get(), kLpFamily));
    const int other = (root->GetOutData(0)->GetLowPass().GetFamily() + 1) % 3;
    list->List()->SetCurSel(other);
    SendMessage(list, WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(other), 0);
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);

    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    std::vector<int> channels;
    for (const SimFrame& w : writes) {
        EXPECT_EQ(w.block, BLOCK_OUTPUT);
        EXPECT_EQ(w.sub, SLOT_XOVER);
        channels.push_back(w.channel);
    }
    EXPECT_EQ(channels, (std::vector<int>{0, 2}));
    for (const int o : {0, 2})
        EXPECT_EQ(LiveSlotOnDevice(o, SLOT_XOVER), OurSlot(o, SLOT_XOVER)) << o;
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

TEST_F(OutputEditOnlineTest, OfflineEditsQueueNothing)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= 2; }));
    g_bDeviceOnline = 0;
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandFreqEdit + 1));
    edit->setText(QStringLiteral("4000"));
    edit->SetDirty(true);
    SendMessage(page.get(), WM_COMMAND, kBandFreqEdit + 1, 0);
    WaitForPolls(3);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(root->GetOutData(0)->GetBand(1)->GetFreq(), 4000);
}

} // namespace
