#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QGroupBox;
class QPushButton;

// "软件更新": tells the user that a newer release exists and offers its web page,
// the full package and, when an update package is announced, the automatic
// update through the updater program. Not modal, above other windows; it frees
// itself when closed, so it is made with new.
class TfmSoftUpdate : public QWidget
{
public:
    // `owner` none: the window stands on its own, as the application's.
    TfmSoftUpdate(QWidget *owner, QString page, QString package, QString updatePackage);

    // The group of the full release is enabled when a package address is given,
    // the automatic update shown when an update package is.
    void FormCreate();
    void FormClose();
    void btnHttpClick();
    void btnDownloadfileClick();
    void btnOkClick();
    // Starts the updater with the update package and ends the program's message
    // loop at once, after the user confirmed; the close questions are not asked.
    void btnAutpSoftClick();

    // The updater lies beside the program.
    static QString UpdaterPath();

    static constexpr int ClientWidth = 417;
    static constexpr int ClientHeight = 193;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildControls();
    void OpenAndClose(const QString &address);

    QString m_page;
    QString m_package;
    QString m_updatePackage;
    QGroupBox *m_grpDownfile = nullptr;
    QPushButton *m_btnAutpSoft = nullptr;
};
