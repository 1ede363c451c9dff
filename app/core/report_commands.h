// The report commands: the result report and the message report of the
// view menu. Each asks where the output goes, writes it and shows the
// failures of the output at its end.
#pragma once

namespace kv5 {

// Writes the report on the configured channel (kind 0) or on `channelKind`;
// abortFlag tells whether it was completed. When the last calculation
// failed the message list is shown instead.
// False when a report was begun and not delivered: cancelled, or a failure
// that its box shows. A failed calculation writes nothing and shows the
// message list; that is no failure of the output.
bool WriteReport(int channelKind = 0);

// The messages as a report on the screen channel, or the message list when
// the last calculation failed.
void ShowMessageReport();

}  // namespace kv5
