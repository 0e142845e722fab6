/*
 * Quotes refused text in a message and closes messages with a full stop.
 */
#include "conversion/exceptions.h"

namespace fracbase {

std::string NotAFloatMessage(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

std::string DisplayedMessage(std::string_view message) {
  std::string shown(message);
  // Unsigned, since bytes above 127 are negative in a signed char.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  return shown;
}

}  // namespace fracbase
