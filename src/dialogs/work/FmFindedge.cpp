/*
 * Runs a small search window that stays open beside the project window and steps through the works
 * matching a name. The constructor builds the controls and the name box, whose suggestions come
 * from the current Gantt rows. Each click on the button searches from m_searchPosition, which
 * carries the place from one click to the next.
 */
#include "dialogs/work/FmFindedge.h"

#include "dialogs/ProjectWindow.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcEditAutoSch.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/PertHeader.h"
#include "platform/Notify.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

TfmFindedge::TfmFindedge(QWidget *owner, TProjectWindow *window)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_window(window)
    , m_windowWidget(window ? window->GetWindowWidget() : nullptr)
{
    setObjectName(QStringLiteral("fmFindedge"));
    setWindowTitle(QStringLiteral("查找工作"));
    // The dialog deletes itself when closed, so it must be created with new, and its creator must
    // not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    pnlClenter = new QWidget(this);
    pnlClenter->setObjectName(QStringLiteral("pnlClenter"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(pnlClenter);
    lbWorkname = new QLabel(QStringLiteral("工作名称"), pnlClenter);
    lbWorkname->setObjectName(QStringLiteral("lbWorkname"));
    btnFind = new QPushButton(QStringLiteral("查找下一个"), pnlClenter);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setFlat(true);
    btnFind->setMinimumSize(100, 25);
    connect(btnFind, &QPushButton::clicked, this, [this] { btnFindClick(); });
    // The dialog works on the project window's rows, so it closes when that window is destroyed.
    if (window)
        connect(m_windowWidget, &QObject::destroyed, this, &QWidget::close);

    // This creates m_nameBox, which the row layout below uses, so it has to come first.
    InitSearch();
    // The name row above "查找下一个" at the right.
    auto *rows = new QVBoxLayout(pnlClenter);
    rows->setContentsMargins(24, 20, 30, 16);
    rows->setSpacing(12);
    auto *name = new QHBoxLayout;
    name->addWidget(lbWorkname);
    m_nameBox->AddToRow(*name);
    rows->addLayout(name);
    auto *find = new QHBoxLayout;
    find->addStretch();
    find->addWidget(btnFind);
    rows->addLayout(find);
    ResizeToContents(*this, QSize(384, 101));
    CentreOnScreen(*this);
}

TfmFindedge::~TfmFindedge() = default;

void TfmFindedge::InitSearch()
{
    m_nameBox = CreateNameBox();
    m_searchPosition = 0;
}

TLcStrAutoSch *TfmFindedge::CreateNameBox()
{
    auto *box = new TLcStrAutoSch(this, lbWorkname->parentWidget());
    box->setObjectName(QStringLiteral("edtWorkname"));
    // The works of the rows as they are now; works added later are found, not offered.
    if (m_windowWidget) {
        QStringList texts;
        m_window->GetHeader()->GetGanttRows().GetWorkTexts(texts);
        box->SetItems(std::vector<QString>(texts.begin(), texts.end()));
    }
    QWidget::setTabOrder(box, btnFind);
    return box;
}

void TfmFindedge::btnFindClick()
{
    if (!m_windowWidget)
        return;
    // The search starts at the stored position. A hit at 4 stores 5, so the next click looks
    // beyond it; a miss stores 0, so the click after the message starts again from the top.
    const int found = m_window->FindAndSelectWork(m_nameBox->text(), m_searchPosition);
    if (found < 0) {
        m_searchPosition = 0;
        notify::show(QStringLiteral("没有找到要查找的工作,请重新查找！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    m_searchPosition = found + 1;
}
