// Number fields of the input dialogs: which typed texts are not numbers.
// A dialog with such a field refuses OK and Calc and names the fields on
// the status line; the window marks them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv5 {

struct NumberField {
  const char* component;  // the field's component name ("Edit_p")
  const char* label;      // as the dialog labels it ("Nennleistung P")
  const std::string* text;
  bool optional = false;  // empty text allowed (0 = derived value)
};

struct InvalidField {
  std::string component;
  std::string label;
  bool operator==(const InvalidField&) const = default;
};

// The fields whose text is not a number ("," counts as decimal point);
// an empty text only where the field is not optional.
std::vector<InvalidField> InvalidNumberFields(const std::vector<NumberField>& fields);

// The status line: "Keine gültige Zahl: Nennleistung P, Drehzahl Rad 1";
// empty when every field is valid.
std::string InvalidFieldsText(const std::vector<InvalidField>& invalid);

// OK and Calc of an input dialog: names the fields that are not numbers on
// the status line (an empty line when there are none), then reports the
// value error, asked only of fields that are numbers. True when the fields
// can be applied to the model.
bool FieldsReadyToApply(const std::vector<InvalidField>& invalid,
                        const std::function<std::string()>& valueError);

}  // namespace kv5
