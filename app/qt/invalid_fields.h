// Marks the number fields of a form that are not numbers: a red
// background at the field and their names on the form's status line.
#pragma once

#include <vector>

#include "dialogs/typed_numbers.h"

class QLabel;
class QWidget;

namespace kv5 {

// The form's status line for such refusals (object name "Label_status").
QLabel* AddFormStatusLine(QWidget* form);

// Marks the fields named in `invalid` (by object name) and clears the mark
// of every other field marked before; the status line names them.
void MarkInvalidFields(QWidget* form, const std::vector<InvalidField>& invalid, QLabel* statusLine);

}  // namespace kv5
