#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class Tpertgra;

// "时间参数设置": which time parameters the works of the network show, how, and how
// node times are labelled.
class TfmTimedataDrawSet : public QDialog
{
public:
    // The document is a link; the dialog owns nothing of it.
    TfmTimedataDrawSet(QWidget *owner, Tpertgra *document);
    ~TfmTimedataDrawSet() override;

    void blshowchkClick();
    // Stores every value, marks the document modified when one changed, and closes with OK.
    void btnokClick();
    void btncancelClick();

private:
    void BuildControls();
    void FormCreate();
    QCheckBox *AddCheck(QWidget *parent, const char *name, const QString &caption);

    Tpertgra *m_document;

    QCheckBox *blshowchk = nullptr;
    QGroupBox *grpshowmode = nullptr;
    QGroupBox *Timedatasetgrp = nullptr;
    QCheckBox *ESchk = nullptr;
    QCheckBox *EFchk = nullptr;
    QCheckBox *LSchk = nullptr;
    QCheckBox *LFchk = nullptr;
    QCheckBox *TFchk = nullptr;
    QCheckBox *FFchk = nullptr;
    QGroupBox *Timedatamodegrp = nullptr;
    QCheckBox *Connectlinechk = nullptr;
    QCheckBox *NotCriticalshowchk = nullptr;
    QCheckBox *chkShowdate = nullptr;
    QCheckBox *chkPrjdayshow = nullptr;
    QGroupBox *rgNodedtm = nullptr;
    QButtonGroup *m_nodeModes = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
};
