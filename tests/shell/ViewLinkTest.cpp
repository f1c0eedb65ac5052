// The connect button and the status label follow the link, in both
// languages, over TCP and USB against the simulated device.
#include "ViewTestSupport.h"

#include "controls/BitButton.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "link/LinkState.h"
#include "platform/CtrlId.h"
#include "platform/ModalSeam.h"
#include "platform/PopupSeam.h"
#include "shell/ViewMenus.h"

#include <QDialog>
#include <QLineEdit>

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

    view->SetPresetName("Rock");

    // The device goes away: the link closes, says so and forgets the live name.
    if (GetTransport() == Transport::Usb)
        port.Unplug(linktest::kHidPath);
    else
        server.Stop();
    ASSERT_TRUE(PumpUntil([&] { return !view->IsLinkOpen(); }));
    EXPECT_EQ(Label()->text(), zh ? QStringLiteral("未连接设备") : QStringLiteral("Not connected devices"));
    EXPECT_TRUE(Label()->IsBlinking());
    EXPECT_EQ(ButtonBitmap(), zh ? 8751u : 8753u);
    EXPECT_GE(prompts, 1);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(FindCtrl(view.get(), 1002))->text().isEmpty());
    auto* nameLabel = qobject_cast<CBitButton*>(FindCtrl(view.get(), 2770));
    EXPECT_TRUE(nameLabel->text().isEmpty());
    EXPECT_FALSE(nameLabel->GetCheck());
}

INSTANTIATE_TEST_SUITE_P(TransportsAndLanguages, ViewLinkTest,
                         testing::Combine(testing::Values(Transport::Tcp, Transport::Usb), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Transport, bool>>& param) {
                             return std::string(linktest::TransportName(std::get<0>(param.param)))
                                 + (std::get<1>(param.param) ? "_Chinese" : "_English");
                         });

// The connect button with a device on USB and one found on Wi-Fi: its menu
// offers both, and the choice opens that link. The device is found while the
// reachability thread is inside a tick whose ping then finds nothing: that
// tick must not undo it.
TEST_F(ViewFixture, ConnectButtonMenuChoosesTheLink)
{
    MakeView();
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_INIT_LINK) == 1; }));
    ASSERT_FALSE(view->IsLinkOpen());
    port.PlugDevice(linktest::kHidPath, &device);
    probe.HoldPing(true);
    ASSERT_TRUE(WaitUntil([&] { return probe.PingHeld(); }));
    view->Link().Net().SetReachable(1);
    const int adapterQueries = probe.AdapterQueries();
    probe.HoldPing(false);
    // Ticks never overlap, and each starts with the adapter list: once the
    // next one has asked for it, the held tick has ended.
    ASSERT_TRUE(WaitUntil([&] { return probe.AdapterQueries() > adapterQueries; }));
    ASSERT_EQ(view->Link().Net().IsReachable(), 1);

    std::vector<QString> offered;
    const ScopedPopupChooser chooser([&](QMenu& menu) -> QAction* {
        for (const QAction* action : menu.actions())
            offered.push_back(action->text());
        return FindMenuItem(menu, static_cast<int>(ID_LINK_USB));
    });
    qobject_cast<CXPButton*>(FindCtrl(view.get(), 1413))->click();
    EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("USB"), QStringLiteral("WIFI")}));
    EXPECT_TRUE(view->IsLinkOpen());
    EXPECT_EQ(g_nLinkType.load(), LINK_USB);
}

} // namespace
} // namespace viewtest
