/*
 * Builds the Tip of the Day dialog. The constructor parses the tips file into a TipList, lays out
 * an icon, a heading and the tip label, and shows a randomly chosen tip. Next Tip advances from
 * m_index through TipList::NextIndex. The startup check box is preset from SettingsStore and
 * written back in done(), which every close path passes through. ShowTipsDialog runs the dialog
 * modally and reports the setting afterwards.
 */
#include "gui/shell/tips_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <random>

#include "core/foundation/settings_store.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/app_services.h"

namespace quandrel {

TipsDialog::TipsDialog(const QString& tipsFile, SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
  setObjectName(QStringLiteral("frmTips"));
  setWindowTitle(QStringLiteral("Tip of the Day"));
  setModal(true);

  QFile file(tipsFile);
  // A file that cannot be opened leaves m_tips empty; the end of the constructor turns that into a
  // note.
  if (file.open(QIODevice::ReadOnly)) {
    m_tips = TipList::Parse(file.readAll().toStdString());
  }

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  // Scales the inherited size, so a 9 pt font becomes 11.7 pt.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
  heading->setFont(headingFont);

  m_tip = new QLabel(this);
  m_tip->setObjectName(QStringLiteral("lTip"));
  m_tip->setWordWrap(true);
  m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_tip->setMinimumSize(380, 110);
  m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setBackgroundRole(QPalette::Base);
  panel->setAutoFillBackground(true);
  auto* text = new QVBoxLayout;
  text->addWidget(heading);
  text->addWidget(m_tip, 1);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(icon);
  panelLayout->addLayout(text, 1);

  m_showAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
  m_showAtStartup->setChecked(m_settings.ShowTips());

  auto* next = new QPushButton(QStringLiteral("&Next Tip"), this);
  next->setObjectName(QStringLiteral("btnNextTip"));
  auto* more = new QPushButton(QStringLiteral("&More Tips..."), this);
  more->setObjectName(QStringLiteral("btnMoreTips"));
  // Hidden rather than removed, so the object names still resolve through Button().
  more->hide();  // no topics are assigned to these two
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("btnHelp"));
  help->hide();
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_showAtStartup);
  buttons->addStretch(1);
  buttons->addWidget(more);
  buttons->addWidget(help);
  buttons->addWidget(next);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel, 1);
  layout->addLayout(buttons);

  connect(next, &QPushButton::clicked, this, [this] { NextTip(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // With zero or one tip there is nothing to step to, so the button is disabled.
  next->setEnabled(m_tips.Count() > 1);

  if (m_tips.Empty()) {
    m_tip->setText(QStringLiteral("No tips were found in %1.").arg(QDir::toNativeSeparators(tipsFile)));
  } else {
    // The generator is seeded freshly for each dialog, so each opening can start on a different
    // tip.
    std::random_device seed;
    std::mt19937 generator(seed());
    ShowTip(m_tips.RandomIndex(generator));
  }
}

void TipsDialog::ShowTip(std::size_t index) {
  // An out-of-range index is ignored, and m_index and the label keep their values; this also
  // covers an empty list.
  if (index >= m_tips.Count()) {
    return;
  }
  m_index = index;
  m_tip->setText(QString::fromStdString(m_tips.Tip(index)));
}

void TipsDialog::NextTip() {
  // m_index holds the tip last shown, so the step starts from the visible tip, whether it was
  // random or reached by earlier clicks.
  ShowTip(m_tips.NextIndex(m_index));
}

QString TipsDialog::TipText() const {
  return m_tip->text();
}

QPushButton* TipsDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

void TipsDialog::done(int result) {
  // accept, reject and Escape all end in done(), so the check box is saved however the dialog
  // closes. A failing write is reported, and the dialog still closes.
  try {
    m_settings.SetShowTips(m_showAtStartup->isChecked());
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
  }
  QDialog::done(result);
}

bool ShowTipsDialog(QWidget* parent, SettingsStore& settings) {
  TipsDialog dialog(QDir(AppServices::DataFolder()).filePath(QStringLiteral("tips.txt")), settings, parent);
  dialog.exec();
  // The value is read back from the store after done() wrote it, not taken from the check box.
  return settings.ShowTips();
}

}  // namespace quandrel
