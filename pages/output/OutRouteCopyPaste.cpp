// Copy and paste of a whole output between strips: the right-click menu,
// Ctrl+C / Ctrl+V, and the checks and question before a paste.
#include "pages/output/OutRoute_Dlg.h"

#include "controls/BitButton.h"
#include "controls/MessageBox.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/MessageIds.h"
#include "platform/PopupSeam.h"

#include <QAction>
#include <QMenu>
#include <QPalette>

namespace {

// One text per language for each menu entry; Pick chooses between them.
struct MenuText {
    const char* english;
    const char* chinese;
};
constexpr MenuText kCopyText{"Copy", "复制"};
constexpr MenuText kPasteText{"Paste", "粘贴"};

// Shown after the strip's role name, so it reads as one sentence.
constexpr BilingualText kLinkedRefusal{": linked, channel copy not allowed", "已经联调,禁止通道拷贝"};

// Read at each call, so menu texts and questions follow the current language.
bool Chinese()
{
    return g_bChinese.load() != 0;
}

QString Pick(const MenuText& text)
{
    return QString::fromUtf8(Chinese() ? text.chinese : text.english);
}

// Passes the length, so the view need not end in a null character.
QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Built once. Each action carries its item id in its data, and ShowCopyPasteMenu tells the two
// apart by pointer.
void COutRoute_Dlg::BuildCopyPasteMenu()
{
    m_menuCopyPaste = new QMenu(this);
    m_actCopy = m_menuCopyPaste->addAction(Pick(kCopyText));
    m_actCopy->setData(kCopyItemId);
    m_actPaste = m_menuCopyPaste->addAction(Pick(kPasteText));
    m_actPaste->setData(kPasteItemId);
    // An empty clipboard disables Paste without greying it out.
    QPalette palette = m_menuCopyPaste->palette();
    // The three text colour roles a menu item can use are copied from Active to Disabled.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    m_menuCopyPaste->setPalette(palette);
}

// Texts are set again each time so a language change shows at the next menu. Paste is enabled only
// while the clipboard holds a source. Dismissing the menu returns no action, and nothing happens.
void COutRoute_Dlg::ShowCopyPasteMenu(const QPoint& local)
{
    m_actCopy->setText(Pick(kCopyText));
    m_actPaste->setText(Pick(kPasteText));
    m_actPaste->setEnabled(g_channelClipboard.HasSource());
    const QAction* chosen = RunPopupMenu(*m_menuCopyPaste, mapToGlobal(local));
    if (chosen == m_actCopy)
        OnCopy();
    else if (chosen == m_actPaste)
        OnPaste();
}

// Only the channel number is stored; nothing is copied until a paste posts WM_PASTE_CHANNEL.
void COutRoute_Dlg::OnCopy()
{
    g_channelClipboard.SetSource(m_nChannel);
}

void COutRoute_Dlg::OnPaste()
{
    OnPasteChannel(true);
}

// A linked output refuses with a timed message box. A source below 0 or equal to this strip
// returns without a word. Otherwise the user confirms, the page is posted source and target, and
// `select` also posts selection of this output.
void COutRoute_Dlg::OnPasteChannel(bool select)
{
    if (IsOutputInLinkGroup(m_nChannel)) {
        // The role name as it reads on a button ("&&" shows one ampersand).
        QString role = m_btnRoleName->text();
        // Button text doubles "&" to show it, so it is undone before the name goes into the
        // message.
        role.replace(QStringLiteral("&&"), QStringLiteral("&"));
        TimedMessageBox(this, role + FromView(Text(kLinkedRefusal)), QString(), MB_OK, 0, 0);
        return;
    }
    const int source = g_channelClipboard.Source();
    if (source < 0 || source == m_nChannel)
        return;
    if (!ConfirmPaste(source))
        return;
    // Posted, not sent: the copy runs after this handler returns.
    PostMessage(Page(), WM_PASTE_CHANNEL, static_cast<WPARAM>(source), m_nChannel);
    if (select)
        PostSelectOutput();
}

// Names both channels through g_channelNames and asks a yes/no question in the current language.
// Only IDYES gives true, so a timeout or No cancels the paste.
bool COutRoute_Dlg::ConfirmPaste(int source) const
{
    const QString from = FromView(g_channelNames[static_cast<std::size_t>(source)]);
    const QString to = FromView(g_channelNames[static_cast<std::size_t>(m_nChannel)]);
    const bool chinese = Chinese();
    const QString text = chinese ? QStringLiteral("是否拷贝") + from + QStringLiteral("的数据到") + to
                                 : QStringLiteral("Whether copy ") + from + QStringLiteral(" data to ") + to;
    const int code = chinese ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish;
    // The const is cast away only because TimedMessageBox wants a non-const parent widget.
    return TimedMessageBox(const_cast<COutRoute_Dlg*>(this), text, QString(), MB_YESNO, 0, code) == IDYES;
}
