// The configuration commands: saving, exporting and importing the
// configuration file, and the check of the configured folders at start-up.
// The file itself (its entries, reading and writing) is text/configuration.h.
#pragma once

namespace kv5 {

// Writes configFolder + "kv5.cfg"; does nothing while abortFlag is set. A
// failed write sets abortFlag and leaves the previous file unchanged.
void SaveConfiguration();
// Save and load under a name chosen in a file dialog ("*.cfg"); the
// configuration folder is the same afterwards. Cancel sets abortFlag.
void ExportConfiguration();
void ImportConfiguration();

// Completes empty folders, tests them (one error box per invalid folder,
// a new temporary folder is asked for), and copies the tables into the
// temporary folder when the program works on copies.
void CheckFolders();

}  // namespace kv5
