// The results panel beside the drawing: a dock the user can hide, showing
// the drive's main results and the calculation's messages in the window's
// font, errors red and warnings amber; a message opens its explanation.
// What it shows comes from app/core/results_panel.h.
#pragma once

#include <QDockWidget>
#include <functional>

class QLabel;
class QListWidget;
class QTableWidget;

namespace kv5 {

class ResultsDock : public QDockWidget {
  Q_OBJECT
 public:
  // `runCommand` runs the explanation as a command of the main window (one
  // command at a time).
  explicit ResultsDock(std::function<void(const std::function<void()>&)> runCommand,
                       QWidget* parent = nullptr);

  // Shows the current drive and message list.
  void Refresh();

  QSize sizeHint() const override { return {240, 480}; }

  QTableWidget* results() const { return results_; }
  QListWidget* messages() const { return messages_; }

  // The colours of the message list.
  static QColor ErrorColour();
  static QColor WarningColour();

 private:
  std::function<void(const std::function<void()>&)> runCommand_;
  QTableWidget* results_ = nullptr;
  QListWidget* messages_ = nullptr;
  QLabel* hint_ = nullptr;
};

}  // namespace kv5
