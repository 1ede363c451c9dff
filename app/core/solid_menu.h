// The "3D-Modell" menu of the main window, without any window: each item
// writes one solid model (1 the drive, 2 wheel 1, 3 wheel 2) in one file
// kind (7 STEP, 2 IGES, 6 STL). The file name comes from the save dialog
// of the CAD kinds, proposing <project>-3d<j>.<ext> beside the project;
// the kv5solid companion writes the file from a copy of the current drive,
// so that the window never loads Open CASCADE.
#pragma once

#include <string>

namespace kv5 {

// The longest a solid model may take before kv5solid is stopped.
inline constexpr int kSolidMenuTimeoutSeconds = 300;

// The menu item (choice j, kind k). Success: the status bar names the
// file. Failure: an error box with kv5solid's German message; no file.
// `timeoutSeconds` bounds the wait for kv5solid.
void MenuSolidModel(int choice, int kind, int timeoutSeconds = kSolidMenuTimeoutSeconds);

}  // namespace kv5
