/*
 * Keeps the owner given to the first Create call and shows self-closing OK boxes over it.
 */
#include "shell/MsgBox.h"

#include "controls/MessageBox.h"

void CMsgBox::Create(QWidget* parent)
{
    if (m_bCreated)
        return;
    m_pOwner = parent;
    m_bCreated = true;
}

int CMsgBox::ShowAutoClose(const QString& text)
{
    return TimedMessageBox(m_pOwner, text, QString(), MB_OK, 0, kAutoCloseMs);
}
