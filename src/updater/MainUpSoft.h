#pragma once

#include "updater/AntiFreezeDownload.h"

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;

// The updater's one window: shortly after it appears it downloads the package
// named on the command line into its folder and unpacks it over the program.
class TfmMainUpSoft : public QWidget
{
    Q_OBJECT

public:
    // `folder` is where "upsoft.zip" is saved and unpacked: the updater's own folder.
    TfmMainUpSoft(const QString &packageAddress, const QString &folder, QWidget *parent = nullptr);

    void btnUpSoftClick();
    void btnExitClick();
    void tmrStartdownTimer();

    // Progress of the download: the expected size (0 when unknown), the bytes
    // received so far, and the end of the transfer.
    void idhtpDownWorkBegin(qint64 workCountMax);
    void idhtpDownWork(qint64 workCount);
    void idhtpDownWorkEnd();

    void DownloadAndUnpack(const QString &address);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_packageAddress;
    QString m_folder;
    QLabel *m_lbl1 = nullptr;
    QToolButton *m_btnUpSoft = nullptr;
    QLabel *m_lblProg = nullptr;
    QProgressBar *m_progDownfile = nullptr;
    QToolButton *m_btnExit = nullptr;
    QTimer *m_tmrStartdown = nullptr;
    AntiFreezeDownload m_idhtpDown {this};
};
