#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// "关于": the program title, its version, the telephone text and the maker's
// web address. The Help command shows it modally.
class TAboutBoxfm : public QDialog
{
public:
    explicit TAboutBoxfm(QWidget *owner);

    void FormCreate();
    // Opens the maker's web site; the box stays open.
    void WebbutClick();
    void ClosebutClick();
    // From the branding file when there is one (empty without the key), else the built-in text.
    QString GetTelephoneText() const;
    void ShowVersion();

    // The telephone text of the program without branding.
    static QString BuiltInTelephoneText();

    static constexpr int ClientWidth = 350;
    static constexpr int ClientHeight = 244;

private:
    void BuildControls();

    QWidget *m_pnlTop = nullptr;
    QLabel *m_softname = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_lbTEL = nullptr;
    QPushButton *m_webbut = nullptr;
};
