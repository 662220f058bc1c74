/*
 * Runs a small modal form that edits the Gantt row height of one work. The height is read from the
 * work each time the dialog is shown and written back only on OK, and the document is marked
 * modified only when the number really changed. Cancel leaves both untouched.
 */
#include "dialogs/settings/FmGanttRow.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcDigitEdit.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

TfmGanttRow::TfmGanttRow(QWidget *owner, Tedge *work, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_work(work)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmGanttRow"), QStringLiteral("横道图行设置"));
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->addWidget(new QLabel(QStringLiteral("行高："), content));
    edtRowheight = Named(new TLcDigitEdit(this, content), "edtRowheight");
    edtRowheight->setVisible(true);
    row->addWidget(edtRowheight, 1);
    const TOkCancelButtons buttons = LayOutWithOkCancel(this, content, "btnOK", "btnCancel");
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(*this);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfmGanttRow::~TfmGanttRow() = default;

void TfmGanttRow::showEvent(QShowEvent *event)
{
    // Filling the edit here rather than in the constructor makes a reopened dialog show the work's
    // present height.
    edtRowheight->setText(FloatToStr(m_work->GetGanttRowHeight()));
    QDialog::showEvent(event);
}

void TfmGanttRow::btnOKClick()
{
    const QString text = edtRowheight->text().trimmed();
    // An empty edit counts as no change: the dialog closes as accepted and the work keeps its
    // height.
    if (!text.isEmpty()) {
        int height = 0;
        if (!RunReportedStep([&] { height = IntegerOfText(text); }))
            return;
        // Comparing first keeps an unchanged height from marking the document modified, so 30
        // confirmed over 30 stores nothing.
        if (m_work->GetGanttRowHeight() != double(height)) {
            m_work->SetGanttRowHeight(double(height));
            if (m_document)
                m_document->SetModified(true);
        }
    }
    accept();
}

void TfmGanttRow::btnCancelClick()
{
    reject();
}
