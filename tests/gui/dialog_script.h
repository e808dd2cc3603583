#pragma once

// Playing the user's part in the program's modal dialogs: DialogScript runs
// every dialog shown through RunModal by the step named for its object name,
// and the small steps a user takes in them (typing over a field, pressing a
// button, typing into a grid cell, reading what a copy dialog offers and
// giving it its range).

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <map>

#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/amount_copy_dialog.h"
#include "gui/schedules/copy_range_dialog.h"
#include "gui/schedules/rate_copy_dialog.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel::testing {

// The step named by a dialog's object name fills fields and presses
// buttons; the dialog's result is what it ends with (Rejected unless OK
// closed it). The object names of the dialogs shown are kept in order.
struct DialogScript {
  std::map<QString, std::function<void(QDialog&)>> steps;
  QStringList shown;

  DialogScript() {
    SetDialogHandler([this](QDialog& dialog) {
      shown << dialog.objectName();
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      if (const auto step = steps.find(dialog.objectName()); step != steps.end()) {
        step->second(dialog);
      }
      const int result = dialog.result();
      dialog.hide();
      return result;
    });
  }
  ~DialogScript() { SetDialogHandler(nullptr); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
};

// Types over a field's text and leaves it.
inline void TypeOver(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

inline void PressButton(QDialog& dialog, const char* objectName) {
  dialog.findChild<QPushButton*>(QString::fromLatin1(objectName))->click();
}

// Fills a copy dialog's range and presses OK.
inline void CopyOver(CopyRangeDialog& dialog, const QString& from, const QString& to) {
  TypeOver(dialog.CopyFromField(), from);
  TypeOver(dialog.CopyToField(), to);
  PressButton(dialog, "btnOK");
}

// What a copy dialog offers: the values it opened with.
inline AmountCopy Offered(const AmountCopyDialog& copy) {
  return {*copy.AmountField()->value(), *copy.IncreaseField()->value(),
          static_cast<std::int32_t>(*copy.CopyFromField()->value()),
          static_cast<std::int32_t>(*copy.CopyToField()->value())};
}
inline RateCopy Offered(const RateCopyDialog& copy) {
  return {*copy.RateField()->value(), static_cast<std::int32_t>(*copy.CopyFromField()->value()),
          static_cast<std::int32_t>(*copy.CopyToField()->value())};
}

// Types into a grid cell and takes the value with Enter.
inline void TypeInGridCell(CashFlowGrid* grid, const QModelIndex& cell, const QString& text) {
  grid->setFocus();
  grid->goToCell(cell.row(), cell.column());
  for (const QChar c : text) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid;
    QTest::keyClicks(target, QString(c));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace quandrel::testing
