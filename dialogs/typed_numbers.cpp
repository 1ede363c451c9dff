#include "dialogs/typed_numbers.h"

#include "base/number_format.h"
#include "base/real.h"
#include "base/string_routines.h"
#include "dialogs/message_boxes.h"
#include "platform/platform.h"

namespace kv5 {

std::vector<InvalidField> InvalidNumberFields(const std::vector<NumberField>& fields) {
  std::vector<InvalidField> invalid;
  for (const NumberField& f : fields) {
    const std::string text = TrimBlanks(*f.text);
    if (text.empty() && f.optional) continue;
    Real value = 0;
    if (text.empty() || !TryParseNumber(text, value)) invalid.push_back({f.component, f.label});
  }
  return invalid;
}

std::string InvalidFieldsText(const std::vector<InvalidField>& invalid) {
  std::string text;
  for (const InvalidField& f : invalid) text += (text.empty() ? "" : ", ") + f.label;
  return text.empty() ? text : "Keine gültige Zahl: " + text;
}

bool FieldsReadyToApply(const std::vector<InvalidField>& invalid,
                        const std::function<std::string()>& valueError) {
  CurrentPlatform().SetStatusText(InvalidFieldsText(invalid));
  if (!invalid.empty()) return false;
  const std::string error = valueError();
  if (error.empty()) return true;
  ReportError(error);
  return false;
}

}  // namespace kv5
