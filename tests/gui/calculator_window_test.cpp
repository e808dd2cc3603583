// The window base with what the calculators still to come will use: several
// pages of one record with Prior and Next, a hook when a page is entered (an
// advisor's Results page calculates), check boxes on a page and in an
// Options-page group, a read-only memo, an extended result, and a Calc that
// fails after it began writing results.

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "gui/calculator/calculator_window.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/masked_number_edit.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

CalculationRecord& PageRecord(CalculatorModel& model) {
  return model.Calculation;
}

constexpr FieldSpec kFields[] = {
    MoneyInput("Amount", "&Amount?:"),
    CheckBox("Twice", "&Double it?"),
    MoneyResult("Result", "Result:").OnPage(1),
    NumberResult("Precise", "Precise Result:", "###,###.######", FieldType::ExtendedReal).OnPage(1),
    Memo("Conclusion", "Conclusion:").OnPage(1),
};
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kFields[0], "DefaultAmount"),
    CheckBox("Rounded", "Round the conclusion?", true).InGroup("Other Option(s)"),
};
constexpr PageSpec kPages[] = {{"Inputs", &PageRecord}, {"Results", &PageRecord}};

const CalculatorDefinition& TestDefinition();

class TestModel : public CalculatorModel {
 public:
  explicit TestModel(const ModelServices& services) : CalculatorModel(TestDefinition(), services) {}
  int computed = 0;

 protected:
  // Writes its results before it refuses a negative amount: the base must
  // put the record back.
  void Compute() override {
    ++computed;
    CalculationRecord& r = Calculation;
    const Extended amount = r.Real("Amount");
    const Extended result = amount * (r.Flag("Twice") ? 2 : 1);
    r.SetResult("Result", result);
    r.SetExtended("Precise", result / 3);
    r.SetText("Conclusion", "The result is " + std::to_string(static_cast<long long>(result)) + ".");
    if (amount < 0) {
      RaiseFinanceError(405);
    }
  }
};

const CalculatorDefinition& TestDefinition() {
  static const CalculatorDefinition definition{
      .title = "Test Advisor",
      .fields = kFields,
      .localDefaults = kLocalDefaults,
      .create = &MakeModel<TestModel>,
      .mapping = {.pages = kPages},
  };
  return definition;
}

// An advisor-like window: Prior and Next, and the Results page calculates
// when it is entered.
class TestWindow : public CalculatorWindow {
 public:
  TestWindow(CalculatorContext& context)
      : CalculatorWindow(TestDefinition().create(context.services), context, nullptr) {
    AddPageButtons();
  }
  std::vector<int> entered;

 protected:
  void PageEntered(int index) override {
    entered.push_back(index);
    if (index == 1) {
      Calculate();
    }
  }
};

struct Program {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-window-tests"};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  LauncherSlots openWindows;
  CalculatorContext context{{settings, masks, facts}, openWindows, {}, nullptr};
  std::vector<QString> messages;

  Program() {
    SetMessageHandler([this](QWidget*, MessageKind, const QString& text) { messages.push_back(text); });
  }
  ~Program() { SetMessageHandler(nullptr); }
};

}  // namespace

class CalculatorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesOfOneRecordWithPriorNextAndAnEnteredHook() {
    Program p;
    auto* w = new TestWindow(p.context);
    w->Open(1, {});
    QTabWidget* pages = w->Pages();
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QStringLiteral("Inputs"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Results"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Options"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("tsResults"));
    // Each field is on its own page.
    QVERIFY(pages->widget(0)->isAncestorOf(w->FieldWidget("Amount")));
    QVERIFY(pages->widget(1)->isAncestorOf(w->FieldWidget("Conclusion")));
    QPushButton* prior = w->Button("btnPrior");
    QPushButton* next = w->Button("btnNext");
    QVERIFY(!prior->isEnabled());
    QVERIFY(next->isEnabled());

    static_cast<MaskedNumberEdit*>(w->FieldWidget("Amount"))->setValue(150);
    static_cast<QCheckBox*>(w->FieldWidget("Twice"))->setChecked(true);
    next->click();
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(prior->isEnabled());
    QVERIFY(!next->isEnabled());
    QCOMPARE(w->entered, std::vector<int>{1});
    QCOMPARE(static_cast<MaskedNumberEdit*>(w->FieldWidget("Result"))->value().value_or(0), 300.0);
    QCOMPARE(static_cast<QPlainTextEdit*>(w->FieldWidget("Conclusion"))->toPlainText(),
             QStringLiteral("The result is 300."));
    QVERIFY(static_cast<QPlainTextEdit*>(w->FieldWidget("Conclusion"))->isReadOnly());
    // The extended result is kept whole in the record.
    QCOMPARE(w->Model().Calculation.ExtendedValue("Precise"), static_cast<Extended>(300) / 3);
    prior->click();
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(p.messages.empty());
    delete w;
  }

  void aFailedCalcPutsTheRecordAndThePageBack() {
    Program p;
    auto* w = new TestWindow(p.context);
    w->Open(1, {});
    auto* amount = static_cast<MaskedNumberEdit*>(w->FieldWidget("Amount"));
    amount->setValue(40);
    QVERIFY(w->CalcNow());
    amount->setValue(-5);
    QVERIFY(!w->CalcNow());
    QCOMPARE(p.messages.size(), std::size_t{1});
    const CalculationRecord& r = w->Model().Calculation;
    // The results of the failed Calc are gone; the input as typed was taken.
    QCOMPARE(r.Real("Result"), 40.0);
    QCOMPARE(r.Text("Conclusion"), std::string("The result is 40."));
    QCOMPARE(static_cast<MaskedNumberEdit*>(w->FieldWidget("Result"))->value().value_or(0), 40.0);
    QCOMPARE(r.Real("Amount"), -5.0);
    delete w;
  }

  void checkBoxesOfTheOptionsGroupAreStoredAsBooleans() {
    Program p;
    auto* w = new TestWindow(p.context);
    w->Open(1, {});
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    auto* group = w->findChild<QGroupBox*>(QStringLiteral("gbOtherOptions"));
    QVERIFY(group != nullptr);
    QCOMPARE(group->title(), QStringLiteral("Other Option(s)"));
    auto* rounded = qobject_cast<QCheckBox*>(w->OptionFields().Widget("Rounded"));
    QVERIFY(rounded != nullptr);
    QVERIFY(group->isAncestorOf(rounded));
    QVERIFY(rounded->isChecked());  // the publisher's value
    // The group is not a local default: it stays enabled with "Last entered
    // calculation".
    QVERIFY(rounded->isEnabled());
    rounded->setChecked(false);
    w->Pages()->setCurrentIndex(0);  // leaving the page writes the options
    const std::string key = std::string(kSettingsRootKey) + "\\Test Advisor";
    QCOMPARE(p.backend.ValueType(key, "DefaultRound the conclusion?"), SettingsValueType::Boolean);
    QCOMPARE(p.backend.ReadBoolean(key, "DefaultRound the conclusion?"), std::optional<bool>(false));
    delete w;
  }
};

QUANDREL_GUI_TEST(CalculatorWindowTest);
#include "calculator_window_test.moc"
