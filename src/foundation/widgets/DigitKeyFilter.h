#pragma once

#include <QObject>

class QLineEdit;

// Lets an edit take typed digits only, and no more of them than `maxLength`
// (0: any number). Texts set by the program are not checked, so a stored value
// such as "1.5" is shown as it is. The input method is closed on the edit.
class TDigitKeyFilter : public QObject
{
public:
    static void Install(QLineEdit *edit, int maxLength = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDigitKeyFilter(QLineEdit *edit, int maxLength);

    int m_maxLength;
};
