/*
 * Asks whether to delete a work or just its links, and carries the choice out when OK is pressed.
 * The constructor used decides the route: a row index of 0 or more leads to the Gantt deletion, a
 * negative one to the network deletion. Both routes take their orders from the same three boxes,
 * read into one TDeleteChoice.
 */
#include "dialogs/work/Fmdelete.h"

#include "dialogs/ReportedStep.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "tools/DeleteCmd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox *Box(const char *name, const QString &caption, const char *colour, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    // A null colour keeps the check box in the form's normal text colour.
    if (colour != nullptr)
        box->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    return box;
}

} // namespace

TDeletefm::TDeletefm(TPertHeader *header, Tedge *work, int rowIndex, TRowWorkDeleter deleteRowWork)
    : TDeletefm(header != nullptr ? header->GetDocument() : nullptr, header, work, rowIndex, std::move(deleteRowWork))
{ }

// The row index -1 is what sends btnokClick to DeleteFromNetwork, which needs neither a header nor
// a row deleter.
TDeletefm::TDeletefm(Tpertgra *document, Tedge *work)
    : TDeletefm(document, nullptr, work, -1, {})
{ }

TDeletefm::TDeletefm(
    Tpertgra *document, TPertHeader *header, Tedge *work, int rowIndex, TRowWorkDeleter deleteRowWork)
    : QDialog(nullptr, DialogFormFlags)
    , m_document(document)
    , m_header(header)
    , m_work(work)
    , m_rowIndex(rowIndex)
    , m_deleteRowWork(std::move(deleteRowWork))
{
    InitDialogForm(*this, QStringLiteral("Deletefm"), QStringLiteral("删除工作"));
    BuildControls();
    // Replaces the general caption from BuildControls, so it has to follow that call. Without a
    // work the general caption stays.
    if (m_work != nullptr)
        chkedge->setText(m_work->GetWorkName());
    ResizeToContents(*this, QSize(300, 170));
    CentreOnScreen(*this);
}

TDeletefm::~TDeletefm() = default;

void TDeletefm::BuildControls()
{
    auto *work = new QVBoxLayout;
    chkedge = Box("chkedge", QStringLiteral("工作名称"), nullptr, this);
    work->addWidget(chkedge);
    auto *links = new QVBoxLayout;
    chkbacklink = Box("chkbacklink", QStringLiteral("删除紧后逻辑关系"), "red", this);
    links->addWidget(chkbacklink);
    chkfrontlink = Box("chkfrontlink", QStringLiteral("删除紧前逻辑关系"), "blue", this);
    links->addWidget(chkfrontlink);
    const TDialogButtons buttons = DialogButtons(this, "btnok", "btncancel");
    btnok = buttons.ok;
    btncancel = buttons.cancel;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 9);
    column->addWidget(Group(this, QStringLiteral("选择的工作"), nullptr, work));
    column->addWidget(Group(this, QStringLiteral("仅删除工作的逻辑关系"), nullptr, links));
    column->addStretch();
    column->addWidget(buttons.box);

    // Only a press of the mouse excludes the others; the boxes set by the caller stay.
    connect(chkedge, &QCheckBox::clicked, this, [this] {
        chkbacklink->setChecked(false);
        chkfrontlink->setChecked(false);
    });
    // The two link boxes do not exclude each other, so both sides can be cut in one go. setChecked
    // emits no clicked signal, so these handlers cannot set each other off.
    for (QCheckBox *link : {chkbacklink, chkfrontlink})
        connect(link, &QCheckBox::clicked, this, [this] { chkedge->setChecked(false); });
    connect(btnok, &QPushButton::clicked, this, &TDeletefm::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the boxes exactly as given, even the work together with its links, which a user's clicks
// would not leave checked together.
void TDeletefm::CheckBoxes(const TDeleteChoice &choice)
{
    chkedge->setChecked(choice.work);
    chkfrontlink->setChecked(choice.predecessors);
    chkbacklink->setChecked(choice.successors);
}

TDeleteChoice TDeletefm::CheckedBoxes() const
{
    TDeleteChoice choice;
    choice.work = chkedge->isChecked();
    choice.predecessors = chkfrontlink->isChecked();
    choice.successors = chkbacklink->isChecked();
    return choice;
}

void TDeletefm::btnokClick()
{
    // The result is OK whatever the deletion does.
    accept();
    // The boxes can still be read here: accept() hides the dialog but does not destroy its
    // widgets.
    const TDeleteChoice choice = CheckedBoxes();
    RunReportedStep([&] {
        if (m_rowIndex >= 0)
            DeleteFromGantt(choice);
        else
            DeleteFromNetwork(choice);
    });
}

void TDeletefm::DeleteFromGantt(const TDeleteChoice &choice)
{
    if (m_work == nullptr || m_header == nullptr)
        return;
    // The work takes precedence: with work and predecessors both checked, only the row deleter is
    // called. The return keeps the code below from using m_work, which may be gone by then. An
    // empty deleter means nothing happens.
    if (choice.work) {
        if (m_deleteRowWork)
            m_deleteRowWork(*m_header, m_rowIndex, m_work);
        return;
    }
    // The Gantt view cuts a milestone's relations too.
    Tpertgra *holder = m_header->FindWorkDocument(m_work);
    // The links are cut in the document that FindWorkDocument names for this work, not simply in
    // m_document; if it names none, nothing is cut.
    if (holder == nullptr)
        return;
    // Successors hang on the work's end and predecessors on its start, so each box detaches one
    // side and leaves the other connected.
    if (choice.successors)
        holder->DetachWorkEnd(m_work);
    if (choice.predecessors)
        holder->DetachWorkStart(m_work);
}

void TDeletefm::DeleteFromNetwork(const TDeleteChoice &choice)
{
    if (m_document == nullptr || m_work == nullptr)
        return;
    // Done before the deletion, so that the selection does not go on holding a work that is about
    // to go.
    m_document->ClearSelection();
    TDeleteCmd::ApplyDeleteChoice(*m_document, m_work, choice);
}
