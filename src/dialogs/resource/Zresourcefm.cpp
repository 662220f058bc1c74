/*
 * Lets the user enter a daily usage of a resource over a stretch of the drawing and adds it to the
 * document. The two points given to the constructor become dates when the dialog is shown, and the
 * resource boxes are filled from the document's resource list. The pickers show clock time while
 * the document works in work time, so dates are converted on each way in and out. OK adds a usage
 * segment through ApplyUsage; the edit button instead changes a listed resource's name and unit
 * and closes the dialog.
 */
#include "dialogs/resource/Zresourcefm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/PertPosition.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/ResListdt.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

TLcDateTimeEdit *RangePicker(const char *name)
{
    auto *picker = new TLcDateTimeEdit;
    picker->setObjectName(QLatin1String(name));
    // The picker only displays its date; changes come through the "..." buttons and PickDate.
    picker->setEnabled(false);
    QFont bold = picker->font();
    bold.setBold(true);
    picker->setFont(bold);
    return picker;
}

QPushButton *Button(const char *name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

QComboBox *Combo(const char *name, bool editable)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    return box;
}

} // namespace

// The end point comes before the start point in the parameter list. Both stay drawing coordinates
// until LoadForm turns them into dates.
Tzresourcefm::Tzresourcefm(QWidget *owner, int endX, int endY, int startX, int startY, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
    , m_startX(startX)
    , m_startY(startY)
    , m_endX(endX)
    , m_endY(endY)
{
    InitDialogForm(*this, QStringLiteral("zresourcefm"), QStringLiteral("自定义资源输入"));
    BuildControls();
    ResizeToContents(*this, QSize(435, 277));
    CentreOnScreen(*this);
}

Tzresourcefm::~Tzresourcefm() = default;

void Tzresourcefm::BuildControls()
{
    pgcResCus = new QTabWidget(this);
    pgcResCus->setObjectName(QStringLiteral("pgcResCus"));
    tabAddCusRes = new QWidget;
    tabAddCusRes->setObjectName(QStringLiteral("tabAddCusRes"));
    pgcResCus->addTab(tabAddCusRes, QStringLiteral("添加"));

    ResStartdt = RangePicker("ResStartdt");
    ResEnddt = RangePicker("ResEnddt");
    btnStartdtSet = Button("btnStartdtSet", QStringLiteral("..."));
    btnEnddtSet = Button("btnEnddtSet", QStringLiteral("..."));
    connect(btnStartdtSet, &QPushButton::clicked, this, [this] { btnStartdtSetClick(); });
    connect(btnEnddtSet, &QPushButton::clicked, this, [this] { btnEnddtSetClick(); });

    auto *grpResedit = new QGroupBox(QStringLiteral("资源："), tabAddCusRes);
    grpResedit->setObjectName(QStringLiteral("grpResedit"));
    // The user cannot set the number: it follows the name through resnamecobChange, and
    // btnEditResClick reads it to tell which resource is being changed.
    resnumbercob = Combo("resnumbercob", false);
    resnumbercob->setEnabled(false);
    resnamecob = Combo("resnamecob", true);
    resdanweicob = Combo("resdanweicob", true);
    btnEditRes = Button("btnEditRes", QStringLiteral("修改名称及单位"));
    connect(resnamecob, &QComboBox::currentTextChanged, this, [this] { resnamecobChange(); });
    // Leaving the name box does the same as choosing a name.
    connect(resnamecob->lineEdit(), &QLineEdit::editingFinished, this, [this] { resnamecobChange(); });
    connect(btnEditRes, &QPushButton::clicked, this, [this] { btnEditResClick(); });
    auto *resources = new QGridLayout(grpResedit);
    resources->addWidget(new QLabel(QStringLiteral("自动编号：")), 0, 0);
    resources->addWidget(resnumbercob, 0, 1);
    resources->addWidget(new QLabel(QStringLiteral("资源名称")), 1, 0);
    resources->addWidget(resnamecob, 1, 1);
    resources->addWidget(new QLabel(QStringLiteral("单位")), 2, 0);
    resources->addWidget(resdanweicob, 2, 1);
    resources->addWidget(btnEditRes, 2, 2);

    resdanweisledit = new QLineEdit(QStringLiteral("0"));
    resdanweisledit->setObjectName(QStringLiteral("resdanweisledit"));
    connect(resdanweisledit, &QLineEdit::textChanged, this, [this] { resdanweisleditChange(); });

    auto *page = new QGridLayout(tabAddCusRes);
    page->addWidget(new QLabel(QStringLiteral("时间范围从")), 0, 0);
    page->addWidget(ResStartdt, 0, 1);
    page->addWidget(btnStartdtSet, 0, 2);
    page->addWidget(new QLabel(QStringLiteral("到")), 1, 0);
    page->addWidget(ResEnddt, 1, 1);
    page->addWidget(btnEnddtSet, 1, 2);
    page->addWidget(grpResedit, 2, 0, 1, 3);
    page->addWidget(new QLabel(QStringLiteral("每日用量")), 3, 0);
    page->addWidget(resdanweisledit, 3, 1);

    okbtn = Button("okbtn", QStringLiteral("确定"));
    okbtn->setDefault(true);
    cancalbtn = Button("cancalbtn", QStringLiteral("取消"));
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(cancalbtn, &QPushButton::clicked, this, [this] { cancalbtnClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okbtn);
    buttons->addWidget(cancalbtn);
    auto *form = new QVBoxLayout(this);
    form->addWidget(pgcResCus, 1);
    form->addLayout(buttons);
}

// Loading waits until the dialog is shown, so constructing it does not yet read the document.
void Tzresourcefm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LoadForm();
}

double Tzresourcefm::DateUnder(int x, int y) const
{
    const TPrjCalendar &calendar = m_document->GetCalendar();
    const double date = m_document->GetDateAtPoint(TPosition2D(x, y));
    // The date is cut to a whole number in work time before it becomes clock time, so points at
    // 12.2 and 12.7 both give 12. The caller makes sure there is a document.
    return calendar.WorkTimeToClock(std::floor(date));
}

void Tzresourcefm::LoadForm()
{
    if (!m_document)
        return;
    const QString format = m_document->GetCalendar().GetDateTimeFormat();
    ResStartdt->SetFormat(format);
    ResStartdt->SetDateTime(DateUnder(m_startX, m_startY));
    ResEnddt->SetFormat(format);
    ResEnddt->SetDateTime(DateUnder(m_endX, m_endY));
    // Cleared first so that showing the dialog again does not depend on what an earlier load left
    // in the list.
    m_resources.clear();
    m_document->CollectResourceSourceList(m_resources);
    FillResourceBoxes();
}

void Tzresourcefm::FillResourceBoxes()
{
    // Clearing and adding items changes the name box's current text, which would run
    // resnamecobChange while the boxes are half filled.
    const QSignalBlocker blockNames(resnamecob);
    resnumbercob->clear();
    resnamecob->clear();
    resdanweicob->clear();
    // Each resource adds one item to each box, duplicates included, so an index in the boxes is
    // also the index in m_resources.
    for (const TRecSource &resource : m_resources) {
        resnumbercob->addItem(resource.GetNumber());
        resnamecob->addItem(resource.name);
        resdanweicob->addItem(resource.unit);
    }
}

void Tzresourcefm::resnamecobChange()
{
    const QString name = resnamecob->currentText();
    const auto found = std::find_if(
        m_resources.begin(), m_resources.end(), [&name](const TRecSource &resource) { return resource.name == name; });
    // A name not in the list leaves number and unit alone. That allows a rename: the number box
    // still points to the resource chosen before.
    if (found == m_resources.end())
        return;
    resnumbercob->setCurrentIndex(int(found - m_resources.begin()));
    resdanweicob->setEditText(found->unit);
}

void Tzresourcefm::resdanweisleditChange()
{
    const QString text = resdanweisledit->text();
    if (text.isEmpty()) {
        // This runs on the edit's own textChanged signal, so the signal is blocked while the text
        // is set. Selecting the 0 lets the next typed digit replace it.
        const QSignalBlocker block(resdanweisledit);
        resdanweisledit->setText(QStringLiteral("0"));
        resdanweisledit->selectAll();
        return;
    }
    // Spaces around the number are accepted; a text that fails the test is reported and put back
    // to 0.
    if (!IsNumberText(text.trimmed())) {
        notify::showMessage(QStringLiteral("请输入一个数字"));
        const QSignalBlocker block(resdanweisledit);
        resdanweisledit->setText(QStringLiteral("0"));
    }
}

QString Tzresourcefm::NumberForName(const QString &name) const
{
    for (const TRecSource &resource : m_resources)
        if (resource.name == name)
            return resource.GetNumber();
    // A new name gets a number from the list's size: with 4 resources listed it is "Z5".
    return QStringLiteral("Z") + QString::number(m_resources.size() + 1);
}

void Tzresourcefm::ReplaceByNumber(const TRecSource &resource)
{
    const auto found = std::find_if(m_resources.begin(), m_resources.end(),
        [&resource](const TRecSource &listed) { return listed.GetNumber() == resource.GetNumber(); });
    // Only the first entry with that number is replaced, and an unknown number changes nothing.
    if (found != m_resources.end())
        *found = resource;
}

// Checks the range, works out the total amount and adds the segment. False means nothing was
// added, and okbtnClick then leaves the dialog open.
bool Tzresourcefm::ApplyUsage()
{
    if (!m_document)
        return false;
    const TPrjCalendar calendar = m_document->GetCalendar();
    double start = calendar.ClockToWorkTime(ResStartdt->DateTime());
    double end = calendar.ClockToWorkTime(ResEnddt->DateTime());
    // A drag from right to left covers the same stretch as one from left to right.
    if (start > end)
        std::swap(start, end);
    // The range is cut to the project after the swap. For a project from 0 to 100, a range of 120
    // to 130 becomes 120 to 100, so a start after the end here means that the range lies outside
    // the project.
    start = std::max(start, m_document->GetStartDate());
    end = std::min(end, m_document->GetFinishDate());
    if (start > end) {
        notify::show(QStringLiteral("开始时间需小于结束时间！"), QStringLiteral("提示"), notify::Icon::Information);
        return false;
    }
    // The segment stores the total, not the daily figure: 5 a day over 4 counted work days gives
    // 20.
    const double amount = FloatOfText(resdanweisledit->text()) * calendar.WorkDaysBetweenTrimmed(start, end, false);
    const QString name = resnamecob->currentText();
    // A listed name keeps its resource number, so the usage goes to that resource; another name
    // gets a new one.
    TRecSource resource(NumberForName(name), name);
    resource.unit = resdanweicob->currentText();
    resource.SetQuantity(amount);
    m_document->AddDrawResourceSegment(TRecSource_dt(resource, start, end));
    return true;
}

void Tzresourcefm::okbtnClick()
{
    RunReportedStep([this] {
        if (ApplyUsage())
            accept();
    });
}

void Tzresourcefm::cancalbtnClick()
{
    reject();
}

void Tzresourcefm::btnEditResClick()
{
    // The number says which resource is meant, while name and unit are what the user typed. Typing
    // the name of another listed resource moves the number box to that one.
    TRecSource resource(resnumbercob->currentText(), resnamecob->currentText());
    resource.unit = resdanweicob->currentText();
    ReplaceByNumber(resource);
    FillResourceBoxes();
    // The refill leaves the boxes on the first resource, so the edited name is put back.
    resnamecob->setEditText(resource.name);
    // Called directly because setEditText sends no signal when the box already shows that name,
    // and number and unit must match it in either case.
    resnamecobChange();
    if (m_document)
        m_document->UpdateDrawResourceSource(resource);
    // Closes the dialog as accepted without adding a usage segment.
    accept();
}

void Tzresourcefm::PickDate(TLcDateTimeEdit &picker)
{
    if (!m_document)
        return;
    const TPrjCalendar calendar = m_document->GetCalendar();
    // The dialog works in work time, so the picker's clock time is converted here and the result
    // converted back below. It is declared outside the lambda because its date is read after it
    // closes.
    TfmDtpSet dialog(this, std::uint16_t(calendar.GetHoursPerDay()), calendar.GetTimeUnit(),
        calendar.ClockToWorkTime(picker.DateTime()));
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmDtpSet"),
        [&dialog] { return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel; });
    // On cancel the picker keeps its date.
    if (answer != notify::Answer::Ok)
        return;
    RunReportedStep([&] {
        const double chosen = dialog.GetDateTime();
        picker.SetFormat(calendar.GetDateTimeFormat());
        picker.SetDateTime(calendar.WorkTimeToClock(chosen));
    });
}

void Tzresourcefm::btnStartdtSetClick()
{
    PickDate(*ResStartdt);
}

void Tzresourcefm::btnEnddtSetClick()
{
    PickDate(*ResEnddt);
}

// Shows the dialog modally and returns true when it was accepted, be it by a new usage or by an
// edited resource. The dialog lives inside the lambda and is gone before the answer is compared.
bool RunCustomResourceInput(QWidget *owner, int endX, int endY, int startX, int startY, Tpertgra &document)
{
    const notify::Answer answer = notify::runModal(QStringLiteral("Tzresourcefm"), [&] {
        Tzresourcefm dialog(owner, endX, endY, startX, startY, &document);
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    return answer == notify::Answer::Ok;
}
