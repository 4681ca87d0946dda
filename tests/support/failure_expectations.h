// Expectations on the failure a step throws.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "analysis/failure.h"

namespace test_support {

// The step throws a Failure, and of the kind "any other".
inline void ExpectOtherFailure(const std::function<void()>& step) {
  try {
    step();
    ADD_FAILURE() << "no failure";
  } catch (const dialsum::Failure& failure) {
    EXPECT_EQ(failure.Code(), dialsum::kOtherFailure) << failure.what();
  }
}

}  // namespace test_support
