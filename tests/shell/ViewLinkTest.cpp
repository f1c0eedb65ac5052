// The connect button and the status label follow the link, in both
// languages, over TCP and USB against the simulated device.
#include "ViewTestSupport.h"

#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "platform/CtrlId.h"
#include "platform/ModalSeam.h"

#include <QDialog>

namespace viewtest {
namespace {

using linktest::Transport;

class ViewLinkTest : public ViewFixture, public testing::WithParamInterface<std::tuple<Transport, bool>> {
protected:
    Transport GetTransport() const { return std::get<0>(GetParam()); }
    bool Chinese() const { return std::get<1>(GetParam()); }
    void SetUp() override
    {
        ViewFixture::SetUp();
        g_bChinese = Chinese() ? 1 : 0;
    }
    CShow_Link* Label() const { return qobject_cast<CShow_Link*>(FindCtrl(view.get(), 2776)); }
    unsigned ButtonBitmap() const { return qobject_cast<CXPButton*>(FindCtrl(view.get(), 1413))->CurrentBitmapId(); }
};

TEST_P(ViewLinkTest, ButtonAndLabelFollowTheLink)
{
    // The failure prompts are answered at once.
    int prompts = 0;
    const ScopedModalAnswerer answerer([&](QDialog& dialog) {
        ++prompts;
        dialog.reject();
    });
    const bool zh = Chinese();
    MakeView();
    OpenLink(GetTransport());
    EXPECT_EQ(Label()->text(), zh ? QStringLiteral("已连接设备") : QStringLiteral("Connected device"));
    EXPECT_FALSE(Label()->IsBlinking());
    EXPECT_EQ(ButtonBitmap(), zh ? 8741u : 8743u);

    // The device goes away: the link closes and says so.
    if (GetTransport() == Transport::Usb)
        port.Unplug(linktest::kHidPath);
    else
        server.Stop();
    ASSERT_TRUE(PumpUntil([&] { return !view->IsLinkOpen(); }));
    EXPECT_EQ(Label()->text(), zh ? QStringLiteral("未连接设备") : QStringLiteral("Not connected devices"));
    EXPECT_TRUE(Label()->IsBlinking());
    EXPECT_EQ(ButtonBitmap(), zh ? 8751u : 8753u);
    EXPECT_GE(prompts, 1);
}

INSTANTIATE_TEST_SUITE_P(TransportsAndLanguages, ViewLinkTest,
                         testing::Combine(testing::Values(Transport::Tcp, Transport::Usb), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Transport, bool>>& param) {
                             return std::string(linktest::TransportName(std::get<0>(param.param)))
                                 + (std::get<1>(param.param) ? "_Chinese" : "_English");
                         });

} // namespace
} // namespace viewtest
