#pragma once
// Every program-wide value of pages/ (the page entries of the numbered flag
// array belong to the model's state): the shown page, the last output the
// page refreshed, the low-gain notice, the graph option and the pages that
// register themselves while they live.
#include "support/state/Saved.h"

#include "pages/GraphOption.h"
#include "pages/PageState.h"
#include "pages/PageWindows.h"

namespace teststate {

class PageState {
    Saved<int> m_curPage{g_nCurPage};
    Saved<int> m_lastRefreshedOutput{g_nLastRefreshedOutput};
    Saved<int> m_lowGainShown{g_bLowGainShown};
    Saved<int> m_showEqCurve{g_showEqCurveOnOutputGraph};
    Saved<QPointer<CInPutDlg>> m_inputPage{g_inputPage};
    Saved<QPointer<CLevel_Delay_Dlg>> m_mixerPage{g_mixerPage};
};

} // namespace teststate
