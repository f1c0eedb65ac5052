#pragma once
// Answers the program's modal runs (dialogs and message boxes) in a test, in
// the order they open, through the modal seam: no nested event loop. Each
// expected run is one step that acts on the dialog as a user would. A run
// nobody expected fails the test and ends cancelled; steps never reached
// fail the test when the script ends. Every run is recorded.
#include "controls/MessageBox.h"
#include "platform/ModalSeam.h"

#include <QDialog>
#include <QString>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

class ModalScript {
public:
    struct Run {
        QString className;  // the dialog's class, e.g. "CMessageBox"
        QString title;      // window title once initialised
        QString text;       // a message box's text, else empty
        unsigned type = 0;  // a message box's type
        int code = 0;       // a message box's code
    };

    ModalScript() : m_answerer([this](QDialog& dialog) { Answer(dialog); }) {}
    ~ModalScript()
    {
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " expected modal run(s) never opened";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next run is answered by `act`, which must close the dialog.
    ModalScript& Then(std::function<void(QDialog&)> act)
    {
        m_steps.push_back(std::move(act));
        return *this;
    }

    // The next run is a program message box, answered with `result` (IDOK,
    // IDCANCEL, IDYES, IDNO) by pressing the button that gives it.
    ModalScript& ThenBox(int result)
    {
        return Then([result](QDialog& dialog) {
            auto* box = qobject_cast<CMessageBox*>(&dialog);
            if (box == nullptr) {
                ADD_FAILURE() << "expected a message box, got " << dialog.metaObject()->className();
                dialog.reject();
                return;
            }
            const unsigned type = box->Type();
            if (CMessageBox::ResultFor(type, CMessageBox::Answer::Ok).value_or(IDOK) == result)
                box->OnOK();
            else if (CMessageBox::ResultFor(type, CMessageBox::Answer::Cancel).value_or(IDCANCEL) == result)
                box->OnCancel();
            else {
                ADD_FAILURE() << "a box of type " << type << " cannot answer " << result;
                box->OnCancel();
            }
        });
    }

    const std::vector<Run>& Runs() const { return m_runs; }
    // The texts of the message boxes shown so far, in order.
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const Run& run : m_runs)
            if (run.className == QStringLiteral("CMessageBox"))
                texts.push_back(run.text);
        return texts;
    }
    std::size_t Pending() const { return m_steps.size(); }

private:
    void Answer(QDialog& dialog)
    {
        Run run{QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle(), {}, 0, 0};
        if (auto* box = qobject_cast<CMessageBox*>(&dialog)) {
            run.text = box->Text();
            run.type = box->Type();
            run.code = box->Code();
        }
        m_runs.push_back(run);
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected modal run: " << run.className.toStdString() << " \""
                          << (run.text.isEmpty() ? run.title : run.text).toStdString() << "\"";
            dialog.reject();
            return;
        }
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step(dialog);
    }

    std::deque<std::function<void(QDialog&)>> m_steps;
    std::vector<Run> m_runs;
    ScopedModalAnswerer m_answerer;
};
