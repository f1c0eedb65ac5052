#pragma once
// The owner-drawn list inside a combo button's drop-down window: entries on
// the program's navy with a teal selection, optional group headings (bold,
// with a rule to the right, never chosen), hot tracking under the mouse.
//
// A choice is reported by selChange(): on a left click on an entry (with the
// point of the click) and on a key that moved the selection (with the mouse
// cursor's position). Hot tracking moves the selection silently; a list
// closed without a choice puts back the selection it opened with (or the
// one the program set since), so that what the page reads back is what the
// button shows.
#include <QColor>
#include <QFont>
#include <QListWidget>

#include <vector>

#include "res/Palette.h"

struct DropListItem {
    bool heading = false;  // opens a group; cannot be chosen
    QColor text{Qt::white};
    QColor selectedText{Qt::white};
    int group = 1;
};

class CDropListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 1825;
    static constexpr int kInitialItemHeight = 16;

    explicit CDropListBox(QWidget* parent = nullptr);
    ~CDropListBox() override;

    // Takes the font for good (later calls are ignored), derives the bold
    // one and makes the item height the font's height.
    void SetListFont(const QFont& font);
    int ItemHeight() const { return m_itemHeight; }

    // Appends a plain entry (white text); returns its index.
    int AddString(const QString& text);
    // Appends an entry with its own colours to a group: a group past the
    // group count + 1 is refused (-1); the group count + 1 opens a new group
    // whose heading the entry becomes. Returns the index.
    int AddItem(int group, const QString& text, QColor textColour, QColor selectedTextColour);
    // Inserts a plain entry before index (or appends for -1 / past the end).
    int InsertString(int index, const QString& text);
    // Deletes an entry (a heading takes its group's entries with it); -1
    // for an index past the end, else the entries left.
    int DeleteString(int index);
    void ResetContent();

    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    // The selection the program sets (or a choice made): shown, and kept
    // when the list closes without a choice.
    void SetCurSel(int index);
    QString GetText(int index) const;
    // The record of an entry, or null.
    const DropListItem* RecordAt(int index) const;

    // The last chosen entry; a list filled anew starts on it.
    void SetCurIndex(int index) { m_rememberedIndex = index; }
    int GetCurIndex() const { return m_rememberedIndex; }
    int GetGroupCount() const { return m_groupCount; }

    // Frame and background in one colour; the selection colour. Both redraw.
    void SetBackColor(QColor colour);
    void SetSelectionColor(QColor colour);

    // Draws one entry (used by the list's painting).
    void DrawEntry(QPainter& painter, int index, const QRect& itemRect, bool highlighted) const;

signals:
    void selChange(QPoint globalCursor);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    void focusLost();

private:
    void ApplyItemHeight();

    int m_groupCount = 0;
    int m_rememberedIndex = 0;
    // The selection a close without a choice goes back to.
    int m_keptRow = -1;
    std::vector<DropListItem> m_records;
    QFont m_normalFont;
    QFont m_boldFont;
    bool m_fontTaken = false;
    QColor m_frame = art::palette::Color(art::palette::Navy);
    QColor m_background = art::palette::Color(art::palette::Navy);
    QColor m_selection = art::palette::Color(art::palette::Teal);
    int m_itemHeight = kInitialItemHeight;
};
