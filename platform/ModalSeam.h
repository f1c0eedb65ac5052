#pragma once
// Every modal run of the program (its dialogs and its message boxes) passes
// through RunModal. Normally the dialog runs its own event loop. A test
// installs an answerer instead: it is called with the dialog, already
// initialised, decides as a user would (fills its controls, presses its
// buttons) and so closes it; RunModal then returns the dialog's result
// without a nested event loop the test could not reach.
//
// UI thread only. Never call it while holding the link lock or the data
// lock: the dialog's loop (or the answerer) may run anything.
#include <functional>

class QDialog;

using ModalAnswerer = std::function<void(QDialog& dialog)>;

// Runs `dialog` modally (or hands it to the installed answerer) and returns
// its result: QDialog::result() once it has closed.
int RunModal(QDialog& dialog);

// Installs an answerer for its lifetime; the previous one comes back after.
class ScopedModalAnswerer {
public:
    explicit ScopedModalAnswerer(ModalAnswerer answerer);
    ~ScopedModalAnswerer();
    ScopedModalAnswerer(const ScopedModalAnswerer&) = delete;
    ScopedModalAnswerer& operator=(const ScopedModalAnswerer&) = delete;

private:
    ModalAnswerer m_previous;
};
