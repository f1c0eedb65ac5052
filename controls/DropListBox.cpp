/*
 * Keeps each entry's text in the QListWidget and its record (heading flag, colours, group) in
 * m_records at the same index. Every add, insert and delete changes both, so RecordAt matches the
 * rows. A delegate sends all row painting to DrawEntry. Hot tracking moves the current row
 * silently, while presses and keys emit selChange. m_keptRow, taken at show and by SetCurSel, is
 * restored at hide.
 */
#include "controls/DropListBox.h"

#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Hands the painting of every entry to the list itself.
class DropListDelegate : public QStyledItemDelegate {
public:
    explicit DropListDelegate(CDropListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The current row counts as highlighted too, since hot tracking moves it under the mouse.
        const bool highlighted = (option.state & QStyle::State_Selected) || index.row() == m_list->currentRow();
        m_list->DrawEntry(*painter, index.row(), option.rect, highlighted);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // With uniform item sizes set, the view sizes all rows from this single answer.
        return {m_list->viewport()->width(), m_list->ItemHeight()};
    }

private:
    CDropListBox* m_list;
};

// Left edge of an entry's text, and the room kept at its right.
constexpr int kTextLeft = 4;
constexpr int kTextRightInset = 5;

} // namespace

CDropListBox::CDropListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("dropList"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new DropListDelegate(this));
    setAutoFillBackground(true);
    // The member initialisers only store the navy; this puts it in the palette.
    SetBackColor(m_background);
    // A dark scroll bar that belongs to the skin.
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{background:#141a26;width:10px;margin:0}"
                       "QScrollBar::handle:vertical{background:#3c465c;min-height:16px;border-radius:4px;margin:1px}"
                       "QScrollBar::handle:vertical:hover{background:%1}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none}")
            .arg(art::palette::Color(art::palette::Teal).name()));
    ApplyItemHeight();
}

CDropListBox::~CDropListBox() = default;

void CDropListBox::SetListFont(const QFont& font)
{
    if (m_fontTaken)
        return;
    m_fontTaken = true;
    m_normalFont = font;
    m_boldFont = font;
    m_boldFont.setBold(true);
    setFont(font);
    // A font set in points has pixelSize() of -1, so the metrics height is used instead.
    m_itemHeight = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    ApplyItemHeight();
}

void CDropListBox::ApplyItemHeight()
{
    // Every row has the same height: tell the view so it lays them out again.
    doItemsLayout();
    viewport()->update();
}

int CDropListBox::AddString(const QString& text)
{
    // An empty list starts group 1, which plain entries join.
    if (count() == 0)
        m_groupCount = 1;
    // As the second entry arrives, the remembered index becomes the selection and the kept row, so
    // a refilled list opens on the last choice.
    if (count() == 1) {
        setCurrentRow(m_rememberedIndex);
        m_keptRow = currentRow();
    }
    m_records.push_back(DropListItem{false, QColor(Qt::white), QColor(Qt::white), std::max(1, m_groupCount)});
    addItem(text);
    return count() - 1;
}

int CDropListBox::AddItem(int group, const QString& text, QColor textColour, QColor selectedTextColour)
{
    // Example: with 2 groups, group 3 becomes a heading appended at the end, and groups 0 and 4
    // are refused. With no groups, group 1 always opens as a heading.
    if (group < 1 || group > m_groupCount + 1)
        return -1;
    DropListItem record{group == m_groupCount + 1, textColour, selectedTextColour, group};
    if (record.heading) {
        ++m_groupCount;
        m_records.push_back(record);
        addItem(text);
        return count() - 1;
    }
    // After the last entry of the group.
    int at = count();
    // With groups [1,1,2,2], adding to group 1 finds index 1 and inserts at 2, ahead of group 2's
    // heading. A group with no records appends.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_records[static_cast<std::size_t>(i)].group == group) {
            at = i + 1;
            break;
        }
    }
    m_records.insert(m_records.begin() + at, record);
    insertItem(at, text);
    return at;
}

int CDropListBox::InsertString(int index, const QString& text)
{
    const int at = (index < 0 || index > count()) ? count() : index;
    // The entry joins the group of the entry it pushes down, or of the last entry when appending.
    // Inserting at 2 into groups [1,1,2] gives group 2.
    const int group = m_records.empty() ? 1
                                        : m_records[static_cast<std::size_t>(std::max(0, std::min(at, count() - 1)))].group;
    if (count() == 0)
        m_groupCount = 1;
    m_records.insert(m_records.begin() + at, DropListItem{false, QColor(Qt::white), QColor(Qt::white), group});
    insertItem(at, text);
    return at;
}

int CDropListBox::DeleteString(int index)
{
    if (index < 0 || index >= count())
        return -1;
    const DropListItem removed = m_records[static_cast<std::size_t>(index)];
    if (!removed.heading) {
        m_records.erase(m_records.begin() + index);
        delete takeItem(index);
        return count();
    }
    // Going backward keeps the indices of rows still to check valid as rows are erased.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_records[static_cast<std::size_t>(i)].group == removed.group) {
            m_records.erase(m_records.begin() + i);
            delete takeItem(i);
        }
    }
    return count();
}

void CDropListBox::ResetContent()
{
    m_records.clear();
    m_groupCount = 0;
    m_rememberedIndex = 0;
    m_keptRow = -1;
    clear();
}

void CDropListBox::SetCurSel(int index)
{
    // Stored as the kept row, so a close without a choice keeps this selection; out of range
    // clears it.
    m_keptRow = index < 0 || index >= count() ? -1 : index;
    setCurrentRow(m_keptRow);
}

QString CDropListBox::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry != nullptr ? entry->text() : QString();
}

const DropListItem* CDropListBox::RecordAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
}

void CDropListBox::SetBackColor(QColor colour)
{
    m_frame = colour;
    m_background = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    viewport()->update();
}

void CDropListBox::SetSelectionColor(QColor colour)
{
    m_selection = colour;
    viewport()->update();
}

void CDropListBox::DrawEntry(QPainter& painter, int index, const QRect& itemRect, bool highlighted) const
{
    const DropListItem* record = RecordAt(index);
    if (record == nullptr)
        return;
    painter.save();
    const QRect box = itemRect.adjusted(-1, -1, 1, 1);
    QColor ink = record->text;
    QColor fill = m_background;
    // A heading never takes the selection fill or the selected text colour, even while current.
    if (highlighted && !record->heading) {
        fill = m_selection;
        ink = record->selectedText;
    }
    painter.setPen(m_frame);
    painter.setBrush(fill);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QRect textBox = box;
    textBox.setLeft(kTextLeft);
    textBox.setRight(box.right() - kTextRightInset);
    const QString text = GetText(index);
    if (record->heading) {
        painter.setFont(m_boldFont);
        const QFontMetrics fm(m_boldFont);
        // Headings are measured first so the rule can start 2 px past the text. It runs to 2 px
        // short of the viewport's right edge, at the row's vertical centre.
        const QRect bound = fm.boundingRect(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.setPen(record->text);
        painter.drawText(bound, Qt::AlignCenter | Qt::TextSingleLine, text);
        const int y = box.center().y();
        painter.drawLine(bound.right() + 2, y, viewport()->width() - 2, y);
    } else {
        painter.setFont(m_normalFont);
        painter.setPen(ink);
        // Plain entries are cut with an ellipsis to the text box's width, then centred.
        const QString shown = QFontMetrics(m_normalFont).elidedText(text, Qt::ElideRight, textBox.width());
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    painter.restore();
}

void CDropListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Hot tracking: the entry under the mouse becomes the selection, without
    // a notice.
    const QModelIndex under = indexAt(event->position().toPoint());
    // No selChange here; only a press or a key reports a choice.
    if (under.isValid() && under.row() != currentRow())
        setCurrentRow(under.row());
    QListWidget::mouseMoveEvent(event);
}

void CDropListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const QModelIndex under = indexAt(event->position().toPoint());
    // A left press below the last row does nothing, and left presses never reach the base handler.
    if (!under.isValid())
        return;
    setCurrentRow(under.row());
    // The drop window counts this as a choice only when the press point lies inside its geometry.
    emit selChange(event->globalPosition().toPoint());
}

void CDropListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // The pointer's position rides along, and the drop window ignores it as a choice when it lies
    // outside.
    if (currentRow() != before)
        emit selChange(QCursor::pos());
}

void CDropListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // The base handler runs first; the drop window then closes unless focus stayed inside it.
    emit focusLost();
}

void CDropListBox::showEvent(QShowEvent* event)
{
    // The row shown on opening is what a close without a choice returns to.
    m_keptRow = currentRow();
    QListWidget::showEvent(event);
}

void CDropListBox::hideEvent(QHideEvent* event)
{
    // Hovering or keys moved the selection but nothing was chosen: the
    // entry under the pointer when the list closed is no choice of the
    // user's, and the page reads the selection back.
    if (currentRow() != m_keptRow)
        setCurrentRow(m_keptRow);
    QListWidget::hideEvent(event);
}
