/*
 * Runs a modal form that asks for an import source, a file name and a start date, and hands these
 * back without importing anything. Choose builds the form from a request, waits until it closes
 * and copies the widgets' state into the result. Dates enter and leave in working-day form but are
 * shown as clock time, with m_calendar converting in both directions.
 */
#include "dialogs/work/FmImport.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/UnitWords.h"
#include "platform/Notify.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

TfmImport::TfmImport(QWidget *owner, const TPrjCalendar &calendar, double startWorkTime)
    : QDialog(owner, DialogFormFlags)
    , m_calendar(calendar)
{
    InitDialogForm(*this, QStringLiteral("fmImport"), QStringLiteral("导入"));
    BuildControls();
    // The signal is connected only after the format and the first value are set, so filling the
    // picker does not run the clamp. The floor drops the part of the day: a start of 12.75 is
    // shown as day 12.
    dtpImport_d->SetFormat(m_calendar.GetDateTimeFormat());
    dtpImport_d->SetDateTime(m_calendar.WorkTimeToClock(std::floor(startWorkTime)));
    connect(dtpImport_d, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpImport_dChange(); });
    ResizeToContents(*this, QSize(420, 230));
    CentreOnScreen(*this);
}

TfmImport::~TfmImport() = default;

TImportDialogResult TfmImport::Choose(const TImportDialogRequest &request)
{
    // Preset to Cancel with the request's own source and date, so the return without a calendar
    // gives the caller back what it sent.
    TImportDialogResult result {notify::Answer::Cancel, request.source, QString(), request.date};
    if (!request.calendar)
        return result;
    result.answer = notify::runModal(QStringLiteral("TfmImport"), [&request, &result] {
        TfmImport dialog(nullptr, *request.calendar, request.date);
        dialog.SetImportSource(request.source);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // Read while the dialog still exists, and after a Cancel too: the fields then hold what
        // the user left in the form, so a caller has to look at the answer first.
        result.source = dialog.ImportSource();
        result.fileName = dialog.FileName();
        result.date = dialog.GetImportTime();
        return accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    return result;
}

void TfmImport::BuildControls()
{
    rgImport = new QGroupBox(QStringLiteral("导入来源"), this);
    rgImport->setObjectName(QStringLiteral("rgImport"));
    importSources = new QButtonGroup(rgImport);
    auto *sourceLayout = new QHBoxLayout(rgImport);
    const QString sources[] = {QStringLiteral("从文件导入"), QStringLiteral("从剪贴板复制")};
    // The loop index becomes the button's id, so the captions must stay in the order of FromFile
    // (0) and FromClipboard (1); ImportSource returns that id as it is.
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(sources[i], rgImport);
        importSources->addButton(radio, i);
        sourceLayout->addWidget(radio);
    }
    importSources->button(FromFile)->setChecked(true);

    grpDtp = new QGroupBox(QStringLiteral("设置导入时间："), this);
    grpDtp->setObjectName(QStringLiteral("grpDtp"));
    dtpImport_d = new TLcDateTimeEdit(grpDtp);
    dtpImport_d->setObjectName(QStringLiteral("dtpImport_d"));
    auto *dateLayout = new QHBoxLayout(grpDtp);
    dateLayout->addWidget(dtpImport_d, 1);

    auto *fileLabel = new QLabel(QStringLiteral("导入文件名："), this);
    edtFile = new QLineEdit(this);
    edtFile->setObjectName(QStringLiteral("edtFile"));
    edtFile->setReadOnly(true);
    btnOpenfile = new QPushButton(QStringLiteral("浏览"), this);
    btnOpenfile->setObjectName(QStringLiteral("btnOpenfile"));
    auto *fileLayout = new QHBoxLayout;
    fileLayout->addWidget(fileLabel);
    fileLayout->addWidget(edtFile, 1);
    fileLayout->addWidget(btnOpenfile);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addStretch();
    buttonLayout->addWidget(btnOk);
    buttonLayout->addWidget(btnCancel);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->addWidget(rgImport);
    formLayout->addWidget(grpDtp);
    formLayout->addLayout(fileLayout);
    formLayout->addStretch();
    formLayout->addLayout(buttonLayout);

    connect(btnOpenfile, &QPushButton::clicked, this, [this] { btnOpenfileClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

double TfmImport::GetImportTime() const
{
    return m_calendar.ClockToWorkTime(dtpImport_d->DateTime());
}

int TfmImport::ImportSource() const
{
    return importSources->checkedId();
}

void TfmImport::SetImportSource(int source)
{
    // An id that has no button gives null and leaves the checked source alone: a request with
    // source 5 still opens on the file source.
    if (QAbstractButton *button = importSources->button(source))
        button->setChecked(true);
}

QString TfmImport::FileName() const
{
    return edtFile->text();
}

void TfmImport::btnOpenfileClick()
{
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Open;
    request.name = QStringLiteral("OpenDlg");
    request.filter = QStringLiteral("prt|*.prt");
    request.defaultExtension = QStringLiteral("prt");
    // Without a chosen file the name picked earlier stays in the box.
    if (const std::optional<QString> chosen = notify::chooseFile(request))
        edtFile->setText(*chosen);
}

void TfmImport::dtpImport_dChange()
{
    ClampTimeToWorkday(*dtpImport_d, m_calendar);
}

void TfmImport::btnOkClick()
{
    // The file name is not checked here, so Choose can answer Ok with an empty one and its caller
    // has to allow for that.
    accept();
}

void TfmImport::btnCancelClick()
{
    reject();
}
