// "Einstellungen": the configuration entries grouped on tabs, each with
// its label and value; OK applies them through the checks of reading the
// configuration (text/settings_entries.h) and saves them, or, when a value
// is refused, marks it, names it below and stays open; Cancel changes
// nothing.
#pragma once

#include <QDialog>
#include <map>
#include <vector>

#include "text/settings_entries.h"

class QLabel;
class QLineEdit;

namespace kv5 {

class TForm_settings : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_settings(QWidget* parent = nullptr);

  // The field of an entry by its label ("CAD Ordner"); null when unknown.
  QLineEdit* field(const std::string& label) const;

  void accept() override;

 private:
  std::vector<SettingsEntry> entries_;
  std::map<std::string, QLineEdit*> fields_;  // by label
  QLabel* statusLine_ = nullptr;
};

}  // namespace kv5
