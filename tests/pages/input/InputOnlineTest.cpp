// A band edit on the input page while the device is online reaches the
// simulated device on 127.0.0.1 through the real link and change scan:
// exactly one slot write of that band in the channel's music block, and the
// device's block follows. Offline the same edit sends nothing, and while
// the device has the EQ disabled a band's greyed fader sends nothing either.
#include "support/PageOnlineFixture.h"

#include "controls/BitmapSlider.h"
#include "controls/NumSpin.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/input/InPutDlg.h"
#include "platform/CtrlId.h"
#include "testsupport/FakeViewOperations.h"

#include <QWheelEvent>

#include <memory>

using namespace linktest;

namespace {

constexpr int kChannel = 2;
constexpr int kBand = 5;

class InputOnlineTest : public PageOnlineFixture {
protected:
    void SetUp() override
    {
        PageOnlineFixture::SetUp();
        page = std::make_unique<CInPutDlg>(&view, nullptr);
        page->AttachData(root.get());
        page->OnDeviceChannelChanged(0, kChannel);
    }

    void TearDown() override
    {
        StopLink();
        page.reset();
        PageOnlineFixture::TearDown();
    }

    void EditGain(int code)
    {
        qobject_cast<CNumSpin*>(FindCtrl(page.get(), 3800 + kBand))->SetPos(code);
        page->OnBandGainChanged(kBand);
    }

    CBitmapSlider* Fader() const { return qobject_cast<CBitmapSlider*>(FindCtrl(page.get(), 3850 + kBand)); }

    // One wheel notch over the band's fader (+120 away from the user).
    void WheelOverFader(int delta) const
    {
        CBitmapSlider* fader = Fader();
        const QPointF at(fader->width() / 2.0, fader->height() / 2.0);
        QWheelEvent event(at, fader->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(fader, &event);
        QCoreApplication::sendPostedEvents();
    }

    FakeViewOperations view;
    std::unique_ptr<CInPutDlg> page;
};

TEST_F(InputOnlineTest, OnlineGainEditWritesOneSliceAndTheDeviceFollows)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());

    EditGain(250); // offline: marks nothing
    WaitForPolls(3);
    ASSERT_TRUE(Writes().empty());

    g_bDeviceOnline = 1;
    EditGain(280);
    WaitForPolls(3);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    const CFilter& band = *root->GetMusicInData(kChannel)->GetBand(kBand);
    EXPECT_EQ(writes[0].block, BLOCK_MUSIC);
    EXPECT_EQ(writes[0].channel, kChannel);
    EXPECT_EQ(writes[0].sub, band.GetSlotCode());

    const SimState state = device.State();
    const auto from = state.live.begin()
        + static_cast<std::ptrdiff_t>(MusicBlockOffset(kChannel) + kSlotSize * static_cast<std::size_t>(kBand));
    const std::vector<std::uint8_t> onDevice(from, from + kSlotSize);
    const BandSlot ours = root->GetMusicInData(kChannel)->GetEq().PackBand(kBand);
    EXPECT_EQ(onDevice, std::vector<std::uint8_t>(ours.begin(), ours.end()));
    EXPECT_TRUE(view.Calls().empty());
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

// The device disables the input EQ: the band's fader greys with its fields.
// A wheel notch over it, or a change notice from it, leaves the band as it
// was and sends nothing; enabled again, the same notch is one band write.
TEST_F(InputOnlineTest, DisabledFaderTakesNoWheelAndSendsNothing)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    g_bDeviceOnline = 1;
    const CFilter& band = *root->GetMusicInData(kChannel)->GetBand(kBand);
    const int gain = band.GetGainCode();
    CBitmapSlider* fader = Fader();
    ASSERT_EQ(fader->GetValue(), gain);

    g_sysEqDisabled = 1;
    page->RefreshChannelButtons();
    ASSERT_FALSE(fader->IsSliderEnabled());
    WheelOverFader(-120);
    EXPECT_EQ(fader->GetValue(), gain) << "the greyed thumb stays";
    fader->SetValue(gain - 30);
    SendMessage(page.get(), WM_SLIDER_CHANGED, 3850 + kBand, fader->GetPos());
    WaitForPolls(3);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(band.GetGainCode(), gain);

    g_sysEqDisabled = 0;
    page->RefreshChannelButtons();
    fader->SetValue(gain);
    WheelOverFader(-120);
    WaitForPolls(3);
    EXPECT_EQ(band.GetGainCode(), gain - 1);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].block, BLOCK_MUSIC);
    EXPECT_EQ(writes[0].channel, kChannel);
    EXPECT_EQ(writes[0].sub, band.GetSlotCode());
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

} // namespace
