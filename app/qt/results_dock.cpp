#include "app/qt/results_dock.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/results_panel.h"
#include "dialogs/message_list.h"
#include "text/message_explanations.h"

namespace kv5 {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

constexpr int kIndexRole = Qt::UserRole;

}  // namespace

// Dark enough to read on the light window background.
QColor ResultsDock::ErrorColour() {
  return QColor(0xc0, 0x00, 0x00);
}
QColor ResultsDock::WarningColour() {
  return QColor(0xb0, 0x6a, 0x00);
}

ResultsDock::ResultsDock(std::function<void(const std::function<void()>&)> runCommand,
                         QWidget* parent)
    : QDockWidget("Ergebnisse", parent), runCommand_(std::move(runCommand)) {
  setObjectName("ResultsDock");
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);

  results_ = new QTableWidget(0, 3, body);
  results_->setObjectName("ResultsTable");
  results_->setHorizontalHeaderLabels({"Größe", "Wert", "Einheit"});
  results_->verticalHeader()->hide();
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setSelectionMode(QAbstractItemView::NoSelection);
  results_->setFocusPolicy(Qt::NoFocus);
  results_->setShowGrid(false);
  results_->setWordWrap(false);
  results_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  results_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  results_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // Rows of one line each, all of the same height.
  results_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  results_->verticalHeader()->setDefaultSectionSize(results_->fontMetrics().height() + 6);
  results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(results_);

  auto* title = new QLabel("Meldungen", body);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  messages_ = new QListWidget(body);
  messages_->setObjectName("MessageList");
  messages_->setWordWrap(true);
  messages_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(messages_, 1);
  hint_ = new QLabel("Doppelklick oder Eingabe: Ursache und Abhilfe", body);
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  setWidget(body);

  connect(messages_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int index = item->data(kIndexRole).toInt();
    if (index < 1 || !runCommand_) return;
    // After the list's signal has returned: the command ends with a
    // refresh that rebuilds the list, the activated item included.
    QTimer::singleShot(0, this, [this, index] { runCommand_([index] { ExplainMessage(index); }); });
  });
}

void ResultsDock::Refresh() {
  const ResultsPanel panel = CurrentResultsPanel();
  results_->setRowCount(static_cast<int>(panel.rows.size()));
  for (int r = 0; r < static_cast<int>(panel.rows.size()); ++r) {
    const ResultRow& row = panel.rows[static_cast<size_t>(r)];
    auto* symbol = new QTableWidgetItem(Q(row.symbol));
    symbol->setToolTip(Q(row.label));
    auto* value = new QTableWidgetItem(Q(row.value));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setToolTip(Q(row.label));
    if (row.belowLimit) {
      value->setForeground(ErrorColour());
      QFont bold = value->font();
      bold.setBold(true);
      value->setFont(bold);
    }
    results_->setItem(r, 0, symbol);
    results_->setItem(r, 1, value);
    results_->setItem(r, 2, new QTableWidgetItem(Q(row.unit)));
  }
  // The whole table without a scroll bar; the messages take the rest.
  const int rowsHeight = results_->verticalHeader()->defaultSectionSize() * results_->rowCount();
  results_->setFixedHeight(rowsHeight + results_->horizontalHeader()->sizeHint().height() +
                           2 * results_->frameWidth() + 2);

  messages_->clear();
  for (const ResultMessage& m : panel.messages) {
    auto* item = new QListWidgetItem(Q(m.text), messages_);
    item->setData(kIndexRole, m.index);
    item->setToolTip("Ursache und Abhilfe: Doppelklick oder Eingabe");
    if (m.severity == MessageSeverity::Error) item->setForeground(ErrorColour());
    if (m.severity == MessageSeverity::Warning) item->setForeground(WarningColour());
  }
  if (!panel.noMessagesText.empty()) {
    auto* item = new QListWidgetItem(Q(panel.noMessagesText), messages_);
    item->setFlags(Qt::ItemIsEnabled);
  }
  hint_->setVisible(!panel.messages.empty());
}

}  // namespace kv5
