/*
 * Set records a variable's state before changing it, and the destructor undoes the changes.
 */
#include "EnvironmentGuard.h"

#include <QtGlobal>

EnvironmentGuard::~EnvironmentGuard() {
  // Newest first, so a variable set twice ends with its oldest value.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      qputenv(it->first.c_str(), *it->second);
    else
      qunsetenv(it->first.c_str());
  }
}

void EnvironmentGuard::Set(const char* name, const std::optional<std::string>& value) {
  std::optional<QByteArray> old;
  // An unset variable stays nullopt, distinct from an empty one.
  if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
  saved_.emplace_back(name, std::move(old));
  if (value)
    qputenv(name, QByteArray::fromStdString(*value));
  else
    qunsetenv(name);
}
