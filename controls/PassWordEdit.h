#pragma once
// A password edit: takes the digits and the letters A..Z and a..z only and
// shows every character as a mask. What is typed is never copied out of the
// field, logged or shown.
#include <QLineEdit>

class CPassWordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CPassWordEdit(QWidget* parent = nullptr);

    // True for what the edit takes.
    static bool IsAcceptedChar(QChar ch);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
