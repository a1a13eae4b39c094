/*
 * The constructor copies the variable's old value before changing it; the destructor writes that
 * copy back, or unsets a variable that had none.
 */
#include "support/EnvVar.h"

#include <stdlib.h>

namespace vs::test {

EnvVar::EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) saved_ = old;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

EnvVar::~EnvVar() {
    if (saved_)
        setenv(name_, saved_->c_str(), 1);
    else
        unsetenv(name_);
}

}  // namespace vs::test
