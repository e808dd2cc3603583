#include "gui/calculator/calculator_window.h"

#include <algorithm>
#include <stdexcept>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/calculator/schedule_csv.h"
#include "core/foundation/date_arithmetic.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/schedule_table_model.h"

namespace quandrel {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct ButtonSpec {
  const char* objectName;
  const char* caption;
  const char* hint;
};

// In the row's order; the hints are shown when button hints are on.
constexpr ButtonSpec kButtons[] = {
    {"btnCalc", "&Calc", "Calculate [Alt][C]"},
    {"btnCopy", "Cop&y", "Copy to clipboard."},
    {"btnPrint", "&Print", "Print schedule [Ctrl][P]"},
    {"btnUndo", "&Undo", "Undo changes since last calculation."},
    {"btnReset", "R&eset", "Set to application's defaults."},
    {"btnHelp", "&Help", "Help [F1]"},
    {"btnClose", "Close", "Close [Esc]"},
};

// The object name of a page after the first: "ts" and its caption's letters.
QString PageObjectName(std::string_view caption) {
  QString name = QStringLiteral("ts");
  for (const QChar c : Q(caption)) {
    if (c.isLetterOrNumber()) {
      name += c;
    }
  }
  return name;
}

}  // namespace

CalculatorWindow::CalculatorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context,
                                   QWidget* parent)
    : QDialog(parent),
      m_model(std::move(model)),
      m_context(context),
      m_calcFields(m_model->Services().facts, m_model->Services().masks, this),
      m_optionFields(m_model->Services().facts, m_model->Services().masks, this) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::WindowMinimizeButtonHint);
  setSizeGripEnabled(false);
  const CalculatorDefinition& definition = m_model->Definition();
  setWindowTitle(Q(definition.title) + QStringLiteral(" 1"));
  if (!definition.button.empty()) {
    setObjectName(QStringLiteral("calc") + Q(definition.button));
  }

  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(8, 8, 8, 0);
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl1"));
  m_pages->setUsesScrollButtons(false);  // every page's tab in sight
  const auto pages = definition.mapping.pages;
  const std::size_t count = pages.empty() ? 1 : pages.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view caption = pages.empty() ? kCalculatorPageCaption : pages[i].caption;
    auto* page = new QWidget;
    page->setObjectName(i == 0 ? QStringLiteral("tsCalculator") : PageObjectName(caption));
    m_pages->addTab(page, Q(caption));
  }
  auto* optionsPage = new QWidget;
  optionsPage->setObjectName(QStringLiteral("tsOptions"));
  m_pages->addTab(optionsPage, QStringLiteral("Options"));
  m_layout->addWidget(m_pages);
  BuildButtons();
  if (definition.mapping.dataFile.save != nullptr && definition.mapping.dataFile.load != nullptr) {
    BuildFileActions();
  }
  m_status = new QStatusBar(this);
  m_status->setSizeGripEnabled(false);
  m_layout->addWidget(m_status);

  connect(&m_calcFields, &FieldBinder::fieldEdited, this, [this](const QString& id) {
    const std::string field = id.toStdString();
    FieldEdited(field);
  });
}

CalculatorWindow::~CalculatorWindow() = default;

int CalculatorWindow::OptionsPageIndex() const {
  return m_pages->count() - 1;
}

// ---- Layout ----------------------------------------------------------------------

void CalculatorWindow::BuildButtons() {
  m_buttonRow = new QHBoxLayout;
  m_buttonRow->setSpacing(6);
  const std::function<void()> actions[] = {
      [this] { CalcNow(); },  [this] { CopyNow(); }, [this] { PrintNow(); }, [this] { UndoNow(); },
      [this] { ResetNow(); }, [this] { HelpNow(); }, [this] { close(); },
  };
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonSpec& spec = kButtons[i];
    AddButton(spec.objectName, QString::fromUtf8(spec.caption), QString::fromUtf8(spec.hint), actions[i], {});
  }
  m_buttons["btnCalc"]->setDefault(true);
  auto* print = new QShortcut(QKeySequence::Print, this);
  connect(print, &QShortcut::activated, this, [this] { PrintNow(); });
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [this] { HelpNow(); });
  m_shortcuts = {print, help};
  m_layout->addLayout(m_buttonRow);
}

QPushButton* CalculatorWindow::AddButton(const char* objectName, const QString& caption, const QString& hint,
                                         std::function<void()> action, std::string_view after) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromUtf8(objectName));
  button->setAutoDefault(false);
  button->setProperty("hint", hint);
  button->setStatusTip(hint);
  connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  int at = m_buttonRow->count();
  if (QPushButton* before = Button(after)) {
    at = m_buttonRow->indexOf(before) + 1;
  }
  m_buttonRow->insertWidget(at, button);
  m_buttons.emplace(objectName, button);
  return button;
}

void CalculatorWindow::AddPageButtons() {
  AddButton(
      "btnPrior", QStringLiteral("&Prior"), QStringLiteral("Prior page"), [this] { MovePage(-1); },
      "btnClose");
  AddButton(
      "btnNext", QStringLiteral("Ne&xt"), QStringLiteral("Next page"), [this] { MovePage(1); }, "btnPrior");
  UpdatePageButtons(m_pages->currentIndex());
}

void CalculatorWindow::UpdatePageButtons(int index) {
  const int options = OptionsPageIndex();
  if (QPushButton* prior = Button("btnPrior")) {
    prior->setEnabled(index > 0 && index < options);
  }
  if (QPushButton* next = Button("btnNext")) {
    next->setEnabled(index < options - 1);
  }
}

void CalculatorWindow::MovePage(int step) {
  const int to = m_pages->currentIndex() + step;
  if (to >= 0 && to < OptionsPageIndex()) {
    m_pages->setCurrentIndex(to);
  }
}

QMenuBar* CalculatorWindow::MenuBar() {
  if (m_menuBar == nullptr) {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu"));
    m_layout->setMenuBar(m_menuBar);
  }
  return m_menuBar;
}

QAction* CalculatorWindow::AddMenuAction(QMenu* menu, const char* objectName, const QString& text,
                                         const QKeySequence& keys, std::function<void()> action) {
  QAction* item = menu->addAction(text, this, [action = std::move(action)] { action(); });
  item->setObjectName(QString::fromUtf8(objectName));
  if (!keys.isEmpty()) {
    item->setShortcut(keys);
    for (QShortcut* shortcut : m_shortcuts) {
      if (shortcut->key() == keys) {
        shortcut->setEnabled(false);
      }
    }
  }
  return item;
}

QAction* CalculatorWindow::AddExportCsvAction(const QString& text) {
  auto* file = MenuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
  if (file == nullptr) {
    return nullptr;
  }
  QAction* exportCsv = file->addAction(text, this, [this] {
    const QString path = SaveFileDialog(this, QStringLiteral("csv"), QStringLiteral("Comma separated values"),
                                        QString::fromStdString(m_model->Services().settings.DataPath()));
    if (!path.isEmpty()) {
      ExportScheduleCsv(path);
    }
  });
  exportCsv->setObjectName(QStringLiteral("mnuExportCsv"));
  return exportCsv;
}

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
  int at = 0;
  for (const std::string_view name : order) {
    if (QPushButton* button = Button(name)) {
      m_buttonRow->removeWidget(button);
      m_buttonRow->insertWidget(at++, button);
    }
  }
}

QGroupBox* CalculatorWindow::AddOptionGroup(const QString& title, const char* objectName) {
  QWidget* page = m_pages->widget(OptionsPageIndex());
  auto* group = new QGroupBox(title, page);
  group->setObjectName(QString::fromUtf8(objectName));
  // Below the local defaults, above the stretch at the end.
  m_optionsLayout->insertWidget(m_optionsLayout->count() - 1, group);
  return group;
}

int CalculatorWindow::LayOutFields(std::span<const FieldSpec> fields, QGridLayout* grid, int row,
                                   QWidget* parent) {
  QWidget* options = m_pages->widget(OptionsPageIndex());
  const bool optionsPage = parent == options || options->isAncestorOf(parent);
  FieldBinder& binder = optionsPage ? m_optionFields : m_calcFields;
  const CalculationRecord& record = optionsPage ? m_model->Options.localDefaults : m_model->Calculation;
  // A rule above the first result of a grid, however many calls lay it out.
  if (grid != m_rulesGrid) {
    m_rulesGrid = grid;
    m_resultsStarted = false;
  }
  for (const FieldSpec& spec : fields) {
    if (spec.kind == FieldKind::Weekday) {
      continue;  // shown by its date field
    }
    if (spec.kind == FieldKind::Result && !m_resultsStarted) {
      m_resultsStarted = true;
      auto* rule = new QFrame(parent);
      rule->setFrameShape(QFrame::HLine);
      rule->setFrameShadow(QFrame::Sunken);
      grid->addWidget(rule, row++, 0, 1, 2);
    }
    QWidget* widget = binder.MakeWidget(spec, parent);
    if (spec.type == FieldType::Boolean) {
      grid->addWidget(widget, row, 0, 1, 2);  // the box carries its caption
    } else if (spec.kind == FieldKind::Sentence) {
      grid->addWidget(widget, row, 0, 1, 2);  // a line of its own across the page, centred
    } else {
      const QString caption = QString::fromStdString(record.Captions[record.IndexOf(spec.id)]);
      grid->addWidget(FieldBinder::MakeLabel(spec, caption, widget, parent), row, 0,
                      Qt::AlignLeft | Qt::AlignVCenter);
      grid->addWidget(widget, row, 1);
    }
    if (spec.kind == FieldKind::Solved && !optionsPage) {
      auto* mark = new QLabel(QStringLiteral("*"), parent);
      mark->setObjectName(QStringLiteral("ast") + Q(spec.id));
      mark->setToolTip(QStringLiteral("Solved for by the last calculation."));
      QFont bold = mark->font();
      bold.setBold(true);
      mark->setFont(bold);
      QSizePolicy keep = mark->sizePolicy();
      keep.setRetainSizeWhenHidden(true);  // the page keeps its layout when a mark shows
      mark->setSizePolicy(keep);
      mark->setVisible(false);
      grid->addWidget(mark, row, 2);
      m_solvedMarks.emplace(std::string(spec.id), mark);
    }
    ++row;
  }
  return row;
}

void CalculatorWindow::BuildFileActions() {
  AddButton("btnSave", QStringLiteral("&Save"), QStringLiteral("Save data [Alt][S]"),
            [this] { SaveWithDialog(); });
  AddButton(
      "btnLoad", QStringLiteral("&Load"), QStringLiteral("Load data from disk [Alt][L]"),
      [this] { LoadWithDialog(); }, "btnSave");
  QMenu* file = MenuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  AddMenuAction(file, "mnuLoad", QStringLiteral("&Load..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                [this] { LoadWithDialog(); });
  AddMenuAction(file, "mnuSave", QStringLiteral("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                [this] { SaveWithDialog(); });
  AddMenuAction(file, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { PrintNow(); });
  file->addSeparator();
  AddMenuAction(file, "mnuExit", QStringLiteral("E&xit\tEsc"), {}, [this] { close(); });
}

bool CalculatorWindow::SaveToFile(const QString& path) {
  return RunGuarded([this, &path] {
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
    m_recordSolved = m_solutionShown = false;
    RunGuarded([this] { ShowCalculation(); });
    m_status->showMessage(QStringLiteral("Loaded %1").arg(path), 5000);
  }
  return loaded;
}

void CalculatorWindow::RememberDataFolder(const QString& chosenFile) {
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
  if (m_scheduleRows == nullptr) {
    return;
  }
  // The model's rows as they are now: computed, cleared by a change of the
  // inputs, loaded or reset.
  const ScheduleSpec& schedule = m_model->Definition().mapping.schedule;
  m_scheduleRows->SetSource(schedule.source(*m_model));
  m_scheduleView->resizeColumnsToContents();
}

void CalculatorWindow::BuildPage(int index, QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  grid->setColumnStretch(1, 1);
  const CalculatorDefinition& definition = m_model->Definition();
  // The specs laid out are the table's own (the binder keeps pointers).
  const auto fields = m_model->Calculation.Fields();
  int rows = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].page != index) {
      continue;
    }
    rows = LayOutFields(fields.subspan(i, 1), grid, rows, page);
    const bool noteFollows =
        fields[i].id == definition.pageNoteAfter ||
        std::find(definition.pageNoteAfterEach.begin(), definition.pageNoteAfterEach.end(), fields[i].id) !=
            definition.pageNoteAfterEach.end();
    if (!definition.pageNote.empty() && noteFollows) {
      auto* note = new QLabel(Q(definition.pageNote), page);
      note->setObjectName(QStringLiteral("lPageNote"));
      grid->addWidget(note, rows++, 0, 1, 2);
    }
  }
  if (index == 0 && definition.mapping.schedule.source != nullptr && !definition.mapping.schedule.ownPage) {
    // The schedule below the fields: read-only, cells written as they show.
    m_scheduleRows = new ScheduleTableModel(this);
    m_scheduleView = new QTableView(page);
    m_scheduleView->setObjectName(QStringLiteral("sgSchedule"));
    m_scheduleView->setModel(m_scheduleRows);
    m_scheduleView->verticalHeader()->hide();
    m_scheduleView->verticalHeader()->setDefaultSectionSize(m_scheduleView->fontMetrics().height() + 6);
    m_scheduleView->setSelectionMode(QAbstractItemView::NoSelection);
    m_scheduleView->setMinimumHeight(180);
    grid->addWidget(m_scheduleView, rows++, 0, 1, 3);
    grid->setRowStretch(rows - 1, 1);
    return;
  }
  grid->setRowStretch(rows, 1);
}

void CalculatorWindow::BuildOptionsPage(QWidget* page) {
  m_optionsLayout = new QVBoxLayout(page);
  auto* openGroup = new QGroupBox(QStringLiteral(" &When calculator opens use : "), page);
  auto* openLayout = new QVBoxLayout(openGroup);
  m_rbLastCalc = new QRadioButton(QStringLiteral("Last entered calculation"), openGroup);
  m_rbLastCalc->setObjectName(QStringLiteral("rbLastCalc"));
  m_rbDefaults = new QRadioButton(QStringLiteral("Defaults"), openGroup);
  m_rbDefaults->setObjectName(QStringLiteral("rbDefaults"));
  openLayout->addWidget(m_rbLastCalc);
  openLayout->addWidget(m_rbDefaults);

  m_defaultsGroup = new QGroupBox(QStringLiteral(" &Defaults are : "), page);
  auto* defaultsLayout = new QVBoxLayout(m_defaultsGroup);
  m_rbLocal = new QRadioButton(QStringLiteral("Local"), m_defaultsGroup);
  m_rbLocal->setObjectName(QStringLiteral("rbLocal"));
  m_rbGlobal = new QRadioButton(QStringLiteral("Global"), m_defaultsGroup);
  m_rbGlobal->setObjectName(QStringLiteral("rbGlobal"));
  m_rbPublisher = new QRadioButton(QStringLiteral("Publisher's"), m_defaultsGroup);
  m_rbPublisher->setObjectName(QStringLiteral("rbPublisher"));
  defaultsLayout->addWidget(m_rbLocal);
  defaultsLayout->addWidget(m_rbGlobal);
  defaultsLayout->addWidget(m_rbPublisher);

  auto* top = new QHBoxLayout;
  top->addWidget(openGroup);
  top->addWidget(m_defaultsGroup);
  m_optionsLayout->addLayout(top);

  m_localGroup = new QGroupBox(QStringLiteral("Local Defaults"), page);
  m_localGroup->setObjectName(QStringLiteral("gbLocalDefaults"));
  auto* grid = new QGridLayout(m_localGroup);
  grid->setHorizontalSpacing(16);
  grid->setColumnStretch(1, 1);
  m_optionsLayout->addWidget(m_localGroup);
  m_optionsLayout->addStretch(1);

  // The local defaults in their group, the options of each named group in a
  // group of its own ("Other Option(s)").
  const auto fields = m_model->Options.localDefaults.Fields();
  int row = 0;
  std::map<std::string_view, std::pair<QGridLayout*, int>> groups;  // the group's grid and next row
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldSpec& spec = fields[i];
    if (spec.group.empty()) {
      row = LayOutFields(fields.subspan(i, 1), grid, row, m_localGroup);
      continue;
    }
    auto& [box, next] = groups[spec.group];
    if (box == nullptr) {
      QString name = QStringLiteral("gb");
      for (const QChar c : Q(spec.group)) {
        if (c.isLetterOrNumber()) {
          name += c;
        }
      }
      QGroupBox* group = AddOptionGroup(Q(spec.group), name.toUtf8().constData());
      box = new QGridLayout(group);
      box->setHorizontalSpacing(16);
      box->setColumnStretch(1, 1);
    }
    // A check box carries its caption; any other option has its label.
    next = LayOutFields(fields.subspan(i, 1), box, next, box->parentWidget());
  }
  if (row == 0) {
    m_localGroup->hide();  // no local defaults: the page keeps the opening rule
  }

  for (QRadioButton* radio : {m_rbLastCalc, m_rbDefaults, m_rbLocal, m_rbGlobal, m_rbPublisher}) {
    connect(radio, &QRadioButton::clicked, this, [this] { ApplyEnablingRule(); });
  }
}

void CalculatorWindow::BuildPages() {
  for (int i = 0; i < OptionsPageIndex(); ++i) {
    BuildPage(i, m_pages->widget(i));
  }
  for (const FieldSpec& spec : m_model->Calculation.Fields()) {
    if (auto* box = qobject_cast<QCheckBox*>(m_calcFields.Widget(spec.enabledWhile))) {
      connect(box, &QCheckBox::toggled, this, [this] { ApplyFieldEnabling(); });
    }
  }
  if (!m_solvedMarks.empty() && m_model->Definition().solvedMarkGoesStale) {
    // Any keystroke or choice of the user's makes the page differ from what
    // was solved.
    m_calcFields.ForEach([this](const FieldSpec& spec, QWidget* widget) {
      if (spec.IsReadOnly()) {
        return;
      }
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this] { PageDiffersFromSolution(); });
      } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this] { PageDiffersFromSolution(); });
      }
    });
    connect(&m_calcFields, &FieldBinder::fieldEdited, this, [this] { PageDiffersFromSolution(); });
  }
  BuildOptionsPage(m_pages->widget(OptionsPageIndex()));
  ConnectFields();
  connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { OnPageChanged(index); });
  m_built = true;
}

void CalculatorWindow::ApplyHints(bool show) {
  for (auto& [name, button] : m_buttons) {
    const QString hint = button->property("hint").toString();
    button->setToolTip(show ? hint : QString());
    button->setStatusTip(hint);
  }
}

void CalculatorWindow::ApplyEnablingRule() {
  const bool defaults = m_rbDefaults->isChecked();
  m_defaultsGroup->setEnabled(defaults);
  for (QRadioButton* radio : {m_rbLocal, m_rbGlobal, m_rbPublisher}) {
    radio->setEnabled(defaults);
  }
  const bool local = defaults && m_rbLocal->isChecked();
  m_localGroup->setEnabled(local);
  m_optionFields.ForEach([local](const FieldSpec& spec, QWidget* widget) {
    if (spec.group.empty()) {
      widget->setEnabled(local);
    }
  });
}

QWidget* CalculatorWindow::FieldWidget(std::string_view id) const {
  if (QWidget* widget = m_calcFields.Widget(id)) {
    return widget;
  }
  return m_optionFields.Widget(id);
}

QPushButton* CalculatorWindow::Button(std::string_view objectName) const {
  const auto found = m_buttons.find(objectName);
  return found == m_buttons.end() ? nullptr : found->second;
}

void CalculatorWindow::ShowSolvedMark() {
  const std::string_view solved = m_model->SolvedField();
  const bool current = m_solutionShown || !m_model->Definition().solvedMarkGoesStale;
  for (auto& [id, mark] : m_solvedMarks) {
    mark->setVisible(id == solved);
    mark->setStyleSheet(current ? QStringLiteral("color: #008000;") : QStringLiteral("color: #d00000;"));
    mark->setProperty("current", current);
  }
}

void CalculatorWindow::PageDiffersFromSolution() {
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
  m_calcFields.ShowFrom(record);
  ShowSolvedMark();
  ShowSchedule();
  ApplyFieldEnabling();
  // A caption a calculation changed (the span of the net cash flow).
  for (std::size_t i = 0; i < record.Size(); ++i) {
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
  m_model->Options.openWith = m_rbDefaults->isChecked() ? OpenWith::Defaults : OpenWith::LastEntered;
  m_model->Options.defaultsFrom = m_rbLocal->isChecked()    ? DefaultsFrom::Local
                                  : m_rbGlobal->isChecked() ? DefaultsFrom::Global
                                                            : DefaultsFrom::Publisher;
}

void CalculatorWindow::OptionsToForm() {
  const OptionsRecord& options = m_model->Options;
  m_optionFields.ShowFrom(options.localDefaults);
  (options.openWith == OpenWith::LastEntered ? m_rbLastCalc : m_rbDefaults)->setChecked(true);
  switch (options.defaultsFrom) {
    case DefaultsFrom::Local:
      m_rbLocal->setChecked(true);
      break;
    case DefaultsFrom::Global:
      m_rbGlobal->setChecked(true);
      break;
    case DefaultsFrom::Publisher:
      m_rbPublisher->setChecked(true);
      break;
  }
  ApplyEnablingRule();
}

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

std::string CalculatorWindow::PositionKey() const {
  return SettingsStore::WindowKeyName(m_model->Definition().title, m_instance);
}

void CalculatorWindow::Open(int instance, const WindowFlags& flags) {
  if (!m_built) {
    BuildPages();
  }
  m_instance = instance;
  m_flags = flags;
  const QString caption = Q(m_model->Definition().title) + QLatin1Char(' ') + QString::number(instance);
  setWindowTitle(caption);
  m_model->SetTitle(caption.toStdString());

  SettingsStore& settings = m_model->Services().settings;
  if (flags.restorePositions) {
    settings.SetCurrentKey(PositionKey());
    const WindowPosition at = settings.RestorePosition({x(), y()});
    move(at.Left, at.Top);
  }

  // A calculator that remembers its page reopens on it.
  int page = 0;
  if (const auto setting = m_model->Definition().pageSetting) {
    const std::int32_t stored = settings.Integer(*setting);
    page = stored >= 0 && stored < OptionsPageIndex() ? stored : 0;
  }
  m_lastPage = page;
  m_model->SetActivePage(page);
  m_pages->setCurrentIndex(page);
  m_model->LoadOptions();
  OptionsToForm();
  m_model->ApplyOpeningRule(m_context.openWindows.LastCalculated(KeyName()));
  OptionsToForm();  // a failed load may have changed the rule
  ShowCalculation();
  ApplyHints(flags.showButtonHints);
  AfterOpen();
  adjustSize();
  show();
  for (const FieldSpec& spec : m_model->Calculation.Fields()) {
    if (spec.kind == FieldKind::Input) {
      if (QWidget* first = FieldWidget(spec.id)) {
        first->setFocus();
      }
      break;
    }
  }
  emit windowOpened(this, caption);
}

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
      if (spec.page == index && (spec.kind == FieldKind::Input || spec.kind == FieldKind::Solved)) {
        if (QWidget* first = m_calcFields.Widget(spec.id); first != nullptr && previous != index) {
          first->setFocus();
        }
        break;
      }
    }
  }
  if (previous == options && index != options) {
    RunGuarded([this] {
      FormToOptions();
      m_model->SaveOptions();
    });
    RunGuarded([this] { OptionsPageLeft(); });
  } else if (index == options) {
    RunGuarded([this] {
      m_model->LoadOptions();
      OptionsToForm();
    });
  }
  UpdatePageButtons(index);
  RunGuarded([this, index] { PageEntered(index); });
}

void CalculatorWindow::reject() {
  close();
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  if (!m_closing) {
    m_closing = true;
    // The options page's edits are kept as when the page is left.
    if (m_pages->currentIndex() == OptionsPageIndex()) {
      RunGuarded([this] {
        FormToOptions();
        m_model->SaveOptions();
      });
    }
    RunGuarded([this] {
      if (m_model->Options.openWith == OpenWith::LastEntered) {
        m_model->SaveLastCalculation();  // the record as last taken from the page
      }
      if (const auto setting = m_model->Definition().pageSetting) {
        m_model->Services().settings.SetInteger(*setting, m_model->ActivePage());
      }
      if (m_flags.savePositions) {
        SettingsStore& settings = m_model->Services().settings;
        settings.SetCurrentKey(PositionKey());
        settings.SavePosition({x(), y()});
      }
    });
    m_context.openWindows.ClearLastCalculated(KeyName(), &m_model->Calculation);
    m_context.openWindows.Release(KeyName(), m_instance);
    emit windowClosing(this);
  }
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
    const bool options = m_pages->currentIndex() == OptionsPageIndex() && definition.optionsHelpTopic != 0;
    m_context.showHelp(options ? definition.optionsHelpTopic : definition.helpTopic, this);
  } else {
    ShowInformationBox(this, QStringLiteral("Help is not available yet in this version of Quandrel!."));
  }
}

void CalculatorWindow::Calculate() {
  TakePage();
  try {
    m_model->Calculate();
  } catch (...) {
    m_recordSolved = m_solutionShown = false;
    ShowCalculation();  // what the calculator keeps on failure
    throw;
  }
  m_recordSolved = m_solutionShown = true;
  ShowCalculation();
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
  OptionsToForm();
  ShowCalculation();
}

void CalculatorWindow::FieldEdited(std::string_view id) {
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
    if (!note.empty()) {
      m_status->showMessage(QString::fromStdString(note), 5000);
      return;
    }
    for (std::string_view other : linked) {
      RecordToField(other);
    }
  });
}

}  // namespace quandrel
