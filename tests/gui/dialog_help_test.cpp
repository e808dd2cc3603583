#include <QDialog>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "gui/calculator/calculator_window.h"
#include "gui/calculator/dialog_help.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;

class DialogHelpTest : public QObject {
  Q_OBJECT

 private slots:
  // A dialog asks through the nearest of its owners that published a
  // calculator context: the topic and the field help go to that context's
  // hooks, with the dialog as the one asking. A nearer context without help,
  // or no context at all, gives the box and no popups.
  void dialogsAskTheNearestPublishedContext() {
    testing::GuiProgram p;
    std::vector<QWidget*> fieldHelp;
    p.launcher.Context().installFieldHelp = [&](QWidget* window) { fieldHelp.push_back(window); };
    QWidget owner;
    PublishCalculatorContext(owner, p.launcher.Context());
    QWidget middle(&owner);
    QDialog dialog(&middle);

    QCOMPARE(PublishedCalculatorContext(&dialog), &p.launcher.Context());
    RequestHelpTopic(350, &dialog);
    InstallDialogFieldHelp(&dialog);
    QCOMPARE(p.helpTopics, std::vector<int>{350});
    QCOMPARE(fieldHelp, std::vector<QWidget*>{&dialog});
    QVERIFY(p.messages.empty());

    const QString none = QStringLiteral("Help is not available yet in this version of Quandrel!.");
    CalculatorContext withoutHelp{p.services, p.launcher.Slots(), {}, nullptr};
    PublishCalculatorContext(middle, withoutHelp);
    RequestHelpTopic(24, &dialog);
    InstallDialogFieldHelp(&dialog);
    QCOMPARE(p.helpTopics, std::vector<int>{350});
    QCOMPARE(fieldHelp.size(), std::size_t{1});
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(p.LastMessage(), none);

    QDialog alone;
    QVERIFY(PublishedCalculatorContext(&alone) == nullptr);
    RequestHelpTopic(24, &alone);
    InstallDialogFieldHelp(&alone);
    QCOMPARE(p.messages.size(), std::size_t{2});
    QCOMPARE(p.LastMessage(), none);
    QCOMPARE(fieldHelp.size(), std::size_t{1});
  }
};

QUANDREL_GUI_TEST(DialogHelpTest);
#include "dialog_help_test.moc"
