/*
 * Builds the Amortization Schedule window's layout and wiring. The constructor adds the button
 * bar, menus and status panels. BuildPage lays the loan inputs out in two columns above a
 * SchedulePanel. ConnectFields shows two coded option fields as combo boxes and routes every user
 * edit to InputsChanged, which hides the schedule. Most menu items and buttons call the window's
 * action methods, and several are looked up later by object name to be enabled, checked or given
 * tips, so those names must stay as they are. The event filter shows a hint on the fields where a
 * zero means the unknown, and stops keys in Initial Periods while the loan has a balloon.
 */
#include "gui/loans/amort_window.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/foundation/choice_lists.h"
#include "core/loans/amort_schedule_rows.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/masked_number_edit.h"
#include "gui/widgets/schedule_panel.h"
#include "gui/widgets/year_tabs.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

// Passes the length explicitly because a string_view need not end in a null character; the bytes
// are read as UTF-8.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The button bar, in its order.
constexpr std::string_view kButtonOrder[] = {"btnFirst", "btnPrev",  "btnNext",  "btnLast",  "btnCalc",
                                             "btnSave",  "btnLoad",  "btnPrint", "btnCopy",  "btnReset",
                                             "btnUndo",  "btnChart", "btnHelp",  "btnClose", "btnRecalc"};

// The fields of the page's two columns.
constexpr std::string_view kLeftFields[] = {f::Amount, f::InitialPeriods, f::AnnualRate, f::Payment,
                                            f::Points};
// BuildPage looks up each id with IndexOf and lays it out on the next grid row, so the order
// listed here is the order shown.
constexpr std::string_view kRightFields[] = {f::OriginationDate, f::FirstPaymentDate, f::PaymentPeriod,
                                             f::Compounding, f::Method};
// The fields a zero makes the unknown.
constexpr std::string_view kUnknownFields[] = {f::Amount, f::InitialPeriods, f::AnnualRate, f::Payment};

// eventFilter shows this on the status bar when a kUnknownFields field gains focus and clears it
// when the field loses focus.
constexpr const char* kUnknownHint = "Enter '0' (Zero) if this is an unknown value.";

// The marks of the grid's row labels, as the status bar explains them.
const QString kMarksLegend = QStringLiteral("Extra Pmt: \u2020 Rate Change: \u2021 Loan Advance: \u00B0");

// The two totals lines: the label, then Payment, Principal and Interest.
QString AmortTotals(const ScheduleRows& rows, const std::vector<TotalsLine>& lines) {
  // Each TotalsLine becomes one text row. The label is padded to 18 characters and each total is
  // appended as its column heading plus the value right-justified to 16 characters, so the rows
  // line up in the fixed-pitch font BuildPage gives the totals label; a label "Year" gains 14
  // trailing spaces.
  QStringList text;
  for (const TotalsLine& line : lines) {
    QString out = Q(line.label).leftJustified(18);
    for (const ColumnTotal& total : line.totals) {
      // Only the number is set, so ColumnText formats the total the same way it formats that
      // column's cells.
      FieldValue value;
      value.number = total.value;
      out += QStringLiteral("  %1 %2").arg(
          Q(rows.Column(total.column).heading),
          QString::fromStdString(rows.ColumnText(total.column, value)).rightJustified(16));
    }
    text << out;
  }
  // One row per TotalsLine, joined by newlines; an empty vector gives an empty string.
  return text.join(QLatin1Char('\n'));
}

}  // namespace

// The base receives a new AmortModel built from the context's services. The bar, menus and panels
// are added after the base constructor, so Button(), MenuBar() and StatusBar() refer to what the
// base has already built.
AmortWindow::AmortWindow(CalculatorContext& context, QWidget* parent)
    : CalculatorWindow(std::make_unique<AmortModel>(context.services), context, parent) {
  BuildButtonBar();
  BuildMenus();
  BuildStatusPanels();
}

// Null until BuildPage has built the panel for page 0.
YearTabs* AmortWindow::Years() const {
  return m_panel != nullptr ? m_panel->Years() : nullptr;
}

// findChild searches every descendant, so items in nested menus are found by object name; null
// when no child has that name.
QAction* AmortWindow::Action(const char* objectName) const {
  return findChild<QAction*>(QString::fromLatin1(objectName));
}

// Gives null for a negative index or one past the panels, for example 4 when there are four
// panels.
QLabel* AmortWindow::StatusPanel(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_statusPanels.size() ? m_statusPanels[index]
                                                                               : nullptr;
}

// ---- Layout ------------------------------------------------------------------------

void AmortWindow::BuildButtonBar() {
  // Turns a YearTabs step into a click handler that acts only while the session says the schedule
  // stands, so Next or Last does nothing while the grid is hidden.
  const auto years = [this](void (YearTabs::*step)()) {
    return [this, step] {
      if (m_session.ScheduleStands()) {
        (Years()->*step)();
      }
    };
  };
  // These six buttons are added here with their own handlers. Calc, Save, Load and Print are only
  // given hints below, so they are expected to exist already.
  AddButton("btnFirst", QStringLiteral("&First"), QStringLiteral("First Year or All"),
            years(&YearTabs::ShowAll));
  AddButton("btnPrev", QStringLiteral("Pre&v"), QStringLiteral("Goto Prior Year [Ctrl][PgUp]"),
            years(&YearTabs::Prior));
  AddButton("btnNext", QStringLiteral("&Next"), QStringLiteral("Goto Next Year [Ctrl][PgDn]"),
            years(&YearTabs::Next));
  AddButton("btnLast", QStringLiteral("L&ast"), QStringLiteral("Goto Last Year"), years(&YearTabs::Last));
  AddButton("btnChart", QStringLiteral("C&hart"), QStringLiteral("Charting module"),
            [this] { ShowCharts(); });
  AddButton("btnRecalc", QStringLiteral("R"), QStringLiteral("ReCalc"), [this] { RecalcNow(); });
  // Each hint is stored both as a "hint" property and as a status tip, and only on a button that
  // Button() finds.
  const std::pair<const char*, const char*> hints[] = {
      {"btnCalc", "Calculate [F9]"},
      {"btnSave", "Save data [Ctrl][S]"},
      {"btnLoad", "Load data from disk [Ctrl][L]"},
      {"btnPrint", "Print schedule [Ctrl][P]"},
  };
  for (const auto& [name, hint] : hints) {
    if (QPushButton* button = Button(name)) {
      button->setProperty("hint", QString::fromLatin1(hint));
      button->setStatusTip(QString::fromLatin1(hint));
    }
  }
  // Only the caption changes; the object name stays btnLoad, so kButtonOrder and other lookups
  // still find it.
  Button("btnLoad")->setText(QStringLiteral("&Open"));
  // The width is the button's height plus 6, which keeps the one-letter "R" button close to
  // square.
  Button("btnRecalc")->setFixedWidth(Button("btnRecalc")->sizeHint().height() + 6);
  // Positions come from kButtonOrder, not from the order in which the buttons were added.
  ArrangeButtons(kButtonOrder);
}

void AmortWindow::BuildMenus() {
  // File: Load, Save, Print and Exit come with the data file; the database
  // items of an older save mode do nothing.
  if (auto* file = MenuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))) {
    if (QAction* print = Action("mnuPrint")) {
      print->setText(QStringLiteral("&Print..."));
    }
    // Exit is the anchor: insertAction and insertSeparator place each item just before it, so new
    // items appear above Exit in the order they are inserted.
    QAction* exit = Action("mnuExit");
    // The two database items stay disabled, and their status tip gives the reason.
    for (const auto& [text, name] : {std::pair{"Set database path...", "mnuDatabasePath"},
                                     std::pair{"Pack && Reindex database...", "mnuPackDatabase"}}) {
      auto* item = new QAction(QString::fromLatin1(text), file);
      item->setObjectName(QString::fromLatin1(name));
      item->setEnabled(false);
      item->setStatusTip(QStringLiteral("The database save mode is not supported."));
      file->insertAction(exit, item);
    }
    file->insertSeparator(exit);
    // removeAction and then insertAction move the Export CSV item directly above Exit. Removing an
    // action that is not in the menu has no effect. The result is the database items, a separator,
    // Export CSV, a separator, and then Exit.
    QAction* exportCsv = AddExportCsvAction(QStringLiteral("&Export CSV..."));
    file->removeAction(exportCsv);
    file->insertAction(exit, exportCsv);
    file->insertSeparator(exit);
  }

  QMenu* edit = MenuBar()->addMenu(QStringLiteral("Edit"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  AddMenuAction(edit, "mnuCopy", QStringLiteral("Copy"), {}, [this] { CopyNow(); });
  AddMenuAction(edit, "mnuReset", QStringLiteral("Reset"), {}, [this] { ResetNow(); });
  AddMenuAction(edit, "mnuUndo", QStringLiteral("Undo"), {}, [this] { UndoNow(); });

  // Menus are appended in call order, so Calc sits between Edit and Reports on the menu bar.
  BuildCalcMenu();

  m_reportsMenu = MenuBar()->addMenu(QStringLiteral("R&eports"));
  m_reportsMenu->setObjectName(QStringLiteral("mnuReports"));
  AddMenuAction(m_reportsMenu, "mnuAprDisclosure", QStringLiteral("&APR Disclosure"), {},
                [this] { PrintDisclosure(); });
  AddMenuAction(m_reportsMenu, "mnuScheduleReport", QStringLiteral("&Schedule"), {}, [this] { PrintNow(); });

  // Charts and Help are plain actions placed directly on the menu bar, not menus.
  QAction* charts = MenuBar()->addAction(QStringLiteral("Charts"), this, [this] { ShowCharts(); });
  charts->setObjectName(QStringLiteral("mnuCharts"));
  QAction* help = MenuBar()->addAction(QStringLiteral("&Help"), this, [this] { HelpNow(); });
  help->setObjectName(QStringLiteral("mnuHelp"));

  // These three menus are added after Help, so they follow it on the bar.
  BuildAdjustmentsMenu();
  BuildPreferencesMenu();
  BuildYearEndingMenu();
}

void AmortWindow::BuildCalcMenu() {
  m_calcMenu = MenuBar()->addMenu(QStringLiteral("&Calc"));
  m_calcMenu->setObjectName(QStringLiteral("mnuCalcMenu"));
  // F9 runs Calc and Ctrl+F9 runs Recalc; FollowSchedule enables mnuRecalc separately from the
  // other schedule actions.
  AddMenuAction(m_calcMenu, "mnuCalc", QStringLiteral("&Calc"), QKeySequence(Qt::Key_F9),
                [this] { CalcNow(); });
  AddMenuAction(m_calcMenu, "mnuRecalc", QStringLiteral("&Recalc"), QKeySequence(Qt::CTRL | Qt::Key_F9),
                [this] { RecalcNow(); });
  AddMenuAction(m_calcMenu, "mnuAprDetail", QStringLiteral("APR Detail"), {}, [this] { ShowAprDetail(); });
  AddMenuAction(m_calcMenu, "mnuSummary", QStringLiteral("Summary"), {}, [this] { ShowSummary(); });
}

void AmortWindow::BuildAdjustmentsMenu() {
  m_adjustMenu = MenuBar()->addMenu(QStringLiteral("Adj&ustments"));
  m_adjustMenu->setObjectName(QStringLiteral("mnuAdjustments"));
  struct Kind {
    const char* parent;
    const char* text;
    const char* name;
    AmortAdjustValue value;
  };
  // There are four submenus, each with a Periodic and an Annual item. Item names are the submenu
  // name plus a suffix: mnuAdjExtraAnnual calls Adjust(Extra, Annual).
  const Kind kinds[] = {
      {"Payments...", "Regular", "mnuAdjPayment", AmortAdjustValue::Payment},
      {"Payments...", "Extra", "mnuAdjExtra", AmortAdjustValue::Extra},
      {"Rates...", "Regular", "mnuAdjRate", AmortAdjustValue::Rate},
      {"Rates...", "Accrual Rate", "mnuAdjAccrual", AmortAdjustValue::AccrualRate},
  };
  // FollowSchedule finds mnuAdjPayments and mnuAdjRates as QMenu children and disables them while
  // no schedule stands.
  QMenu* payments = m_adjustMenu->addMenu(QStringLiteral("Payments..."));
  payments->setObjectName(QStringLiteral("mnuAdjPayments"));
  QMenu* rates = m_adjustMenu->addMenu(QStringLiteral("Rates..."));
  rates->setObjectName(QStringLiteral("mnuAdjRates"));
  for (const Kind& kind : kinds) {
    // The parent is chosen by comparing against the Payments title; any other text falls under
    // Rates.
    QMenu* under = QString::fromLatin1(kind.parent) == payments->title() ? payments : rates;
    QMenu* sub = under->addMenu(QString::fromLatin1(kind.text));
    sub->setObjectName(QString::fromLatin1(kind.name));
    // Copied into a local so each lambda captures this row's value.
    const AmortAdjustValue value = kind.value;
    const QString base = QString::fromLatin1(kind.name);
    AddMenuAction(sub, (base + QStringLiteral("Periodic")).toLatin1().constData(),
                  QStringLiteral("Periodic Adjust"), {},
                  [this, value] { Adjust(value, AdjustSpacing::Periodic); });
    AddMenuAction(sub, (base + QStringLiteral("Annual")).toLatin1().constData(),
                  QStringLiteral("Annual Adjust"), {},
                  [this, value] { Adjust(value, AdjustSpacing::Annual); });
  }
  m_adjustMenu->addSeparator();
  AddMenuAction(m_adjustMenu, "mnuBalloon", QStringLiteral("Balloon Details..."), {},
                [this] { EditBalloonDetails(); });
  AddMenuAction(m_adjustMenu, "mnuOneTimeFees", QStringLiteral("One Time Fees..."), {},
                [this] { EditOneTimeFees(); });
  AddMenuAction(m_adjustMenu, "mnuInterestOnly", QStringLiteral("Intial Interest Only..."), {},
                [this] { EditInterestOnly(); });
  // Without this, the "Current value" tooltips that FollowBalloon sets on the Balloon and Interest
  // Only items would not be shown.
  m_adjustMenu->setToolTipsVisible(true);
}

void AmortWindow::BuildPreferencesMenu() {
  m_preferences = MenuBar()->addMenu(QStringLiteral("Preference&s"));
  m_preferences->setObjectName(QStringLiteral("mnuPreferences"));
  AddMenuAction(m_preferences, "mnuLoanSettings", QStringLiteral("Loan Settings..."), {},
                [this] { EditLoanSettings(); });
  const std::pair<const char*, std::string_view> toggles[] = {
      {"Force Calculation", s::ForcePaymentCalc},
      {"Optimize Payments", s::OptimizePayments},
      {"Quick Save && Load", s::QuickSaveLoad},
      {"Recalc Pmt After 0 Pmt", s::RecalcPmtAfterZero},
  };
  for (const auto& [text, id] : toggles) {
    // The name is "mnu" plus the setting id; ShowPreferenceChecks builds the same name to set the
    // check mark.
    const QString name = QStringLiteral("mnu") + Q(id);
    QAction* item = AddMenuAction(m_preferences, name.toLatin1().constData(), QString::fromLatin1(text), {},
                                  [this, id = id] { ToggleSetting(id); });
    // Checkable so a mark can show. After each click, ToggleSetting calls ShowPreferenceChecks,
    // which sets the mark from the settings record.
    item->setCheckable(true);
  }
  // Loans are kept in files: the mode stays on.
  Action("mnuQuickSaveLoad")->setEnabled(false);
}

void AmortWindow::BuildYearEndingMenu() {
  m_yearEnding = MenuBar()->addMenu(QStringLiteral("Year Ending"));
  m_yearEnding->setObjectName(QStringLiteral("mnuYearEnding"));
  // An exclusive group keeps at most one month checked.
  auto* group = new QActionGroup(m_yearEnding);
  const auto months = ListTexts(ChoiceList::MonthNamesLong);
  // The loop is bounded both by 12 and by the list's length, so a shorter list gives fewer items.
  // Names run mnuYearEnding1 to mnuYearEnding12, matching the 1-based value that SetYearEnding
  // stores.
  for (int month = 1; month <= 12 && static_cast<std::size_t>(month) <= months.size(); ++month) {
    const QString name = QStringLiteral("mnuYearEnding%1").arg(month);
    QAction* item = AddMenuAction(m_yearEnding, name.toLatin1().constData(),
                                  QStringLiteral("&") + Q(months[static_cast<std::size_t>(month) - 1]), {},
                                  [this, month] { SetYearEnding(month); });
    item->setCheckable(true);
    group->addAction(item);
  }
}

void AmortWindow::BuildStatusPanels() {
  // Four panels, named pnlStatus0 to pnlStatus3. ShowStatusPanels fills them from four texts, so
  // the count here must match.
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    // Permanent widgets stay on the bar while showMessage texts are shown.
    StatusBar()->addPermanentWidget(panel);
    m_statusPanels.push_back(panel);
  }
}

void AmortWindow::BuildPage(int index, QWidget* page) {
  // Only page 0 has its own layout; other pages are built by the base.
  if (index != 0) {
    CalculatorWindow::BuildPage(index, page);
    return;
  }
  auto* column = new QVBoxLayout(page);
  auto* inputs = new QHBoxLayout;
  inputs->setSpacing(24);
  const auto fields = Model().Calculation.Fields();
  const auto layColumn = [&](std::span<const std::string_view> ids) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    int row = 0;
    for (const std::string_view id : ids) {
      // LayOutFields takes a one-field subspan and returns the next free row, so each id gets its
      // own row in this column's grid.
      const std::size_t i = Model().Calculation.IndexOf(id);
      row = LayOutFields(fields.subspan(i, 1), grid, row, page);
    }
    // Column 1 of each grid takes the extra width. Both grids are added with stretch 1, so the two
    // columns share the row equally.
    grid->setColumnStretch(1, 1);
    inputs->addLayout(grid, 1);
  };
  layColumn(kLeftFields);
  layColumn(kRightFields);
  // The inputs keep their height whether the schedule is shown or not.
  auto* inputsBox = new QWidget(page);
  inputsBox->setLayout(inputs);
  inputs->setContentsMargins(0, 0, 0, 0);
  // A fixed vertical policy keeps the inputs at their height when the schedule panel is hidden or
  // shown.
  inputsBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  column->addWidget(inputsBox);

  m_panel = new SchedulePanel(page);
  m_panel->SetTotalsFormat(&AmortTotals);
  m_panel->TotalsLabel()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The grid is at least 620 pixels wide and 14 rows tall.
  m_panel->SetMinimumGridSize({620, 14 * m_panel->RowHeight()});
  // The six columns share the page's width.
  m_panel->SetColumnFit(SchedulePanel::ColumnFit::ShareWidth);
  // The year keys work wherever the focus is, the buttons included.
  m_panel->Years()->BindPageKeys(this);
  // A double-click opens the row's Period Details through ActivateRow.
  connect(m_panel, &SchedulePanel::rowDoubleClicked, this, [this](int row) { ActivateRow(row); });
  column->addWidget(m_panel, 1);
  column->addStretch(0);
}

void AmortWindow::ShowCodesAsLists() {
  // Two local defaults are kept as the engine's codes (1 to 3), not as list
  // positions: the page shows their lists and keeps the code in the field.
  const std::pair<std::string_view, ChoiceList> coded[] = {
      {s::PointsPaidHow, ChoiceList::PointsTimings},
      {s::ShortPeriodCalc, ChoiceList::ShortPeriodCalculations}};
  for (const auto& [id, list] : coded) {
    // Skips a field that is not found or not placed in a QGridLayout, since the combo box must
    // take its cell.
    auto* code = qobject_cast<MaskedNumberEdit*>(OptionFields().Widget(id));
    auto* grid = code != nullptr ? qobject_cast<QGridLayout*>(code->parentWidget()->layout()) : nullptr;
    const int at = grid != nullptr ? grid->indexOf(code) : -1;
    if (at < 0) {
      continue;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The combo box goes into the field's own cell. The field is hidden but kept, and it still
    // holds the code the page reads.
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    auto* combo = new QComboBox(code->parentWidget());
    combo->setObjectName(QStringLiteral("cbx") + Q(id));
    for (const std::string_view item : ListTexts(list)) {
      combo->addItem(Q(item));
    }
    grid->addWidget(combo, row, column, rowSpan, columnSpan);
    code->hide();
    // The label in column 0 of the same row gets the combo box as its buddy, so the label's
    // mnemonic moves focus to the list.
    if (auto* label = qobject_cast<QLabel*>(
            grid->itemAtPosition(row, 0) ? grid->itemAtPosition(row, 0)->widget() : nullptr)) {
      label->setBuddy(combo);
    }
    // Code n selects list item n - 1; for example, code 2 selects the second item. An empty field
    // selects nothing (-1).
    const auto follow = [code, combo] {
      const std::optional<double> value = code->value();
      combo->setCurrentIndex(value ? static_cast<int>(*value) - 1 : -1);
    };
    // textChanged also fires when the program sets the text, so loaded or reset values move the
    // list too.
    connect(code, &QLineEdit::textChanged, combo, follow);
    // activated fires only on a user's choice. The third item writes code 3.
    connect(combo, &QComboBox::activated, code, [code](int index) { code->setValue(index + 1); });
    // Syncs once at start, before any change signal has fired.
    follow();
  }
}

void AmortWindow::ConnectFields() {
  ShowCodesAsLists();
  QGroupBox* note = AddOptionGroup(QString(), "grpOptionsNote");
  auto* text =
      new QLabel(QStringLiteral("These settings control only the starting values of a new loan. The "
                                "current loan's settings are changed under Preferences, Loan Settings."),
                 note);
  text->setWordWrap(true);
  (new QVBoxLayout(note))->addWidget(text);
  // Any change of an input or choice: the schedule no longer belongs to the
  // page.
  CalculationFields().ForEach([this](const FieldSpec& spec, QWidget* widget) {
    // Read-only fields cannot change the inputs, so they get no handler.
    if (spec.IsReadOnly()) {
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // textEdited and activated fire only on user edits. Values the program writes, on Load or
      // when a calculation is shown, therefore do not hide the schedule.
      connect(edit, &QLineEdit::textEdited, this, [this] { InputsChanged(); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      connect(combo, &QComboBox::activated, this, [this] { InputsChanged(); });
    }
  });
  connect(&CalculationFields(), &FieldBinder::fieldEdited, this, [this] { InputsChanged(); });
  for (const std::string_view id : kUnknownFields) {
    if (QWidget* widget = FieldWidget(id)) {
      // Initial Periods is one of these fields, so its key presses also reach eventFilter for the
      // balloon check.
      widget->installEventFilter(this);
    }
  }
}

bool AmortWindow::eventFilter(QObject* watched, QEvent* event) {
  // True when the watched object is one of the four unknown-value fields.
  const bool unknownField = std::any_of(std::begin(kUnknownFields), std::end(kUnknownFields),
                                        [&](std::string_view id) { return FieldWidget(id) == watched; });
  if (unknownField && event->type() == QEvent::FocusIn) {
    StatusBar()->showMessage(QString::fromLatin1(kUnknownHint));
  } else if (unknownField && event->type() == QEvent::FocusOut) {
    StatusBar()->clearMessage();
  } else if (watched == FieldWidget(f::InitialPeriods) && event->type() == QEvent::KeyPress &&
             Amort().IsBalloonLoan()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Printable keys, Delete and Backspace are refused. Arrows and Tab have empty text and pass
    // through.
    if (!key->text().isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
      ShowInformationBox(
          this,
          QStringLiteral("'Initial Periods' can not be set\r\rwhen values in 'Adjustments -> Balloon "
                         "Details...'\r\rare set to something other than zero.\r\r\rTo reset the "
                         "'Initial Periods', click on\r\rthe menu choice 'Adjustments' then\r\r'Balloon "
                         "Details' and set both inputs\r\rto zero."));
      // Returning true consumes the key. The field is read-only (FollowBalloon), and the box
      // explains why.
      return true;
    }
  }
  // All other events, and the focus events after the hint is shown, go to the base filter.
  return CalculatorWindow::eventFilter(watched, event);
}

}  // namespace quandrel
