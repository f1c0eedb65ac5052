#pragma once
// A shown input page on the real records, with a recording stand-in for the
// view and every global it touches set to its start-up value before each
// test; the program state comes back afterwards.
#include "controls/BitButton.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/SystemItems.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutDlg.h"
#include "platform/CtrlId.h"
#include "support/ProgramState.h"
#include "support/state/PageState.h"
#include "support/state/PresetState.h"
#include "testsupport/FakeViewOperations.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class InputPageFixture : public teststate::ProgramStateTest<teststate::PresetState, teststate::PageState> {
public:
    void SetUp() override
    {
        ResetGlobals();
        view.linkOpen = true;
        view.Clear();
        // The view's page area.
        container.resize(1200, 572);
        rootRecord = std::make_unique<CKTV_Data>();
        page = std::make_unique<CInPutDlg>(&view, &container);
        page->AttachData(rootRecord.get());
        page->SetLanguageBitmaps();
        page->show();
        container.show();
        view.Clear();
    }

    void TearDown() override
    {
        page.reset();
        rootRecord.reset();
    }

    static void ResetGlobals()
    {
        InitDefaultParams();
        g_bDeviceOnline = 0;
        g_bChinese = 0;
    }

    template <class T = CBitButton>
    T* Ctrl(int id) const
    {
        return qobject_cast<T*>(FindCtrl(page.get(), id));
    }
    CBitButton* ChannelButton(int channel) const { return Ctrl(3960 + channel); }

    // The system items asked of the view, in order (2 settings, 5 master).
    std::vector<int> Items() const
    {
        std::vector<int> items;
        for (const auto& call : view.Calls())
            if (call.name == "SendSystemItem")
                items.push_back(call.a);
        return items;
    }

    FakeViewOperations view;
    QWidget container;
    std::unique_ptr<CKTV_Data> rootRecord;
    std::unique_ptr<CInPutDlg> page;
};
