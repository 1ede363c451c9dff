#include "app/qt/invalid_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace kv5 {

namespace {
constexpr const char* kMarkProperty = "kv5Invalid";
constexpr const char* kMarkStyle = "QLineEdit { background: #ffc8c8; }";
}  // namespace

QLabel* AddFormStatusLine(QWidget* form) {
  auto* line = new QLabel(form);
  line->setObjectName("Label_status");
  line->setStyleSheet("QLabel { color: #b00000; }");
  line->setWordWrap(true);
  return line;
}

void MarkInvalidFields(QWidget* form, const std::vector<InvalidField>& invalid,
                       QLabel* statusLine) {
  for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
    bool bad = false;
    for (const InvalidField& f : invalid)
      if (edit->objectName().toStdString() == f.component) bad = true;
    if (bad == edit->property(kMarkProperty).toBool()) continue;
    edit->setProperty(kMarkProperty, bad);
    edit->setStyleSheet(bad ? kMarkStyle : "");
  }
  if (statusLine) statusLine->setText(QString::fromStdString(InvalidFieldsText(invalid)));
}

}  // namespace kv5
