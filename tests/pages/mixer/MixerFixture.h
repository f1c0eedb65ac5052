#pragma once
// The real mixer page over a fresh document with a recording view: showing
// it (which loads it from the records), typing into its fields, dragging its
// faders and giving outputs roles as the view does.
#include "../output/OutputTestSupport.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "platform/CtrlId.h"

#include <QTest>

#include <memory>

namespace outputtest {

class MixerFixture : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        g_bDeviceOnline = 1;
        g_speakerGroups.Build();
        page = std::make_unique<CLevel_Delay_Dlg>(&view, nullptr);
        page->AttachData(&doc->m_data);
    }

    void TearDown() override
    {
        page.reset();
        OutputFixture::TearDown();
    }

    // Shows the page, which loads it from the records, and waits until the
    // window system has exposed it: its first paint is then behind it.
    void Show()
    {
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        Flush();
    }

    template <class T>
    T* Ctrl(int id) const
    {
        return static_cast<T*>(FindCtrl(page.get(), id));
    }

    // The user types `v` (a raw value) into a field and leaves it.
    void Commit(int editId, int v)
    {
        Ctrl<CNumEdit>(editId)->SetValue(v);
        SendMessage(page.get(), WM_COMMAND, static_cast<WPARAM>(editId), 0);
    }

    void Drag(int faderId, int value, bool released)
    {
        Ctrl<CBitmapSlider>(faderId)->SetValue(value);
        SendMessage(page.get(), released ? WM_SLIDER_CHANGED : WM_SLIDER_CHANGING, static_cast<WPARAM>(faderId), 0);
    }

    void ClearMarks()
    {
        for (int o = 0; o < mixerpage::kOutputs; ++o)
            Out(o).TakeMainChanged();
        for (int c = 0; c < mixerpage::kInputs; ++c)
            doc->m_data.GetMusicInData(c)->TakeMainChanged();
    }

    // Gives outputs roles and rebuilds the delay groups, as the view does.
    void SetRoles(std::initializer_list<std::pair<int, int>> roles)
    {
        for (const auto& [output, role] : roles)
            SetOutputRole(output, static_cast<std::uint8_t>(role));
        g_speakerGroups.Build();
    }

    std::unique_ptr<CLevel_Delay_Dlg> page;
};

} // namespace outputtest
