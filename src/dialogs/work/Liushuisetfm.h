#pragma once

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TNetworkInsertServices;
class Tedge;
class Tpertgra;

// "参数设置" of flow construction: the selected chain of works is repeated as
// further sections in series on its row, and the whole first floor as further
// floors, each work of a floor waiting for the same work of the floor below.
class Tliushuisetfm : public QDialog
{
public:
    // The document and the insertion are not owned and must outlive the dialog.
    Tliushuisetfm(QWidget *owner, Tpertgra *document, TNetworkInsertServices &inserts);
    ~Tliushuisetfm() override;

    // Validates and builds everything, or refuses and leaves the document as it was.
    void okbutClick();

private:
    void BuildControls();
    // The count of the edit when it is a positive whole number.
    static std::optional<int> PositiveCount(const QLineEdit &edit);
    // Floors with "向上" start on row 0, with "向下" below the previous floor's first work.
    int RowOfNextFloor(const std::vector<Tedge *> &previousFloor) const;

    Tpertgra *m_document;
    TNetworkInsertServices &m_inserts;

    QLineEdit *liushuicengnumedit = nullptr;
    QLineEdit *liushuiduannumedit = nullptr;
    QCheckBox *chkcengduanname = nullptr;
    QRadioButton *upButton = nullptr;
    QRadioButton *downButton = nullptr;
    QPushButton *okbut = nullptr;
    QPushButton *cancelbut = nullptr;
};
