// Expectations on the failure a step throws.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "analysis/failure.h"

namespace test_support {

// The code of the Failure the step throws, or 0 when it throws none.
inline int FailureCode(const std::function<void()>& step) {
  try {
    step();
  } catch (const dialsum::Failure& failure) {
    return failure.Code();
  }
  return 0;
}

// The step throws a Failure, and of the kind "any other".
inline void ExpectOtherFailure(const std::function<void()>& step) {
  EXPECT_EQ(FailureCode(step), dialsum::kOtherFailure);
}

}  // namespace test_support
