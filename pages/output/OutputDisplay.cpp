// The display routines the page's parts share: band label and edit marks,
// bypass looks, the band layout of either EQ mode, the gain-bar colours and
// the polarity marks.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/KTV_OutData.h"
#include "pages/graph/FStatic.h"

using namespace outputpage;

namespace {

const QColor kWhite{255, 255, 255};
const QColor kRed{255, 0, 0};
constexpr int kLabelHeight = 18;
// The gain code written to the spin and bar when a band is bypassed, alongside the text 0.0.
constexpr int kFlatGainCode = 200;

// Gain-bar pictures: channel of the first and the other bands in either
// layout; thumbs normal, active, and dimmed outside the crossover.
constexpr int kChannelPeqFirst = 615, kChannelPeq = 610, kChannelGeqFirst = 616, kChannelGeq = 614;
constexpr int kThumb = 611, kThumbActive = 613, kThumbDimmed = 612;
// Fixed centres of the bands in the graphic layout.
constexpr std::array<int, kUsedBands> kOctaveFreqs{31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// Only the colour differs between calls; height and weight are the same for every band label.
void SetLabelColour(CFontStatic* label, const QColor& colour)
{
    label->SetTextStyle(QString(), kLabelHeight, colour, CFontStatic::kStyleNormalWeight);
}

} // namespace

void COutputDlg::HighlightBandLabel(int band, bool on)
{
    // At most one label is lit: the previous one goes back to white before anything else, so a
    // call with on false or a band outside 0..kTemplateBands-1 leaves none lit.
    if (m_pLitLabel != nullptr)
        SetLabelColour(m_pLitLabel, kWhite);
    m_pLitLabel = nullptr;
    if (!on || band < 0 || band >= kTemplateBands)
        return;
    m_pLitLabel = m_lblBand[static_cast<std::size_t>(band)];
    SetLabelColour(m_pLitLabel, kRed);
}

void COutputDlg::SelectBandLabel(int band)
{
    HighlightBandLabel(band, true);
    // The graph is redrawn for the same band that was just lit.
    RedrawGraph(band);
}

void COutputDlg::SetEditFocusMark(int band, int kind, bool on)
{
    // The previous edit always loses its highlight; the focus bar is only cleared when on is
    // false. Kind 0, 1 and 2 pick the band's frequency, Q and gain edit, and anything else leaves
    // no edit marked.
    if (m_pFocusEdit != nullptr)
        m_pFocusEdit->SetHighlight(false);
    m_pFocusEdit = nullptr;
    if (!on) {
        if (m_pFocusBar != nullptr)
            m_pFocusBar->SetFocusLook(false);
        m_pFocusBar = nullptr;
        return;
    }
    if (band < 0 || band >= kTemplateBands)
        return;
    const auto i = static_cast<std::size_t>(band);
    const std::array<CNumEdit*, 3> edits{m_editFreq[i], m_editQ[i], m_editGain[i]};
    if (kind < 0 || kind >= static_cast<int>(edits.size()))
        return;
    m_pFocusEdit = edits[static_cast<std::size_t>(kind)];
    m_pFocusEdit->SetHighlight(true);
}

void COutputDlg::SetBandBypassUI(bool bypassed, int band)
{
    if (band < 0 || band >= kTemplateBands)
        return;
    const auto i = static_cast<std::size_t>(band);
    // Bitmap set 1 is the bypassed look. Bypass also shows a flat gain in the field, spin and bar,
    // but this routine does not touch the record.
    m_btnBypass[i]->SetBitmapSet(bypassed ? 1 : 0);
    if (!bypassed)
        return;
    m_editGain[i]->setText(QStringLiteral("0.0"));
    m_spinGain[i]->SetPos(kFlatGainCode);
    m_barGain[i]->SetValue(kFlatGainCode);
}

void COutputDlg::UpdateGeqBarColours()
{
    if (m_pOutData == nullptr)
        return;
    // Bars are dimmed only in the graphic layout, where a fixed centre below the high-pass or
    // above the low-pass frequency falls outside the crossover. Example: with the high pass at 80,
    // bands 1 and 2 (31 and 65) are dimmed.
    const bool graphic = m_pOutData->GetEqMode() != 0;
    const int highPass = m_pOutData->GetHighPass().GetFreq();
    const int lowPass = m_pOutData->GetLowPass().GetFreq();
    for (int b = 0; b < kUsedBands; ++b) {
        const int centre = kOctaveFreqs[static_cast<std::size_t>(b)];
        const bool outside = graphic && (centre < highPass || centre > lowPass);
        // m_barDimmed remembers each bar's look, so the thumb pictures are reloaded only for bars
        // whose state changes.
        if (outside == m_barDimmed[static_cast<std::size_t>(b)])
            continue;
        m_barDimmed[static_cast<std::size_t>(b)] = outside;
        CBitmapSlider* bar = m_barGain[static_cast<std::size_t>(b)];
        if (outside)
            bar->SetThumbBitmaps(kThumbDimmed, kThumbDimmed, true, kTransparentFromPixel);
        else
            bar->SetThumbBitmaps(kThumb, kThumbActive, true, kTransparentFromPixel);
    }
}

void COutputDlg::ShowGeqLayout(bool geq)
{
    // Every band control by the band count, the mode and the data lock as
    // they are now: the graphic layout has no frequency or Q fields and its
    // gain field and bar stand higher; a shelf edge band has no Q field.
    const bool locked = Locked();
    const int count = BandCount();
    for (int b = 0; b < kUsedBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        const bool shown = b < count && !locked;
        ShowBandField(m_editFreq[i], m_spinFreq[i], shown && !geq);
        ShowBandField(m_editQ[i], m_spinQ[i], shown && !geq && !IsShelfEdgeBand(b));
        ShowBandField(m_editGain[i], m_spinGain[i], shown);
        for (QWidget* w : std::initializer_list<QWidget*>{m_barGain[i], m_lblBand[i], m_btnBypass[i]})
            w->setVisible(shown);
        const QPoint edit = geq ? m_rcGainEditGeq[i] : m_rcGainEditPeq[i];
        m_editGain[i]->move(edit);
        m_spinGain[i]->move(edit.x() + kBandEditWidth, edit.y());
        m_barGain[i]->move(geq ? m_rcGainBarGeq[i] : m_rcGainBarPeq[i]);
        // Channel pictures are reloaded only when the layout changes; m_nBarLayout is updated
        // after the loop so every band sees the old layout during it.
        if (m_nBarLayout != (geq ? 1 : 0)) {
            const int channel =
                geq ? (b == 0 ? kChannelGeqFirst : kChannelGeq) : (b == 0 ? kChannelPeqFirst : kChannelPeq);
            m_barGain[i]->SetChannelBitmaps(channel);
        }
    }
    m_nBarLayout = geq ? 1 : 0;
    m_btnGeqCaption->setVisible(geq && !locked);
    for (CBitButton* type : {m_btnFirstPeak, m_btnFirstLowShelf, m_btnLastPeak, m_btnLastHighShelf})
        type->setVisible(!locked);
    m_cmbShelfSlopeFirst->setVisible(!locked && IsShelfEdgeBand(0));
    // The band 8 slope box only exists for eight-band outputs, and the last one only when all
    // kUsedBands bands are in use.
    m_cmbShelfSlopeBand8->setVisible(!locked && count == 8 && IsShelfEdgeBand(7));
    m_cmbShelfSlopeLast->setVisible(!locked && count == kUsedBands && IsShelfEdgeBand(kUsedBands - 1));
}

void COutputDlg::ShowBandField(CNumEdit* edit, CNumSpin* spin, bool show)
{
    // The edit is shown through its own ShowWindow, the spin through setVisible.
    edit->ShowWindow(show ? SW_SHOW : SW_HIDE);
    spin->setVisible(show);
}

void COutputDlg::ShowPolarityMark(bool inverted)
{
    // Exactly one of the two polarity labels is visible at any time.
    m_lblPolarityOn->setVisible(inverted);
    m_lblPolarityOff->setVisible(!inverted);
}

void COutputDlg::SelectGraphOutput(int output)
{
    m_graph->SelectOutput(output);
}

void COutputDlg::RedrawGraph(int band)
{
    m_graph->Redraw(band);
}
