// A band dragged on the response graph while the device is online reaches
// the simulated device on 127.0.0.1 through the real link and change scan:
// only that band's slot is written, its device frequency following at most
// an octave per write, and the device ends with our band.
#include "support/PageOnlineFixture.h"

#include "controls/ButtonTestSupport.h"
#include "model/Bytes.h"
#include "model/KTV_Data.h"
#include "pages/graph/FStatic.h"

#include <memory>

using namespace linktest;

namespace {

class GraphOnlineTest : public PageOnlineFixture {
protected:
    void SetUp() override
    {
        PageOnlineFixture::SetUp();
        graph = std::make_unique<CFStatic>();
        graph->resize(650, 270);
        graph->Bind(root.get(), CFStatic::kModeOutput);
        graph->SelectOutput(0);
        graph->SetMode(CFStatic::kModeOutput);
    }

    void TearDown() override
    {
        StopLink();
        graph.reset();
        PageOnlineFixture::TearDown();
    }

    std::unique_ptr<CFStatic> graph;
};

TEST_F(GraphOnlineTest, DraggingOneBandWritesOnlyItsSlotFollowingAnOctavePerWrite)
{
    CFilter& band = *root->GetOutData(0)->GetBand(0);
    band.SetFreq(1000, true); // offline: the device frequency goes along, nothing is marked
    band.SetGainCode(260);
    band.StepDeviceFreq(0);
    graph->Redraw(-1);
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= 2; }));
    ASSERT_EQ(Writes().size(), 0u);

    g_bDeviceOnline = 1;
    const Point c = band.GetPointRect().CenterPoint();
    const QPoint at(c.x, c.y);
    testsupport::Move(graph.get(), at);
    ASSERT_EQ(graph->m_pSelFilter, &band);
    testsupport::Press(graph.get(), at);
    testsupport::Move(graph.get(), at + QPoint(200, 0), Qt::LeftButton); // about 3.3 octaves up
    testsupport::Release(graph.get(), at + QPoint(200, 0));
    const int target = band.GetFreq();
    ASSERT_GT(target, 8000);
    ASSERT_EQ(band.GetGainCode(), 260);

    const int slot = band.GetSlotCode();
    const auto lastSent = [&] {
        const auto writes = Writes();
        return writes.empty() ? -1 : static_cast<int>(bytes::GetU16(writes.back().data, BAND_SLOT_FREQ));
    };
    const int pollsBefore = Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS);
    ASSERT_TRUE(PumpUntil([&] {
        return lastSent() == target && Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= pollsBefore + 3;
    }));

    int previous = 1000;
    const auto writes = Writes();
    EXPECT_GE(writes.size(), 4u); // 2000, 4000, 8000, then the target
    for (const SimFrame& w : writes) {
        EXPECT_EQ(w.block, BLOCK_OUTPUT);
        EXPECT_EQ(w.channel, 0);
        EXPECT_EQ(w.sub, slot);
        const int hz = bytes::GetU16(w.data, BAND_SLOT_FREQ);
        EXPECT_LE(hz, 2 * previous) << hz;
        EXPECT_GE(hz, previous) << hz;
        previous = hz;
    }
    EXPECT_EQ(band.GetDeviceFreq(), target);

    // The device's copy of the band equals ours, byte for byte.
    const SimState state = device.State();
    const auto from = state.live.begin()
        + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kSlotSize * static_cast<std::size_t>(slot));
    const std::vector<std::uint8_t> onDevice(from, from + kSlotSize);
    const BandSlot ours = root->GetOutData(0)->GetEq().PackBand(0);
    EXPECT_EQ(onDevice, std::vector<std::uint8_t>(ours.begin(), ours.end()));
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

} // namespace
