#pragma once

#include "network/Fenzu.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tpertgra;

// The modal dialog of a band description: in mode 'a' ("增加工作说明") a new band
// at the point, in mode 'e' ("修改工作说明") the band under the point. The dialog
// edits a copy of the band and writes it into the document on OK only.
class Tfenzushuomingfm : public QDialog
{
public:
    // The font dialog over the font given; false when cancelled.
    using TFontPicker = std::function<bool(TPlatformFont &font)>;
    // The colour dialog from the colour given; nothing when cancelled.
    using TColorPicker = std::function<std::optional<std::int32_t>(std::int32_t initial)>;

    // The document is not owned and must outlive the dialog.
    Tfenzushuomingfm(Tpertgra *document, char mode, const TPosition2D &point);
    ~Tfenzushuomingfm() override;

    void FormCreate();
    void BitBtn1Click();
    void clprintbutClick();
    void okbutClick();

    // Tests answer the font and colour dialogs here.
    void SetFontPicker(TFontPicker picker) { m_fontPicker = std::move(picker); }
    void SetColorPicker(TColorPicker picker) { m_colorPicker = std::move(picker); }
    const Tfenzu &WorkingBand() const { return m_band; }
    std::int32_t PrintColor() const { return m_printColor; }

private:
    void BuildControls();
    void ShowPrintColor();
    // Writes the working band where the mode and the point say; false when nothing was written.
    bool WriteBand();

    Tpertgra *m_document;
    char m_mode;
    TPosition2D m_point;
    Tfenzu m_band;
    // What the font dialog `textfontdlg` holds; the band takes it at OK.
    TPlatformFont m_textFont;
    std::int32_t m_printColor = 0;
    TFontPicker m_fontPicker;
    TColorPicker m_colorPicker;

    QPlainTextEdit *textmemo = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *clprintbut = nullptr;
    QLineEdit *heightedit = nullptr;
    QCheckBox *blfenzulinechk = nullptr;
    QPushButton *okbut = nullptr;
    QPushButton *cancelbut = nullptr;
};
