#ifndef BRINDLEWICK_ENGINE_TESTING_ROW_NAME_H_
#define BRINDLEWICK_ENGINE_TESTING_ROW_NAME_H_

#include <gtest/gtest.h>

#include <string>

namespace brindlewick {

// Names each test of a table after its row's `name` member, so that a
// failure says which row failed. Pass it as the last argument of
// INSTANTIATE_TEST_SUITE_P. A row's name holds only letters, digits and
// underscores and is unique in its table, as gtest requires of a test's name.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return std::string(row.param.name);
  }
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TESTING_ROW_NAME_H_
