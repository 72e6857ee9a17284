#include "platform/interpreter.h"

#include <cstring>

#include "platform/no_replace_rename.h"

namespace {

constexpr std::size_t kMaxLine = 255;

// A name that stays in the current folder: no separator, no drive, no
// blank, and neither "." nor "..".
bool plain_name(const char* name) {
  if (*name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\: \t\r\n") == nullptr;
}

bool refuse(std::string_view line, std::string& error) {
  error = "cannot run '";
  error.append(line.data(), line.size());
  error += "': not of the form 'ren SOURCE TARGET'";
  return false;
}

}  // namespace

bool interpret(std::string_view line, std::string& error) {
  constexpr std::string_view kVerb = "ren ";
  if (line.size() > kMaxLine || line.substr(0, kVerb.size()) != kVerb) return refuse(line, error);

  // Split "SOURCE TARGET" in a copy of the line, one blank between them.
  char names[kMaxLine + 1];
  const std::string_view rest = line.substr(kVerb.size());
  std::memcpy(names, rest.data(), rest.size());
  names[rest.size()] = '\0';
  if (std::memchr(names, '\0', rest.size()) != nullptr) return refuse(line, error);
  char* blank = std::strchr(names, ' ');
  if (blank == nullptr) return refuse(line, error);
  *blank = '\0';
  const char* source = names;
  const char* target = blank + 1;
  if (!plain_name(source) || !plain_name(target)) return refuse(line, error);

  std::string reason;
  if (rename_no_replace(source, target, reason)) return true;
  error = "cannot rename '";
  error += source;
  error += "' to '";
  error += target;
  error += "': ";
  error += reason;
  return false;
}
