/*
 * Turns the selected chain of works into a flow plan of several sections and floors. The OK
 * handler sorts and checks the chain and reads both counts before it touches the document. It then
 * lengthens the first floor section by section through the insertion service and stacks the
 * further floors with AddFlowSection, which gets the floor below and the first floor as pattern.
 * Ordering, event times and vertex numbers are redone once at the end, after the last insertion.
 */
#include "dialogs/work/Liushuisetfm.h"

#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "network/Edge.h"
#include "network/NetworkInsertServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void Warn(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning);
}

// The hourglass while the floors are built.
class TWaitCursor
{
public:
    // Qt stacks override cursors, so one set needs exactly one restore. The destructor gives it
    // back on an exception too, and copying is barred because a copy would restore twice.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

QLineEdit *CountEdit(const char *name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    // Two characters limit the count to 99, which PositiveCount relies on when it converts the
    // text.
    edit->setMaxLength(2);
    return edit;
}

void Append(std::vector<Tedge *> &to, const std::vector<Tedge *> &works)
{
    to.insert(to.end(), works.begin(), works.end());
}

} // namespace

Tliushuisetfm::Tliushuisetfm(QWidget *owner, Tpertgra *document, TNetworkInsertServices &inserts)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
    , m_inserts(inserts)
{
    InitDialogForm(*this, QStringLiteral("liushuisetfm"), QStringLiteral("参数设置"));
    BuildControls();
    ResizeToContents(*this, QSize(325, 145));
    CentreOnScreen(*this);
}

Tliushuisetfm::~Tliushuisetfm() = default;

void Tliushuisetfm::BuildControls()
{
    auto *counts = new QFormLayout;
    liushuicengnumedit = CountEdit("liushuicengnumedit", QStringLiteral("9"), this);
    AddLabelledRow(counts, QStringLiteral("流水层数："), liushuicengnumedit);
    liushuiduannumedit = CountEdit("liushuiduannumedit", QStringLiteral("1"), this);
    AddLabelledRow(counts, QStringLiteral("流水段数："), liushuiduannumedit);
    chkcengduanname = new QCheckBox(QStringLiteral("加入层段名"), this);
    chkcengduanname->setObjectName(QStringLiteral("chkcengduanname"));
    chkcengduanname->setChecked(true);
    counts->addRow(chkcengduanname);

    auto *directions = new QVBoxLayout;
    upButton = new QRadioButton(QStringLiteral("向上"), this);
    upButton->setObjectName(QStringLiteral("upButton"));
    directions->addWidget(upButton);
    downButton = new QRadioButton(QStringLiteral("向下"), this);
    downButton->setObjectName(QStringLiteral("downButton"));
    directions->addWidget(downButton);
    downButton->setChecked(true);

    auto *sides = new QHBoxLayout;
    sides->setContentsMargins(16, 12, 14, 12);
    sides->setSpacing(24);
    sides->addLayout(counts);
    sides->addWidget(Group(this, QStringLiteral("流水方向"), "liushuifxrgp", directions), 1);

    const TDialogButtons buttons = DialogButtons(this, "okbut", "cancelbut");
    okbut = buttons.ok;
    cancelbut = buttons.cancel;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 10, 3);
    column->addWidget(Group(this, QString(), "GroupBox1", sides), 1);
    column->addWidget(buttons.box);

    connect(okbut, &QPushButton::clicked, this, &Tliushuisetfm::okbutClick);
    connect(cancelbut, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> Tliushuisetfm::PositiveCount(const QLineEdit &edit)
{
    // Two digits at most, so the number always fits.
    const QString text = edit.text();
    // "0" and "-5" are refused by the lower bound, "12" gives 12.
    if (!IsIntegerText(text) || text.toInt() < 1)
        return std::nullopt;
    return text.toInt();
}

int Tliushuisetfm::RowOfNextFloor(const std::vector<Tedge *> &previousFloor) const
{
    if (upButton->isChecked())
        return 0;
    // If the previous floor's first work is on row 4, the next floor starts on row 5. The floor
    // must not be empty; the first one holds at least two works.
    return previousFloor.front()->GetRow() + 1;
}

// Each refusal returns before the first change and leaves the dialog open, so the user can correct
// the input and press OK again.
void Tliushuisetfm::okbutClick()
{
    if (m_document == nullptr)
        return;
    // Sorted by start, the chain has its first work at front() and its last at back(), which the
    // section and row steps below use.
    std::vector<Tedge *> chain = Tpertgra::SortWorksByStart(m_document->GetSelectedWorks());
    if (chain.size() < 2)
        return;
    const Tpertgra pattern(chain);
    if (!pattern.IsSimpleWorkChain()) {
        Warn(QStringLiteral("不能生成流水！"));
        return;
    }
    const std::optional<int> floorCount = PositiveCount(*liushuicengnumedit);
    // The sections are read only after a valid floor count, so two bad fields give one warning.
    const std::optional<int> sectionCount = floorCount ? PositiveCount(*liushuiduannumedit) : std::nullopt;
    if (!floorCount || !sectionCount) {
        Warn(QStringLiteral("请输入正整数！"));
        return;
    }
    const int floors = *floorCount;
    const int sections = *sectionCount;
    const bool named = chkcengduanname->isChecked();
    {
        const TWaitCursor wait;
        // Sections: copies of the chain in series on its row, each from the end of the one before.
        if (sections > 1 && named)
            m_document->AppendToWorkNames(chain, QStringLiteral("1"));
        std::vector<Tedge *> firstFloor = chain;
        for (int i = 1; i < sections; ++i) {
            // Append has put the previous section at the end of firstFloor, so back() belongs to
            // that section and the new one is attached to its end vertex.
            const Tedge *last = firstFloor.back();
            const std::vector<Tedge *> added = m_inserts.InsertNetwork(*m_document, m_document->GetStartDate(),
                last->GetEndVertex(), m_document->RowToY(last->GetRow()), pattern);
            if (named)
                m_document->AppendToWorkNames(added, QString::number(i + 1));
            Append(firstFloor, added);
        }
        // Floors 2 to L - 1 end each work in a dummy so the floor above can wait on it.
        const QString floorSign = sections > 1 ? QStringLiteral("-") : QString();
        // previousFloor moves up with each pass, while firstFloor stays the pattern. With 4 floors
        // the loop makes floors 2 and 3 and the block after it makes floor 4; with 2 floors the
        // loop does not run.
        std::vector<Tedge *> previousFloor = firstFloor;
        for (int j = 1; j < floors - 1; ++j) {
            previousFloor
                = m_document->AddFlowSection(previousFloor, firstFloor, RowOfNextFloor(previousFloor), true, m_inserts);
            if (named)
                m_document->AppendToWorkNames(previousFloor, floorSign + QString::number(j + 1));
        }
        if (floors > 1) {
            const std::vector<Tedge *> lastFloor
                = m_document->AddFlowSection(previousFloor, firstFloor, RowOfNextFloor(previousFloor), false, m_inserts);
            // Floor 1 served as the pattern of every floor, so its number comes last.
            if (named) {
                // With 3 sections and 4 floors this appends "-4", after "-2" and "-3" in the loop,
                // and the first floor then gets "-1". With one section the dash is left out.
                m_document->AppendToWorkNames(lastFloor, floorSign + QString::number(floors));
                m_document->AppendToWorkNames(firstFloor, floorSign + QStringLiteral("1"));
            }
        }
        // The order matters: event times are worked out along the network, so the sorting precedes
        // them, and the view is refreshed when times and numbers are final.
        m_document->ClearSelection();
        m_document->SortTopologically();
        m_document->ComputeEventTimes();
        m_document->NumberVertices();
        m_document->Refresh();
    }
    accept();
}
