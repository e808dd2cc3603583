/*
 * A date field made of three parts: a weekday label, a line edit that takes text under a date
 * picture, and two buttons that step the date by a day. The text is the source of truth: date()
 * parses it fresh on every call under m_picture and m_windowStart. m_date only remembers the last
 * valid date signalled, so dateChanged fires once per new date. showDate writes text, and noteDate
 * records and signals. The event filter on the label and the edit turns keys, Return, focus loss
 * and clicks into steps, commits and focus moves.
 */
#include "gui/widgets/date_edit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/mask_format.h"
#include "core/foundation/masks.h"
#include "gui/widgets/mask_validators.h"

namespace quandrel {

// The validator is built from m_picture and m_windowStart, which are declared earlier and so are
// set before it.
DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent),
      m_picture(kDesignedDatePicture),
      m_windowStart(kTwoDigitYearWindowStart),
      m_weekday(new QLabel(this)),
      m_edit(new QLineEdit(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)),
      m_validator(new DateTextValidator(m_picture, m_windowStart, this)) {
  m_weekday->setObjectName(QStringLiteral("weekday"));
  m_edit->setObjectName(QStringLiteral("dateText"));
  m_up->setObjectName(QStringLiteral("stepUp"));
  m_down->setObjectName(QStringLiteral("stepDown"));

  m_weekday->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_weekday->installEventFilter(this);
  m_edit->setValidator(m_validator);
  m_edit->installEventFilter(this);
  for (QToolButton* button : {m_up, m_down}) {
    button->setFocusPolicy(Qt::NoFocus);  // the focus stays in the text
    button->setAutoRepeat(true);
    // Ignored vertical policy lets the two stacked buttons share the row's height instead of
    // asking for their own.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  }
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  m_up->setToolTip(tr("Next day"));
  m_down->setToolTip(tr("Previous day"));
  connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
  connect(m_edit, &QLineEdit::textChanged, this, &DateEdit::refreshWeekday);

  auto* spinner = new QVBoxLayout;
  spinner->setContentsMargins(0, 0, 0, 0);
  spinner->setSpacing(0);
  spinner->addWidget(m_up);
  spinner->addWidget(m_down);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(m_weekday);
  row->addWidget(m_edit, 1);
  row->addLayout(spinner);

  // Label buddies and Tab focusing this widget land in the text.
  setFocusProxy(m_edit);
  setFocusPolicy(m_edit->focusPolicy());
  fitWidths();
}

DayNumber DateEdit::date() const {
  // Read from the text each time, so while the user types this can differ from m_date.
  const std::optional<DayNumber> typed =
      ParseDateText(m_edit->text().toStdString(), m_picture, m_windowStart);
  return typed.value_or(BadDate);
}

void DateEdit::setDate(DayNumber date) {
  // An invalid day number empties the field; noteDate then returns early, so m_date keeps its old
  // date and nothing is signalled.
  if (!IsValidDate(date))
    date = BadDate;
  showDate(date);
  noteDate(date);
}

QString DateEdit::weekdayName() const {
  return m_weekday->text();
}

void DateEdit::setTwoDigitYearWindow(int windowStart) {
  m_windowStart = windowStart;
  // The same text may now read as another year, so the weekday is recomputed; the text itself is
  // not rewritten.
  m_validator->setTwoDigitYearWindow(windowStart);
  refreshWeekday();
}

void DateEdit::setDatePicture(std::string_view picture) {
  // The date is read under the old picture before it is replaced; read afterwards, the old text
  // could fail or mean another day.
  const DayNumber current = date();
  m_picture = std::string(picture);
  m_validator->setPicture(m_picture);
  if (current != BadDate)
    showDate(current);
  else
    refreshWeekday();
  fitWidths();
}

void DateEdit::stepBy(int days) {
  if (isReadOnly())
    return;
  DayNumber from = date();
  if (from == BadDate)
    from = Today();
  if (from == BadDate)
    return;
  // Summed in long long so a large `days` cannot overflow. At the last day number, a step of +1
  // clamps back to the same day, and noteDate then stays silent if that day is already held.
  const long long stepped =
      std::clamp<long long>(static_cast<long long>(from) + days, kFirstDayNumber, kLastDayNumber);
  const auto next = static_cast<DayNumber>(stepped);
  showDate(next);
  noteDate(next);
}

void DateEdit::setReadOnly(bool readOnly) {
  m_edit->setReadOnly(readOnly);
  m_up->setEnabled(!readOnly);
  m_down->setEnabled(!readOnly);
  // A result date looks like the other results: the window's colour behind
  // the text, and no buttons to step it.
  m_up->setVisible(!readOnly);
  m_down->setVisible(!readOnly);
  if (readOnly) {
    QPalette look = m_edit->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Window));
    m_edit->setPalette(look);
  } else {
    m_edit->setPalette(QPalette());
  }
}

bool DateEdit::isReadOnly() const {
  return m_edit->isReadOnly();
}

void DateEdit::showDate(DayNumber date) {
  // setText only signals textChanged when the text differs, so the weekday is refreshed here too
  // for a new picture or window with the same text.
  m_edit->setText(date == BadDate ? QString() : QString::fromStdString(DateText(m_picture, date)));
  refreshWeekday();
}

void DateEdit::noteDate(DayNumber date) {
  // BadDate is never signalled, and a repeated date is dropped.
  if (date == BadDate || date == m_date)
    return;
  m_date = date;
  emit dateChanged(date);
}

void DateEdit::commitText() {
  const DayNumber typed = date();
  if (typed == BadDate)
    return;  // not a date: left as typed
  showDate(typed);
  noteDate(typed);
}

void DateEdit::refreshWeekday() {
  const DayNumber typed = date();
  m_weekday->setText(typed == BadDate ? QString() : QString::fromStdString(DayName(typed)));
}

void DateEdit::fitWidths() {
  // Room for the longest weekday name and for a full date in the picture.
  const QFontMetrics metrics(font());
  // Measures the names of day numbers 0 through 6, seven days in a row, and keeps the widest.
  int nameWidth = 0;
  for (DayNumber day = 0; day < 7; ++day)
    nameWidth = std::max(nameWidth, metrics.horizontalAdvance(QString::fromStdString(DayName(day))));
  m_weekday->setMinimumWidth(nameWidth + 4);
  const QString widest = QString::fromStdString(DateText(m_picture, DateFromDMY(28, 12, 2088)));
  // Frame on both sides plus 12 px spare, so the full date text is not clipped.
  const int frame = 2 * m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
  m_edit->setMinimumWidth(metrics.horizontalAdvance(widest) + frame + 12);
  const int buttonWidth = std::max(12, metrics.height());
  m_up->setFixedWidth(buttonWidth);
  m_down->setFixedWidth(buttonWidth);
}

void DateEdit::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A new font changes every measured width.
  if (event->type() == QEvent::FontChange)
    fitWidths();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_weekday && event->type() == QEvent::MouseButtonPress) {
    m_edit->setFocus(Qt::MouseFocusReason);
    // Consumed so the label does not act on the press; the text takes focus instead.
    return true;
  }
  if (watched == m_edit) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
          stepBy(1);
          return true;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
          stepBy(-1);
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          commitText();
          emit editingFinished();
          return false;  // the window's default button still sees it
        default:
          break;
      }
    } else if (event->type() == QEvent::FocusOut) {
      const auto* focus = static_cast<QFocusEvent*>(event);
      // A context menu opening takes focus only for a moment, so it neither commits nor ends the
      // edit.
      if (focus->reason() != Qt::PopupFocusReason) {
        commitText();
        emit editingFinished();
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quandrel
