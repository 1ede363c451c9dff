#include "app/qt/desktop_main.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <filesystem>

#include "app/core/configuration_commands.h"
#include "app/core/startup.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_platform.h"
#include "model/program_flags.h"
#include "platform/platform.h"
#include "text/configuration.h"

namespace kv5 {

int RunDesktop(int& argc, char** argv, const std::vector<std::string>& parameters) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("wkv5");
  QApplication::setWindowIcon(QIcon::fromTheme("wkv5"));
  QtPlatform platform;
  SetPlatform(&platform);
  StartOutcome outcome = StartProgram(parameters);
  int code = outcome.exitCode;
  if (!outcome.endProcess) {
    MainWindow window;
    window.ApplyStartSettings();
    // The window's place and size of the last run, kept beside the
    // configuration.
    QSettings geometry(QString::fromStdString(configFolder) + "wkv5-window.ini",
                       QSettings::IniFormat);
    window.RestoreWindowSettings(geometry);
    window.show();
    code = QApplication::exec();
    std::error_code ignored;
    std::filesystem::create_directories(configFolder, ignored);
    window.SaveWindowSettings(geometry);
    geometry.sync();
    abortFlag = false;
    SaveConfiguration();  // the language and the other settings of this run
  }
  FinishProgram();
  SetPlatform(nullptr);
  return code;
}

}  // namespace kv5
