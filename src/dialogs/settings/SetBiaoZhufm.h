#pragma once

#include "platform/PlatformFont.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QColorDialog;
class QFontDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TBiaoZhu;

// "标注属性": text, font, colours and frame of one text-box annotation.
class TfmSetBiaoZhu : public QDialog
{
public:
    // The annotation is a link; the dialog owns nothing of it.
    explicit TfmSetBiaoZhu(TBiaoZhu *annotation, QWidget *owner = nullptr);
    ~TfmSetBiaoZhu() override;

    void btnfontsetClick();
    // Serves the four colour buttons.
    void btntextdisplaceclClick(QPushButton *button);
    // A frame width that is no whole number is reported before anything is stored,
    // and the dialog stays open.
    void btnokClick();
    void btncancelClick();

private:
    void BuildControls();
    void FormCreate();
    QPushButton *AddColourButton(QWidget *parent, const char *name, const QString &caption);
    void ShowColour(QPushButton *button, std::int32_t colour);
    // The memo shows the font drawn black, whatever colour it carries.
    void ShowMemoFont(const TPlatformFont &font);

    TBiaoZhu *m_annotation;
    TPlatformFont m_memoFont;

    QPlainTextEdit *mmotext = nullptr;
    QPushButton *btnfontset = nullptr;
    QPushButton *btntextdisplacecl = nullptr;
    QPushButton *btntextprintcl = nullptr;
    QCheckBox *chkframe = nullptr;
    QPushButton *btnframedisplacecl = nullptr;
    QPushButton *btnframeprintcl = nullptr;
    QLineEdit *edtframewidth = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
    QColorDialog *dlgColor = nullptr;
    QFontDialog *dlgFont = nullptr;
};
