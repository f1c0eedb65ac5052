#include "pages/input/InPutLayout.h"

namespace inpage {
namespace {

constexpr int kFirstColumnDlu = 193;
// The template's last column (949 units) would put the last band's lamp on
// the page's right edge, where the view's frame cuts it. The columns keep
// the first one's place and an even pitch, and the last band's lamp ends
// this far inside the page (the band panel's edge stands 2 pixels in).
constexpr int kBandsRightMargin = 12;
// Rows of a band column, in pixels from the page top: from just under the
// graph (bottom at pixel 218) down to pixel 387, two pixels apart, so that
// the selector strip fits under them inside the page area. The tall
// graphic-EQ fader (121 pixels from the bandwidth row) ends at 385.
constexpr int kRowHeight = 18;
constexpr int kRowGap = 2;
constexpr int kShortFaderHeight = 83;
constexpr int kLabelTop = 224;
constexpr int kFreqTop = kLabelTop + kRowHeight + kRowGap;
constexpr int kWidthTop = kFreqTop + kRowHeight + kRowGap;
constexpr int kFaderTop = kWidthTop + kRowHeight + kRowGap;
constexpr int kGainTop = kFaderTop + kShortFaderHeight + kRowGap;
constexpr int kEditWidth = 40;
// Edits stand centred over the fader's groove (24 pixels into the column).
constexpr int kEditShift = 3;
constexpr int kLabelWidth = 23;
// Band numbers stand left of the column, up to the lamp.
constexpr int kLabelShift = 6;
constexpr int kBypassOffset = 17;
constexpr QSize kBypassSize{26, 18}; // the lamp picture's size
// The first band's narrow fader carries its groove 15 pixels further left
// than the others, so it starts 15 pixels right of its column.
constexpr int kFirstFaderShift = 15;

int ColumnX(int band)
{
    const int first = DluToPixelsX(kScale, kFirstColumnDlu);
    const int last = kPageSize.width() - kBandsRightMargin - kBypassOffset - kBypassSize.width();
    return first + (last - first) * band / kLastShownBand;
}

} // namespace

QRect GraphRect()
{
    // The template's (170, 9), 814 x 156 units, ending the bands' margin
    // inside the page so that the last band's number and "20K" stand clear
    // of the frame.
    QRect graph = DluRect(kScale, 170, 9, 814, 156);
    graph.setRight(kPageSize.width() - 1 - kBandsRightMargin);
    return graph;
}

QPoint ButtonPos(const ButtonPlace& place)
{
    return {DluToPixelsX(kScale, place.x), DluToPixelsY(kScale, place.y)};
}

QRect BandLabelRect(int band)
{
    return {ColumnX(band) - kLabelShift, kLabelTop, kLabelWidth, kRowHeight};
}

QRect BandBypassRect(int band)
{
    return {QPoint(ColumnX(band) + kBypassOffset, kLabelTop), kBypassSize};
}

QRect BandFreqEditRect(int band)
{
    return {ColumnX(band) + kEditShift, kFreqTop, kEditWidth, kRowHeight};
}

QRect BandWidthEditRect(int band)
{
    return {ColumnX(band) + kEditShift, kWidthTop, kEditWidth, kRowHeight};
}

QRect BandGainEditRect(int band)
{
    return {ColumnX(band) + kEditShift, kGainTop, kEditWidth, kRowHeight};
}

QPoint BandFaderPos(int band)
{
    return {ColumnX(band) + (band == 0 ? kFirstFaderShift : 0), kFaderTop};
}

} // namespace inpage
