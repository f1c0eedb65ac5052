#pragma once
// The class library's about box: a caption and one line naming the
// version. Only the application's about command opens it, and nothing
// sends that command; the about window users reach is the version window.
#include "platform/Dialog.h"

class QLabel;

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kVersionId = 1867;

    explicit CAboutDlg(QWidget* parent = nullptr);
    QLabel* VersionStatic() const { return m_version; }

protected:
    void OnInitDialog() override;

private:
    QLabel* m_version;
};
