#pragma once
// The real output page over a fresh document for the edit tests: typing
// into a field, choosing from a list, clicking a button and posting graph
// notices as the controls do, with outputs linkable into one group.
#include "OutputTestSupport.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/graph/FStatic.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"

namespace outputtest {

// The real output page in a container of the page's size, shown and
// refreshed, asking its view services of `ops`.
class OutputPageFixture : public OutputFixture {
protected:
    // `parentFont`: a font of the page's parent's own, as the view's tab
    // control has.
    void OpenPage(FakeViewOperations& ops, const QFont* parentFont = nullptr)
    {
        container = std::make_unique<QWidget>();
        container->resize(outputpage::kPageSize);
        if (parentFont != nullptr)
            container->setFont(*parentFont);
        page = new COutputDlg(&ops, container.get());
        page->setGeometry(QRect(QPoint(0, 0), outputpage::kPageSize));
        page->AttachData(&doc->m_data);
        page->SetLanguageTexts();
        page->ShowWindow(SW_SHOW);
        container->show();
        page->RefreshAll();
        ops.Clear();
    }

    void TearDown() override
    {
        container.reset();
        OutputFixture::TearDown();
    }

    template <class T = QWidget>
    T* Ctrl(int id) const
    {
        QWidget* w = FindCtrl(page, id);
        EXPECT_NE(w, nullptr) << id;
        return static_cast<T*>(w);
    }
    bool Shown(int id) const { return !Ctrl(id)->isHidden(); }

    void Select(int output)
    {
        PostMessage(page, WM_SELECT_OUTPUT, static_cast<WPARAM>(output), 0);
        Flush();
    }

    std::unique_ptr<QWidget> container;
    COutputDlg* page = nullptr;
};

class OutputEditFixture : public OutputPageFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        OpenPage(view);
    }

    // Outputs that share the first one's link group.
    static void Link(std::initializer_list<int> outputs)
    {
        const int group = *outputs.begin();
        for (const int o : outputs)
            g_linkGroup[static_cast<std::size_t>(o)] = group;
    }

    // Typed text, committed as the edit does when it loses the focus.
    void Type(int editId, const QString& text)
    {
        auto* edit = Ctrl<CNumEdit>(editId);
        edit->setText(text);
        edit->SetDirty(true);
        SendMessage(page, WM_COMMAND, static_cast<WPARAM>(editId), 0);
    }

    // A click on a row of a list's drop-down: the row becomes current, then
    // the drop window reports it to the button.
    void Choose(int listId, int index)
    {
        Ctrl<CComBoxBtn>(listId)->List()->SetCurSel(index);
        SendMessage(Ctrl(listId), WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(index), 0);
        Flush();
    }

    void Click(int id) { Ctrl<QAbstractButton>(id)->click(); }

    void GraphNotice(int code)
    {
        PostMessage(page, WM_GRAPH_CHANGED, static_cast<WPARAM>(code), CFStatic::kOutputNoticeBase + g_nCurOutput);
        Flush();
    }

};

} // namespace outputtest
