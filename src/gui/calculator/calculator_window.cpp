/*
 * Runs a calculator dialog, moving values between its model and its pages. The constructor stacks
 * the tabs, the button row and the status bar in the layout. Open builds the pages once, restores
 * the window's place and page from the session, shows the options and the calculation, and focuses
 * the first input. Each user action goes through RunGuarded, which turns exceptions into error
 * boxes and jumps to the offending field. m_recordSolved records whether the model's record holds
 * a solution, and m_solutionShown whether the page still shows it; together they decide the colour
 * of the solved mark. Closing keeps the Options page's edits, saves the window's place and
 * releases its slot.
 */
#include "gui/calculator/calculator_window.h"

#include <algorithm>
#include <stdexcept>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/calculator/schedule_csv.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/date_arithmetic.h"
#include "gui/calculator/calculator_options_page.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/schedule_panel.h"

namespace quandrel {
namespace {

// Passes the explicit length, so the view need not be null-terminated.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The number of calculation pages (the Options page not counted).
int PageCount(const CalculatorDefinition& definition) {
  // Matches the tab count that AddTabs creates before the Options tab.
  return definition.mapping.pages.empty() ? 1 : static_cast<int>(definition.mapping.pages.size());
}

}  // namespace

// The session, binders and builder are all handed *m_model, so the model passed in must not be
// null.
CalculatorWindow::CalculatorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context,
                                   QWidget* parent)
    : QDialog(parent),
      m_model(std::move(model)),
      m_context(context),
      m_session(m_model->Services().settings, *m_model, PageCount(m_model->Definition())),
      m_layout(new QVBoxLayout(this)),
      m_calcFields(m_model->Services().facts, m_model->Services().masks, this),
      m_optionFields(m_model->Services().facts, m_model->Services().masks, this),
      m_pageBuilder(*m_model, m_calcFields, m_optionFields),
      m_buttons(this, m_layout) {
  // Closing deletes the window, so closeEvent is where the session and the open-window list are
  // updated.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::WindowMinimizeButtonHint);
  setSizeGripEnabled(false);
  const CalculatorDefinition& definition = m_model->Definition();
  // A placeholder title; Open replaces it with the session's caption.
  setWindowTitle(Q(definition.title) + QStringLiteral(" 1"));
  if (const CatalogLine* line = CatalogLineOf(definition)) {
    // The object name is set only when the definition has a catalog line.
    setObjectName(QStringLiteral("calc") + Q(line->button));
  }

  m_layout->setContentsMargins(8, 8, 8, 0);
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl1"));
  m_pages->setUsesScrollButtons(false);  // every page's tab in sight
  m_pageBuilder.AddTabs(m_pages);
  m_layout->addWidget(m_pages);
  // The lambdas discard the bool that the *Now methods return.
  m_buttons.Build({.calc = [this] { CalcNow(); },
                   .copy = [this] { CopyNow(); },
                   .print = [this] { PrintNow(); },
                   .undo = [this] { UndoNow(); },
                   .reset = [this] { ResetNow(); },
                   .help = [this] { HelpNow(); },
                   .close = [this] { close(); }});
  // The File actions are added only when the data file has both a save and a load function.
  if (definition.mapping.dataFile.save != nullptr && definition.mapping.dataFile.load != nullptr) {
    m_buttons.BuildFileActions([this] { LoadWithDialog(); }, [this] { SaveWithDialog(); },
                               [this] { PrintNow(); }, [this] { close(); });
  }
  m_status = new QStatusBar(this);
  m_status->setSizeGripEnabled(false);
  m_layout->addWidget(m_status);

  // Every edit reported by the calculation binder goes to FieldEdited, which updates the fields
  // linked to it.
  connect(&m_calcFields, &FieldBinder::fieldEdited, this, [this](const QString& id) {
    const std::string field = id.toStdString();
    FieldEdited(field);
  });
}

CalculatorWindow::~CalculatorWindow() = default;

int CalculatorWindow::OptionsPageIndex() const {
  // AddTabs adds the Options tab last, so its index is the count minus one.
  return m_pages->count() - 1;
}

// ---- Layout ----------------------------------------------------------------------

QPushButton* CalculatorWindow::AddButton(const char* objectName, const QString& caption, const QString& hint,
                                         std::function<void()> action, std::string_view after) {
  return m_buttons.Add(objectName, caption, hint, std::move(action), after);
}

void CalculatorWindow::AddPageButtons() {
  // Prior goes after Close and Next after Prior, so the row reads Close, Prior, Next.
  AddButton(
      "btnPrior", QStringLiteral("&Prior"), QStringLiteral("Prior page"), [this] { MovePage(-1); },
      "btnClose");
  AddButton(
      "btnNext", QStringLiteral("Ne&xt"), QStringLiteral("Next page"), [this] { MovePage(1); }, "btnPrior");
  UpdatePageButtons(m_pages->currentIndex());
}

void CalculatorWindow::UpdatePageButtons(int index) {
  // With three calculation pages, options is 3: page 0 disables Prior, page 2 disables Next, and
  // page 3 disables both.
  const int options = OptionsPageIndex();
  if (QPushButton* prior = Button("btnPrior")) {
    prior->setEnabled(index > 0 && index < options);
  }
  if (QPushButton* next = Button("btnNext")) {
    next->setEnabled(index < options - 1);
  }
}

void CalculatorWindow::MovePage(int step) {
  // Never moves onto the Options page or before the first page.
  const int to = m_pages->currentIndex() + step;
  if (to >= 0 && to < OptionsPageIndex()) {
    m_pages->setCurrentIndex(to);
  }
}

QMenuBar* CalculatorWindow::MenuBar() {
  return m_buttons.MenuBar();
}

QAction* CalculatorWindow::AddMenuAction(QMenu* menu, const char* objectName, const QString& text,
                                         const QKeySequence& keys, std::function<void()> action) {
  return m_buttons.AddMenuAction(menu, objectName, text, keys, std::move(action));
}

QAction* CalculatorWindow::AddExportCsvAction(const QString& text) {
  // Returns null when there is no menu named "mnuFile" to extend.
  auto* file = MenuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
  if (file == nullptr) {
    return nullptr;
  }
  QAction* exportCsv = file->addAction(text, this, [this] {
    const QString path = SaveFileDialog(this, QStringLiteral("csv"), QStringLiteral("Comma separated values"),
                                        QString::fromStdString(m_model->Services().settings.DataPath()));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) {
      ExportScheduleCsv(path);
    }
  });
  exportCsv->setObjectName(QStringLiteral("mnuExportCsv"));
  return exportCsv;
}

// Returns false when the schedule text cannot be built, the file cannot be opened, or fewer bytes
// are written than the text holds; RunGuarded reports each case.
bool CalculatorWindow::ExportScheduleCsv(const QString& path) {
  return RunGuarded([this, &path] {
    const std::string csv = ScheduleCsv(*m_model);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
      throw std::runtime_error("The schedule could not be written to " + path.toStdString() + ".");
    }
    m_status->showMessage(QStringLiteral("Exported to %1").arg(path), 5000);
  });
}

void CalculatorWindow::ArrangeButtons(std::span<const std::string_view> order) {
  m_buttons.Arrange(order);
}

QGroupBox* CalculatorWindow::AddOptionGroup(const QString& title, const char* objectName) {
  return m_optionsPage->AddGroup(title, objectName);
}

int CalculatorWindow::LayOutFields(std::span<const FieldSpec> fields, QGridLayout* grid, int row,
                                   QWidget* parent) {
  return m_pageBuilder.LayOutFields(fields, grid, row, parent);
}

bool CalculatorWindow::SaveToFile(const QString& path) {
  return RunGuarded([this, &path] {
    // Takes the page first, so the saved model holds what is typed. A value the model rejects
    // throws and stops the save.
    TakePage();
    m_model->Definition().mapping.dataFile.save(*m_model, PathOfChosenFile(path));
    m_status->showMessage(QStringLiteral("Saved to %1").arg(path), 5000);
  });
}

bool CalculatorWindow::LoadFromFile(const QString& path) {
  const bool loaded = RunGuarded(
      [this, &path] { m_model->Definition().mapping.dataFile.load(*m_model, PathOfChosenFile(path)); });
  // A failed load changed nothing in the model, and the page keeps what was
  // typed on it.
  if (loaded) {
    // A loaded record is not a solution, so the mark shows as stale.
    m_recordSolved = m_solutionShown = false;
    // Guarded separately, so a failure to display does not make the load report false.
    RunGuarded([this] { ShowCalculation(); });
    m_status->showMessage(QStringLiteral("Loaded %1").arg(path), 5000);
  }
  return loaded;
}

void CalculatorWindow::RememberDataFolder(const QString& chosenFile) {
  // Only the folder of the chosen file is stored, in generic form.
  const std::filesystem::path folder = PathOfChosenFile(chosenFile).parent_path();
  SettingsStore& settings = m_model->Services().settings;
  RunGuarded([&settings, &folder] { settings.SetDataPath(folder.generic_string()); });
}

void CalculatorWindow::SaveWithDialog() {
  // The page first: a value the model cannot take stops before the dialog.
  if (!RunGuarded([this] { TakePage(); })) {
    return;
  }
  const DataFileSpec& spec = m_model->Definition().mapping.dataFile;
  SettingsStore& settings = m_model->Services().settings;
  const QString path = SaveFileDialog(this, Q(spec.extension), Q(spec.description),
                                      QString::fromStdString(settings.DataPath()));
  // Cancelling also leaves the stored data folder unchanged.
  if (path.isEmpty()) {
    return;
  }
  RememberDataFolder(path);
  SaveToFile(path);
}

void CalculatorWindow::LoadWithDialog() {
  const DataFileSpec& spec = m_model->Definition().mapping.dataFile;
  SettingsStore& settings = m_model->Services().settings;
  const QString path = OpenFileDialog(this, Q(spec.description), Q(spec.extension),
                                      QString::fromStdString(settings.DataPath()));
  if (path.isEmpty()) {
    return;
  }
  RememberDataFolder(path);
  LoadFromFile(path);
}

// Each field with an enabledWhile is enabled only while the named check box is checked. When
// either widget is missing, or the named widget is not a check box, the field is left as it is.
void CalculatorWindow::ApplyFieldEnabling() {
  for (const FieldSpec& spec : m_model->Calculation.Fields()) {
    if (spec.enabledWhile.empty()) {
      continue;
    }
    auto* box = qobject_cast<QCheckBox*>(m_calcFields.Widget(spec.enabledWhile));
    if (QWidget* widget = m_calcFields.Widget(spec.id); widget != nullptr && box != nullptr) {
      widget->setEnabled(box->isChecked());
    }
  }
}

void CalculatorWindow::ShowSchedule() {
  SchedulePanel* panel = m_pageBuilder.Schedule();
  // No schedule panel means there is nothing to refresh.
  if (panel == nullptr) {
    return;
  }
  // The model's rows as they are now: computed, cleared by a change of the
  // inputs, loaded or reset.
  panel->ShowRows(m_model->Definition().mapping.schedule.source(*m_model));
}

void CalculatorWindow::BuildPage(int index, QWidget* page) {
  m_pageBuilder.BuildPage(index, page);
}

// Called once, from the first Open. Pages are built before the toggles are connected, so the check
// boxes already exist, and the Options page is built after the calculation pages.
void CalculatorWindow::BuildPages() {
  for (int i = 0; i < OptionsPageIndex(); ++i) {
    BuildPage(i, m_pages->widget(i));
  }
  for (const FieldSpec& spec : m_model->Calculation.Fields()) {
    // Any field whose enabledWhile names a check box re-runs the enabling when that box toggles.
    if (auto* box = qobject_cast<QCheckBox*>(m_calcFields.Widget(spec.enabledWhile))) {
      connect(box, &QCheckBox::toggled, this, [this] { ApplyFieldEnabling(); });
    }
  }
  // The staleness wiring applies only when a mark exists and the definition marks solutions stale.
  if (!m_pageBuilder.SolvedMarks().empty() && m_model->Definition().solvedMarkGoesStale) {
    // Any keystroke or choice of the user's makes the page differ from what
    // was solved.
    m_calcFields.ForEach([this](const FieldSpec& spec, QWidget* widget) {
      // Read-only fields cannot be typed into, so they are left out.
      if (spec.IsReadOnly()) {
        return;
      }
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // textEdited and activated fire only on user input, so ShowCalculation filling the page
        // leaves the mark current.
        connect(edit, &QLineEdit::textEdited, this, [this] { PageDiffersFromSolution(); });
      } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this] { PageDiffersFromSolution(); });
      }
    });
    connect(&m_calcFields, &FieldBinder::fieldEdited, this, [this] { PageDiffersFromSolution(); });
  }
  m_optionsPage = new CalculatorOptionsPage(m_pages->widget(OptionsPageIndex()), m_optionFields);
  m_optionsPage->Build(*m_model, m_pageBuilder);
  ConnectFields();
  connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { OnPageChanged(index); });
  m_built = true;
}

// The calculation binder is searched first, so an id found in both binders resolves to the
// calculation field.
QWidget* CalculatorWindow::FieldWidget(std::string_view id) const {
  if (QWidget* widget = m_calcFields.Widget(id)) {
    return widget;
  }
  return m_optionFields.Widget(id);
}

QPushButton* CalculatorWindow::Button(std::string_view objectName) const {
  return m_buttons.Button(objectName);
}

void CalculatorWindow::ShowSolvedMark() {
  const std::string_view solved = m_model->SolvedField();
  // A definition whose marks never go stale always shows the mark as current (green); otherwise it
  // turns red once the page differs from the solution.
  const bool current = m_solutionShown || !m_model->Definition().solvedMarkGoesStale;
  for (const auto& [id, mark] : m_pageBuilder.SolvedMarks()) {
    mark->setVisible(id == solved);
    mark->setStyleSheet(current ? QStringLiteral("color: #008000;") : QStringLiteral("color: #d00000;"));
    // The state is also exposed as a dynamic property, beside the colour.
    mark->setProperty("current", current);
  }
}

void CalculatorWindow::PageDiffersFromSolution() {
  // Acts only on the change from shown to differing, so later keystrokes do nothing.
  if (m_solutionShown) {
    m_solutionShown = false;
    ShowSolvedMark();
  }
}

// ---- Transfer --------------------------------------------------------------------

void CalculatorWindow::FormToCalculation() {
  m_calcFields.ReadInto(m_model->Calculation);
}

void CalculatorWindow::CalculationToForm() {
  const CalculationRecord& record = m_model->Calculation;
  // Values first, then the mark, schedule and enabling, so these see the record just shown.
  m_calcFields.ShowFrom(record);
  ShowSolvedMark();
  ShowSchedule();
  ApplyFieldEnabling();
  // A caption a calculation changed (the span of the net cash flow).
  for (std::size_t i = 0; i < record.Size(); ++i) {
    // Looks labels up by "l" plus the field id and rewrites only captions that changed.
    if (auto* label = findChild<QLabel*>(QStringLiteral("l") + Q(record.Fields()[i].id))) {
      const QString caption = QString::fromStdString(record.Captions[i]);
      if (label->text() != caption) {
        label->setText(caption);
      }
    }
  }
}

void CalculatorWindow::FieldToRecord(std::string_view id) {
  m_calcFields.ReadField(m_model->Calculation, id);
}

void CalculatorWindow::RecordToField(std::string_view id) {
  m_calcFields.ShowField(m_model->Calculation, id);
}

void CalculatorWindow::FormToOptions() {
  m_optionFields.ReadInto(m_model->Options.localDefaults);
  m_optionsPage->ReadRule(m_model->Options);
}

void CalculatorWindow::OptionsToForm() {
  m_optionFields.ShowFrom(m_model->Options.localDefaults);
  m_optionsPage->ShowRule(m_model->Options);
}

// Returns true only when the action throws nothing. For a field input error it selects the
// calculation page holding the field, then focuses the field. The search stops before the Options
// page, so for an option field only the focus moves.
bool CalculatorWindow::RunGuarded(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const EFieldInput& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    if (QWidget* field = e.Field()) {
      for (int i = 0; i < OptionsPageIndex(); ++i) {
        if (m_pages->widget(i)->isAncestorOf(field)) {
          m_pages->setCurrentIndex(i);
        }
      }
      field->setFocus();
    }
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
  } catch (...) {
    ShowErrorBox(this, QStringLiteral("An unknown error has occurred..."));
  }
  return false;
}

// ---- Opening, pages, closing --------------------------------------------------------

void CalculatorWindow::Open(int instance, const WindowFlags& flags) {
  // A reopened window reuses the pages it already built.
  if (!m_built) {
    BuildPages();
  }
  m_flags = flags;
  // The current position goes in with page 0; the session decides whether a saved place replaces
  // it.
  const WindowPlace place = m_session.OpenPlace(instance, {x(), y(), 0}, flags.restorePositions);
  const QString caption = QString::fromStdString(m_session.Caption());
  setWindowTitle(caption);
  if (flags.restorePositions) {
    move(place.left, place.top);
  }
  // m_lastPage is set before the page changes, so OnPageChanged sees no move and does not refocus
  // or keep options.
  m_lastPage = place.page;
  m_pages->setCurrentIndex(place.page);
  // Starts from the record last calculated by another open window with the same KeyName, if there
  // is one.
  m_session.OpenRecord(m_context.openWindows.LastCalculated(KeyName()));
  OptionsToForm();  // the rule as read, or as a failed load changed it
  ShowCalculation();
  m_buttons.ApplyHints(flags.showButtonHints);
  AfterOpen();
  // Sized before show so the dialog fits its pages; the focus is set after show.
  adjustSize();
  show();
  for (const FieldSpec& spec : m_model->Calculation.Fields()) {
    // Only the first Input field in table order is tried, even when it has no widget.
    if (spec.kind == FieldKind::Input) {
      if (QWidget* first = FieldWidget(spec.id)) {
        first->setFocus();
      }
      break;
    }
  }
  emit windowOpened(this, caption);
}

void CalculatorWindow::KeepOptions() {
  // The form goes into the options before the session leaves the Options page.
  FormToOptions();
  m_session.LeaveOptions();
}

// Keeps the model's active page, the focus, the Options page transitions and the Prior/Next
// buttons in step with the tab shown.
void CalculatorWindow::OnPageChanged(int index) {
  const int previous = m_lastPage;
  m_lastPage = index;
  const int options = OptionsPageIndex();
  if (index < options) {
    // The page shown is the one Calc, Copy and Print work on; its first
    // input takes the focus.
    m_model->SetActivePage(index);
    ShowSolvedMark();
    for (const FieldSpec& spec : m_model->Calculation.Fields()) {
      // The focus goes to the page's first Input or Solved field, and only when the page actually
      // changed.
      if (spec.page == index && (spec.kind == FieldKind::Input || spec.kind == FieldKind::Solved)) {
        if (QWidget* first = m_calcFields.Widget(spec.id); first != nullptr && previous != index) {
          first->setFocus();
        }
        break;
      }
    }
  }
  // Keeping and the OptionsPageLeft hook are guarded separately, so a failure in the first still
  // runs the second.
  if (previous == options && index != options) {
    RunGuarded([this] { KeepOptions(); });
    RunGuarded([this] { OptionsPageLeft(); });
  } else if (index == options) {
    RunGuarded([this] {
      m_session.EnterOptions();
      OptionsToForm();
    });
  }
  UpdatePageButtons(index);
  // The PageEntered hook runs on every page change, including onto the Options page.
  RunGuarded([this, index] { PageEntered(index); });
}

void CalculatorWindow::reject() {
  // Escape closes through closeEvent instead of only hiding the dialog, so the close bookkeeping
  // runs.
  close();
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  // A second close event does not repeat the bookkeeping.
  if (!m_closing) {
    m_closing = true;
    // The options page's edits are kept as when the page is left.
    if (m_pages->currentIndex() == OptionsPageIndex()) {
      RunGuarded([this] { KeepOptions(); });
    }
    // The saved place includes the model's active page.
    RunGuarded([this] { m_session.Close({x(), y(), m_model->ActivePage()}, m_flags.savePositions); });
    // Passes this window's record, so a last-calculated entry pointing at it can be cleared before
    // the window is deleted.
    m_context.openWindows.ClearLastCalculated(KeyName(), &m_model->Calculation);
    m_context.openWindows.Release(KeyName(), m_session.Instance());
    emit windowClosing(this);
  }
  // Always accepted: errors in the bookkeeping never keep the window open.
  event->accept();
}

// ---- Actions ------------------------------------------------------------------------

bool CalculatorWindow::CalcNow() {
  return RunGuarded([this] { Calculate(); });
}

bool CalculatorWindow::CopyNow() {
  return RunGuarded([this] { Copy(); });
}

bool CalculatorWindow::PrintNow() {
  return RunGuarded([this] { Print(); });
}

bool CalculatorWindow::UndoNow() {
  // The page returns to the model's record: the solution, unless the last
  // Calc failed.
  m_solutionShown = m_recordSolved;
  return RunGuarded([this] { Undo(); });
}

bool CalculatorWindow::ResetNow() {
  // The page returns to the defaults: a mark the model keeps through Reset
  // no longer marks what the page shows.
  m_solutionShown = m_recordSolved = false;
  return RunGuarded([this] { Reset(); });
}

void CalculatorWindow::HelpNow() {
  if (m_context.showHelp) {
    // The Options page has a topic of its own where the calculator has one.
    const CalculatorDefinition& definition = m_model->Definition();
    // Uses the calculator's own topic when its Options topic is 0.
    const bool options = m_pages->currentIndex() == OptionsPageIndex() && definition.optionsHelpTopic != 0;
    m_context.showHelp(options ? definition.optionsHelpTopic : definition.helpTopic, this);
  } else {
    ShowInformationBox(this, QStringLiteral("Help is not available yet in this version of Quandrel!."));
  }
}

void CalculatorWindow::Calculate() {
  // A page value the model rejects throws here, before the model calculates.
  TakePage();
  try {
    m_model->Calculate();
  } catch (...) {
    // On failure the page shows the record the model keeps, and the exception is re-thrown for
    // RunGuarded to report.
    m_recordSolved = m_solutionShown = false;
    ShowCalculation();  // what the calculator keeps on failure
    throw;
  }
  m_recordSolved = m_solutionShown = true;
  ShowCalculation();
  // Published so other windows of the same KeyName can open from this result.
  m_context.openWindows.SetLastCalculated(KeyName(), &m_model->Calculation);
  if (const std::string notice = m_model->CalculationNotice(); !notice.empty()) {
    ShowInformationBox(this, QString::fromStdString(notice));
  }
}

void CalculatorWindow::Copy() {
  TakePage();
  SetClipboardText(m_model->CopyText());
  m_status->showMessage(QStringLiteral("Copied to the clipboard."), 3000);
}

void CalculatorWindow::Print() {
  // Takes the page before checking for a printer, so a value the model rejects still stops here.
  TakePage();
  ReportPrinter* reports = m_context.reports;
  if (reports == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return;
  }
  const CalculatorModel& model = *m_model;
  const FontSpec font = reports->Font();
  const double paperWidth = reports->PaperWidth();
  ReportJob job{
      windowTitle(), SetupFor(model.Definition().reportKind),
      [&model, font, paperWidth](ReportCanvas& canvas) { model.PrintReport(canvas, font, paperWidth); }};
  reports->Print(job, this);
}

void CalculatorWindow::Reset() {
  m_model->Reset();
  // The options are shown again too, since the model's Reset covers them.
  OptionsToForm();
  ShowCalculation();
}

void CalculatorWindow::FieldEdited(std::string_view id) {
  // Fields with no links change nothing beyond their own edit.
  const std::vector<std::string_view> linked = m_model->LinkedFields(id);
  if (linked.empty()) {
    return;
  }
  RunGuarded([this, id, &linked] {
    const CalculationRecord& record = m_model->Calculation;
    // The edited field and the dates it is linked with are taken (a date as
    // it stands); a date left with a text that is not a date changes nothing.
    std::vector<std::string_view> taken{id};
    for (std::string_view other : linked) {
      if (record.Spec(other).type == FieldType::Date) {
        taken.push_back(other);
      }
    }
    if (record.Spec(id).type == FieldType::Date) {
      // The dates are read into a copy, so a text that is not a date leaves the model untouched.
      CalculationRecord probe = record;
      for (std::string_view field : taken) {
        m_calcFields.ReadField(probe, field);
        if (probe.Spec(field).type == FieldType::Date && !IsValidDate(probe.Date(field))) {
          return;
        }
      }
    }
    for (std::string_view field : taken) {
      FieldToRecord(field);
    }
    const std::string note = m_model->FieldChanged(id);
    // A note from the model goes to the status bar, and the linked fields are then left as they
    // are on the page.
    if (!note.empty()) {
      m_status->showMessage(QString::fromStdString(note), 5000);
      return;
    }
    for (std::string_view other : linked) {
      // Every linked field is shown again, dates and others alike.
      RecordToField(other);
    }
  });
}

}  // namespace quandrel
