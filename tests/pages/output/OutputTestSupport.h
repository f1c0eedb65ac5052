#pragma once
// Shared setup of the output page and strip tests: a fresh document with
// the start-up roles and link groups, the program's fonts and role menu,
// scripted answers to the spins' "Data exception" question, a page
// stand-in that records what it is posted and asked, and the gallery
// folder. Everything global is put back afterwards.
#include "controls/MessageBox.h"
#include "controls/NumSpin.h"
#include "platform/ModalSeam.h"
#include "controls/ProgramFonts.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/SpeakerRoles.h"
#include "model/VXT281Doc.h"
#include "pages/output/OutRouteOwner.h"
#include "pages/PageState.h"
#include "platform/MessageIds.h"
#include "support/ProgramState.h"
#include "support/state/PageState.h"
#include "support/state/PresetState.h"
#include "testsupport/FakeViewOperations.h"
#include "support/GalleryDir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace outputtest {

struct Posted {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted&) const = default;
};

inline void PrintTo(const Posted& p, std::ostream* os)
{
    *os << "{WM_USER+" << (p.msg - WM_USER) << ", " << p.wParam << ", " << p.lParam << "}";
}

// Stands in for the output page as a strip's parent and owner.
class FakeStripPage : public QWidget, public MessageHandler, public COutRouteOwner {
public:
    FakeStripPage(CKTV_Data* root, CViewOperations* view) : m_root(root), m_view(view) { resize(400, 200); }

    std::vector<Posted> posted;
    std::vector<int> lowGainSyncs;
    std::vector<int> linkedReloads;
    std::vector<int> polarityChanges;

    CKTV_Data* GetRootData() const override { return m_root; }
    CViewOperations* GetViewOperations() const override { return m_view; }
    void SyncLowGainPanel(int mode) override { lowGainSyncs.push_back(mode); }
    void LinkStripLevel(int output) override { linkedReloads.push_back(output); }
    void StripPolarityChanged(int output) override { polarityChanges.push_back(output); }

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        posted.push_back({msg, wParam, lParam});
        return 0;
    }

protected:
    bool event(QEvent* e) override
    {
        if (DispatchWindowMessage(e, *this))
            return true;
        return QWidget::event(e);
    }

private:
    CKTV_Data* m_root;
    CViewOperations* m_view;
};

// Answers the spins' "Data exception" question (a program message box
// with Yes and No) from a script, true = Yes, and counts the questions;
// unscripted questions are answered No.
class SpinAnswers {
public:
    SpinAnswers()
        : m_answerer([this](QDialog& dialog) {
              ++asked;
              auto* box = qobject_cast<CMessageBox*>(&dialog);
              EXPECT_NE(box, nullptr);
              const bool yes = !m_answers.empty() && m_answers.front();
              if (!m_answers.empty())
                  m_answers.pop_front();
              if (box == nullptr)
                  dialog.reject();
              else if (yes)
                  box->OnOK();
              else
                  box->OnCancel();
          })
    {
    }
    void Then(bool yes) { m_answers.push_back(yes); }
    int asked = 0;

private:
    std::deque<bool> m_answers;
    ScopedModalAnswerer m_answerer;
};

inline void Flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Where pictures go when asked for (VXT_GALLERY_DIR); empty otherwise.
class OutputFixture : public teststate::ProgramStateTest<teststate::PresetState, teststate::PageState> {
protected:
    void SetUp() override
    {
        InitDefaultParams();
        InitRoleDefaults();
        g_bDeviceOnline = 0;
        g_bChinese = 0;
        g_bLockOn = 0;
        g_bLowGainShown = 0;
        g_nLastRefreshedOutput = 0;
        m_fonts = std::make_unique<ProgramDrawingObjects>();
        doc = std::make_unique<CVXT281Doc>();
    }

    void TearDown() override
    {
        Flush();
        doc.reset();
        m_fonts.reset();
    }

    CKTV_OutData& Out(int i) { return *doc->m_data.GetOutData(i); }

    std::unique_ptr<CVXT281Doc> doc;
    FakeViewOperations view;
    SpinAnswers answers;

private:
    std::unique_ptr<ProgramDrawingObjects> m_fonts;
};

} // namespace outputtest
