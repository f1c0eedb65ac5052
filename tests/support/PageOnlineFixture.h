#pragma once
// A page's records against the simulated device on 127.0.0.1: the whole
// link of LinkSessionFixture with the real change scan over a fresh root
// record, and the program's drawing objects for a page to be made on it.
// The live set is "Custom" on both sides already, so the first change sent
// renames nothing. The pages' state is put back afterwards too, besides the
// model's and the link's that the link fixture keeps.
#include "link/LinkSessionSupport.h"

#include "controls/ProgramFonts.h"
#include "link/ChangeScan.h"
#include "model/KTV_Data.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "support/SimWrites.h"
#include "support/state/PageState.h"
#include "support/state/PresetState.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace linktest {

class PageOnlineFixture : public LinkSessionFixture {
    teststate::PresetState m_presetState;
    teststate::PageState m_pageState;

protected:
    // The device answers every page's writes: a reply is waited for, however
    // busy the machine, never taken for a dropped link.
    PageOnlineFixture() { timings = PatientTimings(); }

    void SetUp() override
    {
        LinkSessionFixture::SetUp();
        {
            DataLockGuard guard(g_csData);
            ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, g_customName));
            g_livePresetName = g_customName;
        }
        fonts = std::make_unique<ProgramDrawingObjects>();
        root = std::make_unique<CKTV_Data>();
        control->SetNextChange([this] { return SendNextChange(*root, &window); });
    }

    // No scan may run once the record is gone: a page test stops the link
    // before it drops its page, and the record goes after both.
    void StopLink() { control.reset(); }

    void TearDown() override
    {
        StopLink();
        root.reset();
        fonts.reset();
        LinkSessionFixture::TearDown();
    }

    std::vector<SimFrame> Writes() const { return ReceivedWrites(device); }

    // Lets the worker run `more` idle passes, so anything pending goes out.
    void WaitForPolls(int more)
    {
        const int before = Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS);
        ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= before + more; }));
    }

    std::unique_ptr<ProgramDrawingObjects> fonts;
    std::unique_ptr<CKTV_Data> root;
};

} // namespace linktest
