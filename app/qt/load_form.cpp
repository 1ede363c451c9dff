#include "app/qt/load_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt/command_buttons.h"
#include "app/qt/invalid_fields.h"

namespace kv5 {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

void ShowText(QLineEdit* edit, const std::string& text) {
  // Only a changed text is set, so the cursor stays where the person types.
  if (edit->text().toStdString() != text) edit->setText(Q(text));
}

}  // namespace

TForm_kv1last::TForm_kv1last(LoadFormHooks hooks, QWidget* parent) : QDialog(parent) {
  setObjectName("TForm_kv1last");
  setWindowTitle(Q(LoadDialog::Caption()));
  setModal(true);
  logic_.showStartView = std::move(hooks.showStartView);
  logic_.showHelp = std::move(hooks.showHelp);

  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  auto* grid = new QGridLayout;
  columns->addLayout(grid, 1);
  auto row = [this, grid](int r, const char* label, const char* name, const char* unit) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* text = new QLabel(label, this);
    text->setBuddy(edit);
    grid->addWidget(text, r, 0);
    grid->addWidget(edit, r, 1);
    if (unit) grid->addWidget(new QLabel(unit, this), r, 3);
    return edit;
  };
  Edit_t = row(0, "Nenndrehmoment T1", "Edit_t", "Nm");
  Edit_p = row(1, "Nennleistung P", "Edit_p", "kW");
  Edit_n1 = row(2, "Drehzahl Rad 1", "Edit_n1", "1/min");
  Edit_fb = row(3, "Anwendungsfaktor KA", "Edit_fb", nullptr);
  auto* proposeKa = new QPushButton("<", this);
  proposeKa->setObjectName("Button_fb");
  proposeKa->setAutoDefault(false);
  proposeKa->setFixedWidth(28);
  grid->addWidget(proposeKa, 3, 2);
  auto* kaHelp = new QPushButton("?", this);
  kaHelp->setObjectName("Button_fbhelp");
  kaHelp->setAutoDefault(false);
  kaHelp->setFixedWidth(28);
  grid->addWidget(kaHelp, 3, 3);

  auto* derived = new QGroupBox(this);
  derived->setObjectName("RadioGroup_tpn");
  auto* derivedColumn = new QVBoxLayout(derived);
  RadioGroup_tpn = new QButtonGroup(this);
  const char* names[] = {"T", "P", "n"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(names[i], derived);
    RadioGroup_tpn->addButton(b, i);
    derivedColumn->addWidget(b);
  }
  columns->addWidget(derived);

  // Extended strength rating: materials, fit of the pin, minimum safeties.
  auto* rating = new QGroupBox("Festigkeitsnachweis", this);
  rating->setObjectName("GroupBox_festigkeit");
  auto* ratingGrid = new QGridLayout(rating);
  const std::vector<std::string> materials = LoadDialog::MaterialNames();
  auto material = [rating, ratingGrid, &materials](int r, const char* label, const char* name) {
    auto* box = new QComboBox(rating);
    box->setObjectName(name);
    for (const std::string& m : materials) box->addItem(Q(m));
    auto* text = new QLabel(label, rating);
    text->setBuddy(box);
    ratingGrid->addWidget(text, r, 0);
    ratingGrid->addWidget(box, r, 1);
    return box;
  };
  ComboBox_bolzen = material(0, "Werkstoff Bolzen", "ComboBox_bolzen");
  ComboBox_bleche = material(1, "Werkstoff Bleche", "ComboBox_bleche");
  ComboBox_rad1 = material(2, "Werkstoff Rad 1", "ComboBox_rad1");
  ComboBox_welle = material(3, "Werkstoff Wellen", "ComboBox_welle");
  auto* fit = new QGroupBox("Bolzensitz", rating);
  fit->setObjectName("RadioGroup_sitz");
  auto* fitRow = new QHBoxLayout(fit);
  RadioGroup_sitz = new QButtonGroup(this);
  const char* fits[] = {"Spiel", "in Bleche gepresst"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(fits[i], fit);
    RadioGroup_sitz->addButton(b, i);
    fitRow->addWidget(b);
  }
  ratingGrid->addWidget(fit, 4, 0, 1, 2);
  auto safety = [rating, ratingGrid](int r, const char* label, const char* name) {
    auto* edit = new QLineEdit(rating);
    edit->setObjectName(name);
    auto* text = new QLabel(label, rating);
    text->setBuddy(edit);
    ratingGrid->addWidget(text, r, 0);
    ratingGrid->addWidget(edit, r, 1);
    return edit;
  };
  Edit_smin = safety(5, "Mindestsicherheit Fließen", "Edit_smin");
  Edit_sbruch = safety(6, "Mindestsicherheit Bruch", "Edit_sbruch");
  layout->addWidget(rating);

  Label_ft = new QLabel(this);
  Label_ft->setObjectName("Label_ft");
  layout->addWidget(Label_ft);

  statusLine_ = AddFormStatusLine(this);
  layout->addWidget(statusLine_);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  auto button = [this, buttons](const char* name, const char* text) {
    return AddCommandButton(this, buttons, name, text);
  };
  QPushButton* ok = button("Button_ok", "OK");
  ok->setDefault(true);
  QPushButton* cancel = button("Button_cancel", "Abbrechen");
  QPushButton* help = button("Button_help", "&Hilfe");
  buttons->addStretch(1);
  QPushButton* calc = button("Button_calc", "Calc");

  connect(ok, &QPushButton::clicked, this, &TForm_kv1last::accept);
  connect(cancel, &QPushButton::clicked, this, &TForm_kv1last::reject);
  connect(help, &QPushButton::clicked, this, [this] { logic_.Help(); });
  connect(kaHelp, &QPushButton::clicked, this, [this] { logic_.ApplicationFactorHelp(); });
  connect(calc, &QPushButton::clicked, this, [this] {
    logic_.Calc();
    ShowLogic();
    MarkInvalidFields(this, logic_.InvalidFields(), statusLine_);
  });
  connect(proposeKa, &QPushButton::clicked, this, [this] {
    logic_.ProposeApplicationFactor();
    ShowLogic();
  });
  connect(RadioGroup_tpn, &QButtonGroup::idClicked, this, [this](int id) {
    logic_.SetDerived(id);
    ShowLogic();
  });
  auto typed = [this](QLineEdit* edit, void (LoadDialog::*set)(const std::string&)) {
    connect(edit, &QLineEdit::textEdited, this, [this, set](const QString& text) {
      (logic_.*set)(text.toStdString());
      ShowLogic();
    });
  };
  typed(Edit_t, &LoadDialog::SetTorque);
  typed(Edit_p, &LoadDialog::SetPower);
  typed(Edit_n1, &LoadDialog::SetSpeed);
  typed(Edit_fb, &LoadDialog::SetApplicationFactor);
  typed(Edit_smin, &LoadDialog::SetMinSafetyYield);
  typed(Edit_sbruch, &LoadDialog::SetMinSafetyFracture);
  auto chosen = [this](QComboBox* box, void (LoadDialog::*set)(const std::string&)) {
    connect(box, &QComboBox::currentTextChanged, this,
            [this, set](const QString& text) { (logic_.*set)(text.toStdString()); });
  };
  chosen(ComboBox_bolzen, &LoadDialog::SetPinMaterial);
  chosen(ComboBox_bleche, &LoadDialog::SetPlateMaterial);
  chosen(ComboBox_rad1, &LoadDialog::SetWheel1Material);
  chosen(ComboBox_welle, &LoadDialog::SetShaftMaterial);
  connect(RadioGroup_sitz, &QButtonGroup::idClicked, this,
          [this](int id) { logic_.SetPinFit(id); });

  logic_.FillFromModel();
  ShowLogic();
}

void TForm_kv1last::ShowLogic() {
  const LoadDialog::Fields& f = logic_.fields();
  ShowText(Edit_t, f.torque);
  ShowText(Edit_p, f.power);
  ShowText(Edit_n1, f.speed);
  ShowText(Edit_fb, f.applicationFactor);
  if (QAbstractButton* b = RadioGroup_tpn->button(f.derived)) b->setChecked(true);
  Edit_t->setEnabled(logic_.TorqueEnabled());
  Edit_p->setEnabled(logic_.PowerEnabled());
  Edit_n1->setEnabled(logic_.SpeedEnabled());
  Label_ft->setText(Q(logic_.forceLine()));
  ShowText(Edit_smin, f.minSafetyYield);
  ShowText(Edit_sbruch, f.minSafetyFracture);
  const std::pair<QComboBox*, const std::string*> boxes[] = {{ComboBox_bolzen, &f.pinMaterial},
                                                             {ComboBox_bleche, &f.plateMaterial},
                                                             {ComboBox_rad1, &f.wheel1Material},
                                                             {ComboBox_welle, &f.shaftMaterial}};
  for (const auto& [box, name] : boxes) {
    // A name the table does not hold stays visible, so that OK can refuse it.
    if (box->findText(Q(*name)) < 0) box->addItem(Q(*name));
    box->setCurrentText(Q(*name));
  }
  if (QAbstractButton* b = RadioGroup_sitz->button(f.pinFit)) b->setChecked(true);
}

void TForm_kv1last::accept() {
  if (logic_.Ok()) {
    QDialog::accept();
    return;
  }
  MarkInvalidFields(this, logic_.InvalidFields(), statusLine_);
}

void TForm_kv1last::reject() {
  if (logic_.Cancel()) QDialog::reject();
}

}  // namespace kv5
