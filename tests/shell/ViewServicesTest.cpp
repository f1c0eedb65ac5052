// The page services against the simulated device: what each queues, the
// EQ reset of a link group under one mute pair, the tweeter paste, the
// link pairs, and nothing queued without a link where the device must see
// nothing.
#include "TransferTestSupport.h"

#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "model/Tables.h"

namespace viewtest {
namespace {

using linktest::Transport;

// Every expected entry in this file is a write, so the shorthand keeps the expected vectors short.
constexpr int W = CMD_WRITE;

// Builds the expected queue entry for a write of one channel of a block, with every other field
// left zero or false, so it compares with what Drain returns.
Queued Block(int block, int channel)
{
    return {0, false, false, W, 0, block, channel, 0};
}

using ViewServicesTest = TransferFixture;

// Outputs 1, 4 and 6 share link group 1 and output 4 is current. The reset is expected to write
// the current output first and then the other members in ascending order, all inside a single pair
// of master writes rather than one pair per output.
TEST_F(ViewServicesTest, OutputEqResetOfAGroupUnderOneMutePair)
{
    ConnectOnline(Transport::Tcp);
    for (const int output : {1, 4, 6})
        g_linkGroup[static_cast<std::size_t>(output)] = 1;
    g_nCurOutput = 4;
    // Output 6 is disturbed first, so the frequency check below shows the reset reached a linked
    // output that is not the current one.
    document.m_data.GetOutData(6)->GetBand(3)->ResetFlat(777);
    const auto mute = Item(W, ITEM_MASTER);
    EXPECT_EQ(Drain([&] { view->OnResetOutputEQ(); }),
              (std::vector<Queued>{mute, Block(BLOCK_OUTPUT, 4), Block(BLOCK_OUTPUT, 1), Block(BLOCK_OUTPUT, 6), mute}));
    // All 31 bands of the linked output must come back to the output frequency table.
    for (int band = 0; band < 31; ++band)
        EXPECT_EQ(document.m_data.GetOutData(6)->GetBand(band)->GetFreq(), g_bandFreqs31[static_cast<std::size_t>(band)]);
}

// An input reset touches only the one music input: a single block write between the two master
// writes.
TEST_F(ViewServicesTest, InputEqResetTakesTheMusicFrequencies)
{
    ConnectOnline(Transport::Usb);
    const auto mute = Item(W, ITEM_MASTER);
    EXPECT_EQ(Drain([&] { view->ResetInputEQ(3); }), (std::vector<Queued>{mute, Block(BLOCK_MUSIC, 3), mute}));
    // The expected input frequencies are listed literally. The first fifteen climb from 20 to
    // 20000, and the rest run from 630 to 20000.
    const std::array<int, 31> expected{20,   32,   53,   87,   143,  235,  386,  632,  1035,  1696,  2778,
                                       4551, 7455, 12210, 20000, 630, 800, 1000, 1250, 1600, 2000, 2500,
                                       3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    for (int band = 0; band < 31; ++band)
        EXPECT_EQ(document.m_data.GetMusicInData(3)->GetBand(band)->GetFreq(), expected[static_cast<std::size_t>(band)]);
}

// Only MakeView is called here, so no link is open and only the model is checked.
TEST_F(ViewServicesTest, TweeterPasteOpensTheCrossover)
{
    MakeView();
    SetOutputRole(5, ROLE_FL_TWEETER);
    XoverRecord xover{};
    xover[XOVER_HP_FREQ] = 80;
    xover[XOVER_HP_SLOPE] = 8;
    // 500 is 0x01F4, so the low byte is 244 and the high byte is 1: the record holds 16-bit values
    // low byte first.
    xover[XOVER_LP_FREQ] = 500 & 0xFF;
    xover[XOVER_LP_FREQ + 1] = 500 >> 8;
    document.m_data.GetOutData(0)->UnpackXover(xover);
    view->CopyOutputChannel(0, 5);
    XoverRecord pasted{};
    document.m_data.GetOutData(5)->PackXoverTo(pasted);
    // The 16-bit values are read back the same way, low byte | high byte << 8.
    EXPECT_EQ(pasted[XOVER_HP_FREQ] | pasted[XOVER_HP_FREQ + 1] << 8, 1000);
    EXPECT_EQ(pasted[XOVER_LP_FREQ] | pasted[XOVER_LP_FREQ + 1] << 8, 20000);
    EXPECT_EQ(pasted[XOVER_HP_SLOPE], 1);

    // Not a tweeter: the crossover comes over as it is.
    SetOutputRole(2, ROLE_NONE);
    // With no role, the packed record of output 2 must equal the source record byte for byte.
    view->CopyOutputChannel(0, 2);
    document.m_data.GetOutData(2)->PackXoverTo(pasted);
    EXPECT_EQ(pasted, xover);
}

TEST_F(ViewServicesTest, LinkPairsCopyAndGroup)
{
    ConnectOnline(Transport::Tcp);
    // The pairs table is cleared, so only the two pairs set below take part.
    g_linkPairs = {};
    g_linkPairs[0] = {0, 1, 1};
    g_linkPairs[1] = {4, 5, 1};
    g_nCurOutput = 4;
    document.m_data.GetOutData(4)->SetLevel(222);
    int result = -1;
    const auto mute = Item(W, ITEM_MASTER);
    // Both pairs are applied in one call, and both second members (1 and 5) are written inside one
    // mute pair.
    EXPECT_EQ(Drain([&] { result = view->ApplyLinkPairs(0); }),
              (std::vector<Queued>{mute, Block(BLOCK_OUTPUT, 1), Block(BLOCK_OUTPUT, 5), mute}));
    // Output 4 is the neighbour left of target 5.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_linkGroup[5].load(), 4);
    // The level set on output 4 is carried to output 5.
    EXPECT_EQ(document.m_data.GetOutData(5)->GetLevel(), 222);
    g_nCurOutput = 7;
    Drain([&] { result = view->ApplyLinkPairs(1); });
    // Output 7 belongs to neither pair, and the result is 0.
    EXPECT_EQ(result, 0);
    // With argument 1 the grouping turns the other way: output 4 now points at 5, where argument 0
    // made 5 point at 4.
    EXPECT_EQ(g_linkGroup[4].load(), 5);
}

TEST_F(ViewServicesTest, SystemItemsRolesAndNames)
{
    ConnectOnline(Transport::Usb);
    const auto options = Item(W, ITEM_OPTIONS);
    const auto mute = Item(W, ITEM_MASTER);
    // The role change writes each output's block with its last field set to 32.
    const auto xover = [](int output) { return Queued{0, false, false, W, 0, BLOCK_OUTPUT, output, 32}; };
    EXPECT_EQ(Drain([&] { view->SendOutputRoles(3, 0); }), (std::vector<Queued>{mute, options, xover(3), mute}));
    std::vector<Queued> all{mute, options};
    for (int o = 0; o < 8; ++o)
        all.push_back(xover(o));
    all.push_back(mute);
    // With second argument 1, every output 0 to 7 is written, still between a single master pair
    // and after the options item.
    EXPECT_EQ(Drain([&] { view->SendOutputRoles(0, 1); }), all);
    EXPECT_EQ(Drain([&] { view->WriteSlotName(4); }),
              (std::vector<Queued>{Item(W, ITEM_PRESET_NAME, 4), Item(W, ITEM_CUR_PRESET)}));
    EXPECT_EQ(g_curPresetSlot.load(), 0);
    // These single items go out without the master writes around them.
    EXPECT_EQ(Drain([&] { view->SendAuxMode(); }), (std::vector<Queued>{Item(W, ITEM_AUX_MODE)}));
    EXPECT_EQ(Drain([&] { view->SendSystemItem(ITEM_SETTINGS, 0); }), (std::vector<Queued>{Item(W, ITEM_SETTINGS)}));
    // The worker's change scan takes these flags under the link lock: held,
    // the flags stay as set until they are read.
    std::lock_guard held(g_csLink);
    view->SetMasterPending(true);
    EXPECT_EQ(g_bSendMaster.load(), 1);
    view->SetSettingsPending(true);
    EXPECT_EQ(g_bSendSettings.load(), 1);
    view->SetSettingsPending(false);
    EXPECT_EQ(g_bSendSettings.load(), 0);
}

// No ConnectOnline is called, so the view has no link throughout this test.
TEST_F(ViewServicesTest, WithoutALinkTheDeviceHearsNothing)
{
    MakeView();
    g_nCurOutput = 0;
    EXPECT_TRUE(Drain([&] {
        view->SendSystemItem(ITEM_SETTINGS, 0);
        view->SendSystemItem(ITEM_FACTORY_RESET, 0);
        view->SendOutputRoles(1, 0);
        view->SendOutputRoles(1, 1);
        view->WriteSlotName(2);
        view->OnResetOutputEQ();
        view->ResetInputEQ(0);
        view->CopyOutputChannel(0, 1);
        view->ApplyLinkPairs(0);
    }).empty());
    view->SetMasterPending(true);
    EXPECT_EQ(g_bSendMaster.load(), 0);
    // Without a link, the progress window is never shown.
    EXPECT_FALSE(view->DisplayDlg()->isVisible());
    // The aux answer is queued all the same; the next link open empties the queue.
    EXPECT_EQ(Drain([&] { view->SendAuxMode(); }).size(), 1u);
}

} // namespace
} // namespace viewtest
