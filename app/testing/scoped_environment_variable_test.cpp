/*
 * Checks that nested guards on one variable give back their values in turn: the inner guard's
 * empty value still counts as set, and in the end the variable is unset again.
 */
#include "app/testing/scoped_environment_variable.h"

#include <gtest/gtest.h>

namespace brindlewick {
namespace {

constexpr char kName[] = "BRINDLEWICK_TEST_VARIABLE";

TEST(ScopedEnvironmentVariableTest, GivesBackTheEarlierValueOrAbsence) {
  // The variable starts unset, so the last check sees the absence that the outer guard must give
  // back.
  qunsetenv(kName);
  {
    const ScopedEnvironmentVariable outer(kName, "outer");
    EXPECT_EQ(qgetenv(kName), "outer");
    {
      const ScopedEnvironmentVariable inner(kName, "");
      EXPECT_TRUE(qEnvironmentVariableIsSet(kName));
      EXPECT_EQ(qgetenv(kName), "");
    }
    EXPECT_EQ(qgetenv(kName), "outer");
  }
  EXPECT_FALSE(qEnvironmentVariableIsSet(kName));
}

}  // namespace
}  // namespace brindlewick
