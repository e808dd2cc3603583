/*
 * Implements a QTableView for cash-flow entry; the model gives each cell a kind through
 * grid_role::Kind. The delegate creates a masked amount edit, a text edit or a date edit according
 * to that kind, and it formats every cell's display. Arrow keys, Enter, Tab and clicks all go
 * through cellAfterMove, so the current cell lands only on editable cells. finishEditing commits
 * an open editor and learns of a refusal by listening to entryRefused, which the delegate emits
 * for a bad amount or date. currentChanged can copy the amount just left into a zero amount cell.
 */
#include "gui/widgets/cash_flow_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/masks.h"
#include "gui/widgets/mask_validators.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

// The amount mask used when a cell carries no grid_role::Mask and setAmountMask has not been
// called.
constexpr std::string_view kDesignedAmountMask = "###,###,###,###.##";
// A dynamic property set on each editor, so the later delegate calls can tell a text editor from a
// date editor; both are plain QLineEdits.
constexpr const char* kEditorKindProperty = "gridCellKind";

// The widest text a mask shows: every digit place an 8, and a sign.
QString WidestText(const QString& mask) {
  // For example, the mask "#,##0.00" becomes "-8,888.88": the sign is prefixed, and each digit
  // place becomes a wide digit.
  QString text = QStringLiteral("-") + mask;
  for (QChar& c : text) {
    if (c == u'#' || c == u'i' || c == u'0') {
      c = u'8';
    }
  }
  return text;
}

GridCellKind KindOfEditor(const QWidget* editor) {
  // The editor is assumed to carry the property set in createEditor; a missing property converts
  // to 0.
  return static_cast<GridCellKind>(editor->property(kEditorKindProperty).toInt());
}

}  // namespace

// ---- Delegate ----

CashFlowGridDelegate::CashFlowGridDelegate(CashFlowGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* CashFlowGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  const GridCellKind kind = m_grid->KindOf(index);
  QLineEdit* editor = nullptr;
  if (kind == GridCellKind::Amount) {
    // A per-cell mask wins over the grid-wide mask; MaskOf decides which applies.
    editor = new MaskedNumberEdit(m_grid->MaskOf(index).text, m_grid->m_facts, parent);
  } else if (kind == GridCellKind::Text) {
    editor = new QLineEdit(parent);
    // An invalid QVariant means the model sets no limit, and QLineEdit's default limit stays.
    if (const QVariant length = index.data(grid_role::MaxLength); length.isValid()) {
      editor->setMaxLength(length.toInt());
    }
  } else if (kind == GridCellKind::Date) {
    editor = new QLineEdit(parent);
    editor->setValidator(new DateTextValidator(m_grid->m_datePicture, kTwoDigitYearWindowStart, editor));
    editor->setAlignment(Qt::AlignCenter);
  } else {
    // Empty and Number cells get no editor, so the view opens nothing for them.
    return nullptr;
  }
  editor->setObjectName(QStringLiteral("gridEditor"));
  editor->setFrame(false);
  editor->setProperty(kEditorKindProperty, static_cast<int>(kind));
  // Remembers the most recent editor; finishEditing and cancelEditing act on it.
  m_editor = editor;
  return editor;
}

void CashFlowGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(grid_role::Value);
  // The amount cast comes first because MaskedNumberEdit is itself a QLineEdit. The date branch is
  // last because any line edit would match it.
  if (auto* amount = qobject_cast<MaskedNumberEdit*>(editor)) {
    amount->setValue(value.toDouble());
    amount->selectAll();
  } else if (KindOfEditor(editor) == GridCellKind::Text) {
    auto* text = static_cast<QLineEdit*>(editor);
    text->setText(value.toString());
    text->selectAll();
  } else if (auto* date = qobject_cast<QLineEdit*>(editor)) {
    date->setText(QString::fromStdString(DateText(m_grid->m_datePicture, value.toInt())));
    date->selectAll();
  }
}

void CashFlowGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
  if (KindOfEditor(editor) == GridCellKind::Amount) {
    const std::optional<double> value = static_cast<MaskedNumberEdit*>(editor)->value();
    // An empty or non-finite entry leaves the model unchanged; the emitted signal also tells
    // finishEditing that the commit failed.
    if (!value || !std::isfinite(*value)) {
      emit m_grid->entryRefused(QStringLiteral("Please enter a valid amount. The cell keeps its value."));
      return;
    }
    model->setData(index, *value, grid_role::Value);
    return;
  }
  if (KindOfEditor(editor) == GridCellKind::Text) {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), grid_role::Value);
    return;
  }
  // Only Date editors reach this point, since the Empty and Number kinds get no editor.
  const QString text = static_cast<QLineEdit*>(editor)->text();
  const std::optional<DayNumber> day =
      ParseDateText(text.toStdString(), m_grid->m_datePicture, kTwoDigitYearWindowStart);
  // The message quotes the first and last accepted days, written in the grid's own date picture.
  if (!day) {
    emit m_grid->entryRefused(
        QStringLiteral("Please enter a valid date (from %1 to %2). The cell keeps its date.")
            .arg(QString::fromStdString(DateText(m_grid->m_datePicture, kFirstDayNumber)),
                 QString::fromStdString(DateText(m_grid->m_datePicture, kLastDayNumber))));
    return;
  }
  model->setData(index, *day, grid_role::Value);
}

void CashFlowGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

void CashFlowGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const GridCellKind kind = m_grid->KindOf(index);
  // The display text always comes from cellText, whatever the model returns for DisplayRole.
  option->text = m_grid->cellText(index);
  switch (kind) {
    case GridCellKind::Empty:
      break;
    case GridCellKind::Text:
      option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
      break;
    case GridCellKind::Number:
    case GridCellKind::Amount:
      option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
      break;
    case GridCellKind::Date:
      option->displayAlignment = Qt::AlignCenter;
      break;
  }
  option->features |= QStyleOptionViewItem::HasDisplay;
  // Read-only cells are painted in the button colour, so they stand apart from the base-coloured
  // editable cells.
  option->backgroundBrush = m_grid->IsEditableCell(index) ? option->palette.base() : option->palette.button();
}

bool CashFlowGridDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(watched);
  // Only key presses in a line editor are handled here; all other events keep the standard
  // delegate behaviour, including Escape.
  if (editor == nullptr || event->type() != QEvent::KeyPress) {
    return QStyledItemDelegate::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  QAbstractItemView::CursorAction action{};
  bool leaveForward = false;
  bool leave = false;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter moves like Right, matching keyPressEvent when no edit is open.
      action = QAbstractItemView::MoveRight;
      break;
    case Qt::Key_Up:
      action = QAbstractItemView::MoveUp;
      break;
    case Qt::Key_Down:
      action = QAbstractItemView::MoveDown;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Backtab, or Tab with Shift held, moves backwards.
      const bool forward = key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) == 0;
      action = forward ? QAbstractItemView::MoveRight : QAbstractItemView::MoveLeft;
      const QModelIndex here = m_grid->currentIndex();
      // Tab leaves the grid when cell-to-cell tabbing is off, or when no editable cell lies
      // further in that direction, because cellAfterMove then returns the same cell.
      leave = !m_grid->m_tabCellToCell || m_grid->cellAfterMove(here, action) == here;
      leaveForward = forward;
      break;
    }
    default:
      return QStyledItemDelegate::eventFilter(watched, event);
  }
  // The typed value first; text that is no value keeps the editor open.
  if (!m_grid->finishEditing()) {
    // The key is consumed, so the editor stays open with its text and the cursor does not move.
    return true;
  }
  if (leave) {
    m_grid->leaveGrid(leaveForward);
  } else {
    // currentIndex is read again because committing may have changed the model.
    m_grid->MoveTo(m_grid->cellAfterMove(m_grid->currentIndex(), action));
  }
  return true;
}

// ---- Grid ----

CashFlowGrid::CashFlowGrid(const LocaleFacts& facts, QWidget* parent)
    : QTableView(parent),
      m_facts(facts),
      m_amountMask(ParseNumberMask(kDesignedAmountMask)),
      m_delegate(new CashFlowGridDelegate(this)) {
  setItemDelegate(m_delegate);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Any key starts an edit on the current cell, so typing overwrites it without pressing F2 first.
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setTabKeyNavigation(false);  // Tab is handled by focusNextPrevChild
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setSortingEnabled(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  verticalHeader()->hide();
  // Fixed row heights: the view never measures rows, whatever their number.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Font height plus 6 pixels of padding; the same height serves for every row.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
}

void CashFlowGrid::setModel(QAbstractItemModel* model) {
  if (QAbstractItemModel* old = this->model()) {
    // Drops the reset and layout connections made to the previous model.
    disconnect(old, nullptr, this, nullptr);
  }
  QTableView::setModel(model);
  // A persistent index into another model must not survive the switch.
  ForgetLeftCell();
  if (model != nullptr) {
    connect(model, &QAbstractItemModel::modelReset, this, &CashFlowGrid::ForgetLeftCell);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CashFlowGrid::ForgetLeftCell);
  }
}

void CashFlowGrid::setAmountMask(std::string_view mask) {
  m_amountMask = ParseNumberMask(mask);
  viewport()->update();
}

void CashFlowGrid::setDesignedColumnWidths(std::span<const int> widths) {
  const QFontMetrics metrics = fontMetrics();
  // The most negative value that fits the default mask gives the widest amount text.
  const QString amountSample =
      QString::fromStdString(FormatMaskedNumber(-999999999999.99, m_amountMask, m_facts));
  // A date with two-digit day and month, used as a wide sample date.
  const QString dateSample = QString::fromStdString(DateText(m_datePicture, DateFromDMY(28, 12, 2088)));
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    int width = widths[static_cast<std::size_t>(column)];
    if (model() != nullptr) {
      const QString heading = model()->headerData(column, Qt::Horizontal).toString();
      // Designed widths are only widened, never narrowed: to the heading plus 16 pixels, then to
      // the sample text below it.
      width = std::max(width, metrics.horizontalAdvance(heading) + 16);
      if (model()->rowCount() > 0) {
        // Row 0's kind decides the column; an empty model keeps the heading-based width.
        switch (KindOf(model()->index(0, column))) {
          case GridCellKind::Amount: {
            const QModelIndex cell = model()->index(0, column);
            const QString sample = cell.data(grid_role::Mask).isValid()
                                       ? WidestText(cell.data(grid_role::Mask).toString())
                                       : amountSample;
            width = std::max(width, metrics.horizontalAdvance(sample) + 12);
            break;
          }
          case GridCellKind::Date:
            width = std::max(width, metrics.horizontalAdvance(dateSample) + 12);
            break;
          case GridCellKind::Number:
            // Room for five digits, the width allowed for Number cells.
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("00000")) + 12);
            break;
          case GridCellKind::Empty:
          case GridCellKind::Text:
            break;
        }
      }
    }
    setColumnWidth(column, width);
  }
}

QString CashFlowGrid::cellText(const QModelIndex& index) const {
  const QVariant value = index.data(grid_role::Value);
  switch (KindOf(index)) {
    case GridCellKind::Empty:
      return {};
    case GridCellKind::Number:
      return QString::number(value.toLongLong());
    case GridCellKind::Date:
      return QString::fromStdString(DateText(m_datePicture, value.toInt()));
    case GridCellKind::Amount:
      return QString::fromStdString(FormatMaskedNumber(value.toDouble(), MaskOf(index), m_facts));
    case GridCellKind::Text:
      return value.toString();
  }
  return {};
}

GridCellKind CashFlowGrid::KindOf(const QModelIndex& index) const {
  if (!index.isValid()) {
    return GridCellKind::Empty;
  }
  // The model's integer is cast straight to GridCellKind; an invalid index counts as Empty.
  return static_cast<GridCellKind>(index.data(grid_role::Kind).toInt());
}

const NumberMask& CashFlowGrid::MaskOf(const QModelIndex& index) const {
  // No per-cell mask means the grid-wide m_amountMask applies.
  const QVariant mask = index.data(grid_role::Mask);
  if (!mask.isValid()) {
    return m_amountMask;
  }
  const QString text = mask.toString();
  auto found = m_cellMasks.find(text);
  if (found == m_cellMasks.end()) {
    // Each distinct mask text is parsed only once and then reused from m_cellMasks.
    found = m_cellMasks.emplace(text, ParseNumberMask(text.toStdString())).first;
  }
  return found->second;
}

bool CashFlowGrid::IsEditableCell(const QModelIndex& index) const {
  return index.isValid() && (index.flags() & Qt::ItemIsEditable) != 0;
}

QModelIndex CashFlowGrid::StepInReadingOrder(const QModelIndex& from, int step) const {
  const QAbstractItemModel* m = model();
  // Walks cells left to right and top to bottom, wrapping rows. For example, with 4 columns, (2,3)
  // with step 1 goes to (3,0), and (2,0) with step -1 goes to (1,3).
  const int columns = m->columnCount();
  const int rows = m->rowCount();
  int row = from.row();
  int column = from.column();
  while (true) {
    column += step;
    if (column >= columns) {
      column = 0;
      ++row;
    } else if (column < 0) {
      column = columns - 1;
      --row;
    }
    if (row < 0 || row >= rows) {
      // Every pass moves one cell, so the loop ends once the row leaves the table.
      return from;  // no further editable cell that way
    }
    const QModelIndex candidate = m->index(row, column);
    if (IsEditableCell(candidate)) {
      return candidate;
    }
  }
}

QModelIndex CashFlowGrid::EditableInColumn(int row, int column, int towardRow) const {
  // The cell of `column` nearest `row` on the way back to `towardRow`.
  const int step = towardRow < row ? -1 : 1;
  // For example, row 7 toward row 3 checks rows 7, 6, 5 and 4; towardRow itself is never checked,
  // and an empty index means none was found.
  for (int r = row; r != towardRow; r += step) {
    const QModelIndex candidate = model()->index(r, column);
    if (IsEditableCell(candidate)) {
      return candidate;
    }
  }
  return {};
}

QModelIndex CashFlowGrid::cellAfterMove(const QModelIndex& from, CursorAction action) const {
  const QAbstractItemModel* m = model();
  // No model or no rows means no target, and callers treat an invalid index as no move.
  if (m == nullptr || m->rowCount() == 0) {
    return {};
  }
  if (!from.isValid()) {
    const QModelIndex first = m->index(0, 0);
    // With no current cell, the first editable cell in reading order is taken.
    return IsEditableCell(first) ? first : StepInReadingOrder(first, 1);
  }
  const int rows = m->rowCount();
  // For example, a 300-pixel viewport with 20-pixel rows gives 15 visible rows, so a page moves
  // 14.
  const int pageRows = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
  int targetRow = from.row();
  switch (action) {
    case MoveRight:
    case MoveNext:
      return StepInReadingOrder(from, 1);
    case MoveLeft:
    case MovePrevious:
      return StepInReadingOrder(from, -1);
    case MoveUp:
      targetRow = from.row() - 1;
      break;
    case MoveDown:
      targetRow = from.row() + 1;
      break;
    case MovePageUp:
      targetRow = std::max(0, from.row() - pageRows);
      break;
    case MovePageDown:
      targetRow = std::min(rows - 1, from.row() + pageRows);
      break;
    case MoveHome:
      targetRow = 0;
      break;
    case MoveEnd:
      targetRow = rows - 1;
      break;
  }
  // A move that leaves the table or stays on the same row returns `from`, which callers treat as
  // no move.
  if (targetRow < 0 || targetRow >= rows || targetRow == from.row()) {
    return from;
  }
  if (action == MoveHome || action == MoveEnd) {
    // The same column in the first or last row, else that row's first or
    // last editable cell (the last row may hold its first entry only).
    const QModelIndex same = m->index(targetRow, from.column());
    if (IsEditableCell(same)) {
      return same;
    }
    // Starts from the table's first or last cell and steps to the nearest editable cell; it counts
    // only if it lies in the target row.
    const QModelIndex edge = action == MoveHome ? m->index(0, 0) : m->index(rows - 1, m->columnCount() - 1);
    const QModelIndex found =
        IsEditableCell(edge) ? edge : StepInReadingOrder(edge, action == MoveHome ? 1 : -1);
    return found.isValid() && found.row() == targetRow ? found : from;
  }
  // Up and down keep the column; a page move that lands on an empty cell
  // stops at the nearest editable one on the way.
  const QModelIndex found = EditableInColumn(targetRow, from.column(), from.row());
  return found.isValid() ? found : from;
}

// QTableView asks this override for every keyboard cursor move, so the arrow and page keys follow
// the same rules as Tab and Enter.
QModelIndex CashFlowGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  return cellAfterMove(currentIndex(), action);
}

void CashFlowGrid::MoveTo(const QModelIndex& index) {
  // An invalid index, or the cell already current, does nothing; this avoids a spurious
  // currentChanged.
  if (index.isValid() && index != currentIndex()) {
    setCurrentIndex(index);
  }
}

void CashFlowGrid::goToCell(int row, int column) {
  if (model() == nullptr || row < 0 || row >= model()->rowCount()) {
    return;
  }
  // Takes the first editable cell at or to the right of `column` in the row; a negative column
  // counts from 0.
  for (int c = std::max(0, column); c < model()->columnCount(); ++c) {
    const QModelIndex candidate = model()->index(row, c);
    if (IsEditableCell(candidate)) {
      finishEditing();
      // Suppresses the zero-amount copy in currentChanged for this one programmatic jump.
      m_noCopyOnce = true;
      setCurrentIndex(candidate);
      m_noCopyOnce = false;
      scrollTo(candidate);
      return;
    }
  }
}

void CashFlowGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter moves like the Right key (and never presses the window's
      // default button from inside the grid).
      if (state() != EditingState) {
        // Inside an edit, the delegate's event filter has already handled the key.
        MoveTo(cellAfterMove(currentIndex(), MoveRight));
      }
      event->accept();
      return;
    default:
      QTableView::keyPressEvent(event);
  }
}

void CashFlowGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // A click on a read-only cell never makes it current, so the cursor rule holds for the mouse
  // too.
  if (at.isValid() && !IsEditableCell(at)) {
    // The cursor never rests on a read-only cell; a click there only ends
    // an open edit.
    finishEditing();
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

void CashFlowGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // Stops a double click on a read-only cell from reaching the base class.
  if (at.isValid() && !IsEditableCell(at)) {
    event->accept();
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

bool CashFlowGrid::focusNextPrevChild(bool next) {
  if (m_tabCellToCell && hasFocus() && model() != nullptr) {
    const QModelIndex here = currentIndex();
    const QModelIndex target = cellAfterMove(here, next ? MoveRight : MoveLeft);
    // At either end of the editable cells the target equals `here`, and focus moves on.
    if (target.isValid() && target != here) {
      MoveTo(target);
      return true;
    }
  }
  return QTableView::focusNextPrevChild(next);  // out of the grid
}

void CashFlowGrid::leaveGrid(bool forward) {
  finishEditing();
  // Focus is taken back from the closed editor first, so the focus chain starts at the grid.
  setFocus(Qt::OtherFocusReason);
  // Calls the scroll-area implementation directly, skipping this class's override and the item
  // view's, so focus really moves to the next or previous widget.
  QAbstractScrollArea::focusNextPrevChild(forward);
}

bool CashFlowGrid::finishEditing() {
  if (state() != EditingState) {
    return true;
  }
  QLineEdit* lineEdit = m_delegate->m_editor;
  // A hidden or missing editor leaves nothing to commit.
  if (lineEdit == nullptr || !lineEdit->isVisible()) {
    return true;
  }
  bool taken = true;
  // commitData reaches setModelData synchronously. A refusal emitted during that call clears
  // `taken`, and the temporary connection is dropped right after.
  const auto refused = connect(this, &CashFlowGrid::entryRefused, this, [&taken] { taken = false; });
  emit m_delegate->commitData(lineEdit);
  disconnect(refused);
  if (!taken) {
    return false;
  }
  // The editor is closed only after a successful commit.
  emit m_delegate->closeEditor(lineEdit, QAbstractItemDelegate::NoHint);
  return true;
}

void CashFlowGrid::cancelEditing() {
  QLineEdit* lineEdit = m_delegate->m_editor;
  if (state() == EditingState && lineEdit != nullptr && lineEdit->isVisible()) {
    // Closes the editor without committing, so the model keeps its old value.
    emit m_delegate->closeEditor(lineEdit, QAbstractItemDelegate::RevertModelCache);
  }
}

void CashFlowGrid::ForgetLeftCell() {
  // Clears the remembered amount cell when the model is reset or its layout changes.
  m_lastLeftAmount = QPersistentModelIndex();
}

void CashFlowGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);  // takes an open edit of `previous` first
  // Remembers the amount cell just left; cells of any other kind leave the memory as it was.
  if (KindOf(previous) == GridCellKind::Amount) {
    m_lastLeftAmount = previous;
  }
  if (!m_copyPriorIfZero || m_noCopyOnce || KindOf(current) != GridCellKind::Amount ||
      !m_lastLeftAmount.isValid() || QModelIndex(m_lastLeftAmount) == current) {
    return;
  }
  const double here = current.data(grid_role::Value).toDouble();
  // Values under a cent count as zero. For example, 0.004 here with 125.50 last left becomes
  // 125.50, while 3.00 stays.
  if (std::fabs(here) < 0.01) {
    const double prior = m_lastLeftAmount.data(grid_role::Value).toDouble();
    // Writing only when the value differs avoids a needless model change.
    if (prior != here) {
      model()->setData(current, prior, grid_role::Value);
    }
  }
}

}  // namespace quandrel
