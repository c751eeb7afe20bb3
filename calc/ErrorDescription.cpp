/*
 * Turns a captured exception into report fields by rethrowing it and letting the first matching
 * handler classify it.
 */
#include "calc/ErrorDescription.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "calc/Errors.h"

namespace ldfo {

namespace {

std::string ReadableTypeName(const std::type_info* type) {
  if (type == nullptr) return "unknown";
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it; on failure the
  // mangled name is used.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type->name());
}

}  // namespace

ErrorDescription DescribeError(const std::exception_ptr& error) {
  ErrorDescription description;
  try {
    // `error` must not be null. Handlers go from derived to base: with Exception first, an EAbort
    // would lose its silent flag.
    std::rethrow_exception(error);
  } catch (const EAbort& e) {
    description = {e.ClassName(), e.Message(), true, false, ErrorDescription::Origin::Program};
  } catch (const EExternal& e) {
    description = {e.ClassName(), e.Message(), false, true, ErrorDescription::Origin::Program};
  } catch (const Exception& e) {
    description = {e.ClassName(), e.Message(), false, false, ErrorDescription::Origin::Program};
  } catch (const std::exception& e) {
    description = {ReadableTypeName(&typeid(e)), e.what(), false, false,
                   ErrorDescription::Origin::Standard};
  } catch (...) {
    // No object is reachable here, only its type: a thrown int gives "int" for both fields.
    const std::string name = ReadableTypeName(abi::__cxa_current_exception_type());
    description = {name, name, false, false, ErrorDescription::Origin::Unknown};
  }
  return description;
}

}  // namespace ldfo
