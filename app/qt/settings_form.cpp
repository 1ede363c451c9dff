#include "app/qt/settings_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/configuration_commands.h"
#include "model/program_flags.h"
#include "text/configuration.h"

namespace kv5 {

namespace {
constexpr const char* kRefusedStyle = "QLineEdit { background: #ffc8c8; }";
}

TForm_settings::TForm_settings(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm_settings");
  setWindowTitle("Einstellungen");
  setModal(true);
  resize(640, 520);
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("TabControl_settings");
  layout->addWidget(tabs);

  entries_ = CurrentSettingsEntries();
  std::map<std::string, QFormLayout*> groups;
  for (const char* group : {"Allgemein", "Ordner", "Drucken", "Grafik", "CAD"}) {
    auto* scroll = new QScrollArea(tabs);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    groups[group] = new QFormLayout(page);
    scroll->setWidget(page);
    tabs->addTab(scroll, group);
  }
  for (const SettingsEntry& e : entries_) {
    QFormLayout* form = groups.count(e.group) ? groups[e.group] : groups["Allgemein"];
    auto* edit = new QLineEdit(QString::fromStdString(e.value));
    edit->setObjectName(QString("Edit_setting%1").arg(e.index));
    form->addRow(QString::fromStdString(e.label), edit);
    fields_[e.label] = edit;
  }

  statusLine_ = new QLabel(this);
  statusLine_->setObjectName("Label_status");
  statusLine_->setStyleSheet("QLabel { color: #b00000; }");
  statusLine_->setWordWrap(true);
  layout->addWidget(statusLine_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("Button_ok");
  QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
  cancel->setObjectName("Button_cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TForm_settings::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TForm_settings::reject);
}

QLineEdit* TForm_settings::field(const std::string& label) const {
  auto it = fields_.find(label);
  return it == fields_.end() ? nullptr : it->second;
}

void TForm_settings::accept() {
  // Only the entries changed here are applied (and checked).
  std::vector<SettingsEntry> typed;
  for (SettingsEntry e : entries_) {
    const std::string text = fields_.at(e.label)->text().toStdString();
    if (text == e.value) continue;
    e.value = text;
    typed.push_back(e);
  }
  const std::vector<std::string> refused = ApplySettingsEntries(typed);
  for (const SettingsEntry& e : typed) {
    bool bad = false;
    for (const std::string& r : refused)
      if (r.rfind(e.label + ": ", 0) == 0) bad = true;
    fields_.at(e.label)->setStyleSheet(bad ? kRefusedStyle : "");
  }
  if (!refused.empty()) {
    QString text;
    for (const std::string& r : refused)
      text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(r);
    statusLine_->setText(text);
    return;
  }
  abortFlag = false;
  SaveConfiguration();  // kept for the next start
  abortFlag = false;
  QDialog::accept();
}

}  // namespace kv5
