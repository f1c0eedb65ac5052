#include "platform/ModalSeam.h"

#include <QDialog>

#include <utility>

namespace {

ModalAnswerer& InstalledAnswerer()
{
    static ModalAnswerer answerer;
    return answerer;
}

} // namespace

int RunModal(QDialog& dialog)
{
    // A copy: the answerer may open another modal run that installs its own.
    const ModalAnswerer answerer = InstalledAnswerer();
    if (!answerer)
        return dialog.exec();
    dialog.setResult(0);
    answerer(dialog);
    // An answerer that left the dialog open answered nothing: it ends as rejected.
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

ScopedModalAnswerer::ScopedModalAnswerer(ModalAnswerer answerer)
    : m_previous(std::exchange(InstalledAnswerer(), std::move(answerer)))
{
}

ScopedModalAnswerer::~ScopedModalAnswerer()
{
    InstalledAnswerer() = std::move(m_previous);
}
