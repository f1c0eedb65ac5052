#pragma once
// The application object: start-up in its fixed order (defaults, fonts,
// language, brush and role menu, frame, document, view) and the one road of
// every message box. The QApplication must exist (made after the 96-DPI
// setup) before InitInstance runs.
#include "shell/VXT281View.h"

#include <QString>

#include <memory>

class CMainFrame;
class CVXT281Doc;
class ProgramDrawingObjects;

class CVXT281App {
public:
    // A setup without a HID port or probe gets the system's own.
    explicit CVXT281App(ViewLinkSetup link = {});
    ~CVXT281App();
    CVXT281App(const CVXT281App&) = delete;
    CVXT281App& operator=(const CVXT281App&) = delete;

    // False ends the program before any window shows.
    bool InitInstance();

    // Shows every message box of the process: the program's own box with
    // the product name as caption, `code` choosing caption or self-closing.
    static int DoMessageBox(QWidget* owner, const QString& text, unsigned type, int code);
    // The class library's about box, modal (nothing sends its command).
    void OnAppAbout();

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CVXT281View* View() const { return m_view; }
    CVXT281Doc& Document() const { return *m_document; }

private:
    std::unique_ptr<HidPort> m_hidPort;
    std::unique_ptr<ReachabilityProbe> m_probe;
    ViewLinkSetup m_link;
    std::unique_ptr<ProgramDrawingObjects> m_drawingObjects;
    std::unique_ptr<CVXT281Doc> m_document;
    // Last: the windows go before the document and the fonts they use.
    std::unique_ptr<CMainFrame> m_mainFrame;
    CVXT281View* m_view = nullptr;
};
