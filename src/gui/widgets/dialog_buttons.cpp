/*
 * Builds the right-aligned OK, Cancel and Help row for a small dialog. All three buttons are owned
 * by the dialog, OK is the default button, and each click is wired to accept, reject or the given
 * help callback.
 */
#include "gui/widgets/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

namespace quandrel {

QHBoxLayout* OkCancelHelpRow(QDialog* dialog, std::function<void()> help) {
  const auto button = [dialog](const QString& name, const QString& text) {
    // Parented to the dialog, which owns and deletes the buttons; the row layout is returned for
    // the caller to add.
    auto* b = new QPushButton(text, dialog);
    b->setObjectName(name);
    return b;
  };
  QPushButton* ok = button(QStringLiteral("btnOK"), QStringLiteral("OK"));
  ok->setDefault(true);
  QPushButton* cancel = button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
  QPushButton* helpButton = button(QStringLiteral("btnHelp"), QStringLiteral("&Help"));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addWidget(helpButton);
  // accept() is virtual: a dialog's own check runs.
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // The dialog is the connection's context, so the callback is no longer called once the dialog is
  // destroyed.
  QObject::connect(helpButton, &QPushButton::clicked, dialog, std::move(help));
  return row;
}

}  // namespace quandrel
