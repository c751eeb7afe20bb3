#pragma once
// Sets environment variables for one test and puts the old values back afterwards.

#include <QByteArray>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EnvironmentGuard {
 public:
  EnvironmentGuard() = default;
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
  ~EnvironmentGuard();

  // value nullopt unsets the variable.
  void Set(const char* name, const std::optional<std::string>& value);

 private:
  std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};
