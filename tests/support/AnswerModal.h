#pragma once

#include "platform/SystemColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// Runs `answer` on the modal dialog shown next, from its own event loop; a modal
// window that `answer` leaves open is closed so that the test never waits.
inline void AnswerNextModal(std::function<void(QWidget *modal)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal dialog is shown";
            return;
        }
        answer(modal);
        if (modal->isVisible())
            modal->close();
    });
}

// Clicks the button of that object name on the modal dialog shown next.
inline void ClickOnNextModal(const QString &buttonName)
{
    AnswerNextModal([buttonName](QWidget *modal) {
        auto *button = modal->findChild<QAbstractButton *>(buttonName);
        ASSERT_NE(button, nullptr) << buttonName.toStdString();
        button->click();
    });
}

// Confirms the colour dialog shown next on `color` (0x00BBGGRR); `check` looks at
// the dialog first (where it started, its name).
inline void AnswerColorDialog(std::int32_t color, std::function<void(QColorDialog &)> check = {})
{
    AnswerNextModal([color, check = std::move(check)](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(dialog, nullptr) << "no colour dialog";
        if (check)
            check(*dialog);
        dialog->setCurrentColor(colors::toQColor(color));
        dialog->accept();
    });
}

// Answers the font dialog shown next with its current font as `change` leaves it,
// confirming or cancelling.
inline void AnswerFontDialog(std::function<void(QFont &)> change, bool confirm = true)
{
    AnswerNextModal([change = std::move(change), confirm](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        ASSERT_NE(dialog, nullptr) << "no font dialog";
        QFont font = dialog->currentFont();
        change(font);
        dialog->setCurrentFont(font);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
}
