/*
 * Edits a title block's cells in a dialog that keeps three layers in step. TilanGrid holds the
 * data, m_stringGrid the sizes and current cell that m_presenter works with, and the table widget
 * shows them. Structural changes go through the presenter, after which SyncTable copies counts,
 * sizes and the current cell to the widget. The string grid counts a fixed row and column 0, which
 * the widget shows as headers, so the two numberings differ by one. A memo laid over the clicked
 * cell writes its text back when it loses the focus.
 */
#include "dialogs/settings/FmEditTilanGrid.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/SystemColors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t MoneyGreen = 0x00C0DCC0;
constexpr std::int32_t White = 0x00FFFFFF;
constexpr std::int32_t GridLineColor = 0x00C0C0C0;

TPlatformFont formFont(int height)
{
    TPlatformFont font;
    font.setName(QStringLiteral("宋体"));
    font.setHeight(height);
    return font;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(75, 25);
    return button;
}

// The button ids are the item positions, so the checked id can be stored directly as a place mode.
// The button group is returned through `buttons` and belongs to the box.
QGroupBox *makeRadioGroup(
    QWidget *parent, const char *name, const QString &caption, const QStringList &items, QButtonGroup *&buttons)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(160, 42);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        layout->addWidget(radio);
        buttons->addButton(radio, i);
    }
    return box;
}

void checkItem(QButtonGroup *buttons, int index)
{
    if (QAbstractButton *button = buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: as a radio group with item index -1.
    buttons->setExclusive(false);
    for (QAbstractButton *button : buttons->buttons())
        button->setChecked(false);
    buttons->setExclusive(true);
}

// The fixed strips of column 0 and row 0, painted by the form like any other cell.
class TFixedStrip : public QHeaderView
{
public:
    // Only a reference to the form is kept, so the form must outlive the strip.
    TFixedStrip(Qt::Orientation orientation, const TfmEditTilanGrid &form, QWidget *parent)
        : QHeaderView(orientation, parent)
        , m_form(form)
    { }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // Section 0 of the header is column or row 1 of the string grid, hence the added 1.
        if (orientation() == Qt::Horizontal)
            m_form.sgTilanDrawCell(*painter, logicalIndex + 1, 0, rect, false);
        else
            m_form.sgTilanDrawCell(*painter, 0, logicalIndex + 1, rect, false);
    }

private:
    const TfmEditTilanGrid &m_form;
};

// Paints the table's cells through the form. The widget's items hold no text or colours, so the
// base paint is left out and the index only tells which cell to draw.
class TTilanCellDelegate : public QStyledItemDelegate
{
public:
    TTilanCellDelegate(const TfmEditTilanGrid &form, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_form(form)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_form.sgTilanDrawCell(
            *painter, index.column() + 1, index.row() + 1, option.rect, option.state.testFlag(QStyle::State_Selected));
    }

private:
    const TfmEditTilanGrid &m_form;
};

} // namespace

TfmEditTilanGrid::TfmEditTilanGrid(QWidget *owner)
    : TfmEditTilanGrid(owner, TLcTilanGrid())
{ }

TfmEditTilanGrid::TfmEditTilanGrid(QWidget *owner, const TLcTilanGrid &grid)
    : QDialog(owner)
    , m_presenter(TilanGrid, m_stringGrid)
    , m_memoFont(formFont(-14))
{
    // The dialog edits its own TilanGrid; the grid passed in is const and only serves as the
    // source here.
    TilanGrid.Assign(grid);
    // The font choice goes through a replaceable function, and btnFontClick does nothing when it
    // is empty.
    m_fontPicker = [this](TPlatformFont &font) { return PickWithFontDialog(this, font); };
    BuildControls();
    FormCreate();
}

TfmEditTilanGrid::~TfmEditTilanGrid()
{
    // The table and the memo go while the members their signals and events reach
    // are still there (the memo loses the focus as it goes).
    mmoEditcell->removeEventFilter(this);
    sgTilan->viewport()->removeEventFilter(this);
    delete pnlCenter;
}

void TfmEditTilanGrid::BuildControls()
{
    setWindowTitle(QStringLiteral("表格编辑"));
    setFont(ToDialogFont(formFont(-12)));

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setMinimumHeight(61);
    chkShowTilan = new QCheckBox(QStringLiteral("显示该题栏"), pnlTop);
    chkShowTilan->setObjectName(QStringLiteral("chkShowTilan"));
    lbl1 = new QLabel(QStringLiteral("行高："), pnlTop);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    // The up-down control and its edit are one spin box; its edit keeps the edit's name.
    udHeight = new QSpinBox(pnlTop);
    udHeight->setObjectName(QStringLiteral("udHeight"));
    udHeight->setRange(0, 30);
    // The minimum width keeps room for the number beside the arrows.
    udHeight->setMinimumWidth(54);
    if (auto *edit = udHeight->findChild<QLineEdit *>())
        edit->setObjectName(QStringLiteral("edtRowHeight"));
    rgHplacemode = makeRadioGroup(pnlTop, "rgHplacemode", QStringLiteral("左右位置"),
        {QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")}, hPlaceButtons);
    rgVplacemode = makeRadioGroup(pnlTop, "rgVplacemode", QStringLiteral("上下位置"),
        {QStringLiteral("居上"), QStringLiteral("居中"), QStringLiteral("居下")}, vPlaceButtons);
    auto *topLayout = new QHBoxLayout(pnlTop);
    topLayout->setContentsMargins(8, 4, 4, 4);
    topLayout->setSpacing(4);
    topLayout->addWidget(chkShowTilan);
    topLayout->addWidget(lbl1);
    topLayout->addWidget(udHeight);
    topLayout->addWidget(rgHplacemode);
    topLayout->addWidget(rgVplacemode);
    topLayout->addStretch();

    pnlRight = new QWidget(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    btnAddRow = makeButton(pnlRight, "btnAddRow", QStringLiteral("增加行"));
    btnAddCol = makeButton(pnlRight, "btnAddCol", QStringLiteral("增加列"));
    btnDelRow = makeButton(pnlRight, "btnDelRow", QStringLiteral("删除行"));
    btnDelCol = makeButton(pnlRight, "btnDelCol", QStringLiteral("删除列"));
    KeepFromEnter({btnDelRow, btnDelCol});
    btnHebing = makeButton(pnlRight, "btnHebing", QStringLiteral("合并单元格"));
    btnChaifen = makeButton(pnlRight, "btnChaifen", QStringLiteral("拆分单元格"));
    btnFont = makeButton(pnlRight, "btnFont", QStringLiteral("字体"));
    // Adding, deleting, merging and the font, each kind apart from the next.
    auto *rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(8, 16, 6, 8);
    rightLayout->setSpacing(0);
    for (const auto &kind : {std::initializer_list<QPushButton *> {btnAddRow, btnAddCol},
             std::initializer_list<QPushButton *> {btnDelRow, btnDelCol},
             std::initializer_list<QPushButton *> {btnHebing, btnChaifen},
             std::initializer_list<QPushButton *> {btnFont}}) {
        // The gap goes before each kind but the first, so the column does not begin with one.
        if (rightLayout->count() > 0)
            rightLayout->addSpacing(20);
        for (QPushButton *button : kind)
            rightLayout->addWidget(button);
    }
    rightLayout->addStretch();

    pnlCenter = new QWidget(this);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
    sgTilan = new QTableWidget(pnlCenter);
    sgTilan->setObjectName(QStringLiteral("sgTilan"));
    sgTilan->setFont(ToDialogFont(formFont(-12)));
    sgTilan->setFrameShape(QFrame::NoFrame);
    sgTilan->setShowGrid(false); // the cells draw their own lines, none inside a merged cell
    sgTilan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selection reads only the first selected range, which is the whole selection only while it
    // has to be contiguous.
    sgTilan->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Per-item scrolling makes the scroll bar's value the index of the first visible column or
    // row. LeftCol and TopRow depend on that; with per-pixel scrolling they would return pixels.
    sgTilan->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    sgTilan->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    sgTilan->setCornerButtonEnabled(false);
    // The table does not take ownership of a delegate, so the delegate is made its child to be
    // freed with it.
    sgTilan->setItemDelegate(new TTilanCellDelegate(*this, sgTilan));
    auto *columns = new TFixedStrip(Qt::Horizontal, *this, sgTilan);
    auto *rows = new TFixedStrip(Qt::Vertical, *this, sgTilan);
    sgTilan->setHorizontalHeader(columns);
    sgTilan->setVerticalHeader(rows);
    for (QHeaderView *header : {static_cast<QHeaderView *>(columns), static_cast<QHeaderView *>(rows)}) {
        // Rows may be as low as the spin box allows, down to 0, and the style's own minimum
        // section size would widen them.
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
    }
    // Column widths can be dragged, while row heights come from the spin box and so stay fixed
    // against the mouse.
    columns->setSectionResizeMode(QHeaderView::Interactive);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The headers are the grid's first row and column, which the title block's cells
    // are measured from, so they keep its pixels.
    columns->setFixedHeight(TTilanGridPresenter::HeaderSize);
    rows->setFixedWidth(TTilanGridPresenter::HeaderSize);
    auto *centerLayout = new QVBoxLayout(pnlCenter);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->addWidget(sgTilan);
    // The memo is a sibling of the table and is not in the layout, because PlaceCellEditor moves
    // it over the cell being edited.
    mmoEditcell = new QPlainTextEdit(pnlCenter);
    mmoEditcell->setObjectName(QStringLiteral("mmoEditcell"));
    mmoEditcell->setFrameShape(QFrame::NoFrame);
    // Without wrapping, each line on screen is one line of the cell, which is what the height
    // measurement counts.
    mmoEditcell->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoEditcell->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoEditcell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoEditcell->setFont(ToDialogFont(m_memoFont));
    mmoEditcell->hide();

    pnlBot = new QWidget(this);
    pnlBot->setObjectName(QStringLiteral("pnlBot"));
    btnOk = makeButton(pnlBot, "btnOk", QStringLiteral("确定"));
    btnOk->setDefault(true);
    btnCancel = makeButton(pnlBot, "btnCancel", QStringLiteral("取消"));
    auto *botLayout = new QHBoxLayout(pnlBot);
    botLayout->setContentsMargins(0, 12, 5, 4);
    botLayout->setSpacing(13);
    botLayout->addStretch();
    botLayout->addWidget(btnOk);
    botLayout->addWidget(btnCancel);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(pnlCenter, 1);
    middle->addWidget(pnlRight);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(pnlTop);
    main->addLayout(middle, 1);
    main->addWidget(pnlBot);

    connect(btnOk, &QPushButton::clicked, this, &TfmEditTilanGrid::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmEditTilanGrid::btnCancelClick);
    connect(btnAddRow, &QPushButton::clicked, this, &TfmEditTilanGrid::btnAddRowClick);
    connect(btnAddCol, &QPushButton::clicked, this, &TfmEditTilanGrid::btnAddColClick);
    connect(btnDelRow, &QPushButton::clicked, this, &TfmEditTilanGrid::btnDelRowClick);
    connect(btnDelCol, &QPushButton::clicked, this, &TfmEditTilanGrid::btnDelColClick);
    connect(btnHebing, &QPushButton::clicked, this, &TfmEditTilanGrid::btnHebingClick);
    connect(btnChaifen, &QPushButton::clicked, this, &TfmEditTilanGrid::btnChaifenClick);
    connect(btnFont, &QPushButton::clicked, this, &TfmEditTilanGrid::btnFontClick);
    connect(udHeight, &QSpinBox::valueChanged, this, &TfmEditTilanGrid::edtRowHeightChange);
    connect(mmoEditcell, &QPlainTextEdit::textChanged, this, &TfmEditTilanGrid::mmoEditcellChange);
    connect(sgTilan->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TfmEditTilanGrid::sgTilanTopLeftChanged);
    connect(sgTilan->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfmEditTilanGrid::sgTilanTopLeftChanged);
    // A dragged width goes into the string grid, from which StoreSizes can take it. Widths set by
    // SyncTable come from there already and are skipped. The cells to the right move, so the open
    // editor has to be placed anew.
    connect(columns, &QHeaderView::sectionResized, this, [this](int logical, int, int width) {
        if (m_syncing)
            return;
        m_stringGrid.SetColWidth(logical + 1, width);
        sgTilanTopLeftChanged();
    });
    // Changing the table's counts can move its current cell by itself. Without the m_syncing check
    // this would overwrite the string grid's current cell before SyncTable has restored it.
    connect(sgTilan, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (!m_syncing)
            m_stringGrid.SetCurrentCell(col + 1, row + 1);
    });
    // Mouse events inside a table arrive at its viewport, so the filter has to watch that and not
    // the table.
    mmoEditcell->installEventFilter(this);
    sgTilan->viewport()->installEventFilter(this);
    ResizeToContents(*this, QSize(562, 394));
}

bool TfmEditTilanGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mmoEditcell && event->type() == QEvent::FocusOut)
        mmoEditcellExit();
    else if (watched == sgTilan->viewport() && event->type() == QEvent::MouseButtonRelease)
        sgTilanMouseUp();
    // The handlers only look on: the event still goes on to its widget.
    return QDialog::eventFilter(watched, event);
}

void TfmEditTilanGrid::FormCreate()
{
    LoadFromGrid();
}

void TfmEditTilanGrid::LoadFromGrid()
{
    // The layout comes first, because the row height read below belongs to the laid-out grid and
    // setting it resizes the rows.
    LayoutStringGrid();
    // A grid without cells has no font, and the table then keeps the one set in BuildControls.
    if (const TPlatformFont *font = TilanGrid.GetFont()) {
        m_stringGrid.SetFont(*font);
        sgTilan->setFont(ToDialogFont(*font));
    }
    // A value that differs from the spin box's present one emits valueChanged, so
    // edtRowHeightChange also runs during loading and gives all rows this height.
    udHeight->setValue(m_presenter.RowHeightOfGrid());
    chkShowTilan->setChecked(TilanGrid.Shown);
    checkItem(hPlaceButtons, TilanGrid.HPlaceMode);
    checkItem(vPlaceButtons, TilanGrid.VPlaceMode);
}

void TfmEditTilanGrid::LayoutStringGrid()
{
    m_presenter.LayoutStringGrid();
    SyncTable();
}

// Copies the string grid's state to the table, never the other way. Call it after each change the
// presenter makes to counts or sizes, since the presenter does not know the widget.
void TfmEditTilanGrid::SyncTable()
{
    m_syncing = true;
    // The fixed column is not part of the table: 4 string grid columns give 3 table columns. The
    // maximum keeps an empty grid from giving -1.
    sgTilan->setColumnCount(std::max(m_stringGrid.ColCount() - 1, 0));
    sgTilan->setRowCount(std::max(m_stringGrid.RowCount() - 1, 0));
    for (int col = 1; col < m_stringGrid.ColCount(); ++col)
        sgTilan->setColumnWidth(col - 1, m_stringGrid.ColWidth(col));
    for (int row = 1; row < m_stringGrid.RowCount(); ++row)
        sgTilan->setRowHeight(row - 1, m_stringGrid.RowHeight(row));
    // The current cell can only be set once the counts are right, and a position in the fixed row
    // or column has no counterpart in the table.
    if (m_stringGrid.CurrentCol() >= 1 && m_stringGrid.CurrentRow() >= 1)
        sgTilan->setCurrentCell(m_stringGrid.CurrentRow() - 1, m_stringGrid.CurrentCol() - 1);
    m_syncing = false;
    // The cells are painted from TilanGrid and not from the table's items, so the table cannot
    // notice new contents by itself.
    sgTilan->viewport()->update();
}

void TfmEditTilanGrid::SaveToGrid()
{
    StoreSizes();
    TilanGrid.Shown = chkShowTilan->isChecked();
    TilanGrid.HPlaceMode = hPlaceButtons->checkedId();
    TilanGrid.VPlaceMode = vPlaceButtons->checkedId();
}

void TfmEditTilanGrid::StoreSizes()
{
    m_presenter.StoreSizes(RowHeightBox());
}

int TfmEditTilanGrid::RowHeightBox() const
{
    return udHeight->value();
}

int TfmEditTilanGrid::LeftCol() const
{
    // With a scroll value of 2, the third table column comes first, which is string grid column 3.
    return sgTilan->horizontalScrollBar()->value() + 1;
}

int TfmEditTilanGrid::TopRow() const
{
    return sgTilan->verticalScrollBar()->value() + 1;
}

// Returns the range in string grid numbering: table columns 0 to 1 in row 2 become columns 1 to 2
// in row 3. Without a selection, the current cell counts as a range of one.
TTilanGridPresenter::TCellRange TfmEditTilanGrid::Selection() const
{
    const QList<QTableWidgetSelectionRange> ranges = sgTilan->selectedRanges();
    if (ranges.isEmpty())
        return {
            m_stringGrid.CurrentCol(), m_stringGrid.CurrentRow(), m_stringGrid.CurrentCol(), m_stringGrid.CurrentRow()};
    const QTableWidgetSelectionRange &range = ranges.front();
    return {range.leftColumn() + 1, range.topRow() + 1, range.rightColumn() + 1, range.bottomRow() + 1};
}

TLcTilanCell *TfmEditTilanGrid::CurrentCell() const
{
    return m_presenter.CellAt(m_stringGrid.CurrentCol(), m_stringGrid.CurrentRow());
}

// Gives the visible extent of the whole cell, merged columns and rows included, in viewport
// pixels. Painting and the editor both rely on it, so they agree on where a merged cell lies.
TIntRect TfmEditTilanGrid::GetCellScreenRect(const TLcTilanCell *cell) const
{
    if (!cell)
        return {};
    const TTilanGridPresenter::TCellRange span = TTilanGridPresenter::ScreenSpan(*cell, LeftCol(), TopRow());
    const int viewWidth = sgTilan->viewport()->width();
    const int viewHeight = sgTilan->viewport()->height();
    // A column or row out of view has an empty extent, as the string grid gives it.
    const auto columnExtent = [&](int col, int &left, int &right) {
        const int x = sgTilan->columnViewportPosition(col - 1);
        const int w = sgTilan->columnWidth(col - 1);
        // A partly visible column counts with its full width: in a view 300 wide, one at 290 with
        // width 50 ends at 340, while one starting at 300 is out.
        if (col < 1 || col > sgTilan->columnCount() || x >= viewWidth || x + w <= 0)
            return false;
        left = x;
        right = x + w;
        return true;
    };
    const auto rowExtent = [&](int row, int &top, int &bottom) {
        const int y = sgTilan->rowViewportPosition(row - 1);
        const int h = sgTilan->rowHeight(row - 1);
        if (row < 1 || row > sgTilan->rowCount() || y >= viewHeight || y + h <= 0)
            return false;
        top = y;
        bottom = y + h;
        return true;
    };
    TIntRect rect;
    TIntRect first;
    // The first column and row give the left and top edges; both must be in view for the rectangle
    // to take its start from them.
    if (columnExtent(span.left, first.left, first.right) && rowExtent(span.top, first.top, first.bottom))
        rect = first;
    // The right edge is the furthest among the visible columns: two columns of 50 and 60 starting
    // at 0 give 110. Columns out of view add nothing.
    for (int col = span.left; col <= span.right; ++col) {
        int left = 0;
        int right = 0;
        if (columnExtent(col, left, right))
            rect.right = std::max(rect.right, right);
    }
    for (int row = span.top; row <= span.bottom; ++row) {
        int top = 0;
        int bottom = 0;
        if (rowExtent(row, top, bottom))
            rect.bottom = std::max(rect.bottom, bottom);
    }
    return rect;
}

// Paints one table cell or header section. Column and row are in string grid numbering, and the
// rectangle is the single cell's even when it belongs to a merged one.
void TfmEditTilanGrid::sgTilanDrawCell(QPainter &painter, int col, int row, const QRect &rect, bool selected) const
{
    if (col == 0 || row == 0) {
        painter.fillRect(rect, colors::toQColor(colors::BtnFace));
        return;
    }
    const TLcTilanCell *cell = m_presenter.CellAt(col, row);
    if (!cell)
        return;
    painter.fillRect(rect, colors::toQColor(selected ? MoneyGreen : White));
    // The last pixel column and row hold the grid lines, left out inside a merged cell.
    painter.setPen(colors::toQColor(GridLineColor));
    if (!TTilanGridPresenter::ContinuesRight(*cell, col))
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    if (!TTilanGridPresenter::ContinuesDown(*cell, row))
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    // Each part of a merged cell draws the text of the whole cell. Its own fill has just erased a
    // piece of that text, and this puts it back.
    DrawCellText(painter, *cell);
}

void TfmEditTilanGrid::DrawCellText(QPainter &painter, const TLcTilanCell &cell) const
{
    const TIntRect rect = GetCellScreenRect(&cell);
    // An empty rectangle would give a null image that cannot be painted on.
    if (rect.isEmpty() || cell.Lines.isEmpty())
        return;
    // The text goes through the program's own text routine on an image of the
    // cell, then onto the table.
    QImage image(rect.width(), rect.height(), QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent, so the fill and the lines already on the table stay visible
    // around the letters.
    image.fill(Qt::transparent);
    const int resolution = dpi::screenPixelsPerInch();
    // The image gets the screen's resolution, so font sizes come out as on screen: 96 pixels per
    // inch is 96 / 0.0254, rounded to 3780 per metre.
    image.setDotsPerMeterX(int(std::lround(resolution / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(resolution / 0.0254)));
    {
        // The inner block ends the canvas before the image is drawn, since an image should not be
        // used while a painter is still active on it.
        TPainterCanvas canvas(&image);
        canvas.setFont(cell.Font.Font());
        DrawTextLines(&canvas, cell.Lines, TIntRect {0, 0, rect.width(), rect.height()}, 1.0, 0, 0, true, true);
    }
    painter.drawImage(rect.left, rect.top, image);
}

// Opens the memo on a cell. The text and the font must be set before placing, because the height
// is measured from both, and the focus comes last because losing it is what stores the text.
void TfmEditTilanGrid::ShowCellEditor(const TLcTilanCell &cell)
{
    // Setting the text can already trigger a height fit with the previous cell's font;
    // PlaceCellEditor sets the geometry again and so replaces that result.
    LoadCellEditor(cell);
    m_memoFont = cell.Font.Font();
    mmoEditcell->setFont(ToDialogFont(m_memoFont));
    PlaceCellEditor(cell);
    mmoEditcell->moveCursor(QTextCursor::Start);
    mmoEditcell->show();
    mmoEditcell->raise();
    mmoEditcell->setFocus();
}

void TfmEditTilanGrid::LoadCellEditor(const TLcTilanCell &cell)
{
    mmoEditcell->setPlainText(cell.Lines.join(QLatin1Char('\n')));
}

void TfmEditTilanGrid::PlaceCellEditor(const TLcTilanCell &cell)
{
    const TIntRect r = GetCellScreenRect(&cell);
    // The cell's rectangle is relative to the viewport, but the memo's parent is the panel. With
    // the viewport at (10, 10) in the panel, a cell at left 50 puts the memo at x 61, inside the
    // line.
    const QPoint origin = sgTilan->pos() + sgTilan->viewport()->pos();
    // The editor lies on the cell itself, so it takes the cell's pixels.
    mmoEditcell->setGeometry(origin.x() + r.left + 1, origin.y() + r.top + 1, r.width(), r.height());
    FitCellEditorHeight();
}

void TfmEditTilanGrid::FitCellEditorHeight()
{
    const int fit = int(GetLinesHeight());
    // This only ever grows the memo. After lines are deleted it keeps its height until
    // PlaceCellEditor starts again from the cell's own height.
    mmoEditcell->resize(mmoEditcell->width(), std::max(mmoEditcell->height(), fit));
}

double TfmEditTilanGrid::GetLinesHeight() const
{
    const QString text = mmoEditcell->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is made to count as no
    // lines.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return TTilanGridPresenter::LinesHeight(lines, m_memoFont);
}

void TfmEditTilanGrid::btnOkClick()
{
    // Cell texts are not collected here: they went into their cells when the memo lost the focus.
    SaveToGrid();
    done(QDialog::Accepted);
}

void TfmEditTilanGrid::btnCancelClick()
{
    // Nothing is undone here: a font already set in TilanGrid stays there, so the dialog's result
    // decides whether the grid is to be used.
    reject();
}

void TfmEditTilanGrid::btnAddRowClick()
{
    m_presenter.AddRow(RowHeightBox());
    SyncTable();
    sgTilan->setFocus();
}

void TfmEditTilanGrid::btnAddColClick()
{
    m_presenter.AddColumn();
    SyncTable();
    sgTilan->setFocus();
}

void TfmEditTilanGrid::btnDelRowClick()
{
    m_presenter.DeleteCurrentRow();
    SyncTable();
}

void TfmEditTilanGrid::btnDelColClick()
{
    m_presenter.DeleteCurrentColumn();
    SyncTable();
}

void TfmEditTilanGrid::btnHebingClick()
{
    m_presenter.MergeSelection(Selection());
    // Merging only needs a repaint, as the table shows a merged cell by leaving out its inner
    // lines and has no spans of its own.
    sgTilan->viewport()->update();
}

void TfmEditTilanGrid::btnChaifenClick()
{
    m_presenter.SplitSelection(Selection());
    sgTilan->viewport()->update();
}

void TfmEditTilanGrid::btnFontClick()
{
    // Without cells the dialog starts from a new cell's font.
    const TPlatformFont *current = TilanGrid.GetFont();
    // The picker works on a copy, so a cancelled choice leaves the grid's font alone.
    TPlatformFont font = current ? *current : TLcTilanCell().Font.Font();
    if (m_fontPicker && m_fontPicker(font)) {
        // The font is set on the grid as a whole; the selection is not consulted.
        TilanGrid.SetFont(font);
        sgTilan->viewport()->update();
    }
}

void TfmEditTilanGrid::edtRowHeightChange()
{
    m_presenter.SetAllRowHeights(RowHeightBox());
    SyncTable();
    sgTilan->setFocus();
}

void TfmEditTilanGrid::sgTilanMouseUp()
{
    const TTilanGridPresenter::TCellRange selection = Selection();
    // A selection of several cells is meant for merging or splitting, so only a single one opens
    // the editor.
    if (selection.left != selection.right || selection.top != selection.bottom)
        return;
    const TLcTilanCell *cell = CurrentCell();
    if (!cell)
        return;
    // A merged cell may begin left of the view. Cell columns count from 0: column 2 is string grid
    // column 3, so with LeftCol at 5 the scroll value becomes 2 and LeftCol 3. Scrolling must come
    // before the editor is placed.
    if (cell->Col + 1 < LeftCol())
        sgTilan->horizontalScrollBar()->setValue(cell->Col);
    if (cell->Row + 1 < TopRow())
        sgTilan->verticalScrollBar()->setValue(cell->Row);
    ShowCellEditor(*cell);
}

void TfmEditTilanGrid::sgTilanTopLeftChanged()
{
    sgTilan->viewport()->update();
    // The open editor has to follow its cell when the table scrolls or a column changes width; a
    // hidden one is placed when it is next shown.
    if (const TLcTilanCell *cell = CurrentCell(); cell && mmoEditcell->isVisible())
        PlaceCellEditor(*cell);
}

void TfmEditTilanGrid::mmoEditcellChange()
{
    FitCellEditorHeight();
}

void TfmEditTilanGrid::mmoEditcellExit()
{
    // The text goes to whichever cell is current now, so the memo must lose the focus before the
    // current cell moves on.
    TLcTilanCell *cell = CurrentCell();
    if (!cell)
        return;
    // An emptied memo passes one empty line to StoredLines, not an empty list.
    cell->Lines = TTilanGridPresenter::StoredLines(mmoEditcell->toPlainText().split(QLatin1Char('\n')));
    mmoEditcell->hide();
    sgTilan->viewport()->update();
}
