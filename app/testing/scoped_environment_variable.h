#ifndef BRINDLEWICK_APP_TESTING_SCOPED_ENVIRONMENT_VARIABLE_H_
#define BRINDLEWICK_APP_TESTING_SCOPED_ENVIRONMENT_VARIABLE_H_

#include <QByteArray>
#include <QtGlobal>

namespace brindlewick {

// An environment variable set to a value for the life of this object; at
// its end the variable has its earlier value again, or is unset if it was
// unset, however the test ends (a failed ASSERT returns early).
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, const QByteArray& value)
      : name_(name), was_set_(qEnvironmentVariableIsSet(name)), earlier_(qgetenv(name)) {
    qputenv(name_, value);
  }
  ~ScopedEnvironmentVariable() {
    if (was_set_) {
      qputenv(name_, earlier_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  const char* name_;
  bool was_set_;
  QByteArray earlier_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_TESTING_SCOPED_ENVIRONMENT_VARIABLE_H_
