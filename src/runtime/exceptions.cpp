/*
 * Words the refusal of a number, whole and shortened, and ends messages for display.
 */
#include "runtime/exceptions.h"

#include "runtime/shortened_text.h"

namespace fracbase {

std::string NotAFloatMessage(std::string_view text) {
  std::string message;
  // The quotes and fixed words add 38 bytes.
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

EConvertError NotAFloatError(std::string_view text) {
  if (text.size() <= kShortenedAbove) return EConvertError(NotAFloatMessage(text));
  return {NotAFloatMessage(text), NotAFloatMessage(ShortenedText(text))};
}

std::string DisplayedMessage(std::string_view message) {
  std::string shown(message);
  // Where char is signed, bytes from 0x80 would compare as negative without the cast and get no
  // period.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  return shown;
}

}  // namespace fracbase
