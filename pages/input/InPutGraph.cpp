// The page's few calls into its response graph (mode 3: the six music
// channels).
#include "pages/input/InPutDlg.h"

#include "model/DataDefine.h"
#include "pages/graph/FStatic.h"
#include "platform/CtrlId.h"

using namespace inpage;

// Must run before BindGraph and the other Graph calls, which all use m_eqGraph without a null
// check.
void CInPutDlg::CreateGraph()
{
    m_eqGraph = new CFStatic(this);
    SetCtrlId(m_eqGraph, kGraph);
    m_eqGraph->setGeometry(GraphRect());
}

void CInPutDlg::BindGraph()
{
    m_eqGraph->SetOwner(this);
    m_eqGraph->Bind(m_pData, CFStatic::kModeInput);
    // The graph starts on music channel 0; GraphSelectChannel later moves it to g_nCurInput.
    m_eqGraph->SelectMusic(0);
    m_eqGraph->SetMode(CFStatic::kModeInput);
}

void CInPutDlg::GraphSelectChannel()
{
    m_eqGraph->SelectMusic(g_nCurInput);
    m_eqGraph->SetMode(CFStatic::kModeInput);
}

void CInPutDlg::GraphRedraw(int band)
{
    m_eqGraph->Redraw(band);
}

void CInPutDlg::GraphClearSelection()
{
    m_eqGraph->m_pSelFilter = nullptr;
}

void CInPutDlg::GraphEnable(bool enable)
{
    m_eqGraph->EnableAndClear(enable);
}

// Reads and clears the graph's release flag together, so each release is reported once: a second
// call returns false until the graph sets m_bReleased again.
bool CInPutDlg::GraphTakeRelease()
{
    const bool released = m_eqGraph->m_bReleased != 0;
    m_eqGraph->m_bReleased = 0;
    return released;
}
