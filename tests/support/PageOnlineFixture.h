#pragma once
// A page's records against the simulated device on 127.0.0.1: the whole
// link of LinkSessionFixture with the real change scan over a fresh root
// record, and the program's drawing objects for a page to be made on it.
// The live set is "Custom" on both sides already, so the first change sent
// renames nothing. The output records, the live name and the link groups
// are put back afterwards.
#include "link/LinkSessionSupport.h"

#include "controls/ProgramFonts.h"
#include "link/ChangeScan.h"
#include "model/KTV_Data.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "support/SimWrites.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace linktest {

class PageOnlineFixture : public LinkSessionFixture {
protected:
    void SetUp() override
    {
        LinkSessionFixture::SetUp();
        m_livePresetName = g_livePresetName;
        m_records = g_outputRecords;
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
        for (std::size_t j = 0; j < kOutputCount; ++j)
            g_linkGroup[j] = static_cast<int>(j);
        g_outputRecords = m_records;
        g_livePresetName = m_livePresetName;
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

private:
    std::string m_livePresetName;
    std::array<CKTV_OutData*, kOutputCount> m_records{};
};

} // namespace linktest
